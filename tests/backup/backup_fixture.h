// A small practice laid out as the backup finds it on the way out: the program folder with
// the main user's settings (and, when asked for, another user's), a data folder "INFO/" with
// two written months, a year of deposit files, a client file with its notes and the client
// list; the clock at 03-04-2004 17:45:10.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/month_fixture.h"

namespace backup_test {

namespace fs = std::filesystem;
using testing_support::FileBytes;

inline const std::string kSep = base::Chr(200);

class BackupPractice : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.ProgramFolder = folder;
    st.clock.SetFixed({2004, 3, 4, 17, 45, 10, 5});
    st.main.TodayText = "03-04-2004";
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2004;
    calendar_data::BuildTimeSlotTables(st.main, "7:00", 60);
    for (const char* f : {"INFO", "NOTES", "BACKUP"}) fs::create_directories(folder + f);
    data = folder + "INFO/";
    Put(folder + "ICD9CODE", "");
    Put(folder + "holidays", "");
    WriteSettings("kvr", "C:\\KEVRA\\INFO\\", "C:\\KEVRA\\NOTES\\", "C:\\KEVRA\\BACKUP");
    Put(data + "MAR04.CAL", testing_support::MonthFile(testing_support::Rec(12, 1000, "ABC")));
    Put(data + "APR04.CAL", testing_support::MonthFile(""));
    st.grid.CalendarBackupState = {2004, 3, 2004, 4};
    Put(data + "checks04.dat", "dat bytes");
    Put(data + "checks04.dir", std::string(2196, '\0'));
    st.deposits.DepositYearRange = {"2004", "2004"};
    Put(data + "ABC.pat", "client file");
    Put(folder + "NOTES/ABC.not", "notes");
    Put(data + "Clients.lst", "Able, Bea\r\nABC\r\nCarr, Dan **\r\nCDE\r\n@INSURER\r\n@INS\r\n");
    st.settings.UserBackupLists = {"ABC" + kSep};
  }

  // The settings file of a user, with its data, notes and backup folders.
  void WriteSettings(const std::string& ext, const std::string& dataText, const std::string& notesText,
                     const std::string& backupTarget) {
    std::vector<std::string> lines(71);
    for (size_t n = 0; n < lines.size(); ++n) lines[n] = "L" + std::to_string(n + 1);
    lines[0] = ext == "kvr" ? "Main Practice" : "Other Therapist";
    lines[11] = dataText;
    lines[42] = "2";
    lines[53] = backupTarget;
    lines[55] = notesText;
    lines[66] = "";
    if (ext == "kvr")
      for (const std::string& caption : otherUsers) lines.push_back(caption);
    ASSERT_TRUE(platform::WriteTextLines(folder + "Userdata." + ext, lines));
  }

  // A second user "Other Therapist =jsm" whose data folder holds one client file.
  void AddOtherUser(const std::string& changed) {
    otherUsers = {"Other Therapist =jsm"};
    st.settings.UserMenu.push_back({"Other Therapist =jsm", true, true, false});
    fs::create_directories(folder + "INFO/JOHN SMITH");
    fs::create_directories(folder + "NOTES/JOHN SMITH");
    WriteSettings("kvr", "C:\\KEVRA\\INFO\\", "C:\\KEVRA\\NOTES\\", target);
    WriteSettings("jsm", "C:\\KEVRA\\INFO\\JOHN SMITH\\", "C:\\KEVRA\\NOTES\\JOHN SMITH\\", target);
    other = folder + "INFO/JOHN SMITH/";
    Put(other + "MAR04.CAL", testing_support::MonthFile(""));
    Put(other + "APR04.CAL", testing_support::MonthFile(""));
    Put(other + "checks04.dat", "other dat");
    Put(other + "checks04.dir", std::string(2196, '\0'));
    Put(other + "XYZ.pat", "other client");
    Put(folder + "NOTES/JOHN SMITH/XYZ.not", "other notes");
    Put(other + "Clients.lst", "Xavier, Yul\r\nXYZ\r\n");
    st.settings.UserBackupLists.resize(2);
    st.settings.UserBackupLists[1] = changed;
  }

  static void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::vector<std::string> Lines(const std::string& path) { return platform::SplitLines(FileBytes(path)); }

  std::string Backup() const { return folder + "BACKUP/"; }
  bool ToldAbout(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::string data, other;
  std::string target = "C:\\KEVRA\\BACKUP";
  std::vector<std::string> otherUsers;
};

}  // namespace backup_test
