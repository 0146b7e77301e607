// The print-scaling test program's work: the main user's settings read from the program
// folder, and the calibration's measuring sheet printed through the print engine set up as
// this program's own interpreter.
#pragma once

#include <string>

struct AppState;

namespace frame {
struct Screen;
}

namespace printer_tests {

// Reads lines 1 to 71 of Userdata.kvr, else of Userdata.org, of the program folder into the
// settings lines, as they stand (no other list, no deciphering); the file is never written.
// False when neither can be read: the one joined message has then been shown.
bool LoadTestSettings(AppState& st);

// One message box with OK whose text is line4, line3, line2 and line1 joined as they are, in
// that order (a call written for the dialog box shows its lines in reading order).
void ShowJoinedMessage(frame::Screen& screen, const std::string& line1, const std::string& line2,
                       const std::string& line3, const std::string& line4);

// Sets the print engine up as the test program's interpreter: chr(14) ends a page (a chr(12)
// prints as text), the font set-up runs three times on every page, and none of the main
// program's switches applies.
void UseTestInterpreter(AppState& st);

// Prints the measuring sheet with both multipliers 1 in memory and the print font held at
// 12-point Courier New meanwhile; asks nothing and stores nothing.
void PrintScalingTestSheet(AppState& st);

// The whole run on the printer of st.print: the print font Times New Roman 12, the settings,
// the sheet. False when no settings file was found (nothing is printed then).
bool RunScalingTest(AppState& st);

}  // namespace printer_tests
