/*
 * Checks the program's link to a handheld conversion control that is loaded from a library at run
 * time. The program folder holds the registration, CreateConversionControl loads what it names,
 * and the calls then go through the sync state until ReleaseConversionControl lets the control go.
 * Before loading and after release the calls give kNoControlStatus. The library is the one named
 * at build time by KEVRA_CONTROL_LIBRARY, while registration and handheld files live in a
 * temporary folder.
 */
#include "handheld_link/conversion_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_state.h"
#include "conversion_control/control_test_support.h"
#include "platform/registration.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

class ConversionLink : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_link"};
  testing_support::ScriptedScreen screen;
  AppState st;
  void SetUp() override {
    // Needed before the control is created, because both the link's own message and the control's
    // messages go to this screen.
    st.screen = &screen;
    st.settings.ProgramFolder = temp.path();
    // Starts switched on, so a test can see whether a failed load turns it off.
    st.sync.SyncMode = 1;
  }
};

TEST_F(ConversionLink, WithoutARegisteredControlTheLinkIsOffAndTheUserToldOnce) {
  EXPECT_FALSE(handheld_link::CreateConversionControl(st, st.sync, st.main));
  EXPECT_EQ(st.sync.SyncMode, 0);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "The handheld conversion control (Sorvan10) could not be loaded.  KEVRA runs with the handheld and desktop "
            "calendar link turned off.");
  // The calendar window comes back after a restart of its loop: no second message.
  st.sync.SyncMode = 1;
  EXPECT_FALSE(handheld_link::CreateConversionControl(st, st.sync, st.main));
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  // Every call fails.
  EXPECT_EQ(handheld_link::WritePDB(st.settings, st.sync, 1, "ABC", temp.path(), temp.path() + "palmdate.mdb"),
            handheld_link::kNoControlStatus);
  EXPECT_EQ(handheld_link::CreatePilotMDB(st.sync, temp.path() + "palmdate.mdb"), handheld_link::kNoControlStatus);
  // A call without a control must fail before it leaves a database file behind.
  EXPECT_FALSE(std::filesystem::exists(temp.path() + "palmdate.mdb"));
}

TEST_F(ConversionLink, ARegisteredControlAnswersTheFourCallsOfTheProgram) {
  ASSERT_TRUE(platform::RegisterControlLibrary(temp.path(), KEVRA_CONTROL_LIBRARY));
  ASSERT_TRUE(handheld_link::CreateConversionControl(st, st.sync, st.main));
  EXPECT_EQ(st.sync.SyncMode, 1);
  EXPECT_TRUE(screen.messagesShown.empty());

  const std::string palm = temp.path() + "palm", mdb = temp.path() + "palmdate.mdb";
  control_test::WriteBytes(palm + "/USERS.DAT", control_test::UsersDat({{"ABCD", "ABCD"}}));
  const std::string memo = control_test::Bytes().Header("", {}, 64, control_test::MemoFields(), 0).str();
  control_test::WriteBytes(palm + "/ABCD/MEMOPAD/MEMOPAD.DAT", memo);
  EXPECT_EQ(handheld_link::CreatePilotMDB(st.sync, mdb), 0);
  std::string folder;
  // The user is found whatever the case of the name, and the folder comes back as it is spelled in
  // USERS.DAT.
  EXPECT_EQ(handheld_link::GetUserPDB(st.settings, st.sync, "abcd", palm, folder), 0);
  EXPECT_EQ(folder, "ABCD");
  EXPECT_EQ(handheld_link::GetUserPDB(st.settings, st.sync, "nobody", palm, folder), 10);
  // An unknown user also clears the folder, so the ABCD of the call before cannot be used by
  // mistake.
  EXPECT_EQ(folder, "");
  EXPECT_EQ(handheld_link::ReadPDB(st.settings, st.sync, 3, "ABCD", palm, mdb), 0);
  EXPECT_EQ(handheld_link::WritePDB(st.settings, st.sync, 3, "ABCD", palm, mdb), 0);
  // Writing keeps the former MEMOPAD.DAT as a .BAK with the same bytes.
  EXPECT_EQ(testing_support::FileBytes(palm + "/ABCD/MEMOPAD/MEMOPAD.BAK"), memo);
  // Just the memo file was set up here, so asking for kind 1 ends with a status of the control's
  // own.
  EXPECT_EQ(handheld_link::ReadPDB(st.settings, st.sync, 1, "ABCD", palm, mdb), 11);
  // No status is a failure too.
  EXPECT_EQ(handheld_link::WritePDB(st.settings, st.sync, 5, "ABCD", palm, mdb), handheld_link::kNoControlStatus);

  // The control's message comes through the program's screen.
  control_test::WriteBytes(palm + "/ABCD/MEMOPAD/MEMOPAD.DAT", memo.substr(0, memo.size() - 2));
  // Two bytes cut from the end make the memo file incomplete; the call returns 33 and the control
  // also shows a message.
  EXPECT_EQ(handheld_link::ReadPDB(st.settings, st.sync, 3, "ABCD", palm, mdb), 33);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].title, "Sorvanta");
  EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbOk);

  handheld_link::ReleaseConversionControl(st.sync);
  EXPECT_EQ(handheld_link::ReadPDB(st.settings, st.sync, 3, "ABCD", palm, mdb), handheld_link::kNoControlStatus);
}

TEST_F(ConversionLink, TheFirstStartRegistersTheControlBesideTheProgram) {
  const std::filesystem::path library(KEVRA_CONTROL_LIBRARY);
  const std::string beside = library.parent_path().string();
  ASSERT_TRUE(platform::RegisterControlIfNone(temp.path(), "Sorvan10", beside, library.filename().string()));
  // Folder and file name are joined into one full path, so loading does not depend on the current
  // folder.
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), beside + "/" + library.filename().string());
  // A registration that exists is kept.
  ASSERT_TRUE(platform::WriteControlRegistration(temp.path(), "Sorvan10", "/opt/elsewhere/libSorvan10.so"));
  ASSERT_TRUE(platform::RegisterControlIfNone(temp.path(), "Sorvan10", beside, library.filename().string()));
  // The entry stays as it was although a library stands beside the program, so a user's own choice
  // outlives later starts.
  EXPECT_EQ(platform::RegisteredControl(temp.path(), "Sorvan10"), "/opt/elsewhere/libSorvan10.so");
  // Nothing beside the program: nothing registered, no failure.
  testing_support::TempFolder other;
  // True here means no failure, not that a control is registered; the empty path below tells the
  // difference.
  ASSERT_TRUE(platform::RegisterControlIfNone(other.path(), "Sorvan10", other.path(), "libSorvan10.so"));
  EXPECT_EQ(platform::RegisteredControl(other.path(), "Sorvan10"), "");
}

}  // namespace
