// The handheld-read test program's start: its settings reader and defaults, the split of
// settings line 67, the listing on the printer, the password row and the security check.
#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"
#include "platform/recording_printer.h"
#include "start_screen.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "test_security.h"

namespace {

using handheld_read_test::ReadTest;

// A program folder holding a settings file of `lines` (index 0 is line 1).
struct Start {
  // Members are destroyed in reverse order, so the ReadTest goes first, while the screen and
  // printer it points to still exist.
  testing_support::TempFolder temp{"kevra_osterlin"};
  testing_support::ScriptedScreen screen;
  platform::RecordingPrinter printer;
  ReadTest t;
  // A list that is not empty is padded to 71 lines, so a test need only fill the ones it cares
  // about. An empty list writes no file at all, which gives a program folder without settings.
  explicit Start(std::vector<std::string> lines, const std::string& name = "Userdata.kvr") {
    if (!lines.empty() && lines.size() < 71) lines.resize(71);
    if (!lines.empty()) {
      // An ASSERT_ macro returns from its function and cannot be used in a constructor, so a
      // failed write is only recorded here and the test goes on.
      EXPECT_TRUE(platform::WriteTextLines(temp.path() + name, lines));
    }
    // These pointers aim at this object's own members, so a Start must stay where it was built: a
    // copy would still use the first one's screen and printer.
    t.st.screen = &screen;
    t.st.settings.ProgramFolder = temp.path();
    t.printer = &printer;
  }
  std::vector<std::string> Printed() const { return printer.PrintedLines(); }
  int Documents() const {
    int n = 0;
    // Only finished documents count; one still open adds nothing until its "enddoc" call.
    for (const auto& c : printer.calls) n += c.op == "enddoc";
    return n;
  }
};

std::vector<std::string> Lines(std::initializer_list<std::pair<int, std::string>> set) {
  std::vector<std::string> lines(71);
  lines[11] = "C:\\KEVRA\\INFO\\";
  lines[66] = "x, 3, 4,Bob,c:\\palm,5,s7,00,";
  for (const auto& [n, text] : set) lines[static_cast<size_t>(n - 1)] = text;
  return lines;
}

// The last field holds the level in its first digit and the digest in the rest: "34113" gives 3
// and 4113, "00" gives 0 and 0. In the short case four commas are present and three " , " are
// added, so the folder gains a trailing blank and the two fields after it are two blanks each.
TEST(ReadTestStart, LineSixtySevenSplit) {
  struct Case {
    std::string line;
    int16_t back, ahead;
    std::string user, folder, choice, seven;
    int16_t level;
    int32_t digest;
    int16_t syncMode;
  } cases[] = {
      {"x, 3, 4,Bob,c:\\palm,5,s7,34113,", 3, 4, "Bob", "c:\\palm", "5", "s7", 3, 4113, 1},
      {"x, 3, 4,Bob,c:\\palm,5,s7, 24113,", 3, 4, "Bob", "c:\\palm", "5", "s7", 2, 4113, 1},  // a blank before the level
      {"x, 3, 4,Bob,c:\\palm,7,s7,00,", 3, 4, "Bob", "c:\\palm", "7", "s7", 0, 0, 0},         // field 6 "7"
      // Missing commas: the level dialog completes the line with " , " for each before the split.
      {"x, 5, 6,Ann,d:\\pilot", 5, 6, "Ann", "d:\\pilot ", "  ", "  ", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Start s(Lines({{67, c.line}}));
    // Button n picks level n - 1, so this one picks level 0. It is queued for each case but used
    // only by the short line; the leftovers do no harm because this test does not check the queue.
    s.screen.dialogAnswers.push_back(testing_support::Button(1));  // the level dialog, where it opens
    ASSERT_TRUE(handheld_read_test::LoadStartScreen(s.t));
    const frame::Settings& st = s.t.st.settings;
    EXPECT_EQ(st.MonthsBack, c.back);
    EXPECT_EQ(st.MonthsAhead, c.ahead);
    EXPECT_EQ(st.HandheldUser, c.user);
    EXPECT_EQ(st.PalmFolder, c.folder);
    EXPECT_EQ(st.SyncTransferChoice, c.choice);
    EXPECT_EQ(st.SyncSetting7, c.seven);
    EXPECT_EQ(s.t.st.security.SecurityLevel, c.level);
    EXPECT_EQ(s.t.st.security.PasswordDigest, c.digest);
    EXPECT_EQ(s.t.st.sync.SyncMode, c.syncMode);
  }
}

TEST(ReadTestStart, DefaultsOfTheSettingsReader) {
  Start a(Lines({{39, "123456789"}, {43, " 1"}, {12, "  "}}));
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(a.t));
  const auto& u = a.t.st.settings.UserData;
  EXPECT_EQ(u[39], "123456789");
  EXPECT_EQ(a.t.st.settings.ClientTerm, "Patient");
  EXPECT_EQ(u[68], "11");
  EXPECT_EQ(u[69], "x");
  EXPECT_EQ(u[70], "7:00");
  EXPECT_EQ(u[71], "60");
  // A line of blanks is no folder: the program folder's own are taken.
  EXPECT_EQ(u[12], a.temp.path() + "info/");
  EXPECT_EQ(u[0], u[12]);
  EXPECT_EQ(u[56], a.temp.path() + "notes/");

  Start b(Lines({{39, "1234567890"}, {43, "2"}, {68, "3"}, {70, "8:00"}, {71, "50"}}));
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(b.t));
  EXPECT_EQ(b.t.st.settings.UserData[39], "HCFA1500");
  EXPECT_EQ(b.t.st.settings.ClientTerm, "Client");
  EXPECT_EQ(b.t.st.settings.UserData[68], "3");
  EXPECT_EQ(b.t.st.settings.UserData[70], "8:00");
  EXPECT_EQ(b.t.st.settings.UserData[71], "50");
  EXPECT_EQ(b.t.st.settings.UserData[0], "C:\\KEVRA\\INFO\\");
  EXPECT_TRUE(a.screen.dialogsAsked.empty());
}

TEST(ReadTestStart, ListingPrintsTwoDocumentsAndMasksTheDigest) {
  Start s(Lines({{67, "x, 3, 4,Bob,c:\\palm,5,s7,34113,"}, {5, "line five"}}));
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(s.t));
  const auto lines = s.Printed();
  ASSERT_EQ(lines.size(), 68u);
  EXPECT_EQ(lines[0], "data line #0: C:\\KEVRA\\INFO\\");
  EXPECT_EQ(lines[5], "data line #5: line five");
  // The level digit stays readable and only the digest is starred: "34113" prints as "3****".
  EXPECT_EQ(lines[67], "data line #67: x, 3, 4,Bob,c:\\palm,5,s7,3****,");
  // Lines 0..40 are a document of their own; 41..67 wait for the settings form's lines.
  EXPECT_EQ(s.Documents(), 1);
  EXPECT_TRUE(s.t.documentOpen);
  handheld_read_test::EndDocument(s.t);
  EXPECT_EQ(s.Documents(), 2);
}

TEST(ReadTestStart, MissingSettingsFilesEndTheProgramUnprinted) {
  Start none({});
  EXPECT_FALSE(handheld_read_test::LoadStartScreen(none.t));
  EXPECT_TRUE(none.t.ended);
  ASSERT_EQ(none.screen.dialogsAsked.size(), 1u);
  EXPECT_NE(none.screen.DialogText(0).find("USERDATA.KVR or USERDATA.ORG must be present."), std::string::npos);
  EXPECT_TRUE(none.printer.calls.empty());

  // With only the .org file in the folder, the reader falls back to it without asking anything.
  Start org(Lines({{5, "from org"}}), "Userdata.org");
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(org.t));
  EXPECT_EQ(org.t.st.settings.UserData[5], "from org");
  EXPECT_TRUE(org.screen.dialogsAsked.empty());
}

TEST(ReadTestStart, PasswordRowShowsForALevelThatWasNotJustChosen) {
  struct Case {
    std::string line67;
    bool shown;
  } cases[] = {
      {"x, 3, 4,Bob,c:\\palm,5,s7,00,", false},
      {"x, 3, 4,Bob,c:\\palm,5,s7,10,", true},
      {"x, 3, 4,Bob,c:\\palm,5,s7,34113,", true},
  };
  for (const Case& c : cases) {
    Start s(Lines({{67, c.line67}}));
    ASSERT_TRUE(handheld_read_test::LoadStartScreen(s.t));
    EXPECT_EQ(s.t.passwordRowShown, c.shown) << c.line67;
  }
  // No security field: the level dialog opens while the settings are read; a level chosen
  // there hides the row for this start.
  Start chosen(Lines({{67, "x, 3, 4,Bob,c:\\palm,5,s7,"}}));
  chosen.screen.dialogAnswers.push_back(testing_support::Button(2));
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(chosen.t));
  // The chosen level 1 is appended without a digest. The row stays hidden although the stored "10"
  // above, also level 1, shows it: what differs is that this level was picked during the same
  // start.
  EXPECT_EQ(chosen.t.st.settings.UserData[67], "x, 3, 4,Bob,c:\\palm,5,s7,1,");
  EXPECT_FALSE(chosen.t.passwordRowShown);
}

// Case does not matter. ABC's 4113 is the digest used in the settings lines of these tests, and
// two letters give 0, the value a field such as "00" holds.
TEST(ReadTestSecurity, DigestOfPasswords) {
  EXPECT_EQ(handheld_read_test::TestPasswordDigest("ABC"), 4113);
  EXPECT_EQ(handheld_read_test::TestPasswordDigest("abc"), 4113);
  EXPECT_EQ(handheld_read_test::TestPasswordDigest("AB"), 0);
}

// The stored digest is that of ABC at level 2. XYZ does not match it and passes only because its
// digest stands, as decimal text, in recovery.digest in the program folder.
TEST(ReadTestSecurity, StartCheckAcceptsTheStoredOrTheRecoveryDigest) {
  struct Case {
    std::string typed;
    bool recovery;
    bool passes;
  } cases[] = {{"ABC", false, true}, {"ABD", false, false}, {"", false, false}, {"XYZ", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Start s(Lines({{67, "x, 3, 4,Bob,c:\\palm,5,s7,24113,"}}));
    if (c.recovery) {
      ASSERT_TRUE(platform::WriteTextLines(s.temp.path() + "recovery.digest",
                                           {std::to_string(handheld_read_test::TestPasswordDigest("XYZ"))}));
    }
    ASSERT_TRUE(handheld_read_test::LoadStartScreen(s.t));
    for (char ch : c.typed) handheld_read_test::PasswordKeyTyped(s.t, std::string(1, ch), false);
    EXPECT_EQ(handheld_read_test::ClickHere(s.t), c.passes);
    // A refusal also ends the program, so there is no second try within a run.
    EXPECT_EQ(s.t.ended, !c.passes);
    if (!c.passes) {
      ASSERT_EQ(s.screen.messagesShown.size(), 1u);
      // The message shows one star for each typed character, so an empty password leaves just the
      // words after the stars.
      EXPECT_EQ(s.screen.messagesShown[0].text, std::string(c.typed.size(), '*') + " is not the correct password");
    }
  }
  // A stored password is checked at level 1 too.
  Start one(Lines({{67, "x, 3, 4,Bob,c:\\palm,5,s7,14113,"}}));
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(one.t));
  EXPECT_FALSE(handheld_read_test::ClickHere(one.t));
}

TEST(ReadTestSecurity, PasswordBoxTakesCharactersAndBackspace) {
  Start s(Lines({}));
  handheld_read_test::PasswordKeyTyped(s.t, "a", false);
  handheld_read_test::PasswordKeyTyped(s.t, "B", false);
  handheld_read_test::PasswordKeyTyped(s.t, "", true);
  handheld_read_test::PasswordKeyTyped(s.t, "c", false);
  EXPECT_EQ(s.t.TypedPassword, "ac");
  // The box holds "ac", so nine more keys make eleven characters and still return false; the key
  // after them is the first to return true.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(handheld_read_test::PasswordKeyTyped(s.t, "x", false));
  EXPECT_TRUE(handheld_read_test::PasswordKeyTyped(s.t, "x", false));  // over ten: "Click here " presses itself
}

TEST(ReadTestSecurity, LevelDialogAndNewPassword) {
  using testing_support::Button;
  using testing_support::Typed;
  struct Case {
    const char* name;
    std::string line67;
    std::vector<testing_support::DialogAnswer> answers;
    handheld_read_test::SecurityRequest request;
    std::string after;
    bool ended;
  } cases[] = {
      {"All Files asks for a password", "x, 3, 4,Bob,c:\\palm,5,s7,", {Button(5), Typed("abc"), Typed("abc")},
       handheld_read_test::SecurityRequest::ParseOnly, "x, 3, 4,Bob,c:\\palm,5,s7,44113,", false},
      {"three commas get four more", "x, 3, 4,", {Button(1)}, handheld_read_test::SecurityRequest::ParseOnly,
       "x, 3, 4, ,  ,  ,  ,0,", false},
      {"the same level asks nothing", "x, 3, 4,Bob,c:\\palm,5,s7,20,", {Button(3)},
       handheld_read_test::SecurityRequest::SecurityDialog, "x, 3, 4,Bob,c:\\palm,5,s7,2,", false},
      {"Escape keeps the level", "x, 3, 4,Bob,c:\\palm,5,s7,20,", {testing_support::Escape()},
       handheld_read_test::SecurityRequest::SecurityDialog, "x, 3, 4,Bob,c:\\palm,5,s7,2,", false},
      {"Change Password always asks", "x, 3, 4,Bob,c:\\palm,5,s7,20,", {Button(1), Typed("pqr"), Typed("pqr")},
       handheld_read_test::SecurityRequest::ChangePassword, "x, 3, 4,Bob,c:\\palm,5,s7,0" +
       std::to_string(handheld_read_test::TestPasswordDigest("PQR")) + ",", false},
      {"an over-long first password is asked again", "x, 3, 4,Bob,c:\\palm,5,s7,20,",
       {Button(6), Typed("abcdefghijk"), Typed("abc"), Typed("abc")},
       handheld_read_test::SecurityRequest::SecurityDialog, "x, 3, 4,Bob,c:\\palm,5,s7,24113,", false},
      {"typings that differ end the program", "x, 3, 4,Bob,c:\\palm,5,s7,20,", {Button(6), Typed("abc"), Typed("abd"),
       Button(1)}, handheld_read_test::SecurityRequest::SecurityDialog, "x, 3, 4,Bob,c:\\palm,5,s7,20,", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start s(Lines({}));
    // The line is set directly instead of through LoadStartScreen, which would open the level
    // dialog itself and use up the answers. As no split has run, the level and digest that go with
    // ",20," are set by hand too.
    s.t.st.settings.UserData[67] = c.line67;
    s.t.st.security.SecurityLevel = 2;
    if (c.line67.find(",20,") != std::string::npos) s.t.st.security.PasswordDigest = 0;
    for (const auto& a : c.answers) s.screen.dialogAnswers.push_back(a);
    handheld_read_test::CheckPasswordAndSecurity(s.t, c.request);
    EXPECT_EQ(s.t.st.settings.UserData[67], c.after);
    EXPECT_EQ(s.t.ended, c.ended);
    EXPECT_EQ(s.screen.unexpected, 0);
    EXPECT_TRUE(s.screen.dialogAnswers.empty());
  }
}

}  // namespace
