// The current user's settings lines and the folders and words derived from them, the Users
// menu as the settings load leaves it, and the lists that belong to the settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_table.h"
#include "base/line_list.h"
#include "base/text.h"

namespace platform {
class FileLock;
}

namespace frame {

// One item of the main window's Users menu (`cal_user`); item 0 stands for the main user.
struct UserMenuItem {
  std::string caption;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
};

constexpr int kDiagnosisCapacity = 4001;  // entries 0..4000
constexpr int kHolidayEntries = 32;       // entries 0..31 of each month

// Work of the subsystems above frame that the settings load and save start. The program
// connects them when it starts; unset, the load and save leave the default procedure, any
// pending fee update and the printer codes alone.
struct SettingsHooks {
  // The procedure marked as the default in the settings lines.
  std::function<void(const std::vector<std::string>& userData, int16_t& procedure)> findDefaultProcedure;
  // Carries changed default fees into the client files.
  std::function<void()> applyDefaultFees;
  std::function<void()> setPrinterControlChars;  // the print engine's page-end text
  // Shows the users menu and the Holiday List item anew once a load has set them.
  std::function<void()> userMenuChanged;

  // Connects the fee work: finding the default procedure and carrying changed fees into the
  // client files.
  void ConnectFees(decltype(findDefaultProcedure) find, std::function<void()> apply) {
    findDefaultProcedure = std::move(find);
    applyDefaultFees = std::move(apply);
  }
  // Connects the print engine's page-end text to the load and save.
  void ConnectPrinterCodes(std::function<void()> set) { setPrinterControlChars = std::move(set); }
};

struct Settings {
  SettingsHooks Hooks;
  // Lines 1..71 of the settings file; element 0 is the working data folder (line 12, with
  // its trailing separator). Elements 72..90 are not filled by the load.
  std::vector<std::string> UserData = std::vector<std::string>(91);
  // Copy of elements 0..72 taken after each load, to see which settings changed.
  std::vector<std::string> UserDataCopy = std::vector<std::string>(121);
  std::string ProgramFolder;          // trailing "/"
  std::string DataFolder;             // trailing "/": line 12 as a folder of this system
  std::string NotesFolder;            // trailing "/": line 56 as a folder of this system
  std::string ClientTerm = "Client";  // "Client" or "Patient" (settings line 43)
  std::string UserExt = "kvr";        // three-letter code of the current user
  int16_t UserDataChanged = 0;

  // Derived by the load.
  std::string MainDataFolder;     // line 12 of the main user
  std::string MainSettingsLine;   // the main user's line 67, carried across loads
  std::string FirstApptTime;      // line 70
  int16_t SlotMinutes = 0;        // line 71
  int16_t DefaultProcedure = 1;
  std::string OtherUserExts;      // the other users' codes, each after chr(180)

  // The Users menu as plain state; the main window's form shows it.
  std::vector<UserMenuItem> UserMenu = {UserMenuItem{"Main User", true, true, true}};
  int16_t UsersMenuCount = 0;     // user items created from the settings
  int16_t UsersMenuBuilt = 0;     // 1 once the user lines became menu items
  bool UserAddEnabled = false;    // `User_add` ("Add/Delete User")
  bool HolidayMenuEnabled = true; // `edit_holiday` ("Holiday List")
  int16_t UsersChanged = 0;       // the user list was edited in the File Edit Screen
  int16_t ApplyDefaultFeesPending = 0;  // 1 = client fees are to follow the new defaults
  int16_t InfoChanged = 0;

  // Start-up values.
  int16_t CanadianMode = 0;       // line 8 holds "CANADA"
  int16_t SyncModeAtStart = 0;
  int16_t InfoLineLimit = 12;
  int16_t DaysShown = 7;
  int16_t CheckLimit = 3000;
  std::vector<std::string> UserBackupLists = std::vector<std::string>(1);
  std::string PasswordKeys;       // keys collected by the opening screen's password box

  // Fields 2..7 of line 67 (`SecurityHotsyncLine`); field 8 is the security field.
  int16_t MonthsBack = 0;
  int16_t MonthsAhead = 0;
  std::string HandheldUser;
  std::string PalmFolder;
  std::string SyncTransferChoice;
  std::string SyncSetting7;

  // The single-instance lock, held for the whole run (empty when none was taken).
  std::shared_ptr<platform::FileLock> InstanceLock;

  // The lists that belong to the settings.
  // Entries are made as the codes are read: a list holds far fewer than its capacity.
  base::FixedTable<std::string> DiagnosisList = base::FixedTable<std::string>(kDiagnosisCapacity);
  int DiagnosisCount = 0;
  std::string DiagnosisListFile;  // "ICD9CODE" or "DSMCODES": the list now loaded
  std::array<std::array<std::string, kHolidayEntries>, 13> HolidayNames{};
  std::array<std::array<std::array<int16_t, 2>, kHolidayEntries>, 13> HolidayDays{};
  std::string ProcedureFeeTable;

  // Settings line n to read or write, the lines first grown to hold it; a negative n names no
  // line and gets a scratch text, the lines left as they are.
  std::string& Line(int n) { return base::GrownLine(UserData, n); }
  // Marks the settings changed, so they are written back at the next save.
  void MarkChanged() { UserDataChanged = 1; }
  // Stores a new text as settings line n and marks the settings changed.
  void StoreLine(int n, std::string text) {
    Line(n) = std::move(text);
    MarkChanged();
  }
  // Item i of the Users menu, the menu first grown with hidden items to hold it (a negative i
  // is item 0).
  UserMenuItem& MenuItem(int i) {
    const size_t n = static_cast<size_t>(i < 0 ? 0 : i);
    if (UserMenu.size() <= n) UserMenu.resize(n + 1, UserMenuItem{"", false, true, false});
    return UserMenu[n];
  }
  // Gives item i of the Users menu to a new user named `name`: shown, not checked.
  void AddUserItem(int i, std::string name) {
    MenuItem(i) = UserMenuItem{std::move(name), true, true, false};
    UsersMenuBuilt = 1;
  }
  // Item i stands for no user any more: hidden, without a caption.
  void HideUserItem(int i) {
    MenuItem(i).caption.clear();
    MenuItem(i).visible = false;
  }
  // Item i is given up altogether, as a new item is before a user takes it.
  void DropUserItem(int i) { MenuItem(i) = UserMenuItem{"", false, true, false}; }
  void CaptionUserItem(int i, std::string caption) { MenuItem(i).caption = std::move(caption); }
  // Checks the item of the current user alone; only the main user may add or delete users.
  void MarkCurrentUser(int user) {
    for (size_t i = 0; i < UserMenu.size(); ++i) UserMenu[i].checked = static_cast<int>(i) == user;
    UserAddEnabled = user == 0;
  }
  // The current user's name line was emptied: his item is disabled, the user list counts as
  // edited and the menu is shown anew.
  void DisableUserItem(int user) {
    if (user >= 0 && static_cast<size_t>(user) < UserMenu.size()) UserMenu[static_cast<size_t>(user)].enabled = false;
    UsersChanged = 1;
    if (Hooks.userMenuChanged) Hooks.userMenuChanged();
  }
  // The user lines are menu items already: a load of the settings does not make them again.
  void MarkUsersMenuBuilt() { UsersMenuBuilt = 1; }
  // Before any user line was read the codes the others hold start with the main user's "KVR".
  void StartOtherUserExts() {
    if (OtherUserExts.empty() && UsersMenuBuilt == 0) OtherUserExts = "KVR";
  }
  // Adds a user's code to the codes the other users hold.
  void AddOtherUserExt(const std::string& code) { OtherUserExts += base::Chr(180) + code; }
  // Makes `code` the current user's code: his settings are the file Userdata.<code>.
  void SetUserExt(std::string code) { UserExt = std::move(code); }
  // The word the program uses for the people it serves: "Patient" or "Client" (line 43).
  void UsePatientTerm(bool patient) { ClientTerm = patient ? "Patient" : "Client"; }
  // The calendar's start values: a week of seven days shown, checks up to 3000.
  void StartCalendarValues() {
    DaysShown = 7;
    CheckLimit = 3000;
  }
  // Puts a text in settings line n without marking the settings changed: a value worked out
  // for this run, or one put back as it was.
  void PutLine(int n, std::string text) { Line(n) = std::move(text); }
  // Settings line n in capitals (ASCII letters only), as the steps that compare it read it.
  void UpperCaseLine(int n) { Line(n) = base::UCase(Line(n)); }
  // The working data folder (element 0) is the data folder of line 12 again.
  void ReturnToDataFolder() { UserData[0] = UserData[12]; }
  // Points the settings at a data folder: lines 12 and 0 name it, line 56 names the notes
  // folder, and the folders of this system follow them.
  void UseDataFolder(const std::string& folder, const std::string& notesFolder);
  // Lines 70 and 71 (the first appointment's time, the minutes of a slot) take their defaults
  // ("7:00", "60") where they hold no number, and the calendar's values follow them.
  void TakeSlotTimes();
  // Marks the information changed since it was loaded (the command loop clears its prompt
  // lines when it sees the mark).
  void MarkInfoChanged() { InfoChanged = 1; }
  // Takes the mark back: what is loaded or shown now is current.
  void ClearInfoChanged() { InfoChanged = 0; }

  // Keeps `list` as user n's own list of files to back up (a number below 0 is the main user).
  void KeepBackupList(int n, std::string list) {
    const size_t user = static_cast<size_t>(n < 0 ? 0 : n);
    if (UserBackupLists.size() <= user) UserBackupLists.resize(user + 1);
    UserBackupLists[user] = std::move(list);
  }
  // The list of files to back up that user n takes up when he becomes the current user: the
  // list he kept, or his client list alone when he kept none.
  std::string BackupListToTakeUp(int n) const {
    const std::string mark = base::Chr(200);
    std::string list;
    if (n >= 0 && static_cast<size_t>(n) < UserBackupLists.size()) list = UserBackupLists[static_cast<size_t>(n)];
    if (list.empty() || list == mark) list = ClientTerm + "s.lst" + mark;
    return list;
  }
  // The handheld link's values in memory (fields 2..7 of line 67, which is rebuilt from them).
  // Takes field k (2..7) of line 67, as read from the line, into the value it stands for: the
  // month counts as the leading number of the text, the others as the text itself.
  void TakeHotsyncField(int k, const std::string& text);
  // Sets the months before and after today that the handheld holds.
  void SetHandheldMonths(int16_t back, int16_t ahead) {
    MonthsBack = back;
    MonthsAhead = ahead;
  }
  // A month count never set (0) takes `months`.
  void FillUnsetHandheldMonths(int16_t months) {
    if (MonthsBack == 0) MonthsBack = months;
    if (MonthsAhead == 0) MonthsAhead = months;
  }
  // A month count below `least` is raised to it.
  void RaiseHandheldMonths(int16_t least) {
    if (MonthsBack < least) MonthsBack = least;
    if (MonthsAhead < least) MonthsAhead = least;
  }
  // Names the Palm Desktop user whose datebook the link reads, and the folder it is under.
  void SetHandheldUser(std::string name) { HandheldUser = std::move(name); }
  void SetPalmFolder(std::string folder) { PalmFolder = std::move(folder); }
  // No handheld user is named: the link reads no datebook until one is.
  void ForgetHandheldUser() { HandheldUser.clear(); }
  // Neither the handheld user nor his Palm Desktop folder is known any more.
  void ForgetHandheldLink() {
    HandheldUser.clear();
    PalmFolder.clear();
  }
  // The main user's copy of line 67 (carried across loads) takes the line as it stands.
  void KeepMainSettingsLine() { MainSettingsLine = UserData[67]; }
  // Sets the client-list transfer choice (field 6; "7" is the link switched off for good).
  void SetSyncTransferChoice(std::string choice) { SyncTransferChoice = std::move(choice); }
  // The leaving user's transfer choice and field 7 are forgotten: the next user's line 67
  // fills them.
  void ForgetSyncChoices() {
    SyncTransferChoice.clear();
    SyncSetting7.clear();
  }

  // Asks that the client files follow the new default fees at the next save of the settings.
  void RequestDefaultFeesApplied() { ApplyDefaultFeesPending = 1; }
  // The client files follow the default fees now: no such update waits.
  void ClearDefaultFeesRequest() { ApplyDefaultFeesPending = 0; }
  // The settings become those kept before a pass that loaded the users' settings in turn.
  void TakeBack(const Settings& kept) { *this = kept; }
};

}  // namespace frame
