#include "clients/client_record_prepare.h"

#include <vector>

#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "clients/line_lists.h"
#include "clients/list_entries.h"
#include "clients/name_entry_parts.h"
#include "clients/upper_links.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "frame/settings.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;

namespace {

constexpr int kLastCopiedLine = kClientFileLines;  // elements 0..189 travel between the arrays
constexpr int kInsurerHeaderLines = 13;
const char kSignatureOnFile[] = "Signature on file";
const char kMisc3[] = "Misc. #3";
const char kMisc4[] = "Misc. #4";

// The constructor grows the caller's vector once and operator[] then indexes it unchecked, so line
// numbers must stay within 0..kLastCopiedLine. The vector is held by reference and must outlive
// the Record.
class Record {
 public:
  explicit Record(std::vector<std::string>& lines) : lines_(lines) {
    if (lines_.size() <= static_cast<size_t>(kLastCopiedLine)) lines_.resize(kLastCopiedLine + 1);
  }
  std::string& operator[](int n) { return lines_[static_cast<size_t>(n)]; }
  void FillIfEmpty(int n, const std::string& value) {
    if ((*this)[n].empty()) (*this)[n] = value;
  }

 private:
  std::vector<std::string>& lines_;
};

std::string SettingOf(const frame::Settings& settings, int n) {
  const auto& u = settings.UserData;
  return static_cast<size_t>(n) < u.size() ? u[static_cast<size_t>(n)] : std::string();
}

void CopyRecord(const std::vector<std::string>& from, std::vector<std::string>& to) {
  if (to.size() <= static_cast<size_t>(kLastCopiedLine)) to.resize(kLastCopiedLine + 1);
  for (int n = 0; n <= kLastCopiedLine; ++n)
    to[static_cast<size_t>(n)] = static_cast<size_t>(n) < from.size() ? from[static_cast<size_t>(n)] : std::string();
}

// The first 13 lines of the primary insurer's file into fields 1..13 (the intake form's
// NewClientFields). False when the file could not be read (FileError then stays 1).
bool ReadInsurerHeader(frame::FrameState& st, std::vector<std::string>& fields, const std::string& code) {
  if (fields.size() <= static_cast<size_t>(kInsurerHeaderLines)) fields.resize(kInsurerHeaderLines + 1);
  st.ClearFileError();
  const std::string file = code + ".pat";
  if (!platform::IsSafeName(file)) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    st.screen->Beep();
    st.screen->MessageBox("\"" + code + "\" cannot be an insurer's file name; its file was not read.",
                          "Practice KEVRA", frame::kMbOk);
    return false;
  }
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(st.settings.DataFolder + file, lines)) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    return false;
  }
  // The file's first line is lines[0] and goes to fields[1]. A file with fewer than 13 lines
  // leaves the remaining fields as they were and still counts as read.
  for (int n = 1; n <= kInsurerHeaderLines && static_cast<size_t>(n) <= lines.size(); ++n) {
    std::string line = lines[static_cast<size_t>(n - 1)];
    frame::DecryptLine(line);
    fields[static_cast<size_t>(n)] = line;
  }
  st.ClearFileError();
  return true;
}

// A record that holds only its header loses everything below it, but never the name,
// street and city, and keeps its carrier.
void ClearBelowHeader(Record& L) {
  if (!L[19].empty() && L[17] != "0") return;
  int first = 19;
  if (L[17].empty() && L[11].empty()) first = 4;
  else if (!L[23].empty()) first = 24;
  const std::string carrier = LTrim(L[29]);
  for (int n = first; n <= kClientFileLines; ++n) L[n].clear();
  L[29] = carrier;
}

// Older files kept the month of the last statement in line 11 and day and year in 12 and 13.
void ConvertOlderDate(frame::FrameState& st, const frame::MainState& main, const calendar_data::MonthGrid& grid,
                      Record& L) {
  // A full date has at least six characters, as in 1/1/05, so anything shorter is taken for a bare
  // month. Lines holding 3, 14 and 2011 are joined to 3/14/2011.
  if (L[11].empty() || Len(L[11]) >= 6) return;
  std::string date;
  if (!L[12].empty() && !L[13].empty()) {
    date = L[11] + "/" + L[12] + "/" + L[13];
  } else {
    int year = main.ShownYear;
    if (grid.GridDayOffset > 0 && main.ShownMonth == 12) ++year;
    date = L[11] + "/01/" + StrNumNoBlank(year);
  }
  frame::FixDateEntry(st, date);
  L[11] = date;
  L[12].clear();
  L[13] = Left(SettingOf(st.settings, 69), 2);
}

void FillReleaseTexts(const frame::Settings& settings, Record& L) {
  const std::string s53 = SettingOf(settings, 53);
  const int p1 = InStr(s53, ":");
  if (p1 == 0) {
    L.FillIfEmpty(54, kSignatureOnFile);
    L.FillIfEmpty(58, kSignatureOnFile);
    return;
  }
  const int p2 = InStr(p1 + 1, s53, ":");
  L.FillIfEmpty(54, p2 != 0 ? Mid(s53, p1 + 1, p2 - p1 - 1) : Mid(s53, p1 + 1, 100));
  L.FillIfEmpty(58, p2 != 0 ? Mid(s53, p2 + 1, 100) : Mid(s53, p1 + 1, 100));
}

void FillFacility(const frame::Settings& settings, Record& L) {
  const bool second = Val(L[10]) == 2;
  L.FillIfEmpty(96, WithoutFont(SettingOf(settings, 1)) + "(office)");
  L.FillIfEmpty(97, WithoutFont(SettingOf(settings, second ? 7 : 4)));
  L.FillIfEmpty(98, WithoutFont(SettingOf(settings, second ? 8 : 5)));
}

// The carrier's address and allowable fees through the record editor's line check, which
// works on EditLines.
void ApplyInsurer(const RecordPrepareParts& parts, Record& L, int16_t& lineCount) {
  auto& el = parts.editor.LinesUpTo(kLastCopiedLine);
  for (int n = 29; n <= 31; ++n) parts.editor.TakeLine(n, L[n]);
  parts.statement.TakeClient(CursorSlotText(parts.main, parts.grid));
  std::string command = "setcw";
  int16_t line = kLinePrimaryCarrier, mode = 0;
  std::string value;
  ApplyInfoLineEdit(parts.record, command, line, lineCount, mode, value);
  for (int n : {30, 31}) L[n] = el[static_cast<size_t>(n)];
  for (int n = 38; n <= 48; ++n) L[n] = el[static_cast<size_t>(n)];
  for (int n = 111; n <= 116; ++n) L[n] = el[static_cast<size_t>(n)];
}

void FullDefaults(const RecordPrepareParts& parts, Record& L, int16_t& lineCount) {
  frame::FrameState& st = parts.frame;
  auto& fields = parts.intake.StartInsurerHeader(kInsurerHeaderLines + 1);
  const std::string code = LTrim(L[29]);
  bool headerRead = true;
  if (Left(code, 1) == "@" && Len(code) > 1) headerRead = ReadInsurerHeader(st, fields, code);
  // After a failed read the record is left uncleared, so an unreadable insurer file does not cost
  // it its lines. A carrier without "@" needs no read and goes through the clearing.
  if (headerRead) ClearBelowHeader(L);

  L.FillIfEmpty(66, "N");
  // Text behind the backslash stands for a second insured: "A\B" gives "Y", even over a stored
  // "N", while a backslash at the very end changes nothing.
  const int slash = InStr(L[32], "\\");
  if (slash > 0 && slash < Len(L[32])) L[66] = "Y";
  for (int n = 15; n <= 19; ++n) L.FillIfEmpty(n, "0");
  if (L[17] == "0") L[17] = "H";

  parts.editor.LinesUpTo(kLastCopiedLine);
  for (int n = 27; n <= 37; ++n) {
    L.FillIfEmpty(n + 11, SettingOf(st.settings, n));
    parts.editor.TakeLine(n + 11, L[n + 11]);
  }
  for (int k = 0; k <= 5; ++k) {
    const std::string s = SettingOf(st.settings, 59 + k);
    const int at = InStr(s, "@");
    // "X@95" gives "95"; a setting without "@" is taken whole.
    L.FillIfEmpty(111 + k, at != 0 ? Mid(s, at + 1, 200) : s);
    parts.editor.TakeLine(111 + k, L[111 + k]);
  }
  if (!fields[1].empty()) ApplyInsurer(parts, L, lineCount);

  ConvertOlderDate(st, parts.main, parts.grid, L);
  L.FillIfEmpty(52, SettingOf(st.settings, 68));
  L.FillIfEmpty(49, "0");
  for (int n : {63, 64, 65}) L.FillIfEmpty(n, "N");
  L.FillIfEmpty(5, "1");
  L.FillIfEmpty(6, "N");
  FillReleaseTexts(st.settings, L);
  L.FillIfEmpty(101, UCase(SettingOf(st.settings, 39)));
  L.FillIfEmpty(102, UCase(SettingOf(st.settings, 39)));
  if (L[109].empty()) {
    const std::string s41 = SettingOf(st.settings, 41);
    L[109] = InStr(s41, "/") == 0 ? s41 + "/" : s41;
  }
  if (L[71].empty()) {
    L[71] = SettingOf(st.settings, 46);
    if (Right(L[71], 1) == "*") L[71] = Left(L[71], Len(L[71]) - 1);
  }
  L.FillIfEmpty(72, SettingOf(st.settings, 47));
  L.FillIfEmpty(34, "none");
  L.FillIfEmpty(10, "1" + parts.statement.ClientLineSuffix);
  L.FillIfEmpty(117, SettingOf(st.settings, 65));
  L.FillIfEmpty(118, SettingOf(st.settings, 66));
  L.FillIfEmpty(73, L[16]);
  if (L[53].empty()) {
    L[53] = L[16];
    frame::NextDayText(st, L[53]);
  }
  FillFacility(st.settings, L);
  L.FillIfEmpty(99, L[16]);
  L.FillIfEmpty(100, L[16]);
  std::string after = L[11];
  frame::NextDayText(st, after);
  L.FillIfEmpty(53, after);
  L.FillIfEmpty(26, after + "       A");
  const auto& u = st.settings.UserData;
  if (u.size() > 55 && u[55] == "N") st.settings.PutLine(55, "");
}

// Names and phones of the list entry, and the residence from the city line.
void FillFromList(ClientList& l, frame::Screen& screen, const statements::StatementState& statement, Record& L) {
  std::string code = statement.EngineClientCode;
  const std::string& file = l.CurrentClientFile;
  if (code.empty() && !file.empty() && UCase(Right(file, 4)) == ".PAT") code = Left(file, Len(file) - 4);
  l.CurrentCode = code;
  int16_t index = -1;
  FindClient(l, screen, code, index, 1);
  std::string first, last, home, work;
  if (index >= 1 && index <= l.ListCount) {
    std::string entry = l.ListEntries[static_cast<size_t>(index)];
    SplitListEntry(entry, first, last, home, work);
  }
  L.FillIfEmpty(5, "1");
  if (!home.empty()) L.FillIfEmpty(22, home);
  if (!first.empty()) L.FillIfEmpty(1, first);
  if (!last.empty()) L.FillIfEmpty(14, last);
  if (!work.empty()) L.FillIfEmpty(23, work);
  if (!L[3].empty() && L[86].empty()) {
    std::string line = L[3], city, state, zip;
    SplitCityStateZip(line, city, state, zip);
    L[86] = city;
    L[87] = state;
    L[88] = zip;
  }
  // Empty name lines were filled from the list just above, so a difference means that the record
  // names someone else or that no list entry was found. Street and city then take the place of the
  // placeholders.
  if (L[1] != first || L[14] != last) {
    if ((L[74].empty() || L[74] == kMisc3) && !L[2].empty()) L[74] = L[2];
    if ((L[75].empty() || L[75] == kMisc4) && !L[3].empty()) L[75] = L[3];
  }
  L.FillIfEmpty(74, kMisc3);
  L.FillIfEmpty(75, kMisc4);
}

}  // namespace

// A brace at position 3 or later means the text stands in front: "Dr. X {12 A}" gives "Dr. X "
// including the blank. Otherwise the text after "}" is taken; without braces that search yields 0
// and the text is read from its start.
std::string WithoutFont(const std::string& text) {
  const int brace = InStr(text, "{");
  if (brace >= 3) return Left(text, brace - 1);
  return Mid(text, InStr(text, "}") + 1, 100);
}

void PrepareClientRecord(const RecordPrepareParts& parts, std::string& command, int16_t& lineCount,
                         int16_t& prepared) {
  const frame::FrameState& st = parts.frame;
  prepared = 0;
  if (Left(parts.list.CurrentClientFile, 1) == "@") return;
  const bool onWorkingCopy = command == "2" || command == "4";
  if (onWorkingCopy) CopyRecord(parts.editor.EditLines, parts.record.ClientLines);
  Record L(parts.record.ClientLines);

  // A placeholder left here would be taken by ConvertOlderDate for the day of an older date.
  if (Left(L[12], 6) == "Misc. ") L[12].clear();
  if (L[13].empty() || Left(L[13], 6) == "Misc. " || Left(L[13], 6) == "9 Misc") L[13] = Left(SettingOf(st.settings, 69), 2);
  if (Val(L[57]) == 1 && L[52].empty()) L[52] = SettingOf(st.settings, 68);

  std::string fees;
  for (int n = 38; n <= 45; ++n) fees += L[n];
  const bool reduced = command == "4" || (command == "3" && !fees.empty());
  if (!reduced) {
    prepared = 1;
    FullDefaults(parts, L, lineCount);
  }
  if (Left(L[74], 6) == "Misc. ") L[74].clear();
  FillFromList(parts.list, *st.screen, parts.statement, L);
  if (onWorkingCopy) CopyRecord(parts.record.ClientLines, parts.editor.EditLines);
}

}  // namespace clients
