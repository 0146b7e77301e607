// Dunmorva: prints four fixed test pages, each a print job of its own, and ends.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "app_state.h"
#include "frame/qt_screen_qt.h"
#include "op_scrn_form.h"
#include "plain_printer_test.h"
#include "program_support_qt.h"

int main(int argc, char** argv) {
  const printer_tests::ToolStart start = printer_tests::ParseToolArguments(argc, argv);
  if (!start.error.empty()) {
    std::fprintf(stderr, "Dunmorva: %s\n", start.error.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  AppState st;
  frame::QtScreen screen(st);
  printer_tests::OpScrn splash(QStringLiteral("Plain printer test pages"));
  splash.show();

  // On a printer every end of document is a job of its own; into files, each job is a file.
  const std::string printer = printer_tests::DefaultPrinterName();
  std::unique_ptr<platform::PrinterDevice> dev;
  std::vector<std::string> files;
  auto deviceFor = [&](int job) -> platform::PrinterDevice* {
    if (!printer.empty()) {
      if (!dev) dev = printer_tests::MakeDevice(printer, "");
      return dev.get();
    }
    if (dev && !dev->Close()) return nullptr;
    files.push_back(start.programFolder + "Dunmorva-" + std::to_string(job) + ".pdf");
    dev = printer_tests::MakeDevice("", files.back());
    return dev.get();
  };
  std::string failure;
  bool printed = printer_tests::PrintPlainTestPages(deviceFor, failure);
  if (dev && !dev->Close() && printed) {
    printed = false;
    failure = dev->ErrorText().empty() ? "The last test page could not be written." : dev->ErrorText();
  }
  dev.reset();
  if (!printed) {
    screen.MessageBox(failure, "Kevra Print Test", frame::kMbIconStop);
    return 1;
  }
  for (const std::string& f : files) std::printf("Test page written to %s\n", f.c_str());
  return 0;
}
