// kevra_statement_bench [--rounds R] [--sizes 300,1000,3000] [--updates NY] [--kinds RS] [--verbose]
//
// The receivables report and the statements for all clients over one month, on generated
// practices of 300, 1000 and 3000 clients with 24 months of calendars, insurers, copays and
// deposits, each with the billing update answered "N" and "Y". The answers come from a
// scripted screen and the pages go to the recording printer. Measured against the floor of
// the same run: reading once the files the run reads (every client file, the month file of
// the period and the year's deposit files) and, for "Y", rewriting each client file once too.
// Prints each run's time / floor (goal 3) and its time per client at 3000 clients / at 300
// (goal 1.5), and fails when a goal is missed or a run did not print what it should.
// Beside each run that leaves the files alone it prints the same run with the recording
// printer's record emptied between clients (each call still taken and recorded): what the
// printer's holding of the whole run's calls costs, which a user's printer does not spend.
// The goal is on the ratio with the whole record. Beside each wall-time ratio it prints the
// ratio of the least processor times of the run and its floor.
//
// --sizes chooses the practices (the first and the last give the growth), --updates the runs
// ("N": only those that leave the client files alone), --kinds the reports ("R" receivables,
// "S" statements), --verbose shows every question asked.
// KEVRA_STATEMENT_BENCH_DUMP=PREFIX writes the printer calls of practices of up to 300
// clients, and the client files the run left, to PREFIX_<run>.txt; KEVRA_PERF_CONTROL names a perf control fifo (see Profiler).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "statement_run.h"

using namespace bench::statement_run;

// The time of a run over all clients at most this many times its floor.
constexpr double kGoal = 3;

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 3);
  const RunOptions options = ReadRunOptions(argc, argv, "NY", {300, 1000, 3000});
  const bool verbose = options.verbose;
  const std::string& updates = options.updates;
  const std::string& kinds = options.kinds;
  std::vector<std::unique_ptr<Practice>> practices = PreparePractices(options.sizes);
  if (practices.empty()) return 2;
  // Each run that leaves the files alone, with the printer's record emptied between clients;
  // best of its rounds.
  std::vector<std::vector<double>> lean(practices.size(), std::vector<double>(kRunCount, 1e9));
  // The rounds of every practice and run, and of the floors, take turns, so that on a shared
  // machine every best time comes from the same stretch of the run.
  // Within a practice the runs that only read come first, and every write is flushed to the
  // disk before the next measurement, so that no run or floor is timed while the files an
  // update run wrote are still being written out.
  const int order[kRunCount] = {0, 2, 1, 3};
  for (int r = 0; r < rounds; ++r) {
    for (size_t pi = 0; pi < practices.size(); ++pi) {
      Practice& p = *practices[pi];
      bool rewriteFloorTaken = false;
      for (const int k : order) {
        const bool update = std::string(kRuns[k].update) == "Y";
        if (updates.find(kRuns[k].update[0]) == std::string::npos) continue;
        if (kinds.find(kRuns[k].kind == RunKind::kReceivables ? 'R' : 'S') == std::string::npos) continue;
        double cpu = 0;
        if (update && !rewriteFloorTaken) {
          p.floorRewrite = std::min(p.floorRewrite, Floor(p, true, &cpu));
          p.floorRewriteCpu = std::min(p.floorRewriteCpu, cpu);
          RestoreClients(p);
          ::sync();
          rewriteFloorTaken = true;
        }
        p.floorRead = std::min(p.floorRead, Floor(p, false, &cpu));
        p.floorReadCpu = std::min(p.floorReadCpu, cpu);
        Program prog(p);
        prog.screen.verbose = verbose && r == 0;
        p.run[k] = std::min(p.run[k], prog.Run(kRuns[k].kind, kRuns[k].update));
        p.runCpu[k] = std::min(p.runCpu[k], prog.lastCpu);
        if (r == 0) CheckRun(p, prog, kRuns[k]);
        if (!update) {
          Program leanProg(p);
          double& best = lean[pi][static_cast<size_t>(k)];
          best = std::min(best, leanProg.Run(kRuns[k].kind, kRuns[k].update, false));
        }
        if (update) {
          RestoreClients(p);
          ::sync();
        }
      }
    }
  }

  bool ok = true;
  for (size_t pi = 0; pi < practices.size(); ++pi) {
    const Practice& p = *practices[pi];
    std::printf("%4d clients: floor %.4f s (read)", p.clients, p.floorRead);
    if (p.floorRewrite < 1e9) std::printf(", %.4f s (read and rewrite)", p.floorRewrite);
    std::printf("\n");
    for (int k = 0; k < kRunCount; ++k) {
      if (p.run[k] >= 1e9) continue;  // not run
      const double floor = std::string(kRuns[k].update) == "Y" ? p.floorRewrite : p.floorRead;
      const double ratio = p.run[k] / floor;
      const bool holds = ratio <= kGoal;
      ok &= holds;
      const double floorCpu = std::string(kRuns[k].update) == "Y" ? p.floorRewriteCpu : p.floorReadCpu;
      std::printf("  %s  %9.4f s  %7.1f us/client  ratio %6.2f (goal %g) %s   processor time %.4f s / %.4f s: %.2f\n",
                  kRuns[k].label, p.run[k], 1e6 * p.run[k] / p.clients, ratio, kGoal, holds ? "holds" : "MISSED",
                  p.runCpu[k], floorCpu, floorCpu > 0 ? p.runCpu[k] / floorCpu : 0.0);
      if (const double l = lean[pi][static_cast<size_t>(k)]; l < 1e9)
        std::printf("      the same with the printer's record emptied between clients  %9.4f s  ratio %6.2f\n", l,
                    l / floor);
    }
  }
  const Practice& small = *practices.front();
  const Practice& big = *practices.back();
  for (int k = 0; k < kRunCount; ++k) {
    if (big.run[k] >= 1e9 || small.run[k] >= 1e9) continue;
    const double growth = (big.run[k] / big.clients) / (small.run[k] / small.clients);
    const bool holds = growth <= 1.5;
    ok &= holds;
    std::printf("time per client at %d / at %d, %s: %.2f (goal 1.5) %s\n", big.clients, small.clients, kRuns[k].label,
                growth, holds ? "holds" : "MISSED");
  }
  size_t shown = 0;
  for (auto& pp : practices)
    for (const std::string& f : pp->faults) {
      ok = false;
      if (shown++ < 20) std::printf("fault: %s\n", f.c_str());
    }
  if (shown > 20) std::printf("... and %zu faults more\n", shown - 20);
  return ok ? 0 : 1;
}
