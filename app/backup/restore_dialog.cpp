/*
 * Runs the restore side of the program: a dialog chooses between single files and whole backups,
 * and each choice ends with the data held in memory being read again from disk. Chosen files are
 * checked one at a time and staged in a RestoreTransaction, so the data folder keeps its old files
 * until the single commit after the loop. Along the way the kinds of file met are noted, and just
 * those kinds are reloaded. Whole backups go through BackupRestore instead and are followed by a
 * reload of client list, deposits and calendar, whatever the outcome.
 */
#include "backup/restore_dialog.h"

#include <filesystem>
#include <system_error>

#include "backup/backup_restore.h"
#include "backup/backup_state.h"
#include "backup/backup_target.h"
#include "backup/restore_transaction.h"
#include "base/text.h"
#include "calendar_data/month_reload.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/find_client.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_store.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace backup {

using base::InStr;
using base::Mid;
using base::Right;
using base::UCase;

namespace {


// Only the name is put in upper case, so the part must be given in upper case. The match may sit
// anywhere in the name: "smith.pat" holds ".PAT", and so does "smith.pat.old".
bool Holds(const std::string& name, const char* part) { return InStr(UCase(name), part) > 0; }

// What was restored of the kinds the program holds in memory.
struct Reloads {
  // A picked list file of fewer than two bytes sets shortList instead of list; nothing was copied
  // then, but the list is still read again.
  bool deposits = false, months = false, list = false, shortList = false;
};

// Goes by the last four characters in any letter case, so "checks04.dat" counts as deposits. The
// short flag matters only for ".LST"; a short calendar or deposit file asks for the same reload as
// a full one.
void NoteKind(Reloads& r, const std::string& name, bool shortFile) {
  const std::string tail = UCase(Right(name, 4));
  if (tail == ".DIR" || tail == ".DAT") r.deposits = true;
  if (tail == ".CAL") r.months = true;
  if (tail == ".LST") (shortFile ? r.shortList : r.list) = true;
}

// Two folders are one when they resolve to the same place, whatever the letter case of
// their names.
bool SameFolder(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // Each path has its own error code, so a folder that cannot be resolved is compared by its text
  // as given while the other still uses its resolved form.
  std::error_code ea, eb;
  const fs::path pa = fs::weakly_canonical(fs::path(platform::WithTrailingSlash(a)), ea);
  const fs::path pb = fs::weakly_canonical(fs::path(platform::WithTrailingSlash(b)), eb);
  const std::string ta = platform::WithTrailingSlash(ea ? a : pa.string());
  const std::string tb = platform::WithTrailingSlash(eb ? b : pb.string());
  return UCase(ta) == UCase(tb);
}

// The folder the backup target of line 54 stands for; a drive stands for the folder
// remembered for it (none yet: the data folder's own parent is as good a start as any).
std::string TargetFolder(const frame::Settings& s) {
  // The setting may be a bare drive or a folder. Both branches fall back to the program folder, so
  // the file dialog gets a folder to start in even when nothing usable is set.
  const std::string& target = s.UserData[54];
  std::string drive;
  if (IsBareDrive(target, &drive)) {
    const DriveFolders known = ReadDriveFolders(s.ProgramFolder);
    const auto it = known.find(drive);
    return it != known.end() ? it->second : s.ProgramFolder;
  }
  const std::string folder = TargetFolderPath(target, s.ProgramFolder);
  return folder.empty() ? s.ProgramFolder : folder;
}

// The client list read again from the data folder, or from its older name "patients.lst"
// (which then sets the client word). A list that opens neither way stays as it is.
void ReadClientListAgain(const clients::ListLoadParts& parts) {
  frame::Settings& s = parts.frame.settings;
  const std::string list = platform::ResolvePath(clients::ClientListPath(s));
  if (platform::FileExists(list)) {
    clients::LoadClientList(parts, list);
    return;
  }
  const std::string older = platform::ResolvePath(s.DataFolder + "patients.lst");
  // Leaving here, before UsePatientList, keeps the client word unchanged when neither list file
  // exists.
  if (!platform::FileExists(older)) return;
  frame::UsePatientList(s);
  clients::LoadClientList(parts, older);
}

// The store drops its open year before the opening, so it does not go on with what it held of
// files that have since been replaced. The year is passed as a local copy of the shown year.
void ReopenDepositFiles(deposits::DepositStore& store, frame::FrameState& fs, const frame::MainState& m) {
  deposits::ForgetOpenYear(store);
  int16_t year = m.ShownYear;
  // A failure is reported by the opening itself and leaves no year open.
  (void)deposits::OpenDepositFiles(store, *fs.screen, fs.settings.DataFolder, year);
}

// What the program holds is read again after a restore from a backup.
void ReloadAfterBackupRestore(const BackupParts& parts) {
  frame::FrameState& st = parts.frame;
  st.ClearFileError();
  const std::string list = platform::ResolvePath(clients::ClientListPath(st.settings));
  if (platform::FileExists(list)) clients::LoadClientList(parts.ListLoad(), list);
  ReopenDepositFiles(parts.deposits, st, parts.main);
  ReloadCalendarMonths(parts);
}

// A restore from a backup and the reloads after it; what BackupRestore left in the mode.
std::string RestoreFromBackup(const BackupParts& parts, const std::string& mode) {
  // BackupRestore works on this copy of the mode and may change it; RestoreBackupFiles reads the
  // result to decide whether a second restore may follow.
  std::string choice = mode;
  frame::RequestReconcile(parts.main);
  BackupRestore(parts, choice);
  ReloadAfterBackupRestore(parts);
  frame::WithdrawReconcile(parts.main);
  return choice;
}

// The chosen files, one after another, staged and put in place together.
void RestoreChosenFiles(const BackupParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::Settings& s = st.settings;
  const std::string& term = s.ClientTerm;
  frame::FileChoice chosen;
  st.ClearFileError();
  if (!st.screen->ChooseFiles(RestoreFileRequest(st.settings), chosen) || chosen.names.empty()) {
    st.ClearFileError();
    return;
  }
  const std::string source = platform::WithTrailingSlash(chosen.folder);
  bool clientData = false;
  // One client file among the chosen ones is enough for the client wording of the prompt.
  for (const std::string& name : chosen.names) clientData = clientData || Holds(name, ".PAT") || Holds(name, ".PBK");
  st.screen->SetPrompt(1, (clientData ? "Restoring " : "Restoring non-") + term + " data." + base::Space(34));

  RestoreTransaction tx;
  if (!BeginRestore(st, tx)) return;
  Reloads reloads;
  int staged = 0, empty = 0;
  for (const std::string& name : chosen.names) {
    std::string newName;
    // A ".PBK" file or a name with a hyphen does not keep its name: the user supplies a code, and
    // "smith" leads to the target "SMITH.PAT". Cancelling the question skips this file and goes on
    // with the next.
    if (Holds(name, ".PBK") || name.find('-') != std::string::npos) {
      const std::string code = AskNewClientCode(st, parts.clients);
      if (code.empty()) continue;
      newName = code + ".PAT";
    }
    const std::string from = platform::ResolvePath(source + name);
    std::string bytes;
    // The name is tested before the disk is touched, because it also becomes part of the target
    // path. A file that fails here is reported and skipped; the others still go on.
    if (!platform::IsSafeName(name) || !platform::FileExists(from) || !platform::ReadFileBytes(from, bytes)) {
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox("There was an error locating a file on " + source + "!", frame::kShortTitle,
                            static_cast<int>(frame::kMbIconExclamation));
      continue;
    }
    if (bytes.size() < 2) {
      // Nothing worth copying: an empty file never replaces one that holds data.
      NoteKind(reloads, name, true);
      ++empty;
      st.screen->MessageBox(source + name + " is empty, so it was not restored.", frame::kShortTitle,
                            static_cast<int>(frame::kMbIconExclamation));
      continue;
    }
    const bool list = Holds(name, ".LST");
    std::string target;
    std::string shownName = name;
    if (list) {
      // A list file goes to the path of the current client list whatever name it was picked under,
      // so "OLD.LST" replaces the list in use.
      target = platform::ResolvePath(clients::ClientListPath(st.settings));
      shownName = platform::NameOf(target);
    } else {
      target = platform::ResolvePath(s.DataFolder + (newName.empty() ? name : newName));
      if (newName.empty() && SameFolder(source, s.DataFolder)) {
        st.screen->MessageBox("You can not restore a file onto itself!", frame::kShortTitle,
                              static_cast<int>(frame::kMbIconExclamation));
        // All chosen files share one source folder, so the loop ends instead of repeating the
        // message for each. Files staged before this point are still committed below.
        break;
      }
    }
    // A new code needs no question, since AskNewClientCode accepted it only when no such file
    // existed. Any answer but Yes skips the file without noting its kind, so it causes no reload.
    if (newName.empty() && platform::FileExists(target) &&
        st.screen->MessageBox(s.DataFolder + shownName + " already exists.  Do you want to overwrite it?", frame::kShortTitle,
                              static_cast<int>(frame::kMbYesNo) + static_cast<int>(frame::kMbIconExclamation)) != frame::kAnswerYes)
      continue;
    st.screen->SetPrompt(1, "Copying " + source + name + " to " + s.DataFolder + (list ? shownName : newName));
    platform::IoStatus copied = platform::IoStatus::Ok();
    // When CopyFault is set it is asked first, and a failure from it keeps the file from being
    // staged.
    if (parts.backup.CopyFault) copied = parts.backup.CopyFault(from, target);
    if (copied) {
      // The bytes go to the staged path, not to the target, so a failed write leaves the existing
      // file as it was. An empty staged path counts as a failure too.
      const std::string stagedAt = tx.StagedPath(target);
      copied = stagedAt.empty() ? platform::IoStatus::Fail(platform::kErrPathNotFound, target)
                                : platform::ReplaceFile(stagedAt, bytes);
    }
    if (!copied) {
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox("There was an error restoring: " + name, frame::kShortTitle,
                            static_cast<int>(frame::kMbIconExclamation));
      continue;
    }
    NoteKind(reloads, name, false);
    ++staged;
  }

  // Nothing writes to the deposit files while they are replaced; they are opened again below.
  if (reloads.deposits) deposits::ForgetOpenYear(parts.deposits);
  bool placed = true;
  if (tx.Empty()) {
    tx.Discard();
  } else {
    // All staged files are put in place by this one call, and it must come before the reloads,
    // which read from the data folder.
    const platform::IoStatus committed = tx.Commit(parts.backup.RenameFault);
    placed = static_cast<bool>(committed);
    if (!placed) TellCommitFailure(st, tx, committed);
  }
  st.ClearFileError();
  // The flags were set while staging, so these reloads also run after a failed commit and memory
  // follows what the folder then holds.
  if (reloads.deposits) ReopenDepositFiles(parts.deposits, st, parts.main);
  if (reloads.months) ReloadCalendarMonths(parts);
  if (reloads.list) {
    const std::string list = platform::ResolvePath(clients::ClientListPath(st.settings));
    if (platform::FileExists(list)) clients::LoadClientList(parts.ListLoad(), list);
  } else if (reloads.shortList) {
    ReadClientListAgain(parts.ListLoad());
  }
  if (staged > 0 && placed) st.screen->SetPrompt(1, "File restored.");
  else if (empty > 0 && staged == 0) st.screen->SetPrompt(1, "Nothing was restored.");
}

}  // namespace

// The dialog opens on a first filter that is only an instruction, so the user picks a kind of file
// before names are listed. With the term "client" the next filters read "clients" and "old clients
// w/o codes".
frame::FileOpenRequest RestoreFileRequest(const frame::Settings& settings) {
  const std::string& term = settings.ClientTerm;
  frame::FileOpenRequest r;
  r.title = "Select the file(s) you wish to restore.";
  r.folder = TargetFolder(settings);
  r.defaultExt = ".xxx .pat .cal .lst .dat .dir .kvr";
  r.filters = {{"select file type first", "*.xxx"}, {term + "s", "*.PAT"},         {"old " + term + "s w/o codes", "*.PBK"},
               {"calendars", "*.cal"},             {term + " list", "*.lst"},     {"check deposit info", "*.d*"},
               {"User data", "user*.*"}};
  r.filterIndex = 1;
  r.multiple = true;
  return r;
}

// Asks until a free code is given, and returns it in upper case; an empty result means the user
// cancelled or entered nothing. Each refusal is carried in the prefix and shown in front of the
// next question.
std::string AskNewClientCode(frame::FrameState& st, clients::ClientList& clients) {
  const frame::Settings& s = st.settings;
  std::string prefix;
  for (;;) {
    bool cancelled = false;
    const std::string code = st.screen->InputBox(prefix + "Input the code you would like to use for this client.",
                                                 frame::kShortTitle, "", -1, -1, &cancelled);
    if (cancelled || code.empty()) return {};
    // Mid counts from 1, so "A-12" is refused here while "AB-1" passes this test.
    if (Mid(code, 2, 1) == "-") {
      prefix = code + " is unacceptable because it has a hyphen as 2nd character!  Select another code.  ";
      continue;
    }
    // The code becomes the client file's name in the data folder.
    if (!platform::IsSafeName(code) || code.find_first_of(" .*?\"<>|") != std::string::npos) {
      prefix = code + " is unacceptable because it can not be the name of a file!  Select another code.  ";
      continue;
    }
    // Set before the search, but seen only if the code proves taken and the loop goes round again.
    prefix = code + " is already used as a code!  Select another.  If you want to use this code, you can later edit "
                    "the client list and change the code you are about to select to the unavailable code that you "
                    "just selected.  ";
    std::string looked = code;
    int16_t index = -1;
    clients::FindClient(clients, *st.screen, looked, index, 1);
    // Both tests are needed, since a client file can lie in the data folder without an entry in
    // the list. An index still at -1 means the search found no client.
    if (index == -1 && !platform::FileExists(s.DataFolder + UCase(code) + ".PAT")) return UCase(code);
  }
}

// Loads the shown month and then the one after it, each by a request for its slot followed by a
// reload. The slots are blanked first, so no appointments from before the restore remain in them.
void ReloadCalendarMonths(const handheld_merge::AppointmentParts& parts) {
  calendar_data::MonthGrid& g = parts.grid;
  frame::MainState& m = parts.main;
  calendar_data::BlankSlotsForReload(g);
  int16_t days = 0;
  // Taken before ForgetShownMonth, because the load request below still needs the month.
  const int16_t month = m.ShownMonth;
  m.ForgetShownMonth();
  calendar_data::RequestMonthLoad(g, 1, month, m.ShownYear);
  (void)calendar_data::ReloadMonthWithHandheld(parts, days);
  g.RequestLoad(2);
  m.ForgetNextMonth();
  (void)calendar_data::ReloadMonthWithHandheld(parts, days);
  frame::RequestWeekRedisplay(m);
}

void RestoreBackupFiles(const BackupParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::InputMailbox& in = st.input;
  in.Wake();
  st.dialog.SetButtons({"Select a File to Restore", "Restore files from last backup",
                        "Restore files from previous backup", "Restore All", "Cancel"});
  // The text pieces form one message when read from the last to the first, beginning with "You can
  // select a specific file"; keep that order when changing the wording.
  const frame::DialogReply r = frame::AskDialog(
      st, st.settings.ClientTerm + " patient files currently in your client list.",
      "You can also restore all files involved in your last backup as well as all ",
      "all files involved in your last backup (to the current backup disk). ",
      "You can select a specific file to restore or you can restore ", 1, "", 0, 50);
  // Answers "2" and "3" differ only in the mode handed on, "9" or "10". An answer not tested here
  // restores nothing.
  if (r.answer == "1") {
    RestoreChosenFiles(parts);
  } else if (r.answer == "2" || r.answer == "3") {
    (void)RestoreFromBackup(parts, r.answer == "2" ? "9" : "10");
  } else if (r.answer == "4") {
    // The complete restore runs only over a last backup that is back in place; it replaces
    // the list, the deposit files and months again, so they are read again after it too.
    if (base::Val(RestoreFromBackup(parts, "9")) == 0) (void)RestoreFromBackup(parts, "8");
  }
}

}  // namespace backup
