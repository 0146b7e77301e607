// The demonstration script: the file "Demokeys" in the program folder, one line per step.
// It is owned by the shared state, so the dialog box and the calendar window's key reader
// read from the same position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

class DemoScript {
 public:
  // Reads the whole script; the position starts at its first line.
  platform::IoStatus Open(const std::string& path);
  void Close();
  bool IsOpen() const { return open_; }
  bool AtEnd() const { return !open_ || next_ >= lines_.size(); }
  // The next line; false (line empty) when the script is closed or has run out.
  bool ReadLine(std::string& line);
  size_t Position() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool open_ = false;
};

inline constexpr const char* kDemoTitle = "Automated KEVRA Demo";
inline constexpr const char* kDemoPauseText = "Press <ENTER> or click <OK> to continue.";
inline constexpr const char* kDemoPromptDefault = "Press ENTER or click OK to Continue.";

// The prompt box of the demonstration at `height` twips down; false when the reply was
// empty (the demonstration, and the program, are to end). Neither box is shown once the
// program is ending: both then answer as Cancel.
bool DemoPrompt(FrameState& st, const std::string& prompt, int height);
// The pause message; false for Cancel (the program is to end).
bool DemoPause(FrameState& st);

// What the open dialog box gives the script step.
struct DemoBoxContext {
  bool answerBoxShown = false;
  std::string* answerText = nullptr;       // the answer box's text
  int16_t* firstKey = nullptr;             // the box's first key
  std::function<void(bool)> showPrintMenu; // shows or hides the Print-menu image
};

enum class DemoStep { kGoOn, kEndCycle, kEndProgram };

// One step of the script inside the dialog box's wait: reads one line and posts its key or
// runs its step. kEndProgram also sets input.EndRequested.
DemoStep DialogDemoStep(FrameState& st, DemoBoxContext& box);

// Starts the demonstration on a fresh copy of the sample practice in a temporary folder, so
// that nothing of the user's own data is touched: the files of `sampleFolder` are copied,
// the data and notes folders point at the copy, the script `Demokeys` of the program folder
// is opened and DemoMode becomes 1. On failure nothing changes and `message` says why.
bool StartDemonstration(FrameState& st, const std::string& sampleFolder, std::string* message);
// Ends it: closes the script, removes the copy and gives back the user's folders.
void EndDemonstration(FrameState& st);
// While the demonstration runs, points the data and notes folders at its copy again: the
// settings are read anew when the calendar's loop starts and at a switch of users, and each
// read would otherwise give the user's own folders back to a run that writes client files.
void KeepDemonstrationFolders(FrameState& st);

}  // namespace frame
