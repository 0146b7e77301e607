#include "printing/print_device_qt.h"

#include <QGuiApplication>
#include <QPrinterInfo>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "platform/paths.h"
#include "platform/printer_qt.h"
#include "printing/print_sink.h"

namespace printing {

std::unique_ptr<platform::PrinterDevice> MakeRunPrinter(const std::string& chosenPrinter,
                                                        const std::string& programFolder) {
  std::string name = chosenPrinter;
  // Without a display nothing may reach paper: the run prints into the file.
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (name.empty() && !offscreen) name = frame::FromQString(QPrinterInfo::defaultPrinterName());
  if (offscreen) name.clear();
  // Into a file: a name of its own, so that the printouts before it are kept.
  const std::string pdf = name.empty() ? platform::FreeNumberedName(programFolder, "PRINTOUT", ".PDF") : std::string();
  return std::make_unique<platform::QtPrinterDevice>(name, pdf);
}

void ConnectPrinting(AppState& st) {
  st.settings.Hooks.setPrinterControlChars = [&st] { SetPrinterControlChars(st.print); };
  st.print.MakeDevice = [&st] { return MakeRunPrinter(st.print.ChosenPrinter, st.settings.ProgramFolder); };
}

}  // namespace printing
