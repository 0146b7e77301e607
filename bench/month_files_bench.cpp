// kevra_month_bench [FOLDER] [--clients N] [--months M] [--rounds R]
//
// Loads and saves every month file of a practice through the program's month loader and
// writer, and prints the time per month and the bytes per second of the reads and writes,
// next to the same figures for reading the raw bytes and writing them with write, fsync and
// rename (the I/O floor, plain system calls), and the ratio of the two; the goal is at most
// 2, and the run fails when it is missed. Without FOLDER a practice is generated into a
// temporary folder first ($TMPDIR, so TMPDIR=/dev/shm measures the program's own work on a
// file system without disk waits).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "frame/screen.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "practice_generator.h"
#include "bench_support.h"
#include "counting_screen.h"

namespace {

using bench::Clock;
using bench::Seconds;

using SilentScreen = bench::CountingScreen;

struct MonthFile {
  std::string name;
  int month = 0, year = 0;
  std::uintmax_t bytes = 0;
};

std::vector<MonthFile> FindMonths(const AppState& st, const std::string& folder) {
  std::vector<MonthFile> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.size() != 9 || base::UCase(name.substr(5)) != ".CAL") continue;
    for (int m = 1; m <= 12; ++m) {
      if (base::UCase(name.substr(0, 3)) != st.tables.MonthAbbr[static_cast<size_t>(m)]) continue;
      int yy = std::atoi(name.substr(3, 2).c_str());
      out.push_back({name, m, 2000 + yy, e.file_size()});
    }
  }
  std::sort(out.begin(), out.end(), [](const MonthFile& a, const MonthFile& b) {
    return a.year * 12 + a.month < b.year * 12 + b.month;
  });
  return out;
}

// The floor: the file's bytes read with one read, and written to a temporary file that is
// flushed to disk and renamed over a copy of it in a folder beside the practice (so that
// the practice's folder is not changed behind the program's back, which would make it
// read the folder again).
bool RawRead(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  bytes.resize(::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) + 1 : 1 << 20);
  size_t have = 0;
  for (ssize_t n; (n = ::read(fd, bytes.data() + have, bytes.size() - have)) > 0;) have += static_cast<size_t>(n);
  ::close(fd);
  bytes.resize(have);
  return true;
}

bool RawWrite(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".floor~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

double Rate(double bytes, double seconds) { return seconds > 0 ? bytes / seconds / 1e6 : 0; }

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bench::PracticeSize size;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--clients" && i + 1 < argc) {
      size.clients = std::atoi(argv[++i]);
    } else if (a == "--months" && i + 1 < argc) {
      size.months = std::atoi(argv[++i]);
    } else if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (folder.empty() && a.rfind("--", 0) != 0) {
      folder = a;
    } else {
      std::fprintf(stderr, "usage: %s [FOLDER] [--clients N] [--months M] [--rounds R]\n", argv[0]);
      return 2;
    }
  }
  bool generated = false;
  if (folder.empty()) {
    folder = (std::filesystem::temp_directory_path() / "kevra_bench_practice").string();
    std::filesystem::remove_all(folder);
    std::string error;
    auto t0 = Clock::now();
    if (!bench::GeneratePractice(folder, size, error)) {
      std::fprintf(stderr, "generating the practice failed: %s\n", error.c_str());
      return 1;
    }
    std::printf("generated %d clients and %d months in %s (%.2f s)\n", size.clients, size.months, folder.c_str(),
                Seconds(Clock::now() - t0));
    generated = true;
  }
  if (folder.back() != '/') folder += '/';

  const std::string floorFolder = folder.substr(0, folder.size() - 1) + ".floor/";
  std::filesystem::create_directories(floorFolder);
  // As many entries as the practice's folder, since creating and renaming in a large folder
  // costs more than in a small one.
  {
    size_t entries = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it)
      ++entries;
    for (size_t i = 0; i < entries; ++i) {
      int fd = ::open((floorFolder + "entry" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
  }

  SilentScreen screen;
  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  st.screen = &screen;
  calendar_data::BuildTimeSlotTables(st.main, bench::kFirstApptTime, bench::kSlotMinutes);

  std::vector<MonthFile> months = FindMonths(st, folder);
  if (months.empty()) {
    std::fprintf(stderr, "no month files in %s\n", folder.c_str());
    return 1;
  }

  double loadTotal = 0, saveTotal = 0, rawReadTotal = 0, rawWriteTotal = 0, bytesTotal = 0;
  // The fastest round of each month, the program's and the floor's: on a busy machine the
  // other rounds carry the time spent waiting for a processor.
  double fastestTotal = 0, fastestFloorTotal = 0;
  std::printf("%-6s %10s %12s %12s %12s %12s\n", "month", "bytes", "load ms", "save ms", "raw read ms",
              "raw write ms");
  int changed = 0, failures = 0;
  for (const MonthFile& mf : months) {
    double load = 0, save = 0, rawRead = 0, rawWrite = 0;
    double fastest = 1e9, fastestFloor = 1e9;
    std::string original;
    if (!platform::ReadFileBytes(folder + mf.name, original)) {
      std::fprintf(stderr, "cannot read %s\n", mf.name.c_str());
      return 1;
    }
    for (int r = 0; r < rounds; ++r) {
      st.main.ShownMonth = 0;
      st.grid.LoadedHalves() = 0;
      st.grid.LoadMonth = static_cast<int16_t>(mf.month);
      st.grid.LoadYear = static_cast<int16_t>(mf.year);
      // The floor and the program take turns at going first, since a flush to disk also
      // pays for what the one before left in the file system's journal.
      std::string bytes;
      auto floor = [&]() {
        auto f0 = Clock::now();
        if (!RawRead(folder + mf.name, bytes)) ++failures;
        auto f1 = Clock::now();
        if (!RawWrite(floorFolder + mf.name, bytes)) ++failures;
        auto f2 = Clock::now();
        rawRead += Seconds(f1 - f0);
        rawWrite += Seconds(f2 - f1);
        fastestFloor = std::min(fastestFloor, Seconds(f2 - f0));
      };
      if (r % 2 == 1) floor();
      auto t0 = Clock::now();
      calendar_data::LoadCalendarFile(st.MonthLoad(), 1);
      auto t1 = Clock::now();
      calendar_data::SaveCalendarFile(st, st.main, st.grid, 1);
      auto t2 = Clock::now();
      if (r % 2 == 0) floor();
      if (r == 0 && bytes != original) ++changed;
      load += Seconds(t1 - t0);
      save += Seconds(t2 - t1);
      fastest = std::min(fastest, Seconds(t2 - t0));
    }
    fastestTotal += fastest;
    fastestFloorTotal += fastestFloor;
    load /= rounds;
    save /= rounds;
    rawRead /= rounds;
    rawWrite /= rounds;
    std::printf("%-6s %10ju %12.3f %12.3f %12.3f %12.3f\n", mf.name.substr(0, 5).c_str(), mf.bytes, load * 1e3,
                save * 1e3, rawRead * 1e3, rawWrite * 1e3);
    loadTotal += load;
    saveTotal += save;
    rawReadTotal += rawRead;
    rawWriteTotal += rawWrite;
    bytesTotal += static_cast<double>(mf.bytes);
  }
  const double n = static_cast<double>(months.size());
  std::printf("\n%zu months, %.0f bytes, %d round(s) each\n", months.size(), bytesTotal, rounds);
  std::printf("load:       %8.3f ms per month  %8.1f MB/s\n", loadTotal / n * 1e3, Rate(bytesTotal, loadTotal));
  std::printf("save:       %8.3f ms per month  %8.1f MB/s\n", saveTotal / n * 1e3, Rate(bytesTotal, saveTotal));
  std::printf("raw read:   %8.3f ms per month  %8.1f MB/s\n", rawReadTotal / n * 1e3, Rate(bytesTotal, rawReadTotal));
  std::printf("raw write:  %8.3f ms per month  %8.1f MB/s\n", rawWriteTotal / n * 1e3,
              Rate(bytesTotal, rawWriteTotal));
  const double ratio = (loadTotal + saveTotal) / (rawReadTotal + rawWriteTotal);
  std::printf("load + save / floor (read + write, fsync, rename): %.2f (goal: at most 2)\n", ratio);
  std::printf("the same, fastest round of each month: %.2f\n", fastestTotal / fastestFloorTotal);
  if (failures != 0) std::printf("note: %d raw read(s) or write(s) failed\n", failures);
  if (changed != 0) std::printf("note: a load and a save changed %d month file(s)\n", changed);
  if (screen.questions != 0) std::printf("note: the months asked %d question(s)\n", screen.questions);
  std::filesystem::remove_all(floorFolder);
  if (generated) std::filesystem::remove_all(folder);
  // A missed goal, a failed floor or a file the round trip changed fails the run.
  return ratio <= 2 && failures == 0 && changed == 0 ? 0 : 1;
}
