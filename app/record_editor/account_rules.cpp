// The money lines of a client record: the coverage shares, the account lines whose change
// makes the billing history inconsistent, the full-amount copay, the interest rate, and the
// fees and place-of-service identifier that can become the defaults for new clients.
#include <string>

#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "base/text.h"
#include "frame/screen.h"
#include "intake_fees/coverage.h"
#include "record_editor/info_line_rules_internal.h"
#include "frame/settings.h"

namespace record_editor::line_rules {

using namespace base;

namespace {

constexpr int kHistoryMarks[] = {103, 105, 107, 133, 135, 137};  // filled when the record was billed
// Between them the two cleared ranges take in all six marks above (103, 105, 107 and 133, 135,
// 137). Once the history has been erased, HistoryRule therefore finds no mark and stays quiet
// until one of those lines is filled again. A new mark must also lie inside a cleared range.
constexpr int kFirstHistoryLine = 103, kLastHistoryLine = 108;
constexpr int kFirstChangeRecord = 133, kLastChangeRecord = 189;
constexpr int kInterestDateLine = 73;
constexpr int kSettingsFeeOffset = 11;  // client fee line n defaults from settings line n - 11
constexpr int kPlaceIdSetting = 41;
// The shares are added as floating-point numbers, so two that make exactly 1 on paper may come out
// slightly above it; the small margin lets them pass.
constexpr double kShareLimit = 1.00001;

void AskApplyDefaults(frame::Screen& screen, frame::Settings& settings) {
  if (Ask(screen, "Change existing clients' fees to the new defaults?", kYesNoQuestion) == frame::kAnswerYes)
    settings.RequestDefaultFeesApplied();
}

std::string& Setting(frame::Settings& settings, int n) { return settings.Line(n); }

}  // namespace

void CoverageRule(EditorState& editor, frame::Screen& screen, int line) {
  std::string& v = Line(editor, line);
  intake_fees::FormatCoverage(screen, v);
  if (Val(Line(editor, 5)) + Val(Line(editor, 49)) > kShareLimit) intake_fees::FormatCoverage(screen, Line(editor, line));
}

// The reply goes into answer only when the question was really asked; on each earlier return the
// caller's value stays as it was.
void HistoryRule(const LineShown& shown, frame::Screen& screen, const frame::Settings& settings, int line,
                 int16_t& answer) {
  EditorState& editor = shown.editor;
  const std::string before = editor.EditCellText;
  const std::string v = Line(editor, line);
  if (v == LTrim(before) || (line == 15 && Val(before) == Val(v))) return;
  bool history = false;
  for (int n : kHistoryMarks) history = history || !Line(editor, n).empty();
  if (!history) return;
  screen.Beep();
  const int reply = Ask(screen,
                        "This change makes current account data inconsistent with past statements. "
                        "Is it OK to erase all financial history for this " +
                            settings.ClientTerm +
                            " to maintain $ accuracy <Y/N>? (Click <CANCEL> to undo this change.)",
                        kYesNoCancelWarning);
  answer = static_cast<int16_t>(reply);
  if (reply == frame::kAnswerCancel) {
    Line(editor, line) = before;
    return;
  }
  // After a no, the new value and the old history both stay.
  if (reply != frame::kAnswerYes) return;
  for (int n = kFirstHistoryLine; n <= kLastHistoryLine; ++n) Line(editor, n).clear();
  Line(editor, kInterestDateLine) = Line(editor, 11).empty() ? Line(editor, 16) : Line(editor, 11);
  for (int n = kFirstChangeRecord; n <= kLastChangeRecord; ++n) Line(editor, n).clear();
  if (OnClaimForm(shown.Form()) || shown.grid.rows <= 5) return;
  for (int n = kFirstHistoryLine; n <= kLastHistoryLine; ++n) ShowRow(shown.grid, editor, n);
  ShowRow(shown.grid, editor, kInterestDateLine);
}

void DefaultFeeRule(EditorState& editor, frame::Screen& screen, frame::Settings& settings, int line) {
  const std::string v = Line(editor, line);
  // The comparison is by text, so 50 and 50.00 count as different and bring up the question.
  if (v == Setting(settings, line - kSettingsFeeOffset)) return;
  if (Ask(screen, "Make this the default fee for this procedure for new clients?",
          kYesNoQuestion) != frame::kAnswerYes)
    return;
  // The default is stored before the second question, so it stays even if the user declines to
  // change existing clients.
  settings.StoreLine(line - kSettingsFeeOffset, v);
  AskApplyDefaults(screen, settings);
}

void PlaceIdRule(EditorState& editor, frame::Screen& screen, frame::Settings& settings, int line) {
  const std::string v = Line(editor, line);
  if (v == Setting(settings, kPlaceIdSetting)) return;
  if (Ask(screen, "Make this the default for new clients?", kYesNoQuestion) !=
      frame::kAnswerYes)
    return;
  settings.StoreLine(kPlaceIdSetting, v);
}

void FullAmountRule(EditorState& editor, frame::Screen& screen, const frame::Settings& settings, int line, int16_t& answer) {
  std::string& v = Line(editor, line);
  const double share = Val(v);
  if (share != Val(Line(editor, 38)) && share != Val(Line(editor, 39))) return;
  screen.Beep();
  const int reply = Ask(screen, "Does the " + settings.ClientTerm + " pay the full amount? ",
                        kYesNoInformation);
  answer = static_cast<int16_t>(reply);
  // The copay line holds a share here: 1 stands for the whole amount.
  if (reply == frame::kAnswerYes) Line(editor, line) = "1";
}

// A rate above 3 % a month is taken as a yearly rate.
void InterestRule(EditorState& editor, int line) {
  std::string& v = Line(editor, line);
  // A yearly 18 becomes 1.5 a month; exactly 3 is left alone.
  if (Val(v) > 3) v = SignedText(Val(v) / 12);
}

}  // namespace record_editor::line_rules
