// The program side of print_module_qt.h: finds the printing module beside the program (or,
// for the programs and tests of a build tree that do not sit there, where the build put it)
// and loads it once. It stays loaded: the devices and dialogs it makes live in its code.
#include <dlfcn.h>

#include <QDialog>
#include <cstdio>

#include "platform/paths.h"
#include "platform/print_module_qt.h"
#include "platform/recording_printer.h"

namespace platform {

namespace {

std::string& LoadError() {
  static std::string error;
  return error;
}

const PrintModuleCalls* LoadModule() {
  static const PrintModuleCalls* const calls = []() -> const PrintModuleCalls* {
    std::string path = ExecutableFolder() + kPrintModuleFile;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef KEVRA_BUILT_PRINT_MODULE
    if (!module) module = ::dlopen(KEVRA_BUILT_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
#endif
    if (!module) {
      const char* why = ::dlerror();
      LoadError() = std::string("The printing module ") + kPrintModuleFile + " could not be loaded" +
                    (why ? std::string(": ") + why : std::string("."));
      std::fprintf(stderr, "kevrac: %s\n", LoadError().c_str());
      return nullptr;
    }
    using Entry = const PrintModuleCalls* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kPrintModuleEntry));
    if (!entry) {
      LoadError() = std::string("The printing module ") + kPrintModuleFile + " has no entry point.";
      return nullptr;
    }
    return entry();
  }();
  return calls;
}

// Without the module nothing can be printed: the output fails, and says why.
class MissingModulePrinter : public RecordingPrinter {
 public:
  bool EndDoc() override { return false; }
  std::string ErrorText() const override { return LoadError(); }
  PrinterFault TakeFault() override { return PrinterFault::kFailed; }
  bool Close() override { return false; }
};

}  // namespace

std::unique_ptr<PrinterDevice> NewQtPrinter(const std::string& printerName, const std::string& pdfPath) {
  if (const PrintModuleCalls* m = LoadModule()) return m->newPrinter(printerName, pdfPath);
  return std::make_unique<MissingModulePrinter>();
}

std::string DefaultPrinterName() {
  const PrintModuleCalls* m = LoadModule();
  return m ? m->defaultPrinterName() : std::string();
}

std::unique_ptr<QDialog> NewPrintDialog(const std::string& printerName, QWidget* parent) {
  const PrintModuleCalls* m = LoadModule();
  return std::unique_ptr<QDialog>(m ? m->newPrintDialog(printerName, parent) : nullptr);
}

std::string DialogPrinterName(const QDialog& dialog) {
  const PrintModuleCalls* m = LoadModule();
  return m ? m->dialogPrinterName(dialog) : std::string();
}

}  // namespace platform
