// kevra_statement_window_bench [--rounds R]
//
// Statements for ALL over one month of a generated practice of 3,000 clients, as a user runs
// it: the real program on an X server of its own (Xvfb), the menu chosen and the questions
// answered through the X server by the acceptance tests' Driver, timed from the menu click to
// the calendar back and idle, less the quiet stretches in which the Driver, with the program
// asleep, makes sure that a question is up or that the run is over (a user answers as soon as
// the question shows; both figures are printed). The pages go to the program's own PDF printer.
//
// Measured against a floor of the same run, taken on the program's own thread between the
// runs: reading once the files the run reads (every client file, the month of the period and
// the year's deposit files), plus a bare Qt PDF writer drawing the lines a recording printer
// took from the same statements (bare_pdf_qt.h; the recording itself is not timed). Prints
// the ratio of the best run to the best floor (goal 5) and exits non-zero when it is missed
// or the run did not print what it should.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"
#include "bare_pdf_qt.h"
#include "statement_run.h"

namespace fs = std::filesystem;
using namespace bench::statement_run;

namespace {

constexpr double kGoal = 5;

// The generated practice in place of the sample's clients, insurers and months, with the
// settings' rows made those of the generated months (first appointment, slot length).
bool PutPractice(const std::string& programFolder, std::string& error) {
  const fs::path data = fs::path(programFolder) / "INFO";
  fs::remove_all(data);
  bench::PracticeSize size;
  size.clients = 3000;
  size.months = kMonths;
  size.firstMonth = 1;
  size.firstYear = kFirstYear;
  size.insurers = kInsurers;
  size.deposits = true;
  if (!bench::GeneratePractice(data.string() + "/", size, error)) return false;
  const std::string settings = (fs::path(programFolder) / "Userdata.kvr").string();
  return bench::FitSettingsToGeneratedRows(settings, error);
}

// The files the run reads, read once.
double ReadOnce(const std::vector<std::string>& paths) {
  std::string bytes;
  const auto t0 = Clock::now();
  for (const std::string& path : paths)
    if (!platform::ReadFileBytes(path, bytes)) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  return Seconds(Clock::now() - t0);
}

// As a user who wants every client's statement once and no envelopes; the period offered is
// taken as it stands and the client files are left alone.
// Every client is taken, as in the recorded run: not only those designated to receive
// statements, nor only the active ones.
const std::vector<acceptance::Answer> kAnswers = {{"designated to receive statements", "No"},
                                                  {"Process ONLY active", "No"},
                                                  {"Do you wish to print all ", "Print all"},
                                                  {"to begin statement", "OK"},
                                                  {"Enter ending date", "OK"},
                                                  {"button:Do NOT Update File", "Do NOT Update File"}};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int rounds = bench::Rounds(argc, argv, 3);
  // The lines of the floor's PDF: the same statements taken by the recording printer.
  std::vector<std::unique_ptr<Practice>> practices = PreparePractices({3000});
  if (practices.empty()) return 2;
  Practice& p = *practices.front();
  Program recorded(p);
  recorded.Run(RunKind::kStatements, "N");
  CheckRun(p, recorded, kRuns[2]);

  acceptance::Session session;
  std::string error;
  if (!PutPractice(session.Folder(), error)) {
    std::fprintf(stderr, "cannot lay out the practice: %s\n", error.c_str());
    return 2;
  }
  std::vector<std::string> paths;
  {
    const std::string data = session.Folder() + "INFO/";
    for (const std::string& code : p.codes) paths.push_back(data + code + ".pat");
    for (const std::string& other : p.otherPaths) paths.push_back(data + fs::path(other).filename().string());
  }
  double best = 1e9, bestWall = 0, floor = 1e9;
  size_t statements = 0;
  std::vector<std::string> faults = p.faults;
  const std::string floorPdf = session.Folder() + "floor.pdf";
  // The calendar shows the first week of January 2026; the run covers December 2025.
  session.Run(
      [&](acceptance::Driver& d) {
        if (!d.StartCalendar()) {
          faults.push_back("the calendar did not come up");
          return;
        }
        for (int r = 0; r < rounds; ++r) {
          double f = 0;
          d.OnGui([&] { f = ReadOnce(paths) + bench::BarePdf(recorded.printer, floorPdf); });
          floor = std::min(floor, f);
          const long long since = static_cast<long long>(std::time(nullptr)) - 1;
          const auto t0 = Clock::now();
          const double quiet0 = d.QuietSeconds();
          if (!d.ChooseMenu("Print", "Statements for ALL")) {
            faults.push_back("no Statements for ALL on the Print menu");
            return;
          }
          d.AnswerUntilCalendar(kAnswers, 40);
          const double wall = Seconds(Clock::now() - t0);
          const double waited = wall - (d.QuietSeconds() - quiet0);
          if (waited < best) {
            best = waited;
            bestWall = wall;
          }
          if (r == 0) {
            const std::string pdf = acceptance::NewestPdf(d.ProgramFolder(), since);
            if (pdf.empty()) {
              faults.push_back("the run wrote no PDF");
              continue;
            }
            const std::string text = acceptance::PdfText(pdf);
            for (size_t at = text.find("Walnut Avenue"); at != std::string::npos; at = text.find("Walnut Avenue", at + 1))
              ++statements;
          }
        }
      },
      "01/05/2026");
  if (statements < p.seenInPeriod)
    faults.push_back("only " + std::to_string(statements) + " statements were addressed for " +
                     std::to_string(p.seenInPeriod) + " clients seen");
  if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
    faults.push_back("the Driver reported a failure (above)");
  const double ratio = best / floor;
  const bool holds = ratio <= kGoal && faults.empty();
  std::printf("%d clients through the window: floor %.4f s (files read once and the bare PDF writer)\n", p.clients,
              floor);
  std::printf("  statements,  update N, the real window  %9.4f s  ratio %6.2f (goal %g) %s\n", best, ratio, kGoal,
              ratio <= kGoal ? "holds" : "MISSED");
  std::printf("    (%.4f s from the menu click to the calendar back, less %.4f s that the script waited out\n"
              "     with the program asleep to be sure each question was up and the run over; ratio %.2f with them)\n",
              bestWall, bestWall - best, bestWall / floor);
  for (const std::string& f : faults) std::printf("fault: %s\n", f.c_str());
  return holds ? 0 : 1;
}
