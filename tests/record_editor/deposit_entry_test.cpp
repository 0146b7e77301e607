// The commit of a check's amount or payor in the deposit grid: the amount's forms, the
// deletion by a zero amount, the total without adjustments, the calls of the payor lookup.
#include "record_editor/deposit_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "deposits/payor_lookup.h"
#include "record_editor/editor_state.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

class DepositEntryTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    clients::LoadClientListLines(st, st.clients,
        {"Smith, Ann", "SMITH", "Jones, Bob", "JONES", "@bcbs Blue Cross", "@BCBS"});
    st.main.ListPick = -1;
    deposits::FillPayorList(st.kevra, st.clients);
    st.editor.FileEditMode = record_editor::kEditDeposit;
    st.kevra.CheckFieldText = "01/09/2005";
    st.kevra.WaitSteps = [this](int) { return ++passes <= 40; };
    st.kevra.CboClients2.left = 0;
    st.kevra.whotocredit.top = 7000;
  }
  int passes = 0;

  // A deposit of these checks in the grid, with the empty row after them.
  void Checks(const std::vector<std::pair<double, std::string>>& checks) {
    deposits::KevraGrid& g = st.kevra.scroll_entries;
    g.Resize(static_cast<int>(checks.size()) + 2, 3);
    int i = 1;
    for (const auto& [amount, text] : checks) {
      st.deposits.CheckAmounts[static_cast<size_t>(i)] = amount;
      st.deposits.CheckTexts[static_cast<size_t>(i)] = text;
      g.Cell(i, 0) = base::StrNum(i);
      g.Cell(i, 1) = record_editor::CheckAmountCell(amount);
      g.Cell(i, 2) = text;
      ++i;
    }
    st.deposits.EditEntryCount = static_cast<int16_t>(i);
    record_editor::RecomputeDepositTotal(st.deposits);
  }
  void Commit(int row, int col, const std::string& typed) {
    st.kevra.scroll_entries.row = row;
    st.kevra.scroll_entries.col = col;
    st.kevra.EdText.text = typed;
    int16_t line = static_cast<int16_t>(row);
    record_editor::CommitDepositEntry(EditScreenPartsOf(st), line);
  }
  double Total() const { return st.deposits.DepositTotal; }
};

TEST_F(DepositEntryTest, AmountForms) {
  struct Row {
    const char* typed;
    double amount;
    const char* cell;
  };
  for (const Row& r : {Row{"$1,250.50", 1250.5, "1,250.50"}, Row{"1250.5", 1250.5, "1,250.50"},
                       Row{"1,234,567", 1234567, "1,234,567.00"}, Row{"$85", 85, "   85.00"}}) {
    SCOPED_TRACE(r.typed);
    Checks({{10, "SMITH"}, {20, "JONES"}, {0, ""}});
    Commit(3, 1, r.typed);
    EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[3], r.amount);
    EXPECT_EQ(st.kevra.scroll_entries.Cell(3, 1), r.cell);
    EXPECT_DOUBLE_EQ(Total(), 30 + r.amount);
    EXPECT_NE(st.kevra.headline.caption.find("   Checking Deposit for 01/09/2005"), std::string::npos)
        << st.kevra.headline.caption;
  }
  EXPECT_DOUBLE_EQ(record_editor::TypedCheckAmount("12,34"), 1234);
}

TEST_F(DepositEntryTest, ZeroOnARowWithTextDeletesTheCheck) {
  Checks({{10, "SMITH"}, {85, "JONES"}, {5, "@BCBS"}});
  const int rows = st.kevra.scroll_entries.rows;
  st.kevra.headline.caption = "before";
  Commit(1, 1, "0");
  deposits::KevraGrid& g = st.kevra.scroll_entries;
  EXPECT_EQ(g.rows, rows - 1);
  EXPECT_EQ(st.deposits.EditEntryCount, 3);
  EXPECT_EQ(st.deposits.CheckTexts[1], "JONES");
  EXPECT_EQ(st.deposits.CheckTexts[2], "@BCBS");
  EXPECT_EQ(st.deposits.CheckTexts[3], "");
  EXPECT_DOUBLE_EQ(Total(), 90);
  // The moved rows show their amounts as typed amounts show.
  EXPECT_EQ(g.Cell(1, 1), "   85.00");
  EXPECT_EQ(g.Cell(1, 0), " 1");
  EXPECT_EQ(g.Cell(2, 2), "@BCBS");
  EXPECT_EQ(g.row, 1);
  EXPECT_EQ(g.col, 1);
  EXPECT_EQ(st.kevra.EdText.text, "   85.00");
  EXPECT_EQ(st.kevra.headline.caption, "before");  // no headline
}

TEST_F(DepositEntryTest, ZeroOnAnEmptyRowDeletesNothing) {
  Checks({{10, "SMITH"}, {0, ""}});
  const int rows = st.kevra.scroll_entries.rows;
  Commit(2, 1, "0");
  EXPECT_EQ(st.kevra.scroll_entries.rows, rows);
  EXPECT_EQ(st.deposits.CheckTexts[1], "SMITH");
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[2], 0);
  EXPECT_DOUBLE_EQ(Total(), 10);
}

TEST_F(DepositEntryTest, AnAdjustmentCountsOnceItsTextIsAClientCode) {
  Checks({{10, "SMITH"}, {50, "+JONES"}});
  EXPECT_DOUBLE_EQ(Total(), 10);
  Commit(2, 2, "JONES");
  EXPECT_EQ(st.deposits.CheckTexts[2], "JONES");
  EXPECT_DOUBLE_EQ(Total(), 60);
}

TEST_F(DepositEntryTest, ACodeResolvedToItselfIsLookedUpOnceANameTwice) {
  Checks({{10, ""}});
  Commit(1, 2, "SMITH");
  EXPECT_EQ(st.deposits.CheckTexts[1], "SMITH");
  // One call: the note is the code's own, not the second call's "-".
  EXPECT_EQ(st.kevra.scroll_entries.Cell(1, 2), "SMITH");
  EXPECT_NE(st.kevra.headline.caption.find("SMITH =Smith, Ann"), std::string::npos) << st.kevra.headline.caption;

  Commit(1, 2, "jones:late");
  EXPECT_EQ(st.deposits.CheckTexts[1], "JONES:LATE");
  // The box keeps the comment as typed; only the second call stores the text upper-cased.
  EXPECT_EQ(st.kevra.EdText.text, "JONES:late");
  EXPECT_EQ(st.kevra.scroll_entries.Cell(1, 2), "JONES:late");
  EXPECT_EQ(st.kevra.InsuranceCredited, 0);
}

TEST_F(DepositEntryTest, AnInsuranceCheckGoesThroughThePortionsOnce) {
  Checks({{250.5, ""}});
  st.kevra.EdText.text = "@bcbs";
  // Enter at the portion count leaves the check whole; the sum check is told and taken.
  screen.dialogAnswers = {testing_support::Typed("\r")};
  screen.messageAnswers = {frame::kAnswerOk};
  Commit(1, 2, deposits::WithKindMarker(2, "bcbs"));
  EXPECT_EQ(st.deposits.CheckTexts[1], "@BCBS");
  EXPECT_EQ(st.kevra.InsuranceCredited, 0);  // cleared after the second call
  EXPECT_DOUBLE_EQ(Total(), 250.5);
}

TEST_F(DepositEntryTest, AnAbortStopsTheCommitAfterTheFirstCall) {
  Checks({{10, "SMITH"}, {20, "JONES"}});
  st.kevra.scroll_entries.Cell(2, 2) = "JONES";
  // A refused code asks again; the user leaves the screen during that question.
  st.kevra.Post([this] {
    st.main.RequestAbort();
    st.input.PostKeyCode(13);
  });
  st.deposits.DepositTotal = -1;  // untouched by a commit that ends early
  Commit(2, 2, "123");
  EXPECT_EQ(st.kevra.scroll_entries.Cell(2, 2), "JONES");
  EXPECT_DOUBLE_EQ(Total(), -1);
  EXPECT_EQ(st.deposits.CheckTexts[2], "JONES");  // the row keeps its text
}

TEST_F(DepositEntryTest, NoCheckBeyondTheTables) {
  st.deposits.CheckLimit = 3;
  Checks({{10, "SMITH"}, {20, "JONES"}, {30, "SMITH"}});  // the empty row 4 lies past the limit
  Commit(4, 1, "40");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Check limit exceeded!");
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[4], 0);
  EXPECT_DOUBLE_EQ(Total(), 60);

  // The last row inside the tables takes its amount, and the count stops at the limit.
  screen.messagesShown.clear();
  st.deposits.EditEntryCount = 3;
  Commit(2, 1, "25");
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[2], 25);
  EXPECT_LE(st.deposits.EditEntryCount, 3);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Check limit exceeded!");

  // A zero amount on the last row of the full tables clears only rows inside them.
  st.deposits.CheckLimit = 3000;
  st.deposits.CheckAmounts[3000] = 0;
  st.kevra.scroll_entries.Resize(3002, 3);
  st.kevra.scroll_entries.row = 3001;
  std::string sij = "SMITH", note;
  int16_t jent = 0;
  deposits::ProcCheckNam(PayorPartsOf(st), jent, sij, note, 0);
  EXPECT_EQ(sij, "");
}

TEST_F(DepositEntryTest, AnAmountOnTheFirstRowOfANewListCountsAtOnce) {
  st.deposits.EditEntryCount = 0;
  st.kevra.scroll_entries.Resize(2, 3);
  Commit(1, 1, "100");
  EXPECT_EQ(st.deposits.EditEntryCount, 1);
  EXPECT_DOUBLE_EQ(Total(), 100);
  EXPECT_NE(st.kevra.headline.caption.find("100.00"), std::string::npos) << st.kevra.headline.caption;
}

}  // namespace
