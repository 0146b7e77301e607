// The current user's settings lines and the folders and words derived from them, the Users
// menu as the settings load leaves it, and the lists that belong to the settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  std::vector<std::string> DiagnosisList = std::vector<std::string>(kDiagnosisCapacity);
  int DiagnosisCount = 0;
  std::string DiagnosisListFile;  // "ICD9CODE" or "DSMCODES": the list now loaded
  std::array<std::array<std::string, kHolidayEntries>, 13> HolidayNames{};
  std::array<std::array<std::array<int16_t, 2>, kHolidayEntries>, 13> HolidayDays{};
  std::string ProcedureFeeTable;
};

}  // namespace frame
