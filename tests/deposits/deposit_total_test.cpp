// The deposit's own edits of its check tables and of the entries grid's rows, which the File
// Edit Screen's commits use: a check taken out, an amount stored, a row added, taken away or
// the row count set.
#include "deposits/deposit_total.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"

namespace {

// A store holding checks 1..n with these amounts and texts, and `count` as its entry count.
deposits::DepositStore Store(const std::vector<std::pair<double, std::string>>& checks, int count) {
  deposits::DepositStore d;
  int i = 1;
  for (const auto& [amount, text] : checks) {
    d.CheckAmounts[static_cast<size_t>(i)] = amount;
    d.CheckTexts[static_cast<size_t>(i)] = text;
    ++i;
  }
  d.EditEntryCount = static_cast<int16_t>(count);
  return d;
}

TEST(DepositChecks, RemovingACheckMovesTheLaterOnesUpAndEmptiesTheLastPlace) {
  struct Case {
    int line;
    std::vector<std::string> textsAfter;  // lines 1..3
    std::vector<double> amountsAfter;
  };
  for (const Case& c : {Case{1, {"JONES", "@BCBS", ""}, {20, 30, 0}}, Case{2, {"SMITH", "@BCBS", ""}, {10, 30, 0}},
                        Case{3, {"SMITH", "JONES", ""}, {10, 20, 0}}}) {
    SCOPED_TRACE(c.line);
    deposits::DepositStore d = Store({{10, "SMITH"}, {20, "JONES"}, {30, "@BCBS"}}, 4);
    const int limit = d.CheckLimit;
    d.CheckTexts[static_cast<size_t>(limit)] = "LAST";
    d.CheckAmounts[static_cast<size_t>(limit)] = 99;
    deposits::RemoveCheck(d, c.line);
    EXPECT_EQ(d.EditEntryCount, 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(std::string(d.CheckTexts[static_cast<size_t>(i)].view()), c.textsAfter[static_cast<size_t>(i - 1)]);
      EXPECT_DOUBLE_EQ(d.CheckAmounts[static_cast<size_t>(i)], c.amountsAfter[static_cast<size_t>(i - 1)]);
    }
    // The last place of the tables moved up one and was emptied.
    EXPECT_EQ(std::string(d.CheckTexts[static_cast<size_t>(limit) - 1].view()), "LAST");
    EXPECT_TRUE(d.CheckTexts[static_cast<size_t>(limit)].empty());
    EXPECT_DOUBLE_EQ(d.CheckAmounts[static_cast<size_t>(limit)], 0);
  }
}

TEST(DepositChecks, AnAmountOnARowPastTheCountJoinsTheDeposit) {
  struct Case {
    int line;
    double amount;
    int countAfter;
  };
  for (const Case& c : {Case{2, 15, 3}, Case{3, 15, 3}, Case{5, 15, 5}, Case{5, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << c.line << " " << c.amount);
    deposits::DepositStore d = Store({{10, "SMITH"}, {20, "JONES"}}, 3);
    deposits::StoreCheckAmount(d, c.line, c.amount);
    EXPECT_DOUBLE_EQ(d.CheckAmounts[static_cast<size_t>(c.line)], c.amount);
    EXPECT_EQ(d.EditEntryCount, c.countAfter);
  }
}

TEST(EntriesGrid, RowsAddedTakenAwayAndCountedKeepTheCellsAbove) {
  deposits::KevraGrid g;
  g.Resize(3, 3);
  g.Cell(1, 2) = "SMITH";
  g.Cell(2, 2) = "JONES";
  g.row = 2;

  g.AppendRow();
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.Cell(3, 2), "");
  EXPECT_EQ(g.Cell(2, 2), "JONES");

  g.RemoveLastRow();
  g.RemoveLastRow();
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.Cell(1, 2), "SMITH");

  // A smaller count keeps the current row inside the grid; none is less than one row.
  g.SetRowCount(5);
  EXPECT_EQ(g.rows, 5);
  EXPECT_EQ(g.row, 2);
  EXPECT_EQ(g.Cell(1, 2), "SMITH");
  g.SetRowCount(0);
  EXPECT_EQ(g.rows, 1);
  EXPECT_EQ(g.row, 0);

  g.Resize(2, 3);
  g.width = 1000;
  g.SetColumnWidths({0.1, 0.25, 0.65});
  EXPECT_EQ(g.colWidths, (std::vector<int>{100, 250, 650}));
  g.WriteLeftAligned(1, 2, "Amount");
  EXPECT_EQ(g.Cell(1, 2), "Amount");
  EXPECT_TRUE(g.leftAligned[1][2]);
  EXPECT_FALSE(g.leftAligned[1][1]);
}

}  // namespace
