// Osterlin: the handheld-read test program. Its start screen lists the practice's settings on
// the printer, checks the start-up password and opens the handheld settings form, whose DONE
// has the registered conversion control read the handheld user's desktop address book and
// datebook into palmdatex.mdb of the data folder and prints the report. The settings file is
// read once and never written; no lock is taken, so it runs beside kevrac.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "frame/qt_screen_qt.h"
#include "handheld_link/conversion_link.h"
#include "program_support_qt.h"
#include "read_test_program_qt.h"
#include "read_test_state.h"

int main(int argc, char** argv) {
  const printer_tests::ToolStart start = printer_tests::ParseToolArguments(argc, argv);
  if (!start.error.empty()) {
    std::fprintf(stderr, "Osterlin: %s\n", start.error.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  handheld_read_test::ReadTest t;
  t.st.settings.ProgramFolder = start.programFolder;
  frame::QtScreen screen(t.st);
  t.st.screen = &screen;
  // Pages go to the default printer, or without one into OSTERLIN.PDF of the program folder.
  std::unique_ptr<platform::PrinterDevice> printer =
      printer_tests::MakeDevice(printer_tests::DefaultPrinterName(), start.programFolder + "OSTERLIN.PDF");
  t.printer = printer.get();
  const int status = handheld_read_test::RunReadTestProgram(t);
  handheld_read_test::EndDocument(t);
  if (!printer->Close()) std::fprintf(stderr, "Osterlin: %s\n", printer->ErrorText().c_str());
  return status;
}
