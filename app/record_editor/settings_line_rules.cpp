/*
 * Applies the rules for one committed settings line. ApplySettingsLineEdit first corrects the
 * typed text and puts it into EditLines; from there on the rules mainly work on that stored line,
 * so their order matters: font and dollar clean-up come before a fee line is copied to the
 * settings. Some rules reach beyond the committed line, filling empty related lines and redrawing
 * their grid rows. Several helpers open a dialog whose answer decides whether the line changes
 * again, and the two interviews come last.
 */
#include "record_editor/settings_line_rules.h"

#include <string>
#include <utility>

#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/main_state.h"
#include "printing/print_parts.h"
#include "record_editor/editor_state.h"
#include "base/text.h"
#include "frame/colour_scheme.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings_file.h"
#include "intake_fees/coverage.h"
#include "printing/printer_codes.h"
#include "clients/line_lists.h"
#include "frame/frame_state.h"
#include "frame/settings.h"

namespace record_editor {

using namespace base;
using clients::SplitCityStateZip;

namespace {

const char* const kOmitMarker = "  Omit payment list";
constexpr int kLineLength = 80;

// Grows the list until line n exists, so even a read can add empty lines. n must not be negative:
// the cast would turn it into a huge index.
std::string& Line(EditorState& editor, int n) {
  auto& el = editor.EditLines;
  if (static_cast<size_t>(n) >= el.size()) el.resize(static_cast<size_t>(n) + 1);
  return el[static_cast<size_t>(n)];
}

std::string& Setting(frame::Settings& settings, int n) { return settings.Line(n); }

std::string SettingsPrompt(const clients::ClientRecordState& record, int n) {
  const auto& p = record.FieldPrompts;
  if (n < 0 || static_cast<size_t>(n) >= p.size()) return {};
  return p[static_cast<size_t>(n)][1];
}

// The grid row of a settings line that a rule changed beside the committed one.
void ShowLine(deposits::KevraGrid& grid, EditorState& editor, int n) {
  if (n >= 1 && n < grid.rows && grid.cols > 1) grid.Cell(n, 1) = Line(editor, n);
}

void AskApplyDefaults(frame::FrameState& st) {
  // Nothing is asked while a request is pending. A "No" changes nothing here, so the next fee line
  // committed asks again.
  if (st.settings.ApplyDefaultFeesPending != 0) return;
  if (st.screen->MessageBox("Change existing clients' fees to the new defaults?", frame::kShortTitle,
                            int{frame::kMbYesNo} + 32 /* question icon */) == frame::kAnswerYes)
    st.settings.RequestDefaultFeesApplied();
}

// The font dialog for a line that asks for it with "?{", "{?" (or "?" on the statement font
// line 57): the chosen font becomes the line's font part, or the whole of line 57.
void FontChoice(frame::FrameState& st, EditorState& editor, int n, std::string& t) {
  if (!(InStr(t, "?{") > 0 || InStr(t, "{?") > 0 || (n == 57 && InStr(t, "?") > 0))) return;
  frame::FontChoice choice;
  if (!st.screen->ChooseFont("Select the desired font.", choice)) {
    st.ClearFileError();
    return;
  }
  const std::string name = UCase(choice.name);
  if (name.empty()) return;
  const std::string size = StrNumNoBlank(choice.size);
  std::string effects = choice.bold ? " BOLD" : "";
  if (choice.italic) effects += " ITALIC";
  if (n == 57) {
    t = size + name + effects;
  } else {
    // Text after the closing brace is kept and the new font goes behind it: "{?}Jane" with 12
    // point bold Arial becomes "Jane{12ARIAL BOLD}".
    const int close = InStr(t, "}");
    t = (close > 0 ? Mid(t, close + 1) : t) + "{" + size + name + effects + "}";
  }
  Line(editor, n) = t;
}

// Lines 1 to 9 always take the form 'text{font}'.
void FontPartLast(std::string& t) {
  int a = InStr(t, "{");
  int b = a > 0 ? InStr(t, "}") : 0;
  // A brace that is never closed is no font part: "Jane{12" becomes "Jane 12" and is then handled
  // as plain text.
  if (a > 0 && b == 0) {
    t[static_cast<size_t>(a - 1)] = ' ';
    a = 0;
  }
  // The first "}" stands before the "{", so the font part has no end of its own; 500 makes Mid
  // take the rest of the line.
  if (a > 0 && b < a) b = 500;
  if (a == 0) {
    t = Left(t, kLineLength);
  } else {
    const std::string font = Mid(t, a, b - a + 1);
    // "{12ARIAL}Jane" has a = 1 and b = 9 and becomes "Jane{12ARIAL}". With text in front of the
    // brace, whatever follows the font part is dropped.
    t = a == 1 ? Mid(t, b + 1, kLineLength) + font : Left(t, a - 1) + font;
  }
}

// Fees are typed with or without a "$"; the settings keep the number.
void DropDollar(EditorState& editor, int n) {
  std::string& line = Line(editor, n);
  int from = 1;
  // On these lines the fee follows the "@", so a "$" in the procedure's name stays. "Intake@$90"
  // becomes "Intake@ 90": the sign is blanked, not removed.
  if (n >= 59 && n <= 64) {
    from = InStr(line, "@");
    if (from == 0) return;
  } else if (n < 27 || n > 37) {
    return;
  }
  const int d = InStr(from, line, "$");
  if (d > 0) line[static_cast<size_t>(d - 1)] = ' ';
}

bool IsFolderLine(int n) { return n == 12 || n == 56 || n == 54; }

// The deposit export line (48) and the folder lines (12 data, 56 notes, 54 backup): a lone
// drive letter is completed, a folder gets its separator, and it is proved writable.
void FolderRule(frame::FrameState& st, EditorState& editor, deposits::KevraGrid& grid, int n) {
  std::string& line = Line(editor, n);
  if (n == 48) line = UCase(line);
  else if (Len(line) == 1) line = UCase(line);
  if (Line(editor, 48) == "<Y>") Line(editor, 48) = "Y";
  if (n == 48 && (line == "N" || line == "Y")) return;  // no folder: no export, or the data folder
  if (line.empty()) return;                              // nothing typed: nothing to prove
  // A typed "c" has become "C" above, is "C:" here and "C:\" after the next line.
  if (Len(line) == 1) line += ":";
  if (Right(line, 1) != "\\" && Right(line, 1) != "/") line += "\\";
  std::string first, second, folder = line;
  frame::AskWritablePath(st, first, second, folder);
  // Escape in the path question leaves the line as completed above.
  if (folder != Chr(27)) Line(editor, n) = folder;
  if (n == 12 && Len(Line(editor, 56)) < 2) {
    Line(editor, 56) = Line(editor, 12);
    ShowLine(grid, editor, 56);
  }
}

void PaymentListQuestion(frame::FrameState& st, EditorState& editor) {
  st.dialog.SetButtons({"Include payment list", "Omit payment list"});
  const frame::DialogReply r =
      frame::AskDialog(st, "Do you want a list of each payment printed on statements? ", "", "", "", 1011, "", 0, 20);
  if (r.answer == "2") Line(editor, 19) += kOmitMarker;
}

void UserProcedureFee(frame::FrameState& st, EditorState& editor, int n) {
  std::string& line = Line(editor, n);
  // DropDollar has already run and skips a line without "@", so a "$" typed in this dialog has to
  // be taken off here. Escape adds no fee, but the line is still stored.
  if (InStr(line, "@") == 0) {
    const frame::DialogReply r =
        frame::AskDialog(st, "What is the fee for this procedure? ", "", "", "", 1002, "", 0, 2);
    if (r.answer != Chr(27) && r.code != 1) {
      std::string fee = LTrim(r.answer);
      if (Left(fee, 1) == "$") fee = Mid(fee, 2);
      line += "@" + fee;
    }
  }
  st.settings.StoreLine(n, line);
  AskApplyDefaults(st);
}

}  // namespace

void ApplySettingsLineEdit(const SettingsLineParts& p, int n, std::string t) {
  frame::FrameState& st = p.frame;
  frame::Settings& s = st.settings;
  const std::string before = p.editor.EditCellText;

  // A name line with two font parts keeps only the first in the settings in force.
  {
    // Checked whichever line is committed, and before the new text is stored. "Jane{12A}{14B}"
    // gives a = 5 and b = 10, so "Jane{12A}" goes into the settings.
    const std::string& name = Line(p.editor, 1);
    const int a = InStr(name, "{");
    const int b = a > 0 ? InStr(a + 1, name, "{") : 0;
    if (b > 0) st.settings.PutLine(1, Left(name, b - 1));
  }
  // The interest rate is a percentage per month: "1.5%" is 1.5.
  if (n == 47 && Right(t, 1) == "%") t = Left(t, Len(t) - 1);
  if (n == 1 && t.empty()) {
    s.DisableUserItem(p.main.CurrentUser);
  }
  if (n == 26) {
    const auto& pick = p.editor.PickColour;
    frame::ChooseCalendarColors(st, t, [&pick](uint32_t& colour) { return pick ? pick(colour) : false; });
    Line(p.editor, 26) = t;
  }
  // "10:30" passes; "0:45" fails because its leading number is 0, and the earlier text comes back.
  if (n == 70 && !(Val(t) >= 1 && InStr(t, ":") > 0)) t = before;
  if (n == 71 && !(Val(t) >= 9 && Val(t) <= 60)) t = before;
  Line(p.editor, n) = t;
  if (n == 25) {
    printing::SetupEnvelopeAndFormPrinting({st, p.print, p.main, p.clients, p.record, p.statement, p.claimPrint}, p.claimPrint, p.editor);
    // The interview's result is read back from the settings and replaces the typed text.
    t = Setting(st.settings, 25);
    Line(p.editor, 25) = t;
  }
  if (n == 14 && Right(t, 1) == ":")
    st.screen->MessageBox(
        "Terminating this line with a ':' will prevent any modifiers from printing after any procedure codes.",
        frame::kShortTitle, frame::kMbOk);
  FontChoice(st, p.editor, n, t);
  if (n >= 1 && n <= 9) {
    t = Line(p.editor, n);
    FontPartLast(t);
    Line(p.editor, n) = t;
  }
  DropDollar(p.editor, n);
  if (InStr(SettingsPrompt(p.record, n), "in inches") > 0) {
    std::string& line = Line(p.editor, n);
    // The omit marker is cut off first so that FormatCoverage gets only the measurement;
    // PaymentListQuestion then asks afresh and may add it again.
    const int omit = InStr(UCase(line), "OMIT");
    if (n == 19 && omit > 0) line = Left(line, omit - 1);
    intake_fees::FormatCoverage(*st.screen, line);
  }
  {
    std::string& line = Line(p.editor, n);
    // Removes each 12-character "= fixed amt." note: "50 = fixed amt." has it at position 4 and
    // leaves "50 ". This runs before the fee lines are stored below.
    if (InStr(line, " =") > 1) {
      for (int at = InStr(line, "= fixed amt."); at > 0; at = InStr(line, "= fixed amt."))
        line = Left(line, at - 1) + Mid(line, at + 12, kLineLength);
    }
  }
  if (n == 48 || IsFolderLine(n)) FolderRule(st, p.editor, p.grid, n);
  if (n == 19) PaymentListQuestion(st, p.editor);
  if (n >= 59 && n <= 64) UserProcedureFee(st, p.editor, n);
  if (n >= 27 && n <= 37) {
    st.settings.StoreLine(n, Line(p.editor, n));
    AskApplyDefaults(st);
  }
  if (n == 4 && Line(p.editor, 15).empty()) {
    Line(p.editor, 15) = Line(p.editor, 4);
    ShowLine(p.grid, p.editor, 15);
  }
  if (n == 5 && Line(p.editor, 16).empty()) {
    Line(p.editor, 16) = Line(p.editor, 5);
    ShowLine(p.grid, p.editor, 16);
  }
  if ((n == 16 || n == 5) && !Line(p.editor, 16).empty() && Line(p.editor, 50).empty() && Line(p.editor, 51).empty() &&
      Line(p.editor, 52).empty()) {
    std::string copy = Line(p.editor, 16), city, state, zip;
    SplitCityStateZip(copy, city, state, zip);
    Line(p.editor, 50) = city;
    Line(p.editor, 51) = state;
    Line(p.editor, 52) = zip;
    for (int k = 50; k <= 52; ++k) ShowLine(p.grid, p.editor, k);
  }
  if (n == 53) FrequencyAndClaimBoxInterview(st, p.editor);
  else if (n == 22) EnvelopeInterview(st, p.editor);
}

}  // namespace record_editor
