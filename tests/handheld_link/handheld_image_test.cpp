/*
 * Checks the in-memory datebook image by building small images by hand and calling the functions
 * that create, extend, relink and verify them. Entries sit in parallel tables under one number and
 * form a doubly linked list in date and time order, with a head for each month and year slot and
 * one front entry for the whole list. Adding an entry does not link it, so links and heads are set
 * separately, and CheckHandheldImage then judges whether they all agree.
 */
#include "handheld_link/handheld_image.h"

#include <gtest/gtest.h>

namespace {

using namespace handheld_link;

// The links are left at 0, which would name entry 0, so a test that relies on them has to set both
// itself. A state of kDeadState or above gives the key -1, matching what a load stores for a dead
// entry.
ImageNums Nums(int month, int day, int year2, int time, int state = 0) {
  ImageNums n{};
  n[kImageMonth] = static_cast<int16_t>(month);
  n[kImageDay] = static_cast<int16_t>(day);
  n[kImageYear] = static_cast<int16_t>(year2);
  n[kImageTime] = static_cast<int16_t>(time);
  n[kImageState] = static_cast<int16_t>(state);
  n[kImageDateKey] = state >= kDeadState ? -1 : ImageDateKey(month, day, year2);
  return n;
}

// Three live entries of March and April 2024 linked in order, the March one heading its month.
HandheldImage ThreeEntries() {
  HandheldImage im;
  im.HandheldBaseYear2 = 24;
  EXPECT_TRUE(CreateHandheldImage(im, 10));
  AddImageEntry(im, Nums(3, 3, 24, 900), "ROEA", "");
  AddImageEntry(im, Nums(3, 3, 24, 1000), "SMITJ", "");
  AddImageEntry(im, Nums(4, 1, 24, 900), "ADAMA", "");
  im.HandheldNums[0][kImagePrev] = -1;
  im.HandheldNums[0][kImageNext] = 1;
  im.HandheldNums[1][kImagePrev] = 0;
  im.HandheldNums[1][kImageNext] = 2;
  im.HandheldNums[2][kImagePrev] = 1;
  im.HandheldNums[2][kImageNext] = kEndOfList;
  // Slot 1 is the base year, 2024. April's head is entry 2, and entry 1 heads nothing because
  // entry 0 comes earlier in March.
  im.HandheldChainHead[3][1] = 0;
  im.HandheldChainHead[4][1] = 2;
  // AddImageEntry does not touch this count, so it is brought level here, as it stands after a
  // load.
  im.HandheldEntryCount = im.HandheldLastEntry;
  return im;
}

TEST(HandheldImage, CreationSizesAndEmptiesTheTables) {
  HandheldImage im;
  im.HandheldBaseYear2 = 24;
  ASSERT_TRUE(CreateHandheldImage(im, 3000));
  // Capacity 3000 plus a margin of 500 makes 3500 the highest number, and counting from 0 gives
  // 3501 places.
  EXPECT_EQ(im.HandheldNums.size(), 3501u);
  EXPECT_EQ(im.HandheldText.size(), 3501u);
  EXPECT_EQ(im.HandheldRecordPos.size(), 3501u);
  EXPECT_EQ(im.HandheldCapacity, 3000);
  EXPECT_EQ(im.HandheldLastEntry, -1);
  EXPECT_EQ(im.HandheldEntryCount, -1);
  // The front is 0 even in an empty image, so HandheldLastEntry is what tells whether there is an
  // entry to read.
  EXPECT_EQ(im.HandheldCurrentEntry, 0);
  EXPECT_EQ(im.HandheldBaseYear2, 24);
  for (int m = 1; m <= 12; ++m)
    for (int y = 0; y <= 2; ++y) {
      EXPECT_EQ(im.HandheldChainHead[m][y], kEndOfList);
      EXPECT_EQ(im.HandheldChainTail[m][y], 0);
    }
  EXPECT_EQ(CheckHandheldImage(im, true), "");
  // The margin of 500 must stay a 16-bit entry number.
  EXPECT_TRUE(CreateHandheldImage(im, 32267));
  // 32267 + 500 is exactly 32767, the largest signed 16-bit value, and one more is refused. A
  // refused call leaves the existing capacity in place.
  EXPECT_FALSE(CreateHandheldImage(im, 32268));
  EXPECT_EQ(im.HandheldCapacity, 32267);
  EXPECT_FALSE(CreateHandheldImage(im, -1));
}

TEST(HandheldImage, AddedEntriesTakeTheNextNumberAndKeepA32BitRowPosition) {
  HandheldImage im;
  ASSERT_TRUE(CreateHandheldImage(im, 0));
  im.HandheldEntryCount = -1;
  // Capacity 0 still provides 501 places, numbers 0 to 500. The last of these 502 additions takes
  // number 501 and makes the tables grow.
  for (int k = 0; k < 502; ++k) ASSERT_EQ(AddImageEntry(im, Nums(1, 1, 24, 900), "A", "", 40000 + k), k);
  EXPECT_EQ(im.HandheldLastEntry, 501);
  EXPECT_EQ(im.HandheldEntryCount, -1) << "additions leave the load's count alone";
  EXPECT_EQ(im.HandheldNums.size(), 502u) << "the margin grows past 500 entries";
  EXPECT_EQ(im.HandheldRecordPos[501], 40501) << "a row past 32,767 keeps its position";
  EXPECT_EQ(im.HandheldText[0][0], "A");
  // No entry number is left past the largest 16-bit one.
  im.HandheldLastEntry = kLargestEntry;
  EXPECT_EQ(AddImageEntry(im, Nums(1, 1, 24, 900), "B", ""), kNoEntry);
}

TEST(HandheldImage, DateKeys) {
  // The expected keys fit year within its half century * 410 + month * 31 + day: 24 * 410 + 3 * 31
  // + 3 = 9936. Two-digit and four-digit years therefore agree.
  EXPECT_EQ(ImageDateKey(3, 3, 24), 9936);
  EXPECT_EQ(ImageDateKey(3, 3, 2024), 9936);
  EXPECT_EQ(ImageDateKey(12, 31, 49), 20493);
  EXPECT_EQ(ImageDateKey(12, 31, 2049), 20493);
  EXPECT_EQ(ImageDateKey(1, 1, 2000), 32);
  // 2050 counts as year 0 and gives 403, below the 20122 of 1 January 2049, so keys order dates
  // correctly only within one such span of 50 years.
  EXPECT_LT(ImageDateKey(12, 31, 2050), ImageDateKey(1, 1, 2049)) << "keys repeat every 50 years";
  HandheldImage im;
  im.HandheldBaseYear2 = 24;
  // The slots run from the year before the base to the year after it; 2022 has none and gives -1.
  EXPECT_EQ(YearSlot(im, 23), 0);
  EXPECT_EQ(YearSlot(im, 25), 2);
  EXPECT_EQ(YearSlot(im, 22), -1);
}

// Each case spoils one thing in an image that passes, so a failure points to the rule that was
// missed. The looser check is used, which means these rules hold while the image is in use and not
// only after a load.
TEST(HandheldImage, TheCheckFindsEachBrokenInvariant) {
  EXPECT_EQ(CheckHandheldImage(ThreeEntries(), true), "");
  struct Case {
    const char* what;
    void (*breakIt)(HandheldImage&);
  } cases[] = {
      {"a loop", [](HandheldImage& im) { im.HandheldNums[2][kImageNext] = 0; }},
      {"a one-way link", [](HandheldImage& im) { im.HandheldNums[2][kImagePrev] = 0; }},
      {"an end other than -2", [](HandheldImage& im) { im.HandheldNums[2][kImageNext] = -1; }},
      {"a link past the last entry", [](HandheldImage& im) { im.HandheldNums[2][kImageNext] = 7; }},
      {"entries out of time order", [](HandheldImage& im) { im.HandheldNums[1][kImageTime] = 800; }},
      {"a wrong date key", [](HandheldImage& im) { im.HandheldNums[1][kImageDateKey] = 1; }},
      {"a month without its head", [](HandheldImage& im) { im.HandheldChainHead[4][1] = kEndOfList; }},
      {"a head of another month", [](HandheldImage& im) { im.HandheldChainHead[5][1] = 2; }},
      {"a head behind a live entry of its month", [](HandheldImage& im) { im.HandheldChainHead[3][1] = 1; }},
      {"an empty month's head of -1", [](HandheldImage& im) { im.HandheldChainHead[6][0] = -1; }},
      {"tables of different sizes", [](HandheldImage& im) { im.HandheldRecordPos.pop_back(); }},
      {"a count past the last entry", [](HandheldImage& im) { im.HandheldEntryCount = 5; }},
  };
  for (const Case& c : cases) {
    HandheldImage im = ThreeEntries();
    c.breakIt(im);
    EXPECT_NE(CheckHandheldImage(im), "") << c.what;
  }
}

// The two strictness levels differ exactly here. Killing an entry by its state alone leaves its
// links and key behind, which is accepted in use but not after a load.
TEST(HandheldImage, DeadEntriesAfterALoadAndInUse) {
  // An entry killed in use may stay in the list.
  HandheldImage im = ThreeEntries();
  im.HandheldNums[1][kImageState] = kDeadState;
  EXPECT_EQ(CheckHandheldImage(im), "");
  EXPECT_NE(CheckHandheldImage(im, true), "") << "a fresh load links no dead entry but the first";
  // A live entry left out of the list: fine in use (a date outside the image's years), not
  // after a load.
  im = ThreeEntries();
  AddImageEntry(im, Nums(5, 1, 30, 900), "FAR", "");
  // May 2030 has no year slot, and -1 in both links marks the entry as standing outside the list.
  im.HandheldNums[3][kImagePrev] = -1;
  im.HandheldNums[3][kImageNext] = -1;
  EXPECT_EQ(CheckHandheldImage(im), "");
  EXPECT_NE(CheckHandheldImage(im, true), "");
}

// Taking out entry 0 hands both the front and March's head to entry 1. Taking out entry 1 joins 0
// and 2 and moves no head. Taking out entry 2 ends the list at 1 and leaves April empty.
TEST(HandheldImage, ADeadEntryLeavesTheListAndItsMonthPassesOn) {
  struct Case {
    int entry;
    int prevNext, nextPrev;  // the neighbours' links afterwards (-9: no such neighbour)
    int16_t marchHead, aprilHead;
    int16_t front;
  };
  // The front (entry 0) is HandheldCurrentEntry 0.
  for (const Case& c : {Case{0, -9, -1, 1, 2, 1}, Case{1, 2, 0, 0, 2, 0}, Case{2, kEndOfList, -9, 0, kEndOfList, 0}}) {
    SCOPED_TRACE(c.entry);
    HandheldImage im = ThreeEntries();
    UnlinkDeadEntry(im, static_cast<int16_t>(c.entry));
    const ImageNums& n = im.HandheldNums[static_cast<size_t>(c.entry)];
    EXPECT_EQ(n[kImageState], kDeadState);
    // -3 differs from the -1 before the first entry and the -2 at the end, so a removed entry
    // cannot be mistaken for either end of the list.
    EXPECT_EQ(n[kImagePrev], -3);
    EXPECT_EQ(n[kImageNext], -3);
    if (c.entry > 0) {
      EXPECT_EQ(im.HandheldNums[static_cast<size_t>(c.entry - 1)][kImageNext], c.prevNext);
    }
    if (c.entry < 2) {
      EXPECT_EQ(im.HandheldNums[static_cast<size_t>(c.entry + 1)][kImagePrev], c.nextPrev);
    }
    EXPECT_EQ(im.HandheldChainHead[3][1], c.marchHead);
    EXPECT_EQ(im.HandheldChainHead[4][1], c.aprilHead);
    EXPECT_EQ(im.HandheldCurrentEntry, c.front);
  }
}

// The list always needs a front to start from. With no neighbour to take over, the entry keeps its
// end links instead of getting -3, and only its state and the emptied month show that it is dead.
TEST(HandheldImage, TheOnlyEntryStaysTheFrontDead) {
  HandheldImage im;
  im.HandheldBaseYear2 = 24;
  ASSERT_TRUE(CreateHandheldImage(im, 4));
  AddImageEntry(im, Nums(3, 3, 24, 900), "ROEA", "");
  im.HandheldNums[0][kImagePrev] = kNoEntry;
  im.HandheldNums[0][kImageNext] = kEndOfList;
  im.HandheldChainHead[3][1] = 0;
  UnlinkDeadEntry(im, 0);
  EXPECT_EQ(im.HandheldNums[0][kImageState], kDeadState);
  EXPECT_EQ(im.HandheldNums[0][kImagePrev], kNoEntry);
  EXPECT_EQ(im.HandheldNums[0][kImageNext], kEndOfList);
  EXPECT_EQ(im.HandheldChainHead[3][1], kEndOfList);
  EXPECT_EQ(im.HandheldCurrentEntry, 0);
}

// Date, time and key change together, here from key 9936 to 25 * 410 + 12 * 31 + 31 = 10653. The
// links stay, so moving the entry to its new place in the list is a separate step.
TEST(HandheldImage, AnEntryRedatedCarriesTheKeyOfItsNewDate) {
  ImageNums n = Nums(3, 3, 24, 900);
  n[kImagePrev] = 5;
  DateImageEntry(n, 12, 31, 25, 1430);
  const ImageNums expected = [] {
    ImageNums e = Nums(12, 31, 25, 1430);
    e[kImagePrev] = 5;
    return e;
  }();
  EXPECT_EQ(n, expected);
}

// An entry threaded in before its month's head takes the head's place in the list and heads
// the month; before the list's front it becomes the front.
TEST(HandheldImage, AnEntryThreadedBeforeTheHeadHeadsItsMonth) {
  struct Case {
    int month, day;
    int16_t previous;  // the head's previous entry, which now leads to the new one
    int16_t head;      // the month's head before
    int16_t front;     // the list's front afterwards
  };
  // The new entry is at 8:00. On 1 April it goes between entry 1 and April's head 2, and the front
  // stays 0; on 1 March it precedes entry 0, has nothing before it and becomes the front.
  for (const Case& c : {Case{4, 1, 1, 2, 0}, Case{3, 1, kNoEntry, 0, 3}}) {
    SCOPED_TRACE(c.month);
    HandheldImage im = ThreeEntries();
    ImageNums n = Nums(c.month, c.day, 24, 800);
    n[kImagePrev] = kNoEntry;
    n[kImageNext] = kEndOfList;
    ASSERT_EQ(AddImageEntry(im, n, "NEWB", ""), 3);
    ThreadBeforeHead(im, c.month, 1, 3);
    EXPECT_EQ(im.HandheldNums[3][kImagePrev], c.previous);
    EXPECT_EQ(im.HandheldNums[3][kImageNext], c.head);
    EXPECT_EQ(im.HandheldNums[static_cast<size_t>(c.head)][kImagePrev], 3);
    if (c.previous != kNoEntry) {
      EXPECT_EQ(im.HandheldNums[static_cast<size_t>(c.previous)][kImageNext], 3);
    }
    EXPECT_EQ(im.HandheldChainHead[static_cast<size_t>(c.month)][1], 3);
    EXPECT_EQ(im.HandheldCurrentEntry, c.front);
    EXPECT_EQ(CheckHandheldImage(im), "");
  }
}

TEST(HandheldImage, TheFrontPassesOnlyFromTheEntryThatHoldsIt) {
  HandheldImage im = ThreeEntries();
  // Entry 1 is not the front, so nothing moves. PassFront can thus be called for any entry being
  // removed, while MakeFront sets the front unconditionally.
  PassFront(im, 1, 2);
  EXPECT_EQ(im.HandheldCurrentEntry, 0);
  PassFront(im, 0, 2);
  EXPECT_EQ(im.HandheldCurrentEntry, 2);
  MakeFront(im, 1);
  EXPECT_EQ(im.HandheldCurrentEntry, 1);
}

}  // namespace
