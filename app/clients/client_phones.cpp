/*
 * Splits a client-list line into the fields of the list editor and, separately, offers to carry
 * the phone numbers of such a line into the client's own file. The two jobs share no state: the
 * first only fills the editor fields and two positions, while the second reads the file into the
 * shared record, compares, asks one question for both numbers and saves. Positions are 1-based
 * with 0 for "not found", so each search falls through to the next delimiter while its result is
 * 0.
 */
#include "clients/client_phones.h"

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "clients/client_file.h"
#include "clients/client_file_save.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace clients {

using namespace base;

void ShowClientEntry(ListEditorFields& f, std::string& entry, int16_t& atPos, int16_t& eqPos) {
  // The search for "=" starts after the "\", so an "=" among the names is not taken for the file
  // name's. Without any "=", eq lies one past the end and comboText comes out empty.
  const int b = InStr(entry, "\\");
  int eq = InStr(b + 1, entry, "=");
  if (eq == 0) eq = Len(entry) + 1;
  int at = InStr(2, entry, "@");
  if (at > 0) {
    // Since at is 1-based, at - 2 indexes the character before the "@". Starting the search at
    // position 2 keeps that index from going negative.
    const char before = entry[static_cast<size_t>(at - 2)];
    if (before == '=' || before == '\\') at = 0;
  }
  eqPos = static_cast<int16_t>(eq);
  atPos = static_cast<int16_t>(at);
  // The names end before the first of these that exists: billing flags, "\", "*", "=".
  int end = at;
  if (end == 0) end = b;
  if (end == 0) end = InStr(entry, "*");
  if (end == 0) end = eq;
  f.comboText = Mid(entry, eq + 1, 200);
  std::string names = Left(entry, end - 1);
  f.GroupEntryHead.clear();
  f.GroupEntryMark.clear();
  if (UCase(Left(names, 5)) != "GROUP") {
    f.caption = "Names && Phone Nos.:";
  } else {
    const int c = InStr(names, ",");
    if (c > 0) {
      // The head keeps its comma: "GROUP A,Bob" gives head "GROUP A," and names "Bob".
      f.GroupEntryHead = Left(names, c);
      f.GroupEntryMark = Chr(240);
      names = Mid(names, c + 1);
      // Without billing flags the mark stands right before the code part; it is put back
      // around the members when the line is made again, so it is no part of the names.
      if (Right(names, 1) == Chr(240)) names = Left(names, Len(names) - 1);
    }
    f.caption = "Group members:";
  }
  f.text1 = names;
}

bool SamePhoneNumber(const std::string& newNumber, const std::string& oldNumber) {
  const std::string n = LTrim(newNumber), o = LTrim(oldNumber);
  // Old "410-555-1234" and new "555-1234" differ in length by 4, so only the last 8 characters are
  // compared and they match. An empty number matches only another empty one.
  int k = Len(o);
  const int longer = Len(o) - Len(n);
  if (o.empty() || (!n.empty() && longer >= 1 && longer <= 5)) k = Len(n);
  return Right(n, k) == Right(o, k);
}

void UpdateClientPhones(frame::FrameState& st, ClientList& list, ClientRecordState& record,
                        record_editor::EditorState& editor, statements::StatementState& statement, int16_t& index,
                        std::string& listLine) {
  ClientList& l = list;
  if (index < 1 || index > l.ListCount) return;
  // The entry becomes the current client file before any check, and the former name is not put
  // back on return.
  l.CurrentClientFile = l.ListFiles[static_cast<size_t>(index)] + ".pat";
  st.ClearFileError();
  if (!platform::IsSafeName(l.CurrentClientFile) ||
      !platform::FileExists(st.settings.DataFolder + l.CurrentClientFile)) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    return;
  }
  int16_t result = 0, spare = 0, status = 0, count = 0;
  std::string t1, t2;
  ReadClientFile(st, list, record, editor, result, spare, status, count, t1, t2);
  if (st.FileError != frame::Code(frame::FileErrorCode::kNone)) return;
  if (status == kReadStoppedEarly) return;
  if (listLine.empty()) return;

  const std::string& s = listLine;
  const int c1 = InStr(s, ",");
  const int c2 = c1 > 0 ? InStr(c1 + 1, s, ",") : 0;
  if (c2 == 0) return;  // no field for a home number
  int c3 = InStr(c2 + 1, s, ",");
  if (c3 == 0) {
    c3 = InStr(c2 + 1, s, " ");
    // A space within six places of the comma belongs to the number: in "Smith,Al,410 555-1234@" it
    // is 4 past the comma, so the number runs on to the "@".
    if (c3 > 0 && c3 - c2 < 7) c3 = 0;
    if (c3 == 0) c3 = InStr(c2 + 1, s, "@");
    if (c3 == 0) c3 = InStr(c2 + 1, s, "\\");
    if (c3 == 0) c3 = Len(s) + 1;
  }
  // Fewer than six characters are no phone number, and the work number is then not looked at
  // either.
  if (c3 - c2 < 7) return;
  const std::string home = Mid(s, c2 + 1, c3 - c2 - 1);
  auto& lines = record.ClientLines;
  const std::string old22 = LTrim(lines[22]), old23 = LTrim(lines[23]);
  const bool homeDiffers = !SamePhoneNumber(home, old22);
  std::string question;
  if (homeDiffers)
    question = "Would you like to change the home telephone number from " + (old22.empty() ? "<undefined>" : old22) +
               " to " + home;

  // After a home number that ended at the billing flags or at the code there is no work number.
  std::string work;
  const bool homeEndedAtTail = c3 <= Len(s) && (s[static_cast<size_t>(c3 - 1)] == '\\' || s[static_cast<size_t>(c3 - 1)] == '@');
  if (!homeEndedAtTail && c3 <= Len(s)) {
    int c4 = InStr(c3 + 1, s, ",");
    if (c4 == 0) c4 = InStr(c3 + 1, s, "@");
    if (c4 == 0) c4 = InStr(c3 + 1, s, "\\");
    if (c4 == 0) {
      // For the work number a space is the last resort, tried only when no comma, "@" or "\"
      // follows.
      c4 = InStr(c3 + 6, s, " ");
      if (c4 > 0 && c4 - c3 < 7) c4 = 0;
    }
    if (c4 == 0) c4 = Len(s) + 1;
    if (c4 - c3 > 6) work = Mid(s, c3 + 1, c4 - c3 - 1);
  }
  if (!work.empty()) {
    if (SamePhoneNumber(work, old23)) {
      // Emptying work keeps an unchanged number out of both the question and the save.
      work.clear();
    } else if (!question.empty() && !old23.empty()) {
      question += " and the work number from " + old23 + " to " + work;
    } else if (!question.empty()) {
      question += " and set the work phone number as " + work;
    } else {
      question = "Would you like to change the work telephone number from " + (old23.empty() ? "<undefined>" : old23) +
                 " to " + work;
    }
  }
  if (question.empty()) return;
  question += " in  the information file for " + l.ListFiles[static_cast<size_t>(index)] + "?";
  if (st.screen->MessageBox(question, "KEVRA", frame::kMbYesNo) != frame::kAnswerYes) return;
  if (homeDiffers) lines[22] = home;
  if (!work.empty()) lines[23] = work;
  int16_t& mode = editor.FileEditMode;
  // mode refers to the live field, so the former value must be copied before the quick mode is
  // entered.
  const int16_t kept = mode;
  editor.EnterMode(record_editor::kQuickMode);
  int16_t m = 0, d = 0, y = 0;
  std::string a, b;
  SaveClientFile(st, list, record, editor, statement, mode, m, d, y, a, b);
  editor.EnterMode(kept);
}

}  // namespace clients
