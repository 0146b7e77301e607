/*
 * Checks how a year of deposits is kept on disk and read back. An index file holds a six-byte
 * record per day slot, giving the length and 1-based position of a text block in the data file,
 * where a check is an amount line followed by a text line. The tests write such files by hand or
 * through a save, then compare raw bytes or the slots a load fills. The store remembers which year
 * is open and skips reopening it, so several tests use a fresh store or reset that year before
 * files changed on disk are read. Messages land on a scripted screen, which lets tests demand
 * silence as well as a warning.
 */
#include "deposits/deposit_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "base/text.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using deposits::DayIndexRecord;
using deposits::DepositStore;
using deposits::StoredCheck;
using testing_support::ScriptedScreen;
using testing_support::TempFolder;

using testing_support::FileBytes;

// Binary mode keeps CR and LF as given, and an existing file is replaced. The stream closes on
// return, so the bytes are there before the code under test opens the file.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Six bytes, low byte first: two for the length, four for the position. Length 14 at position 1
// gives 0E 00 01 00 00 00. The string must have its full size beforehand, as the encoder writes
// into its memory.
std::string Record(int16_t length, int32_t position) {
  std::string r(6, '\0');
  deposits::EncodeIndexRecord({length, position}, r.data());
  return r;
}

// An index of 2,196 bytes with one day's record set.
std::string IndexWith(int day, int16_t length, int32_t position, size_t size = 2196) {
  // 366 slots of 6 bytes make 2,196. Another size gives a damaged index for the load and save
  // tests.
  std::string idx(size, '\0');
  const std::string r = Record(length, position);
  // Day 65 starts at byte 64 * 6 = 384, which is still inside an index cut to 1,000 bytes. The
  // loop below stops at the end of a shorter string.
  const size_t at = static_cast<size_t>(day - 1) * 6;
  for (size_t i = 0; i < 6 && at + i < size; ++i) idx[at + i] = r[i];
  return idx;
}

// Collects slots `from` up to but not including `to`, so a load's count can be passed as it is: it
// names the slot after the last check.
std::vector<StoredCheck> Loaded(const DepositStore& s, int from, int to) {
  std::vector<StoredCheck> v;
  for (int i = from; i < to; ++i) v.push_back({s.CheckAmounts[static_cast<size_t>(i)], s.CheckTexts[static_cast<size_t>(i)]});
  return v;
}

// `slot` is the day's 1-based place in the index.
struct DayCase {
  int month, day, slot;
};

// February has 29 places even in common years, so a date has the same slot in each year. March 1
// is 31 + 29 + 1 = 61, and July 4 is 182 + 4 = 186.
TEST(DepositDays, DaySlotsCountFebruaryAs29DaysEveryYear) {
  const DayCase cases[] = {{1, 1, 1}, {2, 28, 59}, {2, 29, 60}, {3, 1, 61}, {12, 31, 366}, {7, 4, 186}};
  for (const DayCase& c : cases) EXPECT_EQ(deposits::DayNumber(c.month, c.day), c.slot) << c.month << "/" << c.day;
}

// Two-digit years fall in 1980 to 2079, so 79 becomes 2079 and 80 becomes 1980. The tag is the
// last two digits with the leading zero kept, as the file names need it.
TEST(DepositDays, YearsWidenIntoTheWindowAndGiveTheirTag) {
  struct Case { int in; int16_t year; const char* tag; };
  const Case cases[] = {{79, 2079, "79"}, {80, 1980, "80"}, {2005, 2005, "05"}, {4, 2004, "04"}, {1999, 1999, "99"}};
  for (const Case& c : cases) {
    EXPECT_EQ(deposits::WidenDepositYear(c.in), c.year) << c.in;
    EXPECT_EQ(deposits::YearTag(c.year), c.tag) << c.in;
  }
}

TEST(DepositDays, TheSameDayOfBothYearsReadsTheSameRecord) {
  // One common year and one leap year; the slots from March on would differ between them if
  // February 29 were not always counted.
  for (int16_t y : {int16_t{2003}, int16_t{2004}}) {
    TempFolder dir;
    DepositStore s;
    ScriptedScreen screen;
    int16_t year = y;
    ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
    const std::string tag = deposits::YearTag(y);
    for (const DayCase& c : {DayCase{1, 1, 1}, DayCase{2, 28, 59}, DayCase{2, 29, 60}, DayCase{3, 1, 61}, DayCase{12, 31, 366}}) {
      // This block is 8 bytes and the record says 7, so the final LF falls outside it. The check
      // still loads, since the CR alone ends the text line.
      Put(dir.path() + "checks" + tag + ".dat", " 7 \r\nX\r\n");
      Put(dir.path() + "checks" + tag + ".dir", IndexWith(c.slot, 7, 1));
      // The store above already has the year open, so a new one is used to read the pair just
      // written.
      DepositStore fresh;
      int16_t count = 1, yr = y;
      deposits::LoadDayChecks(fresh, screen, dir.path(), count, static_cast<int16_t>(c.month), static_cast<int16_t>(c.day), yr);
      EXPECT_EQ(count, 2) << y << " " << c.month << "/" << c.day;
      EXPECT_EQ(fresh.CheckYear[1], y);
    }
  }
}

TEST(DepositFiles, ANewYearIsAZeroIndexAndAnEmptyDataFile) {
  TempFolder dir;
  DepositStore s;
  ScriptedScreen screen;
  // The year is passed by reference and comes back widened, here from 4 to 2004.
  int16_t year = 4;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_EQ(year, 2004);
  EXPECT_EQ(s.DepositYearOpen, 2004);
  EXPECT_EQ(FileBytes(dir.path() + "checks04.dir"), std::string(2196, '\0'));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "checks04.dat"));
  EXPECT_EQ(FileBytes(dir.path() + "checks04.dat"), "");
  EXPECT_TRUE(screen.messagesShown.empty());
}

// An index of 0 or 1 bytes counts as not yet made and is filled. One of 10 bytes is left alone, as
// the test with names in capitals shows.
TEST(DepositFiles, AnIndexShorterThanTwoBytesIsFilledWithZeros) {
  TempFolder dir;
  Put(dir.path() + "checks05.dir", std::string(1, '\x07'));
  DepositStore s;
  ScriptedScreen screen;
  int16_t year = 2005;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_EQ(FileBytes(dir.path() + "checks05.dir"), std::string(2196, '\0'));
}

TEST(DepositFiles, EveryFormOfAYearOpensItsFourDigitPair) {
  struct Row {
    int16_t in, year;
    const char* tag;
  };
  // Just the last two digits decide, whatever century is given: 1913 opens 2013 and 2085 opens
  // 1985.
  for (const Row& r : {Row{13, 2013, "13"}, Row{2013, 2013, "13"}, Row{1913, 2013, "13"}, Row{85, 1985, "85"},
                       Row{79, 2079, "79"}, Row{2085, 1985, "85"}}) {
    TempFolder dir;
    DepositStore s;
    ScriptedScreen screen;
    int16_t year = r.in;
    ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year)) << r.in;
    EXPECT_EQ(year, r.year) << r.in;
    EXPECT_EQ(s.DepositYearOpen, r.year) << r.in;
    EXPECT_EQ(FileBytes(dir.path() + "checks" + r.tag + ".dir").size(), 2196u) << r.in;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "checks" + r.tag + ".dat")) << r.in;
  }
}

TEST(DepositFiles, TheSameYearTwiceOpensNothingAndMinusThreeReopens) {
  TempFolder dir;
  DepositStore s;
  ScriptedScreen screen;
  int16_t year = 2013;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  // Removing the index behind the store's back shows whether the next call goes to the disk: if it
  // did, the file would be made again.
  std::filesystem::remove(dir.path() + "checks13.dir");
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "checks13.dir"));  // nothing was opened anew
  // Setting this value makes the store forget its open year, so the same year is opened from disk
  // once more.
  s.DepositYearOpen = deposits::kNoDepositYear;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_EQ(FileBytes(dir.path() + "checks13.dir"), std::string(2196, '\0'));
  EXPECT_EQ(s.DepositYearOpen, 2013);
}

TEST(DepositFiles, TheRangeHoldsTheEarliestAndLatestYearOpened) {
  TempFolder dir;
  DepositStore s;
  ScriptedScreen screen;
  // The order matters: the year opened last, 2011, lies between the other two, so a range that
  // merely followed the latest call would fail.
  for (int16_t y : {int16_t{2012}, int16_t{2010}, int16_t{2011}}) {
    int16_t year = y;
    ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  }
  EXPECT_EQ(s.DepositYearRange[0], "2010");
  EXPECT_EQ(s.DepositYearRange[1], "2012");
  EXPECT_EQ(s.DepositYearOpen, 2011);
}

// A failed open must not record the year as open, or the second call would return early without
// any files. The failed year must not enter the range either.
TEST(DepositFiles, AMissingFolderLeavesNoYearOpenAndTheNextCallRetries) {
  TempFolder dir;
  const std::string missing = dir.path() + "later/";
  DepositStore s;
  ScriptedScreen screen;
  int16_t year = 2013;
  EXPECT_FALSE(deposits::OpenDepositFiles(s, screen, missing, year));
  EXPECT_LE(s.DepositYearOpen, -2);
  EXPECT_TRUE(s.DepositYearRange[0].empty());
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("The deposit files of 2013 cannot be opened"), std::string::npos);
  std::filesystem::create_directories(missing);
  EXPECT_TRUE(deposits::OpenDepositFiles(s, screen, missing, year));
  EXPECT_EQ(s.DepositYearOpen, 2013);
  EXPECT_EQ(FileBytes(missing + "checks13.dir"), std::string(2196, '\0'));
}

// Existing files are matched without regard to case, so no second pair in small letters may appear
// beside them. These checks need a file system that tells the two spellings apart.
TEST(DepositFiles, AnExistingIndexInCapitalsIsUsedAndNeverReplaced) {
  TempFolder dir;
  const std::string index = IndexWith(5, 7, 1);
  Put(dir.path() + "CHECKS13.DIR", index);
  Put(dir.path() + "CHECKS13.DAT", " 7 \r\nX\r\n");
  DepositStore s;
  ScriptedScreen screen;
  int16_t year = 13;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_EQ(FileBytes(dir.path() + "CHECKS13.DIR"), index);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "checks13.dir"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "checks13.dat"));
  EXPECT_EQ(deposits::ReadDayRecord(s, 5).position, 1);
  // A damaged (short) index is kept as it is too.
  Put(dir.path() + "CHECKS14.DIR", std::string(10, '\x01'));
  year = 14;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), year));
  EXPECT_EQ(FileBytes(dir.path() + "CHECKS14.DIR"), std::string(10, '\x01'));
}

TEST(DepositFiles, APairRenamedOrMadeByAnotherProgramBetweenOpensIsFound) {
  TempFolder dir;
  Put(dir.path() + "Checks13.Dir", IndexWith(5, 7, 1));
  Put(dir.path() + "Checks13.Dat", " 7 \r\nX\r\n");
  DepositStore s;
  ScriptedScreen screen;
  // Loads January 5 through the one shared store and returns the text of its single check. If the
  // count is not 2 it returns the count as text, so a failed comparison shows what was loaded.
  const auto loadFifth = [&](int16_t y) {
    int16_t count = 1, year = y;
    const deposits::LoadOutcome out = deposits::LoadDayChecks(s, screen, dir.path(), count, 1, 5, year);
    EXPECT_TRUE(out.io) << out.io.message;
    return count == 2 ? std::string(s.CheckTexts[1].view()) : std::string("count " + std::to_string(count));
  };
  EXPECT_EQ(loadFifth(2013), "X");
  // Opening another year makes the store leave 2013, so the next load has to look up the renamed
  // files anew.
  int16_t other = 2012;
  ASSERT_TRUE(deposits::OpenDepositFiles(s, screen, dir.path(), other));
  // The two files get different spellings, so each name has to be found by itself and not derived
  // from the other.
  std::filesystem::rename(dir.path() + "Checks13.Dir", dir.path() + "CHECKS13.DIR");
  std::filesystem::rename(dir.path() + "Checks13.Dat", dir.path() + "checks13.DAT");
  EXPECT_EQ(loadFifth(2013), "X");
  Put(dir.path() + "CHECKS14.dir", IndexWith(5, 7, 1));
  Put(dir.path() + "CHECKS14.DAT", " 7 \r\nY\r\n");
  EXPECT_EQ(loadFifth(2014), "Y");
  // Had a lookup missed, an empty pair with these names would have been created.
  for (const char* made : {"checks13.dir", "checks13.dat", "checks14.dir", "checks14.dat"})
    EXPECT_FALSE(std::filesystem::exists(dir.path() + made)) << made;
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The number stands between a sign place, blank or "-", and a closing blank. A fraction below 1
// drops its leading zero, so 0.75 gives " .75 ", and large amounts are written without an
// exponent.
TEST(DepositFiles, AmountLinesUseTheShortestNumberWithSignPosition) {
  struct Case { double amount; const char* line; };
  const Case cases[] = {{125, " 125 "}, {12.5, " 12.5 "}, {0.75, " .75 "}, {-40, "-40 "}, {1234567.89, " 1234567.89 "}};
  for (const Case& c : cases) EXPECT_EQ(deposits::AmountLine(c.amount), c.line);
}

// Saves into 2004 in one folder and one store per test. `dat` and `idx` read the files again at
// each call, so they show what has reached the disk.
struct DepositSaveTest : ::testing::Test {
  TempFolder dir;
  DepositStore s;
  ScriptedScreen screen;
  std::string dat() { return FileBytes(dir.path() + "checks04.dat"); }
  std::string idx() { return FileBytes(dir.path() + "checks04.dir"); }
  // Fills the slots from 1 on and saves them as one day. The next to last argument is how many
  // slots follow the first, so three checks pass 2, and a list must hold at least one check.
  deposits::SaveOutcome Save(const std::vector<StoredCheck>& checks, int16_t month, int16_t day, bool cash = false) {
    for (size_t i = 0; i < checks.size(); ++i) {
      s.CheckAmounts[i + 1] = checks[i].amount;
      s.CheckTexts[i + 1] = checks[i].text;
    }
    int16_t year = 2004;
    return deposits::SaveDayBlock(s, screen, dir.path(), 1, month, day, year, static_cast<int16_t>(checks.size() - 1), cash);
  }
};

TEST_F(DepositSaveTest, OneCheckMakesTheBlockAndRecordOfTheFormat) {
  const auto r = Save({{125, "ABCDE"}}, 1, 1);
  ASSERT_TRUE(r.io);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(dat(), " 125 \r\nABCDE\r\n");
  // The length is 5 + 2 + 5 + 2 = 14, or 0E, and position 1 means the first byte of the data file.
  // The explicit size of 6 is needed because the literal contains zero bytes.
  const std::string record("\x0E\x00\x01\x00\x00\x00", 6);
  EXPECT_EQ(idx().substr(0, 6), record);
  EXPECT_EQ(idx().substr(6), std::string(2190, '\0'));
}

// The first block takes 10 bytes, so the second starts at position 11 and is 9 bytes long. The
// record now points there; the old block stays in the file but no record refers to it.
TEST_F(DepositSaveTest, ASecondSaveOfTheDayAppendsAndLeavesTheOldBlock) {
  ASSERT_TRUE(Save({{.75, "A"}}, 3, 1).io);
  ASSERT_TRUE(Save({{-40, "B"}}, 3, 1).io);
  EXPECT_EQ(dat(), " .75 \r\nA\r\n-40 \r\nB\r\n");
  // March 1 is slot 61, so 60 records come before it.
  const DayIndexRecord r = deposits::DecodeIndexRecord(idx().data() + 60 * 6);
  EXPECT_EQ(r, (DayIndexRecord{9, 11}));
  int16_t count = 1, year = 2004;
  DepositStore fresh;
  deposits::LoadDayChecks(fresh, screen, dir.path(), count, 3, 1, year);
  EXPECT_EQ(Loaded(fresh, 1, count), (std::vector<StoredCheck>{{-40, "B"}}));
}

// A day of zeros reports success with `written` false and leaves both files as they were, so the
// earlier deposit survives. In a mixed day the zero entry is dropped and the rest is stored.
TEST_F(DepositSaveTest, ZeroAmountsAreNotStoredAndAnAllZeroDayKeepsTheOldDeposit) {
  ASSERT_TRUE(Save({{10, "KEEP"}}, 5, 5).io);
  const std::string before = dat() + idx();
  const auto r = Save({{0, "GONE"}, {0, "ALSO"}}, 5, 5);
  EXPECT_TRUE(r.io);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(dat() + idx(), before);
  ASSERT_TRUE(Save({{0, "SKIP"}, {3, "C"}}, 5, 6).io);
  EXPECT_EQ(dat(), " 10 \r\nKEEP\r\n 3 \r\nC\r\n");
}

TEST_F(DepositSaveTest, TheExportTotalLeavesOutAdjustmentsAndCashUnlessCashIsIncluded) {
  const std::vector<StoredCheck> checks = {{100, "MAPLE"}, {20, "$CEDAR"}, {5, "+OAK"}, {7, "@INSCO"}, {3, ".RENT"}};
  // 100 + 7 + 3 = 110. Including cash adds the 20 and gives 130; the 5 marked "+" is left out both
  // times.
  EXPECT_DOUBLE_EQ(Save(checks, 6, 1).exportTotal, 110);
  EXPECT_DOUBLE_EQ(Save(checks, 6, 2, true).exportTotal, 130);
}

TEST_F(DepositSaveTest, ADayOver32767BytesIsRefusedAndNothingIsWritten) {
  ASSERT_TRUE(Save({{1, "OLD"}}, 7, 1).io);
  const std::string before = dat() + idx();
  std::vector<StoredCheck> many;
  // Each check takes 5 bytes for the amount line and 112 for the text line, so 300 of them make
  // 35,100, more than the record's signed 16-bit length can hold.
  for (int i = 0; i < 300; ++i) many.push_back({1, std::string(110, 'Q')});
  const auto r = Save(many, 7, 1);
  EXPECT_FALSE(r.io);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(dat() + idx(), before);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("7/1/2004"), std::string::npos);
  EXPECT_NE(screen.messagesShown[0].text.find("32,767"), std::string::npos);
}

TEST_F(DepositSaveTest, AReadOnlyFileFailsTheSaveNamingTheDayAndChangesNothing) {
  ASSERT_TRUE(Save({{1, "OLD"}}, 8, 1).io);
  // Each file is locked in turn. With the index locked, the data file could still be written, so
  // the comparison also shows that no appended block is left behind. Mode 0444 does not stop the
  // superuser, so the test needs an ordinary account.
  for (const char* name : {"checks04.dat", "checks04.dir"}) {
    const std::string path = dir.path() + name;
    const std::string before = dat() + idx();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    screen.messagesShown.clear();
    const auto r = Save({{2, "NEW"}}, 8, 1);
    EXPECT_FALSE(r.io) << name;
    EXPECT_EQ(dat() + idx(), before) << name;
    ASSERT_EQ(screen.messagesShown.size(), 1u) << name;
    EXPECT_NE(screen.messagesShown[0].text.find("8/1/2004"), std::string::npos);
    EXPECT_NE(screen.messagesShown[0].text.find(name), std::string::npos);
    // Write access is given back so that the next round has just its own file locked.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  }
  int16_t count = 1, year = 2004;
  DepositStore fresh;
  deposits::LoadDayChecks(fresh, screen, dir.path(), count, 8, 1, year);
  EXPECT_EQ(Loaded(fresh, 1, count), (std::vector<StoredCheck>{{1, "OLD"}}));
}

std::string Fixture(const char* name) { return std::string(KEVRA_FIXTURES) + "/deposits/" + name; }

// Every day of a year, loaded from count 1 on, one table per day.
std::vector<std::vector<StoredCheck>> LoadYear(const std::string& folder, ScriptedScreen& screen) {
  // One store serves the whole year. The count starts at 1 for each day, so a day overwrites the
  // slots of the one before, and the checks are collected before the next load.
  DepositStore s;
  std::vector<std::vector<StoredCheck>> days;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= (m == 2 ? 29 : 31); ++d) {
      int16_t count = 1, year = 2004;
      deposits::LoadDayChecks(s, screen, folder, count, static_cast<int16_t>(m), static_cast<int16_t>(d), year);
      days.push_back(Loaded(s, 1, count));
    }
  return days;
}

// Compares a loaded year with the same year after a save and a second load, which covers both
// directions of the format, including negative amounts and bytes above 127.
TEST(DepositFixture, EveryDaySavedToAFreshPairLoadsBackEqual) {
  TempFolder src, dst;
  std::filesystem::copy_file(Fixture("checks04.dir"), src.path() + "checks04.dir");
  std::filesystem::copy_file(Fixture("checks04.dat"), src.path() + "checks04.dat");
  ScriptedScreen screen;
  const auto first = LoadYear(src.path(), screen);
  size_t withChecks = 0;
  for (const auto& d : first) withChecks += d.empty() ? 0 : 1;
  EXPECT_EQ(withChecks, 4u);
  // The list counts from 0, so entry 1 is January 2, and entry 64 is March 5 (31 + 29 + 5 = 65).
  EXPECT_EQ(first[1], (std::vector<StoredCheck>{{125, "MAPLE:CK 101"}, {80, "@INSCO:MAPLE=50: 1/5:CEDAR=30: 1/6"}}));
  EXPECT_EQ(first[64], (std::vector<StoredCheck>{{-40, "+OAK:refund"}, {60, "+@INSCO"}, {1234567.89, "BIRCH \xe9l\xe8ve"}}));

  DepositStore out;
  // `k` advances in step with the two loops, which run through the same months and days as
  // LoadYear, so it finds the entry for the current date.
  size_t k = 0;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= (m == 2 ? 29 : 31); ++d, ++k) {
      // A day without checks has nothing to save, and its size less 1 would be no valid last
      // argument.
      if (first[k].empty()) continue;
      for (size_t i = 0; i < first[k].size(); ++i) {
        out.CheckAmounts[i + 1] = first[k][i].amount;
        out.CheckTexts[i + 1] = first[k][i].text;
      }
      int16_t year = 2004;
      ASSERT_TRUE(deposits::SaveDayBlock(out, screen, dst.path(), 1, static_cast<int16_t>(m), static_cast<int16_t>(d),
                                         year, static_cast<int16_t>(first[k].size() - 1), false).io);
    }
  EXPECT_EQ(LoadYear(dst.path(), screen), first);
  EXPECT_TRUE(screen.messagesShown.empty());
  // The fixture's dead block is not carried over.
  EXPECT_LT(FileBytes(dst.path() + "checks04.dat").size(), FileBytes(src.path() + "checks04.dat").size());
}

// Loading appends at the count: slots 1 to 4 stay, the three checks go into 5 to 7, and the count
// becomes 8. Slot 8 has to be emptied, because the entry at the count is the blank one after the
// list and still held old data.
TEST(DepositLoad, ThreeChecksOntoCountFiveGiveEightAndClearSlotEight) {
  TempFolder dir;
  std::filesystem::copy_file(Fixture("checks04.dir"), dir.path() + "checks04.dir");
  std::filesystem::copy_file(Fixture("checks04.dat"), dir.path() + "checks04.dat");
  DepositStore s;
  ScriptedScreen screen;
  for (int i = 1; i <= 4; ++i) {
    s.CheckAmounts[static_cast<size_t>(i)] = i;
    s.CheckTexts[static_cast<size_t>(i)] = "KEPT";
  }
  s.CheckAmounts[8] = 99;
  s.CheckTexts[8] = "STALE";
  int16_t count = 5, year = 4;
  const auto r = deposits::LoadDayChecks(s, screen, dir.path(), count, 3, 5, year);
  EXPECT_TRUE(r.io);
  EXPECT_FALSE(r.limitReached);
  EXPECT_EQ(year, 2004);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(Loaded(s, 4, 8), (std::vector<StoredCheck>{{4, "KEPT"}, {-40, "+OAK:refund"}, {60, "+@INSCO"},
                                                        {1234567.89, "BIRCH \xe9l\xe8ve"}}));
  EXPECT_EQ(s.CheckMonth[7], 3);
  EXPECT_EQ(s.CheckDay[7], 5);
  EXPECT_EQ(s.CheckAmounts[8], 0);
  EXPECT_EQ(s.CheckTexts[8], "");
  // A day without a deposit changes nothing.
  int16_t again = 8;
  deposits::LoadDayChecks(s, screen, dir.path(), again, 3, 6, year);
  EXPECT_EQ(again, 8);
  EXPECT_TRUE(screen.messagesShown.empty());
}

// Loaded texts are views of the data file's bytes held in memory: they must read the same
// after anything that replaces those bytes (a save, another year, a reopen), in a copy of
// the store, and once overwritten.
TEST(DepositLoad, LoadedTextsOutliveTheBytesTheyWereLoadedFrom) {
  const std::vector<StoredCheck> expected{{-40, "+OAK:refund"}, {60, "+@INSCO"}, {1234567.89, "BIRCH \xe9l\xe8ve"}};
  // One way of replacing the bytes in memory, run between the load and the comparison. The name
  // appears in the trace of a failure.
  struct Change {
    const char* name;
    std::function<void(DepositStore&, ScriptedScreen&, const std::string&)> run;
  };
  const Change changes[] = {
      {"a save of another day",
       [](DepositStore& s, ScriptedScreen& screen, const std::string& folder) {
         // Slot 20 is clear of the three loaded checks, and the 0 passed below saves that slot
         // alone, so slots 1 to 3 can be compared afterwards.
         s.CheckAmounts[20] = 5;
         s.CheckTexts[20] = "NEW";
         int16_t y = 2004;
         EXPECT_TRUE(deposits::SaveDayBlock(s, screen, folder, 20, 7, 1, y, 0, false).written);
       }},
      {"another year opened",
       [](DepositStore& s, ScriptedScreen& screen, const std::string& folder) {
         int16_t y = 2005;
         EXPECT_TRUE(deposits::OpenDepositFiles(s, screen, folder, y));
       }},
      {"the same year opened anew",
       [](DepositStore& s, ScriptedScreen& screen, const std::string& folder) {
         s.DepositYearOpen = deposits::kNoDepositYear;
         int16_t y = 2004;
         EXPECT_TRUE(deposits::OpenDepositFiles(s, screen, folder, y));
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::filesystem::copy_file(Fixture("checks04.dir"), dir.path() + "checks04.dir");
    std::filesystem::copy_file(Fixture("checks04.dat"), dir.path() + "checks04.dat");
    DepositStore s;
    ScriptedScreen screen;
    int16_t count = 1, year = 4;
    ASSERT_TRUE(deposits::LoadDayChecks(s, screen, dir.path(), count, 3, 5, year).io);
    ASSERT_EQ(count, 4);
    // Copied before the change, so the copy's texts must hold up although the original store's
    // bytes are replaced and released.
    const DepositStore copy = s;
    c.run(s, screen, dir.path());
    // The memory that held the bytes is overwritten and given back.
    s.window.assign(s.window.capacity(), 'X');
    s.window.clear();
    s.window.shrink_to_fit();
    EXPECT_EQ(Loaded(s, 1, 4), expected);
    EXPECT_EQ(Loaded(copy, 1, 4), expected);
    // Assigning one slot to another and then changing the source must leave the second slot with
    // the old text.
    s.CheckTexts[2] = s.CheckTexts[1];
    s.CheckTexts[1] = "CHANGED";
    EXPECT_EQ(s.CheckTexts[1], "CHANGED");
    EXPECT_EQ(s.CheckTexts[2], "+OAK:refund");
  }
}

// One damaged pair and what should come of it: the checks still loaded, and the file that the
// single message has to name.
struct DamageCase {
  const char* name;
  std::string dir;
  std::string dat;
  std::vector<StoredCheck> loaded;
  const char* namedFile;  // "" when no message is due
};

TEST(DepositLoad, DamagedFilesLoadWhatCanBeReadAndAreLeftAsTheyWere) {
  const std::string two = " 125 \r\nABCDE\r\n 50 \r\nFGHIJ\r\n";  // 27 bytes
  const std::vector<StoredCheck> both = {{125, "ABCDE"}, {50, "FGHIJ"}};
  const int day = 65;  // March 5
  // Records for this slot lie at bytes 384 to 389, inside the index of 1,000 bytes, so its checks
  // load even though the wrong size is reported.
  const DamageCase cases[] = {
      {"short index", IndexWith(day, 27, 1, 1000), two, both, "checks04.dir"},
      {"long index", IndexWith(day, 27, 1, 2200), two, both, "checks04.dir"},
      {"record past the end", IndexWith(day, 27, 500), two, {}, "checks04.dat"},
      {"negative length", IndexWith(day, -27, 1), two, {}, "checks04.dat"},
      {"cut-off block", IndexWith(day, 60, 1), two, both, "checks04.dat"},
      {"last check without text", IndexWith(day, 20, 1), " 125 \r\nABCDE\r\n 50 \r\n", {{125, "ABCDE"}}, "checks04.dat"},
      {"lines ended by LF", IndexWith(day, 23, 1), " 125 \nABCDE\n 50 \nFGHIJ\n", both, ""},
  };
  // A record that points past the data or has a negative length yields no checks. A length of 60
  // over 27 bytes yields the checks that are complete, and an amount without a text line is
  // dropped. Lines ended by LF alone are not damage and bring no message.
  for (const DamageCase& c : cases) {
    TempFolder dir;
    Put(dir.path() + "checks04.dir", c.dir);
    Put(dir.path() + "checks04.dat", c.dat);
    DepositStore s;
    ScriptedScreen screen;
    int16_t count = 1, year = 2004;
    const auto r = deposits::LoadDayChecks(s, screen, dir.path(), count, 3, 5, year);
    EXPECT_EQ(Loaded(s, 1, count), c.loaded) << c.name;
    // The damage flag and the message must agree: a case that names a file is flagged, one that
    // names none is not.
    EXPECT_EQ(r.damaged, std::string(c.namedFile) != "") << c.name;
    if (std::string(c.namedFile).empty()) {
      EXPECT_TRUE(screen.messagesShown.empty()) << c.name;
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u) << c.name << ": " << screen.messagesShown.back().text;
      EXPECT_NE(screen.messagesShown[0].text.find(c.namedFile), std::string::npos) << c.name;
      EXPECT_NE(screen.messagesShown[0].text.find("3/5/2004"), std::string::npos) << c.name;
    }
    // Loading must not repair anything. Comparing inside EXPECT_TRUE keeps a failure from printing
    // the whole binary index.
    EXPECT_TRUE(FileBytes(dir.path() + "checks04.dir") == c.dir) << c.name;
    EXPECT_EQ(FileBytes(dir.path() + "checks04.dat"), c.dat) << c.name;
  }
}

TEST(DepositSave, ASaveOverADamagedIndexRewritesOnlyTheDaySaved) {
  for (size_t size : {size_t{1000}, size_t{2200}}) {
    TempFolder dir;
    std::string old = IndexWith(65, 7, 1, size);
    // In the index of 2,200 bytes this one lies beyond the last slot and must survive, so the save
    // may not cut the file to 2,196.
    old[size - 1] = '\x5A';  // a byte the save must leave where it is
    Put(dir.path() + "checks04.dir", old);
    Put(dir.path() + "checks04.dat", " 7 \r\nX\r\n");
    DepositStore s;
    ScriptedScreen screen;
    s.CheckAmounts[1] = 2;
    s.CheckTexts[1] = "Y";
    int16_t year = 2004;
    ASSERT_TRUE(deposits::SaveDayBlock(s, screen, dir.path(), 1, 1, 2, year, 0, false).io);
    std::string expected = old;
    // A short index grows to full size with zeros, while its existing bytes, including the record
    // of slot 65, stay.
    if (expected.size() < 2196) expected.resize(2196, '\0');
    const std::string rec = Record(8, 9);  // " 2 " CR LF "Y" CR LF after the 8 bytes there
    // January 2 is slot 2, so its record starts at byte 6.
    expected.replace(6, 6, rec);
    EXPECT_TRUE(FileBytes(dir.path() + "checks04.dir") == expected) << size;
  }
}

// Numbered checks, amount i with text "Ci". Up to 9 checks each takes 9 bytes, so Block(5) is 45
// bytes long and a block after it starts at position 46.
std::string Block(int checks) {
  std::string b;
  for (int i = 0; i < checks; ++i) b += " " + std::to_string(i + 1) + " \r\nC" + std::to_string(i + 1) + "\r\n";
  return b;
}

TEST(DepositLoad, TheCheckLimitStopsAtCapacityAndSaysSoOncePerRun) {
  TempFolder dir;
  const std::string day1 = Block(5), day2 = Block(2);
  std::string idx = IndexWith(1, static_cast<int16_t>(day1.size()), 1);
  idx.replace(6, 6, Record(static_cast<int16_t>(day2.size()), static_cast<int32_t>(day1.size() + 1)));
  Put(dir.path() + "checks04.dir", idx);
  Put(dir.path() + "checks04.dat", day1 + day2);
  DepositStore s;
  ScriptedScreen screen;
  // Starts a run in which the limit message may be shown once; later loads of the same run stay
  // silent.
  deposits::BeginLoadingRun(s);
  // Slots 2997 to 2999 are free, so three of the five checks fit. The count ends at 3000, one past
  // the last usable slot, and "C3" is the last text stored.
  int16_t count = 2997, year = 2004;
  auto r = deposits::LoadDayChecks(s, screen, dir.path(), count, 1, 1, year);
  EXPECT_TRUE(r.limitReached);
  EXPECT_EQ(count, 3000);
  EXPECT_EQ(s.CheckTexts[2999], "C3");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Check limit exceeded. Checks NOT LOADED OR CONSIDERED after  1/ 1/ 2004!");
  EXPECT_EQ(screen.beeps, 1);

  // The store is already full, so this day adds nothing. The flag is still returned, but the user
  // is not told a second time.
  r = deposits::LoadDayChecks(s, screen, dir.path(), count, 1, 2, year);
  EXPECT_TRUE(r.limitReached);
  EXPECT_EQ(count, 3000);
  EXPECT_EQ(screen.messagesShown.size(), 1u);

  // A new run starting at the capacity is told again, once.
  deposits::BeginLoadingRun(s);
  r = deposits::LoadDayChecks(s, screen, dir.path(), count, 1, 2, year);
  EXPECT_TRUE(r.limitReached);
  EXPECT_EQ(count, 3000);
  ASSERT_EQ(screen.messagesShown.size(), 2u);
  EXPECT_NE(screen.messagesShown[1].text.find(" 1/ 2/ 2004!"), std::string::npos);

  // Exactly filling the last slot loses nothing and says nothing.
  DepositStore exact;
  ScriptedScreen quiet;
  // Five checks from 2995 end in slot 2999. The count reaches 3000 as before, but no check was
  // lost, so the limit counts as reached when one is left over and not when the table is just
  // full.
  int16_t at = 2995;
  r = deposits::LoadDayChecks(exact, quiet, dir.path(), at, 1, 1, year);
  EXPECT_FALSE(r.limitReached);
  EXPECT_EQ(at, 3000);
  EXPECT_TRUE(quiet.messagesShown.empty());
}

TEST(DepositBlocks, DecodingReadsWhatEncodingWrote) {
  const std::vector<StoredCheck> checks = {{125, "A:B"}, {-0.01, ""}, {1e6, "\xfa\xf0"}, {3.25, "x y"}};
  // Starts as true so that the decoder has to clear it; an untouched flag would fail the test.
  bool cut = true;
  EXPECT_EQ(deposits::DecodeDayBlock(deposits::EncodeDayBlock(checks), &cut), checks);
  EXPECT_FALSE(cut);
}

}  // namespace

// Amount lines as this program writes them are read in one pass with their line end; every
// block must still decode as the general line and number reading decodes it.
TEST(DepositBlocks, AmountLinesReadAsTheGeneralReadingReadsThem) {
  const std::string blocks[] = {
      " 125 \r\nA\r\n",   "-40 \nB\n",       " .75 \rC\r",        "1 2 \r\nx\r\n",     "1e3 \r\nx\r\n",
      "2d2\r\nx",         "  5\r\nx",        "-.5\r\nx",          "+5\r\nx",           ".\r\nx",
      "1.2.3\r\nx",       "&H10\r\nx",       "5",                 "5\r\n",             "5 \r\n\r\n",
      "\r\n\r\n",         "40: 1/5\r\nx",    "-0 \r\nx",          " 0.1\r\ny\r\n",     " 123456789012345 \r\nz",
      " 1234567890123456 \r\nz", "7\tx\r\ny", "3 \r\r\n",        " 9.99\r\n\n 1\r\n", "- 5\r\nx",
      " -5\r\nx\r\n 6 \r\n",
  };
  for (const std::string& block : blocks) {
    std::vector<StoredCheck> expected;
    bool expectedCut = false;
    size_t pos = 0;
    std::string_view amount, text;
    // Lines are taken in pairs, amount then text. An amount with no line after it is not stored
    // and marks the block as cut, as with "5".
    while (platform::NextLine(block, pos, amount)) {
      if (!platform::NextLine(block, pos, text)) {
        expectedCut = true;
        break;
      }
      expected.push_back({base::Val(amount), std::string(text)});
    }
    // Begins as the opposite of the expected value, so the decoder must set it in both cases.
    bool cut = !expectedCut;
    const std::vector<StoredCheck> got = deposits::DecodeDayBlock(block, &cut);
    EXPECT_EQ(got, expected) << block;
    EXPECT_EQ(cut, expectedCut) << block;
    // -0.0 and 0.0 compare equal, so the sign of an amount such as "-0 " needs a check of its own.
    // The second bound keeps the loop within both lists when their sizes differ.
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
      EXPECT_EQ(std::signbit(got[i].amount), std::signbit(expected[i].amount)) << block;
  }
}
