// The required-line list, the split of a city, state and zip line, and the security field.
#include "clients/line_lists.h"

#include <gtest/gtest.h>

namespace {

using clients::SplitCityStateZip;
using clients::ToggleLineNumber;

TEST(ToggleLineNumber, AddsAndRemovesWholeItemsAtDigitBoundaries) {
  struct Row {
    const char* list;
    const char* item;
    const char* after;
    const char* itemAfter;
    int16_t changed;
  };
  for (const Row& r : {
           Row{" 53", " 5", " 5 53", " 5", 1},         // ' 5' is not found at the start of ' 53'
           Row{" 1 53 5", "-5", " 1 53", " 5", 1},      // the last number goes, not the 5 of 53
           Row{" 1 53", " 5", " 5 1 53", " 5", 1},      // an addition goes in front
           Row{" 1 53", "-53", " 1", " 53", 1},
           Row{" 1 5", "--5", " 1 5", " 5", 0},         // "--5" adds: already there
           Row{" 1", "--5", " 5 1", " 5", 1},
           Row{" 1 5", " -5", " 1", " 5", 1},           // " -5" removes
           Row{" 15", "-5", " 15", " 5", 0},            // ' 5' never matches inside ' 15'
           Row{" 1 82 83 85 2", "-82 83 85", " 1 2", " 82 83 85", 1},  // a group goes whole
           Row{" 1 2", " -29 31", " 1 2", " 29 31", 0},  // a "-" link list, given a blank: removal
           Row{" 1 2", "--29 31", " 29 31 1 2", " 29 31", 1},  // and given "-": addition
       }) {
    std::string list = r.list, item = r.item;
    int16_t changed = 0;
    ToggleLineNumber(changed, list, item);
    EXPECT_EQ(list, r.after) << r.list << " / " << r.item;
    EXPECT_EQ(item, r.itemAfter) << r.item;
    EXPECT_EQ(changed, r.changed) << r.list << " / " << r.item;
  }
}

TEST(ToggleLineNumber, AnEmptyItemResetsTheListAndLeavesTheFlag) {
  std::string list = " 4", item;
  int16_t changed = 0;
  ToggleLineNumber(changed, list, item);
  EXPECT_EQ(list, " 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57");
  EXPECT_EQ(changed, 0);
}

TEST(SplitCityStateZip, TheThreeFormsAndTheShortLines) {
  struct Row {
    const char* line;
    const char* city;
    const char* state;
    const char* zip;
  };
  for (const Row& r : {Row{"Springfield, IL 62701", "Springfield", "IL", "62701"},
                       Row{"New York NY 10001-1234", "New York", "NY", "10001-1234"},
                       Row{"Springfield Illinois 62701", "Springfield", "Illinois", "62701"},
                       Row{"NY 10001", "c", "s", "10001"},  // fewer than 4 characters remain
                       Row{"1234", "c", "s", "z"},          // too short: nothing reached
                       Row{"Boston, MA", "Boston", "MA", "z"}}) {
    std::string line = r.line, city = "c", state = "s", zip = "z";
    SplitCityStateZip(line, city, state, zip);
    EXPECT_EQ(city, r.city) << r.line;
    EXPECT_EQ(state, r.state) << r.line;
    EXPECT_EQ(zip, r.zip) << r.line;
  }
}

TEST(SplitSecurityField, SplitsAtTheSeventhComma) {
  std::string shown, security;
  clients::SplitSecurityField("0,1,2,3,4,5,6,9ABC", shown, security);
  EXPECT_EQ(shown, "0,1,2,3,4,5,6");
  EXPECT_EQ(security, ",9ABC");
  clients::SplitSecurityField("0,1", shown, security);
  EXPECT_EQ(shown, "0,1");
  EXPECT_EQ(security, "");
}

}  // namespace
