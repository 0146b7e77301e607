// The full-screen form as plain state: its texts, the load by mode, the key handler's table,
// the key wait with its forced commit and fee-box lines, the demonstration replay, and the
// check-type buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "deposits/deposit_menu.h"
#include "deposits/kevra_screen.h"
#include "frame/demo_script.h"
#include "main_window/fake_calendar_view.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"
#include "support/kevra_parts_of.h"

namespace {

namespace fs = std::filesystem;
using deposits::KevraForm;

TEST(KevraTexts, TotalLineAndGridAmounts) {
  struct Row {
    double total;
    const char* line;
  };
  for (const Row& r : {Row{1234.5, "Amount of Current Deposit is $1,234.50."},
                       Row{1234, "Amount of Current Deposit is $1,234.00."},
                       Row{0.5, "Amount of Current Deposit is $.50."}, Row{-5, "Amount of Current Deposit is -$5.00."},
                       Row{0, "Amount of Current Deposit is $0.00."}})
    EXPECT_EQ(deposits::DepositTotalLine(r.total), r.line) << r.total;
  EXPECT_EQ(deposits::FormatMoney8("12", "###,###.##"), "   12.00");
  EXPECT_EQ(deposits::FormatMoney8("1234.5", "###,###.##"), "1,234.50");
  // Longer than 8 characters: returned whole.
  EXPECT_EQ(deposits::FormatMoney8("123456789.5", "###,###.##"), "123,456,789.50");
  EXPECT_EQ(deposits::FormatMoney8("123456789.5", "###,###.##").size(), 14u);
  EXPECT_EQ(deposits::FormatMoney8("1234567.25", "###,###.##"), "1,234,567.25");
}

TEST(KevraTexts, MenuCaptionsAndShortcutLabels) {
  EXPECT_EQ(deposits::MenuButtonCaption(4, "y"), " Print by Categoryw/o cash");
  EXPECT_EQ(deposits::MenuButtonCaption(4, "Y"), " Print by Categoryw/o cash");
  EXPECT_EQ(deposits::MenuButtonCaption(4, "N"), " Print by Category");
  EXPECT_EQ(deposits::MenuButtonCaption(4, "yes"), " Print by Category");
  EXPECT_EQ(deposits::ShortcutLabel(" Print by Category"), "<P>");
  EXPECT_EQ(deposits::ShortcutLabel(deposits::MenuButtonCaption(7, "")), "<R>");
  EXPECT_EQ(deposits::ShortcutLabel(deposits::MenuButtonCaption(9, "")), "<R>");
}

TEST(KevraTexts, KindMarkersOfTheCheckTypeButtons) {
  struct Row {
    int button;
    const char* line;
    const char* marked;
  };
  for (const Row& r : {Row{0, "SMITH", "SMITH"}, Row{1, "SMITH", "$SMITH"}, Row{2, "BCBS", "@BCBS"},
                       Row{2, "@BCBS", "@BCBS"}, Row{3, "SMITH", "+SMITH"}, Row{3, "+X", "++X"},
                       Row{4, "@BCBS:refund", "+@BCBS:refund"}, Row{4, "+BCBS", "+@BCBS"}, Row{4, "+@BCBS", "+@BCBS"},
                       Row{4, "BCBS", "BCBS"}, Row{5, "LECTURE", ".LECTURE"}})
    EXPECT_EQ(deposits::WithKindMarker(r.button, r.line), r.marked) << r.button << " " << r.line;
}

// A state with the scripted screen; the wait's passes are counted and end after `passLimit`.
struct KevraTest : testing_support::AppFixture {
  int passes = 0;
  int passLimit = 50;
  std::vector<int16_t> boxKeys;  // what the edit box's key-press handler received
  std::vector<int16_t> holdAtBoxKey;
  void SetUp() override {
    st.dialog.KevraMode[0] = 1;  // the form is in use: its wait runs
    st.kevra.WaitSteps = [this](int) { return ++passes <= passLimit; };
    st.kevra.EdTextKeyPress = [this](int16_t key) {
      boxKeys.push_back(key);
      holdAtBoxKey.push_back(st.kevra.InputHold);
    };
  }
  // Puts the form in its deposit menu state without running the menu's wait.
  void MenuOnScreen() {
    st.editor.FileEditMode = 3;
    for (size_t i = 0; i < deposits::kMenuButtons; ++i) {
      st.kevra.LButton[i].shown = true;
      st.kevra.LButton[i].left = 1040;
      st.kevra.LButton[i].caption = deposits::MenuButtonCaption(static_cast<int>(i), "N");
    }
    st.kevra.DoneButton.shown = false;
  }
  std::vector<std::string> CommandsRun() const {
    std::vector<std::string> r;
    for (const auto& m : screen.messagesShown) r.push_back(m.text);
    return r;
  }
  int16_t Key(int16_t key, int shift = 0) {
    st.input.ClearPendingKey();
    deposits::KevraKeyDown(KevraPartsOf(st), key, shift);
    return st.input.PendingKey;
  }
  std::string Wait() {
    std::string h = "caller";
    int16_t hx = 0;
    deposits::WaitForEntry(KevraPartsOf(st), h, hx);
    return h;
  }
};

TEST_F(KevraTest, DoneOnAFreshLoadByModeAndEngineMode) {
  struct Row {
    int16_t mode, engine;
    bool shown;
  };
  for (const Row& r : {Row{7, 2, false}, Row{7, 4, false}, Row{7, 14, true}, Row{7, 0, true}, Row{0, 14, false},
                       Row{0, 4, false}, Row{0, 2, true}, Row{0, 0, true}}) {
    deposits::UnloadKevra(st.kevra);
    st.dialog.KevraMode[0] = r.mode;
    st.statement.EngineMode = r.engine;
    passes = 0;
    deposits::RunKevra(KevraPartsOf(st));
    EXPECT_EQ(st.kevra.DoneButton.shown, r.shown) << r.mode << " " << r.engine;
    EXPECT_EQ(passes, 0) << "modes 7 and 0 return at once";
    EXPECT_EQ(st.kevra.KevraLoadRunning, 0);
  }
  EXPECT_FALSE(st.kevra.headline.shown);  // mode 0 hides the headline
}

TEST_F(KevraTest, ModeThreeOpensTheDepositMenuUntilEscapeLeavesIt) {
  st.settings.UserData[49] = "y";
  st.clients.ListCount = 3;
  st.clients.ListEntries[1] = "SMITH, JOHN";
  st.clients.ListEntries[2] = "@BCBS";
  st.clients.ListEntries[3] = "ADAMS, ANN";
  st.dialog.KevraMode[0] = 3;
  KevraForm seen;
  st.kevra.Post([&seen, &s = st] {
    seen = s.kevra;
    int16_t esc = 27;
    deposits::KevraKeyDown(KevraPartsOf(s), esc, 0);
  });
  deposits::RunKevra(KevraPartsOf(st));
  EXPECT_EQ(seen.caption, "Deposit Menu");
  EXPECT_EQ(st.editor.FileEditMode, 3);
  EXPECT_EQ(st.dialog.KevraMode[0], 0);  // Esc ran "Return to Calendar Screen (ESC)"
  EXPECT_EQ(st.dialog.KevraMode[1], 1);
  for (size_t i = 0; i < deposits::kMenuButtons; ++i) {
    EXPECT_TRUE(seen.LButton[i].shown) << i;
    EXPECT_EQ(seen.LButton[i].left, 1040);
    EXPECT_EQ(seen.lLabel[i].left, 400);
  }
  EXPECT_EQ(seen.LButton[4].caption, " Print by Categoryw/o cash");
  EXPECT_EQ(seen.lLabel[4].caption, "<C>");
  EXPECT_EQ(seen.lLabel[7].caption, "<R>");
  EXPECT_EQ(seen.lLabel[9].caption, "ESC");
  EXPECT_EQ(seen.Total.caption, "Amount of Current Deposit is $0.00.");
  EXPECT_FALSE(seen.DoneButton.shown);
  EXPECT_TRUE(deposits::GridParked(seen));
  EXPECT_TRUE(deposits::MenuOnScreen(seen));
  // The payor list in the one list order, clients with a blank in front, each with its entry.
  EXPECT_EQ(seen.CboClients2.items, (std::vector<std::string>{" ADAMS, ANN", " SMITH, JOHN", "@BCBS"}));
  EXPECT_EQ(seen.CboClients2.itemData, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(seen.scroll_entries.rows, 1);
  EXPECT_EQ(seen.scroll_entries.cols, 3);
  EXPECT_EQ(seen.scroll_entries.cells[0][1], "  Amount of Check");
  EXPECT_EQ(seen.scroll_entries.cells[0][2], "  Name code of this Client or Ins. Co.?  [Comment ':' optional]");
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(KevraTest, AnAbortRequestRebuildsTheMenuWithTheEntryCount) {
  st.dialog.KevraMode[0] = 1;
  int builds = 0;
  st.kevra.Post([&, &s = st] {
    ++builds;
    s.deposits.EditEntryCount = 4;
    s.deposits.DepositTotal = 12.5;
    deposits::DoneButtonClick(s.kevra, s.main, s);
  });
  KevraForm second;
  passLimit = 1000;
  st.kevra.WaitSteps = [&](int) {
    if (++passes == 5) {
      second = st.kevra;
      deposits::LButtonClick(KevraPartsOf(st), 9);
    }
    return true;
  };
  deposits::RunKevra(KevraPartsOf(st));
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(second.scroll_entries.rows, 5);
  EXPECT_EQ(second.Total.caption, "Amount of Current Deposit is $12.50.");
  EXPECT_EQ(st.main.AbortRequest, 0);  // FileEditMode 3: the end of the load clears it
}

TEST_F(KevraTest, KeyDownTable) {
  // Outside the deposit menu (no menu on screen).
  st.editor.FileEditMode = 0;
  EXPECT_EQ(Key(65, 1), 65);    // Shift+A
  EXPECT_EQ(Key(65), 97);       // A
  EXPECT_EQ(Key(112), 144);     // F1
  EXPECT_EQ(Key(37), 37);       // Left
  EXPECT_EQ(Key(40), 13);       // Down with the diagnosis list hidden: a plain Enter
  EXPECT_EQ(st.entryBox.BoxKeyFlag, 0);
  st.kevra.DSMbox.shown = true;
  EXPECT_EQ(Key(40), 13);
  EXPECT_EQ(st.entryBox.BoxKeyFlag, 4);
  EXPECT_EQ(Key(33), 13);
  EXPECT_EQ(st.kevra.PageKeyDirection, -1);
  EXPECT_EQ(st.entryBox.BoxKeyFlag, 2);
  EXPECT_EQ(Key(34), 13);
  EXPECT_EQ(st.kevra.PageKeyDirection, 1);
  EXPECT_EQ(Key(27), 13);
  EXPECT_EQ(st.main.AbortRequest, 1);
  // Enter goes to the focused editor unless the payor name is being typed.
  EXPECT_EQ(Key(13), 0);
  EXPECT_EQ(st.entryBox.EntryAction, 5);
  st.kevra.CboClients2.shown = st.kevra.EdText.shown = true;
  st.kevra.EdText.width = 4001;
  EXPECT_EQ(Key(13), 13);
  EXPECT_EQ(Key(16, 1), 0);

  // Sub-mode 3 with the portion labels shown: Page Down is posted, Page Up and Up go back.
  st.editor.FileEditMode = 3;
  st.kevra.cancelbutton.shown = true;
  st.kevra.PortionShown = 0;
  EXPECT_EQ(Key(34), 34);
  EXPECT_EQ(st.kevra.NextRequested, 0);
  EXPECT_EQ(Key(33), 0);
  EXPECT_EQ(st.kevra.BackRequested, 1);
  EXPECT_EQ(Key(27), 0);
  EXPECT_EQ(st.kevra.CancelRequested, 1);

  // While InputHold holds keys the control's key is cleared and the key still posted.
  st.kevra.InputHold = 1;
  int16_t x = 88;
  st.input.ClearPendingKey();
  deposits::KevraKeyDown(KevraPartsOf(st), x, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(st.input.PendingKey, 120);
  int16_t enter = 13;
  deposits::KevraKeyDown(KevraPartsOf(st), enter, 0);
  EXPECT_EQ(enter, 13);
}

TEST_F(KevraTest, MenuLettersRunTheirButtons) {
  MenuOnScreen();
  struct Row {
    int16_t key;
    int button;  // -1: nothing
  };
  // The printer is switched off: the print commands say so.
  st.tables.PrinterAnswer() = "N";
  const std::vector<std::string> printOff = {"Print Function Disabled"};
  for (const Row& r : {Row{'R', 7}, Row{'C', 4}, Row{' ', 4}, Row{'I', 0}, Row{'V', 8}, Row{'B', -1}}) {
    MenuOnScreen();
    st.kevra.scroll_entries.shown = false;
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    EXPECT_EQ(Key(r.key), 0) << r.key;  // a menu letter posts nothing
    if (r.button < 0) EXPECT_TRUE(screen.messagesShown.empty());
    else if (r.button == 4) EXPECT_EQ(CommandsRun(), printOff) << r.key;
    else if (r.button == 0) EXPECT_TRUE(screen.messagesShown.empty() && st.kevra.scroll_entries.shown) << r.key;
    else EXPECT_FALSE(screen.dialogsAsked.empty()) << r.key;  // recall and void ask for the date
  }
  MenuOnScreen();
  st.dialog.KevraMode[0] = 1;
  Key(27);
  EXPECT_EQ(st.dialog.KevraMode[0], 0);
  // With the buttons hidden by a command, Esc does nothing and posts nothing.
  st.dialog.KevraMode[0] = 1;
  st.kevra.LButton[9].shown = false;
  EXPECT_EQ(Key(27), 0);
  EXPECT_EQ(st.dialog.KevraMode[0], 1);
}

TEST_F(KevraTest, ShiftPRunsItsButtonOnceHoweverManyPasses) {
  MenuOnScreen();
  st.tables.PrinterAnswer() = "N";
  passLimit = 20;
  st.kevra.Post([&s = st] {
    int16_t shift = 16;
    deposits::KevraKeyDown(KevraPartsOf(s), shift, 1);
  });
  st.kevra.Post([&s = st] {
    int16_t p = 'P';
    deposits::KevraKeyDown(KevraPartsOf(s), p, 1);
  });
  Wait();
  EXPECT_EQ(passes, 21);
  EXPECT_EQ(CommandsRun(), std::vector<std::string>{"Print Function Disabled"});
}

TEST_F(KevraTest, APostedEnterCommitsTheOpenBoxFirstATypedOneDoesNot) {
  st.kevra.EdText.shown = true;
  st.kevra.Post([&s = st] { s.input.PostKeyCode(13); });  // the form's Down key, for one
  EXPECT_EQ(Wait(), "\r");
  EXPECT_EQ(boxKeys, std::vector<int16_t>{1311});
  EXPECT_EQ(holdAtBoxKey, std::vector<int16_t>{1});
  EXPECT_EQ(st.kevra.InputHold, 0);

  boxKeys.clear();
  st.kevra.Post([&s = st] {
    s.entryBox.BoxKeyAscii = 13;  // typed in the box itself
    s.input.PostKeyCode(13);
  });
  EXPECT_EQ(Wait(), "\r");
  EXPECT_TRUE(boxKeys.empty());
}

TEST_F(KevraTest, TheFirstKeyIsKeptAndAnUnloadEndsTheWaitWithinAPass) {
  st.editor.FileEditMode = 0;
  st.kevra.Post([&s = st] {
    int16_t x = 'X';
    deposits::KevraKeyDown(KevraPartsOf(s), x, 0);
  });
  st.kevra.Post([&s = st] {
    int16_t down = 40;
    deposits::KevraKeyDown(KevraPartsOf(s), down, 0);
  });
  EXPECT_EQ(Wait(), "\r");
  EXPECT_EQ(st.input.LastKeyCode, 120);
  EXPECT_EQ(st.input.PendingKey, 13);

  passes = 0;
  st.kevra.Post([&s = st] { deposits::KevraUnloadEvent(KevraPartsOf(s)); });
  EXPECT_EQ(Wait(), "caller");
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(st.FileError, 7);
  EXPECT_EQ(st.kevra.FormClosing, 1);

  // Find Entry ends the wait with h untouched.
  st.ClearFileError();
  st.kevra.FormClosing = 0;
  st.main.ClearAbortRequest();
  st.dialog.KevraMode[0] = 5;
  st.kevra.checktype[3].caption = "Find Entry";
  st.kevra.Post([&s = st] { deposits::CheckTypeClick(KevraPartsOf(s), 3); });
  EXPECT_EQ(Wait(), "caller");
  EXPECT_EQ(st.kevra.SearchRequest, 1);
}

TEST_F(KevraTest, LinesThatOpenTheFeeBox) {
  struct Row {
    int16_t mode;
    int row;
    int16_t rowHandedOver;  // -99: the box is not opened
    const char* text;
  };
  st.record.FieldPrompts[48][0] = "24f    48. Fee of other procedure";
  st.record.FieldPrompts[37][1] = "       37. Its fee";
  const Row rows[] = {{0, 47, -99, ""},          {0, 48, 1048, "48. Fee of other procedure@ 90"},
                      {0, 29, 1029, " 90"},     {1, 36, -99, ""},
                      {1, 37, 37, "37. Its fee@ 90"}, {1, 42, 42, " 90"},
                      {2, 29, -99, ""},         {3, 2, -99, ""}};
  for (const Row& r : rows) {
    st.editor.FileEditMode = r.mode;
    deposits::KevraGrid& g = st.kevra.scroll_entries;
    g.Resize(120, 2);
    g.row = r.row;
    g.col = 1;
    g.Cell(r.row, 1) = " 90";
    st.kevra.EdText.shown = true;
    int16_t handed = -99;
    std::string text;
    st.feeBox.Show = [&] {
      handed = st.entryBox.GridRow;
      text = st.entryBox.GridCellText;
      st.main.RequestAbort();
    };
    passes = 0;
    passLimit = 1;
    st.main.ClearAbortRequest();
    st.input.ClearEndRequest();
    Wait();
    EXPECT_EQ(handed, r.rowHandedOver) << r.mode << " " << r.row;
    if (r.rowHandedOver != -99) {
      EXPECT_EQ(text, r.text) << r.mode << " " << r.row;
    }
  }
}

TEST_F(KevraTest, CheckTypeButtonsDoneAndTheVisitList) {
  deposits::KevraForm& f = st.kevra;
  // Button 6 only beeps.
  deposits::CheckTypeClick(KevraPartsOf(st), 6);
  EXPECT_EQ(st.entryBox.EntryAction, 6);
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_EQ(st.input.PendingKey, 0);
  // No editor shown: only the answer slot and Enter.
  deposits::CheckTypeClick(KevraPartsOf(st), 1);
  EXPECT_EQ(st.kevra.CheckTypePressed, 2);
  EXPECT_EQ(st.input.PendingKey, 13);
  EXPECT_TRUE(boxKeys.empty());
  // With the edit box on a grid on screen: the marker and a commit.
  f.scroll_entries.shown = true;
  f.scroll_entries.left = 240;
  f.scroll_entries.col = 2;
  f.EdText.shown = true;
  f.EdText.text = "BCBS";
  deposits::CheckTypeClick(KevraPartsOf(st), 2);
  EXPECT_EQ(f.EdText.text, "@BCBS");
  EXPECT_EQ(boxKeys, std::vector<int16_t>{13});
  // A parked grid takes no marker.
  f.scroll_entries.left = 9000;
  f.EdText.text = "SMITH";
  deposits::CheckTypeClick(KevraPartsOf(st), 1);
  EXPECT_EQ(f.EdText.text, "SMITH");
  // "OK" on an empty box in the amount column ends the entry.
  f.scroll_entries.left = 240;
  f.scroll_entries.col = 1;
  f.checktype[0].caption = "OK";
  f.EdText.text.clear();
  boxKeys.clear();
  st.main.ClearAbortRequest();
  deposits::CheckTypeClick(KevraPartsOf(st), 0);
  EXPECT_EQ(st.main.AbortRequest, 1);
  EXPECT_TRUE(boxKeys.empty());
  EXPECT_EQ(f.PrintStopRequest, 0);
  // Enter in an insurance box presses "OK"; with another caption it does nothing.
  st.main.ClearAbortRequest();
  deposits::InsAmtsKeyPress(KevraPartsOf(st), 13);
  EXPECT_EQ(st.main.AbortRequest, 1);
  f.checktype[0].caption = "Client Check";
  st.main.ClearAbortRequest();
  deposits::InsAmtsKeyPress(KevraPartsOf(st), 13);
  EXPECT_EQ(st.main.AbortRequest, 0);
  // Done: AbortRequest, and while statements print, the stop request with two beeps.
  screen.beeps = 0;
  deposits::DoneButtonClick(st.kevra, st.main, st);
  EXPECT_EQ(st.main.AbortRequest, 1);
  EXPECT_EQ(f.PrintStopRequest, 0);
  f.DoneButton.caption = "Abort printing";
  deposits::DoneButtonClick(st.kevra, st.main, st);
  EXPECT_EQ(f.PrintStopRequest, 1);
  EXPECT_EQ(screen.beeps, 2);
  // Buttons 4 and 5 with the grid hidden only set the answer slot.
  f.scroll_entries.shown = false;
  st.input.ClearPendingKey();
  deposits::CheckTypeClick(KevraPartsOf(st), 5);
  EXPECT_EQ(st.entryBox.EntryAction, 5);
  EXPECT_EQ(st.input.PendingKey, 0);
  deposits::CboVisitDataKeyDown(st.entryBox, 13);
  EXPECT_EQ(st.entryBox.EntryAction, 5);
}

TEST_F(KevraTest, FindEntryGettingTheFocusOpensTheFirstSettingsLine) {
  st.editor.FileEditMode = 1;
  st.kevra.FirstLinePending = 1;
  st.kevra.scroll_entries.Resize(72, 2);
  st.kevra.PointerOverGrid[0] = 300;
  deposits::CheckTypeGotFocus(st.kevra, st.editor, 2);
  EXPECT_FALSE(st.kevra.EdText.shown);
  deposits::CheckTypeGotFocus(st.kevra, st.editor, 3);
  EXPECT_TRUE(st.kevra.EdText.shown);
  EXPECT_EQ(st.kevra.scroll_entries.row, 1);
  EXPECT_EQ(st.kevra.scroll_entries.col, 1);
  EXPECT_EQ(st.kevra.scroll_entries.cells[1][0], " 1");
  EXPECT_EQ(st.kevra.FirstLinePending, 0);
  EXPECT_EQ(st.kevra.PointerAtLastKey[0], 300);
  EXPECT_EQ(st.kevra.GridMoving, 0);
}

TEST_F(KevraTest, ResizeAndDatesAndPortionLabels) {
  deposits::KevraResize(st.kevra, st.entryBox, st.main, st.input);
  EXPECT_EQ(st.main.AbortRequest, 1);
  st.main.ClearAbortRequest();
  st.kevra.checktype[5].caption = "Do NOT Update File";
  deposits::KevraResize(st.kevra, st.entryBox, st.main, st.input);
  EXPECT_EQ(st.main.AbortRequest, 0);
  EXPECT_EQ(st.entryBox.EntryAction, 5);

  // A date picked while the menu is on screen goes in front of Text1 and shows button 5 grey.
  MenuOnScreen();
  st.kevra.LButton[5].shown = false;
  st.kevra.scroll_entries.left = 240;
  st.kevra.cboDates.items = {"1/5/2004", "1/12/2004"};
  st.kevra.cboDates.listIndex = 1;
  st.kevra.Text1.text = " more";
  deposits::CboDatesDblClick(st.kevra);
  EXPECT_EQ(st.kevra.Text1.text, "1/12/2004 more");
  EXPECT_EQ(st.kevra.PayorListIndex, 1);
  EXPECT_TRUE(st.kevra.LButton[5].shown);
  EXPECT_EQ(st.kevra.LButton[5].backColour, deposits::kLightGrey);
  // With the grid parked, the list moves on screen instead.
  st.kevra.scroll_entries.left = 20000;
  deposits::CboDatesDblClick(st.kevra);
  EXPECT_EQ(st.kevra.cboDates.left, 100);

  // The next label posts Enter (and takes back its press) while the boxes differ from the
  // portion's stored entries: the amount by value, the dates and the payor as texts.
  st.kevra.PortionShown = 1;
  st.kevra.portions.Clear();
  st.kevra.portions.PortionAmounts[1] = "40.00";
  st.kevra.InsAmts[0].text = "40";
  deposits::NextButtonClick(st.kevra, st.input);
  EXPECT_EQ(st.kevra.NextRequested, 1);
  st.kevra.NextRequested = 0;
  st.kevra.InsAmts[0].text = "41";
  st.input.ClearPendingKey();
  deposits::NextButtonClick(st.kevra, st.input);
  EXPECT_EQ(st.kevra.NextRequested, 0);
  EXPECT_EQ(st.input.PendingKey, 13);
  deposits::BackButtonClick(st.kevra, st.input);
  EXPECT_EQ(st.kevra.BackRequested, 1);
}

// The replay on a copy of a small practice: each script line and its effect.
struct KevraDemoTest : KevraTest {
  testing_support::TempFolder sample{"kevra_demo_sample"};
  void WriteSample() {
    std::ofstream(sample.path() + "SAMPLE.pat") << "sample\r\n";
    std::ofstream(sample.path() + "SAMPLE~.pat") << "saved\r\n";
    std::ofstream(sample.path() + "s.lst") << "list\r\n";
  }
  void StartWith(const std::vector<std::string>& lines) {
    WriteSample();
    st.settings.ProgramFolder = folder;
    std::ofstream script(folder + "Demokeys");
    for (const auto& l : lines) script << l << "\r\n";
    script.close();
    std::string why;
    ASSERT_TRUE(frame::StartDemonstration(st, sample.path(), &why)) << why;
    demoCopy = st.dialog.DemoFolder;
  }
  std::string demoCopy;
  std::map<std::string, std::string> Files(const std::string& dir) const {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      r[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return r;
  }
};

TEST_F(KevraDemoTest, TheFixtureScriptEndsEarlyAndLeavesThePracticeAsItWas) {
  WriteSample();
  const auto before = Files(sample.path());
  StartWith({"#13", "", "#305The end.", "A", "27", "#119", "~name", "#312"});
  screen.inputAnswers = {"ok"};
  screen.messageAnswers = {frame::kAnswerOk};
  EXPECT_EQ(Wait(), "\r");  // #13
  EXPECT_EQ(Wait(), "\r");  // the empty line: a pause, then Enter
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Press <ENTER> or click <OK> to continue.");
  EXPECT_EQ(screen.messagesShown[0].title, "Automated KEVRA Demo");
  EXPECT_EQ(Wait(), "caller");  // #305 ends the demonstration and the program
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "The end.");
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_FALSE(fs::exists(demoCopy));
  EXPECT_EQ(Files(sample.path()), before);
  EXPECT_EQ(st.settings.DataFolder, folder);
}

TEST_F(KevraDemoTest, EachKindOfLine) {
  StartWith({"A", "27", "#119", "~name", "#312Input checks now.", "#40 2"});
  MenuOnScreen();
  Wait();
  // "A" and "27" are keys, not Enter: the wait goes on to "#119", whose key is no Enter
  // either, then "~name" fills the box and commits it through the forced commit.
  EXPECT_EQ(st.kevra.EdText.text, "name");
  EXPECT_EQ(st.input.LastKeyCode, 65);
  EXPECT_EQ(st.input.PendingCommand, 201);
  EXPECT_EQ(st.main.ClaimFormInfoMode, 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);  // the pause of "~"
  screen.inputAnswers = {"ok"};
  st.kevra.EdText.shown = false;
  EXPECT_EQ(Wait(), "\r");  // #312: prompt, "Input Checks", Enter without a forced commit
  EXPECT_EQ(screen.inputsAsked.at(0).prompt, "Input checks now.");
  // "Input Checks" opened the entries grid with the box on its first row.
  EXPECT_TRUE(st.kevra.scroll_entries.shown);
  EXPECT_EQ(st.kevra.scroll_entries.rows, 2);
  EXPECT_EQ(st.kevra.scroll_entries.row, 1);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.entryBox.BoxKeyAscii, 13);
  passLimit = passes + 3;
  Wait();  // "#40 2": key 402, then the script runs out: the demonstration ends
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_FALSE(fs::exists(demoCopy));
}

TEST_F(KevraDemoTest, TildeCommitsThroughTheForcedEnterAtHoldZero) {
  StartWith({"~SMITH"});
  st.kevra.EdText.shown = true;
  EXPECT_EQ(Wait(), "\r");
  EXPECT_EQ(st.kevra.EdText.text, "SMITH");
  EXPECT_EQ(boxKeys, std::vector<int16_t>{1311});
  EXPECT_EQ(holdAtBoxKey, std::vector<int16_t>{0});
  frame::EndDemonstration(st);
}

TEST_F(KevraDemoTest, AnEmptyOrCancelledPromptEndsTheDemonstration) {
  for (const std::string& answer : {std::string(), std::string(1, '\x1b')}) {
    StartWith({"A prompt that is answered empty.", "#13"});
    screen.inputAnswers = {answer};
    EXPECT_EQ(Wait(), "caller");
    EXPECT_TRUE(st.input.EndRequested);
    EXPECT_FALSE(fs::exists(demoCopy));
    st.input.ClearEndRequest();
  }
}

TEST_F(KevraDemoTest, EveryPassHidesTheCalendarWindow) {
  struct View : main_window_test::FakeCalendarView {
    int hides = 0;
    void HideWindow() override { ++hides; }
  } view;
  st.main.View = &view;
  StartWith({"A", "B", "#13"});
  EXPECT_EQ(Wait(), "\r");
  EXPECT_EQ(view.hides, 3);  // one per script line read
  frame::EndDemonstration(st);
  st.main.View = nullptr;
}

TEST_F(KevraTest, ADatePickGivesTheGridItsFocusThroughItsHandler) {
  int focused = 0;
  st.kevra.GridGotFocus = [&] { ++focused; };
  st.kevra.scroll_entries.left = 240;
  st.kevra.scroll_entries.shown = true;
  st.kevra.cboDates.items = {"1/5/2004"};
  st.kevra.cboDates.listIndex = 0;
  deposits::CboDatesDblClick(st.kevra);
  EXPECT_EQ(focused, 1);
  st.kevra.scroll_entries.shown = false;
  deposits::CboDatesDblClick(st.kevra);
  EXPECT_EQ(focused, 1);
}

}  // namespace
