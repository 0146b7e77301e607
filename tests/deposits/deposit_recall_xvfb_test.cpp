// The recall of deposits on a real X display: March's deposit dates as labels on the Kevra
// window with the recall dialog beside them; a click on a date answers the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>

#include "app_state.h"
#include "base/text_tables.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_recall.h"
#include "deposits/kevra_window_form.h"
#include "frame/dialog_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/screen_text_qt.h"
#include "record_editor/editor_state.h"
#include "support/temp_folder.h"
#include "support/xvfb_shot_qt.h"
#include "support/kevra_parts_of.h"

namespace {

// Runs the recall with real Qt windows instead of scripted answers. Three March days are saved,
// the Kevra window is built over the same state, and the recall opens its modal dialog. A hook
// called while that dialog waits notes the visible date labels, takes a picture of the display and
// presses the label of 3/15, which both answers and ends the dialog. The checks then look at what
// the hook collected and at the entries loaded into the shared state. Hook and refresh callback
// refer to local variables, so they are removed before those go out of scope.
TEST(DepositRecallOnDisplay, TheMonthsDatesStandBesideTheDialogAndAnswerIt) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  testing_support::TempFolder dir;
  AppState st;
  frame::QtScreen screen(st);
  st.screen = &screen;
  st.settings.DataFolder = dir.path();
  base::InitTextTables(st.tables);
  st.editor.FileEditMode = record_editor::kEditDeposit;
  // Each day gets its own amount, 101, 115 and 131, so the amount loaded later tells which day was
  // recalled.
  for (int16_t day : {int16_t{1}, int16_t{15}, int16_t{31}}) {
    st.deposits.CheckAmounts[1] = 100 + day;
    st.deposits.CheckTexts[1] = "SMITH";
    int16_t year = 2005;
    ASSERT_TRUE(deposits::SaveDayDeposit(st.deposits, *st.screen, st.settings, 1, 3, day, year, 0).save.io);
  }
  // The last saved entry is wiped from memory, so the values checked at the end can come only from
  // the files.
  st.deposits.CheckAmounts[1] = 0;
  st.deposits.CheckTexts[1].clear();

  deposits::KevraForm& f = st.kevra;
  f.loaded = true;
  // The form's sizes are in twips, so the wanted 1500 by 1100 pixels are multiplied out; that
  // leaves room for the labels.
  f.width = 1500 * deposits::KevraWindow::kTwipsPerPixel;
  f.height = 1100 * deposits::KevraWindow::kTwipsPerPixel;
  f.CheckFieldText = "3/1/2005";
  deposits::KevraWindow window(KevraPartsOf(st));
  // The form's data and the Qt widgets are separate: without this callback, labels set during the
  // recall would not reach the window.
  f.Refresh = [&window] { window.Mirror(); };
  window.Mirror();
  window.move(0, 0);
  window.show();

  QImage shot;
  std::vector<std::string> shown;
  frame::DialogForm::SetWaitingHook([&](frame::DialogForm& box) {
    // At least 400 ms pass while events are handled, giving the X server and the widgets time to
    // map and paint before the picture is taken.
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(20);
    }
    box.raise();
    QApplication::processEvents();
    for (int i = 1; i <= 31; ++i)
      if (window.DateLabel(i)->isVisible()) shown.push_back(frame::FromQString(window.DateLabel(i)->text()));
    QScreen* display = QGuiApplication::primaryScreen();
    // The whole display: the dialog box stands low, partly below the form.
    shot = display->grabWindow(0).toImage();
    shot.save(testing_support::ScreenshotPath("deposit_recall_march_2005"));
    // The label of 3/15 answers the dialog as a typed date and Retrieve.
    QLabel* label = window.DateLabel(2);
    // A press alone is sent, with no release, since the label reacts to the press. The event is
    // delivered directly, so its handler has run by the time the hook returns.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
  });
  deposits::RecallOrVoid(st, st.main, st.kevra, st.deposits);
  frame::DialogForm::SetWaitingHook({});
  // The form outlives the window, so a callback left in place would refer to a destroyed window.
  f.Refresh = nullptr;

  EXPECT_EQ(shown, (std::vector<std::string>{"3/1/2005", "3/15/2005", "3/31/2005"}));
  ASSERT_FALSE(shot.isNull());
  // A blank or unpainted display would have very few colours.
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
  EXPECT_EQ(f.CheckFieldText, "3/15/2005");
  // 100 + 15 = 115 is the amount saved for March 15.
  EXPECT_EQ(st.deposits.CheckAmounts[1], 115);
  EXPECT_EQ(std::string(st.deposits.CheckTexts[1]), "SMITH");
}

}  // namespace
