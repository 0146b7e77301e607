/*
 * Checks how ParseCommandLine turns the argument list into StartOptions: switches, switch values
 * and one bare argument, the week date. Faults do not stop the tests from looking at the rest of
 * the result: error becomes non-empty, while options read before the fault keep their values and a
 * refused value leaves its field at the default. The usage text is searched for several switches,
 * so renaming one means changing both places.
 */
#include "frame/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ReadsTheSwitchesAndTheWeekDate) {
  struct Case {
    std::vector<std::string> args;
    std::string folder, week;
    bool demo, exitWhenShown, help, error;
  };
  // A value may follow its switch as the next argument or after an equals sign. A missing value,
  // an unknown switch and a second date are errors; in the last case the first date stays in
  // weekDate.
  const std::vector<Case> cases = {
      {{}, "", "", false, false, false, false},
      {{"--program-folder", "/srv/p", "12/15/2026"}, "/srv/p", "12/15/2026", false, false, false, false},
      {{"--program-folder=/srv/q", "--demo"}, "/srv/q", "", true, false, false, false},
      {{"--exit-when-shown", "3/1/2025"}, "", "3/1/2025", false, true, false, false},
      {{"3/1/2025", "--exit-when-shown"}, "", "3/1/2025", false, true, false, false},
      {{"--help"}, "", "", false, false, true, false},
      {{"--program-folder"}, "", "", false, false, false, true},
      {{"--exit-when-painted"}, "", "", false, false, false, true},
      {{"1/1/2025", "2/1/2025"}, "", "1/1/2025", false, false, false, true},
  };
  for (const auto& c : cases) {
    // The first row has no arguments, and front() on an empty vector is undefined, hence the test
    // for empty.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    frame::StartOptions o = frame::ParseCommandLine(c.args);
    EXPECT_EQ(o.programFolder, c.folder);
    EXPECT_EQ(o.weekDate, c.week);
    EXPECT_EQ(o.demo, c.demo);
    EXPECT_EQ(o.exitWhenShown, c.exitWhenShown);
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
  }
  EXPECT_NE(std::string(frame::kUsageText).find("--exit-when-shown"), std::string::npos);
}

TEST(CommandLine, ReadsTheUnattendedAnswers) {
  struct Case {
    std::vector<std::string> args;
    bool answer;
    int closeAfter;
    bool error;
  };
  // The count must be a whole number of at least 1. 99999999999 does not fit a 32-bit int and has
  // to be refused, not cut down to some other count; closeAfterAnswers then stays 0.
  const std::vector<Case> cases = {
      {{"--demo"}, false, 0, false},
      {{"--answer-with-enter", "--demo"}, true, 0, false},
      {{"--answer-with-enter", "--close-after", "4", "3/15/2022"}, true, 4, false},
      {{"--answer-with-enter", "--close-after"}, true, 0, true},
      {{"--answer-with-enter", "--close-after", "0"}, true, 0, true},
      {{"--answer-with-enter", "--close-after", "x2"}, true, 0, true},
      {{"--answer-with-enter", "--close-after", "99999999999"}, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    frame::StartOptions o = frame::ParseCommandLine(c.args);
    EXPECT_EQ(o.answerWithEnter, c.answer);
    EXPECT_EQ(o.closeAfterAnswers, c.closeAfter);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
  }
  // The 4 belongs to --close-after and must be used up there, or it would be taken for the week
  // date.
  const std::vector<std::string> withDate = {"--answer-with-enter", "--close-after", "4", "3/15/2022"};
  EXPECT_EQ(frame::ParseCommandLine(withDate).weekDate, "3/15/2022");
  EXPECT_NE(std::string(frame::kUsageText).find("--answer-with-enter"), std::string::npos);
  EXPECT_NE(std::string(frame::kUsageText).find("--close-after N"), std::string::npos);
}

}  // namespace

namespace {

// The path lands in registerControl and leaves the other options as they were; the switch without
// a path is an error.
TEST(CommandLine, RegisterControlTakesTheLibraryPath) {
  frame::StartOptions o = frame::ParseCommandLine({"--program-folder", "/srv/p", "--register-control", "/opt/libSorvan10.so"});
  EXPECT_EQ(o.registerControl, "/opt/libSorvan10.so");
  EXPECT_EQ(o.programFolder, "/srv/p");
  EXPECT_TRUE(o.error.empty());
  EXPECT_FALSE(frame::ParseCommandLine({"--register-control"}).error.empty());
  EXPECT_NE(std::string(frame::kUsageText).find("--register-control PATH"), std::string::npos);
}

}  // namespace

namespace {

// --today takes a date that exists, MM/DD/YYYY; the clock then says that date with its own
// time of day.
TEST(CommandLine, TodayTakesAnExistingDateAndTheClockSaysIt) {
  struct Case {
    std::vector<std::string> args;
    int year, month, day;  // 0: no date set
    bool error;
  };
  // One-digit months and days are accepted, but the year needs four digits. 02/29 passes for 2024,
  // a leap year, and fails for 2022. 03/15/1899 is a real date and is still refused for its year.
  const std::vector<Case> cases = {
      {{"--today", "03/15/2022", "3/14/2022"}, 2022, 3, 15, false},
      {{"--today=3/1/2022"}, 2022, 3, 1, false},
      {{"--today", "02/29/2024"}, 2024, 2, 29, false},
      {{"--today", "02/29/2022"}, 0, 0, 0, true},
      {{"--today", "13/01/2022"}, 0, 0, 0, true},
      {{"--today", "03/15/22"}, 0, 0, 0, true},
      {{"--today", "2022-03-15"}, 0, 0, 0, true},
      {{"--today", "03/15/1899"}, 0, 0, 0, true},
      {{"--today"}, 0, 0, 0, true},
      {{"3/14/2022"}, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    const frame::StartOptions o = frame::ParseCommandLine(c.args);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
    // A refused date must leave today without a value, so year 0 in a row stands for both the
    // error rows and the row without the switch.
    ASSERT_EQ(o.today.has_value(), c.year != 0);
    if (!o.today) continue;
    base::Clock clock;
    clock.SetToday(*o.today);
    const base::DateTime now = clock.Now();
    EXPECT_EQ(now.year, c.year);
    EXPECT_EQ(now.month, c.month);
    EXPECT_EQ(now.day, c.day);
    // The weekday has to follow the date that was set and not the computer's own date.
    EXPECT_EQ(now.weekday, base::WeekdayOf(c.year, c.month, c.day));
  }
  // Two dates side by side keep their roles: the one after --today sets the clock, the bare one
  // the week.
  EXPECT_EQ(frame::ParseCommandLine({"--today", "03/15/2022", "3/14/2022"}).weekDate, "3/14/2022");
  EXPECT_NE(std::string(frame::kUsageText).find("--today MM/DD/YYYY"), std::string::npos);
}

}  // namespace
