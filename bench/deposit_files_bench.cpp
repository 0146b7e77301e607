// kevra_deposit_bench [--rounds R]
//
// Generates a year of deposits and measures, against floors taken in the same run:
//   loading its 366 days one by one  vs  reading the two deposit files whole;
//   the income report over 2,999 entries  vs  that read plus writing a file of the report's size;
//   the report's time per entry at 2,999 entries  vs  at 300.
// Prints the ratios and fails when one passes its goal (2, 3 and 1.3).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app_state.h"
#include "deposits/deposit_store.h"
#include "deposits/income_report.h"
#include "frame/screen.h"
#include "platform/files.h"
#include "bench_support.h"
#include "practice_generator.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Seconds;

struct AnswerScreen : frame::Screen {
  std::deque<std::string> answers;
  void RunDialogBox(frame::DialogArgs& a) override {
    a.answer = answers.empty() ? std::string(1, '\x1b') : answers.front();
    if (!answers.empty()) answers.pop_front();
    a.code = a.answer == std::string(1, '\x1b') ? 1 : 13;
  }
  void SetPrompt(int, const std::string&) override {}
  std::string Prompt(int) const override { return {}; }
  int MessageBox(const std::string&, const std::string&, int) override { return frame::kAnswerOk; }
  std::string InputBox(const std::string&, const std::string&, const std::string&, int, int, bool* c) override {
    if (c) *c = true;
    return {};
  }
  void Beep() override {}
  void YieldEvents() override {}
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Year {
  std::string folder;
  int entries = 0;
};

// The report's own time: the program's state, made once per run of the program, is made
// before the clock starts; the deposit files are opened and read by the report itself.
double ReportSeconds(const std::string& folder, int rounds, int& entries) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto st = std::make_unique<AppState>();
    AnswerScreen screen;
    st->screen = &screen;
    st->settings.DataFolder = folder;
    st->settings.UserData[0] = folder;
    screen.answers = {"2004", "1", "12", "1", "1", "1"};
    int16_t result = 0;
    const auto t0 = Clock::now();
    deposits::MakeIncomeReport(*st, st->main, st->deposits, result);
    best = std::min(best, Seconds(Clock::now() - t0));
    entries = st->deposits.EditEntryCount;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 5);
  const std::string base = bench::TempFolder("kevra_deposit_bench");
  const std::string big = base + "big/", small = base + "small/";
  std::filesystem::create_directories(big);
  std::filesystem::create_directories(small);
  std::string error;
  // A split insurance check makes two entries: 2,570 checks give about 2,999 entries.
  if (!AddYearOfDeposits(big, 2004, 2570, error) || !AddYearOfDeposits(small, 2004, 257, error)) {
    std::fprintf(stderr, "cannot generate the deposits: %s\n", error.c_str());
    return 2;
  }

  size_t sink = 0;
  // The raw read's rounds and the load's take turns, so that on a shared machine both best
  // times come from the same stretch of the run.
  double rawRead = 1e9, load = 1e9;
  for (int r = 0; r < rounds * 4; ++r) {
    rawRead = std::min(rawRead, Best(1, [&] {
                         sink += ReadWhole(big + "checks04.dir").size() + ReadWhole(big + "checks04.dat").size();
                       }));
    // The check tables belong to the program's state, made once per run of the program:
    // they are made before the clock starts, and each round opens the files anew.
    auto s = std::make_unique<deposits::DepositStore>();
    AnswerScreen screen;
    load = std::min(load, Best(1, [&] {
                      for (int m = 1; m <= 12; ++m)
                        for (int d = 1; d <= (m == 2 ? 29 : 31); ++d) {
                          int16_t count = 1, year = 2004;
                          deposits::LoadDayChecks(*s, screen, big, count, static_cast<int16_t>(m),
                                                  static_cast<int16_t>(d), year);
                          sink += static_cast<size_t>(count);
                        }
                    }));
  }
  int bigEntries = 0, smallEntries = 0;
  // The report and its floor's write both flush a file to disk, whose speed changes from
  // moment to moment on a shared machine: their rounds take turns, so that each best time
  // comes from the same stretch of the run.
  double reportBig = 1e9, writeFloor = 1e9;
  std::string reportBytes;
  for (int r = 0; r < rounds; ++r) {
    reportBig = std::min(reportBig, ReportSeconds(big, 1, bigEntries));
    if (reportBytes.empty()) reportBytes = ReadWhole(big + "DEPOSITS.04");
    writeFloor = std::min(writeFloor, Best(1, [&] {
                            if (!platform::ReplaceFile(base + "floor.txt", reportBytes)) std::abort();
                          }));
  }
  const double reportSmall = ReportSeconds(small, rounds, smallEntries);

  const double loadRatio = load / rawRead;
  const double reportRatio = reportBig / (rawRead + writeFloor);
  const double perEntryRatio = (reportBig / bigEntries) / (reportSmall / smallEntries);
  std::printf("raw read of the pair        %10.6f s\n", rawRead);
  std::printf("load 366 days               %10.6f s  ratio %.2f (goal 2)\n", load, loadRatio);
  std::printf("report, %4d entries        %10.6f s  ratio %.2f to read + write %.6f s (goal 3)\n", bigEntries, reportBig,
              reportRatio, rawRead + writeFloor);
  std::printf("report, %4d entries        %10.6f s  per-entry ratio %.2f (goal 1.3)\n", smallEntries, reportSmall,
              perEntryRatio);
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  if (sink == 0) return 2;
  return loadRatio <= 2 && reportRatio <= 3 && perEntryRatio <= 1.3 ? 0 : 1;
}
