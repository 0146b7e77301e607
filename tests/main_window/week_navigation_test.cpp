#include "main_window/week_navigation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calendar_data/month_load.h"
#include "main_window/main_window_test_support.h"
#include "main_window/month_residency.h"
#include "main_window/week_display.h"

namespace {

using main_window_test::MonthFile;
using main_window_test::Rec;

class WeekMove : public main_window_test::TempFolderTest {
 protected:
  // Month files from October of the year before to May of the year after, one appointment
  // on the 3rd of each; the window (month, month + 1) of `year` loaded.
  void LoadWindow(int month, int year) {
    const char* names[] = {"", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int y = year - 1; y <= year + 1; ++y)
      for (int mo = 1; mo <= 12; ++mo)
        Write(std::string(names[mo]) + (y % 100 < 10 ? "0" : "") + std::to_string(y % 100) + ".CAL",
              MonthFile(Rec(3, 900, "M" + std::to_string(mo))));
    TempFolderTest::LoadWindow(month, year);
  }
  void Monday(int month, int day, int year) { ShowMonday(month, day, year, 1); }
};

struct MoveCase {
  const char* name;
  int shown, year;              // the window (shown, shown + 1) of that year
  int month, day, weekYear;     // the Monday before
  int16_t key;                  // 129 back, 130 ahead, 59 F1, anything else none
  int toMonth, toDay, toYear;   // the Monday after
  int offset, cursorDay;        // GridDayOffset and CursorDay (cursor column 1)
  int shownAfter, nextAfter;    // the window after
};

class WeekMoves : public WeekMove, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WeekMoves, MondayOffsetsAndWindow) {
  const MoveCase& c = GetParam();
  LoadWindow(c.shown, c.year);
  Monday(c.month, c.day, c.weekYear);
  EXPECT_TRUE(main_window::MoveWeek(st.Appointments(), c.key));
  EXPECT_EQ(st.main.WeekMonth, c.toMonth);
  EXPECT_EQ(st.main.WeekStartDay, c.toDay);
  EXPECT_EQ(st.main.WeekYear, c.toYear);
  EXPECT_EQ(st.grid.GridDayOffset, c.offset);
  EXPECT_EQ(st.main.CursorDay, c.cursorDay);
  EXPECT_EQ(st.main.ShownMonth, c.shownAfter);
  EXPECT_EQ(st.main.NextMonth, c.nextAfter);
  // What the window holds is what its month files hold: the 3rd of each resident month.
  EXPECT_EQ(st.grid.SlotText(3, 2), "M" + std::to_string(c.shownAfter));
}

const MoveCase kMoves[] = {
    {"IntoTheSecondMonth", 3, 2022, 3, 28, 2022, 130, 4, 4, 2022, 31, 35, 3, 4},
    {"PastTheSecondMonthSlides", 3, 2022, 4, 11, 2022, 130, 4, 18, 2022, 0, 18, 4, 5},
    {"F1MovesAheadToo", 3, 2022, 3, 28, 2022, 59, 4, 4, 2022, 31, 35, 3, 4},
    {"IntoTheNewYear", 12, 2022, 12, 26, 2022, 130, 1, 2, 2023, 31, 33, 12, 1},
    {"January9LoadsNothing", 12, 2022, 1, 2, 2023, 130, 1, 9, 2023, 31, 40, 12, 1},
    {"January16LoadsNothing", 12, 2022, 1, 9, 2023, 130, 1, 16, 2023, 31, 47, 12, 1},
    {"January23Slides", 12, 2022, 1, 16, 2023, 130, 1, 23, 2023, 0, 23, 1, 2},
    {"BackIntoTheOldYear", 12, 2022, 1, 2, 2023, 129, 12, 26, 2022, 0, 26, 12, 1},
    {"LeapFebruary", 2, 2024, 2, 26, 2024, 130, 3, 4, 2024, 29, 33, 2, 3},
    {"CommonFebruary", 2, 2018, 2, 26, 2018, 130, 3, 5, 2018, 28, 33, 2, 3},
    {"BackToFebruaryMovesTheWindow", 3, 2018, 3, 5, 2018, 129, 2, 26, 2018, 0, 26, 2, 3},
    {"NoKeyNoMove", 3, 2022, 3, 14, 2022, 0, 3, 14, 2022, 0, 14, 3, 4},
};

INSTANTIATE_TEST_SUITE_P(Table, WeekMoves, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST_F(WeekMove, AMonthThatCannotBeSavedKeepsTheWeekAndTheMonths) {
  LoadWindow(3, 2022);
  st.grid.SlotText(5, 4) = "EVAP";
  std::filesystem::remove(folder + "MAR22.CAL");
  std::filesystem::create_directory(folder + "MAR22.CAL");  // the file cannot be replaced
  screen.dialogAnswers.push_back(testing_support::Escape());
  Monday(4, 11, 2022);
  EXPECT_FALSE(main_window::MoveWeek(st.Appointments(), 130));
  EXPECT_EQ(st.main.WeekMonth, 4);
  EXPECT_EQ(st.main.WeekStartDay, 11);
  EXPECT_EQ(st.grid.GridDayOffset, 31);
  EXPECT_EQ(st.main.CursorDay, 42);
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.NextMonth, 4);
  EXPECT_EQ(st.grid.SlotText(5, 4), "EVAP");
}

}  // namespace
