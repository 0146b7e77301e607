// Entry of the form tests: the program's application object off screen, then every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/application_qt.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  frame::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
