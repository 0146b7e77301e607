#include "clients/client_file_save.h"

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "clients/file_names.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "frame/write_failure.h"
#include "clients/upper_links.h"
#include "platform/files.h"
#include "frame/settings.h"
#include "frame/screen.h"

namespace clients {

using namespace base;

namespace {

constexpr int kLineLastDeposit = 16;
constexpr int kLineStandardFee = 38;
constexpr int kLineUserProcedure = 47;  // a code or description, never a fee
constexpr int kLastProcedureFeeLine = 48;
constexpr int kProcedureFeeSettingsOffset = 11;  // fee line n defaults from settings line n - 11
// Fee text carried over from the client's own line, and taken from a user procedure setting.
constexpr int kFeeTailChars = 30;

std::string& LineOf(std::vector<std::string>& lines, int n) {
  if (lines.size() <= static_cast<size_t>(n)) lines.resize(static_cast<size_t>(n) + 1);
  return lines[static_cast<size_t>(n)];
}

std::string SettingOf(const frame::Settings& settings, int n) {
  const auto& u = settings.UserData;
  return static_cast<size_t>(n) < u.size() ? u[static_cast<size_t>(n)] : std::string();
}

bool HasDay(const std::string& text) {
  std::string work = text;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(work, m, d, y);
  return d != 0;
}

// Asks until the answer is a date; the day before it is the end of the last period.
void AskBillingStart(frame::FrameState& st, statements::StatementState& statement, std::vector<std::string>& lines,
                     int16_t& month, int16_t& day, int16_t& year) {
  int16_t m = 0, d = 0, y = 0;
  std::string before;
  // The question cannot be cancelled; only the end of the program, or having nobody to ask,
  // leaves it without a date.
  while (st.screen->HasUser() && !st.input.EndRequested) {
    const frame::DialogReply r = frame::AskDialog(st, "", "", kBillingStartQuestion, "", 1022, "", 0, 1);
    std::string answer = r.answer;
    if (Len(answer) < 6) continue;
    frame::PreviousDayText(st, answer);
    std::string parts = answer;
    ParseDateParts(parts, m, d, y);
    if (d == 0) continue;
    before = answer;
    break;
  }
  if (before.empty()) return;
  if (LineOf(lines, kLineLastDeposit).empty()) LineOf(lines, kLineLastDeposit) = before;
  month = m;
  day = d;
  year = y;
  statement.TakePeriodEnd(m, d, y);
  std::string shortForm = StrNum(m) + "/" + StrNum(d) + "/" + StrNum(y);
  frame::FixDateEntry(st, shortForm);
  LineOf(lines, kLineLastStatementEnd) = shortForm;
}

// The settings part of a default fee in front of the client's own adjustments.
std::string RefreshedFee(const std::string& setting, const std::string& own) {
  const int settingCut = FeeCutPosition(setting);
  const std::string head = settingCut == 0 ? setting : Left(setting, settingCut - 1);
  const int ownCut = FeeCutPosition(own);
  const std::string tail = ownCut == 0 ? std::string() : Mid(own, ownCut, kFeeTailChars);
  return head + tail;
}

// A record that still holds the standard fee in force before the practice changed its
// defaults takes the new ones.
void RefreshStandardFees(const statements::StatementState& statement, const frame::Settings& settings,
                         std::vector<std::string>& lines) {
  if (statement.UpdateBillingAnswer != 1) return;
  if (Val(LineOf(lines, kLineStandardFee)) != Val(statement.PreviousStandardFee)) return;
  for (int n = kLineStandardFee; n <= kLastProcedureFeeLine; ++n) {
    if (n == kLineUserProcedure) continue;
    std::string& line = LineOf(lines, n);
    line = RefreshedFee(SettingOf(settings, n - kProcedureFeeSettingsOffset), line);
  }
  for (int n = kFirstUserFeeLine; n <= kLastUserFeeLine; ++n) {
    std::string setting = SettingOf(settings, n - kUserFeeSettingsOffset);
    const int at = InStr(setting, "@");
    if (at == 0) continue;
    setting = Mid(setting, at + 1, kFeeTailChars);
    std::string& line = LineOf(lines, n);
    line = RefreshedFee(setting, line);
  }
}

// The default-fee update of every client that the settings editor asked for.
void RunPendingDefaultFeeUpdate(frame::FrameState& st, const ClientList& list) {
  // A new default fee waits for the first client save to be carried into the client files.
  if (st.settings.ApplyDefaultFeesPending != 1) return;
  clients::ApplyDefaultFees(st, list);
}


void Report(frame::Screen& screen, const std::string& text) {
  screen.Beep();
  screen.MessageBox(text, frame::kProgramTitle, frame::kMbOk);
}

}  // namespace

int FeeCutPosition(const std::string& fee) {
  const int gt = InStr(fee, ">");
  const int colon = InStr(fee, ":");
  if (colon != 0 && (gt == 0 || colon < gt)) return colon;
  return gt;
}

namespace {

// The client file last saved and the bytes written.
struct LastSave {
  std::string path, bytes;
};

LastSave& TheLastSave() {
  static LastSave last;
  return last;
}

}  // namespace

void SaveClientFile(frame::FrameState& st, const ClientList& list, ClientRecordState& record,
                    record_editor::EditorState& editor, statements::StatementState& statement, int16_t& mode,
                    int16_t& month, int16_t& day, int16_t& year, std::string&, std::string&) {
  std::vector<std::string>& clientLines = record.ClientLines;
  std::vector<std::string>& editLines = editor.EditLines;
  LineOf(clientLines, kClientFileLines);
  LineOf(editLines, kClientFileLines);
  const bool fromClientLines = mode == record_editor::kSaveAsking || mode == record_editor::kQuickMode;
  std::vector<std::string>& lines = fromClientLines ? clientLines : editLines;
  const std::string name = list.CurrentClientFile;
  const bool insurer = Left(name, 1) == "@";

  if (!insurer) {
    if (mode == record_editor::kSaveAsking) {
      if (clientLines[kLineLastStatementEnd].empty() && (month == 0 || day == 0 || year == 0))
        AskBillingStart(st, statement, clientLines, month, day, year);
    } else if (mode == record_editor::kEditClientRecord) {
      if (editLines[kLineLastStatementEnd].empty()) AskBillingStart(st, statement, editLines, month, day, year);
    }
  }
  if (fromClientLines && !HasDay(clientLines[kLineLastDeposit]))
    clientLines[kLineLastDeposit] = RTrim(clientLines[kLineLastStatementEnd]);

  if (InStr(UCase(name), ".PAT") == 0) {
    st.screen->MessageBox("list error!!", frame::kProgramTitle, frame::kMbOk);
    RunPendingDefaultFeeUpdate(st, list);
    return;
  }
  if (!platform::IsSafeName(name)) {
    // A name that would reach outside the data folder is never opened.
    st.SetFileError(frame::FileErrorCode::kFailed);
    Report(*st.screen, "\"" + name + "\" cannot be a file name; the record was not saved.");
    RunPendingDefaultFeeUpdate(st, list);
    return;
  }

  if (record.UndecodableFiles.count(base::UCase(name)) > 0) {
    // Its lines were read as garbage; writing them would destroy what the file still holds.
    st.SetFileError(frame::FileErrorCode::kFailed);
    Report(*st.screen, name + " can not be saved! It did not read as text.");
    RunPendingDefaultFeeUpdate(st, list);
    return;
  }

  RefreshStandardFees(statement, st.settings, lines);
  std::vector<std::string> out;
  out.reserve(kClientFileLines);
  LinesNotKept notKept;
  for (int n = 1; n <= kClientFileLines; ++n) {
    std::string line = n < kClientFileLines ? lines[static_cast<size_t>(n)] : lines[0];
    if (!frame::StoreLine(st.security.SecurityLevel, line)) notKept.Add(n);
    out.push_back(line);
  }
  const std::string path = st.settings.DataFolder + name;
  std::string bytes = platform::JoinLinesCrLf(out);
  // A save of the bytes the last save wrote, to a file that still holds them, writes nothing:
  // a statement run's repeat with the letterhead saves each client again. The file is
  // read to make sure; the note of the last save keeps every other save from reading it.
  LastSave& last = TheLastSave();
  std::string onDisk;
  const bool unchanged =
      last.path == path && last.bytes == bytes && platform::ReadFileBytes(path, onDisk) && onDisk == bytes;
  const platform::IoStatus s = unchanged ? platform::IoStatus::Ok() : platform::ReplaceFile(path, bytes);
  if (s) {
    last.path = path;
    last.bytes = std::move(bytes);
  } else {
    last = LastSave{};
  }
  if (!s) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    // A read-only or full folder is named once in the run, with what to do; the other client
    // files that meet it add nothing to that (their records stay in memory).
    if (frame::FolderCannotTakeWrites(s)) frame::TellFolderNotWritable(st, path, s);
    else Report(*st.screen, name + " can not be saved! " + s.message + "");
    RunPendingDefaultFeeUpdate(st, list);
    return;
  }
  notKept.Tell(*st.screen, name);
  AddToBackupList(st.viewer, Left(name, Len(name) - 4));
  if (!fromClientLines)
    for (int n = 0; n <= kClientFileLines; ++n) clientLines[static_cast<size_t>(n)] = editLines[static_cast<size_t>(n)];
  RunPendingDefaultFeeUpdate(st, list);
}

void LinesNotKept::Tell(frame::Screen& screen, const std::string& fileName) const {
  if (count == 0) return;
  std::string which = "Line " + std::to_string(first);
  if (count > 1) which += " and " + std::to_string(count - 1) + " more";
  screen.Beep();
  screen.MessageBox(which + " of " + fileName +
                        " cannot be kept as typed: a line that begins with an accented letter or a control "
                        "character reads back changed. Begin it with a plain letter and save again.",
                    "KEVRA", frame::kMbOk);
}

platform::IoStatus WriteNewClientFile(frame::Settings& settings, const std::string& fileName, const std::vector<std::string>& lines) {
  if (!platform::IsSafeName(fileName))
    return platform::IoStatus::Fail(platform::kErrBadFileName, "\"" + fileName + "\" cannot be a file name.");
  const std::string path = settings.DataFolder + fileName + ".pat";
  if (platform::FileExists(path))
    return platform::IoStatus::Fail(platform::kErrFileExists, fileName + ".pat already exists.");
  return platform::WriteTextLines(path, lines);
}

}  // namespace clients
