// kevra_find_bench [--rounds R]
//
// Find Appointments over the 19 months it searches by default (six ahead of the shown month,
// the shown month and twelve before it) of a generated practice with full calendars,
// against reading the raw bytes of the same 19 month files in the same run: once for a code
// no month holds, once for a client's code that every month holds a few times. Prints the
// times and their ratios and fails when a ratio passes its goal of 2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/month_file.h"
#include "main_window/find_appointments.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "bench_support.h"
#include "practice_generator.h"

using bench::Best;

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 5);

  const std::string folder = bench::TempFolder("kevra_find_bench");
  bench::PracticeSize size;
  size.clients = 300;
  size.months = 19;
  size.firstMonth = 6;
  size.firstYear = 2023;  // June 2023 .. December 2024
  std::string error;
  if (!bench::GeneratePractice(folder, size, error)) {
    std::fprintf(stderr, "cannot generate the practice: %s\n", error.c_str());
    return 2;
  }

  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  st.settings.UserData[0] = folder;
  calendar_data::BuildTimeSlotTables(st.main, bench::kFirstApptTime, bench::kSlotMinutes);
  st.main.ShownMonth = 6;  // June 2024: six months ahead is December 2024, twelve back June 2023
  st.main.ShownYear = 2024;
  st.main.CursorDay = 3;
  st.main.CursorSlot = 2;
  st.grid.SlotText(3, 2) = "NOSUCHCLIENT";

  std::vector<std::string> paths;
  for (int k = 0; k < 19; ++k) {
    const int month = (size.firstMonth - 1 + k) % 12 + 1;
    const int year = size.firstYear + (size.firstMonth - 1 + k) / 12;
    paths.push_back(calendar_data::MonthFilePath(st, month, year));
  }
  size_t bytes = 0;
  const double raw = Best(rounds, [&] {
    bytes = 0;
    for (const std::string& p : paths) {
      std::string b;
      if (!platform::ReadFileBytes(p, b)) std::fprintf(stderr, "cannot read %s\n", p.c_str());
      bytes += b.size();
    }
  });
  std::string result;
  const double find = Best(rounds, [&] { main_window::FindAppointmentLines(st, st.main, st.grid, st.clients, result); });
  const bool noneFound = result == "NO MATCHES FOUND";
  st.grid.SlotText(3, 2) = "BAK0002";
  const double findClient = Best(rounds, [&] { main_window::FindAppointmentLines(st, st.main, st.grid, st.clients, result); });
  size_t matches = 0;
  for (size_t p = 0; (p = result.find("\r\n", p)) != std::string::npos; p += 2) ++matches;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  const double ratio = find / raw, ratioClient = findClient / raw;
  std::printf("raw read of 19 months (%zu bytes) %10.6f s\n", bytes, raw);
  std::printf("Find of a code found nowhere     %10.6f s  ratio %.2f (goal 2)\n", find, ratio);
  std::printf("Find of a client (%3zu matches)   %10.6f s  ratio %.2f (goal 2)\n", matches, findClient, ratioClient);
  if (!noneFound) std::printf("unexpected matches for a code found nowhere\n");
  if (matches == 0) std::printf("the client's appointments were not found\n");
  return ratio <= 2.0 && ratioClient <= 2.0 && noneFound && matches > 0 ? 0 : 1;
}
