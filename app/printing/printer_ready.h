// The printer check that starts every print command: once a run the user says whether a
// printer is on (a Yes also opens the printer dialog), and before each command the print
// font is set from the settings.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_parts.h"

namespace printing {

struct PrintState;

// Asks "Is there a printer turned on and connected to your computer" when the answer
// (FieldLinks element 1) is still empty or Print > Disable Printer (514) is pending, with
// `command` and `code` as the answer and answer code of the question. "Y" then shows the
// printer dialog; any key but Yes, No and Cancel asks again. Afterwards settings lines 44 and
// 45 are kept within 0.7 to 1.5 and, unless line 25's number is 4, the print font is set up.
// A quick on-screen status (QuickRun without TotalsOnly, not from the claim form) leaves the
// printer alone. A printer or dialog that keeps failing is reported and the answer is "N".
void EnsurePrinterReady(const PrintParts& parts, std::string& command, int16_t& code);

// The print command "*": the printer check alone, for callers that then decide by the
// answer whether to print.
void EnsurePrinterReady(const PrintParts& parts);

// Sets PrintFont, its size, bold and italic and PrintStep from settings line 57 on the
// printer, falling back to Courier New, Arial, Courier and Times New Roman with a message for
// each font the printer refuses. Returns true when the line lost its braces and the set-up is
// to run again from the check of the answer.
bool SetUpPrintFont(frame::FrameState& st, PrintState& ps);

}  // namespace printing
