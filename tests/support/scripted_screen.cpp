/*
 * Plays the user for logic tests: each question is recorded first, then answered from the front of
 * its queue, and that answer is removed. Tests therefore fill the queues in the order the
 * questions will come, before running the code that asks. When a queue is empty most questions are
 * answered as cancelled and counted in `unexpected`, so a test can detect a question it did not
 * foresee. Dialog answers are either given ready-made or worked out by the dialog's own logic from
 * the arguments it received.
 */
#include "support/scripted_screen.h"

#include "frame/dialog_logic.h"

namespace testing_support {

DialogAnswer Button(int n) { return {std::to_string(n), static_cast<int16_t>(n), static_cast<int16_t>(n)}; }
DialogAnswer Typed(const std::string& text) { return {text, 13, 13}; }
DialogAnswer Escape() { return {std::string(1, static_cast<char>(27)), 1, 27}; }
// Only the button number is kept here, because the answer depends on the captions and layout,
// which are known once RunDialogBox receives its arguments.
DialogAnswer Press(int n) {
  DialogAnswer a;
  a.pressed = n;
  return a;
}

namespace {

// The answer the dialog box itself gives for a click on button `n` (1-based).
DialogAnswer Clicked(const frame::DialogArgs& args, int n) {
  std::vector<std::string> captions;
  const frame::DialogCodes codes = frame::ReadDialogCodes(args.kind, args.answer, args.layout, captions);
  frame::DialogAction action;
  action.key = frame::ButtonClickKey(codes.Caption(n));
  // `chosen` counts from 0 and `highlight` from 1: for n = 2 they are 1 and 2.
  action.chosen = n - 1;
  action.highlight = n;  // a clicked button has the focus
  action.answerBoxText = codes.answerBox ? args.answer : std::string();
  const frame::DialogOutcome out = frame::WorkOutAnswer(codes, args.layout, action);
  return {out.answer, out.code, out.layout};
}

}  // namespace

void ScriptedScreen::RunDialogBox(frame::DialogArgs& args) {
  // Copied before the answer fields are overwritten below, so the record keeps the question as it
  // was asked.
  dialogsAsked.push_back(args);
  DialogAnswer a;
  if (dialogAnswers.empty()) {
    ++unexpected;
    a = Escape();
  } else {
    a = dialogAnswers.front();
    dialogAnswers.pop_front();
    // Must run while `args` still holds the caller's values, since Clicked reads the default text
    // and layout from them.
    if (a.pressed > 0) a = Clicked(args, a.pressed);
  }
  args.answer = a.answer;
  args.code = a.code;
  args.result = a.result;
}

void ScriptedScreen::SetPrompt(int line, const std::string& text) {
  if (line < 0 || line >= 4) return;
  prompts[line] = text;
  promptsSet[line].push_back(text);
}

std::string ScriptedScreen::Prompt(int line) const { return line >= 0 && line < 4 ? prompts[line] : std::string(); }

int ScriptedScreen::MessageBox(const std::string& text, const std::string& title, int buttons) {
  messagesShown.push_back({text, title, buttons});
  if (messageAnswers.empty()) {
    if ((buttons & 0x0f) != frame::kMbOk) ++unexpected;
    return buttons == frame::kMbOk ? frame::kAnswerOk : frame::kAnswerCancel;
  }
  int r = messageAnswers.front();
  messageAnswers.pop_front();
  return r;
}

std::string ScriptedScreen::InputBox(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText, int x, int y, bool* cancelled) {
  inputsAsked.push_back({prompt, title, defaultText, x, y});
  std::string r;
  bool cancel = false;
  if (inputAnswers.empty()) {
    ++unexpected;
    cancel = true;
  } else {
    r = inputAnswers.front();
    inputAnswers.pop_front();
    // A lone chr(27) becomes an empty text with the cancel flag set, so the caller never sees the
    // escape character itself.
    if (r == std::string(1, static_cast<char>(27))) {
      cancel = true;
      r.clear();
    }
  }
  if (cancelled) *cancelled = cancel;
  return r;
}

frame::PrinterDialogResult ScriptedScreen::ChoosePrinter(std::string& printerName) {
  printerDialogsShown.push_back(printerName);
  promptsAtPrinterDialog.push_back({prompts[0], prompts[1], prompts[2], prompts[3]});
  if (printerAnswers.empty()) return frame::PrinterDialogResult::kChosen;
  const PrinterChoice c = printerAnswers.front();
  printerAnswers.pop_front();
  // Any other result leaves the caller's printer name as it was.
  if (c.result == frame::PrinterDialogResult::kChosen) printerName = c.printer;
  return c.result;
}

bool ScriptedScreen::ChooseFolder(const std::string& title, std::string& folder) {
  foldersAsked.push_back({title, folder});
  if (folderAnswers.empty()) {
    ++unexpected;
    return false;
  }
  // Taken as a copy, since pop_front destroys the queued element. A nullopt then returns false
  // with `folder` untouched.
  std::optional<std::string> answer = folderAnswers.front();
  folderAnswers.pop_front();
  if (!answer) return false;
  folder = *answer;
  return true;
}

bool ScriptedScreen::ChooseFiles(const frame::FileOpenRequest& request, frame::FileChoice& choice) {
  fileDialogsShown.push_back(request);
  if (fileAnswers.empty()) {
    ++unexpected;
    return false;
  }
  std::optional<frame::FileChoice> answer = fileAnswers.front();
  fileAnswers.pop_front();
  if (!answer) return false;
  choice = *answer;
  return true;
}

bool ScriptedScreen::ChooseFont(const std::string& title, frame::FontChoice& choice) {
  fontsAsked.push_back({title, choice});
  if (fontAnswers.empty()) {
    ++unexpected;
    return false;
  }
  std::optional<frame::FontChoice> answer = fontAnswers.front();
  fontAnswers.pop_front();
  if (!answer) return false;
  choice = *answer;
  return true;
}

std::string ScriptedScreen::DialogText(size_t n) const {
  if (n >= dialogsAsked.size()) return {};
  const auto& a = dialogsAsked[n];
  // Empty lines still add their blank: with only line1 set to "Save?", the result is three blanks
  // and "Save?".
  return a.line4 + " " + a.line3 + " " + a.line2 + " " + a.line1;
}

}  // namespace testing_support
