#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app_state.h"
#include "frame/qt_screen_qt.h"

namespace {

// The toolkit's message box offers the buttons asked for and answers with the one pressed.
TEST(QtScreenMessageBox, RetryAndCancelAnswerAsPressed) {
  struct Case {
    QMessageBox::StandardButton press;
    int want;
  };
  for (const Case& c : {Case{QMessageBox::Retry, frame::kAnswerRetry}, Case{QMessageBox::Cancel, frame::kAnswerCancel}}) {
    AppState st;
    frame::QtScreen screen(st);
    bool offered = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      offered = box->button(QMessageBox::Retry) && box->button(QMessageBox::Cancel);
      if (QAbstractButton* b = box->button(c.press)) b->click();
    });
    const int answer = screen.MessageBox("Path not Found!", "KEVRA",
                                         static_cast<int>(frame::kMbRetryCancel) + static_cast<int>(frame::kMbIconExclamation));
    EXPECT_TRUE(offered);
    EXPECT_EQ(answer, c.want);
  }
}

}  // namespace
