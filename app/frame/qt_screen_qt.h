// The Screen of the running program: the Qt forms.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "frame/screen.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

class QtScreen : public Screen {
 public:
  explicit QtScreen(FrameState& st) : st_(st) {}
  void RunDialogBox(DialogArgs& args) override;
  void SetPrompt(int line, const std::string& text) override;
  std::string Prompt(int line) const override;
  int MessageBox(const std::string& text, const std::string& title, int buttons) override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                       int x, int y, bool* cancelled) override;
  PrinterDialogResult ChoosePrinter(std::string& printerName) override;
  bool ChooseFont(const std::string& title, FontChoice& choice) override;
  bool ChooseFolder(const std::string& title, std::string& folder) override;
  bool ChooseFiles(const FileOpenRequest& request, FileChoice& choice) override;
  void Beep() override;
  void YieldEvents() override;

  // What ending the program at once means (the demonstration's Cancel). By default the
  // demonstration's copy is removed and the quit flag ends every wait; nothing is saved.
  std::function<void()> endProgram;

 private:
  FrameState& st_;
  std::string prompts_[4];
};

}  // namespace frame
