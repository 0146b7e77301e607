#include "claims/claim_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using claims::VisitTexts;

namespace {

// Every text of the table, as its owner reads it, is empty.
void ExpectAllEmpty(const VisitTexts& t) {
  for (std::size_t i = 0; i <= static_cast<std::size_t>(claims::kClaimVisitCount); ++i)
    ASSERT_TRUE(t[i].empty()) << "text " << i << " holds \"" << t[i] << '"';
}

}  // namespace

// A table made after another was given up starts empty, whichever of its texts the other
// wrote, the last one and texts too long for the short-text room included.
TEST(VisitTexts, AFreshTableHoldsNothingOfTheOneBefore) {
  const std::string longText(40, 'x');
  for (const std::size_t written : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{210}}) {
    {
      VisitTexts before;
      before[written / 2] = "@ 80> 64";
      before[written] = longText;
      ASSERT_EQ(before[written], longText);
    }
    VisitTexts after;
    ExpectAllEmpty(after);
    after[3] = "kept";  // the new owner writes and reads as ever
    EXPECT_EQ(after[3], "kept");
    EXPECT_TRUE(after[4].empty());
  }
  // Read only: nothing is taken, and every text reads empty.
  const VisitTexts untouched;
  ExpectAllEmpty(untouched);
}

// Copies are deep; a table moved from, or assigned over, is an empty table again.
TEST(VisitTexts, CopiesAndMovesKeepTheTextsApart) {
  VisitTexts a;
  a[2] = "two";
  a[9] = std::string(30, 'n');
  VisitTexts copy(a);
  copy[2] = "changed";
  EXPECT_EQ(a[2], "two");
  EXPECT_EQ(copy[9], std::string(30, 'n'));

  VisitTexts assigned;
  assigned[5] = "old";
  assigned = a;
  EXPECT_EQ(assigned[2], "two");
  EXPECT_TRUE(assigned[5].empty());

  VisitTexts moved(std::move(a));
  EXPECT_EQ(moved[2], "two");
  ExpectAllEmpty(a);  // NOLINT(bugprone-use-after-move): a moved-from table reads as empty
  a[1] = "again";
  EXPECT_EQ(a[1], "again");

  VisitTexts target;
  target[0] = "zero";
  target = std::move(moved);
  EXPECT_EQ(target[9], std::string(30, 'n'));
  EXPECT_TRUE(target[0].empty());

  // A table given back while another is kept spare is freed, and the next ones still start empty.
  {
    VisitTexts x, y;
    x[4] = "x";
    y[4] = "y";
  }
  VisitTexts fresh1, fresh2;
  EXPECT_TRUE(fresh1[4].empty());
  EXPECT_TRUE(fresh2[4].empty());
}
