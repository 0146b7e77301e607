// The printer dialog of the running program's screen: the system's QPrintDialog, waited for
// as every dialog of the logic is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>
#include <functional>

#include "frame/frame_state.h"
#include "frame/qt_screen_qt.h"

namespace {

using Result = frame::PrinterDialogResult;

// Closes the printer dialog once it is up, the way `close` says.
void WhenShown(const std::function<void(QPrintDialog*)>& close) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, close] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dlg = qobject_cast<QPrintDialog*>(w);
      if (dlg && dlg->isVisible()) {
        timer->stop();
        timer->deleteLater();
        close(dlg);
        return;
      }
    }
  });
  timer->start();
}

TEST(PrinterDialogForm, CancelKeepsThePrinterAndOkChoosesOne) {
  frame::FrameState st;
  frame::QtScreen screen(st);
  std::string printer = "kept";
  WhenShown([](QPrintDialog* d) { d->reject(); });
  EXPECT_EQ(screen.ChoosePrinter(printer), Result::kCancelled);
  EXPECT_EQ(printer, "kept");

  // With no printing system in the test the dialog offers the print file, named "".
  printer.clear();
  WhenShown([](QPrintDialog* d) { d->accept(); });
  EXPECT_EQ(screen.ChoosePrinter(printer), Result::kChosen);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QPrintDialog*>(w) && w->isVisible());
}

TEST(PrinterDialogForm, TheDemonstrationDoesNotStopAtTheDialog) {
  frame::FrameState st;
  st.dialog.DemoMode = 1;
  frame::QtScreen screen(st);
  std::string printer = "kept";
  EXPECT_EQ(screen.ChoosePrinter(printer), Result::kCancelled);
  EXPECT_EQ(printer, "kept");
}

}  // namespace
