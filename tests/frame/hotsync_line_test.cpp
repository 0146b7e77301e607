/*
 * Checks reading and rebuilding of a comma-separated settings line whose eighth field packs a
 * level digit and a password digest. ParseHotsyncLine turns the line into HotsyncValues, and
 * RebuildHotsyncLine turns them back with the old line at hand, because parts of the old eighth
 * field can survive. Another pair of functions does the same through AppState, and the last test
 * runs both ways over sample files.
 */
#include "frame/hotsync_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "frame/settings_file.h"
#include "platform/files.h"

namespace {

using frame::HotsyncField;
using frame::HotsyncValues;
using frame::ParseHotsyncLine;
using frame::RebuildHotsyncLine;

TEST(HotsyncLine, FieldsAreFoundByTheSuccessiveCommas) {
  struct Case {
    std::string line;
    int k;
    bool found;
    std::string text;
  } cases[] = {
      {"r, 2, 3,Ann,/palm,5,f7,3777,", 1, true, "r"},
      {"r, 2, 3,Ann,/palm,5,f7,3777,", 4, true, "Ann"},
      {"r, 2, 3,Ann,/palm,5,f7,3777,", 8, true, "3777"},
      // Fewer than eight commas: the field after the last comma runs to the end of the line,
      // one whose opening comma is missing is not found.
      {"r, 2, 3,Ann", 4, true, "Ann"},
      {"r, 2, 3,Ann", 5, false, ""},
      {"no commas", 1, true, "no commas"},
      {"no commas", 2, false, ""},
      {"", 1, true, ""},
  };
  for (const Case& c : cases) {
    // Starting from "stale" shows that a field not found also clears the text, so an old value
    // cannot pass for a result.
    std::string text = "stale";
    EXPECT_EQ(HotsyncField(c.line, c.k, text), c.found) << c.line << " field " << c.k;
    EXPECT_EQ(text, c.text) << c.line << " field " << c.k;
  }
  // Positions count from 1 and 0 means no such comma: "a,b,," has commas at 2, 4 and 5.
  EXPECT_EQ(frame::HotsyncCommas("a,b,,")[3], 5);
  EXPECT_EQ(frame::HotsyncCommas("a,b,,")[4], 0);
  EXPECT_EQ(frame::NthComma("a,b,,", 3), 5);
  EXPECT_EQ(frame::NthComma("a,b,,", 4), 0);
}

TEST(HotsyncLine, SecurityFieldWithAndWithoutABlank) {
  struct Case {
    std::string field8;
    int16_t level;
    int32_t digest;
  } cases[] = {{"3777", 3, 777}, {" 3777", 3, 777}, {"00", 0, 0}, {"0-1", 0, -1}, {"4", 4, 0}};
  // Seven commas put the value in field 8. Its first digit is the level and the rest the digest,
  // so "3777" gives 3 and 777, "0-1" gives 0 and -1, and "4" gives digest 0.
  for (const Case& c : cases) {
    const HotsyncValues v = ParseHotsyncLine(",,,,,,," + c.field8 + ",");
    EXPECT_EQ(v.level, c.level) << c.field8;
    EXPECT_EQ(v.digest, c.digest) << c.field8;
  }
  // Without its eighth comma the field is not read.
  EXPECT_EQ(ParseHotsyncLine(",,,,,,,3777").level, 0);
}

TEST(HotsyncLine, TheRebuild) {
  AppState st;
  // The settings form's defaults on a blank state.
  st.settings.UserData[67] = "";
  st.settings.MonthsBack = 2;
  st.settings.MonthsAhead = 2;
  st.settings.SyncTransferChoice = "5";
  st.security.SecurityLevel = 0;
  st.security.PasswordDigest = 0;
  EXPECT_EQ(frame::BuildSecurityHotsyncLine(st), ", 2, 2,,,5,,00,");
  st.security.SecurityLevel = 3;
  st.security.PasswordDigest = 123456;
  EXPECT_EQ(frame::BuildSecurityHotsyncLine(st), ", 2, 2,,,5,,3123456,");

  struct Case {
    const char* what;
    std::string oldLine;
    int16_t level;
    int32_t digest;
    std::string field8;
  } cases[] = {
      {"level 3 and its digest", "", 3, 777, "3777"},
      {"no password writes no digest", "", 2, -1, "2"},
      {"a level outside 0-4 keeps the one in force", ",,,,,,,2555,", -1, 555, "2555"},
      {"a level outside 0-4 keeps the one in force, digest changed", ",,,,,,,2555,", 7, 9, "29"},
      {"no level in force", "", 12, 9, "09"},
      {"a field is written without blanks", ",,,,,,, 3777,", 3, 777, "3777"},
      {"the older form of no password stays while nothing changes", ",,,,,,,0-1,", 0, -1, "0-1"},
      {"no password with another level", ",,,,,,,0-1,", 2, -1, "2"},
  };
  // A level outside 0 to 4 is replaced by the old line's: level 7 and digest 9 over "2555" give
  // "29", and with no old line "09". Digest -1 is left out unless the old "0-1" still holds.
  for (const Case& c : cases) {
    HotsyncValues v;
    // Entry 0 is a filler so that indexes equal field numbers. Fields 1 to 7 keep their blanks.
    v.fields = {"", "r", " 1", " 4", "Ann", "/palm", "5", "f7"};
    v.level = c.level;
    v.digest = c.digest;
    EXPECT_EQ(RebuildHotsyncLine(c.oldLine, v), "r, 1, 4,Ann,/palm,5,f7," + c.field8 + ",") << c.what;
  }
}

TEST(HotsyncLine, TheSamplePracticesLinesComeBackByteForByte) {
  for (const char* name : {"sample/Userdata.kvr", "sample/Userdata.bok", "Userdata.org"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(std::string(KEVRA_SHARE_DIR) + "/" + name, lines));
    // lines counts from 0, so entry 66 is the line held in UserData[67].
    ASSERT_GE(lines.size(), 67u);
    const std::string& line = lines[66];
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(RebuildHotsyncLine(line, ParseHotsyncLine(line)), line);
    // The start-up reading and the settings save's rebuild give the same line.
    AppState st;
    st.settings.UserData[67] = line;
    frame::ReadSecurityHotsyncLine(st, line);
    EXPECT_EQ(frame::BuildSecurityHotsyncLine(st), line);
  }
}

}  // namespace
