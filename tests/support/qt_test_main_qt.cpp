// Entry of the form tests: the program's application object off screen, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "frame/application_qt.h"
#include "platform/wait_qt.h"

namespace {

// Every test starts as the first of a run does, whatever the test before it left behind. A test
// that ends the program (a wrong password) asks the application to exit: from then on the
// toolkit ends every event loop at once, so every dialog and every wait after it would return
// straight away, and the program-wide quit flag is set. Here the application's own loop runs
// once and exits, which is what clears the toolkit's exit state, then the quit flag goes down;
// no menu or other popup of an earlier window stays open, and its pending deletions are done.
class FreshProgramState : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    platform::ClearQuitRequest();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  frame::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
  return RUN_ALL_TESTS();
}
