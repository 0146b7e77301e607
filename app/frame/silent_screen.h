// The screen of a program state that has no window: it shows nothing, so logic never tests
// whether a screen is there. The dialog box keeps the answer it was given, a message box
// answers OK, No or Cancel (the answer that changes nothing), an input box is cancelled.
#pragma once

#include <string>

#include "frame/screen.h"

namespace frame {

class SilentScreen : public Screen {
 public:
  // The one shared silent screen (it holds no state of its own).
  static SilentScreen& Instance() {
    static SilentScreen screen;
    return screen;
  }
  void RunDialogBox(DialogArgs&) override {}
  void SetPrompt(int, const std::string&) override {}
  std::string Prompt(int) const override { return std::string(); }
  int MessageBox(const std::string&, const std::string&, int buttons) override {
    switch (buttons) {
      case kMbOkCancel: return kAnswerCancel;
      case kMbYesNo: return kAnswerNo;
      case kMbYesNoCancel: return kAnswerCancel;
      default: return kAnswerOk;
    }
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&, int, int,
                       bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return std::string();
  }
  void Beep() override {}
  void YieldEvents() override {}
  bool HasUser() const override { return false; }
};

}  // namespace frame
