// The test program's handheld settings form: the main program's form under the test
// program's rules (months at least 2, six encryption items, a "new 67: " line for each change
// of the user-name box, no calendar transfer) and what DONE stores in line 67 before it reads.
#include <gtest/gtest.h>

#include "base/text_tables.h"
#include "handheld_link/palm_setup.h"
#include "platform/recording_printer.h"
#include "read_run.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using handheld_read_test::ReadTest;

struct Form {
  testing_support::TempFolder temp{"kevra_osterlin_form"};
  testing_support::ScriptedScreen screen;
  platform::RecordingPrinter printer;
  ReadTest t;
  Form() {
    t.st.screen = &screen;
    base::InitTextTables(t.st.tables);
    t.st.settings.ProgramFolder = temp.path();
    t.st.settings.DataFolder = temp.path();
    t.st.settings.UserData[0] = temp.path();
    t.Field1AtStart = "x";
    t.printer = &printer;
  }
};

TEST(ReadTestForm, DoneStoresTheChoicesInLineSixtySeven) {
  struct Case {
    const char* name;
    std::string back, ahead;
    int transfer, encryption;
    std::string line67;
  } cases[] = {
      {"small counts become 2", "1", "0", -1, 2, "x, 2, 2,,,5,,20,"},
      {"text without digits", "abc", "3", 0, 0, "x, 2, 3,,,1,,00,"},
      {"Disable Palm interface", "4", "5", 6, 3, "x, 4, 5,,,7,,30,"},
      {"no encryption item", "2", "2", 4, -1, "x, 2, 2,,,5,,-10,"},
      {"the sixth item is no encryption", "2", "2", 5, 5, "x, 2, 2,,,6,,00,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form f;
    f.t.st.security.PasswordDigest = 0;
    handheld_link::PalmSetup form(f.t.st.MonthLoad(), handheld_read_test::TestProgramRules(f.t));
    form.Open();
    form.SetMonthsBackText(c.back);
    form.SetMonthsAheadText(c.ahead);
    form.ChooseTransfer(c.transfer);
    form.ChooseEncryption(c.encryption);
    f.screen.messageAnswers = {frame::kAnswerYes};  // M1: go on without a name
    f.t.st.sync.SyncMode = 1;
    form.Done();
    // Without a name the read test stops at once (M3) and the form stays open.
    ASSERT_FALSE(form.Finished());
    ASSERT_GE(f.screen.messagesShown.size(), 2u);
    EXPECT_NE(f.screen.messagesShown.back().text.find("furnish its name and the location"), std::string::npos);
    EXPECT_EQ(f.t.st.settings.UserData[67], c.line67);
    EXPECT_EQ(f.t.st.sync.SyncMode, 0);  // M3 switches the link off for this run
  }
}

TEST(ReadTestForm, OpeningTakesAtLeastTwoMonthsAndPrintsTheUserLine) {
  Form f;
  f.t.st.settings.MonthsBack = 3;
  f.t.st.settings.MonthsAhead = 1;
  f.t.st.settings.HandheldUser = "Bob ";
  f.t.st.settings.PalmFolder = "c:\\palm\\";
  f.t.st.settings.SyncTransferChoice = "3";
  f.t.st.sync.SyncMode = 0;  // the link off: the choice is reset
  f.t.st.security.SecurityLevel = 3;
  f.t.st.security.PasswordDigest = 4113;
  handheld_link::PalmSetup form(f.t.st.MonthLoad(), handheld_read_test::TestProgramRules(f.t));
  form.Open();
  EXPECT_EQ(form.MonthsBackText(), "3");
  EXPECT_EQ(form.MonthsAheadText(), "2");
  EXPECT_EQ(f.t.st.settings.MonthsAhead, 2);
  EXPECT_EQ(f.t.st.settings.SyncTransferChoice, "0");
  EXPECT_EQ(form.TransferIndex(), -1);
  EXPECT_EQ(form.EncryptionIndex(), 3);
  ASSERT_EQ(form.EncryptionItems().size(), 6u);
  EXPECT_EQ(form.EncryptionItems()[5], "No encryption (Maximum speed)");
  EXPECT_EQ(f.t.st.settings.HandheldUser, "Bob ");  // untrimmed
  EXPECT_EQ(f.t.st.settings.PalmFolder, "c:\\palm");
  form.SetUserText("Ann");
  // One line for the filling at the opening, one for the change; the digest masked.
  EXPECT_EQ(f.printer.PrintedLines(),
            (std::vector<std::string>{"new 67: x, 3, 2,Bob ,c:\\palm\\,0,,3****,", "new 67: x, 3, 2,Ann,c:\\palm,0,,3****,"}));
  // No calendar transfer in this program.
  const std::string line = f.t.st.settings.UserData[67];
  form.Transfer();
  EXPECT_EQ(f.t.st.settings.UserData[67], line);
  EXPECT_TRUE(f.screen.messagesShown.empty());
}

}  // namespace
