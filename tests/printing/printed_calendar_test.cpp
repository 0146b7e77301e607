#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "printing/print_sends.h"
#include "printing/printed_calendar.h"

namespace {

using print_test::Count;
using testing_support::Escape;
using testing_support::Typed;

class PrintedCalendarTest : public ::testing::Test, protected print_test::SendsFixture {
 protected:
  void SetUp() override {
    auto& m = st.main;
    m.ShownMonth = 1;
    m.ShownYear = 2004;
    m.NextMonth = 2;
    m.NextMonthYear = 2004;
    m.WeekStartDay = 5;  // Monday 5 January 2004
    for (int r = 0; r < 17; ++r) m.SlotTimeText[static_cast<size_t>(r)] = std::to_string(8 + r / 2) + (r % 2 ? ":30" : ":00");
    st.settings.UserData[17] = "3X5";
  }
  void Put(int day, int row, const std::string& text, const std::string& note = "") {
    st.grid.SlotText(day, row) = text;
    st.grid.SlotNote(day, row) = note;
  }
  // Prints grid days first..last; gives back what PrintCalendar left in them.
  std::pair<int16_t, int16_t> Print(int16_t first, int16_t last) {
    std::string answer;
    printing::PrintCalendar(st.PrintParts(), st.grid, first, last, answer);
    return {first, last};
  }
  // The day numbers of the date heads of each sheet's header line (0 = no right page).
  std::vector<std::pair<int, int>> SheetDays() const {
    std::vector<std::pair<int, int>> out;
    const std::regex head(" (\\d+) [A-Z]{3}/\\d\\d");
    for (const std::string& t : sent) {
      if (t.find("/04   ") == std::string::npos) continue;
      std::vector<int> days;
      for (auto it = std::sregex_iterator(t.begin(), t.end(), head); it != std::sregex_iterator(); ++it)
        days.push_back(std::stoi((*it)[1].str()));
      out.emplace_back(days.at(0), days.size() > 1 ? days[1] : 0);
    }
    return out;
  }
};

TEST_F(PrintedCalendarTest, TwoUpSheetOfASmallPage) {
  Put(5, 0, "Doe  ", "for all" + calendar_data::EntryNoteSeparator() + "today");
  Print(5, 11);
  // W0 30, L 2 (of 2.5 columns), P 0, M 28, W 30; T 1 of the quarter inch.
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0], " 5 JAN/04   Mon[Tab( 28);| [Tab( 58);|");
  EXPECT_EQ(sent[1], "[Tab( 28);|[Tab( 58);|\r");
  EXPECT_EQ(sent[4], "8:00 Doe today[Tab( 28);|[Tab( 58);|\r");
  // 17 rows, then border lines up to line H - T = 29, the bottom rule and the page end.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "[Tab( 28);|[Tab( 58);|\r"), 3 + 9);
  EXPECT_EQ(sent.back(), "\f");
  std::string bottom;
  for (int k = 1; k <= 57; ++k) bottom += "[Tab(" + base::StrNum(k) + ");_";
  EXPECT_EQ(sent[sent.size() - 2], bottom + "[Tab( 58);|\r");
}

TEST_F(PrintedCalendarTest, PageSizesAndMargins) {
  Put(5, 0, "Doe");
  st.settings.UserData[17] = "4.5 x 7";  // one-up: W 0, I 0, P = 10 - L
  Print(5, 5);
  EXPECT_EQ(st.settings.UserData[17], "4.5 X 7");
  EXPECT_EQ(sent.at(0), std::string(8, ' ') + " 5 JAN/04   Mon[Tab( 43);| [Tab( 43);|");
  EXPECT_EQ(sent.at(4), std::string(8, ' ') + "8:00 Doe [Tab( 43);|[Tab( 43);|\r");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "[Tab( 43);|[Tab( 43);|\r"), 3 + (41 - 21 + 1));

  // An old line holding the height only takes the width of the statement page.
  sent.clear();
  st.settings.UserData[17] = "5";
  st.settings.UserData[19] = "3";
  Print(5, 5);
  EXPECT_EQ(st.settings.UserData[17], "3X5");
  EXPECT_EQ(st.settings.UserData[19], "8.5 X 11");
  EXPECT_EQ(sent.at(0), " 5 JAN/04   Mon[Tab( 28);| [Tab( 58);|");

  // No left margin yet: asked, and a cleared answer is taken as 0 (one column).
  sent.clear();
  st.settings.UserData[18] = "";
  screen.dialogAnswers.push_back(Typed(""));
  std::string answer;
  int16_t first = 5, last = 5;
  printing::PrintCalendar(st.PrintParts(), st.grid, first, last, answer);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line4, "What is the minimum left margin that your printer can print? (in inches)");
  EXPECT_EQ(screen.dialogsAsked[0].answer, ".25");
  EXPECT_EQ(st.settings.UserData[18], "0");
  EXPECT_EQ(answer, "0");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(sent.at(0), " 5 JAN/04   Mon[Tab( 29);| [Tab( 59);|");

  // Escape leaves the settings as they were and prints nothing.
  sent.clear();
  st.settings.UserData[18] = "";
  screen.dialogAnswers.push_back(Escape());
  Print(5, 5);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(st.settings.UserData[18], "");
}

TEST_F(PrintedCalendarTest, DaysWithoutAppointmentsAreLeftOut) {
  Put(6, 2, "Roe>");
  Put(6, 3, "Moe >  ");
  Put(7, 0, "   ");
  EXPECT_EQ(Print(6, 7), (std::pair<int16_t, int16_t>{6, 7}));
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "no appointments!");
}

TEST_F(PrintedCalendarTest, BookletOrderPrintsEveryDayOnce) {
  struct Case {
    int n;
    std::vector<std::pair<int, int>> sheets;
  };
  const Case cases[] = {
      {1, {{5, 0}}},
      {4, {{5, 8}, {6, 7}}},
      {7, {{5, 0}, {6, 11}, {7, 10}, {8, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    sent.clear();
    for (int d = 1; d <= 59; ++d) st.grid.SlotText(d, 0) = d >= 5 && d < 5 + c.n ? "Doe" : "";
    // The four-week range of a Monday early in the month starts before the grid.
    const auto left = Print(5 - 7, 5 + 20);
    EXPECT_EQ(SheetDays(), c.sheets);
    EXPECT_EQ(left, (std::pair<int16_t, int16_t>{static_cast<int16_t>(c.sheets.back().first),
                                                 static_cast<int16_t>(c.sheets.back().second)}));
    EXPECT_EQ(Count(Joined(), "\f"), static_cast<int>(c.sheets.size()));
  }
  // A day of the next month is dated in it; the range ends with the loaded months.
  sent.clear();
  for (int d = 1; d <= 59; ++d) st.grid.SlotText(d, 0) = "";
  Put(33, 0, "Doe");
  Put(63, 0, "Beyond");
  Print(30, 63);
  ASSERT_EQ(SheetDays().size(), 1u);
  EXPECT_EQ(sent.at(0).rfind(" 2 FEB/04   Mon", 0), 0u) << sent.at(0);
}

TEST_F(PrintedCalendarTest, SlotTextsRuleAndTimes) {
  st.main.SlotTimeText[0] = "7:30";
  st.settings.UserData[20] = "0";
  Put(5, 1, "VAC", "x" + calendar_data::EntryNoteSeparator() + "away");
  st.grid.SlotNums(5, 1, calendar_data::kStatus) = 1000;
  Put(6, 2, "Roe", "all" + calendar_data::EntryNoteSeparator() + "\xf0proc\xf0talk" + calendar_data::EntryNoteSeparator());
  st.grid.SlotNums(6, 3, calendar_data::kTime) = 1330;
  Put(6, 3, "Poe");
  st.main.SlotTimeText[4] = "14:00";
  Print(5, 6);
  std::string rule;
  for (int k = 1; k <= 58; ++k) rule += "[Tab(" + base::StrNum(k) + ");_";
  ASSERT_GE(sent.size(), 9u);
  EXPECT_EQ(sent[0], rule + "\r");
  EXPECT_EQ(sent[1], " 5 JAN/04   Mon[Tab( 28);|  6 JAN/04   Tues[Tab( 58);|");
  // Empty slots of both pages show their row's own time.
  EXPECT_EQ(sent[5], "7:30  [Tab( 28);|[Tab( 29);7:30  [Tab( 58);|\r");
  EXPECT_EQ(sent[6], "8:30 Vacation away[Tab( 28);|[Tab( 29);8:30  [Tab( 58);|\r");
  EXPECT_EQ(sent[7], "9:00  [Tab( 28);|[Tab( 29);9:00 Roe talk[Tab( 58);|\r");
  EXPECT_EQ(sent[8], "9:30  [Tab( 28);|[Tab( 29);1:30 Poe [Tab( 58);|\r");
  EXPECT_EQ(sent[9], "2:00  [Tab( 28);|[Tab( 29);2:00  [Tab( 58);|\r");
}

}  // namespace
