/*
 * Displays weeks of the calendar grid in a fake view and checks the boxes, captions, combo and
 * prompt line that result. A test first says which months are resident and which Monday is wanted,
 * then fills slots and calls ShowWeek, which reads all of that from the shared state. Slots are
 * addressed by grid day: the second month's days follow the last day of the first, so with January
 * shown 2 February is day 33. Boxes are addressed by column, 1 for Monday to 7 for Sunday, and by
 * row from 0.
 */
#include "main_window/week_display.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "main_window/fake_calendar_view.h"
#include "main_window/main_window_test_support.h"

namespace {

using main_window_test::FakeCalendarView;
using main_window_test::MonthFile;
using main_window_test::Rec;

TEST(WeekDisplayTexts, CaptionAndCountLine) {
  AppState st;
  // WeekCaption works from these tables, so they must be filled before the first caption is made.
  base::InitTextTables(st.tables);
  struct Case { int month, day, year; const char* caption; };
  for (const Case& c : {Case{1, 5, 2009, "Calendar for the Week of Monday, JAN 5, 2009"},
                        Case{3, 14, 2022, "Calendar for the Week of Monday, MAR 14, 2022"},
                        Case{12, 28, 2026, "Calendar for the Week of Monday, DEC 28, 2026"}})
    EXPECT_EQ(main_window::WeekCaption(st.tables, c.month, c.day, c.year), c.caption);
  // The number keeps a blank in front, and the prompt line checked in the tests below begins with
  // that blank too.
  EXPECT_EQ(main_window::CountLine(23), " 23 clinical appts. scheduled for this week.");
  EXPECT_EQ(main_window::CountLine(0), " 0 clinical appts. scheduled for this week.");
}

class WeekDisplay : public main_window_test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    for (int n = 0; n < 33; ++n) st.colours.ColourTable[static_cast<size_t>(n)] = 0x1000u + static_cast<uint32_t>(n);
    st.main.View = &view;
    // The combo is the view's own, so whatever the display does to it can be read back from
    // view.combo.
    st.clients.combo = &view.combo;
    // Asks for a full layout at the first display; ShowWeek sets it back to 0.
    st.main.RepaintAll = 1;
  }
  // Sets the resident months without reading a file. A next month of 0 means that only the first
  // half of the grid is loaded, 1 instead of 3 in LoadedHalves. A next month smaller than the
  // shown one lies in the following year: 12 and 1 with 2022 give January 2023.
  void Window(int shown, int year, int next) {
    st.main.ShownMonth = static_cast<int16_t>(shown);
    st.main.ShownYear = static_cast<int16_t>(year);
    st.main.NextMonth = static_cast<int16_t>(next);
    st.main.NextMonthYear = static_cast<int16_t>(next ? year + (next < shown) : 0);
    st.grid.LoadedHalves() = static_cast<int16_t>(next ? 3 : 1);
  }
  void Monday(int month, int day, int year) {
    st.main.WeekMonth = static_cast<int16_t>(month);
    st.main.WeekStartDay = static_cast<int16_t>(day);
    st.main.WeekYear = static_cast<int16_t>(year);
  }
  // The time need not be the row's own; a later one is how the tests make a late start. Field 0
  // holds the time and field 2 the procedure.
  void Put(int day, int row, int time, const std::string& text, int16_t proc = 1) {
    st.grid.SlotText(day, row) = text;
    st.grid.SlotNums(day, row, 0) = static_cast<int16_t>(time);
    st.grid.SlotNums(day, row, 2) = proc;
  }
  // Where a box of this row stands when nothing has moved it.
  int RowTop(int r) const { return FakeCalendarView::kRowTop + FakeCalendarView::kRowHeight * r; }

  FakeCalendarView view;
};

TEST_F(WeekDisplay, ColumnsFollowTheMonthEndAndTheNextMonthIsLoadedWhenSaturdayPassesIt) {
  // With Monday the 29th, Saturday is 3 February, so that month has to be loaded. With Monday the
  // 26th, Saturday is the 31st and only Sunday falls outside, which loads nothing.
  struct Case { int monday; std::vector<int> days; bool secondLoaded; };
  // January 2024 has 31 days; February's file holds an appointment on the 2nd.
  const Case cases[] = {{29, {29, 30, 31, 1, 2, 3, 4, 5}, true}, {26, {26, 27, 28, 29, 30, 31, 1, 2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monday);
    Write("FEB24.CAL", MonthFile(Rec(2, 900, "DELR")));
    // Also undoes the load of the case before, so that January alone is resident again.
    Window(1, 2024, 0);
    Monday(1, c.monday, 2024);
    Put(c.monday, 1, 800, "ANDM");
    ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(st.main.WeekWork[static_cast<size_t>(k)], c.days[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(view.weekdayCaptions[0], "Mon: " + base::StrNum(c.monday));
    EXPECT_EQ(view.weekdayCaptions[6], "Sun: " + base::StrNum(c.days[6]));
    EXPECT_EQ(st.main.NextMonth, c.secondLoaded ? 2 : 0);
    EXPECT_EQ(view.At(1, 1).text, "ANDM");
    if (c.secondLoaded) {
      EXPECT_EQ(view.At(5, 2).text, "DELR");  // Friday the 2nd: grid day 33
    } else {
      EXPECT_EQ(view.At(7, 0).text, "");  // Sunday's month is not resident: nothing shows there
    }
    EXPECT_EQ(view.weekCaption, main_window::WeekCaption(st.tables, 1, c.monday, 2024));
  }
}

TEST_F(WeekDisplay, MondayInTheSecondMonthCountsFromTheFirst) {
  Window(2, 2022, 3);
  Monday(3, 14, 2022);
  Put(28 + 16, 2, 900, "EVAP");  // Wednesday 16 March
  st.main.CursorColumn = 3;
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  EXPECT_EQ(st.grid.GridDayOffset, 28);
  // February 2022 has 28 days, so Monday 14 March is grid day 42, and the cursor in column 3
  // stands two days on, at 44.
  EXPECT_EQ(st.main.CursorDay, 14 + 2 + 28);
  EXPECT_EQ(view.At(3, 2).text, "EVAP");
  // No client file stands behind the code: the billing part names it instead of counting $0.
  EXPECT_EQ(screen.prompts[1],
            " 1 clinical appts. scheduled for this week. - Billable for this week: $     0.00   Not priced: EVAP,");
}

TEST_F(WeekDisplay, ALateStartMovesItsBoxAndTheBoxesBelowIt) {
  Window(3, 2022, 4);
  Monday(3, 14, 2022);
  Put(16, 3, 1030, "ANDM");   // Wednesday, row 10:00
  Put(16, 7, 1400, "BAKTL");  // on time: the boxes from it on stand in their rows again
  Put(15, 3, 1000, "DELR");   // Tuesday on time
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  // 10:30 in the 10:00 row is 30 of 60 minutes late, which moves the box down by half a row, 120.
  // The boxes below move with it until row 7, where the 14:00 appointment is on time.
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(view.At(3, r).top, RowTop(r) + 120) << r;
  for (int r = 7; r <= 16; ++r) EXPECT_EQ(view.At(3, r).top, RowTop(r)) << r;
  EXPECT_EQ(view.At(3, 2).top, RowTop(2));
  EXPECT_EQ(view.At(2, 3).top, RowTop(3));
  EXPECT_EQ(view.At(4, 5).top, RowTop(5));
  EXPECT_EQ(st.main.CellMinuteOffset[3][3], 30);
  EXPECT_EQ(st.main.CellMinuteOffset[2][3], 0);
  // The codes without a price are listed day by day and from the top down within a day, so
  // Tuesday's DELR comes first.
  EXPECT_EQ(screen.prompts[1], " 3 clinical appts. scheduled for this week. - Billable for this week: $     0.00"
                               "   Not priced: DELR,ANDM,BAKTL,");

  // The next week of the same column has no late start: its boxes stand in their rows again.
  Monday(3, 21, 2022);
  Put(23, 1, 800, "EVAP");
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  // The first display cleared RepaintAll, so no new layout puts the boxes back; the display itself
  // has to undo last week's shift.
  for (int r = 0; r <= 16; ++r) EXPECT_EQ(view.At(3, r).top, RowTop(r)) << r;
}

TEST_F(WeekDisplay, OffsetAcrossAnHourInA45MinuteGrid) {
  calendar_data::BuildTimeSlotTables(st.main, "8:15", 45);  // 8:15, 9:00, 9:45, 10:30 ...
  st.settings.SlotMinutes = 45;
  Window(3, 2022, 4);
  Monday(3, 14, 2022);
  Put(14, 2, 1015, "ANDM");
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  // The lateness is counted in minutes and not as a difference of clock numbers: 10:15 is 30
  // minutes after 9:45, though 1015 - 945 is 70. That is two thirds of a 45 minute row, hence 160
  // below.
  EXPECT_EQ(st.main.CellMinuteOffset[1][2], 30);
  EXPECT_EQ(view.At(1, 2).top, RowTop(2) + 160);
}

TEST_F(WeekDisplay, ATimeBeforeTheFirstRowClearsTheBox) {
  Window(3, 2022, 4);
  Monday(3, 14, 2022);
  Put(17, 0, 630, "OLDX");
  // Old text is put in the box first, so an empty box afterwards shows that it was cleared and not
  // merely left alone.
  view.At(4, 0).text = "text of another week";
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  EXPECT_EQ(view.At(4, 0).text, "");
  // The slot before the first row is neither counted nor shown, but it is still in the week.
  EXPECT_EQ(screen.prompts[1],
            " 0 clinical appts. scheduled for this week. - Billable for this week: $     0.00   Not priced: OLDX,");
}

TEST_F(WeekDisplay, AWeekWhoseMondayIsNotResidentShowsNothing) {
  Window(3, 2022, 4);
  Monday(5, 2, 2022);
  // Fills the 31 days of March and the 30 of April, so that a May day wrongly taken for any
  // resident day would show its text.
  for (int d = 1; d <= 61; ++d) Put(d, 0, 700, "M" + std::to_string(d));
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(view.At(k, 0).text, "") << k;
}

TEST_F(WeekDisplay, ComboOverTheSelectedBoxAndTheWeekKeptForRestarts) {
  // A selected slot is row * 7 + column - 1: 9 is Wednesday in row 1, 13 is Sunday in row 1, and
  // 113 is Tuesday in row 16, the last row, where the box is not selected again.
  struct Case { int selected; bool sunday; bool reselected; };
  for (const Case& c : {Case{9, false, true}, Case{13, true, true}, Case{113, false, false}}) {
    SCOPED_TRACE(c.selected);
    // The new value goes into the same object, so the pointers set in SetUp stay good.
    view = FakeCalendarView();
    st.main.RepaintAll = 1;
    Window(3, 2022, 4);
    Monday(3, 14, 2022);
    // Both dates start on a Wednesday; the display must replace the start date with the Monday of
    // the week shown.
    st.tables.StartWeekDate() = "3/16/2022";
    st.window.StartDateCopy = "3/16/2022";
    st.main.SelectedSlot = static_cast<int16_t>(c.selected);
    Put(14 + c.selected % 7, c.selected / 7, 700 + 100 * (c.selected / 7), "ANDM");
    ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
    const auto& box = view.boxes[static_cast<size_t>(c.selected)];
    // Only in the Sunday column does the combo move left, by 0.45 of a box width.
    const int shift = c.sunday ? static_cast<int>(0.45 * view.boxes[0].width) : 0;
    EXPECT_EQ(view.combo.left, box.left - shift);
    EXPECT_EQ(view.combo.top, box.top);
    EXPECT_EQ(view.combo.text, "ANDM");
    EXPECT_EQ(view.selected, c.reselected ? c.selected : -1);
    EXPECT_EQ(st.tables.StartWeekDate(), "3/14/2022");
    EXPECT_EQ(st.main.RepaintAll, 0);
    // Seventeen rows of seven use boxes 0 to 118, so box 119 has no slot and stays hidden.
    EXPECT_FALSE(view.boxes[119].visible);
  }
}

TEST_F(WeekDisplay, LayoutPutsTheColumns105TwipsApart) {
  Window(3, 2022, 4);
  Monday(3, 14, 2022);
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  // (9750 - 735 - 495 - 135) / 7 = 1197
  EXPECT_EQ(st.main.DayColumnWidth, 1197);
  // Each column begins 1302 after the one before, its width and the gap: the first at 600, the
  // second at 1902, the seventh at 8412.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(view.weekdayLeft[static_cast<size_t>(k)], 495 + 105 + k * (1197 + 105)) << k;
  EXPECT_EQ(view.At(7, 16).left, view.weekdayLeft[6]);
  EXPECT_EQ(view.layouts, 1);
  EXPECT_EQ(view.paints, 1);
  // Without RepaintAll the next display keeps the layout.
  ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print));
  EXPECT_EQ(view.layouts, 1);
}

}  // namespace
