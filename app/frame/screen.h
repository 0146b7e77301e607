// What the logic needs of the screen. The Qt forms implement it; tests use a scripted
// implementation that answers from a queue and records what was asked.
#pragma once

#include <string>
#include <vector>

#include "frame/dialog_args.h"

namespace frame {

// Buttons and answers of the toolkit's standard message box (the classic numbering).
enum MessageButtons : int { kMbOk = 0, kMbOkCancel = 1, kMbAbortRetryIgnore = 2, kMbYesNoCancel = 3, kMbYesNo = 4, kMbRetryCancel = 5 };
// Icons, added to the buttons (also the classic numbering).
enum MessageIcon : int {
  kMbIconStop = 16,         // the stop sign: a failure or a warning that cannot be undone
  kMbIconQuestion = 32,     // the question mark: the box asks
  kMbIconExclamation = 48,  // the exclamation mark: a caution
  kMbIconInformation = 64,  // the "i": a notice
};
enum MessageAnswer : int {
  kAnswerOk = 1, kAnswerCancel = 2, kAnswerAbort = 3, kAnswerRetry = 4, kAnswerIgnore = 5, kAnswerYes = 6, kAnswerNo = 7
};

// How the printer dialog ended.
enum class PrinterDialogResult {
  kChosen,     // OK: the printer named in the argument prints from now on
  kCancelled,  // Cancel: the printer stays as it was
  kFailed,     // the dialog could not be shown (no printing system answered)
};

// A font as the toolkit's font dialog gives it back.
struct FontChoice {
  std::string name;
  double size = 0;  // points
  bool bold = false, italic = false;
};

// The system's file-open dialog as a caller sets it up: one filter of the list is selected
// at the start (1 = the first).
struct FileFilter {
  std::string caption, pattern;  // "calendars", "*.cal"; patterns match without regard to case
};
struct FileOpenRequest {
  std::string title;
  std::string folder;      // where it opens, with its trailing "/"
  std::string defaultExt;
  std::vector<FileFilter> filters;
  int filterIndex = 1;
  bool multiple = false;   // several files of one folder may be chosen
};
// What was chosen: the folder (with its trailing "/") and the names in the order shown,
// spelled as the folder spells them.
struct FileChoice {
  std::string folder;
  std::vector<std::string> names;
};

struct Screen {
  virtual ~Screen() = default;

  // Runs the program's dialog box over `args` (already copied in by ShowDialogBox) and
  // leaves the answer in args.answer, args.code and args.result.
  virtual void RunDialogBox(DialogArgs& args) = 0;

  // The calendar's prompt and status lines dilabel(0..3).
  virtual void SetPrompt(int line, const std::string& text) = 0;
  virtual std::string Prompt(int line) const = 0;

  // The toolkit's standard message box; returns a MessageAnswer.
  virtual int MessageBox(const std::string& text, const std::string& title, int buttons) = 0;
  // The toolkit's input box; `cancelled` is set when the user cancelled (the answer is then
  // empty). x and y are twips from the screen's top-left corner, -1 for the default place.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText, int x, int y, bool* cancelled) = 0;

  // The system's printer dialog, starting at `printerName` (empty: the default printer or,
  // without one, the print file). OK leaves the chosen printer's name in `printerName`
  // (empty for the print file); Cancel and a failure leave it unchanged. A screen without a
  // printer dialog answers Cancel.
  virtual PrinterDialogResult ChoosePrinter(std::string& printerName) {
    (void)printerName;
    return PrinterDialogResult::kCancelled;
  }
  // The toolkit's font dialog, titled `title`, over the fonts the printer can use, with the
  // effects choices, starting from `choice`. False when the user cancelled; `choice` is then
  // unchanged. A screen without one answers as Cancel.
  virtual bool ChooseFont(const std::string& /*title*/, FontChoice& /*choice*/) { return false; }
  // The system's folder dialog titled `title`, starting at `folder`. True when a folder was
  // chosen: it is left in `folder` with its trailing "/". False when the user cancelled;
  // `folder` is then unchanged. A screen without one answers as Cancel.
  virtual bool ChooseFolder(const std::string& /*title*/, std::string& /*folder*/) { return false; }
  // The system's file-open dialog; only existing files can be chosen. False when the user
  // cancelled; `choice` is then unchanged. A screen without one answers as Cancel.
  virtual bool ChooseFiles(const FileOpenRequest& /*request*/, FileChoice& /*choice*/) { return false; }

  virtual void Beep() = 0;
  // Whether someone answers what this screen asks. A question that cannot be cancelled is
  // asked again until it is answered, so it is not asked at all where nobody answers.
  virtual bool HasUser() const { return true; }
  // Handles pending window events (nothing to do without a window system).
  virtual void YieldEvents() = 0;
};

}  // namespace frame
