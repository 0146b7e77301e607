/*
 * Checks how the practice's lists are read: holiday lines into names and days by month, the
 * diagnosis codes, and the procedure fee table text built from client and settings fields. The
 * holiday parsing and the table text are tested on plain values, while the file tests write into a
 * temporary folder and load through an AppState. A scripted screen stands in for the user there:
 * answers must be queued before the load that asks, and the messages it records add up over a
 * test. The last test loads a complete sample practice for two users.
 */
#include "frame/code_lists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/settings_file.h"
#include "base/text_tables.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/sample_practice.h"

namespace {

using testing_support::ScriptedScreen;

using testing_support::TempFolder;

// The first two numbers may be parted by a comma or a slash. A third number from 1 to 8 is stored
// in field 0, and without one that field stays 0. Names keep a leading blank and are cut at 20
// characters, so the long one ends in "than t".
TEST(HolidayLines, TableOfLineForms) {
  struct Case {
    std::string line;
    int month;        // 0: the line is not stored
    int16_t first;    // field 1
    int16_t second;   // field 0
    std::string name;
  } cases[] = {
      {"7,4,Independence Day", 7, 4, 0, "Independence Day"},
      {"12/25,Christmas", 12, 25, 0, "Christmas"},
      {"1/1, New Year's Day", 1, 1, 0, " New Year's Day"},
      {"11,4,5,Thanksgiving", 11, 4, 5, "Thanksgiving"},
      {"5,1,2,Memorial Day", 5, 1, 2, "Memorial Day"},
      {"9,1,25 years", 0, 0, 0, ""},                 // third part starts with a digit 1..9
      {"3,17,0 St. Patrick", 3, 17, 0, "0 St. Patrick"},  // ... but 0 is a name
      {"|7,4,Commented out", 0, 0, 0, ""},
      {"13,1,Month thirteen", 0, 0, 0, ""},
      {"0,1,Month zero", 0, 0, 0, ""},
      {"6,1,A name longer than twenty characters", 6, 1, 0, "A name longer than t"},
      {"6,2,9,Second number above eight", 0, 0, 0, ""},
      {"6,32,Day above 31", 0, 0, 0, ""},
      {"6,3,", 0, 0, 0, ""},                          // no name
      {"6 only", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    frame::Settings s;
    frame::StoreHolidayLines(s, {c.line});
    int stored = 0;
    // All twelve months are searched, so a name filed under a wrong month or stored twice is found
    // too.
    for (int m = 1; m <= 12; ++m)
      for (const auto& n : s.HolidayNames[m])
        if (!n.empty()) ++stored;
    if (c.month == 0) {
      EXPECT_EQ(stored, 0);
      continue;
    }
    ASSERT_EQ(stored, 1);
    EXPECT_EQ(s.HolidayNames[c.month][0], c.name);
    EXPECT_EQ(s.HolidayDays[c.month][0][1], c.first);
    EXPECT_EQ(s.HolidayDays[c.month][0][0], c.second);
  }
}

TEST(HolidayLines, DroppedEntryLeavesItsPlaceToTheNextAndEmptyLineEnds) {
  frame::Settings s;
  // "6,2,9" is refused for its third part and uses up no place, so Flag Day comes first and
  // Father's Day second. The empty line ends the list, and the valid line after it is not read.
  frame::StoreHolidayLines(s, {"6,2,9,Dropped", "6,14,Flag Day", "6,3,1,Father's Day", "", "6,20,After the end"});
  EXPECT_EQ(s.HolidayNames[6][0], "Flag Day");
  EXPECT_EQ(s.HolidayNames[6][1], "Father's Day");
  EXPECT_EQ(s.HolidayDays[6][1][1], 3);
  EXPECT_EQ(s.HolidayDays[6][1][0], 1);
  EXPECT_EQ(s.HolidayNames[6][2], "");
}

TEST(HolidayLines, AMonthKeepsAtMost32Entries) {
  frame::Settings s;
  std::vector<std::string> lines;
  // The days run 2 to 31, then 1 to 4, all valid, so no line is dropped for its date and only the
  // limit can stop one. Places 0 to 31 take "Day 1" to "Day 32"; the last two find no room.
  for (int i = 1; i <= 34; ++i) lines.push_back("8," + std::to_string(i % 31 + 1) + ",Day " + std::to_string(i));
  // A full month must not end the reading: this later line still has to be stored.
  lines.push_back("9,1,September");
  frame::StoreHolidayLines(s, lines);
  EXPECT_EQ(s.HolidayNames[8][31], "Day 32");
  EXPECT_EQ(s.HolidayNames[9][0], "September");
}

TEST(HolidayLines, AReloadLeavesNothingOfTheEarlierList) {
  frame::Settings s;
  frame::StoreHolidayLines(s, {"7,4,Independence Day", "7,14,Bastille Day"});
  frame::StoreHolidayLines(s, {"7,4,Independence Day"});
  EXPECT_EQ(s.HolidayNames[7][0], "Independence Day");
  EXPECT_EQ(s.HolidayNames[7][1], "");
  // The day fields must be cleared along with the names, or the 14 of Bastille Day would remain
  // behind an empty name.
  EXPECT_EQ(s.HolidayDays[7][1][1], 0);
}

// Each test gets its own folder, screen and state. The screen and the program folder are set
// before any load, since the loads look for files there and report through that screen.
class CodeListFiles : public ::testing::Test {
 protected:
  TempFolder dir;
  ScriptedScreen screen;
  AppState st;
  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    // A failed assertion here leaves only this helper; the test is marked as failed but runs on.
    ASSERT_TRUE(platform::WriteTextLines(dir.path() + name, lines));
  }
};

TEST_F(CodeListFiles, DiagnosisListIsReplacedByEachLoad) {
  Write("ICD9CODE", {"296.20 Major depressive disorder, single episode", "300.02 Generalized anxiety disorder",
                     "309.81 Posttraumatic stress disorder"});
  ASSERT_TRUE(frame::LoadDiagnosisList(st));
  EXPECT_EQ(st.settings.DiagnosisCount, 3);
  // The second list is shorter on purpose: entry 1 must be empty again and not keep a code from
  // the first load.
  Write("ICD9CODE", {"300.4 Dysthymic disorder"});
  ASSERT_TRUE(frame::LoadDiagnosisList(st));
  EXPECT_EQ(st.settings.DiagnosisCount, 1);
  EXPECT_EQ(st.settings.DiagnosisList[0], "300.4 Dysthymic disorder");
  EXPECT_EQ(st.settings.DiagnosisList[1], "");

  // The demonstration reads its own list.
  Write("DSMCODES", {"A", "B"});
  st.dialog.DemoMode = 1;
  ASSERT_TRUE(frame::LoadDiagnosisList(st));
  EXPECT_EQ(st.settings.DiagnosisCount, 2);
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(CodeListFiles, DiagnosisListCapacity) {
  std::vector<std::string> lines;
  // Codes C0 to C4000 fill the list exactly and load without a message. With C4001 added the load
  // still succeeds and the count stays at 4001, but one message tells of the line left out.
  for (int i = 0; i < 4001; ++i) lines.push_back("C" + std::to_string(i));
  Write("ICD9CODE", lines);
  ASSERT_TRUE(frame::LoadDiagnosisList(st));
  EXPECT_EQ(st.settings.DiagnosisCount, 4001);
  EXPECT_EQ(st.settings.DiagnosisList[4000], "C4000");
  EXPECT_TRUE(screen.messagesShown.empty());
  lines.push_back("C4001");
  Write("ICD9CODE", lines);
  ASSERT_TRUE(frame::LoadDiagnosisList(st));
  EXPECT_EQ(st.settings.DiagnosisCount, 4001);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
}

TEST_F(CodeListFiles, MissingCodeListSkipsTheHolidays) {
  // A main-user load with the start-up tables ready loads both lists.
  std::vector<std::string> settings(71, "");
  // The list has 71 entries, the same number as the sample practice's Userdata.org, and entry 11
  // names the temporary folder.
  settings[11] = dir.path();
  Write("Userdata.kvr", settings);
  Write("holidays", {"7,4,Independence Day"});
  base::InitTextTables(st.tables);
  int16_t mode = frame::kLoadLoopStart;
  // The load as a whole succeeds without the code list. It gives one message and passes over the
  // holidays, although their file is present; once ICD9CODE exists, the same call reads both.
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "The file '" + dir.path() + "'ICD9CODE' was not found!");
  EXPECT_EQ(st.settings.HolidayNames[7][0], "");

  Write("ICD9CODE", {"296.20 Major depressive disorder, single episode"});
  mode = frame::kLoadLoopStart;
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  EXPECT_EQ(st.settings.HolidayNames[7][0], "Independence Day");
  EXPECT_EQ(st.settings.DiagnosisCount, 1);
}

TEST_F(CodeListFiles, HolidayFallbackAndItsQuestion) {
  Write("holidays.org", {"12,25,Christmas"});
  // Answering No still loads the holidays from holidays.org but makes no copy, so the next load
  // asks again. Yes creates the holidays file, which ends the questions.
  screen.messageAnswers.push_back(frame::kAnswerNo);
  frame::LoadHolidayList(st);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "The file, '" + dir.path() + "'HOLIDAYS,' was not found!  Would you like to create a new one?");
  EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);
  EXPECT_EQ(st.settings.HolidayNames[12][0], "Christmas");
  EXPECT_FALSE(platform::FileExists(dir.path() + "holidays"));

  screen.messageAnswers.push_back(frame::kAnswerYes);
  frame::LoadHolidayList(st);
  EXPECT_TRUE(platform::FileExists(dir.path() + "holidays"));
  EXPECT_TRUE(st.settings.HolidayMenuEnabled);

  // From now on the copy is read without a question.
  frame::LoadHolidayList(st);
  // The count covers the whole test: one message for each of the first two loads and none for the
  // third.
  EXPECT_EQ(screen.messagesShown.size(), 2u);

  // Neither file: the menu item is disabled.
  ASSERT_TRUE(platform::RemoveFile(dir.path() + "holidays"));
  ASSERT_TRUE(platform::RemoveFile(dir.path() + "holidays.org"));
  frame::LoadHolidayList(st);
  EXPECT_FALSE(st.settings.HolidayMenuEnabled);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(CodeListFiles, HolidayListNameInAnyCase) {
  // The other tests write this file in small letters; the name in capitals must be found even
  // where the file system tells them apart.
  Write("HOLIDAYS", {"1/1,New Year"});
  frame::LoadHolidayList(st);
  EXPECT_EQ(st.settings.HolidayNames[1][0], "New Year");
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST(ProcedureFeeTable, CodesChangeWith2013) {
  // With all fields empty, the first nine entries show built-in codes without a fee and the other
  // seven have neither code nor fee. All 16 keep their "^n~" marks, so an entry's number does not
  // depend on what is filled in.
  std::vector<std::string> client(190);
  std::vector<std::string> settings(91);
  EXPECT_EQ(frame::ProcedureFeeTableText(2013, client, settings),
            " 90834@^1~ 90847@^2~ 90832@^3~ 90853@^4~ 96101@^5~ 90834@^6~ 90791@^7~ 99080@^8~ 99049@^9~ "
            "@^10~ @^11~ @^12~ @^13~ @^14~ @^15~ @^16~ ");
  // Each fee is its index plus 62, so the expected text shows which field it came from: entry 1
  // reads field 38 and shows 100, entry 9 reads field 46 and shows 108. Field 47 is the code of
  // entry 10, and its fee is field 48, thus 110.
  for (int n = 38; n <= 48; ++n) client[n] = std::to_string(n + 62);
  client[47] = "h0001 crisis";
  // Entries 11 to 16 take their fees from client fields 111 to 116 and their names from settings
  // fields 59 to 64, so "Consult" is entry 11 and "Phone call" entry 16. Codes and names are put
  // in capitals.
  for (int n = 111; n <= 116; ++n) client[n] = std::to_string(n);
  settings[59] = "Consult";
  settings[64] = "Phone call";
  EXPECT_EQ(frame::ProcedureFeeTableText(2012, client, settings),
            " 90806@100^1~ 90847@101^2~ 90804@102^3~ 90853@103^4~ 96101@104^5~ 90818@105^6~ 90801@106^7~ "
            "99080@107^8~ 99049@108^9~ H0001 CRISIS@110^10~ CONSULT@111^11~ @112^12~ @113^13~ @114^14~ "
            "@115^15~ PHONE CALL@116^16~ ");
}

TEST(ProcedureFeeTable, BuiltFromTheClockYear) {
  AppState st;
  // The two clock times lie one minute apart across the new year, so only the year can change the
  // code. Ten characters cover exactly the first entry, its leading blank included.
  st.clock.SetFixed({2012, 12, 31, 23, 59, 0, 2});
  frame::BuildProcedureFeeTable(st);
  EXPECT_EQ(st.settings.ProcedureFeeTable.substr(0, 10), " 90806@^1~");
  st.clock.SetFixed({2013, 1, 1, 0, 0, 0, 3});
  frame::BuildProcedureFeeTable(st);
  EXPECT_EQ(st.settings.ProcedureFeeTable.substr(0, 10), " 90834@^1~");
}

}  // namespace

namespace {

// The sample practice as scripts/run_sample.sh lays it out: its own files over the shipped defaults.
TEST(ShippedFiles, SamplePracticeLoads) {
  TempFolder dir;
  ASSERT_TRUE(testing_support::SeedSamplePractice(dir.path()));
  std::vector<std::string> org;
  ASSERT_TRUE(platform::ReadTextLines(dir.path() + "Userdata.org", org));
  EXPECT_EQ(org.size(), 71u);

  ScriptedScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = dir.path();
  base::InitTextTables(st.tables);
  // The single No is for the question about a new holiday list; the names checked below then come
  // from the shipped holidays.org.
  screen.messageAnswers.push_back(frame::kAnswerNo);  // no holiday list of its own yet
  int16_t mode = frame::kLoadLoopStart;
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  EXPECT_EQ(st.settings.DataFolder, dir.path() + "INFO/");
  // The name of the client list is made from the client term in the settings followed by "s.lst".
  EXPECT_TRUE(platform::FileExists(st.settings.DataFolder + st.settings.ClientTerm + "s.lst"));
  ASSERT_EQ(st.settings.UserMenu.size(), 2u);
  EXPECT_EQ(st.settings.UserMenu[1].caption, "Dr. Ben Okafor =bok");
  EXPECT_GE(st.settings.DiagnosisCount, 40);
  EXPECT_EQ(st.settings.HolidayNames[11][1], "Thanksgiving");
  EXPECT_EQ(st.settings.HolidayDays[11][1][1], 4);
  EXPECT_EQ(st.settings.HolidayDays[11][1][0], 4);
  EXPECT_EQ(st.settings.HolidayNames[12][0], "Christmas Eve");
  EXPECT_EQ(st.settings.SlotMinutes, 60);
  EXPECT_EQ(screen.unexpected, 0);
  EXPECT_TRUE(screen.dialogsAsked.empty());

  // The other user has a data folder of his own.
  st.settings.UserExt = "bok";
  mode = frame::kLoadLoopStart;
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  EXPECT_EQ(st.settings.DataFolder, dir.path() + "BOK/");
  EXPECT_TRUE(platform::FileExists(st.settings.DataFolder + "Clients.lst"));
  EXPECT_EQ(st.settings.UserData[70], "9:00");
}

}  // namespace
