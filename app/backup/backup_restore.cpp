/*
 * Copies users' settings, calendar months, deposit years and client files to a backup folder or
 * disk, and brings the current user's files back. A backup loads each user's settings in turn into
 * the one shared settings object, so the state the caller works with is saved before that walk and
 * put back after it. Both directions find their folder the same way and pass one BackupCall
 * through the copies, which gathers what was left out for a closing message. A restore copies
 * through a transaction that is committed once its walks are over.
 */
#include "backup/backup_restore.h"

#include "backup/backup_state.h"
#include "backup/backup_target.h"
#include "backup/backup_walks.h"
#include "backup/restore_transaction.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "deposits/deposit_store.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "platform/files.h"

namespace backup {

using base::Chr;
using base::LTrim;
using base::Right;
using base::StrNum;

namespace {


std::string FloppyPrompt(const std::string& folderText) {
  return "Insert a formatted disk into your " + folderText + " floppy drive";
}

// The settings file of the user, written into the backup folder by the settings writer.
bool WriteSettingsToBackup(frame::FrameState& st, const BackupCall& call) {
  return frame::SaveUserDataInto(st, call.backupPath);
}

}  // namespace

clients::ListLoadParts BackupParts::ListLoad() const {
  // The statement engine's state the appointment parts hand out is the one a list load resets.
  return {frame, clients, sync, record, editor, engineStatement, forms};
}

// The reply is the number of the chosen button as text, and Escape is turned into "5", the "None"
// button, so callers have a single value to test for no client files.
std::string AskWhichClientFiles(frame::FrameState& st, const std::string& verb) {
  const std::string& term = st.settings.ClientTerm;
  st.dialog.SetButtons({"All active " + term + "s", "All " + term + "s", "All active " + term + "s && insurance files.",
                        "All " + term + "s && insurance files.", "None"});
  const frame::DialogReply r =
      frame::AskDialog(st, "", "Which " + term + " files do you want to " + verb + "?", "", "", 1001, "", 0, 150);
  return r.answer == Chr(27) ? "5" : r.answer;
}

// Returns an empty text when nothing was left out, which callers take as no message to show. At
// most 12 entries are spelled out: with 15 noted, the text lists 12 and ends in "; and 3 more."
std::string NotBackedUpMessage(const BackupCall& call) {
  if (call.notBackedUp.empty()) return {};
  std::string text = "Not everything was backed up: ";
  const size_t shown = std::min<size_t>(call.notBackedUp.size(), 12);
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : "; ") + call.notBackedUp[i];
  if (call.notBackedUp.size() > shown) text += "; and " + std::to_string(call.notBackedUp.size() - shown) + " more";
  return text + ".";
}

// The user's backup folder under the normalised target (line 54 takes it). For a drive the
// folder that stands for the disk: on a backup the main user is asked for the disk first.
// False when there is none; what was not done is noted.
static bool LocateBackupFolder(frame::FrameState& st, BackupCall& call) {
  frame::Settings& s = st.settings;
  const std::string dataText = s.UserData[12];
  const std::string target = NormaliseBackupTarget(s.UserData[54], dataText, s.DataFolder, s.ProgramFolder);
  s.PutLine(54, target);
  call.targetText = target;
  call.driveText.clear();
  const bool drive = IsBareDrive(target, &call.driveText);
  const std::string part = UserBackupPart(dataText);
  const bool linuxTarget = !target.empty() && target[0] == '/';
  if (call.mainUser) {
    call.backupText = target;
  } else {
    // This text is for showing only, so its separators follow the target's style; the real path is
    // built from the unchanged part further down.
    std::string shownPart = part;
    if (linuxTarget)
      for (char& c : shownPart)
        if (c == '\\') c = '/';
    // A separator goes in only where the target does not end in one: "A:" with the part
    // "INFO\JOHN\" gives "A:\INFO\JOHN\".
    const std::string last = Right(target, 1);
    call.backupText = target + (last == "\\" || last == "/" ? "" : linuxTarget ? "/" : "\\") + shownPart;
  }
  const std::string who = (call.restore ? "the restore of " : "the files of ") + s.DataFolder;

  std::string base;
  if (drive) {
    const std::string prompt = FloppyPrompt(call.backupText);
    // Only the main user's backup asks for the disk outright. A restore, or a backup of another
    // user, first looks for a folder already recorded for this drive and asks only when there is
    // none.
    if (call.mainUser && !call.restore) {
      st.screen->SetPrompt(1, "");
      const frame::DialogReply r = frame::AskDialog(st, "", "", kDiskPromptTail, prompt, 1001, "", 0, 2);
      // The box answers OK with its layout unchanged (2 for OK and Cancel), so only its
      // Cancel (or Escape) means the disk prompt was passed over.
      if (frame::Cancelled(r)) {
        call.notBackedUp.push_back(who + " (the disk prompt was cancelled)");
        return false;
      }
      base = ChooseDriveFolder(st, call.driveText, prompt + " " + kDiskPromptTail);
    } else {
      const DriveFolders known = ReadDriveFolders(s.ProgramFolder);
      const auto it = known.find(call.driveText);
      base = it != known.end() ? it->second : ChooseDriveFolder(st, call.driveText, prompt + " " + kDiskPromptTail);
    }
    if (base.empty()) {
      call.notBackedUp.push_back(who + " (no folder was chosen for " + call.driveText + ")");
      return false;
    }
  } else {
    base = TargetFolderPath(target, s.ProgramFolder);
  }
  call.backupPath = base;
  if (!call.mainUser) {
    // Other users get a folder of their own below the base. An empty part has to stop here, since
    // the path would otherwise be the main user's folder and the two users' files would mix.
    const std::string below = PartAsPath(part);
    if (below.empty()) {
      call.notBackedUp.push_back(who + " (its data folder gives no backup folder)");
      return false;
    }
    call.backupPath += below;
  }
  return true;
}

// Backs up the user whose settings are loaded now, so the caller must have switched the user and
// reloaded the settings first. The order is folder, list, settings file, months, deposit years,
// client files and last the client list file; a cancelled disk prompt ends it between these steps.
void BackupUser(const BackupParts& parts, BackupCall& call) {
  frame::FrameState& st = parts.frame;
  frame::Settings& s = st.settings;
  // One call serves all users of the walk, so what concerns a single user is reset here. The
  // notBackedUp texts are left alone, because they add up over the users.
  call.userPassedOver = false;
  call.leftOut = false;
  call.listOpen = false;
  const std::string dataText = s.UserData[12];
  const std::string who = "the files of " + s.DataFolder;
  if (!LocateBackupFolder(st, call)) return;
  call.sourceFolder = s.DataFolder;
  call.destFolder = call.backupPath;
  call.notesFolder = s.NotesFolder;
  (void)platform::MakeFolders(call.backupPath);
  if (!call.mainUser) (void)platform::MakeFolders(call.backupPath + "NOTES/");

  // The previous list stays as backup.bak.
  {
    std::string old;
    // The copy has to be made before OpenBackupList starts the new list. Choice "10" of the
    // restore reads this backup.bak instead of backup.lst.
    if (platform::FileExists(call.backupPath + "backup.lst") &&
        platform::ReadFileBytes(platform::ResolvePath(call.backupPath + "backup.lst"), old))
      (void)platform::ReplaceFile(call.backupPath + "backup.bak", old);
  }

  st.screen->SetPrompt(1, "Backing up user data from " + dataText + ".");
  // Opening is tried again for as long as the user answers Yes. Any other answer notes this user's
  // files as not backed up, and none of them is copied.
  while (!OpenBackupList(st, parts.main, call)) {
    if (st.screen->MessageBox("Unable to write to backup disk at '" + call.backupPath +
                                  "'.  Do you want to try again? ",
                              frame::kShortTitle, frame::kMbYesNo) != frame::kAnswerYes) {
      call.notBackedUp.push_back(who + " (" + call.backupPath + " could not be written)");
      return;
    }
  }

  while (!WriteSettingsToBackup(st, call)) {
    if (!AskForBackupDisk(st, parts.main, call, kAnotherDisk)) return;
  }

  // A first month of 0 means the calendar has no recorded range, and the months are passed over.
  if (call.firstMonth >= 1) {
    st.screen->SetPrompt(1, "Backing up calendar data for " + StrNum(call.firstMonth) + "/" + StrNum(call.firstYear) +
                                " from " + dataText + ".");
    CopyMonthRange(st, parts.main, parts.backup, call, call.firstYear, call.firstMonth, call.lastYear, call.lastMonth);
    if (call.userPassedOver) return;
  }

  // The range is a pair of texts: an empty first one means no deposit years, an empty second one a
  // single year. "2019" and "" give 2019 as both first and last, so the loop runs once.
  const auto& years = parts.deposits.DepositYearRange;
  if (!years[0].empty()) {
    const int16_t first = static_cast<int16_t>(base::Val(years[0]));
    const int16_t last = static_cast<int16_t>(base::Val(years[1].empty() ? years[0] : years[1]));
    std::string text = "Backing up check deposit data for" + StrNum(first);
    if (last > first) text += " to" + StrNum(last) + ".";
    st.screen->SetPrompt(1, text + " from " + dataText + ".");
    for (int16_t year = first; year <= last && !call.userPassedOver; ++year) {
      deposits::NoteYearInUse(parts.deposits, year);
      (void)CopyDepositYear(st, parts.main, parts.backup, call, year);
    }
    // This comes before the test for a cancelled prompt so that the last year noted in the loop is
    // dropped on either way out.
    deposits::ForgetOpenYear(parts.deposits);
    if (call.userPassedOver) return;
  }

  st.screen->SetPrompt(1, "Backing up " + s.ClientTerm + " data from " + dataText + "." + base::Space(35));
  // Choice "5" asks which client files to take and walks the client list; choice "4" asks nothing
  // and walks with no client list set.
  if (call.choice == "5") {
    const std::string& term = s.ClientTerm;
    call.clientAnswer = AskWhichClientFiles(st, "backup");
    if (call.clientAnswer != "5") {
      const std::string listPath = platform::ResolvePath(s.DataFolder + term + "s.lst");
      if (!platform::FileExists(listPath)) {
        call.notBackedUp.push_back(who + " (the " + term + " list could not be read)");
        return;
      }
      // This load overwrites the program's working client list with that of the user being backed
      // up. BackupRestore keeps a copy and takes it back after the last user.
      clients::LoadClientList(parts.ListLoad(), listPath);
      call.list = &parts.clients;
      WalkBackupList(parts, call);
      // The pointer is set for this walk only, so the next user's steps do not start with a list
      // left over from this one.
      call.list = nullptr;
    }
  } else {
    WalkBackupList(parts, call);
  }
  // The client list file is copied last, and also when "None" was chosen above; only a cancelled
  // disk prompt or an unreadable list keeps it out.
  if (call.userPassedOver) return;
  (void)CopyBackupFile(st, parts.main, parts.backup, call, s.ClientTerm + "s.lst");
}

namespace {

// The three-letter code of a user's settings file from its Users-menu caption.
std::string UserCode(int16_t user, const std::string& caption) {
  // User 0 has the fixed code "kvr". For others the caption's last three characters count: an
  // ending of " JB" is trimmed to "JB" and padded to "JB ", so the code keeps three characters.
  std::string ext = user == 0 ? "kvr" : LTrim(Right(caption, 3));
  while (ext.size() < 3) ext += " ";
  return ext;
}

// Reads the user's settings again as the backup's walk does; false when the file is missing.
bool ReloadUserSettings(frame::FrameState& st) {
  int16_t mode = frame::kLoadRestore;
  {
    // The inner block limits the blank filler mark to the load itself. The load reports a missing
    // file by setting mode to -1.
    const frame::FillerMarkScope loading(st.tables, " ");
    (void)frame::LoadUserData(st, mode);
  }
  return mode != -1;
}

// The client list of a list file read into a list of its own: the working list in memory
// stays as it is.
bool ReadOwnClientList(const clients::ListLoadParts& parts, const std::string& path, clients::ClientList& own) {
  const std::string resolved = platform::ResolvePath(path);
  if (!platform::FileExists(resolved)) return false;
  clients::LoadClientListApart(parts, resolved, own);
  return true;
}

}  // namespace

// Restores the current user only. choice is also an output: "10" becomes "9" with the older list,
// and " 0" is set once the restore has run to its end, while the early returns leave it otherwise
// unchanged. Each way out puts the caller's backup list back into the viewer.
void RestoreCurrentUser(const BackupParts& parts, std::string& choice) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  frame::Settings& s = st.settings;
  std::string ext = "LST";
  if (choice == "10") {
    ext = "BAK";
    choice = "9";
  }
  m.FollowShownMonth();
  const std::string callerList = st.viewer.BackupList;
  const int16_t user = m.CurrentUser;
  const std::string caption =
      static_cast<size_t>(user) < s.UserMenu.size() ? s.UserMenu[static_cast<size_t>(user)].caption : "";
  s.SetUserExt(UserCode(user, caption));
  if (!ReloadUserSettings(st)) {
    st.viewer.UseBackupList(callerList);
    return;
  }
  // The deposit files are closed for the restore and stay closed: the caller opens them again.
  deposits::ForgetOpenYear(parts.deposits);

  BackupCall call;
  call.choice = choice;
  call.restore = true;
  call.mainUser = user == 0;
  if (!LocateBackupFolder(st, call)) {
    st.viewer.UseBackupList(callerList);
    return;
  }
  // The folders are the reverse of BackupUser's: the backup folder is the source and the user's
  // data folder the destination.
  call.sourceFolder = call.backupPath;
  call.destFolder = s.DataFolder;
  call.notesFolder = s.NotesFolder;

  std::vector<std::string> lines;
  const std::string listPath = platform::ResolvePath(call.backupPath + (ext == "BAK" ? "backup.bak" : "backup.lst"));
  if (!platform::FileExists(listPath) || !platform::ReadTextLines(listPath, lines)) {
    st.screen->MessageBox("There was an error locating the file, BACKUP." + ext + ", on '" + call.targetText + "'!",
                          frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
    st.viewer.UseBackupList(callerList);
    return;
  }
  // The first line of the list holds the date of the backup and the file names follow it. Without
  // a date the restore ends with no message.
  if (lines.empty() || lines[0].empty()) {
    st.viewer.UseBackupList(callerList);
    return;
  }
  const std::string& date = lines[0];
  bool declined = false;
  if (choice == "9") {
    declined = st.screen->MessageBox("This backup disk was made on " + date +
                                         ".  Are you sure you want to restore these files?",
                                     frame::kShortTitle, frame::kMbYesNo) != frame::kAnswerYes;
    if (!declined)
      call.checkReplacements =
          st.screen->MessageBox("Older files may also be contained on your backup disk.  Do you want KEVRA to stop and "
                                "ask you before replacing a newer file with an older one or a larger one with a "
                                "smaller one?  (" + s.ClientTerm + " Notes files will not be checked.) (Y/N)",
                                frame::kShortTitle, frame::kMbYesNo) == frame::kAnswerYes;
  } else {
    // Here one question does the work of two: Yes restores with checks, No restores without them,
    // and Cancel gives up the restore.
    const int answer = st.screen->MessageBox(
        "This backup disk was made on " + date +
            ".  Older files may also be contained on your backup disk.  Do you want KEVRA to stop and ask you before "
            "replacing a newer file with an older one? ",
        frame::kShortTitle, frame::kMbYesNoCancel);
    declined = answer != frame::kAnswerYes && answer != frame::kAnswerNo;
    call.checkReplacements = answer == frame::kAnswerYes;
  }
  if (declined) {
    st.viewer.UseBackupList(callerList);
    return;
  }
  std::string list;
  // Starts at the second line to leave out the date. Each name is closed by Chr(200), the same
  // mark that BackupRestore uses alone for a list without names.
  for (size_t i = 1; i < lines.size(); ++i) list += lines[i] + Chr(200);
  st.viewer.UseBackupList(list);

  // From here on the copies are staged, so a target file is not replaced while the walk still has
  // questions to ask. The transaction must outlive the walks, as call holds only a pointer to it.
  RestoreTransaction tx;
  if (!BeginRestore(st, tx)) {
    st.viewer.UseBackupList(callerList);
    return;
  }
  call.tx = &tx;

  clients::ClientList backupClients;
  if (choice == "8") {
    const calendar_data::CalendarBackupRange& range = parts.grid.CalendarBackupState;
    // Whole years are tried, from two before the earliest to one after the latest, with the shown
    // year standing in for a missing end. A range from 2020 to 2021 gives 1/2018 to 12/2022.
    const int16_t earliest = range.EarliestMonth >= 1 ? range.EarliestYear : m.ShownYear;
    const int16_t latest = range.LatestMonth >= 1 ? range.LatestYear : m.ShownYear;
    const int16_t first = static_cast<int16_t>(earliest - 2), last = static_cast<int16_t>(latest + 1);
    st.screen->SetPrompt(1, "Restoring calendar data for" + StrNum(1) + "/" + StrNum(first));
    CopyMonthRange(st, parts.main, parts.backup, call, first, 1, last, 12);
    const std::string& term = s.ClientTerm;
    call.clientAnswer = AskWhichClientFiles(st, "restore");
    const clients::ListLoadParts listParts = parts.ListLoad();
    // The clients come from the list in the backup folder, not from the one in memory, which may
    // lack clients that the backup has. With "None" or no such list, only the months are restored.
    if (call.clientAnswer != "5" && ReadOwnClientList(listParts, call.backupPath + term + "s.lst", backupClients)) {
      call.list = &backupClients;
      WalkBackupList(parts, call);
    }
  } else {
    WalkBackupList(parts, call);
  }

  // The commit runs once, after the walks and however they ended. A failure is told to the user,
  // but the remaining steps are still carried out.
  const platform::IoStatus committed = tx.Commit(parts.backup.RenameFault);
  if (!committed) TellCommitFailure(st, tx, committed);
  if (!call.notBackedUp.empty()) st.screen->MessageBox(NotBackedUpMessage(call), frame::kShortTitle, frame::kMbOk);
  st.viewer.UseBackupList(callerList);
  choice = " 0";
}

// Choices "8", "9" and "10" restore the current user, "4" and "5" back up all users, and any other
// choice does nothing.
void BackupRestore(const BackupParts& parts, std::string& choice) {
  frame::FrameState& st = parts.frame;
  if (choice == "8" || choice == "9" || choice == "10") {
    RestoreCurrentUser(parts, choice);
    return;
  }
  if (choice != "4" && choice != "5") return;
  frame::MainState& m = parts.main;
  frame::Settings& s = st.settings;
  // What the caller works with comes back as it was: the walk loads every user in turn.
  const std::string callerList = st.viewer.BackupList;
  // These are full copies rather than references, because the loop below loads other users' data
  // into the same objects.
  const frame::Settings callerSettings = s;
  const int16_t callerUser = m.CurrentUser;
  const clients::ClientList callerClients = parts.clients;

  m.FollowShownMonth();
  int16_t lastUser = 0;
  frame::CountUsers(st, lastUser);

  BackupCall call;
  call.choice = choice;
  const calendar_data::CalendarBackupRange& range = parts.grid.CalendarBackupState;
  if (range.EarliestMonth >= 1 && range.LatestMonth >= 1) {
    // Choice "5" takes one more year on either side: a range of 3/2021 to 6/2021 becomes 3/2020 to
    // 6/2022. Unless both ends are known, the months stay 0 and none are copied.
    const int16_t widen = choice == "5" ? 1 : 0;
    call.firstYear = static_cast<int16_t>(range.EarliestYear - widen);
    call.firstMonth = range.EarliestMonth;
    call.lastYear = static_cast<int16_t>(range.LatestYear + widen);
    call.lastMonth = range.LatestMonth;
  }

  std::vector<std::string> captions;
  // The captions are taken before the loop, since each turn loads another user's settings into s
  // and the codes must come from the menu the caller had.
  for (const frame::UserMenuItem& item : s.UserMenu) captions.push_back(item.caption);
  std::string mainTarget;
  for (int16_t user = 0; user <= lastUser; ++user) {
    frame::BecomeUser(m, user);
    const auto& lists = s.UserBackupLists;
    std::string list = static_cast<size_t>(user) < lists.size() ? lists[static_cast<size_t>(user)] : std::string();
    if (list.empty()) list = Chr(200);
    // Users other than the main one are skipped when nothing is listed for them. The main user
    // goes on even with an empty list.
    if (user != 0 && list == Chr(200)) continue;
    st.viewer.UseBackupList(list);
    const std::string caption = static_cast<size_t>(user) < captions.size() ? captions[static_cast<size_t>(user)] : "";
    const std::string ext = UserCode(user, caption);
    s.SetUserExt(ext);
    // A missing settings file costs only this user: it is noted, and the walk goes on with the
    // next one.
    if (!ReloadUserSettings(st)) {
      call.notBackedUp.push_back("the files of user " + (caption.empty() ? ext : caption) +
                                 " (the settings file userdata." + ext + " is missing)");
      continue;
    }
    deposits::ForgetOpenYear(parts.deposits);
    call.mainUser = user == 0;
    BackupUser(parts, call);
    if (user == 0) mainTarget = s.UserData[54];
  }

  const std::string message = NotBackedUpMessage(call);
  s.TakeBack(callerSettings);
  if (!mainTarget.empty() && callerUser == 0) s.PutLine(54, mainTarget);
  frame::BecomeUser(m, callerUser);
  parts.clients.TakeBack(callerClients);
  st.viewer.UseBackupList(callerList);
  // The deposit files were closed for the copies; nothing writes to them before the end.
  deposits::ForgetOpenYear(parts.deposits);
  // The message waits until the caller's user, settings and lists are back in place.
  if (!message.empty()) st.screen->MessageBox(message, frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
}

}  // namespace backup
