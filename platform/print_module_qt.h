// Qt's printing library stays out of the program's start: the printer device, the system's
// print dialog and the name of the default printer live in a module of their own
// (libkevra_print.so, beside the program), loaded the first time one of them is wanted. A
// library loaded with the program costs every start the loader's work on its symbols, and
// most starts never print.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

class QDialog;
class QWidget;

namespace platform {

// The module's file name, and the table of calls its one exported function hands over.
constexpr const char* kPrintModuleFile = "libkevra_print.so";
constexpr const char* kPrintModuleEntry = "KevraPrintModule";
struct PrintModuleCalls {
  std::unique_ptr<PrinterDevice> (*newPrinter)(const std::string& printerName, const std::string& pdfPath);
  std::string (*defaultPrinterName)();
  QDialog* (*newPrintDialog)(const std::string& printerName, QWidget* parent);
  std::string (*dialogPrinterName)(const QDialog& dialog);
};

// A printer device over Qt's printer (printer_qt.h): the printer of that name, or the PDF
// file `pdfPath` when the name is empty. Without the module, a device whose output fails and
// whose ErrorText says that the module is missing.
std::unique_ptr<PrinterDevice> NewQtPrinter(const std::string& printerName, const std::string& pdfPath);
// The system's default printer; empty when there is none (or no module).
std::string DefaultPrinterName();
// The system's print dialog over a printer of its own, set to `printerName` when one is
// given; nullptr without the module.
std::unique_ptr<QDialog> NewPrintDialog(const std::string& printerName, QWidget* parent);
// The printer chosen in a dialog of NewPrintDialog: empty when it prints into a PDF file.
std::string DialogPrinterName(const QDialog& dialog);

}  // namespace platform
