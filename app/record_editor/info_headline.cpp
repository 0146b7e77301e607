/*
 * Builds the headline for one line of a record, the settings or a deposit entry, and finds the
 * next line that matches a phrase or a claim box number. Both rest on the layout of FieldPrompts:
 * characters 1 to 7 of a prompt name the claim box and the description starts at character 8.
 * SearchInfoLines asks for the phrase, tries the lines with InfoLineMatches and moves the entry to
 * the first hit before the headline is written again.
 */
#include "record_editor/info_headline.h"

#include <algorithm>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "base/text.h"
#include "frame/dialog_box.h"
#include "intake_fees/procedure_fee.h"

namespace record_editor {

using namespace base;

namespace {

// Set 0 holds the record's prompts and set 1 those of the settings. A line or set outside the
// catalogue gives an empty text, so callers need no range check.
std::string Prompt(const clients::ClientRecordState& record, int line, int set) {
  const auto& p = record.FieldPrompts;
  if (line < 0 || static_cast<size_t>(line) >= p.size() || set < 0 || set > 1) return {};
  return p[static_cast<size_t>(line)][static_cast<size_t>(set)];
}

bool IsInsurer(const clients::ClientList& clients) { return Left(clients.CurrentClientFile, 1) == "@"; }

std::string Line(const frame::Settings& settings, const EditorState& editor, int line, int16_t mode) {
  const auto& src = mode == kEditSettings ? settings.UserData : editor.EditLines;
  return line >= 0 && static_cast<size_t>(line) < src.size() ? src[static_cast<size_t>(line)] : std::string();
}

}  // namespace

std::string InfoHeadlineText(const clients::ClientRecordState& record, const clients::ClientList& clients,
                             const deposits::KevraForm& kevra, const deposits::DepositStore& deposits, int row, int16_t mode,
                             const std::string& text) {
  std::string h;
  // Modes from 2 up have to leave before Prompt is asked, because its set can only be 0 or 1.
  if (mode >= 2) {
    std::string total;
    intake_fees::FormatAmount(deposits.DepositTotal, total);
    h = "   Checking Deposit for " + kevra.CheckFieldText + ": TOTAL = " + total + "   " + text;
    return Left(h, kHeadlineLength);
  }
  const bool insurer = IsInsurer(clients);
  const std::string p = Prompt(record, row, mode);
  h = "Info Line #" + StrNum(row);
  if (Left(p, 1) != " " && (!insurer || mode == kEditSettings)) {
    h += " - Info applies to CMS-1500 box # " + Left(p, 7);
    // A box text of "24k alt" first gives "box # 24k alt"; the last three characters are then
    // swapped, giving "box # 24k in HCFA2 & HCFA3".
    if (Right(h, 3) == "alt") h = Left(h, Len(h) - 3) + "in HCFA2 & HCFA3";
  }
  if (!insurer || mode == kEditSettings) h += ": " + Mid(p, 8, 100);
  if (insurer) {
    h += ": ";
    // Rows 1 to 3 and 11 are labelled before this limit is tested, the other rows after it. With a
    // limit of 6, row 6 takes its label from settings prompt 29 (6 + 23), while row 7 gets none.
    const int limit = kevra.InfoLineLimit;
    if (row >= 1 && row <= 3) h += Mid(Prompt(record, row, mode), 8, 80);
    else if (row == 11) h += "Max Allowable fee for Missed Appointment:";
    else if (row > limit) {
    } else if (row >= 4 && row <= 10) h += "Allowable " + Mid(Prompt(record, row + 23, kEditSettings), 11, 80);
    else if (row == 12) h += "I.D. Number for Electronic Submissions";
  }
  return Left(h, kHeadlineLength);
}

void ShowInfoHeadline(deposits::KevraForm& f, const clients::ClientRecordState& record, const clients::ClientList& clients,
                      const deposits::DepositStore& deposits, int16_t& entry, int16_t mode, const std::string& text) {
  if (entry == 0) entry = 1;
  f.ShowHeadline(InfoHeadlineText(record, clients, f, deposits, f.scroll_entries.row, mode, text));
}

bool InfoLineMatches(const clients::ClientRecordState& record, const frame::Settings& settings, const EditorState& editor,
                     int line, int16_t mode, const std::string& phrase) {
  const std::string p = Prompt(record, line, mode == kEditSettings ? 1 : 0);
  // Without "#" the phrase is sought in the description and then, for a record or the settings, in
  // the line's own text. Both are upper-cased here but the phrase is not, so the caller must pass
  // it in capitals.
  if (Left(phrase, 1) != "#") {
    if (InStr(UCase(Mid(p, 8, 80)), phrase) > 0) return true;
    if (mode == kEditClientRecord || mode == kEditSettings) return InStr(UCase(Line(settings, editor, line, mode)), phrase) > 0;
    return false;
  }
  const std::string b = Mid(phrase, 2, 3);
  if (b.empty()) return false;
  const std::string box = UCase(Left(p, 7));
  const int q = InStr(box, b);
  if (q == 0) return false;
  const std::string after = Mid(p, q + Len(b), 1);
  // A box number of one or two characters must be followed by a blank or a backslash: "#1" is
  // found at the start of box "11", but the next character is "1", so it does not match.
  if (!(after == " " || after == "\\" || Len(b) > 2)) return false;
  if (q == 1) return true;
  // q counts from 1, so q - 2 is the index of the character before the hit. A digit there means
  // the hit is the tail of a longer number: "#2" must not match box "12".
  const char before = box[static_cast<size_t>(q - 2)];
  return !(before >= '1' && before <= '9');
}

void SearchInfoLines(frame::FrameState& st, EditorState& editor, deposits::KevraForm& form,
                     const clients::ClientRecordState& record, const clients::ClientList& clients,
                     const deposits::DepositStore& deposits, int16_t& entry, std::string& phrase) {
  editor.EditScrollValue = entry;
  const int16_t mode = editor.FileEditMode;
  const int n = mode == kEditSettings ? kSearchedSettingsLines : kSearchedRecordLines;
  const frame::DialogReply reply =
      frame::AskDialog(st, "", "", "Enter the CMS-1500 Box number you wish filled in preceded by'#'.",
                       "Type the word or phrase you are looking for or", 1002, phrase, 0, 2);
  if (reply.answer == Chr(27) || reply.answer.empty() || reply.code == 1) return;
  phrase = reply.answer;
  const std::string upper = UCase(phrase);
  int found = 0;
  // k runs past n and is folded back into 1 to n. With 132 lines and entry 130 the order is 131,
  // 132, 1, 2 and so on, up to 130 and finally 131 again.
  for (int k = entry + 1; k <= entry + n + 1 && found == 0; ++k) {
    const int line = ((k - 1) % n) + 1;
    if (mode == kEditSettings && line == kSecurityLine) continue;
    if (InfoLineMatches(record, st.settings, editor, line, mode, upper)) found = line;
  }
  st.settings.MarkInfoChanged();
  if (found == 0) {
    st.screen->Beep();
    return;
  }
  entry = static_cast<int16_t>(found);
  int16_t shown = entry;
  ShowInfoHeadline(form, record, clients, deposits, shown, mode, "");
}

int SearchScrollTop(int row, int top, int rowsPerPage, int rows) {
  if (row <= top + rowsPerPage && row >= top) return top;
  // A row off the page is placed four rows below the top where it can be. With 18 rows per page
  // and 132 rows, row 50 gives top 46, while row 130 gives 126, cut to 113. The last step brings
  // the top back to 1 when the grid is shorter than a page.
  int t = std::max(row - 4, 1);
  t = std::min(t, rows - rowsPerPage - 1);
  return std::max(t, 1);
}

}  // namespace record_editor
