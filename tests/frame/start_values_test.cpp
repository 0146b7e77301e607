// The calendar's start values on frame's parts: today's date and what is taken from it, the
// window's fixed values as a start leaves them whatever a run before left, and the count of
// start passes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/start_values.h"

namespace {

TEST(StartValues, TodayGivesTheTextTheHandheldYearAndTheBackupDay) {
  struct Case { int year, month, day; const char* today; int16_t handheldYear; const char* backupDay; };
  const Case kCases[] = {
      {2022, 3, 16, "03-16-2022", 22, "16"},
      {2000, 1, 1, "01-01-2000", 0, "01"},     // the year's last two digits, not the century
      {1999, 12, 31, "12-31-1999", 99, "31"},
      {2009, 11, 5, "11-05-2009", 9, "05"},    // the day keeps its leading zero
  };
  for (const Case& c : kCases) {
    frame::MainState m;
    base::DateTime now;
    now.year = c.year;
    now.month = c.month;
    now.day = c.day;
    frame::TakeToday(m, now);
    EXPECT_EQ(m.TodayText, c.today) << c.today;
    EXPECT_EQ(m.HandheldBaseYear2, c.handheldYear) << c.today;
    EXPECT_EQ(m.BackupDayText, c.backupDay) << c.today;
  }
}

TEST(StartValues, AStartPutsBackTheWindowsFixedValuesInTheClientTerm) {
  struct Case { bool patient; const char* billing; };
  const Case kCases[] = {{false, "Bill Client only"}, {true, "Bill Patient only"}};
  for (const Case& c : kCases) {
    frame::FrameState st;
    frame::MainState m;
    // What a run before may have left: other rows, a longer print table, day numbers, a
    // reconcile asked for, checks unsaved.
    st.settings.UsePatientTerm(c.patient);
    st.settings.DaysShown = 5;
    st.tables.PrintColumns.assign(23, 4);
    m.SlotsPerDay = 12;
    m.WeekWork.fill(3);
    m.ColourChoiceIndex = 4;
    m.PrintScale = {2.0, 0.5, 3.0};
    frame::RequestReconcile(m);
    frame::MarkChecksDirty(m);

    frame::SetStartValues(st, m);

    EXPECT_EQ(st.settings.DaysShown, 7);
    EXPECT_EQ(st.tables.PrintColumns, (std::vector<int>{1, 7, 18, 29, 40, 51, 62, 73, 79}));
    EXPECT_EQ(st.tables.MonthAbbr[3], "MAR") << "the text tables are written";
    EXPECT_EQ(m.SlotsPerDay, 17);
    EXPECT_EQ(m.EntryNoteSeparator, " \xFA ");
    EXPECT_EQ(m.PartSeparator, "\xF0");
    EXPECT_EQ(m.NoteSepShown, " \x7F ");
    EXPECT_EQ(m.PartSepShown, "\x7F");
    EXPECT_EQ(m.PrintScale, (std::array<double, 3>{1.0, 1.0, 1.0}));
    EXPECT_EQ(m.ColourChoiceIndex, 1);
    EXPECT_EQ(m.BillingOpts,
              (std::vector<std::string>{"Bill neither", c.billing, "Bill insurance only", "Bill Both"}));
    for (int16_t day : m.WeekWork) EXPECT_EQ(day, 0);
    EXPECT_EQ(m.ReconcilePending, 0);
    EXPECT_EQ(m.ChecksDirty, 0);
  }
}

TEST(StartValues, ANewSessionForgetsTheFieldLinksAndCountsItsPassesFromOne) {
  base::TextTables t;
  t.FieldLinks.assign(192, "left");
  frame::BeginSessionTables(t, "3/16/2022");
  EXPECT_EQ(t.FieldLinks.size(), 134u);
  EXPECT_EQ(t.StartWeekDate(), "3/16/2022");
  EXPECT_EQ(t.PrinterAnswer(), "");
  for (size_t i = 1; i < t.FieldLinks.size(); ++i) EXPECT_EQ(t.FieldLinks[i], "") << i;

  for (int pass = 1; pass <= 3; ++pass) {
    frame::CountStartPass(t);
    EXPECT_EQ(base::Val(t.StartPassCount()), pass);
  }
}

}  // namespace
