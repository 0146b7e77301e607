// The deposit menu's commands on the current deposit.
#include "deposits/deposit_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "platform/recording_printer.h"
#include "record_editor/editor_state.h"
#include "support/app_fixture.h"
#include "support/kevra_parts_of.h"

namespace {

// Puts a form with a small grid on the menu and lets tests press its commands by number. Printing
// goes to a recording device, and the text sent to it is collected in `sent`.
class DepositMenuTest : public testing_support::AppFixture {
 protected:
  platform::RecordingPrinter printer;
  std::vector<std::string> sent;

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.print.Device = &printer;
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
    st.kevra.width = 15360;
    st.kevra.height = 11000;
    st.kevra.scroll_entries.Resize(2, 3);
    st.kevra.scroll_entries.colWidths = {700, 3000, 11000};
    Menu();
  }
  // The printer belongs to this class and is destroyed before the base fixture that holds st, so
  // st must not keep pointing to it.
  void TearDown() override { st.print.Device = nullptr; }

  // Sets the mode as well, because the menu's commands do nothing while another kind of record is
  // being edited. Call it before another click once a command has opened the grid, as the buttons
  // are hidden by then.
  void Menu() {
    st.editor.FileEditMode = record_editor::kEditDeposit;
    deposits::BackToMenu(st.kevra, st.deposits, st.main);
  }
  void Click(int button) { deposits::LButtonClick(KevraPartsOf(st), button); }
  // Fills from slot 1 and leaves later slots alone. The count takes in blank entries too, so a
  // list ending in {0, ""} stands for a deposit with its next entry still open.
  void Entries(const std::vector<std::pair<double, std::string>>& checks) {
    int i = 1;
    for (const auto& [amount, text] : checks) {
      st.deposits.CheckAmounts[static_cast<size_t>(i)] = amount;
      st.deposits.CheckTexts[static_cast<size_t>(i)] = text;
      ++i;
    }
    st.deposits.EditEntryCount = static_cast<int16_t>(checks.size());
  }
  // The menu counts as shown only with all its buttons visible and Done hidden, so a half-switched
  // form fails.
  bool MenuShown() const {
    for (const auto& b : st.kevra.LButton)
      if (!b.shown) return false;
    return !st.kevra.DoneButton.shown;
  }
  const deposits::KevraGrid& G() const { return st.kevra.scroll_entries; }
};

TEST(DepositRange, EndOfTheDateText) {
  struct Row {
    const char* text;
    const char* end;
  };
  // The dash, the dash with a blank and the word "to" all separate a range. A single date is no
  // range and gives an empty end, as does an empty text.
  for (const Row& r : {Row{"01/05/2005-01/09/2005", "01/09/2005"}, Row{"01/05/2005 to 01/09/2005", "01/09/2005"},
                       Row{"01/05/2005- 01/09/2005", "01/09/2005"}, Row{"01/09/2005", ""}, Row{"", ""}})
    EXPECT_EQ(deposits::RangeEnd(r.text), r.end) << r.text;
}

TEST_F(DepositMenuTest, ClicksThatDoNothing) {
  Entries({{10, "SMITH"}, {0, ""}});
  // A click on a hidden button is ignored: the entries stay and the grid does not open.
  st.kevra.LButton[0].shown = false;
  Click(0);
  EXPECT_EQ(st.deposits.EditEntryCount, 2);
  EXPECT_FALSE(G().shown);

  Menu();
  st.editor.FileEditMode = record_editor::kEditClientRecord;
  Click(0);
  EXPECT_EQ(st.deposits.EditEntryCount, 2);
  EXPECT_TRUE(MenuShown());

  Menu();
  // While a whole form is being printed the command is not carried out, yet the click still clears
  // the file error.
  st.claimPrint.WholeFormPrint = 1;
  st.SetFileErrorNumber(5);
  Click(2);
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(MenuShown());
  // Taken back so that the next click is stopped by the waiting question and not by this flag.
  st.claimPrint.WholeFormPrint = 0;

  // The statement engine's update question waits on the form: the click answers "No".
  st.kevra.checktype[4].caption = "Update File";
  st.entryBox.EntryAction = 0;
  Click(2);
  EXPECT_EQ(st.entryBox.EntryAction, 5);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(st.main.ChecksDirty, 0);
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(DepositMenuTest, InputChecksOnAnEmptyListOpensTwoRows) {
  Click(0);
  // The heading is row 0, so two rows are the heading and one blank entry to type into.
  EXPECT_EQ(G().rows, 2);
  EXPECT_EQ(G().row, 1);
  EXPECT_EQ(G().col, 1);
  EXPECT_TRUE(G().shown);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.focus, "EdText");
  EXPECT_EQ(st.kevra.EdText.top, G().top + 300);  // over row 1, below the heading row
  EXPECT_EQ(st.kevra.checktype[0].caption, "OK");
  EXPECT_TRUE(st.kevra.DoneButton.shown);
  EXPECT_EQ(st.kevra.checktype[0].top, st.kevra.DoneButton.top);
  for (const auto& b : st.kevra.LButton) EXPECT_FALSE(b.shown);
  // The list counts as changed as soon as it is opened for input, before anything is typed.
  EXPECT_EQ(st.main.ChecksDirty, 1);
  EXPECT_EQ(st.dialog.KevraMode[1], 1);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(DepositMenuTest, TrailingEmptyEntriesAreTrimmedOnReview) {
  Entries({{50, "SMITH"}, {0, ""}, {0, ""}, {0, ""}});
  Click(2);
  // Four entries shrink to two: the check and a single blank one after it. With the heading that
  // makes three rows, and the cursor stands on the blank one.
  EXPECT_EQ(st.deposits.EditEntryCount, 2);
  EXPECT_EQ(G().rows, 3);  // 50 and the empty entry after it
  EXPECT_EQ(G().row, 2);
  EXPECT_EQ(G().cells[1][1], "    50.00");  // the money field without its "$"
  EXPECT_EQ(G().cells[2][1], "");
  EXPECT_EQ(G().cells[1][2], "SMITH");
  EXPECT_EQ(G().cells[1][0], " 1");
  EXPECT_EQ(st.kevra.Total.caption, "Amount of Current Deposit is $50.00.");
}

TEST_F(DepositMenuTest, AddTakesTheEndOfARecalledRange) {
  Entries({{10, "SMITH"}, {0, ""}});
  // A recalled range of days leaves both dates here. A check added to it needs one date, and Add
  // keeps the later one.
  st.kevra.CheckFieldText = "01/05/2005-01/09/2005";
  Click(1);
  EXPECT_EQ(st.kevra.CheckFieldText, "01/09/2005");
  EXPECT_EQ(st.main.ChecksDirty, 1);
  EXPECT_EQ(G().rows, 3);

  st.kevra.CheckFieldText = "01/05/2005 to 01/09/2005";
  // Opening the list for adding raised this flag. It is lowered so that leaving does not stop to
  // ask about saving.
  st.main.ChecksDirty = 0;
  Menu();
  // Leaving reduces the range to its end date just as Add does, and also closes the form and sets
  // the total back to zero.
  Click(9);
  EXPECT_EQ(st.kevra.CheckFieldText, "01/09/2005");
  EXPECT_EQ(st.dialog.KevraMode[0], 0);
  EXPECT_EQ(st.kevra.FormClosing, 1);
  EXPECT_DOUBLE_EQ(st.deposits.DepositTotal, 0);
}

TEST_F(DepositMenuTest, OnlyAdjustmentsTotalNothing) {
  Entries({{50, "+SMITH"}, {20, "+@BCBS"}, {0, ""}});
  // Both entries start with "+", so nothing is counted, although their amounts come to 70.
  Click(2);
  EXPECT_EQ(st.kevra.Total.caption, "Amount of Current Deposit is $0.00.");
  Entries({{1000, "SMITH"}, {234.5, "+X"}, {234.5, "JONES"}, {0, ""}});
  Menu();
  Click(2);
  // 1000 + 234.50 = 1,234.50. The entry "+X" has the same amount as the check after it, so
  // counting it would show as 1,469.00.
  EXPECT_EQ(st.kevra.Total.caption, "Amount of Current Deposit is $1,234.50.");
}

TEST_F(DepositMenuTest, AddAfterAPartialLoadStartsANewList) {
  Entries({{10, "SMITH"}, {20, "JONES"}, {0, ""}});
  // Marks the entries as only part of a deposit that was too long to load. Adding to such a list
  // starts a new one.
  st.deposits.CheckLimitWarned = 1;
  // The answer "N" gives up the unsaved checks, so the list is expected to be empty afterwards.
  screen.dialogAnswers = {{"N", 0, 0}};
  Click(1);
  // The list was opened for adding: the unsaved checks are asked about after the message.
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "New Check List:");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Alterations in current check information will be lost.  Save them now? (Y/N) ");
  EXPECT_GE(screen.beeps, 1);
  EXPECT_EQ(st.deposits.EditEntryCount, 0);
  EXPECT_EQ(st.deposits.CheckTexts[1], "");
  EXPECT_DOUBLE_EQ(st.deposits.CheckAmounts[2], 0);
  EXPECT_EQ(st.deposits.CheckLimitWarned, 0);
  EXPECT_EQ(G().rows, 2);
  EXPECT_EQ(G().cells[1][0], " 1");
}

TEST_F(DepositMenuTest, DeleteRemovesThePickedEntryInTwoClicks) {
  // Lines come in pairs, a name and then its file. Two names begin with "Smith, " and a third with
  // "Smith", so removing the wrong neighbour would be noticed.
  clients::LoadClientListLines(st, st.clients, {"Smith, Ann", "SMITH", "Smith, Bob", "BSMITH", "Smithers, Al", "AS"});
  ASSERT_EQ(st.clients.ListCount, 3);
  deposits::FillPayorList(st.kevra, st.clients);
  const std::vector<std::string> combo = st.clients.cboClients;
  // The first click deletes nothing. It brings up the list of clients in place of the button.
  Click(5);
  deposits::KevraControl& list = st.kevra.CboClients2;
  EXPECT_EQ(list.text, "Select Cli. to del.");
  EXPECT_TRUE(list.shown);
  EXPECT_FALSE(st.kevra.LButton[5].shown);
  EXPECT_EQ(st.clients.ListCount, 3);
  int bob = -1;
  // The entry is looked up by its text, with the blank the list puts in front, so the test does
  // not depend on the list's order.
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == " Smith, Bob") bob = static_cast<int>(i);
  ASSERT_GE(bob, 0);
  st.kevra.whotocredit.top = 9000;  // the load puts the name prompt low on the form
  deposits::CboClients2Click(st.kevra, st.main, st.clients, bob);
  EXPECT_EQ(st.kevra.LButton[5].caption, "Confirm Del.: BSMITH");
  EXPECT_TRUE(st.kevra.LButton[5].shown);
  const int beeps = screen.beeps;
  // The second click, with a client picked, is the one that deletes.
  Click(5);
  EXPECT_EQ(st.clients.ListCount, 2);
  std::vector<std::string> files, entries;
  for (int i = 1; i <= 2; ++i) {
    files.push_back(st.clients.ListFiles[static_cast<size_t>(i)]);
    entries.push_back(st.clients.ListEntries[static_cast<size_t>(i)]);
  }
  // Counting the names checks what is left without relying on the order of the entries.
  EXPECT_EQ(std::count(files.begin(), files.end(), "BSMITH"), 0);
  EXPECT_EQ(std::count(files.begin(), files.end(), "SMITH"), 1);
  EXPECT_EQ(std::count(files.begin(), files.end(), "AS"), 1);
  ASSERT_EQ(st.clients.cboClients.size(), 2u);
  for (const std::string& item : st.clients.cboClients) EXPECT_EQ(item.find("Smith, Bob"), std::string::npos) << item;
  // Entry k stands at combo position k - 1 after the removal too.
  for (int i = 1; i <= 2; ++i)
    EXPECT_NE(st.clients.cboClients[static_cast<size_t>(i - 1)].find(entries[static_cast<size_t>(i - 1)]),
              std::string::npos);
  EXPECT_EQ(list.items.size(), 2u);
  for (const std::string& item : list.items) EXPECT_NE(item, " Smith, Bob");
  // No payor stays picked, so an old position cannot point to a different client in the shortened
  // list.
  EXPECT_EQ(st.kevra.PayorListIndex, -1);
  EXPECT_EQ(screen.beeps, beeps + 1);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(st.kevra.LButton[5].caption, "Delete Client from List");
  (void)combo;
}

TEST_F(DepositMenuTest, PrintingAsksForThePrinterAndHonoursItsAnswer) {
  Entries({{100, "SMITH"}, {0, ""}});
  // With "N" the print command gives a message, sends nothing to the printer and goes back to the
  // menu.
  st.tables.PrinterAnswer() = "N";
  Click(3);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Print Function Disabled");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(MenuShown());

  screen.messagesShown.clear();
  st.tables.PrinterAnswer() = "Y";
  Menu();
  Click(4);
  EXPECT_TRUE(screen.messagesShown.empty());
  ASSERT_FALSE(sent.empty());
  // The last text sent ends in a form feed, which puts out the page.
  EXPECT_EQ(sent.back(), "*\f");
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(st.kevra.Total.caption, "Amount of Current Deposit is $0.00.");  // no recount here
}

}  // namespace
