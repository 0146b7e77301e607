// What the benchmarks share: the clock, the best of several rounds, the --rounds argument and
// a temporary folder of the run's own.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The shortest of `rounds` runs of f, in seconds.
template <typename F>
double Best(int rounds, F&& f) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, Seconds(Clock::now() - t0));
  }
  return best;
}

// The number after "--rounds" on the command line (at least 1), else `otherwise`.
inline int Rounds(int argc, char** argv, int otherwise) {
  int rounds = otherwise;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
  return rounds;
}

// A folder under the system's temporary folder named `name` and the process number, ending
// in "/" (not made here).
inline std::string TempFolder(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string() + "/";
}

}  // namespace bench
