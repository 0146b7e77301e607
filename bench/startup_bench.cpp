// kevra_startup_bench [--runs N]
//
// Time from the start of kevrac to the calendar's week on screen (kevrac --exit-when-shown
// on a copy of the sample practice), next to the floor: a bare Qt program that shows the
// same two windows, an opening screen and a main window with a menu bar and 119 boxes, and
// quits. Both run N times, taking turns; the medians are compared (goal: at most 1.3).
// Without a display the programs run on Qt's offscreen platform.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  namespace fs = std::filesystem;
  const fs::path practice = fs::temp_directory_path() / "kevra_bench_startup";
  fs::remove_all(practice);
  fs::create_directories(practice);
  fs::copy(KEVRA_SAMPLE_DIR, practice, fs::copy_options::recursive);
  const std::vector<std::string> kevrac = {KEVRA_PROGRAM, "--program-folder", practice.string(), "--exit-when-shown",
                                           "3/1/2022"};
  const std::vector<std::string> bare = {KEVRA_BARE_PROGRAM};
  // One start of each first: the program folder is filled from the shipped files on the
  // first start, and the file system's caches warm up.
  if (TimeRun(kevrac) < 0 || TimeRun(bare) < 0) {
    std::fprintf(stderr, "a program did not start and end by itself\n");
    return 1;
  }
  std::vector<double> program, floor;
  for (int i = 0; i < runs; ++i) {
    double a = TimeRun(i % 2 ? bare : kevrac);
    double b = TimeRun(i % 2 ? kevrac : bare);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
    program.push_back(i % 2 ? b : a);
    floor.push_back(i % 2 ? a : b);
  }
  fs::remove_all(practice);
  std::printf("%d runs each\n", runs);
  std::printf("kevrac to the week shown:   median %8.1f ms  (fastest %.1f)\n", Median(program),
              *std::min_element(program.begin(), program.end()));
  std::printf("bare Qt, the same windows:  median %8.1f ms  (fastest %.1f)\n", Median(floor),
              *std::min_element(floor.begin(), floor.end()));
  std::printf("kevrac / bare Qt: %.2f (goal: at most 1.3); fastest / fastest: %.2f\n", Median(program) / Median(floor),
              *std::min_element(program.begin(), program.end()) / *std::min_element(floor.begin(), floor.end()));
  return 0;
}
