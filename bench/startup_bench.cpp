// kevra_startup_bench [--runs N] [--program PATH] [--keep]
//
// Time from the start of kevrac to the calendar's week on screen (kevrac --exit-when-shown),
// next to the floor: a bare Qt program that shows the same two windows, an opening screen and
// a main window with a menu bar and 119 boxes, as many of them filled as kevrac fills in the
// shown week, and quits. Measured on a copy of the sample
// practice (goal: at most 1.3) and on a generated practice of 3,000 clients and 24 full months
// in the sample's settings, a week over two months shown (goal: at most 1.15). The programs
// run N times, taking turns; the medians are compared, and the benchmark fails when a goal is
// missed. Without a display the programs run on Qt's offscreen platform. --program times
// another build of kevrac (an older one, to set figures side by side) against the same floor.
// --keep leaves the two practices in place and names them, for a profiler's run on the same data.
//
// Every timed run of kevrac must end with the week on screen: its closing lines (the day
// headings and the number of boxes with an appointment, written once the week has been
// painted) are checked after each run, so a start that ended early, showed another week or
// painted the week before its months were in counts as a failed run, not as a fast one.
// The floor ends after its main window's first paint in the same way. The processor time
// of both (user and system, from the wait) is shown beside the wall time.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "practice_generator.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double wallMs = -1;  // -1: the run failed
  double cpuMs = 0;    // user and system time of the program
};

// Runs the program to its end, its standard output into `output` (when not empty).
Timing TimeRun(const std::vector<std::string>& args, const std::string& output = std::string()) {
  Timing t;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The platform plugin's notes would only clutter the table.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (!output.empty()) posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  auto t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return t;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return t;
  auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return t;
  t.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  const auto ms = [](const timeval& v) { return v.tv_sec * 1000.0 + v.tv_usec / 1000.0; };
  t.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  return t;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  // What kevrac says once the week is painted: the day headings of the week asked for, and
  // the boxes with an appointment in them (3 in the sample's week; every slot of the generated
  // months is booked, so all 119).
  struct Subject {
    const char* what;
    std::vector<std::string> args;
    double goal;
    std::string shown;
    int filled;  // boxes with an appointment in the shown week: the floor fills as many
    std::vector<double> program, floor, programCpu, floorCpu;
  };
  std::vector<Subject> subjects = {
      {"sample practice",
       {kevrac, "--program-folder", sample.string(), "--exit-when-shown", "3/1/2022"},
       1.3,
       "kevrac: week shown: Mon:  28 | Tues:  1 | Wed:  2 | Thurs:  3 | Fri:  4 | Sat:  5 | Sun:  6\n"
       "kevrac: appointment boxes filled: 3\n",
       3,
       {}, {}, {}, {}},
      // Monday 31 March 2025: the week runs into April.
      {"3,000 clients",
       {kevrac, "--program-folder", generated.string(), "--exit-when-shown", "3/31/2025"},
       1.15,
       "kevrac: week shown: Mon:  31 | Tues:  1 | Wed:  2 | Thurs:  3 | Fri:  4 | Sat:  5 | Sun:  6\n"
       "kevrac: appointment boxes filled: 119\n",
       119,
       {}, {}, {}, {}},
  };
  const auto bare = [](const Subject& s) {
    return std::vector<std::string>{KEVRA_BARE_PROGRAM, "--filled", std::to_string(s.filled)};
  };
  const std::string said = sample.string() + "_said.txt";
  // One run of kevrac, checked: false when it failed or did not end with the week shown.
  const auto runKevrac = [&said](const Subject& s, Timing& t) {
    t = TimeRun(s.args, said);
    if (t.wallMs < 0) {
      std::fprintf(stderr, "kevrac did not start and end by itself on the %s\n", s.what);
      return false;
    }
    const std::string out = ReadWhole(said);
    if (out != s.shown) {
      std::fprintf(stderr, "kevrac ended on the %s without the week shown as it should be:\n%s", s.what,
                   out.c_str());
      return false;
    }
    return true;
  };
  // One start of each first: the program folder is filled from the shipped files on the
  // first start, and the file system's caches warm up.
  for (const Subject& s : subjects) {
    Timing t;
    if (!runKevrac(s, t)) return 1;
  }
  if (TimeRun(bare(subjects.front())).wallMs < 0) {
    std::fprintf(stderr, "the bare program did not start and end by itself\n");
    return 1;
  }
  for (int i = 0; i < runs; ++i) {
    for (Subject& s : subjects) {
      // Taking turns: which of the two goes first changes from round to round.
      Timing program, floor;
      if (i % 2) floor = TimeRun(bare(s));
      if (!runKevrac(s, program)) return 1;
      if (i % 2 == 0) floor = TimeRun(bare(s));
      if (floor.wallMs < 0) {
        std::fprintf(stderr, "a run of the bare program failed\n");
        return 1;
      }
      s.program.push_back(program.wallMs);
      s.floor.push_back(floor.wallMs);
      s.programCpu.push_back(program.cpuMs);
      s.floorCpu.push_back(floor.cpuMs);
    }
  }
  fs::remove(said);
  for (const fs::path& p : {sample, generated}) {
    if (keep)
      std::printf("kept: %s\n", p.c_str());
    else
      fs::remove_all(p);
  }
  std::printf("%d runs each\n", runs);
  bool ok = true;
  const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (const Subject& s : subjects) {
    const double ratio = Median(s.program) / Median(s.floor);
    const bool holds = ratio <= s.goal;
    ok &= holds;
    std::printf("%s:\n", s.what);
    std::printf("  kevrac to the week shown:   median %8.1f ms  (fastest %.1f; processor median %.1f ms)\n",
                Median(s.program), fastest(s.program), Median(s.programCpu));
    std::printf("  bare Qt, the same windows:  median %8.1f ms  (fastest %.1f; processor median %.1f ms)\n",
                Median(s.floor), fastest(s.floor), Median(s.floorCpu));
    std::printf("  kevrac / bare Qt: %.2f (goal: at most %.2f) %s; fastest / fastest: %.2f; processor: %.2f\n",
                ratio, s.goal, holds ? "holds" : "MISSED", fastest(s.program) / fastest(s.floor),
                Median(s.programCpu) / Median(s.floorCpu));
  }
  return ok ? 0 : 1;
}
