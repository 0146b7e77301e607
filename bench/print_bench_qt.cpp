// kevra_print_bench [PAGES]
//
// Prints PAGES generated statement pages (default 3000) through the print engine and
// compares each time with a floor measured in the same run:
//   - into a PDF file, against a bare QPainter drawing the same texts at the same places
//     into a PDF (goal: at most 1.5 times the floor);
//   - into the recording printer, against replaying the calls it recorded into a fresh one
//     (goal: at most 3 times the floor);
//   - the time per page at PAGES pages against that at a tenth of them (goal: at most 1.3).
// Prints the figures and exits with 1 when a goal is missed.
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "frame/screen.h"
#include "frame/screen_text_qt.h"
#include "platform/printer_qt.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "bare_pdf_qt.h"
#include "bench_support.h"

namespace {

using bench::Clock;
using bench::Seconds;

struct QuietScreen : frame::Screen {
  int messages = 0;
  void RunDialogBox(frame::DialogArgs&) override {}
  void SetPrompt(int, const std::string&) override {}
  std::string Prompt(int) const override { return {}; }
  int MessageBox(const std::string& text, const std::string&, int) override {
    if (messages++ == 0) std::fprintf(stderr, "message: %s\n", text.c_str());
    return frame::kAnswerOk;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&, int, int, bool* c) override {
    if (c) *c = true;
    return {};
  }
  void Beep() override {}
  void YieldEvents() override {}
};

// One statement page as the statement engine sends it: heading, address, visit lines with
// their amounts, a total and the page end.
std::vector<std::string> StatementPage(int n) {
  std::vector<std::string> out;
  out.push_back("{14Arial BOLD}Riverside Counselling Practice\r");
  out.push_back("{Arial}12 Harbour Street, Springfield\r");
  out.push_back("\r");
  out.push_back("[Tab(5);Client " + std::to_string(n) + "[Tab(50);Statement date 03/31/2024\r");
  out.push_back("[Tab(5);" + std::to_string(100 + n % 900) + " Elm Avenue\r");
  out.push_back("\r");
  for (int v = 1; v <= 32; ++v) {
    const int day = 1 + v % 28;
    out.push_back("[Tab(5);03/" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                  "/2024[Tab(18);90834 Individual psychotherapy[Tab(55);[" + std::to_string(80 + v) + ".50][Tab(68);[" +
                  std::to_string(v * 3) + "]]\r");
  }
  out.push_back("\r");
  out.push_back("[Tab(40);Total due[Tab(55);[" + std::to_string(2600 + n % 100) + ".75]\r");
  out.push_back("\f");
  return out;
}

void Prepare(AppState& st, QuietScreen& screen) {
  st.screen = &screen;
  base::InitTextTables(st.tables);
  const std::vector<std::pair<int, std::string>> lines = {
      {17, "8.5 X 11"}, {18, ".25"}, {19, "8.5 X 11"}, {20, ".25"}, {25, ""}, {44, "1"}, {45, "1"}};
  for (const auto& [n, text] : lines) st.settings.UserData[static_cast<size_t>(n)] = text;
  st.tables.FieldLinks[1] = std::string(1, 'Y');
  printing::SetPrinterControlChars(st.print);
}

// `drain` empties the recording printer after each page, so that its growing record does not
// count as the engine's.
double EngineRun(int pages, platform::PrinterDevice& dev, QuietScreen& screen,
                 platform::RecordingPrinter* drain = nullptr) {
  AppState st;
  Prepare(st, screen);
  st.print.Device = &dev;
  std::vector<std::vector<std::string>> texts;
  texts.reserve(static_cast<size_t>(pages));
  for (int p = 0; p < pages; ++p) texts.push_back(StatementPage(p));
  const auto t0 = Clock::now();
  for (const auto& page : texts) {
    for (const std::string& t : page) printing::PrintCodedText(st.PrintParts(), t);
    if (drain) drain->calls.clear();
  }
  printing::FinishPrintCommand(st, st.print);
  return Seconds(Clock::now() - t0);
}

// The recorded calls played into a fresh recording printer: the device work alone.
double Replay(const platform::RecordingPrinter& rec) {
  platform::RecordingPrinter out;
  const auto t0 = Clock::now();
  for (const auto& c : rec.calls) {
    if (c.op == "text") {
      out.SetCurrentX(c.x);
      out.SetCurrentY(c.y);
      out.SetFontSize(c.size);
      out.SetFontBold(c.bold);
      out.SetFontItalic(c.italic);
      out.PrintText(c.text, c.flag);
    } else if (c.op == "font") {
      out.SetFontName(c.text);
    } else if (c.op == "tab") {
      out.ColumnTab(c.x2);
    } else if (c.op == "newpage") {
      out.NewPage();
    } else if (c.op == "enddoc") {
      out.EndDoc();
    } else if (c.op == "orientation") {
      out.SetOrientation(c.x);
    } else if (c.op == "close") {
      out.Close();
    } else if (c.op == "pagesize") {
      out.SetPageSize(c.x / 1440.0, c.y / 1440.0);
    }
    out.TakeFault();
  }
  const double s = Seconds(Clock::now() - t0);
  if (out.calls.size() != rec.calls.size()) std::fprintf(stderr, "replay differs\n");
  return s;
}


}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int pages = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
  const int small = std::max(1, pages / 10);
  const std::string folder = (std::filesystem::temp_directory_path() / "kevra_print_bench").string() + "/";
  std::filesystem::create_directories(folder);
  QuietScreen screen;

  // Each figure is the best of a few rounds: the machine may be busy with other work.
  const int rounds = 3;
  double engineRec = 1e9, replay = 1e9, enginePdf = 1e9, bare = 1e9, grownPerPage = 1e9, smallPerPage = 1e9;
  size_t recordedCalls = 0;
  for (int r = 0; r < rounds; ++r) {
    // Recording printer: the engine, then the replay of what it recorded.
    {
      platform::RecordingPrinter rec;
      engineRec = std::min(engineRec, EngineRun(pages, rec, screen));
      replay = std::min(replay, Replay(rec));
      recordedCalls = rec.calls.size();
      // PDF: the engine through the Qt device, then a bare painter drawing what was recorded.
      {
        platform::QtPrinterDevice dev("", folder + "engine.pdf");
        enginePdf = std::min(enginePdf, EngineRun(pages, dev, screen));
      }
      bare = std::min(bare, bench::BarePdf(rec, folder + "bare.pdf"));
    }
    // Time per page at many pages and at a tenth of them.
    platform::RecordingPrinter drained;
    grownPerPage = std::min(grownPerPage, EngineRun(pages, drained, screen, &drained) / pages);
    smallPerPage = std::min(smallPerPage, EngineRun(small, drained, screen, &drained) / small);
  }

  const double pdfRatio = enginePdf / bare;
  const double recRatio = engineRec / replay;
  const double perPage = grownPerPage, perPageSmall = smallPerPage;
  const double growth = perPage / perPageSmall;
  std::printf("pages %d, recorded calls %zu, messages %d, best of %d rounds\n", pages, recordedCalls,
              screen.messages, rounds);
  std::printf("PDF: engine %.3f s, bare QPainter %.3f s, ratio %.2f (goal <= 1.5)\n", enginePdf, bare, pdfRatio);
  std::printf("recording printer: engine %.3f s, replay %.3f s, ratio %.2f (goal <= 3)\n", engineRec, replay,
              recRatio);
  std::printf("per page: %.1f us at %d pages, %.1f us at %d, ratio %.2f (goal <= 1.3)\n", perPage * 1e6, pages,
              perPageSmall * 1e6, small, growth);
  std::filesystem::remove_all(folder);
  const bool ok = pdfRatio <= 1.5 && recRatio <= 3 && growth <= 1.3;
  std::printf("%s\n", ok ? "all goals met" : "GOAL MISSED");
  return ok ? 0 : 1;
}
