// kevra_statement_form_bench [--rounds R] [--sizes 3000] [--updates N] [--kinds RS] [--verbose]
//
// Statements for ALL and the Receivables Report for ALL over one month of a generated
// practice, as a user waits for them: the statement form the program shows (off screen, the
// real window with its redraws and its waits) and the pages printed through the program's
// PDF device. The answers of the run's questions come from the scripted screen of the
// statement benchmark; the period is typed on the form as there.
//
// Measured against a floor of the same run: reading once the files the run reads, plus a
// bare Qt PDF writer (QPrinter and QPainter) drawing the same lines at the same places (the
// lines are those a recording printer took from the same run, not timed). Prints each run's
// time / floor (goal 5) and fails when a goal is missed or a run did not print what it should.
// The rounds of the runs and of the floors take turns; each figure is the best of its rounds.
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "platform/printer_qt.h"
#include "bare_pdf_qt.h"
#include "statement_run.h"

using namespace bench::statement_run;

namespace {

using bench::BarePdf;

// The program with its statement form: the real window shown by the engine, whose waits take
// the typed period first and then wait as the window waits. The pages go to the PDF device.
struct FormProgram : Program {
  int formsShown = 0;
  explicit FormProgram(const Practice& p) : Program(p) {
    AppState& s = *st;
    deposits::ConnectKevraForm(s.Kevra());
    auto show = s.kevra.ShowModeless;
    s.kevra.ShowModeless = [this, show] {
      show();
      ++formsShown;
      auto wait = st->kevra.WaitSteps;
      st->kevra.WaitSteps = [this, wait](int ms) {
        if (FormStep()) return true;
        return wait ? wait(ms) : true;
      };
    };
  }

  double RunToPdf(RunKind kind, const std::string& update, const std::string& pdf) {
    // The device is made and ended inside the time, as the bare writer's printer is.
    const auto t0 = Clock::now();
    {
      platform::QtPrinterDevice device("", pdf);
      st->print.Device = &device;
      Run(kind, update);
      st->print.Device = nullptr;
    }
    return Seconds(Clock::now() - t0);
  }
};

struct Figures {
  double floorRead = 1e9, floorRewrite = 1e9, floorPdf[2] = {1e9, 1e9}, run[kRunCount] = {1e9, 1e9, 1e9, 1e9};
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = bench::Rounds(argc, argv, 5);
  const RunOptions options = ReadRunOptions(argc, argv, "N", {3000});
  const bool verbose = options.verbose;
  const std::string& updates = options.updates;
  const std::string& kinds = options.kinds;
  std::vector<std::unique_ptr<Practice>> practices = PreparePractices(options.sizes);
  if (practices.empty()) return 2;
  std::vector<Figures> figures(practices.size());
  // The lines each run prints, taken once by a recording printer (not timed): the bare
  // writer of the floor draws them.
  std::vector<std::vector<platform::RecordingPrinter>> recorded(practices.size());
  for (size_t i = 0; i < practices.size(); ++i) {
    Practice& p = *practices[i];
    recorded[i].resize(kRunCount);
    for (int k = 0; k < kRunCount; ++k) {
      if (updates.find(kRuns[k].update[0]) == std::string::npos) continue;
      if (kinds.find(kRuns[k].kind == RunKind::kReceivables ? 'R' : 'S') == std::string::npos) continue;
      Program prog(p);
      prog.screen.verbose = verbose;
      prog.Run(kRuns[k].kind, kRuns[k].update);
      CheckRun(p, prog, kRuns[k]);
      recorded[i][static_cast<size_t>(k)].calls = prog.printer.calls;
      if (std::string(kRuns[k].update) == "Y") RestoreClients(p);
    }
  }
  const std::string pdfFolder = bench::TempFolder("kevra_statement_form_bench");
  std::filesystem::create_directories(pdfFolder);
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < practices.size(); ++i) {
      Practice& p = *practices[i];
      Figures& fig = figures[i];
      for (int k = 0; k < kRunCount; ++k) {
        if (updates.find(kRuns[k].update[0]) == std::string::npos) continue;
        if (kinds.find(kRuns[k].kind == RunKind::kReceivables ? 'R' : 'S') == std::string::npos) continue;
        const bool update = std::string(kRuns[k].update) == "Y";
        const size_t kind = kRuns[k].kind == RunKind::kReceivables ? 0 : 1;
        if (update) {
          fig.floorRewrite = std::min(fig.floorRewrite, Floor(p, true));
          RestoreClients(p);
          ::sync();
        } else {
          fig.floorRead = std::min(fig.floorRead, Floor(p, false));
        }
        fig.floorPdf[kind] =
            std::min(fig.floorPdf[kind], BarePdf(recorded[i][static_cast<size_t>(k)], pdfFolder + "bare.pdf"));
        FormProgram prog(p);
        const std::string pdf = pdfFolder + "run.pdf";
        const double t = prog.RunToPdf(kRuns[k].kind, kRuns[k].update, pdf);
        fig.run[k] = std::min(fig.run[k], t);
        if (r == 0) {
          for (const std::string& u : prog.screen.unexpected)
            p.faults.push_back(std::to_string(p.clients) + " clients, " + kRuns[k].label + ": " + u);
          if (prog.formsShown == 0)
            p.faults.push_back(std::to_string(p.clients) + " clients, " + kRuns[k].label + ": the form was not shown");
          std::error_code ec;
          const auto bytes = std::filesystem::file_size(pdf, ec);
          if (ec || bytes < 1000)
            p.faults.push_back(std::to_string(p.clients) + " clients, " + kRuns[k].label + ": no PDF was written");
        }
        if (update) {
          RestoreClients(p);
          ::sync();
        }
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(pdfFolder, ec);

  bool ok = true;
  for (size_t i = 0; i < practices.size(); ++i) {
    const Practice& p = *practices[i];
    const Figures& fig = figures[i];
    std::printf("%4d clients: files read once %.4f s", p.clients, fig.floorRead < 1e9 ? fig.floorRead : 0.0);
    if (fig.floorRewrite < 1e9) std::printf(", read and rewritten %.4f s", fig.floorRewrite);
    std::printf("; bare PDF writer %.4f s (receivables), %.4f s (statements)\n",
                fig.floorPdf[0] < 1e9 ? fig.floorPdf[0] : 0.0,
                fig.floorPdf[1] < 1e9 ? fig.floorPdf[1] : 0.0);
    for (int k = 0; k < kRunCount; ++k) {
      if (fig.run[k] >= 1e9) continue;
      const size_t kind = kRuns[k].kind == RunKind::kReceivables ? 0 : 1;
      const bool update = std::string(kRuns[k].update) == "Y";
      const double floor = (update ? fig.floorRewrite : fig.floorRead) + fig.floorPdf[kind];
      const double ratio = fig.run[k] / floor;
      const bool holds = ratio <= 5;
      ok &= holds;
      std::printf("  %s, with the form  %9.4f s  floor %.4f s  ratio %6.2f (goal 5) %s\n", kRuns[k].label,
                  fig.run[k], floor, ratio, holds ? "holds" : "MISSED");
    }
  }
  for (auto& pp : practices)
    for (const std::string& f : pp->faults) {
      ok = false;
      std::printf("fault: %s\n", f.c_str());
    }
  return ok ? 0 : 1;
}
