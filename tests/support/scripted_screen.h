// A Screen that answers from queues and records everything it was asked, for logic tests.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frame/screen.h"

namespace testing_support {

struct DialogAnswer {
  std::string answer;
  int16_t code = 0;
  int16_t result = 0;
  int pressed = 0;  // > 0: the n-th button is clicked and the box's own rule gives the answer
};

// Typical answers: a button number, Enter with a typed text, Escape.
DialogAnswer Button(int n);
// A click on the n-th button, answered as the real dialog box answers it (for the standard
// button sets: OK of "OK, Cancel" keeps the layout and answers Enter, Cancel answers Escape).
DialogAnswer Press(int n);
DialogAnswer Typed(const std::string& text);
DialogAnswer Escape();

class ScriptedScreen : public frame::Screen {
 public:
  std::deque<DialogAnswer> dialogAnswers;
  std::deque<int> messageAnswers;
  std::deque<std::string> inputAnswers;  // a lone chr(27) stands for Cancel
  std::deque<std::optional<frame::FontChoice>> fontAnswers;  // nullopt stands for Cancel

  std::vector<frame::DialogArgs> dialogsAsked;  // copies as the box received them
  struct Message { std::string text, title; int buttons; };
  std::vector<Message> messagesShown;
  struct Input { std::string prompt, title, defaultText; int x, y; };
  std::vector<Input> inputsAsked;
  // The printer dialog: each answer is taken in turn; with none left the dialog answers OK
  // and keeps the printer it started at. A chosen printer's name is left in the argument.
  struct PrinterChoice { frame::PrinterDialogResult result; std::string printer; };
  std::deque<PrinterChoice> printerAnswers;
  std::vector<std::string> printerDialogsShown;  // the printer each dialog started at
  // The prompt lines as each printer dialog found them on screen.
  std::vector<std::array<std::string, 4>> promptsAtPrinterDialog;
  struct FontAsked { std::string title; frame::FontChoice start; };
  std::vector<FontAsked> fontsAsked;
  // The folder dialog: each answer is taken in turn (nullopt stands for Cancel); with none
  // left it answers Cancel and counts as unexpected.
  std::deque<std::optional<std::string>> folderAnswers;
  struct FolderAsked { std::string title, start; };
  std::vector<FolderAsked> foldersAsked;
  // The file-open dialog: each answer is taken in turn (nullopt stands for Cancel); with
  // none left it answers Cancel and counts as unexpected.
  std::deque<std::optional<frame::FileChoice>> fileAnswers;
  std::vector<frame::FileOpenRequest> fileDialogsShown;
  std::string prompts[4];
  std::vector<std::string> promptsSet[4];  // every text each prompt line was given, in order
  int beeps = 0;
  int unexpected = 0;  // questions asked with no scripted answer left

  void RunDialogBox(frame::DialogArgs& args) override;
  void SetPrompt(int line, const std::string& text) override;
  std::string Prompt(int line) const override;
  int MessageBox(const std::string& text, const std::string& title, int buttons) override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                       int x, int y, bool* cancelled) override;
  frame::PrinterDialogResult ChoosePrinter(std::string& printerName) override;
  bool ChooseFont(const std::string& title, frame::FontChoice& choice) override;
  bool ChooseFolder(const std::string& title, std::string& folder) override;
  bool ChooseFiles(const frame::FileOpenRequest& request, frame::FileChoice& choice) override;
  void Beep() override { ++beeps; }
  void YieldEvents() override {}

  // The whole message text of the n-th dialog (top line first, joined by blanks).
  std::string DialogText(size_t n) const;
};

}  // namespace testing_support
