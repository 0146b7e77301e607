#include "main_window/calendar_start.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "base/text.h"
#include "clients/client_list_file.h"
#include "clients/client_matching.h"
#include "clients/find_client.h"
#include "frame/settings_file.h"
#include "main_window/month_residency.h"
#include "main_window/week_display.h"
#include "main_window/fake_calendar_view.h"
#include "main_window/main_window_test_support.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"
#include "support/sample_practice.h"
#include "support/start_parts_of.h"

namespace {

using main_window_test::FakeCalendarView;

// The sample practice copied into a temporary program folder; "today" is Wednesday 16 March
// 2022.
class CalendarStart : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    // The start reads its data folder from the settings.
    st.settings.DataFolder.clear();
    // The sample practice as scripts/run_sample.sh lays it out: its own files, then the shipped ones.
    ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
    st.settings.ProgramFolder = folder;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  }
  // Another program state over the same practice, on its own screen and window, at the
  // fixture's date: a second start to compare with, or one start of a table's rows.
  void PrepareOther(AppState& other, testing_support::ScriptedScreen& otherScreen, FakeCalendarView& otherView) {
    other.settings.ProgramFolder = folder;
    other.screen = &otherScreen;
    other.main.View = &otherView;
    other.clients.combo = &otherView.combo;
    other.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  }
  // Replaces line n (1-based) of the main user's settings file.
  void SetSettingsLine(int n, const std::string& text) {
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(folder + "Userdata.kvr", lines));
    lines[static_cast<size_t>(n - 1)] = text;
    ASSERT_TRUE(platform::WriteTextLines(folder + "Userdata.kvr", lines));
  }
  bool Shown(const std::string& start) {
    const size_t before = screen.dialogsAsked.size();
    bool ok = main_window::StartCalendar(testing_support::StartPartsOf(st), start);
    for (size_t i = before; i < screen.messagesShown.size(); ++i) shownMessages.push_back(screen.messagesShown[i].text);
    return ok;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& m : shownMessages) n += m == text;
    return n;
  }

  FakeCalendarView view;
  std::vector<std::string> shownMessages;
};

struct CommandLineCase {
  const char* name;
  std::string argument;
  int month, monday, year;    // the week's Monday
  int shown, shownYear, next, nextYear;
  std::string copy;           // the start date as kept
};

class CommandLine : public CalendarStart, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, OpensTheWeekOfTheDate) {
  const CommandLineCase& c = GetParam();
  ASSERT_TRUE(Shown(c.argument));
  EXPECT_EQ(screen.inputsAsked.size(), 0u);
  EXPECT_EQ(st.main.WeekMonth, c.month);
  EXPECT_EQ(st.main.WeekStartDay, c.monday);
  EXPECT_EQ(st.main.WeekYear, c.year);
  EXPECT_EQ(st.main.ShownMonth, c.shown);
  EXPECT_EQ(st.main.ShownYear, c.shownYear);
  EXPECT_EQ(st.main.NextMonth, c.next);
  EXPECT_EQ(st.main.NextMonthYear, c.nextYear);
  EXPECT_EQ(st.window.StartDateCopy, c.copy);
  EXPECT_EQ(st.tables.StartWeekDate(), base::StrNumNoBlank(c.month) + "/" + base::StrNumNoBlank(c.monday) + "/" +
                                           base::StrNumNoBlank(c.year));
  EXPECT_EQ(view.weekCaption, "Calendar for the Week of Monday, " + st.tables.MonthAbbr[static_cast<size_t>(c.month)] +
                                  base::StrNum(c.monday) + "," + base::StrNum(c.year));
  EXPECT_EQ(st.main.CursorColumn, 1);
  EXPECT_EQ(st.main.CursorSlot, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(CommandLineCase{"None", "", 3, 14, 2022, 2, 2022, 3, 2022, "03/16/2022"},
                      CommandLineCase{"OneCharacter", "x", 3, 14, 2022, 2, 2022, 3, 2022, "03/16/2022"},
                      CommandLineCase{"Dashes", "3-15-2022", 3, 14, 2022, 2, 2022, 3, 2022, "3/15/2022"},
                      CommandLineCase{"TwoDigitYear", "3/15/85", 3, 12, 2085, 2, 2085, 3, 2085, "3/15/85"},
                      CommandLineCase{"MondayAfterTheFifteenth", "03/22/2022", 3, 21, 2022, 3, 2022, 4, 2022,
                                      "03/22/2022"},
                      CommandLineCase{"JanuaryEarly", "1/12/2022", 1, 10, 2022, 12, 2021, 1, 2022, "1/12/2022"},
                      CommandLineCase{"DecemberLate", "12/22/2021", 12, 20, 2021, 12, 2021, 1, 2022, "12/22/2021"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& i) { return std::string(i.param.name); });

TEST(FirstMonthOfWeek, MondayOnTheFifteenthTakesTheMonthBefore) {
  struct Case { int month, day, year, first, firstYear; };
  for (const Case& c : {Case{3, 15, 2022, 2, 2022}, Case{3, 16, 2022, 3, 2022}, Case{1, 10, 2022, 12, 2021},
                        Case{1, 15, 2022, 12, 2021}, Case{12, 20, 2021, 12, 2021}, Case{1, 16, 2022, 1, 2022}}) {
    int16_t month = 0, year = 0;
    main_window::FirstMonthOfWeek(c.month, c.day, c.year, month, year);
    EXPECT_EQ(month, c.first) << c.month << "/" << c.day;
    EXPECT_EQ(year, c.firstYear) << c.month << "/" << c.day;
  }
}

TEST_F(CalendarStart, TheSampleWeekShowsItsAppointments) {
  ASSERT_TRUE(Shown("03/15/2022"));
  EXPECT_EQ(view.At(1, 1).text, "ANDM");
  EXPECT_EQ(view.At(1, 2).text, "BAKTL");
  EXPECT_EQ(view.At(1, 2).top, view.TimeLabelTop(2) + 120);  // 10:30 in the 10:00 row
  EXPECT_EQ(view.At(1, 5).text, ".staff meeting");
  EXPECT_EQ(view.At(2, 2).text, "DELR/CANC");
  EXPECT_EQ(view.At(4, 0).text, "Vacation");
  EXPECT_EQ(view.At(5, 7).text, "BAKTL");
  EXPECT_EQ(view.weekdayCaptions[0], "Mon:  14");
  EXPECT_EQ(view.weekdayCaptions[6], "Sun:  20");
  EXPECT_EQ(view.timeLabels[0], "8:00");
  EXPECT_EQ(view.timeLabels[5], "1:00");
  // The count goes in front of the engine's billing line; the two clients seen twice that
  // week are named.
  EXPECT_EQ(screen.prompts[1].rfind(" 7 clinical appts. scheduled for this week. - Billable for this week: $", 0), 0u)
      << screen.prompts[1];
  EXPECT_TRUE(screen.prompts[1].ends_with("   Duplicate appts: ANDM,BAKTL,")) << screen.prompts[1];
  EXPECT_EQ(st.clients.ListCount, 6);
  EXPECT_EQ(st.settings.ClientTerm, "Client");
  EXPECT_EQ((view.menuCaptions.at({"edit_add", -1})), "&Add new Client/Ins. Co.         Ctrl+A");
  EXPECT_EQ((view.menuCaptions.at({"Edit_List", -1})), "&Client List");
  EXPECT_EQ((view.menuCaptions.at({"Spec_UnSelA", -1})), "Select All");
  EXPECT_EQ(st.main.BillingOpts.size(), 4u);
  EXPECT_EQ(st.deposits.DepositYearOpen, 2022);
  EXPECT_EQ(st.tables.StartPassCount(), " 1");
  EXPECT_EQ(st.main.BackupDayText, "16");
}

// The program's start paints the week before its billing line is worked out; the line filled
// in afterwards is the one a display that works it out at once writes, even when the cursor
// has moved on to the other month of a week over a month's end meanwhile.
TEST_F(CalendarStart, TheBillingLineFilledAfterThePaintIsTheWeeksOwn) {
  struct Case {
    const char* week;
    int16_t cursorColumnBeforeFill;
  };
  for (const Case& c : {Case{"03/14/2022", 1}, Case{"03/14/2022", 7}, Case{"03/28/2022", 1}, Case{"03/28/2022", 7},
                        Case{"04/04/2022", 7}}) {
    SCOPED_TRACE(std::string(c.week) + ", column " + std::to_string(c.cursorColumnBeforeFill));
    st.main.PaintWeekFirst = false;
    ASSERT_TRUE(Shown(c.week));
    const std::string atOnce = screen.prompts[1];
    ASSERT_NE(atOnce.find(" - Billable for this week: $"), std::string::npos) << atOnce;
    const int16_t column = st.main.CursorColumn, day = st.main.CursorDay, slot = st.main.CursorSlot;

    st.main.PaintWeekFirst = true;
    ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
    EXPECT_TRUE(st.window.BillingLinePending);
    EXPECT_EQ(screen.prompts[1], atOnce.substr(0, atOnce.find(" - Billable"))) << "the count line alone until the paint";
    st.main.CursorColumn = c.cursorColumnBeforeFill;
    main_window::RecomputeCursorDay(st.main, st.grid);
    const int16_t movedDay = st.main.CursorDay;
    main_window::FillPendingBillingLine(st.Window());
    EXPECT_EQ(screen.prompts[1], atOnce);
    EXPECT_FALSE(st.window.BillingLinePending);
    EXPECT_EQ(st.main.CursorDay, movedDay) << "the loop's cursor stays where it is";
    // Once filled, a second fill changes nothing.
    screen.prompts[1] = "another line";
    main_window::FillPendingBillingLine(st.Window());
    EXPECT_EQ(screen.prompts[1], "another line");
    st.main.CursorColumn = column;
    st.main.CursorDay = day;
    st.main.CursorSlot = slot;
  }
}

TEST_F(CalendarStart, ConnectsTheSettingsSaveToTheFeeUpdate) {
  ASSERT_TRUE(Shown("03/15/2022"));
  ASSERT_TRUE(st.settings.Hooks.findDefaultProcedure);
  ASSERT_TRUE(st.settings.Hooks.applyDefaultFees);
  // A save with an update pending asks which clients to include; Escape keeps it pending.
  st.settings.ApplyDefaultFeesPending = 1;
  screen.dialogAnswers = {testing_support::Escape()};
  const size_t asked = screen.dialogsAsked.size();
  ASSERT_TRUE(frame::SaveUserData(st));
  ASSERT_EQ(screen.dialogsAsked.size(), asked + 1);
  EXPECT_EQ(screen.dialogsAsked.back().line2, "Which clients or insurance companies would you like included?");
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 1);
}

TEST_F(CalendarStart, KeyTables) {
  ASSERT_TRUE(Shown("3/15/2022"));
  const auto& m = st.main;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(m.FKeyCodes[static_cast<size_t>(n)], 58 + n);
    EXPECT_EQ(m.CtrlFKeyCodes[static_cast<size_t>(n)], 93 + n);
    EXPECT_EQ(m.AltFKeyCodes[static_cast<size_t>(n)], 103 + n);
  }
  EXPECT_EQ(m.FKeyCodes[0], 68);
  EXPECT_EQ(m.CtrlFKeyCodes[0], 103);
  EXPECT_EQ(m.AltFKeyCodes[0], 113);
  EXPECT_EQ(st.window.KeyNavBase, 129);
}

TEST_F(CalendarStart, DateBefore1992AsksUntilADateIsTyped) {
  screen.inputAnswers = {"march", std::string(1, '\x1b'), "3/15/2022"};
  ASSERT_TRUE(Shown("3-15-1985"));
  ASSERT_EQ(screen.inputsAsked.size(), 3u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Computer set to 3/15/1985.   Type the correct date:");
  EXPECT_EQ(screen.inputsAsked[0].defaultText, "3/15/1985");
  // A text without a separator is asked for again at once.
  EXPECT_EQ(screen.inputsAsked[1].prompt, "Computer set to march.   Type the correct date:");
  // Cancel starts a further pass, which asks with an empty head and no default.
  EXPECT_EQ(screen.inputsAsked[2].prompt, ".   Type the correct date:");
  EXPECT_EQ(screen.inputsAsked[2].defaultText, "");
  EXPECT_EQ(st.main.WeekStartDay, 14);
  EXPECT_EQ(st.main.WeekYear, 2022);
  EXPECT_EQ(st.tables.StartPassCount(), " 2");
  // The further pass still loaded the settings and the client list.
  EXPECT_EQ(st.clients.ListCount, 6);
  EXPECT_EQ(st.settings.FirstApptTime, "8:00");
  EXPECT_EQ(view.At(1, 1).text, "ANDM");
}

TEST_F(CalendarStart, PatientListIsTheFallback) {
  std::filesystem::rename(folder + "INFO/Clients.lst", folder + "INFO/patients.lst");
  ASSERT_TRUE(Shown("3/15/2022"));
  EXPECT_EQ(st.settings.ClientTerm, "patient");
  EXPECT_EQ(st.settings.UserData[43], "1");
  EXPECT_EQ(st.clients.ListCount, 6);
  EXPECT_EQ(st.window.FirstRunPending, 1);
  EXPECT_EQ((view.menuCaptions.at({"edit_add", -1})), "&Add new patient/Ins. Co.         Ctrl+A");
  EXPECT_EQ((view.menuCaptions.at({"disp_phone", -1})), "patient Phone #'s");
  EXPECT_EQ((view.menuCaptions.at({"Disp_Status", -1})), "patient $ Status");
}

TEST_F(CalendarStart, MissingDataFolderIsAskedForAndCancelLeavesTheListEmpty) {
  SetSettingsLine(12, "NOWHERE/");
  screen.dialogAnswers.push_back(testing_support::Escape());
  ASSERT_TRUE(Shown("3/15/2022"));
  ASSERT_GE(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.DialogText(0).find("is not a legal path name. Input the path for KEVRA auxiliary files."),
            std::string::npos);
  EXPECT_EQ(st.clients.ListCount, 0);
  // With no list the first-use instructions are shown.
  bool help = false;
  for (const auto& m : shownMessages) help = help || m.find("The next screen will contain an empty weekly") == 0;
  EXPECT_TRUE(help);
}

TEST_F(CalendarStart, ATypedDataFolderIsKeptForTheNextStart) {
  SetSettingsLine(12, "NOWHERE/");
  screen.dialogAnswers.push_back(testing_support::Typed(folder + "INFO/"));
  ASSERT_TRUE(Shown("3/15/2022"));
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.clients.ListCount, 6);
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(folder + "Userdata.kvr", lines));
  EXPECT_EQ(lines[11], folder + "INFO/");

  AppState next;
  testing_support::ScriptedScreen nextScreen;
  FakeCalendarView nextView;
  PrepareOther(next, nextScreen, nextView);
  ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(next), "3/15/2022"));
  EXPECT_TRUE(nextScreen.dialogsAsked.empty());
  EXPECT_EQ(next.clients.ListCount, 6);
}

// A practice whose program folder was C:\KEVRA\ on its old computer, copied over under
// another name and seeded the way the program seeds a program folder.
TEST(MovedPractice, OpensItsWeekWithNoQuestionAndNoSampleFiles) {
  testing_support::TempFolder parent;
  const std::string moved = parent.path() + "practice-moved/";
  std::error_code ec;
  std::filesystem::copy(std::string(KEVRA_SHARE_DIR) + "/sample", moved, std::filesystem::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << ec.message();
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(moved + "Userdata.kvr", lines));
  lines[11] = "C:\\KEVRA\\INFO\\";
  ASSERT_TRUE(platform::WriteTextLines(moved + "Userdata.kvr", lines));
  ASSERT_TRUE(platform::SeedProgramFolder(moved, platform::ShippedFolder()));

  AppState st;
  testing_support::ScriptedScreen screen;
  FakeCalendarView view;
  st.settings.ProgramFolder = moved;
  st.screen = &screen;
  st.main.View = &view;
  st.clients.combo = &view.combo;
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "3/15/2022"));
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(st.settings.DataFolder, moved + "INFO/");
  EXPECT_EQ(st.clients.ListCount, 6);
  EXPECT_EQ(view.At(1, 1).text, "ANDM");
  EXPECT_FALSE(platform::FolderExists(moved + "sample"));
  ASSERT_TRUE(platform::ReadTextLines(moved + "Userdata.kvr", lines));
  EXPECT_EQ(lines[11], "C:\\KEVRA\\INFO\\");  // the settings keep the text as it was
}

// The program's start paints the week before it reads the client list; once read, the list,
// the combo's items, the selected box's line and the billing line are those of a start that
// read the list first. A start that needs the list for the week itself (the alerts) reads it
// at once.
TEST_F(CalendarStart, AStartThatPaintsFirstReadsTheListAfterAsAStartWithItWould) {
  AppState eager;
  testing_support::ScriptedScreen eagerScreen;
  FakeCalendarView eagerView;
  PrepareOther(eager, eagerScreen, eagerView);
  ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(eager), "3/15/2022"));
  ASSERT_EQ(eager.clients.ListCount, 6);

  st.main.PaintWeekFirst = true;
  ASSERT_TRUE(Shown("3/15/2022"));
  EXPECT_EQ(st.clients.ListCount, 0);
  EXPECT_TRUE(clients::ListLoadPending(st.clients));
  EXPECT_EQ(view.At(1, 1).text, eagerView.At(1, 1).text);
  main_window::LoadListAfterFirstPaint(st.Engine());
  main_window::FillPendingBillingLine(st.Window());
  EXPECT_FALSE(clients::ListLoadPending(st.clients));
  EXPECT_EQ(st.clients.cboClients, eager.clients.cboClients);
  for (int i = 1; i <= eager.clients.ListCount; ++i) {
    const size_t n = static_cast<size_t>(i);
    EXPECT_EQ(st.clients.ListEntries[n], eager.clients.ListEntries[n]);
    EXPECT_EQ(st.clients.ListFiles[n], eager.clients.ListFiles[n]);
    EXPECT_EQ(st.clients.ListLastNames[n], eager.clients.ListLastNames[n]);
  }
  EXPECT_EQ(screen.Prompt(0), eagerScreen.Prompt(0));
  EXPECT_EQ(screen.Prompt(1), eagerScreen.Prompt(1));

  SetSettingsLine(58, "Y");
  AppState alerts;
  PrepareOther(alerts, screen, view);
  alerts.main.PaintWeekFirst = true;
  ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(alerts), "3/15/2022"));
  EXPECT_FALSE(clients::ListLoadPending(alerts.clients));
  EXPECT_EQ(alerts.clients.ListCount, 6);
}

// The list's lookups read a list the start left for after the week's paint before they search
// it: one run before the loop's first turn finds what it finds after a start that read the
// list first, and the list is then in as that start has it.
TEST_F(CalendarStart, TheListsLookupsReadAListLeftForAfterThePaintFirst) {
  struct Reader {
    const char* name;
    std::function<int16_t(AppState&)> find;  // the entry found for Delgado, Rosa
  };
  const Reader readers[] = {
      {"FindClient by code",
       [](AppState& s) {
         std::string code = "DELR";
         int16_t index = 0;
         clients::FindClient(s.clients, *s.screen, code, index, 1);
         return index;
       }},
      {"FindNameInList by last name",
       [](AppState& s) {
         std::string text = "delgado";
         int16_t index = -1;
         clients::FindNameInList(s.NameEntry(), index, text);
         return text == "DELR" ? index : int16_t{-1};
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    AppState fresh;
    testing_support::ScriptedScreen freshScreen;
    FakeCalendarView freshView;
    PrepareOther(fresh, freshScreen, freshView);
    fresh.main.PaintWeekFirst = true;
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(fresh), "3/15/2022"));
    ASSERT_TRUE(clients::ListLoadPending(fresh.clients));
    const size_t messages = freshScreen.messagesShown.size(), inputs = freshScreen.inputsAsked.size();
    const int16_t found = r.find(fresh);
    EXPECT_FALSE(clients::ListLoadPending(fresh.clients));
    EXPECT_EQ(fresh.clients.ListCount, 6);
    ASSERT_GE(found, 1);
    EXPECT_EQ(fresh.clients.ListFiles[static_cast<size_t>(found)], "DELR");
    // A name in the list is found without a question.
    EXPECT_TRUE(freshScreen.dialogsAsked.empty());
    EXPECT_EQ(freshScreen.messagesShown.size(), messages);
    EXPECT_EQ(freshScreen.inputsAsked.size(), inputs);
    EXPECT_EQ(freshScreen.unexpected, 0);
  }
}

TEST_F(CalendarStart, StartUpAlertListOnlyForYOrBAndOnlyOncePerRun) {
  struct Case { const char* line58; int shownTimes; };
  for (const Case& c : {Case{"y", 1}, Case{"B", 1}, Case{"Yes", 0}, Case{"N", 0}}) {
    SCOPED_TRACE(c.line58);
    SetSettingsLine(58, c.line58);
    AppState fresh;
    fresh.settings.ProgramFolder = folder;
    fresh.screen = &screen;
    fresh.main.View = &view;
    fresh.clients.combo = &view.combo;
    fresh.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    shownMessages.clear();
    const size_t before = screen.dialogsAsked.size();
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(fresh), "3/15/2022"));
    // A restart (a user switch, a jump) does not show it again.
    fresh.tables.StartWeekDate() = "4/20/2022";
    ASSERT_EQ(main_window::RestartPass(testing_support::StartPartsOf(fresh)), main_window::PassResult::kShown);
    int alerts = 0;
    for (size_t i = before; i < screen.dialogsAsked.size(); ++i)
      alerts += screen.dialogsAsked[i].line1 == "There are no Alerts set.";
    EXPECT_EQ(alerts, c.shownTimes);
    EXPECT_EQ(fresh.main.WeekStartDay, 18);
  }
}

TEST_F(CalendarStart, RestartKeepsTheSettingsAndListInMemory) {
  ASSERT_TRUE(Shown("3/15/2022"));
  st.settings.FirstApptTime = "9:00";  // changed in memory, not in the file
  st.clients.ListCount = 2;
  st.tables.StartWeekDate() = "3/22/2022";
  ASSERT_EQ(main_window::RestartPass(testing_support::StartPartsOf(st)), main_window::PassResult::kShown);
  EXPECT_EQ(st.main.SlotStartTimes[0], 900);
  EXPECT_EQ(st.clients.ListCount, 2);
  EXPECT_EQ(st.main.BillingOpts.size(), 4u);
  EXPECT_EQ(st.tables.StartPassCount(), " 2");
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.NextMonth, 4);
}

TEST_F(CalendarStart, RebuiltFileNamesAreUniqueInTheList) {
  st.clients.ListCount = 3;
  st.clients.ListEntries[1] = "Anderson, Mary";
  st.clients.ListEntries[2] = "Anderson, Mark";
  st.clients.ListEntries[3] = "";
  st.clients.ListFiles.Set(3, "KEPT");
  main_window::RebuildListFileNames(st, st.clients);
  EXPECT_FALSE(st.clients.ListFiles[1].empty());
  EXPECT_FALSE(st.clients.ListFiles[2].empty());
  EXPECT_NE(base::UCase(st.clients.ListFiles[1]), base::UCase(st.clients.ListFiles[2]));
  EXPECT_EQ(st.clients.ListFiles[3], "KEPT");
}

TEST_F(CalendarStart, RebuiltFileNamesStayApartPastTheNumberingsEnd) {
  struct Case {
    const char* line;
    int copies;
  } cases[] = {
      {"Robert, Al\\ROBERT*", 30},
      {"Smith, John", 150},
      {"Robert, Al\\ROBERT", 30},
      {"O, X", 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    AppState fresh;
    testing_support::ScriptedScreen quiet;
    fresh.screen = &quiet;
    auto& l = fresh.clients;
    l.ListCount = c.copies;
    for (int i = 1; i <= c.copies; ++i) l.ListEntries[i] = c.line;
    main_window::RebuildListFileNames(fresh, fresh.clients);
    // The fixture is meant to run the numbering out: it says so each time.
    EXPECT_FALSE(quiet.messagesShown.empty());
    std::set<std::string> files;
    for (int i = 1; i <= c.copies; ++i) {
      EXPECT_TRUE(platform::IsSafeName(l.ListFiles[i])) << l.ListFiles[i];
      EXPECT_LE(l.ListFiles[i].size(), 8u) << l.ListFiles[i];
      EXPECT_TRUE(files.insert(base::UCase(l.ListFiles[i])).second) << "shared: " << l.ListFiles[i];
    }
  }
}

TEST_F(CalendarStart, LeftoverTemporaryFilesOfKilledSavesGoAtStart) {
  const std::vector<std::string> leftovers = {folder + ".Userdata.kvr.0a1b2c3d.tmp~",
                                              folder + "INFO/.Clients.lst.12345678.tmp~"};
  const time_t old = ::time(nullptr) - 2 * main_window::kLeftoverTempAgeSeconds;
  for (const auto& path : leftovers) {
    ASSERT_TRUE(platform::ReplaceFile(path, "half a save"));
    struct timespec times[2] = {{old, 0}, {old, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  ASSERT_TRUE(Shown("3/15/2022"));
  for (const auto& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(platform::FileExists(folder + "INFO/Clients.lst"));
}

}  // namespace

namespace {

// The calendar's start prepares the print engine's page-end text itself.
TEST_F(CalendarStart, PreparesThePageEndText) {
  ASSERT_TRUE(st.print.FormFeed.empty());
  ASSERT_TRUE(Shown("3/15/2022"));
  EXPECT_EQ(st.print.FormFeed, "\x0c");
}

}  // namespace
