/*
 * Checks two ways an appointment gets from the month grid to the handheld image: a slot written
 * directly, and the copy a repeating series makes a week later. st.merge.Calls keeps a record of
 * the write calls, so the tests can tell a call that was made from one the link setting held back.
 */
#include "handheld_merge/calendar_merge_least.h"

#include <gtest/gtest.h>

#include "calendar_data/month_file.h"
#include "calendar_data/repeating_series.h"
#include "calendar_data/calendar_test_support.h"

using namespace calendar_data;

namespace {

class MergeLeast : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(30);
    ShowMonths(3, 2005);
    handheld_link::ClearHandheldImage(st.image);
  }
};

TEST_F(MergeLeast, WritingASlotNeedsTheLink) {
  struct Case { int16_t syncMode; size_t calls; int16_t entry; };
  for (const Case& c : {Case{0, 0, -1}, Case{1, 1, 0}}) {
    SCOPED_TRACE(c.syncMode);
    // Run again for each case, so the second starts with a cleared image and its first entry gets
    // index 0. With the link off, entry keeps the -1 it was given.
    SetUp();
    st.merge.Calls.clear();
    st.sync.SyncMode = c.syncMode;
    EmptySlot(st.grid, 40, 4);
    Put(40, 4, "SMITHJ", 930, 6, 2, 1);
    std::string none;
    int16_t day = 40, row = 4, entry = -1, sel = 1, result = 0;
    handheld_merge::WriteHandheldEntry(st, none, day, row, entry, sel, result);
    EXPECT_EQ(st.merge.Calls.size(), c.calls);
    EXPECT_EQ(entry, c.entry);
    if (c.entry >= 0) {
      // Day index 40 is April 9th.
      const auto& nums = st.image.HandheldNums[static_cast<size_t>(c.entry)];
      EXPECT_EQ(nums[handheld_link::kImageMonth], 4);
      EXPECT_EQ(nums[handheld_link::kImageDay], 9);
      EXPECT_EQ(nums[handheld_link::kImageYear], 5);
      EXPECT_EQ(nums[handheld_link::kImageTime], 930);
      EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(c.entry)][0], "SMITHJ");
    }
  }
}

TEST_F(MergeLeast, SeriesCopyIsWrittenToTheHandheldWhenTheLinkIsOn) {
  st.sync.SyncMode = 1;
  st.grid.LoadedHalves() = 3;
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) EmptySlot(st.grid, d, r);
  // The sole appointment in the emptied grid. Its copy belongs on day 21, that is 14 + 7, in the
  // same row.
  Put(14, 4, "WEEKLYA", 900, 6, 3, 1);
  WeekWorkArray work{};
  int16_t weeks = 1, day = 21, row = 4, offset = 0;
  WalkRepeatingSeries(st, work, weeks, day, row, offset);
  ASSERT_EQ(st.merge.Calls.size(), 1u);
  // The call still shows -1, no entry yet; afterwards the slot holds index 0, the entry it was
  // given.
  EXPECT_EQ(st.merge.Calls[0].rfind("WriteHandheldEntry 21 4 -1 ", 0), 0u) << st.merge.Calls[0];
  EXPECT_EQ(st.grid.SlotNums(21, 4, kEntry), 0);
}

}  // namespace
