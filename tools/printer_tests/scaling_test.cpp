/*
 * Runs the measuring sheet from start to end on the shared AppState. RunScalingTest sets the font,
 * loads the settings lines and then prints, in that order, because the sheet overrides two of the
 * loaded lines.
 */
#include "scaling_test.h"

#include <vector>

#include "app_state.h"
#include "platform/files.h"
#include "printing/print_scaling.h"
#include "printing/print_sink.h"

namespace printer_tests {

namespace {
const char* const kTitle = "Kevra Print Test";
constexpr size_t kSettingsLines = 71;
constexpr char kTestPageEnd = '\x0e';
}  // namespace

void ShowJoinedMessage(frame::Screen& screen, const std::string& line1, const std::string& line2,
                       const std::string& line3, const std::string& line4) {
  screen.MessageBox(line4 + line3 + line2 + line1, kTitle, frame::kMbOk);
}

bool LoadTestSettings(AppState& st) {
  std::vector<std::string> lines;
  bool read = false;
  for (const char* name : {"Userdata.kvr", "Userdata.org"}) {
    const std::string path = platform::ResolvePath(st.settings.ProgramFolder + name);
    // Lines left by a failed read of the first file must not mix with the second's.
    lines.clear();
    if (platform::FileExists(path) && platform::ReadTextLines(path, lines)) {
      read = true;
      break;
    }
  }
  if (!read) {
    // The text is joined from the last argument to the first, so "Click <OK>" is passed first to
    // come out at the end.
    ShowJoinedMessage(*st.screen, "  Click <OK>",
                      "Essential files were not found on the current directory. USERDATA.KVR or USERDATA.ORG must be "
                      "present.",
                      "", "");
    return false;
  }
  auto& u = st.settings.UserData;
  // Settings lines count from 1 and the vector from 0. A file of 50 lines leaves 51 to 71 empty,
  // clearing older values.
  for (size_t n = 1; n <= kSettingsLines; ++n) u[n] = n <= lines.size() ? lines[n - 1] : std::string();
  return true;
}

void UseTestInterpreter(AppState& st) {
  printing::PrintOptions& o = st.print.Options;
  o.PageEnd = kTestPageEnd;
  o.FullFontSetUp = true;
  o.ProgramSwitches = false;
  st.print.FormFeed = std::string(1, kTestPageEnd);
  st.tables.CrText = "\r";
}

void PrintScalingTestSheet(AppState& st) {
  printing::PrintState& ps = st.print;
  // Changed in memory after loading, which would otherwise overwrite them.
  st.settings.UserData[44] = "1";
  st.settings.UserData[45] = "1";
  UseTestInterpreter(st);
  // The caller's font is put back after the sheet, so the Courier New setting does not outlast
  // this call.
  const std::string keptFont = ps.PrintFont;
  const int16_t keptSize = ps.PrintFontSize;
  ps.PrintFont = "Courier New";
  ps.PrintFontSize = 12;
  printing::SheetStyle style;
  style.pageEnd = kTestPageEnd;
  style.breakLeftMarginLine = true;
  printing::PrintMeasuringSheet(st.PrintParts(), style);
  ps.PrintFont = keptFont;
  ps.PrintFontSize = keptSize;
}

bool RunScalingTest(AppState& st) {
  printing::PrintState& ps = st.print;
  ps.PrintFont = "Times New Roman";
  ps.PrintFontSize = 12;
  // The font set-up is skipped when there is no printer device.
  if (platform::PrinterDevice* dev = printing::CommandPrinter(ps)) {
    dev->SetFontName(ps.PrintFont);
    dev->SetFontSize(12);
    dev->SetFontItalic(false);
    dev->SetFontBold(false);
    // Drops a fault raised by the font set-up, so it is not charged to the sheet.
    dev->TakeFault();
  }
  if (!LoadTestSettings(st)) return false;
  PrintScalingTestSheet(st);
  return true;
}

}  // namespace printer_tests
