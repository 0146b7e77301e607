// The printer device of a print command in the running program, and the connections the
// print engine needs from the layers below it.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

struct AppState;

namespace printing {

// The printer chosen in the run, else the system's default printer, else (no printer, or no
// display as in CI) a PDF file in the program folder: PRINTOUT.PDF, or PRINTOUT-2.PDF,
// PRINTOUT-3.PDF ... when the earlier ones are there (they are kept).
std::unique_ptr<platform::PrinterDevice> MakeRunPrinter(const std::string& chosenPrinter,
                                                        const std::string& programFolder);

// Connects the print engine: the settings load and save prepare its page-end text, and each
// print command gets its device from MakeRunPrinter.
void ConnectPrinting(AppState& st);

}  // namespace printing
