// What both printer test programs share in their start: the arguments (kevrac's
// --program-folder), the program folder, and where the pages go.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace printer_tests {

struct ToolStart {
  std::string programFolder;  // with its trailing "/"
  std::string error;          // the arguments could not be understood
};

ToolStart ParseToolArguments(int argc, char** argv);

// The system's default printer (a CUPS printer), or "" when there is none or no display.
std::string DefaultPrinterName();

// A device on `printer`, or, with no printer, one that writes the PDF file `pdfPath`.
std::unique_ptr<platform::PrinterDevice> MakeDevice(const std::string& printer, const std::string& pdfPath);

}  // namespace printer_tests
