#include "backup/backup_restore.h"

#include "app_state.h"
#include "backup/backup_target.h"
#include "backup/backup_walks.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "frame/dialog_box.h"
#include "frame/settings_file.h"
#include "platform/files.h"

namespace backup {

using base::Chr;
using base::LTrim;
using base::Right;
using base::StrNum;

namespace {

constexpr const char* kTitle = "KEVRA";

// The backup folder's part below the target as a folder of this system; empty when one of
// its components could not be a folder name.
std::string PartAsPath(const std::string& part) {
  std::string out;
  size_t start = 0;
  while (start < part.size()) {
    size_t end = part.find('\\', start);
    if (end == std::string::npos) end = part.size();
    const std::string component = part.substr(start, end - start);
    if (!component.empty()) {
      if (!platform::IsSafeName(component)) return {};
      out += component + "/";
    }
    start = end + 1;
  }
  return out;
}

std::string FloppyPrompt(const std::string& folderText) {
  return "Insert a formatted disk into your " + folderText + " floppy drive";
}

// The settings file of the user, written into the backup folder by the settings writer.
bool WriteSettingsToBackup(AppState& st, const BackupCall& call) {
  frame::Settings& s = st.settings;
  const std::string programFolder = s.ProgramFolder;
  s.ProgramFolder = call.backupPath;
  const bool ok = frame::SaveUserData(st);
  s.ProgramFolder = programFolder;
  return ok;
}

}  // namespace

std::string NotBackedUpMessage(const BackupCall& call) {
  if (call.notBackedUp.empty()) return {};
  std::string text = "Not everything was backed up: ";
  const size_t shown = std::min<size_t>(call.notBackedUp.size(), 12);
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : "; ") + call.notBackedUp[i];
  if (call.notBackedUp.size() > shown) text += "; and " + std::to_string(call.notBackedUp.size() - shown) + " more";
  return text + ".";
}

void BackupUser(AppState& st, BackupCall& call) {
  frame::Settings& s = st.settings;
  call.userPassedOver = false;
  call.leftOut = false;
  call.listOpen = false;
  const std::string dataText = s.UserData[12];
  const std::string target = NormaliseBackupTarget(s.UserData[54], dataText, s.DataFolder, s.ProgramFolder);
  s.UserData[54] = target;
  call.targetText = target;
  call.driveText.clear();
  const bool drive = IsBareDrive(target, &call.driveText);
  const std::string part = UserBackupPart(dataText);
  const bool linuxTarget = !target.empty() && target[0] == '/';
  if (call.mainUser) {
    call.backupText = target;
  } else {
    std::string shownPart = part;
    if (linuxTarget)
      for (char& c : shownPart)
        if (c == '\\') c = '/';
    const std::string last = Right(target, 1);
    call.backupText = target + (last == "\\" || last == "/" ? "" : linuxTarget ? "/" : "\\") + shownPart;
  }
  const std::string who = "the files of " + s.DataFolder;

  // For a drive the folder that stands for the disk; the main user is asked for the disk.
  std::string base;
  if (drive) {
    const std::string prompt = FloppyPrompt(call.backupText);
    if (call.mainUser) {
      st.screen->SetPrompt(1, "");
      const frame::DialogReply r = frame::AskDialog(st, "", "", kDiskPromptTail, prompt, 1001, "", 0, 2);
      if (frame::Cancelled(r) || r.answer == "2" || r.layout == 2) {
        call.notBackedUp.push_back(who + " (the disk prompt was cancelled)");
        return;
      }
      base = ChooseDriveFolder(st, call.driveText, prompt + " " + kDiskPromptTail);
    } else {
      const DriveFolders known = ReadDriveFolders(s.ProgramFolder);
      const auto it = known.find(call.driveText);
      base = it != known.end() ? it->second : ChooseDriveFolder(st, call.driveText, prompt + " " + kDiskPromptTail);
    }
    if (base.empty()) {
      call.notBackedUp.push_back(who + " (no folder was chosen for " + call.driveText + ")");
      return;
    }
  } else {
    base = TargetFolderPath(target, s.ProgramFolder);
  }
  call.backupPath = base;
  if (!call.mainUser) {
    const std::string below = PartAsPath(part);
    if (below.empty()) {
      call.notBackedUp.push_back(who + " (its data folder gives no backup folder)");
      return;
    }
    call.backupPath += below;
  }
  call.sourceFolder = s.DataFolder;
  call.destFolder = call.backupPath;
  call.notesFolder = s.NotesFolder;
  (void)platform::MakeFolders(call.backupPath);
  if (!call.mainUser) (void)platform::MakeFolders(call.backupPath + "NOTES/");

  // The previous list stays as backup.bak.
  {
    std::string old;
    if (platform::FileExists(call.backupPath + "backup.lst") &&
        platform::ReadFileBytes(platform::ResolvePath(call.backupPath + "backup.lst"), old))
      (void)platform::ReplaceFile(call.backupPath + "backup.bak", old);
  }

  st.screen->SetPrompt(1, "Backing up user data from " + dataText + ".");
  while (!OpenBackupList(st, call)) {
    if (st.screen->MessageBox("Unable to write to backup disk at '" + call.backupPath +
                                  "'.  Do you want to try again? ",
                              kTitle, frame::kMbYesNo) != frame::kAnswerYes) {
      call.notBackedUp.push_back(who + " (" + call.backupPath + " could not be written)");
      return;
    }
  }

  while (!WriteSettingsToBackup(st, call)) {
    if (!AskForBackupDisk(st, call, kAnotherDisk)) return;
  }

  if (call.firstMonth >= 1) {
    st.screen->SetPrompt(1, "Backing up calendar data for " + StrNum(call.firstMonth) + "/" + StrNum(call.firstYear) +
                                " from " + dataText + ".");
    CopyMonthRange(st, call, call.firstYear, call.firstMonth, call.lastYear, call.lastMonth);
    if (call.userPassedOver) return;
  }

  const auto& years = st.deposits.DepositYearRange;
  if (!years[0].empty()) {
    const int16_t first = static_cast<int16_t>(base::Val(years[0]));
    const int16_t last = static_cast<int16_t>(base::Val(years[1].empty() ? years[0] : years[1]));
    std::string text = "Backing up check deposit data for" + StrNum(first);
    if (last > first) text += " to" + StrNum(last) + ".";
    st.screen->SetPrompt(1, text + " from " + dataText + ".");
    for (int16_t year = first; year <= last && !call.userPassedOver; ++year) {
      st.deposits.DepositYearOpen = year;
      (void)CopyDepositYear(st, call, year);
    }
    st.deposits.DepositYearOpen = deposits::kNoDepositYear;
    if (call.userPassedOver) return;
  }

  st.screen->SetPrompt(1, "Backing up " + s.ClientTerm + " data from " + dataText + "." + base::Space(35));
  if (call.choice == "5") {
    auto& captions = st.dialog.DialogCaptions;
    const std::string& term = s.ClientTerm;
    captions[1] = "All active " + term + "s";
    captions[2] = "All " + term + "s";
    captions[3] = "All active " + term + "s && insurance files.";
    captions[4] = "All " + term + "s && insurance files.";
    captions[5] = "None";
    const frame::DialogReply r =
        frame::AskDialog(st, "", "Which " + term + " files do you want to backup?", "", "", 1001, "", 0, 150);
    call.clientAnswer = r.answer;
    if (r.answer == Chr(27)) call.clientAnswer = "5";
    if (call.clientAnswer != "5") {
      const std::string listPath = platform::ResolvePath(s.DataFolder + term + "s.lst");
      if (!platform::FileExists(listPath)) {
        call.notBackedUp.push_back(who + " (the " + term + " list could not be read)");
        return;
      }
      clients::LoadClientList(st, listPath);
      call.list = &st.clients;
      WalkBackupList(st, call);
      call.list = nullptr;
    }
  } else {
    WalkBackupList(st, call);
  }
  if (call.userPassedOver) return;
  (void)CopyBackupFile(st, call, s.ClientTerm + "s.lst");
}

void BackupRestore(AppState& st, std::string& choice) {
  if (choice != "4" && choice != "5") return;
  main_window::MainState& m = st.main;
  frame::Settings& s = st.settings;
  // What the caller works with comes back as it was: the walk loads every user in turn.
  const std::string callerList = st.viewer.BackupList;
  const frame::Settings callerSettings = s;
  const int16_t callerUser = m.CurrentUser;
  const clients::ClientList callerClients = st.clients;

  m.NextMonth = static_cast<int16_t>(m.ShownMonth + 1);
  m.NextMonthYear = m.ShownYear;
  if (m.NextMonth == 13) {
    m.NextMonth = 1;
    m.NextMonthYear = static_cast<int16_t>(m.ShownYear + 1);
  }
  int16_t lastUser = 0;
  frame::CountUsers(st, lastUser);

  BackupCall call;
  call.choice = choice;
  const calendar_data::CalendarBackupRange& range = st.grid.CalendarBackupState;
  if (range.EarliestMonth >= 1 && range.LatestMonth >= 1) {
    const int16_t widen = choice == "5" ? 1 : 0;
    call.firstYear = static_cast<int16_t>(range.EarliestYear - widen);
    call.firstMonth = range.EarliestMonth;
    call.lastYear = static_cast<int16_t>(range.LatestYear + widen);
    call.lastMonth = range.LatestMonth;
  }

  std::vector<std::string> captions;
  for (const frame::UserMenuItem& item : s.UserMenu) captions.push_back(item.caption);
  std::string mainTarget;
  for (int16_t user = 0; user <= lastUser; ++user) {
    m.CurrentUser = user;
    const auto& lists = s.UserBackupLists;
    std::string list = static_cast<size_t>(user) < lists.size() ? lists[static_cast<size_t>(user)] : std::string();
    if (list.empty()) list = Chr(200);
    if (user != 0 && list == Chr(200)) continue;
    st.viewer.BackupList = list;
    const std::string caption = static_cast<size_t>(user) < captions.size() ? captions[static_cast<size_t>(user)] : "";
    std::string ext = user == 0 ? "kvr" : LTrim(Right(caption, 3));
    while (ext.size() < 3) ext += " ";
    s.UserExt = ext;
    std::string& filler = st.tables.FillerMark;
    const std::string keptFiller = filler;
    filler = " ";
    int16_t mode = frame::kLoadRestore;
    (void)frame::LoadUserData(st, mode);
    filler = keptFiller;
    if (mode == -1) {
      call.notBackedUp.push_back("the files of user " + (caption.empty() ? ext : caption) +
                                 " (the settings file userdata." + ext + " is missing)");
      continue;
    }
    st.deposits.DepositYearOpen = deposits::kNoDepositYear;
    call.mainUser = user == 0;
    BackupUser(st, call);
    if (user == 0) mainTarget = s.UserData[54];
  }

  const std::string message = NotBackedUpMessage(call);
  s = callerSettings;
  if (!mainTarget.empty() && callerUser == 0) s.UserData[54] = mainTarget;
  m.CurrentUser = callerUser;
  st.clients = callerClients;
  st.viewer.BackupList = callerList;
  // The deposit files were closed for the copies; nothing writes to them before the end.
  st.deposits.DepositYearOpen = deposits::kNoDepositYear;
  if (!message.empty()) st.screen->MessageBox(message, kTitle, static_cast<int>(frame::kMbIconExclamation));
}

}  // namespace backup
