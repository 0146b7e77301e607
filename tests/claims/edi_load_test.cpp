// The EDI provider information follows the current user: the main user's file is read when
// the calendar starts, the other user's when the user is switched.
#include <gtest/gtest.h>

#include <string>

#include "claims/edi_table.h"
#include "main_window/loop_test_support.h"
#include "main_window/users_menu.h"
#include "platform/files.h"

namespace {

// Writes a separate EDI file for each of two users and checks that the tables in memory follow the
// current user. The files have to be there before StartedCalendar::SetUp, because the main user's
// file is read during that start.
class EdiLoad : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    File("kvr", "Main user's EDI");
    File("bok", "Other user's EDI");
    StartedCalendar::SetUp();
  }
  void File(const std::string& code, const std::string& first) {
    claims::EdiTables t;
    t.EdiTable(claims::kEdiLastName, 0, 0) = first;
    // The user's code is stored among the numbers too, so a test can see that both parts of the
    // file were read.
    t.EdiNumbers(0, 1) = code;
    ASSERT_TRUE(platform::ReplaceFile(folder + "ediinfo." + code, claims::EdiFileText(t)));
  }
};

TEST_F(EdiLoad, AtStartAndAtEverySwitch) {
  EXPECT_EQ(st.edi.tables.EdiTable(claims::kEdiLastName, 0, 0), "Main user's EDI");
  // Index 1 selects the other user; index 0 below goes back to the main one.
  st.window.SwitchUserIndex = 1;
  st.window.UserSwitchMark = 0;
  ASSERT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            main_window::LoopEntry::kRestart);
  EXPECT_EQ(st.edi.tables.EdiTable(claims::kEdiLastName, 0, 0), "Other user's EDI");
  EXPECT_EQ(st.edi.tables.EdiNumbers(0, 1), "bok");
  st.window.SwitchUserIndex = 0;
  ASSERT_EQ(main_window::SwitchUser(
                {{st.Window(), st.editor, st.deposits, st.backup}, st.print, st.claimPrint, st.edi.tables}, loop),
            main_window::LoopEntry::kRestart);
  // The main user's name has to come back from the file, as the first switch overwrote the tables.
  EXPECT_EQ(st.edi.tables.EdiTable(claims::kEdiLastName, 0, 0), "Main user's EDI");
}

}  // namespace
