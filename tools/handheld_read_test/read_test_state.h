// Osterlin, the handheld-read test program: what it keeps for one run. The settings lines,
// the handheld link values, the security state and the dialog box live in an AppState under
// the main program's names; the rest is the test program's own.
#pragma once

#include <cstdint>
#include <string>

#include "app_state.h"

namespace platform {
class PrinterDevice;
}

namespace handheld_read_test {

struct ReadTest {
  AppState st;
  int16_t NewSecurityLevel = -1;  // the level the security dialog chose in this run
  std::string TypedPassword;      // the characters typed into the start screen's password box
  int16_t DemoMode = 0;           // 1 once the start screen's second button was pressed
  // The security dialog's first answer and the first password accepted: later requests of
  // the same run reuse them instead of asking again.
  std::string SecurityEntryText;
  std::string RememberedPassword;
  // The first field of line 67 as the settings held it; every rebuild writes it back.
  std::string Field1AtStart;
  // The printer (none: nothing is printed) and whether a document of it is open.
  platform::PrinterDevice* printer = nullptr;
  bool documentOpen = false;
  bool passwordRowShown = false;
  bool ended = false;  // the program ends (a wrong password, DONE completed, settings missing)
};

// Program title of the messages.
inline constexpr const char* kTitle = "Kevra";

// One line on the printer's current document (a new document starts with the first line).
void PrintLine(ReadTest& t, const std::string& text);
// Ends the open document, when there is one, which sends its pages to the printer.
void EndDocument(ReadTest& t);
// Line 67 as every printed copy shows it: the password digest's digits as "*".
std::string MaskedLine67(const std::string& line67);

}  // namespace handheld_read_test
