// The screen of the benchmarks that run logic which may ask the user.
#pragma once

#include <string>

#include "base/text.h"
#include "frame/screen.h"

namespace bench {

// Answers every question as a user who lets things be (Escape, No, Cancel) and counts them: a
// benchmark run should ask none.
struct CountingScreen : frame::Screen {
  int questions = 0;
  void RunDialogBox(frame::DialogArgs& args) override {
    ++questions;
    args.answer = base::Chr(27);
    args.result = 27;
  }
  void SetPrompt(int, const std::string&) override {}
  std::string Prompt(int) const override { return {}; }
  int MessageBox(const std::string&, const std::string&, int buttons) override {
    ++questions;
    return buttons == frame::kMbOk ? frame::kAnswerOk : frame::kAnswerNo;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&, int, int, bool* c) override {
    ++questions;
    if (c) *c = true;
    return {};
  }
  void Beep() override {}
  void YieldEvents() override {}
};

}  // namespace bench
