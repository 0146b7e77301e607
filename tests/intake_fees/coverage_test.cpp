/*
 * Feeds typed coverage amounts to FormatCoverage and compares the text it rewrites in place, and
 * the beeps it gives, with a table. The rows fix how percentages, fractions, deductibles,
 * multipliers and plain words come out. A rejected input such as "-5" or "1/0" leaves an empty
 * text and one beep, while "1/" and "?" come back as typed.
 */
#include "intake_fees/coverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_state.h"
#include "support/scripted_screen.h"

namespace {

struct CoverageCase {
  std::string typed, shown;
  int beeps;
};

TEST(FormatCoverage, TypedAndDisplayForms) {
  // Two rows traced: "5 3/2" is 5 + 1.5 = 6.5, called a fixed amount, while "1" and ".2" stay
  // bare; "20%F+500" becomes .2, keeps its F and ends in the deductible of 500.
  const std::vector<CoverageCase> cases = {
      {"20", "20 = fixed amt.", 0},
      {"$20", "20 = fixed amt.", 0},
      {"$ 20", "20 = fixed amt.", 0},
      {"  20", "20 = fixed amt.", 0},
      {"1.5", "1.5 = fixed amt.", 0},
      {"1 1/2", "1.5 = fixed amt.", 0},
      {"20%", ".2", 0},
      {"1/5", ".2", 0},
      {".2", ".2", 0},
      {"1", "1", 0},
      {"0", "0", 0},
      {"?", "?", 0},
      {"10:30", "10:30", 0},
      {"20+500", "20 = fixed amt.+ 500 deductible", 0},
      {"20+$500", "20 = fixed amt.+ 500 deductible", 0},
      {"50%+250", ".5+ 250 deductible", 0},
      {"20%F+500", ".2  F+ 500 deductible", 0},
      {"20%f+500", ".2   f+ 500 deductible", 0},
      {"20+500.50", "20 = fixed amt.+ 500.5 deductible", 0},
      {"25\\", "25\\", 0},
      {"2.5\\", "2.5\\", 0},
      {".2\\", ".2\\", 0},
      {"3/4\\\\", "3/4\\\\", 0},
      {"80 X 2", "80 = fixed amt. X 2 = fixed amt.", 0},
      {"20%,2", ".2 X 2 = fixed amt.", 0},
      {"abc", "ABC", 0},
      {"-5", "", 1},
      {"1/0", "", 1},
      {"1/", "1/", 0},
      // "F+" wins over a plain "+".
      {"20F+100+5", "20 = fixed amt.  F+ 100 deductible", 0},
      // The "X" test is case-insensitive, and an "X" word without a number makes no multiplier.
      {"80 x 3", "80 = fixed amt. X 3 = fixed amt.", 0},
      {"MAX", "MAX", 0},
      {"5 3/2", "6.5 = fixed amt.", 0},
      {"1/3", ".333333333333333", 0},
  };
  // A new screen per row starts the beep count at 0, and text is a copy because the call
  // overwrites it.
  for (const CoverageCase& c : cases) {
    frame::FrameState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    std::string text = c.typed;
    intake_fees::FormatCoverage(*st.screen, text);
    EXPECT_EQ(text, c.shown) << "'" << c.typed << "'";
    EXPECT_EQ(screen.beeps, c.beeps) << "'" << c.typed << "'";
  }
}

}  // namespace
