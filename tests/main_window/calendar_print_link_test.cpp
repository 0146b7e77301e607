#include "main_window/calendar_print_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main_window/loop_test_support.h"
#include "main_window/main_window_test_support.h"
#include "main_window/run_calendar.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"

namespace {

using main_window::LoopEntry;
using main_window::RangeResult;
using main_window_test::MonthFile;
using main_window_test::Rec;
using testing_support::Button;
using testing_support::Typed;

// ---- The day ranges ----

struct RangeCase {
  const char* name;
  int shown, year;             // the loaded window (shown, shown + 1) of that year
  int mondayMonth, monday, mondayYear;
  int first, last;             // the range handed to the calendar print
  int expShown, expNext;       // the window afterwards
  const char* savedFile;       // the month that left memory (written with its edit), or ""
};

class FourWeeks : public main_window_test::TempFolderTest, public ::testing::WithParamInterface<RangeCase> {};

std::string MonthName(int month, int year) {
  static const char* const names[] = {"", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  return std::string(names[month]) + std::to_string(year % 100 / 10) + std::to_string(year % 10) + ".CAL";
}

TEST_P(FourWeeks, BringsInTheMonthsAndStaysInsideThem) {
  const RangeCase& c = GetParam();
  const int nextMonth = c.shown == 12 ? 1 : c.shown + 1, nextYear = c.shown == 12 ? c.year + 1 : c.year;
  Write(MonthName(c.shown, c.year), MonthFile(Rec(2, 900, "FIRSTM")));
  Write(MonthName(nextMonth, nextYear), MonthFile(Rec(3, 900, "SECONDM")));
  LoadWindow(c.shown, c.year);
  ShowMonday(c.mondayMonth, c.monday, c.mondayYear, 1);
  // An edit in memory only: a month that leaves the grid must take it to its file.
  st.grid.SlotText(2, 4) = "EDITED";
  st.grid.SlotNums(2, 4, 0) = 1100;
  const int days = st.tables.MonthDays[static_cast<size_t>(st.main.ShownMonth)];
  st.grid.SlotText(days + 3, 4) = "EDITED";
  st.grid.SlotNums(days + 3, 4, 0) = 1100;

  int16_t first = -1, last = -1;
  ASSERT_EQ(main_window::FourWeekRange(st.Appointments(), first, last), RangeResult::kReady);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(last, c.last);
  EXPECT_EQ(last - first, 27);
  EXPECT_GE(first, 1);
  const int loaded = st.tables.MonthDays[static_cast<size_t>(st.main.ShownMonth)] +
                     st.tables.MonthDays[static_cast<size_t>(st.main.NextMonth)];
  EXPECT_LE(last, loaded);
  EXPECT_EQ(st.main.ShownMonth, c.expShown);
  EXPECT_EQ(st.main.NextMonth, c.expNext);
  EXPECT_EQ(st.grid.LoadedHalves(), 3);
  if (*c.savedFile != '\0') {
    EXPECT_NE(Read(c.savedFile).find("EDITED"), std::string::npos) << c.savedFile;
  } else {
    EXPECT_EQ(Read(MonthName(c.shown, c.year)).find("EDITED"), std::string::npos);
    EXPECT_EQ(Read(MonthName(nextMonth, nextYear)).find("EDITED"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FourWeeks,
    ::testing::Values(
        // 6 March 2023: the range starts in February, which comes in before March.
        RangeCase{"MondaySixthBringsTheMonthBefore", 3, 2023, 3, 6, 2023, 27, 54, 2, 3, "APR23.CAL"},
        // 7 August 2023: day index 0 is no day, so the 7th needs July as well.
        RangeCase{"MondaySeventhBringsTheMonthBefore", 8, 2023, 8, 7, 2023, 31, 58, 7, 8, "SEP23.CAL"},
        RangeCase{"MondayEighthStays", 5, 2023, 5, 8, 2023, 1, 28, 5, 6, ""},
        // 14 August 2023 after July: 31 + 14 + 20 would pass the loaded days.
        RangeCase{"FourteenthOfTheSecondMonthSlidesForward", 7, 2023, 8, 14, 2023, 7, 34, 8, 9, "JUL23.CAL"},
        RangeCase{"DecemberJanuarySlidesIntoTheNewYear", 12, 2023, 1, 15, 2024, 8, 35, 1, 2, "DEC23.CAL"},
        RangeCase{"DecemberMondayStays", 12, 2023, 12, 18, 2023, 11, 38, 12, 1, ""}),
    [](const ::testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

TEST_F(FourWeeks, AMonthThatCannotBeSavedStopsThePrint) {
  Write("JUL23.CAL", MonthFile(Rec(2, 900, "FIRSTM")));
  Write("AUG23.CAL", MonthFile(Rec(3, 900, "SECONDM")));
  LoadWindow(7, 2023);
  st.grid.SlotText(5, 4) = "EDITED";
  // July's file cannot be replaced (a folder stands in its place).
  std::filesystem::remove(folder + "JUL23.CAL");
  std::filesystem::create_directory(folder + "JUL23.CAL");
  screen.dialogAnswers.push_back(testing_support::Escape());
  ShowMonday(8, 14, 2023, 1);
  int16_t first = -1, last = -1;
  EXPECT_EQ(main_window::FourWeekRange(st.Appointments(), first, last), RangeResult::kNotPrinted);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(st.main.ShownMonth, 7);
  EXPECT_EQ(st.main.NextMonth, 8);
  EXPECT_EQ(st.grid.SlotText(5, 4), "EDITED");
  bool told = false;
  for (const auto& msg : screen.messagesShown) told = told || msg.text.find("were NOT saved") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(FourWeeks, OneWeekIsTheShownWeek) {
  LoadWindow(7, 2023);
  ShowMonday(8, 14, 2023, 1);
  int16_t first = 0, last = 0;
  main_window::OneWeekRange(st.main, st.grid, first, last);
  EXPECT_EQ(first, 31 + 14);
  EXPECT_EQ(last, 31 + 20);
}

// ---- The letters ----

class PrintLink : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    StartedCalendar::SetUp();
    st.print.Device = &printer;
    st.tables.PrinterAnswer() = "Y";
    printing::SetPrinterControlChars(st.print);
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
  }
  // The command as the dispatcher hands it on, then the link.
  LoopEntry Run(int16_t command) {
    st.input.PostCommandCode(command);
    st.input.PostKeyCode(1);
    LoopEntry e = main_window::RunLoopEntry(st, loop, host, LoopEntry::kDispatch);
    if (e != LoopEntry::kPrintLink) return e;
    return main_window::RunLoopEntry(st, loop, host, e);
  }
  bool Sent(const std::string& part) const {
    for (const auto& s : sent)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
  platform::RecordingPrinter printer;
  std::vector<std::string> sent;
};

TEST_F(PrintLink, ClientStatusPrintsAsTheReceivablesCheck) {
  Select(7);  // Monday 9:00, ANDM
  ASSERT_EQ(Run(504), LoopEntry::kTop);
  const std::vector<std::string> receivables = sent;
  const size_t asked = screen.dialogsAsked.size();
  ASSERT_FALSE(receivables.empty());
  sent.clear();
  Select(7);
  ASSERT_EQ(Run(306), LoopEntry::kTop);
  EXPECT_EQ(sent, receivables);
  EXPECT_EQ(screen.dialogsAsked.size(), 2 * asked);
}

TEST_F(PrintLink, AlertSummaryNeverReachesThePrintCommand) {
  // The dispatcher shows the alert list itself and goes on after a week move; the print
  // link (and with it the print command) is never entered.
  const int shown = view.alertsShown;
  st.input.PostCommand(frame::Command::kAlertSummary);
  st.input.PostKeyCode(1);
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kDispatch), LoopEntry::kAfterWeekMove);
  EXPECT_GT(view.alertsShown, shown);
  EXPECT_EQ(st.main.TypedSlotText.find("U"), std::string::npos);
}

TEST_F(PrintLink, TestMarksRedrawTheWeekAndAQuickSummaryStays) {
  view.weekCaption.clear();
  ASSERT_EQ(Run(505), LoopEntry::kTop);
  EXPECT_FALSE(sent.empty());  // the test marks
  EXPECT_EQ(view.weekCaption, "Calendar for the Week of Monday, MAR 14, 2022");

  // A quick summary: the statement run answers "U" with the summary flag set.
  view.weekCaption.clear();
  Select(7);
  st.main.SetReportFlag(1, 1);
  st.main.SetReportFlag(2, 1);
  ASSERT_EQ(Run(504), LoopEntry::kTop);
  EXPECT_EQ(st.main.TypedSlotText, "U");
  EXPECT_EQ(view.weekCaption, "");
  EXPECT_EQ(st.main.ReportFlags[2], 1);
}

TEST_F(PrintLink, CalendarChoiceWPrintsTheWeekOnOneSheet) {
  // F8 with nothing pending: the print menu answers "C", the calendar question "w", then
  // the text image.
  screen.dialogAnswers = {Typed("C"), Typed("w"), Button(2)};
  st.input.ClearPendingCommand();
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kPrintLink), LoopEntry::kTop);
  ASSERT_GE(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[1].line2,
            "Press <4> to print 4 weeks, <1> to print 1 week,  <W> for 1 Week on one sheet.");
  EXPECT_TRUE(Sent("Calendar for the Week of Monday, MAR 14, 2022\r"));
  EXPECT_TRUE(Sent(" 7 clinical appts. scheduled for this week."));
  EXPECT_EQ(st.main.WeekImageShown, 0);
  EXPECT_EQ(printer.CallCount("close"), 1);  // the print command was ended
}

TEST_F(PrintLink, AnotherAnswerToTheCalendarQuestionPrintsNothing) {
  screen.dialogAnswers = {Typed("C"), Typed("x")};
  st.input.ClearPendingCommand();
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kPrintLink), LoopEntry::kTop);
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(printer.CallCount("text"), 0);
}

TEST_F(PrintLink, OneWeekCalendarPrintsTheShownDays) {
  ASSERT_EQ(Run(507), LoopEntry::kTop);
  EXPECT_TRUE(Sent("MAR"));
  EXPECT_GT(printer.CallCount("text"), 0);
}

}  // namespace
