// kevra_startup_bench [--runs N] [--program PATH] [--keep]
//
// Time from the start of kevrac to the calendar's week on screen (kevrac --exit-when-shown),
// next to the floor: a bare Qt program that shows the same two windows, an opening screen and
// a main window with a menu bar and 119 boxes, and quits. Measured on a copy of the sample
// practice (goal: at most 1.3) and on a generated practice of 3,000 clients and 24 full months
// in the sample's settings, a week over two months shown (goal: at most 1.15). The programs
// run N times, taking turns; the medians are compared, and the benchmark fails when a goal is
// missed. Without a display the programs run on Qt's offscreen platform. --program times
// another build of kevrac (an older one, to set figures side by side) against the same floor.
// --keep leaves the two practices in place and names them, for a profiler's run on the same data.
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "practice_generator.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the program to its end; the wall time in milliseconds, or -1 when it failed.
double TimeRun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The platform plugin's notes would only clutter the table.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
  auto t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  bool keep = false;
  std::string kevrac = KEVRA_PROGRAM;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--program" && i + 1 < argc) {
      kevrac = argv[++i];
    } else if (a == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--program PATH] [--keep]\n", argv[0]);
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  namespace fs = std::filesystem;
  const fs::path sample = fs::temp_directory_path() / ("kevra_bench_startup_" + std::to_string(::getpid()));
  const fs::path generated = sample.string() + "_generated";
  for (const fs::path& p : {sample, generated}) {
    fs::remove_all(p);
    fs::create_directories(p);
    fs::copy(KEVRA_SAMPLE_DIR, p, fs::copy_options::recursive);
  }
  // The generated practice takes the place of the sample's clients, insurers and months.
  {
    const fs::path data = generated / "INFO";
    fs::remove_all(data);
    bench::PracticeSize size;
    size.clients = 3000;
    size.months = 24;
    size.firstMonth = 1;
    size.firstYear = 2024;
    size.insurers = 4;
    std::string error;
    if (!bench::GeneratePractice(data.string() + "/", size, error)) {
      std::fprintf(stderr, "cannot generate the practice: %s\n", error.c_str());
      return 2;
    }
    if (!bench::FitSettingsToGeneratedRows((generated / "Userdata.kvr").string(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  struct Subject {
    const char* what;
    std::vector<std::string> args;
    double goal;
    std::vector<double> program, floor;
  };
  std::vector<Subject> subjects = {
      {"sample practice", {kevrac, "--program-folder", sample.string(), "--exit-when-shown", "3/1/2022"}, 1.3, {}, {}},
      // Monday 31 March 2025: the week runs into April.
      {"3,000 clients", {kevrac, "--program-folder", generated.string(), "--exit-when-shown", "3/31/2025"}, 1.15,
       {}, {}},
  };
  const std::vector<std::string> bare = {KEVRA_BARE_PROGRAM};
  // One start of each first: the program folder is filled from the shipped files on the
  // first start, and the file system's caches warm up.
  for (const Subject& s : subjects)
    if (TimeRun(s.args) < 0) {
      std::fprintf(stderr, "kevrac did not start and end by itself on the %s\n", s.what);
      return 1;
    }
  if (TimeRun(bare) < 0) {
    std::fprintf(stderr, "the bare program did not start and end by itself\n");
    return 1;
  }
  for (int i = 0; i < runs; ++i) {
    for (Subject& s : subjects) {
      double a = TimeRun(i % 2 ? bare : s.args);
      double b = TimeRun(i % 2 ? s.args : bare);
      if (a < 0 || b < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
      }
      s.program.push_back(i % 2 ? b : a);
      s.floor.push_back(i % 2 ? a : b);
    }
  }
  for (const fs::path& p : {sample, generated}) {
    if (keep)
      std::printf("kept: %s\n", p.c_str());
    else
      fs::remove_all(p);
  }
  std::printf("%d runs each\n", runs);
  bool ok = true;
  for (const Subject& s : subjects) {
    const double ratio = Median(s.program) / Median(s.floor);
    const bool holds = ratio <= s.goal;
    ok &= holds;
    std::printf("%s:\n", s.what);
    std::printf("  kevrac to the week shown:   median %8.1f ms  (fastest %.1f)\n", Median(s.program),
                *std::min_element(s.program.begin(), s.program.end()));
    std::printf("  bare Qt, the same windows:  median %8.1f ms  (fastest %.1f)\n", Median(s.floor),
                *std::min_element(s.floor.begin(), s.floor.end()));
    std::printf("  kevrac / bare Qt: %.2f (goal: at most %.2f) %s; fastest / fastest: %.2f\n", ratio, s.goal,
                holds ? "holds" : "MISSED",
                *std::min_element(s.program.begin(), s.program.end()) / *std::min_element(s.floor.begin(), s.floor.end()));
  }
  return ok ? 0 : 1;
}
