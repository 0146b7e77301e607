// kevra_datebook_bench [--rounds R]
//
// Loads the handheld image from generated datebooks of 3,000 and 30,000 rows of one user and
// measures, against a floor taken in the same run:
//   the load of 3,000 rows  vs  a bare read of the same rows through the database layer
//   (each row made current by its position and its five columns read);
//   the load's time per row at 30,000 rows  vs  at 3,000.
// Prints the figures and fails when one passes its goal (3 and 1.3).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app_state.h"
#include "base/text_tables.h"
#include "conversion_control/schema.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/pilot_data.h"
#include "platform/jet.h"
#include "bench_support.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Seconds;

// A datebook of `rows` live appointments of user "AnnP", spread over the months from two
// back to a year ahead of 15 March 2024, no two at one day and time.
bool MakeDatebook(const std::string& folder, int rows) {
  std::filesystem::create_directories(folder);
  if (conversion_control::CreatePilotMDB(folder + "palmdate.mdb") != conversion_control::kCreateDone) return false;
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  if (!platform::jet::Database::Open(folder + "palmdate.mdb", false, db) || !db->Begin() ||
      !db->OpenRecordset("dDATEBOOK", rs))
    return false;
  for (int i = 0; i < rows; ++i) {
    const int dayNumber = i / 88;            // 88 quarter hours from 1:00 to 22:45
    const int month = 1 + (dayNumber / 28) % 12, day = 1 + dayNumber % 28, year = 2024 + dayNumber / 336;
    const int quarter = i % 88, hour = 1 + quarter / 4, minute = quarter % 4 * 15;
    const std::string from = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " " +
                             std::to_string((hour + 11) % 12 + 1) + ":" + (minute < 10 ? "0" : "") +
                             std::to_string(minute) + ":00 " + (hour < 12 ? "AM" : "PM");
    if (!rs->AddNew() || !rs->Set("User", "AnnP") || !rs->Set("Status", "1") || !rs->Set("From", from) ||
        !rs->Set("Text", "CLIENT" + std::to_string(i % 500)) || !rs->Set("Note", " Visit # 3: ") || !rs->Update())
      return false;
  }
  return static_cast<bool>(db->Commit());
}

// The rows read bare: every position made current and its five columns read.
size_t BareRead(const std::string& folder) {
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  if (!platform::jet::Database::Open(folder + "palmdate.mdb", false, db) || !db->OpenRecordset("dDATEBOOK", rs))
    return 0;
  size_t sink = 0;
  for (int p = 0; p < rs->RecordCount(); ++p) {
    if (!rs->SetAbsolutePosition(p)) return 0;
    for (const char* c : {"User", "Status", "From", "Text", "Note"}) sink += rs->Text(c).size();
  }
  return sink;
}

// One load over a fresh program state (made before the clock starts).
double LoadSeconds(const std::string& folder, int rounds, int& loaded) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto st = std::make_unique<AppState>();
    st->settings.DataFolder = folder;
    base::InitTextTables(st->tables);
    st->clock.SetFixed(base::DateTime{2024, 3, 15, 10, 0, 0, 6});
    st->main.TodayText = "03-15-2024";
    st->main.HandheldBaseYear2 = 24;
    st->settings.SyncModeAtStart = 1;
    st->sync.HandheldUserFolder = "AnnP";
    st->settings.UserData[67] = "x, 2, 12,Ann P,/palm/, 1,,0123,";
    st->tables.StartPassCount() = "1";
    const auto t0 = Clock::now();
    handheld_link::LoadHandheldDatebook(st->MonthLoad());
    best = std::min(best, Seconds(Clock::now() - t0));
    loaded = st->image.HandheldLastEntry + 1;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 3);
  const std::string base = bench::TempFolder("kevra_datebook_bench");
  const std::string small = base + "small/", big = base + "big/";
  if (!MakeDatebook(small, 3000) || !MakeDatebook(big, 30000)) {
    std::fprintf(stderr, "cannot generate the datebooks\n");
    return 2;
  }
  size_t sink = 0;
  const double floor = Best(rounds, [&] { sink += BareRead(small); });
  int smallLoaded = 0, bigLoaded = 0;
  const double smallLoad = LoadSeconds(small, rounds, smallLoaded);
  const double bigLoad = LoadSeconds(big, rounds, bigLoaded);
  std::filesystem::remove_all(base);
  if (smallLoaded != 3000 || bigLoaded != 30000) {
    std::fprintf(stderr, "loaded %d and %d rows, not 3000 and 30000\n", smallLoaded, bigLoaded);
    return 2;
  }
  const double ratio = smallLoad / floor;
  const double perRow = (bigLoad / 30000) / (smallLoad / 3000);
  std::printf("bare read of 3,000 rows      %8.4f s   (sink %zu)\n", floor, sink);
  std::printf("load of 3,000 rows           %8.4f s   ratio to the floor %.2f (goal <= 3)\n", smallLoad, ratio);
  std::printf("load of 30,000 rows          %8.4f s   time per row against 3,000: %.2f (goal <= 1.3)\n", bigLoad,
              perRow);
  return ratio <= 3.0 && perRow <= 1.3 ? 0 : 1;
}
