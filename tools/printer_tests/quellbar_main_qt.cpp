// Quellbar: prints the print-scaling measuring sheet with the main user's settings and ends.
#include <QApplication>
#include <cstdio>

#include "app_state.h"
#include "frame/qt_screen_qt.h"
#include "op_scrn_form.h"
#include "printing/print_sink.h"
#include "program_support_qt.h"
#include "scaling_test.h"

// Prints the measuring sheet on the default printer or into a PDF file. The screen, program folder
// and device must be in the state before RunScalingTest, which reports through that screen and
// prints on that device; `dev` keeps ownership. FinishPrintCommand then completes the output. The
// exit code is 2 for bad arguments, 1 for failure and 0 otherwise.
int main(int argc, char** argv) {
  const printer_tests::ToolStart start = printer_tests::ParseToolArguments(argc, argv);
  if (!start.error.empty()) {
    std::fprintf(stderr, "Quellbar: %s\n", start.error.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  AppState st;
  frame::QtScreen screen(st);
  st.screen = &screen;
  st.settings.ProgramFolder = start.programFolder;
  printer_tests::OpScrn splash(QStringLiteral("Print-scaling test sheet"));
  splash.show();

  const std::string printer = printer_tests::DefaultPrinterName();
  const std::string pdf = start.programFolder + "Quellbar.pdf";
  std::unique_ptr<platform::PrinterDevice> dev = printer_tests::MakeDevice(printer, pdf);
  st.print.Device = dev.get();
  if (!printer_tests::RunScalingTest(st)) return 1;
  printing::FinishPrintCommand(st, st.print);
  if (st.FileError == 2) return 1;
  if (printer.empty()) std::printf("The measuring sheet was written to %s\n", pdf.c_str());
  return 0;
}
