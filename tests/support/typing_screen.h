// A scripted screen whose dialog box also leaves text typed into its answer field: each
// dialog box takes the next entry of `typed` into the dialog's TypedAnswer.
#pragma once

#include <deque>
#include <string>

#include "frame/dialog_state.h"
#include "frame/screen.h"
#include "support/scripted_screen.h"

namespace testing_support {

class TypingScreen : public ScriptedScreen {
 public:
  explicit TypingScreen(frame::DialogState& dialog) : dialog_(dialog) {}
  std::deque<std::string> typed;
  void RunDialogBox(frame::DialogArgs& args) override {
    ScriptedScreen::RunDialogBox(args);
    if (!typed.empty()) {
      dialog_.TypedAnswer = typed.front();
      typed.pop_front();
    }
  }

 private:
  frame::DialogState& dialog_;
};

}  // namespace testing_support
