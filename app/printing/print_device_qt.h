// The printer device of a print command in the running program, and the connections the
// print engine needs from the layers below it.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace frame {
struct Settings;
}  // namespace frame

namespace printing {

struct PrintState;

// The printer chosen in the run, else the system's default printer, else (no printer, or no
// display as in CI) a PDF file in the program folder: PRINTOUT.PDF, or PRINTOUT-2.PDF,
// PRINTOUT-3.PDF ... when the earlier ones are there (they are kept).
// Its paper is the settings' page size (line 19, "8.5X11" = Letter; Letter when unreadable).
std::unique_ptr<platform::PrinterDevice> MakeRunPrinter(const std::string& chosenPrinter,
                                                        const std::string& programFolder,
                                                        const std::string& pageSize = "8.5X11");

// The width and height in inches that a settings page size such as "8.5 X 11" names.
void PaperInches(const std::string& pageSize, double& width, double& height);

// Connects the print engine: the settings load and save prepare its page-end text, and each
// print command gets its device from MakeRunPrinter.
void ConnectPrinting(frame::Settings& settings, PrintState& ps);

}  // namespace printing
