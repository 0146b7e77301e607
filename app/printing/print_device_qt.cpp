/*
 * Picks the printer or PDF file for a print command and sets its paper size. ConnectPrinting
 * stores the callbacks. The engine calls MakeDevice when a command has no device yet, which runs
 * MakeRunPrinter and, through it, PaperInches.
 */
#include "printing/print_device_qt.h"

#include <QGuiApplication>

#include "base/text.h"
#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/print_module_qt.h"
#include "printing/print_sink.h"

namespace printing {

void PaperInches(const std::string& pageSize, double& width, double& height) {
  width = 8.5;
  height = 11;
  const int x = base::InStr(base::UCase(pageSize), "X");
  if (x == 0) return;
  // For "8.5X14" x is 4: Val reads 8.5 from the front and 14 after the X.
  const double w = base::Val(pageSize), h = base::Val(base::Mid(pageSize, x + 1));
  if (w > 0 && h > 0) {
    width = w;
    height = h;
  }
}

std::unique_ptr<platform::PrinterDevice> MakeRunPrinter(const std::string& chosenPrinter,
                                                        const std::string& programFolder,
                                                        const std::string& pageSize) {
  std::string name = chosenPrinter;
  // Without a display nothing may reach paper: the run prints into the file.
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (name.empty() && !offscreen) name = platform::DefaultPrinterName();
  if (offscreen) name.clear();
  // Into a file: a name of its own, so that the printouts before it are kept.
  const std::string pdf = name.empty() ? platform::FreeNumberedName(programFolder, "PRINTOUT", ".PDF") : std::string();
  std::unique_ptr<platform::PrinterDevice> device = platform::NewQtPrinter(name, pdf);
  double width = 0, height = 0;
  PaperInches(pageSize, width, height);
  device->SetPageSize(width, height);
  // Drops a fault left by the page size, so the engine's first step does not report it.
  device->TakeFault();
  return device;
}

void ConnectPrinting(frame::Settings& settings, PrintState& ps) {
  // Both lambdas hold references, so settings and ps must outlive them; MakeDevice reads its
  // values at each call, so later changes reach the next device.
  settings.Hooks.ConnectPrinterCodes([&ps] { SetPrinterControlChars(ps); });
  ps.MakeDevice = [&settings, &ps] {
    return MakeRunPrinter(ps.ChosenPrinter, settings.ProgramFolder, settings.UserData[19]);
  };
}

}  // namespace printing
