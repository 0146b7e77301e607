#include "clients/client_file_open.h"

#include <algorithm>

#include "base/dates.h"
#include "base/text.h"
#include "clients/add_client.h"
#include "clients/client_file.h"
#include "clients/client_file_save.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "clients/client_record_prepare.h"
#include "clients/field_catalog.h"
#include "clients/find_client.h"
#include "clients/line_lists.h"
#include "clients/name_entry_parts.h"
#include "clients/upper_links.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "handheld_link/sync_state.h"
#include "platform/files.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;

namespace {

constexpr int kRecordLast = kClientFileLines;  // working lines 0..189 belong to the record
constexpr int kListLast = 3001;
constexpr int kInsurerCheckLines = 20;
constexpr int kInsurerEmptiedLine = 13;  // InfoLineLimit + 1
constexpr int kSettingsLines = 71;
constexpr int kSecurityLine = 67;
constexpr int kUserFeeDefaultLength = 80;
constexpr int kFirstVisitAnswerWidth = 9;
constexpr int kReadStatement = 11;  // the statement number a read error's message names
const char* const kOlderLayoutMark = "Misc. Info #2!";

std::vector<std::string>& Working(record_editor::EditorState& editor) {
  return editor.LinesUpTo(kListLast);
}

bool IsInsurer(const ClientList& l) { return Left(l.CurrentClientFile, 1) == "@"; }

bool IsEscape(const std::string& answer) { return answer == Chr(27); }

// A calendar entry's cancellation mark "/C..." or its trailing "/" is no part of the code.
std::string WithoutCalendarMark(const std::string& text) {
  int p = InStr(text, "/C");
  if (p == 0 && Right(text, 1) == "/") p = Len(text);
  return p > 0 ? Left(text, p - 1) : text;
}

void SetUserFeePrompts(ClientRecordState& record, const frame::Settings& settings) {
  auto& prompts = record.FieldPrompts;
  const auto& ud = settings.UserData;
  for (int line = kFirstUserFeeLine; line <= kLastUserFeeLine; ++line) {
    const std::string& u = ud[static_cast<size_t>(line - kUserFeeSettingsOffset)];
    int p = InStr(u, "@");
    if (p == 0) p = Len(u) + 1;
    prompts[static_cast<size_t>(line)][kClientPromptSet] =
        "       Fee for user-def'd proc. #" + StrNum(line - 109) + ", " + Left(u, p - 1);
  }
}

void TellBadName(frame::FrameState& st, const std::string& name) {
  st.SetFileError(frame::FileErrorCode::kFailed);
  st.screen->Beep();
  frame::Inform(st, "\"" + name + "\" cannot be a file name, so it was not opened.");
}

}  // namespace

bool ReadLinesForCheck(frame::FrameState& st, const ClientFileLoader& load, std::vector<std::string>& lines,
                       int16_t& answerCode) {
  int notReady = 0;
  for (;;) {
    lines.clear();
    const platform::IoStatus s = load(lines);
    if (s) return true;
    if (s.error == platform::kErrDiskNotReady && notReady++ < kDiskNotReadyRetries) continue;
    st.screen->Beep();
    if (s.error == platform::kErrOutOfPaper || s.error == platform::kErrPathNotFound) {
      const std::string text = s.error == platform::kErrOutOfPaper ? "Out of paper!" : "Path not Found!";
      const int answer = st.screen->MessageBox(text, "KEVRA", static_cast<int>(frame::kMbRetryCancel) + static_cast<int>(frame::kMbIconExclamation));
      answerCode = static_cast<int16_t>(answer);
      if (answer == frame::kAnswerRetry) continue;
    } else {
      st.screen->MessageBox("error # " + std::to_string(s.error) + " in line # " + std::to_string(kReadStatement), "KEVRA",
                            frame::kMbOk);
    }
    lines.clear();
    st.SetFileError(frame::FileErrorCode::kFailed);
    return false;
  }
}

namespace {

// The questions about a missing file. True when the user let the interview run (the open is
// then tried again); false ends the check.
bool OfferNewFile(const NameEntryParts& parts, int16_t& answerCode) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  const std::string term = st.settings.ClientTerm;
  if (l.CurrentCode.empty()) {
    // A caller that named only the file: its code is the file name's stem.
    const std::string& f = l.CurrentClientFile;
    l.CurrentCode = UCase(Right(f, 4)) == ".PAT" ? Left(f, Len(f) - 4) : f;
  }
  l.CurrentCode = WithoutCalendarMark(l.CurrentCode);
  int16_t index = -1;
  FindClient(l, *st.screen, l.CurrentCode, index, 0);
  for (;;) {
    const std::string code = l.CurrentCode;
    std::string statement = "No data file for " + code + " has been found.";
    std::string question = "Do you wish to create a data file for this " + term + "? (Y/N)";
    if (index >= 1 && UCase(l.ListFiles[static_cast<size_t>(index)]) != UCase(code)) {
      std::string byFile = code;
      FindClient(l, *st.screen, byFile, index, 1);
      if (index >= 1) {
        const std::string file = l.ListFiles[static_cast<size_t>(index)];
        question = "The code for " + code + " is " + file + " Do you wish to add this " + term + "?";
        l.CurrentCode = file;
        l.CurrentClientFile = file + ".pat";
      }
    }
    if (index < 1) question = code + " is also not on your " + term + " list.  Do you wish to add this " + term + "?";
    std::string l1 = " ", l2 = question, l3 = statement, l4 = " ", answer;
    int16_t kind = 1011, layout = 3;
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, answerCode, layout);
    const std::string a = UCase(answer);
    // Escape ends it like No: a box that cannot be answered (refused while another one is
    // up answers as Escape) must not ask for ever.
    if (a == "N" || answerCode == 13 || a == Chr(13) || a.empty() || IsEscape(a)) return false;
    if (a != "Y") {
      st.screen->Beep();
      continue;
    }
    std::string name = l.CurrentCode;
    int16_t kindOfAdd = static_cast<int16_t>(index + 10000);
    if (index < 1) kindOfAdd = 9999;
    AddNameToList(parts, name, kindOfAdd);
    return true;
  }
}

// Completes a new client's record with defaults and asks for the date before the first visit
// when the record has none.
void BuildNewRecord(const NameEntryParts& parts, int n, int16_t& answerCode) {
  frame::FrameState& st = parts.frame;
  if (IsInsurer(parts.list)) return;
  auto& el = Working(parts.editor);
  std::string command = "2";
  int16_t count = static_cast<int16_t>(n), prepared = 0;
  PrepareClientRecord(parts.Prepare(), command, count, prepared);
  if (!el[16].empty() && el[16] != "0") return;
  answerCode = kFirstVisitAnswerWidth;
  std::string l1, l2 = "Enter a date preceding the first visit of this " + st.settings.ClientTerm + " (mm/dd/yyyy)", l3,
                  l4, answer;
  int16_t kind = 1012, layout = 1;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, answerCode, layout);
  // A cancelled question leaves no Escape character in the record.
  if (IsEscape(answer)) answer.clear();
  el[16] = answer;
  el[11] = answer;
  std::string dateParts = answer;
  int16_t month = 0, day = 0, year = 0;
  ParseDateParts(dateParts, month, day, year);
  parts.statement.TakePeriodEnd(month, day);
}

// Mid$(text, start, length) = with: overwrites in place, never growing the text.
void Overwrite(std::string& text, int start, int length, const std::string& with) {
  const int room = Len(text) - start + 1;
  const int count = std::min({length, Len(with), room});
  for (int k = 0; k < count; ++k) text[static_cast<size_t>(start - 1 + k)] = with[static_cast<size_t>(k)];
}

// Field k (1-based) of a comma list; false when the line has fewer than k - 1 commas.
bool CommaField(const std::string& line, int k, std::string& field) {
  int start = 0;
  for (int i = 1; i < k; ++i) {
    start = InStr(start + 1, line, ",");
    if (start == 0) return false;
  }
  const int end = InStr(start + 1, line, ",");
  field = end > 0 ? Mid(line, start + 1, end - start - 1) : Mid(line, start + 1);
  return true;
}

void ReadSyncFields(frame::Settings& s, handheld_link::SyncState& sync, const std::string& line) {
  std::string f;
  if (s.MonthsBack == 0 && CommaField(line, 2, f)) s.TakeHotsyncField(2, f);
  if (s.MonthsAhead == 0 && CommaField(line, 3, f)) s.TakeHotsyncField(3, f);
  s.ForgetHandheldUser();
  if (CommaField(line, 4, f)) s.TakeHotsyncField(4, f);
  if (CommaField(line, 5, f)) s.TakeHotsyncField(5, f);
  if (CommaField(line, 6, f)) {
    s.TakeHotsyncField(6, f);
    if (f == "7") sync.SwitchLinkOff();
  }
  if (s.SyncSetting7.empty() && CommaField(line, 7, f)) s.TakeHotsyncField(7, f);
}

// How the working lines were filled before the record is shown.
struct LoadedRecord {
  int lines = 0;                     // working lines filled from the file (or the first one)
  bool builtWithoutReading = false;  // a new record was built on an empty copy
  bool fromStatement = false;        // the statement run's copy is edited as it stands
};

// Makes the field prompts ready for the record and takes the calendar mark off its file name.
void PrepareRecordPrompts(const frame::FrameState& frame, ClientList& l, ClientRecordState& record) {
  SetUserFeePrompts(record, frame.settings);
  auto& prompts = record.FieldPrompts;
  if (prompts[1][kClientPromptSet].empty() || Left(prompts[86][kClientPromptSet], 1) == "'") {
    int unused = 0;
    BuildFieldPrompts(frame, record, unused);
  }
  if (WithoutCalendarMark(l.CurrentClientFile) != l.CurrentClientFile)
    l.CurrentClientFile = WithoutCalendarMark(l.CurrentClientFile) + ".pat";
}

// Fills the working lines from the settings, the statement's copy, the client's file or a new
// record. False ends the check (no client chosen, a bad name, a read failure, no new file).
bool LoadWorkingLines(const NameEntryParts& parts, int16_t subMode, int16_t& answerCode, LoadedRecord& loaded) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  auto& el = Working(parts.editor);
  if (subMode == kSubSettings) {
    el[0] = st.settings.UserData[0];
    loaded.lines = 1;
    return true;
  }
  if (!l.CurrentClientFile.empty() && parts.statement.EngineMark == "!") {
    loaded.lines = 1;
    loaded.fromStatement = true;
    return true;
  }
  if (l.CurrentClientFile.empty()) {
    int16_t scratch = 0;
    SelectSlotClient(parts, scratch);
    if (l.CurrentCode == Chr(27) || l.CurrentClientFile.empty()) return false;
  }
  for (;;) {
    if (st.FileError == kBuildNewRecord) {
      // The new record is built once, on an empty copy; what follows the read keeps it.
      st.SetFileErrorNumber(kNewRecordBuilt);
      for (int k = 0; k <= kRecordLast; ++k) el[static_cast<size_t>(k)].clear();
      el[16] = "0";
      BuildNewRecord(parts, loaded.lines, answerCode);
      loaded.builtWithoutReading = true;
      return true;
    }
    st.ClearFileError();
    if (!platform::IsSafeName(l.CurrentClientFile)) {
      TellBadName(st, l.CurrentClientFile);
      return false;
    }
    const std::string path = st.settings.DataFolder + l.CurrentClientFile;
    if (platform::FileExists(path)) {
      std::vector<std::string> lines;
      const ClientFileLoader load = [&path](std::vector<std::string>& into) {
        return platform::ReadTextLines(platform::ResolvePath(path), into);
      };
      if (!ReadLinesForCheck(st, load, lines, answerCode)) return false;
      if (subMode == kSubRecord) CheckNameLines(*st.screen, l, parts.record, lines);
      loaded.lines = ReadCheckedLines(lines, IsInsurer(l), subMode, el);
      return true;
    }
    st.SetFileError(frame::FileErrorCode::kFailed);
    if (!OfferNewFile(parts, answerCode)) return false;
  }
}

// Clears the lines the file did not fill and gives a record's empty user-defined fees their
// defaults.
void ClearUnreadLines(std::vector<std::string>& el, frame::Settings& settings, int16_t subMode,
                      const LoadedRecord& loaded) {
  if (!loaded.builtWithoutReading)
    for (int k = loaded.lines; k <= kRecordLast; ++k) el[static_cast<size_t>(k)].clear();
  if (subMode == kSubRecord) {
    for (int k = kFirstUserFeeLine; k <= kLastUserFeeLine; ++k) {
      std::string& fee = el[static_cast<size_t>(k)];
      if (fee.empty())
        fee = Left(DefaultFeeOf(settings.UserData[static_cast<size_t>(k - kUserFeeSettingsOffset)]),
                   kUserFeeDefaultLength);
    }
  }
  settings.ClearInfoChanged();
}

// Prepares a record read from its file (or builds it when it holds too little) and moves an
// older layout's first-visit date into one line.
void CompleteReadRecord(const NameEntryParts& parts, const LoadedRecord& loaded, bool insurer, int16_t& answerCode) {
  auto& el = Working(parts.editor);
  const int n = loaded.lines;
  if (!loaded.builtWithoutReading) {
    if ((!el[38].empty() || !el[39].empty()) && n >= 20) {
      std::string command = "4";
      int16_t count = static_cast<int16_t>(n), prepared = 0;
      PrepareClientRecord(parts.Prepare(), command, count, prepared);
    } else {
      el[17] = "0";
      BuildNewRecord(parts, n, answerCode);
    }
  }
  if (Len(el[11]) < 6 && !insurer) {
    std::string date = el[11] + "/" + el[12] + "/" + el[13];
    frame::FixDateEntry(parts.frame, date);
    el[11] = date;
    el[12].clear();
    el[13] = kOlderLayoutMark;
  }
  if (el[1].empty() && !loaded.builtWithoutReading) BuildNewRecord(parts, n, answerCode);
  answerCode = 0;
}

// Names the record's owner in the first prompt and returns the list line the editor is given
// back after the record is shown (empty outside a record).
std::string NameOwnerAndKeepList(const std::vector<std::string>& el, FieldPromptTable& prompts, const std::string& term,
                                 int16_t subMode, bool insurer) {
  const int width = Len(term) + 2;
  Overwrite(prompts[1][kClientPromptSet], 11, width, insurer ? Left("Ins Co's   ", width) : term + "'s");
  std::string keptList;
  if (subMode == kSubRecord) {
    keptList = el[0];
    if (keptList.empty()) {
      int16_t unchanged = 0;
      std::string none;
      ToggleLineNumber(unchanged, keptList, none);
    }
  }
  return keptList;
}

// Asks, in a statement run, whether the edited record is saved for the future. False when it
// is kept for this statement only (its lines go back to the statement's copy).
bool SaveForTheFuture(frame::FrameState& st, record_editor::EditorState& editor, ClientRecordState& record,
                      statements::StatementState& statement, int16_t subMode, int16_t& month, int16_t& day,
                      int16_t& year) {
  auto& el = Working(editor);
  for (;;) {
    DeriveStatementValues(st, record.ClientLines, statement, subMode, month, day, year);
    std::string l1, l2 = "Do you wish to save these changes for the future? (Y/N) ",
                    l3 = "This altered information will be used in the current statement.", l4, answer;
    int16_t kind = 1011, code = 0, layout = 3;
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
    // Escape keeps the changes for this statement only, as No does: nothing is written.
    if (answer == "N" || answer == "n" || IsEscape(answer)) {
      auto& cl = record.ClientLines;
      for (int k = 0; k <= kRecordLast && static_cast<size_t>(k) < cl.size(); ++k)
        cl[static_cast<size_t>(k)] = el[static_cast<size_t>(k)];
      return false;
    }
    if (answer == "Y" || answer == "y") return true;
  }
}

void RecordCheck(const NameEntryParts& parts, handheld_link::SyncState& sync, claims::ClaimFormState& claimForm,
                 int16_t& subMode, int16_t& passThrough, int16_t& answerCode) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  ClientRecordState& record = parts.record;
  record_editor::EditorState& editor = parts.editor;
  statements::StatementState& statement = parts.statement;
  auto& el = Working(editor);
  if (subMode == kSubRecord && UCase(Left(l.CurrentClientFile, 3)) == "GP:") return;
  PrepareRecordPrompts(st, l, record);
  LoadedRecord loaded;
  if (!LoadWorkingLines(parts, subMode, answerCode, loaded)) return;

  const bool insurer = IsInsurer(l);
  if (!loaded.fromStatement) ClearUnreadLines(el, st.settings, subMode, loaded);
  std::string keptList;
  if (loaded.fromStatement || subMode == kSubRecord) {
    if (!loaded.fromStatement) CompleteReadRecord(parts, loaded, insurer, answerCode);
    keptList = NameOwnerAndKeepList(el, record.FieldPrompts, st.settings.ClientTerm, subMode, insurer);
  }

  if (parts.main.ClaimFormInfoMode == 1) {
    ShowClaimForm(claimForm);
  } else {
    int16_t spare = 0;
    ShowFileEditScreen(st, editor, subMode, spare);
  }
  if (subMode == kSubSettings) {
    ApplyEditedSettings(st, editor, sync);
    return;
  }
  if (subMode == kSubDepositList) return;
  el[0] = keptList;

  int16_t month = 0, day = 0, year = 0;
  if (statement.EngineMark == "!" && !l.CurrentClientFile.empty() &&
      !SaveForTheFuture(st, editor, record, statement, subMode, month, day, year))
    return;
  if (subMode != kSubListFile) {
    std::string spare1, spare2 = std::to_string(passThrough);
    SaveClientFile(st, l, record, editor, statement, subMode, month, day, year, spare1, spare2);
  }
  DeriveStatementValues(st, record.ClientLines, statement, subMode, month, day, year);
}

}  // namespace

int ReadCheckedLines(const std::vector<std::string>& lines, bool insurer, int16_t subMode, std::vector<std::string>& el) {
  if (el.size() < static_cast<size_t>(kListLast + 1)) el.resize(kListLast + 1);
  const auto line = [&](size_t k) {
    std::string text = lines[k - 1];
    frame::DecryptLine(text);
    return text;
  };
  const size_t count = lines.size();
  if (subMode != kSubRecord) {
    const size_t last = std::min(count, static_cast<size_t>(kListLast));
    for (size_t k = 1; k <= last; ++k) el[k] = line(k);
    return static_cast<int>(last) + 1;
  }
  el[0].clear();
  el[kFirstUserFeeLine].clear();
  el[132].clear();
  if (insurer) {
    const size_t last = std::min(count, static_cast<size_t>(kInsurerCheckLines));
    for (size_t k = 1; k <= last; ++k) el[k] = line(k);
    el[kInsurerEmptiedLine].clear();
    return std::min(static_cast<int>(count) + 1, kInsurerCheckLines);
  }
  for (size_t k = 1; k <= count; ++k) {
    if (k >= static_cast<size_t>(kFirstArchiveLine) && (k == static_cast<size_t>(kClientFileLines) || k == count)) {
      el[0] = line(k);
      return static_cast<int>(k);
    }
    el[k] = line(k);
  }
  if (count == static_cast<size_t>(kOldLayoutLines)) {
    el[0] = el[kOldLayoutLines];
    el[kOldLayoutLines].clear();
    return kOldLayoutLines;
  }
  return static_cast<int>(count) + 1;
}

void ShowFileEditScreen(frame::FrameState& st, record_editor::EditorState& editor, int16_t& subMode,
                        int16_t& /*spare*/) {
  if (subMode == kSubListFile) return;
  if (subMode == kSubSettings) {
    // The screen shows the settings as they are: what it leaves in the working lines is
    // applied afterwards, so they must never be left empty.
    auto& el = Working(editor);
    const auto& ud = st.settings.UserData;
    for (int n = 1; n <= kSettingsLines && static_cast<size_t>(n) < ud.size(); ++n)
      el[static_cast<size_t>(n)] = ud[static_cast<size_t>(n)];
  }
  st.dialog.SetKevraFormMode(5);
  if (editor.RunFileEditScreen) editor.RunFileEditScreen(subMode);
}

void DeriveStatementValues(frame::FrameState& st, std::vector<std::string>& cl, statements::StatementState& statement,
                           int16_t subMode, int16_t& month, int16_t& day, int16_t& year) {
  if (cl.size() < static_cast<size_t>(kRecordLast + 1)) cl.resize(kRecordLast + 1);
  if (!cl[6].empty()) cl[6] = UCase(cl[6]);
  std::string end = cl[11];
  ParseDateParts(end, month, day, year);
  if (month == 0) month = ToInt16(Val(cl[11]));
  if (Len(cl[12]) < 5 && day == 0) day = ToInt16(Val(cl[12]));
  if (year == 0 && day >= 1) {
    year = ToInt16(Val(cl[13]));
    std::string rebuilt = StrNum(month) + "/" + StrNum(day) + "/" + StrNum(year);
    frame::FixDateEntry(st, rebuilt);
    cl[11] = rebuilt;
  }
  statement.TakePeriodYear(year);
  const double balance = RoundCents(Val(cl[15]));
  statement.TakeBalance(balance);
  cl[15] = StrNum(balance);
  std::string lastDeposit = cl[16];
  int16_t m16 = 0, d16 = 0, y16 = 0;
  ParseDateParts(lastDeposit, m16, d16, y16);
  if (subMode == record_editor::kSaveAsking && d16 == 0) cl[16] = RTrim(cl[11]);
  statement.TakePeriodEnd(m16, d16);
}

void ApplyEditedSettings(frame::FrameState& st, record_editor::EditorState& editor, handheld_link::SyncState& sync) {
  const auto& ud = st.settings.UserData;
  const auto& el = Working(editor);
  const std::string old67 = ud[kSecurityLine];
  for (int n = 1; n <= kSettingsLines; ++n) {
    std::string v = el[static_cast<size_t>(n)];
    if (Left(v, 1) == "$" && Len(v) > 1) v = Mid(v, 2);
    if (n == kSecurityLine) {
      // The level and the digest change only through the Security dialog, which asks for
      // the password: whatever the edited text holds after its seventh comma is dropped.
      std::string shown, typedSecurity, oldShown, security;
      SplitSecurityField(v, shown, typedSecurity);
      SplitSecurityField(old67, oldShown, security);
      v = shown + security;
    }
    st.settings.PutLine(n, v);
  }
  if (ud[kSecurityLine] != old67 && sync.SyncMode == 1) ReadSyncFields(st.settings, sync, ud[kSecurityLine]);
  st.settings.UsePatientTerm(Val(ud[43]) != 0);
  if (!ud[0].empty()) st.settings.PutLine(0, frame::AddFolderSeparator(ud[0]));
  (void)frame::SaveUserData(st);
}

void OpenClientFile(const NameEntryParts& parts, handheld_link::SyncState& sync, claims::ClaimFormState& claimForm,
                    int16_t& mode, int16_t& subMode, int16_t& passThrough, int16_t& /*spare4*/,
                    int16_t& answerCode, int16_t& /*spare6*/, int16_t& /*spare7*/) {
  switch (mode) {
    case 1:
    case 3:
    case 4:
      return;
    case kOpenCheckCurrent:
      subMode = kSubRecord;
      break;
    case kOpenApplySettings:
      ApplyEditedSettings(parts.frame, parts.editor, sync);
      return;
    case kOpenWithSubMode:
      break;
    case kOpenDepositList:
      subMode = kSubDepositList;
      break;
    default:
      subMode = static_cast<int16_t>(mode - kOpenChooseRecord);
      parts.list.CurrentClientFile.clear();
      break;
  }
  RecordCheck(parts, sync, claimForm, subMode, passThrough, answerCode);
}

}  // namespace clients
