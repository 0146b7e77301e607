/*
 * Settles what a printer test program needs before it prints: its arguments, its folder and its
 * output device. DefaultPrinterName asks Qt for the platform, so the QApplication must exist
 * before it is called; its result then goes to MakeDevice.
 */
#include "program_support_qt.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <vector>

#include "frame/command_line.h"
#include "platform/paths.h"
#include "platform/printer_qt.h"

namespace printer_tests {

ToolStart ParseToolArguments(int argc, char** argv) {
  ToolStart start;
  const frame::StartOptions o = frame::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // The shared parser accepts more options than these tools support, so the others are turned into
  // a usage error.
  if (!o.error.empty()) start.error = o.error;
  else if (o.help || o.demo || o.exitWhenShown || !o.weekDate.empty()) start.error = "usage: [--program-folder DIR]";
  start.programFolder = o.programFolder.empty() ? platform::DefaultProgramFolder()
                                                : platform::WithTrailingSlash(o.programFolder);
  return start;
}

std::string DefaultPrinterName() {
  // Without a display nothing may reach paper: the pages go into the file.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::string();
  return QPrinterInfo::defaultPrinterName().toStdString();
}

std::unique_ptr<platform::PrinterDevice> MakeDevice(const std::string& printer, const std::string& pdfPath) {
  // The path is passed on only when there is no printer name.
  return std::make_unique<platform::QtPrinterDevice>(printer, printer.empty() ? pdfPath : std::string());
}

}  // namespace printer_tests
