/*
 * Checks how the grid keeps two neighbouring months in memory and slides to another pair as the
 * shown week moves. The tests write month files to a temporary folder, load a window, show a
 * Monday and then ask for the next or previous month, checking the window, the slots and the saved
 * files. Grid days run on through both months: behind March, April 18 is day 31 + 18 = 49. A month
 * that leaves the window is saved first, and a slide whose save fails must leave everything where
 * it was.
 */
#include "main_window/month_residency.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calendar_data/month_load.h"
#include "main_window/fake_calendar_view.h"
#include "main_window/main_window_test_support.h"
#include "main_window/week_display.h"

namespace {

using main_window_test::MonthFile;
using main_window_test::Rec;

// The three-argument ShowMonday hides the base version and fixes the cursor column at 3, the
// Wednesday. That is why the window test expects the cursor at Monday plus 2.
class Residency : public main_window_test::TempFolderTest {
 protected:
  // The shown week, its cursor column 3.
  void ShowMonday(int month, int day, int year) { TempFolderTest::ShowMonday(month, day, year, 3); }
};

struct WindowCase {
  const char* name;
  int shown, year;           // window (shown, shown + 1) of that year
  int monthOfMonday, monday, mondayYear;
  bool forward;              // EnsureNextMonthLoaded, else EnsurePreviousMonthLoaded
  // The offset turns a day of the month into a grid day. It is 0 while the Monday lies in the
  // first month and the first month's length otherwise: for April 11 behind March it is 31, and
  // the cursor day is 11 + 2 + 31 = 44.
  int expShown, expShownYear, expNext, expOffset;
};

class ResidencyWindow : public Residency, public ::testing::WithParamInterface<WindowCase> {};

// The cases sit on both sides of each limit. Going forward, April 11 stays and April 18 slides;
// going back, March 16 stays and March 15 slides. After a slide back the same Monday is in the
// second half, so its offset becomes February's 28.
TEST_P(ResidencyWindow, KeepsTheMondaysMonthResident) {
  const WindowCase& c = GetParam();
  LoadWindow(c.shown, c.year);
  ShowMonday(c.monthOfMonday, c.monday, c.mondayYear);
  if (c.forward)
    main_window::EnsureNextMonthLoaded(st.Appointments());
  else
    main_window::EnsurePreviousMonthLoaded(st.Appointments());
  EXPECT_EQ(st.main.ShownMonth, c.expShown);
  EXPECT_EQ(st.main.ShownYear, c.expShownYear);
  EXPECT_EQ(st.main.NextMonth, c.expNext);
  EXPECT_EQ(st.grid.GridDayOffset, c.expOffset);
  EXPECT_EQ(st.main.CursorDay, c.monday + 2 + c.expOffset);
  // The value is a sum of two marks, 1 for the first half and 2 for the second, so 3 means that
  // both months are in memory.
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResidencyWindow,
    ::testing::Values(WindowCase{"AprilEighteenthSlidesForward", 3, 2022, 4, 18, 2022, true, 4, 2022, 5, 0},
                      WindowCase{"AprilEleventhStays", 3, 2022, 4, 11, 2022, true, 3, 2022, 4, 31},
                      WindowCase{"MarchMondayStays", 3, 2022, 3, 28, 2022, true, 3, 2022, 4, 0},
                      WindowCase{"JanuarySecondSlidesPastTheYearEnd", 12, 2021, 1, 2, 2022, true, 1, 2022, 2, 0},
                      WindowCase{"DecemberStays", 12, 2021, 12, 26, 2021, true, 12, 2021, 1, 0},
                      WindowCase{"MarchFifteenthSlidesBack", 3, 2022, 3, 15, 2022, false, 2, 2022, 3, 28},
                      WindowCase{"MarchSixteenthStays", 3, 2022, 3, 16, 2022, false, 3, 2022, 4, 0},
                      WindowCase{"MondayInTheMonthBefore", 3, 2022, 2, 28, 2022, false, 2, 2022, 3, 0},
                      WindowCase{"BackIntoTheYearBefore", 1, 2022, 12, 27, 2021, false, 12, 2021, 1, 0}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// March leaves, April moves from grid day 49 to 18, and May is loaded behind April's 30 days,
// which puts May 2 on day 32. The rows here start at 7:00, so a record at 800 lands in row 1 and
// one at 900 in row 2.
TEST_F(Residency, ForwardSlideSavesTheFirstMonthAndMovesTheSecond) {
  Write("MAR22.CAL", MonthFile(Rec(31, 900, "ANDM")));
  Write("APR22.CAL", MonthFile(Rec(18, 800, "BAKTL")));
  Write("MAY22.CAL", MonthFile(Rec(2, 700, "DELR")));
  LoadWindow(3, 2022);
  st.grid.SlotText(5, 4) = "EVAP";  // an edit of March's, in memory only
  st.grid.SlotNums(5, 4, 0) = 1100;
  ShowMonday(4, 18, 2022);
  main_window::EnsureNextMonthLoaded(st.Appointments());
  EXPECT_EQ(st.grid.SlotText(18, 1), "BAKTL");
  EXPECT_EQ(st.grid.SlotText(30 + 2, 0), "DELR");
  // March's slots must be emptied as well as saved, or its entries would appear under April and
  // May dates.
  EXPECT_NE(st.grid.SlotText(31, 2), "ANDM");
  EXPECT_NE(st.grid.SlotText(5, 4), "EVAP");
  // The edit was never written by the test, so finding it in the file proves that the slide saved
  // the memory. The older record has to survive in the same save.
  EXPECT_NE(Read("MAR22.CAL").find("EVAP"), std::string::npos);
  EXPECT_NE(Read("MAR22.CAL").find("ANDM"), std::string::npos);
}

// March moves behind February, so its first day depends on the leap year: 28 + 1 = 29 in 2022 and
// 29 + 1 = 30 in 2024. April drops out and has to be saved on the way.
TEST_F(Residency, BackwardSlidePutsTheFirstMonthAfterTheMonthBefore) {
  struct Case { int year, marchFirst, februaryDays; };
  for (const Case& c : {Case{2022, 29, 28}, Case{2024, 30, 29}}) {
    SCOPED_TRACE(c.year);
    const std::string yy = std::to_string(c.year % 100);
    Write("FEB" + yy + ".CAL", MonthFile(Rec(c.februaryDays, 900, "FEBX")));
    Write("MAR" + yy + ".CAL", MonthFile(Rec(1, 700, "EVAP")));
    Write("APR" + yy + ".CAL", MonthFile(Rec(30, 800, "APRX")));
    LoadWindow(3, c.year);
    ShowMonday(3, 14, c.year);
    main_window::EnsurePreviousMonthLoaded(st.Appointments());
    EXPECT_EQ(st.main.ShownMonth, 2);
    EXPECT_EQ(st.grid.SlotText(c.marchFirst, 0), "EVAP");
    EXPECT_EQ(st.grid.SlotText(c.februaryDays, 2), "FEBX");
    EXPECT_EQ(st.grid.GridDayOffset, c.februaryDays);
    EXPECT_NE(Read("APR" + yy + ".CAL").find("APRX"), std::string::npos);
    // April 30 stood on grid day 31 + 30 = 61, row 1. Scanning that row over days 1 to 63 shows
    // that it was left neither there nor on a shifted day.
    for (int d = 1; d < 64; ++d) EXPECT_NE(st.grid.SlotText(d, 1), "APRX") << d;
  }
}

// Calls the shift directly on a state set up by hand. With March's 31 days, grid day 36 becomes
// day 5. A text or a nonzero status makes a slot occupied; a time alone does not, so such a slot
// stays put and the target keeps its old content.
TEST_F(Residency, ShiftMovesOccupiedSlotsOnly) {
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2022;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2022;
  // Just the second half counts as loaded; after the shift it is the first half, hence the 1
  // expected below.
  st.grid.LoadedHalves() = 2;
  auto& g = st.grid;
  g.SlotNums(36, 0, 3) = 1000;  // vacation without a text
  g.SlotText(36, 1) = "ANDM";   // a text with status 0
  g.SlotNums(36, 1, 1) = 4;
  g.SlotNums(36, 1, 5) = 17;
  g.SlotNums(36, 2, 0) = 900;   // nothing but a time: not occupied
  g.SlotNums(5, 2, 0) = 1100;
  g.LoadMode = 2;
  main_window::ShiftGridHalves(st.main, st.grid, st.tables);
  EXPECT_EQ(g.SlotNums(5, 0, 3), 1000);
  EXPECT_EQ(g.SlotNums(36, 0, 3), 0);
  EXPECT_EQ(g.SlotText(5, 1), "ANDM");
  EXPECT_EQ(g.SlotNums(5, 1, 1), 4);
  EXPECT_EQ(g.SlotNums(5, 1, 5), 17);
  EXPECT_EQ(g.SlotText(36, 1), "");
  // An emptied slot holds -1 in this field, not 0, so clearing a slot is more than zeroing its
  // numbers.
  EXPECT_EQ(g.SlotNums(36, 1, 5), -1);
  EXPECT_EQ(g.SlotNums(5, 2, 0), 1100);  // the unoccupied slot did not move
  EXPECT_EQ(g.SlotNums(36, 2, 0), 900);
  EXPECT_EQ(g.LoadedHalves(), 1);
  EXPECT_EQ(st.main.ShownMonth, 4);
  EXPECT_EQ(st.main.NextMonth, 0);
}

TEST_F(Residency, AMonthWhoseSaveFailsStaysInMemory) {
  Write("MAR22.CAL", MonthFile(Rec(31, 900, "ANDM")));
  Write("APR22.CAL", MonthFile(Rec(18, 800, "BAKTL")));
  LoadWindow(3, 2022);
  st.grid.SlotText(5, 4) = "EVAP";
  // The month file cannot be replaced (a folder stands in its place).
  std::filesystem::remove(folder + "MAR22.CAL");
  // A directory with the file's name makes replacing the file fail.
  std::filesystem::create_directory(folder + "MAR22.CAL");
  screen.dialogAnswers.push_back(testing_support::Escape());
  ShowMonday(4, 18, 2022);
  main_window::EnsureNextMonthLoaded(st.Appointments());
  // The window, both halves and the unsaved edit must stay in place, because after the failed save
  // the memory holds the one copy of that edit.
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.NextMonth, 4);
  EXPECT_EQ(st.grid.SlotText(5, 4), "EVAP");
  EXPECT_EQ(st.grid.SlotText(31, 2), "ANDM");
  EXPECT_EQ(st.grid.SlotText(31 + 18, 1), "BAKTL");
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  bool told = false;
  for (const auto& msg : screen.messagesShown) told = told || msg.text.find("were NOT saved") != std::string::npos;
  EXPECT_TRUE(told);
}

// The two cases fit a span that begins 14 days before the cursor: from March 14 it reaches day 0
// and needs February, from March 15 it begins on day 1 and does not.
TEST_F(Residency, AlertSpanSlidesBackOnlyWhenItStartsBeforeTheFirstDay) {
  struct Case { int monday; int expShown; };
  for (const Case& c : {Case{14, 2}, Case{15, 3}}) {
    LoadWindow(3, 2022);
    ShowMonday(3, c.monday, 2022);
    st.main.CursorColumn = 1;
    // Run again because the cursor column was changed after ShowMonday had placed the week.
    main_window::SetWeekOffsets(st.tables, st.main, st.grid);
    st.clients.SelectedCount = 2;
    screen.dialogsAsked.clear();
    main_window::ShowAlertsAroundCursor(st.Appointments());
    EXPECT_EQ(st.main.ShownMonth, c.expShown) << c.monday;
    EXPECT_EQ(st.clients.SelectedCount, 0);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line1, "There are no Alerts set.");
  }
}

// The visit number is noted unless the text starts with ">" or a space or the status reaches 1000;
// then the result is -1. Status 999 still counts, and an empty slot notes its visit 0.
TEST_F(Residency, NotesTheCursorAppointment) {
  struct Case { std::string text; int16_t status, visit; int noted; };
  const Case cases[] = {{"ANDM", 1, 4, 4}, {">>", 0, 3, -1}, {" ANDM", 0, 3, -1}, {"ANDM", 1000, 3, -1},
                        {"", 0, 0, 0}, {"ANDM", 999, 6, 6}};
  for (const Case& c : cases) {
    st.main.CursorDay = 20;
    st.main.CursorSlot = 3;
    st.grid.SlotText(20, 3) = c.text;
    st.grid.SlotNums(20, 3, 3) = c.status;
    st.grid.SlotNums(20, 3, 1) = c.visit;
    st.grid.SlotNote(20, 3) = "note of " + c.text;
    main_window::NoteCursorAppointment(st.window, st.main, st.grid);
    EXPECT_EQ(st.window.NotedVisit, c.noted) << "'" << c.text << "' " << c.status;
    // After a -1 the other noted fields are left unchecked, as they may still hold an earlier
    // case's values.
    if (c.noted >= 0) {
      EXPECT_EQ(st.window.NotedDay, 20);
      EXPECT_EQ(st.window.NotedRow, 3);
      EXPECT_EQ(st.window.NotedNote, "note of " + c.text);
    }
  }
}

}  // namespace

namespace {

TEST_F(Residency, AlertListFillsTheWindowsAlertPanelWhileItIsShown) {
  main_window_test::FakeCalendarView view;
  st.main.View = &view;
  st.clients.combo = &view.combo;
  // A due alert on the cursor day (Wednesday March 16th, 2022) and one not due a week later.
  Write("MAR22.CAL", MonthFile(Rec(16, 900, "SMITHJ", 1, 6, 12, "#12:Call=ALERT! ") +
                                Rec(23, 1000, "DOEA", 1, 6, 2, "#9:Later=ALERT! ")));
  LoadWindow(3, 2022);
  ShowMonday(3, 14, 2022);
  screen.dialogAnswers = {testing_support::Button(2)};
  main_window::ShowAlertsAroundCursor(st.Appointments());
  ASSERT_EQ(view.alertLines.size(), 2u);
  // A search with rfind from position 0 is a prefix test. Visit 12 meets the alert set for #12 and
  // gets the stars and the due flag; visit 2 has not reached #9.
  EXPECT_EQ(view.alertLines[0].first.rfind("***SMITHJ on  3/ 16 is visit No. 12: ALERT = #12:Call", 0), 0u);
  EXPECT_TRUE(view.alertLines[0].second);
  EXPECT_EQ(view.alertLines[1].first.rfind("   DOEA on  3/ 23 is visit No. 2", 0), 0u);
  EXPECT_FALSE(view.alertLines[1].second);
  EXPECT_EQ(view.alertsShown, 1);
  EXPECT_FALSE(view.alertsVisible);
  // The view is a local object and dies before the fixture's state, so the pointer to it is taken
  // back.
  st.main.View = nullptr;
}

}  // namespace
