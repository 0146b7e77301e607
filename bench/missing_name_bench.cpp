// kevra_missing_name_bench [--lookups N]
//
// The cost of asking for a file that does not exist (a month's ".tmp" carry-over, say), in
// folders of 300, 3,000 and 30,000 files, through the file layer's lookup in any letter
// case. A loop over every client that makes such a check stays linear only when the cost
// does not grow with the folder: the ratio of the 30,000 figure to the 300 figure is the
// goal (at most 1.5). The first lookup, which reads the folder once, is shown apart.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "bench_support.h"

namespace {

using bench::Clock;
using bench::Seconds;

struct Figure {
  int files = 0;
  double firstUs = 0;  // the first lookup, which reads the folder
  double eachUs = 0;   // every lookup after it
  unsigned long long scans = 0;
};

Figure Measure(const std::string& parent, int files, int lookups) {
  Figure f;
  f.files = files;
  const std::string folder = parent + "f" + std::to_string(files) + "/";
  std::filesystem::create_directories(folder);
  char name[32];
  for (int i = 0; i < files; ++i) {
    std::snprintf(name, sizeof name, "CLT%05d.PAT", i);
    int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
  // A folder just filled is read again once its time lies in the past; the figure is that
  // of a practice's folder as it is met in a run, not just after it was made.
  ::usleep(100000);
  const unsigned long long scans0 = platform::FolderScanCount();
  auto t0 = Clock::now();
  bool seen = platform::FileExists(folder + "mar05.tmp");
  auto t1 = Clock::now();
  for (int i = 0; i < lookups; ++i) seen = platform::FileExists(folder + "mar05.tmp") || seen;
  auto t2 = Clock::now();
  if (seen) std::printf("note: a missing name was found in %s\n", folder.c_str());
  f.firstUs = Seconds(t1 - t0) * 1e6;
  f.eachUs = Seconds(t2 - t1) * 1e6 / lookups;
  f.scans = platform::FolderScanCount() - scans0;
  std::filesystem::remove_all(folder);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int lookups = 200000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--lookups" && i + 1 < argc) {
      lookups = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--lookups N]\n", argv[0]);
      return 2;
    }
  }
  const std::string parent = (std::filesystem::temp_directory_path() / "kevra_bench_missing/").string();
  std::filesystem::remove_all(parent);
  std::vector<Figure> figures;
  for (int files : {300, 3000, 30000}) figures.push_back(Measure(parent, files, lookups));
  std::filesystem::remove_all(parent);
  std::printf("%8s %14s %16s %8s\n", "files", "first lookup", "each lookup", "reads");
  for (const auto& f : figures)
    std::printf("%8d %11.1f us %13.3f us %8llu\n", f.files, f.firstUs, f.eachUs, f.scans);
  std::printf("30,000 / 300 files, each lookup: %.2f (goal: at most 1.5)\n",
              figures.back().eachUs / figures.front().eachUs);
  return 0;
}
