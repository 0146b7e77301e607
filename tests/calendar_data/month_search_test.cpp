/*
 * Runs SearchCalendarFile over a month file written to the test folder and compares the text it
 * leaves in the caller's string. Each match goes in front of what the string held, so the last
 * record in the file is listed first. The searched text comes back upper-cased, and success or
 * failure is read from FileError.
 */
#include "calendar_data/month_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "calendar_test_support.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

class MonthSearch : public calendar_test::CalendarTest {
 protected:
  void SetUp() override { Prepare(60); }  // hourly rows from 7:00
};

TEST_F(MonthSearch, ListsMatchesInFrontOfWhatWasFound) {
  // The records at 23:30 and 4:00 also hold SMITHJ, so only the time limits keep them out of the
  // "Smith" and empty-text results.
  const std::string month = kHeader + Rec(15, 930, "SMITHJ", 1, 6, 3, "pays cash") +
                            Rec(16, 1400, "DOEA", 1, 6, 1, "call Smith's insurer") +
                            Rec(17, 2330, "SMITHJ", 1, 6, 4) + Rec(18, 400, "SMITHJ", 1, 6, 5);
  struct Case {
    std::string file, text, expected;
  };
  const Case cases[] = {
      {kHeader, "", "before"},
      {kHeader + " 100 \r\n", "smith", "before"},
      // 9:30 lies in the 9:00 row; the row's start is printed.
      {kHeader + Rec(15, 930, "SMITHJ"), "smithj", " 3/15/2005:900 - SMITHJ\r\nbefore"},
      // A match in the note alone lists the entry text.
      {month, "INSURER", " 3/16/2005:1400 - DOEA\r\nbefore"},
      // Empty text: every record within 5:00..23:00, in reverse file order.
      {month, "", " 3/16/2005:1400 - DOEA\r\n 3/15/2005:900 - SMITHJ\r\nbefore"},
      {month, "Smith", " 3/16/2005:1400 - DOEA\r\n 3/15/2005:900 - SMITHJ\r\nbefore"},
      {month, "nobody", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + c.file);
    Write("MAR05.CAL", c.file);
    std::string found = "before", text = c.text;
    int16_t m = 3, y = 2005;
    // A leftover error number is set first, so the 0 expected below proves that a successful
    // search clears it.
    st.SetFileErrorNumber(9);
    SearchCalendarFile(st, st.main, m, y, found, text);
    EXPECT_EQ(found, c.expected);
    EXPECT_EQ(text, base::UCase(c.text));
    EXPECT_EQ(st.FileError, 0);
  }
}

TEST_F(MonthSearch, MissingFileSetsFileErrorAndFindsNothing) {
  std::string found = "kept", text = "x";
  int16_t m = 4, y = 2005;
  SearchCalendarFile(st, st.main, m, y, found, text);
  EXPECT_EQ(st.FileError, 25);
  EXPECT_EQ(found, "kept");
  EXPECT_TRUE(screen.messagesShown.empty());
}

}  // namespace
