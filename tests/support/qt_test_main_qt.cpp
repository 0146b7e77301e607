// Entry of the form tests: the program's application object off screen, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "frame/application_qt.h"
#include "platform/wait_qt.h"

namespace {

// Every test starts as the first of a run does, whatever the test before it left behind: the
// program-wide quit flag down (a test that ends the program sets it, and every wait after it
// would return at once), no menu or other popup of an earlier window still open, and the
// deletions that window left pending done.
class FreshProgramState : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
