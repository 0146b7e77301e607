// The form's own edits of its grid and floating editors, which the File Edit Screen and the
// deposit entry call as they open and close cells: the editors kept on the grid's page, the
// guards of the program's own grid moves and of a cell change, the cell being opened, the
// buttons below the grid, and a payor or a new row of the deposit being edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposits/deposit_store.h"
#include "deposits/deposit_total.h"
#include "deposits/kevra_state.h"

namespace {

using deposits::KevraForm;

// A list item added to grow keeps its room from the start; the last item grows in place to a
// line that starts with it, and stays as it is beside a shorter line.
TEST(KevraEditors, TheLastListItemGrowsInPlace) {
  deposits::KevraControl box;
  box.items = {"first"};
  box.AddGrowingItem("Total", 128);
  ASSERT_EQ(box.items.size(), 2u);
  EXPECT_GE(box.items.back().capacity(), 128u);
  const char* const start = box.items.back().data();
  EXPECT_TRUE(box.GrowLastItem("Total:   $12.00"));
  EXPECT_EQ(box.items.back(), "Total:   $12.00");
  EXPECT_EQ(box.items.back().data(), start);
  EXPECT_FALSE(box.GrowLastItem("Tot"));
  EXPECT_EQ(box.items.back(), "Total:   $12.00");
  EXPECT_EQ(box.items.front(), "first");
}

// A list emptied and filled again holds only the new lines, whether they are added to grow
// or written over the end of the list, however long the lines given up were.
TEST(KevraEditors, AListFilledAgainAfterItWasEmptiedHoldsOnlyTheNewLines) {
  deposits::KevraControl box;
  box.AddGrowingItem("Status for ABC (Alma Berg) a longer line than the next ones", 128);
  box.items.push_back("Balance forward");
  box.ClearItems();
  EXPECT_TRUE(box.items.empty());
  box.AddGrowingItem("Ins", 128);
  ASSERT_EQ(box.items.size(), 1u);
  EXPECT_EQ(box.items[0], "Ins");
  EXPECT_GE(box.items[0].capacity(), 128u);
  const std::vector<std::string> lines = {"Ins", "", "Total"};
  box.ReplaceItemsAfter(0, lines, 3, 1);
  EXPECT_EQ(box.items, lines);
  box.ClearItems();
  box.ReplaceItemsAfter(0, lines, 2, 5);  // nothing looked at: the new items stay empty
  EXPECT_EQ(box.items, (std::vector<std::string>{"", ""}));
}

TEST(KevraEditors, TheEditorsOverTheCurrentRowScrollTheGridOneRowAtATime) {
  struct Case {
    const char* what;
    int rows, topRow, row, height, upperEdge;
    int topAfter, topRowAfter;
  };
  // The grid's top is at 600 and its rows 300 apart: row r of top row t sits at
  // (r - t + 1) * 300 below it; four rows to a page.
  const Case cases[] = {
      {"a row on the page stays where it is", 20, 1, 2, 1500, 300, 600 + 600, 1},
      {"a row below the page scrolls down until it fits", 20, 1, 6, 1500, 300, 600 + 1200, 3},
      {"scrolling down stops at the last page", 6, 1, 5, 900, 300, 600 + 600, 2},
      {"a row above the upper edge scrolls up", 20, 5, 3, 1500, 600, 600, 4},
      {"scrolling up stops at the first row", 20, 1, 0, 1500, 900, 900, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KevraForm f;
    f.scroll_entries.top = 600;
    f.scroll_entries.height = c.height;
    f.scroll_entries.Resize(c.rows, 2);
    f.scroll_entries.topRow = c.topRow;
    f.scroll_entries.row = c.row;
    f.PlaceEditorsOnRow(300, 4, c.upperEdge);
    EXPECT_EQ(f.EdText.height, 300);
    EXPECT_EQ(f.RowsPerPage, 4);
    EXPECT_EQ(f.EdText.top, c.topAfter);
    EXPECT_EQ(f.DSMbox.top, f.EdText.top);
    EXPECT_EQ(f.scroll_entries.topRow, c.topRowAfter);
  }
}

TEST(KevraEditors, TheProgramsOwnMovesAndACellChangeAreMarkedOnlyWhileTheyRun) {
  KevraForm f;
  int16_t movingInside = 0;
  f.MoveGridQuietly([&] { movingInside = f.GridMoving; });
  EXPECT_EQ(movingInside, 1);
  EXPECT_EQ(f.GridMoving, 0);

  f.scroll_entries.topRow = 7;
  f.EdText.shown = f.DSMbox.shown = true;
  f.InputHold = 3;
  bool checked = false;
  f.RunCellChange([&] {
    EXPECT_EQ(f.InCellChange, 1);
    EXPECT_EQ(f.GridTopRow, 7);
    EXPECT_FALSE(f.EdText.shown);
    EXPECT_FALSE(f.DSMbox.shown);
    EXPECT_EQ(f.InputHold, 0);
    EXPECT_EQ(f.ClickPending, 2);
    f.ClickPending = 0;  // the change's own answer stays
    checked = true;
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(f.InCellChange, 0);
  EXPECT_EQ(f.ClickPending, 0);
}

TEST(KevraEditors, OpeningACellKeepsTheOneOpenSoFarAsThePreviousOne) {
  KevraForm f;
  f.scroll_entries.Resize(10, 3);
  f.EditCellRow = 2;
  f.EditCellCol = 1;
  f.scroll_entries.row = 5;
  f.scroll_entries.col = 2;
  f.NoteCellOpened();
  EXPECT_EQ(f.PrevCellRow, 2);
  EXPECT_EQ(f.PrevCellCol, 1);
  EXPECT_EQ(f.EditCellRow, 5);
  EXPECT_EQ(f.EditCellCol, 2);
}

TEST(KevraEditors, TheEditBoxReturnsToThePlaceItsCellGaveIt) {
  KevraForm f;
  f.PlaceEditBox(1234);
  f.EdText.left = 0;  // the window moved it away
  f.ReturnEditBox();
  EXPECT_EQ(f.EdText.left, 1234);
  f.DSMbox.left = 500;
  f.PlaceEditorsAtLeftEdge();
  f.EdText.left = 77;
  f.ReturnEditBox();
  EXPECT_EQ(f.EdText.left, 0);
  EXPECT_EQ(f.DSMbox.left, 0);
}

TEST(KevraEditors, TheOkButtonAndTheCheckKindsTakeTurnsBelowTheGrid) {
  KevraForm f;
  f.height = 9000;
  f.DoneButton.height = 400;
  f.checktype[1].top = 6120;
  f.checktype[1].height = 615;
  f.ShowOkButton();
  EXPECT_EQ(f.checktype[0].caption, "OK");
  EXPECT_EQ(f.checktype[0].height, 400);
  EXPECT_EQ(f.checktype[0].top, 9000 - 600);
  EXPECT_EQ(f.DoneButton.top, f.checktype[0].top);
  EXPECT_TRUE(f.checktype[0].shown);
  EXPECT_TRUE(f.DoneButton.shown);
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(f.checktype[i].shown) << i;

  f.ShowCheckKindButtons();
  EXPECT_EQ(f.checktype[0].caption, "Client Check");
  EXPECT_EQ(f.checktype[0].height, 615);
  EXPECT_EQ(f.checktype[0].top, 6120);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(f.checktype[i].shown) << i;
  EXPECT_FALSE(f.DoneButton.shown);
}

TEST(KevraEditors, FindEntryTakesItsRequestOnce) {
  KevraForm f;
  EXPECT_FALSE(f.TakeSearchRequest());
  f.SearchRequest = 1;
  EXPECT_TRUE(f.TakeSearchRequest());
  EXPECT_EQ(f.SearchRequest, 0);
  EXPECT_FALSE(f.TakeSearchRequest());
}

TEST(KevraEditors, APayorIsStoredWhereTheTablesReachAndShownInTheGrid) {
  struct Case {
    int line;
    bool stored;
  };
  for (const Case& c : {Case{3, true}, Case{-1, false}, Case{deposits::kCheckTableSize, false}}) {
    SCOPED_TRACE(c.line);
    deposits::DepositStore d;
    deposits::KevraGrid g;
    g.Resize(5, 3);
    deposits::StorePayor(d, g, c.line, "SMITH");
    if (c.stored) {
      EXPECT_EQ(std::string(d.CheckTexts[static_cast<size_t>(c.line)].view()), "SMITH");
    }
    if (c.line >= 0 && c.line < g.rows) {
      EXPECT_EQ(g.Cell(c.line, 2), "SMITH");
    }
  }
}

TEST(KevraEditors, ANewCheckRowJoinsTheDepositAsAMoveOfTheProgramsOwn) {
  KevraForm f;
  f.scroll_entries.Resize(3, 3);
  deposits::DepositStore d;
  d.EditEntryCount = 2;
  deposits::AddCheckRow(f, d);
  EXPECT_EQ(f.scroll_entries.rows, 4);
  EXPECT_EQ(d.EditEntryCount, 3);
  EXPECT_EQ(f.GridMoving, 0);
  f.scroll_entries.ShowCheck(3, "   12.00", "JONES");
  EXPECT_EQ(f.scroll_entries.Cell(3, 0), " 3");
  EXPECT_EQ(f.scroll_entries.Cell(3, 1), "   12.00");
  EXPECT_EQ(f.scroll_entries.Cell(3, 2), "JONES");
}

}  // namespace
