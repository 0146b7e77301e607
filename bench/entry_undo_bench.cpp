// kevra_entry_undo_bench [--rounds R]
//
// The undo that a typed appointment keeps, on generated practices of 300 and 3,000 clients
// with 24 months: the undo is taken, the entry writes what placing an appointment writes (its
// month file and its client file) and the undo ends. Against the floor of the same run: the
// same two files read once and written plainly. Prints the times and fails when the entry
// with its undo takes more than twice the floor, or when its time at 3,000 clients is more
// than 1.5 times that at 300 (the undo must not grow with the practice). TMPDIR=/dev/shm
// measures without the disk's waits.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_load.h"
#include "clients/client_list_file.h"
#include "frame/silent_screen.h"
#include "main_window/entry_undo.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "bench_support.h"
#include "practice_generator.h"

namespace {

using bench::Best;

struct Practice {
  int clients = 0;
  std::string folder;
  std::unique_ptr<AppState> st = std::make_unique<AppState>();
  frame::SilentScreen screen;
  std::string monthPath, clientPath;
  std::string monthBytes, clientBytes;
  double floor = 1e9, entry = 1e9;
  size_t kept = 0;

  ~Practice() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }

  bool Prepare(int n) {
    clients = n;
    folder = bench::TempFolder("kevra_entry_undo_bench_" + std::to_string(n));
    bench::PracticeSize size;
    size.clients = n;
    size.months = 24;
    size.firstMonth = 1;
    size.firstYear = 2024;
    std::string error;
    if (!bench::GeneratePractice(folder, size, error)) {
      std::fprintf(stderr, "cannot generate the practice of %d clients: %s\n", n, error.c_str());
      return false;
    }
    AppState& s = *st;
    s.screen = &screen;
    base::InitTextTables(s.tables);
    s.settings.DataFolder = folder;
    calendar_data::BuildTimeSlotTables(s.main, bench::kFirstApptTime, bench::kSlotMinutes);
    clients::LoadClientList({s, s.clients, s.sync, s.record, s.editor, s.statement, s.forms}, folder + "Clients.lst");
    // The calendar on a week of March 2025, its month loaded.
    s.grid.LoadMode = 1;
    s.grid.LoadMonth = 3;
    s.grid.LoadYear = 2025;
    calendar_data::LoadCalendarFile(s.MonthLoad(), 1);
    s.FileError = 0;
    monthPath = calendar_data::MonthFilePath(s, 3, 2025);
    clientPath = folder + bench::ClientCodes(size)[static_cast<size_t>(n / 2)] + ".pat";
    return platform::ReadFileBytes(monthPath, monthBytes) && platform::ReadFileBytes(clientPath, clientBytes);
  }

  // The files the entry writes, as it writes them.
  bool Write() const { return platform::ReplaceFile(monthPath, monthBytes) && platform::ReplaceFile(clientPath, clientBytes); }

  void Round() {
    floor = std::min(floor, Best(1, [&] {
                       std::string b;
                       if (!platform::ReadFileBytes(monthPath, b) || !platform::ReadFileBytes(clientPath, b) || !Write())
                         std::fprintf(stderr, "the floor's files cannot be read and written\n");
                     }));
    entry = std::min(entry, Best(1, [&] {
                       main_window::EntryUndo undo(*st, st->grid, st->main);
                       if (!Write()) std::fprintf(stderr, "the entry's files cannot be written\n");
                       kept = undo.KeptFiles();
                     }));
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 7);
  std::vector<std::unique_ptr<Practice>> practices;
  for (int n : {300, 3000}) {
    practices.push_back(std::make_unique<Practice>());
    if (!practices.back()->Prepare(n)) return 2;
  }
  // Turns taken, so that both figures of a round come from the same stretch of the run.
  for (int r = 0; r < rounds; ++r)
    for (auto& p : practices) p->Round();
  bool ok = true;
  for (auto& p : practices) {
    const double ratio = p->entry / p->floor;
    const bool holds = ratio <= 2 && p->kept == 2;
    ok &= holds;
    std::printf("%4d clients: entry with its undo %.3f ms, floor %.3f ms, ratio %.2f (goal 2), files kept %zu %s\n",
                p->clients, 1e3 * p->entry, 1e3 * p->floor, ratio, p->kept, holds ? "holds" : "MISSED");
  }
  const double growth = practices[1]->entry / practices[0]->entry;
  const bool flat = growth <= 1.5;
  ok &= flat;
  std::printf("entry at %d clients / at %d: %.2f (goal 1.5) %s\n", practices[1]->clients, practices[0]->clients, growth,
              flat ? "holds" : "MISSED");
  return ok ? 0 : 1;
}
