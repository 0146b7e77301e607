/*
 * Carries out the checks that follow the edit of one record line. ApplyInfoLineEdit does nothing
 * when the text equals EditCellText; otherwise it normalises dates and amounts, updates the
 * required lines through LinkRule and then calls the rules by line number in a fixed order. The
 * rules share the working copy EditLines, so later ones see what earlier ones changed. Redrawing
 * goes through LineShown, which leads to the claim form or the grid.
 */
#include "record_editor/info_line_rules.h"

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "frame/date_entry.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "intake_fees/coverage.h"
#include "record_editor/claim_form_share.h"
#include "record_editor/info_line_rules_internal.h"
#include "clients/line_lists.h"
#include "base/text_tables.h"

namespace record_editor {

using namespace base;
using clients::ToggleLineNumber;

// The editor keeps a bare pointer and does not own the form. Set it to null before the form is
// destroyed, because ClaimForm dereferences any other value; with null it falls back to
// LeastClaimForm.
void SetClaimForm(EditorState& editor, ClaimFormShare* form) { editor.OpenClaimForm = form; }

ClaimFormShare& ClaimForm(EditorState& editor, frame::MainState& main, claims::ClaimFormState& claimForm) {
  if (editor.OpenClaimForm != nullptr) return *editor.OpenClaimForm;
  return LeastClaimForm(main, claimForm);
}

ClaimFormShare& LineShown::Form() const { return ClaimForm(editor, main, claimForm); }

namespace line_rules {

std::string& Line(EditorState& editor, int n) {
  auto& el = editor.EditLines;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= el.size()) el.resize(static_cast<size_t>(n) + 1);
  return el[static_cast<size_t>(n)];
}

std::string& Stored(clients::ClientRecordState& record, int n) { return record.GrownLine(n); }

std::string Prompt(const clients::ClientRecordState& record, int n) {
  const auto& p = record.FieldPrompts;
  if (n < 0 || static_cast<size_t>(n) >= p.size()) return {};
  return p[static_cast<size_t>(n)][0];
}

bool ClientRecord(const clients::ClientList& clients) { return Left(clients.CurrentClientFile, 1) != "@"; }

bool OnClaimForm(ClaimFormShare& form) { return form.ClaimFormInfoMode() == 1; }

int Ask(frame::Screen& screen, const std::string& text, int buttons) { return screen.MessageBox(text, frame::kShortTitle, buttons); }

void ShowRow(deposits::KevraGrid& grid, EditorState& editor, int row) {
  if (row < 1 || row >= grid.rows || kValueColumn >= grid.cols) return;
  grid.Cell(row, kValueColumn) = Line(editor, row);
}

std::string LinkList(const base::TextTables& tables, int n) {
  const auto& links = tables.FieldLinks;
  if (n < 0 || static_cast<size_t>(n) >= links.size()) return {};
  return links[static_cast<size_t>(n)];
}

void Toggle(frame::Settings& settings, std::string& list, std::string item) {
  ToggleLineNumber(settings.InfoChanged, list, item);
}

std::string SignedText(double x) { return StrNum(x); }

namespace {

// Step 5: the lines that the edited line's value makes required or not required.
void LinkRule(frame::FrameState& st, EditorState& editor, const clients::ClientList& clients, int line,
              std::string& requiredLines) {
  const std::string links = LinkList(st.tables, line);
  if (line <= 3 || links.empty()) return;
  std::string& v = Line(editor, line);
  if (line == 5 && ClientRecord(clients)) intake_fees::FormatCoverage(*st.screen, v);
  // A list without a leading "@" is a yes/no link: "y" or "1" adds the lines, and any other value,
  // an empty one included, removes them. Links of "30" are thus passed on as " 30" or "-30".
  if (Left(links, 1) != "@") {
    const bool yes = UCase(v) == "Y" || Val(v) == 1;
    Toggle(st.settings, requiredLines, (yes ? " " : "-") + links);
    return;
  }
  // One group per value: the first part of the line and, after a "\", the second.
  std::string parts[2] = {v, std::string()};
  int count = 1;
  // The search starts at the second character, so a leading backslash does not split the line.
  // "100\50" gives the values 100 and 50; the first part is left whole, as only its leading number
  // counts.
  const int slash = InStr(2, v, "\\");
  if (Len(v) > 2 && slash > 0) {
    parts[1] = Mid(v, slash + 1);
    count = 2;
  }
  for (int i = 0; i < count; ++i) {
    std::string tag = SignedText(Val(Left(parts[i], 10)));
    // The sign place of the number text becomes the group mark: " 2" turns into "@2", and so does
    // "-2".
    tag[0] = '@';
    const int p = InStr(links, tag);
    if (p == 0) continue;
    // A group runs from behind its one-digit tag to the next "@" or the end. In "@1 30@2 31" the
    // value 1 gives " 30" and the value 2 gives " 31"; the leading blank or "-" in the group tells
    // Toggle whether to add or remove.
    const int next = InStr(p + 1, links, "@");
    const std::string group = next > 0 ? Mid(links, p + 2, next - p - 2) : Mid(links, p + 2);
    Toggle(st.settings, requiredLines, group);
  }
}

}  // namespace
}  // namespace line_rules

using namespace line_rules;

void RefreshInfoLine(const LineShown& shown, int line) {
  if (line == 0) return;
  ClaimFormShare& form = shown.Form();
  if (form.ClaimFormInfoMode() == 1) {
    for (int f = 0; f <= form.FieldCount() - 2; ++f) {
      // The first field that belongs to the line is drawn together with the two fields after it,
      // and the search ends there.
      if (form.HcfaFieldPos(f, kFieldLineSection) != line) continue;
      form.DrawClaimFieldValue(f + kClearFirst);
      form.DrawClaimFieldBox(f);
      for (int k = 1; k <= 2; ++k) {
        form.DrawClaimFieldLabel(f + k);
        form.DrawClaimFieldValue(f + k);
        form.DrawClaimFieldBox(f + k);
      }
      return;
    }
    return;
  }
  if (shown.grid.rows > kWholeRecordRows) ShowRow(shown.grid, shown.editor, line);
}

void ApplyInfoLineEdit(const InfoLineParts& st, std::string& text, int16_t& line, int16_t& /*third*/, int16_t& answer,
                       std::string& requiredLines) {
  EditorState& ed = st.editor;
  // Set ahead of the comparison below, so the mode changes even when the text did not.
  ed.FileEditMode = kEditClientRecord;
  if (text == ed.EditCellText) return;
  const int n = line;
  const std::string prompt = Prompt(st.record, n);
  const bool client = ClientRecord(st.clients);
  const LineShown shown{st.editor, st.main, st.claimForm, st.kevra.scroll_entries};

  if (InStr(prompt, "mm/dd/yyyy") > 0) {
    std::string& v = Line(st.editor, n);
    frame::FixDateEntry(st.frame, v);
    if (v.empty()) st.frame.screen->Beep();
  }
  // The first letter is left out so that "Balance" and "balance", "Amount" and "amount" all match.
  // A line holding "1,250.00" becomes "1250.00".
  if (n > 3 && (InStr(prompt, "alance") > 0 || InStr(prompt, "mount") > 0)) Line(st.editor, n) = Replace(Line(st.editor, n), ",", "");
  LinkRule(st.frame, st.editor, st.clients, n, requiredLines);
  if (n == 101 || n == 102) TemplateRule(shown.Form(), st.editor, st.claimPrint, n);
  if ((n == 5 || n == 49) && client) CoverageRule(st.editor, *st.frame.screen, n);
  // The rule can change text, so EditCellText is taken from it only afterwards. When it ran, none
  // of the rules below is reached.
  if ((n == 29 || n == 67) && CarrierRule(st, text, n)) {
    ed.EditCellText = text;
    return;
  }
  if ((n == 11 || n == 15 || n == 16) && client) HistoryRule(shown, *st.frame.screen, st.frame.settings, n, answer);
  if (n == 10) OfficeFacilityRule(shown, st.frame.settings, n);
  if (n == 52) OfficeVisitFacilityRule(shown, st.frame.settings, n);
  if (n >= 38 && n <= 46) DefaultFeeRule(st.editor, *st.frame.screen, st.frame.settings, n);
  if (n == 109) PlaceIdRule(st.editor, *st.frame.screen, st.frame.settings, n);
  if (n == 3) ResidenceRule(shown, n);
  if (n == 22 || n == 23) PhoneRule(st.editor, st.clients, *st.frame.screen, n);
  // Called without a test of the line number, so the rule itself must pick out the lines that
  // concern it.
  MailingAndInsuredRules(shown, st.record, *st.frame.screen, st.frame.settings, n);
  if (n == 5) FullAmountRule(st.editor, *st.frame.screen, st.frame.settings, n, answer);
  if (n == 56 || n == 57) InsuranceTypeRule(shown, st.frame.settings, st.frame.tables, n, requiredLines);
  if (n == 72) InterestRule(st.editor, n);
  if (n == 1 || n == 14) ResponsiblePartyRule(shown, st.record, st.clients, n);
  if (n == 27) SelfRelationRule(shown, st.record, n);
  if (n == 32) SecondInsuranceRule(shown, st.record, n);
  if (n == 8) Line(st.editor, 8) = Left(Line(st.editor, 8), 22);
  // This is the text as entered, not the normalised line: after "1,250" in an amount line,
  // EditCellText holds "1,250" and the line "1250".
  ed.EditCellText = text;
}

}  // namespace record_editor
