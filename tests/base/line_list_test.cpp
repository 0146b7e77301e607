/*
 * Checks three ways to reach a line by number when the number may lie outside the list.
 * LineOrEmpty only reads and gives empty text, LineOrScratch gives a throwaway string to write to,
 * and GrownLine lengthens the list up to the line asked for, except for a negative number.
 */
#include "base/line_list.h"

#include <gtest/gtest.h>

using base::GrownLine;
using base::LineOrEmpty;
using base::LineOrScratch;

namespace {

std::vector<std::string> ThreeLines() { return {"zero", "one", "two"}; }

}  // namespace

TEST(LineList, ReadingOutsideTheListGivesEmptyText) {
  const std::vector<std::string> lines = ThreeLines();
  struct Case {
    int n;
    const char* text;
  };
  const Case cases[] = {{0, "zero"}, {2, "two"}, {3, ""}, {100, ""}, {-1, ""}, {-1000, ""}};
  for (const Case& c : cases) EXPECT_EQ(LineOrEmpty(lines, c.n), c.text) << c.n;
}

TEST(LineList, WritesOutsideTheListGoNowhere) {
  for (int n : {3, 50, -1, -7}) {
    std::vector<std::string> lines = ThreeLines();
    std::string& s = LineOrScratch(lines, n);
    EXPECT_EQ(s, "") << n;
    s = "lost";
    EXPECT_EQ(lines, ThreeLines()) << n;
    // The next hand-out starts empty again.
    EXPECT_EQ(LineOrScratch(lines, n), "") << n;
  }
  std::vector<std::string> lines = ThreeLines();
  LineOrScratch(lines, 1) = "kept";
  EXPECT_EQ(lines[1], "kept");
}

TEST(LineList, GrowingHoldsTheLineAndRefusesANegativeOne) {
  std::vector<std::string> lines = ThreeLines();
  GrownLine(lines, 5) = "five";
  EXPECT_EQ(lines, (std::vector<std::string>{"zero", "one", "two", "", "", "five"}));
  GrownLine(lines, 1) = "ONE";
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "ONE");

  // A negative line names none: the lines already there are neither emptied nor grown.
  for (int n : {-1, -2, -32768}) {
    std::string& s = GrownLine(lines, n);
    EXPECT_EQ(s, "") << n;
    // This write has to land outside the list.
    s = "lost";
    EXPECT_EQ(lines, (std::vector<std::string>{"zero", "ONE", "two", "", "", "five"})) << n;
  }
}
