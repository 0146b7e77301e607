// The payor name list CboClients2 over a small client list: picks name the visible entry's
// file, the deletion's confirmation, the widening key, the refill after a rename; with the
// shortcut labels and the statement-period list's default text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/credit_portion.h"
#include "deposits/deposit_menu.h"
#include "deposits/kevra_screen.h"
#include "deposits/date_list_default.h"
#include "support/app_fixture.h"
#include "support/kevra_parts_of.h"

namespace {

// Insurers, two clients whose names sort alike, and names with "&".
const std::vector<std::string> kList = {"Smith, Ann", "SMITA", "@zeta Ins", "@ZETA", "smith, ann", "SMIT2",
                                        "A&B Counseling", "A&B", "@ab & co", "@AB&C", "Brown, Al", "BROWN"};

class PayorListTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.ClientTerm = "Client";
    clients::LoadClientListLines(st, st.clients, kList);
    deposits::FillPayorList(st.kevra, st.clients);
    deposits::KevraForm& f = st.kevra;
    f.width = 15360;
    f.scroll_entries.left = 0;
    f.scroll_entries.shown = true;
    f.whotocredit.top = 7000;
    f.InsAmts[0].left = 4000;
    f.CboClients2.shown = true;
  }
  // The file of the entry that an item shows, from the fixture's own table.
  std::string FileOf(const std::string& item) const {
    for (size_t i = 0; i < kList.size(); i += 2) {
      const std::string& e = kList[i];
      // Insurers stand in capitals in the list.
      if ((e[0] == '@' ? base::UCase(e) : " " + e) == item) return kList[i + 1];
    }
    return "?";
  }
};

TEST_F(PayorListTest, EachPickNamesTheVisibleEntry) {
  deposits::KevraForm& f = st.kevra;
  ASSERT_EQ(f.CboClients2.items.size(), 6u);
  for (size_t p = 0; p < f.CboClients2.items.size(); ++p) {
    const std::string item = f.CboClients2.items[p];
    SCOPED_TRACE(item);
    f.CboClients2.top = 9000;  // below the prompt: the edit box is emptied
    f.EdText.text = "typed";
    deposits::CboClients2Click(st.kevra, st.main, st.clients, static_cast<int>(p));
    EXPECT_EQ(f.CboClients2.text, FileOf(item));
    EXPECT_EQ(f.CboClients2.listIndex, -1);
    EXPECT_EQ(f.EdText.text, "");
    EXPECT_EQ(st.clients.ListFiles[static_cast<size_t>(st.main.ListPick + 1)], FileOf(item));
    EXPECT_EQ(f.ClientPickBusy, 0);
  }
  // Level with the prompt the file goes in front of the edit box's text.
  f.CboClients2.top = f.whotocredit.top;
  f.EdText.text = ":note";
  f.EdText.shown = true;
  deposits::CboClients2Click(st.kevra, st.main, st.clients, 0);
  EXPECT_EQ(f.EdText.text, FileOf(f.CboClients2.items[0]) + ":note");
  EXPECT_EQ(f.focus, "EdText");
  // With the grid parked the list moves out of view.
  f.scroll_entries.left = 20000;
  deposits::CboClients2Click(st.kevra, st.main, st.clients, 1);
  EXPECT_EQ(f.CboClients2.left, f.width);
}

TEST_F(PayorListTest, ConfirmationOfTheDeletionShowsOneAmpersand) {
  deposits::KevraForm& f = st.kevra;
  f.LButton[4].shown = true;
  f.LButton[4].left = 1040;
  f.CboClients2.top = f.LButton[5].top;
  int insurer = -1;
  for (size_t p = 0; p < f.CboClients2.items.size(); ++p)
    if (f.CboClients2.items[p] == "@AB & CO") insurer = static_cast<int>(p);
  ASSERT_GE(insurer, 0);
  deposits::CboClients2Click(st.kevra, st.main, st.clients, insurer);
  EXPECT_TRUE(f.LButton[5].shown);
  EXPECT_EQ(f.LButton[5].caption, "Confirm Del.: @AB&&C");  // a caption shows "&&" as one "&"
  EXPECT_EQ(f.LButton[5].backColour, deposits::kLightGrey);
  EXPECT_FALSE(f.CboClients2.shown);
}

TEST_F(PayorListTest, KeysAndDoubleClick) {
  deposits::KevraForm& f = st.kevra;
  deposits::CboClients2KeyDown(st.kevra, st.input, 39, 3);  // Shift+Ctrl+Right
  EXPECT_EQ(f.CboClients2.width, 2175);
  deposits::CboClients2KeyDown(st.kevra, st.input, 39, 1);  // Shift+Right
  EXPECT_EQ(f.CboClients2.width, 3 * 2175);
  EXPECT_EQ(f.CboClients2.left, 4000 - 2 * 2175);
  // Enter posts Enter only while the edit box is hidden.
  f.EdText.shown = true;
  st.input.ClearPendingKey();
  deposits::CboClients2KeyDown(st.kevra, st.input, 13, 0);
  EXPECT_EQ(st.input.PendingKey, 0);
  f.EdText.shown = false;
  deposits::CboClients2KeyDown(st.kevra, st.input, 13, 0);
  EXPECT_EQ(st.input.PendingKey, 13);
  // A double click puts the text in front once.
  f.CboClients2.text = "BROWN";
  f.EdText.text = ":x";
  deposits::CboClients2DblClick(st.kevra);
  deposits::CboClients2DblClick(st.kevra);
  EXPECT_EQ(f.EdText.text, "BROWN:x");
}

TEST_F(PayorListTest, ARenameRefillsTheList) {
  deposits::KevraForm& f = st.kevra;
  const auto items = f.CboClients2.items;
  deposits::RefillPayorListIfChanged(st.kevra, st.clients);
  EXPECT_EQ(f.CboClients2.items, items);
  // Same count, another name: the list follows, and the pick names the renamed entry.
  for (int i = 1; i <= st.clients.ListCount; ++i)
    if (st.clients.ListFiles[static_cast<size_t>(i)] == "BROWN") st.clients.ListEntries[static_cast<size_t>(i)] = "Abbot, Al";
  f.CboClients2.text = "being typed";
  deposits::RefillPayorListIfChanged(st.kevra, st.clients);
  int renamed = -1;
  for (size_t p = 0; p < f.CboClients2.items.size(); ++p)
    if (f.CboClients2.items[p] == " Abbot, Al") renamed = static_cast<int>(p);
  ASSERT_GE(renamed, 0);
  EXPECT_EQ(f.CboClients2.text, "being typed");
  f.CboClients2.top = 9000;
  deposits::CboClients2Click(st.kevra, st.main, st.clients, renamed);
  EXPECT_EQ(f.CboClients2.text, "BROWN");
}

TEST_F(PayorListTest, ShortcutLabelAndDateListDefault) {
  deposits::KevraForm& f = st.kevra;
  // The label beside "Delete Client from List" runs that button: the list is placed for it.
  f.PayorListIndex = -1;
  st.editor.FileEditMode = 3;  // the deposit entries
  f.LButton[5].shown = true;
  deposits::LLabelClick(KevraPartsOf(st), 5);
  EXPECT_EQ(f.CboClients2.text, "Select Cli. to del.");
  EXPECT_TRUE(f.CboClients2.shown);
  // Emptying the period list brings back its saved text; other changes stay.
  deposits::SetDateListDefault(st.kevra, "1/1/2005-1/31/2005");
  f.cboDates.text = "";
  deposits::CboDatesChange(st.kevra);
  EXPECT_EQ(f.cboDates.text, "1/1/2005-1/31/2005");
  f.cboDates.text = "2/1/2005";
  deposits::CboDatesChange(st.kevra);
  EXPECT_EQ(f.cboDates.text, "2/1/2005");
}

}  // namespace
