// The module side of print_module_qt.h: built into libkevra_print.so with the Qt printer
// device, and handed to the program through one exported function.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print_module_qt.h"
#include "platform/printer_qt.h"
#include "platform/screen_text_qt.h"

namespace platform {

namespace {

// The printer a dialog edits, made before the dialog that points at it.
struct OwnedPrinter {
  QPrinter edited;
};

class PrintDialog : private OwnedPrinter, public QPrintDialog {
 public:
  PrintDialog(const std::string& printerName, QWidget* parent) : QPrintDialog(&edited, parent) {
    if (!printerName.empty()) edited.setPrinterName(ToQString(printerName));
  }
  std::string ChosenName() const {
    return edited.outputFormat() == QPrinter::PdfFormat ? std::string() : FromQString(edited.printerName());
  }
};

std::unique_ptr<PrinterDevice> NewPrinter(const std::string& printerName, const std::string& pdfPath) {
  return std::make_unique<QtPrinterDevice>(printerName, pdfPath);
}

std::string DefaultName() { return FromQString(QPrinterInfo::defaultPrinterName()); }

QDialog* NewDialog(const std::string& printerName, QWidget* parent) { return new PrintDialog(printerName, parent); }

std::string ChosenName(const QDialog& dialog) { return static_cast<const PrintDialog&>(dialog).ChosenName(); }

}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::PrintModuleCalls* KevraPrintModule() {
  static const platform::PrintModuleCalls calls{&platform::NewPrinter, &platform::DefaultName, &platform::NewDialog,
                                                &platform::ChosenName};
  return &calls;
}
