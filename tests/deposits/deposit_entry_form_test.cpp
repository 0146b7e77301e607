// The deposit menu in its window off screen: checks typed into the grid's cells, their
// payors found through the check-type buttons, a check deleted by a zero amount, and Done
// back on the menu with its total line. With KEVRA_SCREENSHOTS set, the grid with its
// check-type row is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/file_edit_screen.h"
#include "support/edit_screen_parts_of.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

deposits::KevraWindow* ShownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<deposits::KevraWindow*>(w); k && k->isVisible()) return k;
  return nullptr;
}

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->clear();
  for (QChar c : text) Key(box, c.toUpper().unicode(), QString(c));
}

// Colours in a picture: a blank grab has one or two.
int Colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

TEST(DepositEntryWindow, ChecksTypedIntoTheGridReachTheMenusTotal) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  clients::LoadClientListLines(st, st.clients,
      {"Smith, Ann", "SMITH", "Jones, Bob", "JONES", "@bcbs Blue Cross", "@BCBS"});
  st.main.ListPick = -1;
  deposits::ConnectKevraForm(KevraPartsOf(st));
  record_editor::ConnectFileEditScreen(EditScreenPartsOf(st));

  struct Seen {
    int rowsOnInput = 0;
    std::string payorHeadline, firstText, secondAmountCell, secondText, total;
    bool sumTold = false;
    int rowsAfterDelete = 0;
    std::string firstAfterDelete;
    int pictureColours = 0;
    bool checkTypeRowShown = false;
  } seen;
  int step = 0;
  int tries = 0;
  std::function<void()> drive = [&] {
    deposits::KevraWindow* k = ShownWindow();
    deposits::KevraForm& f = st.kevra;
    const auto again = [&](int ms) { QTimer::singleShot(ms, drive); };
    if (++tries > 400) {
      if (k) Key(k->CheckType(6), Qt::Key_Escape);
      return;
    }
    if (!k) return again(50);
    switch (step) {
      case 0:  // the menu
        if (!k->MenuButton(0)->isVisible()) return again(50);
        f.CheckFieldText = "01/09/2005";  // the deposit's date, as a recall leaves it
        k->MenuButton(0)->click();
        ++step;
        return again(150);
      case 1:  // Input Checks: the box on row 1's amount
        if (!f.EdText.shown || f.scroll_entries.col != 1) return again(50);
        seen.rowsOnInput = f.scroll_entries.rows;
        Type(k->EditBox(), "100");
        Key(k->EditBox(), Qt::Key_Return, "\r");
        ++step;
        return again(150);
      case 2:  // the payor cell with its check-type row
        if (f.scroll_entries.col != 2 || !f.EdText.shown) return again(50);
        seen.checkTypeRowShown = k->CheckType(2)->isVisible() && k->CheckType(5)->isVisible();
        {
          const QImage picture = k->grab().toImage();
          seen.pictureColours = Colours(picture);
          const char* dir = std::getenv("KEVRA_SCREENSHOTS");
          if (dir && *dir) picture.save(QString::fromLocal8Bit(dir) + "/deposit_check_entry.png");
        }
        Type(k->EditBox(), "smith");
        k->CheckType(0)->click();
        ++step;
        return again(150);
      case 3:  // row 2's amount
        if (f.scroll_entries.row != 2 || f.scroll_entries.col != 1 || !f.EdText.shown) return again(50);
        seen.firstText = std::string(st.deposits.CheckTexts[1].view());
        seen.payorHeadline = f.headline.caption;
        Type(k->EditBox(), "$1,250.50");
        Key(k->EditBox(), Qt::Key_Return, "\r");
        ++step;
        return again(150);
      case 4:
        if (f.scroll_entries.col != 2 || !f.EdText.shown) return again(50);
        seen.secondAmountCell = f.scroll_entries.Cell(2, 1);
        Type(k->EditBox(), "bcbs");
        // The insurance check is left as it is at its count question; its sum check is told.
        screen.dialogAnswers = {testing_support::Typed("\r")};
        screen.messageAnswers = {frame::kAnswerOk};
        k->CheckType(2)->click();
        ++step;
        return again(150);
      case 5:  // row 3 opened; go back to row 1's amount
        if (f.scroll_entries.row != 3 || !f.EdText.shown) return again(50);
        seen.secondText = std::string(st.deposits.CheckTexts[2].view());
        for (const auto& m : screen.messagesShown) seen.sumTold |= m.text.rfind("Client portions add up to  0!", 0) == 0;
        f.Post([&s = st] { record_editor::GridUserClick(GridPartsOf(s), 1, 1); });
        ++step;
        return again(150);
      case 6:
        if (f.scroll_entries.row != 1 || f.scroll_entries.col != 1 || !f.EdText.shown) return again(50);
        Type(k->EditBox(), "0");
        f.Post([&s = st] { record_editor::GridUserClick(GridPartsOf(s), 2, 1); });
        ++step;
        return again(150);
      case 7:
        if (st.deposits.CheckTexts[1] == "SMITH") return again(50);
        seen.rowsAfterDelete = f.scroll_entries.rows;
        seen.firstAfterDelete = std::string(st.deposits.CheckTexts[1].view());
        f.Post([&s = st] { deposits::DoneButtonClick(s.kevra, s.main, s); });
        ++step;
        return again(150);
      case 8:  // Done: the menu and its total line
        if (!k->MenuButton(0)->isVisible()) return again(50);
        seen.total = frame::FromQString(k->TotalLabel()->text());
        st.main.ChecksDirty = 0;  // leave without the save question: this deposit is not kept
        Key(k->CheckType(6), Qt::Key_Escape);
        return;
    }
  };
  QTimer::singleShot(50, drive);
  deposits::RunDepositMenu(KevraPartsOf(st));

  EXPECT_EQ(seen.rowsOnInput, 2);
  EXPECT_TRUE(seen.checkTypeRowShown);
  EXPECT_GT(seen.pictureColours, 4);
  EXPECT_EQ(seen.firstText, "SMITH");
  EXPECT_EQ(seen.payorHeadline.rfind("   Checking Deposit for 01/09/2005", 0), 0u) << seen.payorHeadline;
  EXPECT_EQ(seen.secondAmountCell, "1,250.50");
  EXPECT_EQ(seen.secondText, "@BCBS");
  EXPECT_TRUE(seen.sumTold);
  EXPECT_EQ(seen.firstAfterDelete, "@BCBS");
  EXPECT_EQ(seen.total, "Amount of Current Deposit is $1,250.50.");
  EXPECT_EQ(st.dialog.KevraMode[0], 0);
  EXPECT_LT(tries, 400) << "stopped at step " << step;
}

}  // namespace
