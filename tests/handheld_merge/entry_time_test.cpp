#include "handheld_merge/entry_time.h"

#include <gtest/gtest.h>

#include "calendar_data/calendar_test_support.h"

namespace {

using namespace handheld_link;
using handheld_merge::ComputeHandheldEntryTime;

TEST(DatebookTimes, FromAndTo) {
  struct Case {
    int month, day, year, time;
    const char* from;
    const char* to;
  } cases[] = {
      {9, 5, 24, 930, " 9/05/24 9:30:00 AM", " 9/05/24 10:30:00 AM"},
      {9, 5, 24, 1130, " 9/05/24 11:30:00 AM", " 9/05/24 12:30:00 PM"},
      {9, 5, 24, 1200, " 9/05/24 12:00:00 PM", " 9/05/24 1:00:00 PM"},
      {9, 5, 24, 1330, " 9/05/24 1:30:00 PM", " 9/05/24 2:30:00 PM"},
      {9, 5, 24, 30, " 9/05/24 12:30:00 AM", " 9/05/24 1:30:00 AM"},
      {9, 5, 24, 2330, " 9/05/24 11:30:00 PM", " 9/06/24 12:30:00 AM"},
      {9, 5, 24, 2430, " 9/06/24 12:30:00 AM", " 9/06/24 1:30:00 AM"},
      {5, 31, 2024, 2330, " 5/31/24 11:30:00 PM", " 6/01/24 12:30:00 AM"},
      {12, 31, 2049, 2430, " 1/01/50 12:30:00 AM", " 1/01/50 1:30:00 AM"},
      {2, 28, 24, 2400, " 2/29/24 12:00:00 AM", " 2/29/24 1:00:00 AM"},
      {2, 28, 2023, 2400, " 3/01/23 12:00:00 AM", " 3/01/23 1:00:00 AM"},
      {11, 7, 2030, 900, "11/07/30 9:00:00 AM", "11/07/30 10:00:00 AM"},
  };
  for (const Case& c : cases) {
    std::string from, to;
    handheld_merge::BuildDatebookTimes(c.month, c.day, c.year, c.time, from, to);
    EXPECT_EQ(from, c.from) << c.month << "/" << c.day << " " << c.time;
    EXPECT_EQ(to, c.to) << c.month << "/" << c.day << " " << c.time;
  }
}

class EntryTime : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(30);  // rows from 7:00 every half hour
    st.image.HandheldBaseYear2 = 24;
    ASSERT_TRUE(CreateHandheldImage(st.image, 50));
    st.tables.FillerMark = " ";
  }
  struct Placed {
    int16_t entry, neighbour, monthHead;
  };
  // Adds an entry as the slot writers do and has it placed; the image's invariants must hold
  // after every placing.
  Placed Place(int month, int day, int year2, int time) {
    ImageNums n{};
    n[kImageMonth] = static_cast<int16_t>(month);
    n[kImageDay] = static_cast<int16_t>(day);
    n[kImageYear] = static_cast<int16_t>(year2);
    n[kImageTime] = static_cast<int16_t>(time);
    n[kImageState] = 1;
    int16_t entry = AddImageEntry(st.image, n, "E", "");
    int16_t m = 0, d = 0, y = 0, dayIndex = 0, slot = 0, head = 99, mode = 0, neighbour = 99;
    ComputeHandheldEntryTime(st.image, st.grid, st.main, st.tables,
                             m, d, y, dayIndex, slot, entry, head, mode, neighbour);
    EXPECT_EQ(CheckHandheldImage(st.image), "") << month << "/" << day << "/" << year2 << " " << time;
    EXPECT_EQ(m, month);
    EXPECT_EQ(d, day);
    EXPECT_EQ(y, year2);
    return {entry, neighbour, head};
  }
  // Slot mode for a slot of the grid (day index 10, row 4) at the given date and time.
  int16_t Neighbour(int month, int day, int year, int time, int16_t before = 77) {
    st.grid.SlotNums(10, 4, calendar_data::kTime) = static_cast<int16_t>(time);
    int16_t m = static_cast<int16_t>(month), d = static_cast<int16_t>(day), y = static_cast<int16_t>(year);
    int16_t dayIndex = 10, slot = 4, entry = -1, head = 0, mode = handheld_merge::kSlotMode, neighbour = before;
    const auto image = st.image.HandheldNums;
    ComputeHandheldEntryTime(st.image, st.grid, st.main, st.tables,
                             m, d, y, dayIndex, slot, entry, head, mode, neighbour);
    EXPECT_EQ(st.image.HandheldNums, image) << "slot mode never changes the image";
    EXPECT_EQ(y, year % 100);
    return neighbour;
  }
  int16_t Head(int month, int slot) const { return st.image.HandheldChainHead[month][slot]; }
};

TEST_F(EntryTime, EntriesAreLinkedAtTheirDateAndTime) {
  struct Row {
    int month, day, year2, time;
    int16_t entry, neighbour;  // entry: the entry to use; -1 the one just added
  } rows[] = {
      {3, 3, 24, 900, -1, -1},     // 0: into the empty list
      {3, 3, 24, 1000, -1, 0},     // 1: after it
      {3, 3, 24, 900, 0, 0},       // an entry at that date and time exists: it is returned
      {1, 15, 24, 900, -1, -1},    // 3: before every entry of the list
      {12, 20, 23, 900, -1, -1},   // 4: the year before, again in front
      {1, 10, 24, 1100, -1, 4},    // 5: its predecessor lies in December: it heads January
      {3, 3, 24, 930, -1, 0},      // 6: between two entries of one day
      {4, 2, 25, 800, -1, 1},      // 7: the year after, at the end
      {6, 1, 24, 800, -1, 1},      // 8: a month between, with a later month that has entries
  };
  int16_t added = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.month << "/" << r.day << "/" << r.year2 << " " << r.time);
    const int16_t expected = r.entry == -1 ? added : r.entry;
    const Placed p = Place(r.month, r.day, r.year2, r.time);
    EXPECT_EQ(p.entry, expected);
    EXPECT_EQ(p.neighbour, r.neighbour);
    ++added;
  }
  EXPECT_EQ(Head(12, 0), 4);
  EXPECT_EQ(Head(1, 1), 5);
  EXPECT_EQ(Head(3, 1), 0);
  EXPECT_EQ(Head(6, 1), 8);
  EXPECT_EQ(Head(4, 2), 7);
  EXPECT_EQ(st.image.HandheldCurrentEntry, 4) << "the front of the list";
  // The list in date order.
  std::vector<int> order;
  for (int e = st.image.HandheldCurrentEntry; e >= 0; e = st.image.HandheldNums[e][kImageNext]) order.push_back(e);
  EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 0, 6, 1, 8, 7}));
  // The head of its month before linking comes back in monthHead.
  EXPECT_EQ(Place(3, 4, 24, 900).monthHead, 0);

  // Slot mode finds the entry at or before a slot; a slot whose time is 0 takes its row's
  // start (row 4: 9:00).
  EXPECT_EQ(Neighbour(3, 3, 2024, 0), 0);
  EXPECT_EQ(Neighbour(3, 3, 24, 945), 6);
  EXPECT_EQ(Neighbour(1, 1, 24, 900), 4);
  EXPECT_EQ(Neighbour(12, 1, 23, 900), -1);
  // Years outside the image give no neighbour: the argument keeps its value.
  EXPECT_EQ(Neighbour(3, 3, 22, 900), 77);
  EXPECT_EQ(Neighbour(3, 3, 2026, 900), 77);
}

TEST_F(EntryTime, DeadEntriesArePassedOver) {
  // States from 4 on are dead, not only those from 400: a dead entry is neither matched nor
  // taken as the predecessor.
  for (int16_t state : {4, 5, 400}) {
    SCOPED_TRACE(state);
    SetUp();
    Place(3, 3, 24, 900);                         // 0
    Place(3, 3, 24, 1000);                        // 1
    st.image.HandheldNums[1][kImageState] = state;  // killed in use, still in the list
    const Placed same = Place(3, 3, 24, 1000);
    EXPECT_EQ(same.entry, 2) << "a dead entry at the same time is not the slot's";
    EXPECT_EQ(same.neighbour, 0);
    EXPECT_EQ(Neighbour(3, 3, 24, 1100), 2);
    st.image.HandheldNums[2][kImageState] = state;
    EXPECT_EQ(Neighbour(3, 3, 24, 1100), 0);
  }
}

TEST_F(EntryTime, TheYearBeforeWithNothingLaterIsLinkedToo) {
  const Placed may = Place(5, 1, 23, 900);
  const Placed june = Place(6, 1, 23, 900);
  EXPECT_EQ(june.neighbour, may.entry);
  EXPECT_EQ(Head(6, 0), june.entry);
  EXPECT_EQ(st.image.HandheldNums[may.entry][kImageNext], june.entry);
  EXPECT_EQ(CheckHandheldImage(st.image), "");
}

TEST_F(EntryTime, WithFillerMarkEmptyOnlyTheValuesChange) {
  Place(3, 3, 24, 900);
  st.tables.FillerMark.clear();
  ImageNums n{};
  n[kImageMonth] = 0;  // no month: the month being loaded stands in
  n[kImageDay] = 9;
  n[kImageYear] = 124;
  n[kImageTime] = 1000;
  int16_t entry = AddImageEntry(st.image, n, "E", "");
  const auto before = st.image.HandheldNums;
  const auto heads = st.image.HandheldChainHead;
  st.grid.LoadMonth = 3;
  int16_t m = 0, d = 0, y = 2024, dayIndex = 0, slot = 0, head = 99, mode = 0, neighbour = 55;
  ComputeHandheldEntryTime(st.image, st.grid, st.main, st.tables,
                           m, d, y, dayIndex, slot, entry, head, mode, neighbour);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 9);
  EXPECT_EQ(y, 24);
  EXPECT_EQ(head, kEndOfList) << "the head of the entry's own month field";
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(neighbour, 55);
  EXPECT_EQ(st.image.HandheldNums, before);
  EXPECT_EQ(st.image.HandheldChainHead, heads);
  // Slot mode likewise.
  EXPECT_EQ(Neighbour(3, 3, 24, 900, 66), 66);
}

}  // namespace
