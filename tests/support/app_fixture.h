#pragma once

// The one set-up of the tests that run logic over a program state: a fresh AppState whose
// screen is a scripted one (it answers from queues and records what was asked) and whose
// data folder is a temporary folder, removed with everything in it after the test. Tests
// add what else they need (notes folder, list lines, text tables) in their own SetUp.

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "main_window/exit_and_save.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace testing_support {

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() { Connect(); }

  // Gives the state the scripted screen, the temporary data folder and the window's exit
  // (as the program connects it); a test that starts over with a fresh AppState calls it again.
  void Connect() {
    st.screen = &screen;
    st.settings.DataFolder = folder;
    st.main.SaveAndExit = [this] { main_window::SaveAndExit({st.Window(), st.editor, st.deposits, st.backup}); };
  }

  TempFolder temp{"kevra_app"};
  const std::string folder = temp.path();  // with its trailing "/"
  ScriptedScreen screen;
  AppState st;
};

}  // namespace testing_support
