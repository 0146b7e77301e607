/*
 * Carries changed default fees into the client files. ConnectFeeHooks hangs the work on the
 * settings' hooks; ApplyDefaultFees then asks which entries to include and walks the client list.
 * Each chosen file is read into a record, its fee lines are compared with the old defaults in
 * UserDataCopy and replaced from UserData, and the file is written back only if something changed.
 * UserDataCopy must therefore still hold the old defaults when the update runs.
 */
#include "intake_fees/default_fees.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "clients/client_list.h"
#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "intake_fees/procedure_table.h"
#include "platform/files.h"
#include "frame/frame_state.h"
#include "clients/client_record.h"

namespace intake_fees {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::UCase;
using base::Val;

namespace {

constexpr int kRecordLines = clients::kClientFileLines;  // the last line is element 0
constexpr int kFeeTailLength = 40;

// Which entries an answer of the question takes.
enum Choice : int {
  // The values are the button positions in ApplyDefaultFees, whose answer is read as one of these
  // numbers; reordering the buttons means renumbering here.
  kDesignatedClients = 1,
  kOpenAccounts = 2,
  kOpenWithStatements = 3,
  kOpenWithInsurance = 4,
  kWholeList = 5,
  kDesignatedWithInsurers = 6,
  kClosedOnly = 7,
};

// A line beyond the end reads as empty, so short settings or records need no check by the caller.
std::string LineOf(const std::vector<std::string>& lines, int n) {
  return n >= 0 && n < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n)] : std::string();
}

// Reads the marks at the end of the list line: "**" is a closed account, and a last "*" of either
// kind means not designated to print. A designated choice therefore leaves out closed accounts
// too.
bool Taken(int choice, const std::string& listLine) {
  bool taken = false;
  if (choice == kWholeList) taken = true;
  else if (choice == kClosedOnly) taken = Right(listLine, 2) == "**";
  else if (choice == kDesignatedClients || choice == kDesignatedWithInsurers) taken = Right(listLine, 1) != "*";
  else taken = Right(listLine, 2) != "**";
  // The search starts at position 10, so the same letters within the first nine characters do not
  // count as a mark.
  if (choice == kOpenWithStatements && InStr(10, listLine, "@S") == 0) taken = false;
  if (choice == kOpenWithInsurance && InStr(10, listLine, "@I") == 0) taken = false;
  // Insurers, whose lines begin with "@", are left out even of the whole-list choice; only the
  // choice that names them takes them.
  if (Left(listLine, 1) == "@" && choice != kDesignatedWithInsurers) taken = false;
  return taken;
}

// An empty or unknown ("?") fee is no fee at all, whatever the old default's value.
bool HoldsAFee(const std::string& clientLine) {
  const std::string t = base::Trim(clientLine);
  return !t.empty() && t[0] != '?';
}

// The client line with the new fee in place of the old: an adjusted fee, copay or units part
// (from the first ">", else ":") is kept after the new amount; otherwise the new fee is
// taken whole, with the line's trailing mark when the new fee ends in a digit.
std::string WithNewFee(const std::string& clientLine, const std::string& newFee) {
  int p = InStr(clientLine, ">");
  if (p == 0) p = InStr(clientLine, ":");
  const std::string last = Right(clientLine, 1);
  const std::string mark = !last.empty() && (last[0] < '0' || last[0] > '9') ? last : std::string();
  // With a new fee of 60, "50>40" becomes "60>40": only the amount before the sign is replaced.
  if (p > 0) return base::StrNumNoBlank(Val(newFee)) + Mid(clientLine, p, kFeeTailLength);
  // With a new fee of 60, "50*" becomes "60*". A new fee that ends in something other than a digit
  // brings its own ending, and the old mark is dropped.
  const std::string end = Right(newFee, 1);
  return newFee + (!end.empty() && end[0] >= '0' && end[0] <= '9' ? mark : std::string());
}

std::string UserFeeOf(const std::string& settingsLine) {
  const int at = InStr(settingsLine, "@");
  return at > 0 ? Mid(settingsLine, at + 1, kFeeTailLength) : std::string();
}

}  // namespace

// A fee is replaced only while it still equals the old default as a number. With an old default of
// 50 and a new one of 60, a client at 50 moves to 60 and a client at 45 keeps the individual fee.
// The result tells the caller whether the file needs writing.
bool UpdateFeeLines(const frame::Settings& s, std::vector<std::string>& rec) {
  if (rec.size() < static_cast<size_t>(kRecordLines) + 1) rec.resize(static_cast<size_t>(kRecordLines) + 1);
  bool changed = false;
  for (int j = 0; j <= 10; ++j) {
    const std::string oldDefault = LineOf(s.UserDataCopy, 27 + j);
    const std::string newDefault = LineOf(s.UserData, 27 + j);
    std::string& line = rec[static_cast<size_t>(38 + j)];
    if (!HoldsAFee(line) || Val(oldDefault) != Val(line)) continue;
    line = WithNewFee(line, newDefault);
    // A matching line is rewritten even when the default is the same, but that alone does not
    // count as a change, so it causes no write.
    if (newDefault != oldDefault) changed = true;
  }
  for (int j = 0; j <= 5; ++j) {
    const std::string oldLine = LineOf(s.UserDataCopy, 59 + j);
    const std::string newLine = LineOf(s.UserData, 59 + j);
    std::string& line = rec[static_cast<size_t>(111 + j)];
    if (!HoldsAFee(line) || Val(UserFeeOf(oldLine)) != Val(line) || newLine == oldLine) continue;
    // A new line without "@" is taken as the fee itself, up to 40 characters.
    const std::string newFee = InStr(newLine, "@") > 0 ? UserFeeOf(newLine) : Left(newLine, kFeeTailLength);
    line = WithNewFee(line, newFee);
    changed = true;
  }
  return changed;
}

// File line n becomes element n, except that the last line of a full layout becomes element 0. A
// file of any other length than the two known layouts that ends early leaves element 0 empty, and
// lines past the layout are dropped.
std::vector<std::string> RecordFromFileLines(std::vector<std::string> lines) {
  std::vector<std::string> rec(static_cast<size_t>(kRecordLines) + 1);
  // The first line decides for the whole file: empty, or starting with a byte of 128 or more,
  // means every line is decrypted.
  const bool scrambled = !lines.empty() && (lines[0].empty() || static_cast<unsigned char>(lines[0][0]) >= 128);
  if (scrambled)
    for (std::string& l : lines) frame::DecryptLine(l);
  const size_t tail = lines.size() == static_cast<size_t>(clients::kOldLayoutLines) ? lines.size()
                                                                                     : static_cast<size_t>(kRecordLines);
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kRecordLines); ++i) {
    if (i + 1 == tail) rec[0] = lines[i];
    else rec[i + 1] = lines[i];
  }
  return rec;
}

// The reverse of RecordFromFileLines: elements 1 and up in order, then element 0 as the last line,
// encrypted from security level 2 on.
bool FileLinesFromRecord(const std::vector<std::string>& record, int16_t securityLevel,
                         std::vector<std::string>& lines) {
  lines.clear();
  lines.reserve(static_cast<size_t>(kRecordLines));
  for (int n = 1; n <= kRecordLines; ++n) {
    std::string line = LineOf(record, n < kRecordLines ? n : 0);
    if (securityLevel >= 2) frame::EncryptLine(securityLevel, line);
    lines.push_back(std::move(line));
  }
  std::vector<std::string> whole = record;
  whole.resize(static_cast<size_t>(kRecordLines) + 1);
  // This element has no line in the file, so it is blanked before the comparison. The lines are
  // read back as a later load would read them, and a record that does not survive the round trip
  // is refused before anything is written.
  whole[static_cast<size_t>(kRecordLines)].clear();
  return RecordFromFileLines(lines) == whole;
}

namespace {

enum class FileResult { kUnchanged, kWritten, kFailed };

FileResult UpdateFile(frame::FrameState& st, const std::string& fileName) {
  if (!platform::IsSafeName(fileName)) return FileResult::kFailed;
  const std::string path = platform::ResolvePath(st.settings.DataFolder + fileName);
  // The second test catches a path that exists but that FileExists does not accept; it goes on to
  // the read, so a failure there is reported instead of passing as unchanged.
  std::error_code ec;
  // An entry whose file was never written has nothing to update.
  if (!platform::FileExists(path) && !std::filesystem::exists(path, ec)) return FileResult::kUnchanged;
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(path, lines)) return FileResult::kFailed;
  std::vector<std::string> rec = RecordFromFileLines(std::move(lines));
  if (!UpdateFeeLines(st.settings, rec)) return FileResult::kUnchanged;
  std::vector<std::string> out;
  if (!FileLinesFromRecord(rec, st.security.SecurityLevel, out)) return FileResult::kFailed;
  return platform::WriteTextLines(path, out) ? FileResult::kWritten : FileResult::kFailed;
}

}  // namespace

void ApplyDefaultFees(frame::FrameState& st, const clients::ClientList& list) {
  const std::string& term = st.settings.ClientTerm;
  st.dialog.SetButtons({"All " + term + "s designated to print on list", "All open accounts",
                        "All open acc'ts who receive statements", "All open acc'ts who receive insurance billing",
                        "All on " + term + " list", "All designated to print (including Insur. Cos.)",
                        "Closed accounts only", "CANC"});
  const frame::DialogReply r = frame::AskDialog(
      st, "", "Which clients or insurance companies would you like included?", "", "", 1, "", 0, 80);
  // Escape returns before the request is cleared, so it stays pending.
  if (r.answer == base::Chr(27)) return;
  const int choice = Len(r.answer) == 1 ? static_cast<int>(Val(r.answer)) : 0;

  std::string failed;
  const clients::ClientList& l = list;
  for (int i = 1; i <= l.ListCount && i < static_cast<int>(l.ListFiles.size()); ++i) {
    const std::string& file = l.ListFiles[static_cast<size_t>(i)];
    // The list arrays count from 1. Entries whose file name begins with "GP:" are skipped whatever
    // the choice.
    if (Left(UCase(file), 3) == "GP:" || !Taken(choice, l.ListEntries[static_cast<size_t>(i)])) continue;
    // One failed file does not stop the run; the names are gathered for a single message at the
    // end.
    if (UpdateFile(st, file + ".pat") == FileResult::kFailed) failed += (failed.empty() ? "" : ", ") + file + ".pat";
  }
  st.settings.ClearDefaultFeesRequest();
  if (!failed.empty())
    st.screen->MessageBox("These files could not be read or written, so they keep their old fees: " + failed + ".",
                          "KEVRA", frame::kMbOk);
}

// The second hook keeps references to st and list, so both must outlive the hooks.
void ConnectFeeHooks(frame::FrameState& st, const clients::ClientList& list) {
  st.settings.Hooks.ConnectFees(
      [](const std::vector<std::string>& userData, int16_t& procedure) { FindDefaultProcedure(userData, procedure); },
      [&st, &list] { ApplyDefaultFees(st, list); });
}

}  // namespace intake_fees
