// kevra_month_merge_bench [--rounds R]
//
// Loads a full month (March 2024) of a generated practice with the handheld link on, merged
// against a handheld image of 3,000 entries and of 300, and measures, against a floor taken
// in the same run:
//   the merged load at 3,000 entries  vs  the same month's load with the link off plus a bare
//   read of the 3,000 image rows through the database layer;
//   the merge's own time (merged load less the plain load) per image entry at 3,000 entries
//   vs at 300.
// The image is what a handheld in step with the calendar holds: the practice's own
// appointments, March's first, then the months around it. Every round starts from a fresh
// copy of the datebook (the merge writes to it) and a fresh program state; the image is
// loaded before the clock starts.
// Prints the figures and fails when one passes its goal (3 and 1.3).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "bench_support.h"
#include "counting_screen.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "conversion_control/schema.h"
#include "frame/screen.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/pilot_data.h"
#include "calendar_data/time_slots.h"
#include "platform/jet.h"
#include "practice_generator.h"

namespace {

using bench::Clock;
using bench::Seconds;

using SilentScreen = bench::CountingScreen;

struct Appointment {
  std::string from, text;
};

std::string FromText(int month, int day, int year, int hhmm) {
  const int hour = hhmm / 100, minute = hhmm % 100;
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " " +
         std::to_string((hour + 11) % 12 + 1) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) + ":00 " +
         (hour < 12 ? "AM" : "PM");
}

// The practice's appointments of a month, read back through the loader into the other-month
// tables.
void MonthAppointments(const std::string& folder, int month, int year, std::vector<Appointment>& out) {
  SilentScreen screen;
  auto st = std::make_unique<AppState>();
  base::InitTextTables(st->tables);
  st->settings.DataFolder = folder;
  st->screen = &screen;
  calendar_data::BuildTimeSlotTables(st->main, bench::kFirstApptTime, bench::kSlotMinutes);
  st->grid.LoadMonth = static_cast<int16_t>(month);
  st->grid.LoadYear = static_cast<int16_t>(year);
  calendar_data::LoadCalendarFile(st->MonthLoad(), 3);
  for (int d = 1; d < calendar_data::kOtherDays; ++d)
    for (int r = 0; r < calendar_data::kGridRows; ++r) {
      const std::string& text = st->grid.PrevSlotText(d, r);
      if (text.empty()) continue;
      out.push_back({FromText(month, d, year, st->grid.PrevSlotNums(d, r, calendar_data::kTime)), text});
    }
}

bool MakeDatebook(const std::string& path, const std::vector<Appointment>& rows) {
  std::filesystem::remove(path);
  if (conversion_control::CreatePilotMDB(path) != conversion_control::kCreateDone) return false;
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  if (!platform::jet::Database::Open(path, false, db) || !db->Begin() || !db->OpenRecordset("dDATEBOOK", rs))
    return false;
  for (const Appointment& a : rows)
    if (!rs->AddNew() || !rs->Set("User", "AnnP") || !rs->Set("Status", "1") || !rs->Set("From", a.from) ||
        !rs->Set("Text", a.text) || !rs->Set("Note", "") || !rs->Update())
      return false;
  return static_cast<bool>(db->Commit());
}

// The image rows read bare: every position made current and its five columns read.
size_t BareRead(const std::string& path) {
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  if (!platform::jet::Database::Open(path, false, db) || !db->OpenRecordset("dDATEBOOK", rs)) return 0;
  size_t sink = 0;
  for (int p = 0; p < rs->RecordCount(); ++p) {
    if (!rs->SetAbsolutePosition(p)) return 0;
    for (const char* c : {"User", "Status", "From", "Text", "Note"}) sink += rs->Text(c).size();
  }
  return sink;
}

struct Run {
  double seconds = 1e9;
  int entries = 0, questions = 0, linked = 0, filled = 0;
};

// One round: a fresh state over `folder`, the datebook copied from `source` (when linked) and
// the image loaded, then March loaded under the clock.
Run LoadMarch(const std::string& folder, const std::string& source, bool linked, int rounds) {
  Run best;
  for (int r = 0; r < rounds; ++r) {
    SilentScreen screen;
    auto st = std::make_unique<AppState>();
    st->screen = &screen;
    base::InitTextTables(st->tables);
    st->settings.DataFolder = folder;
    st->settings.UserData[0] = folder;
    st->clock.SetFixed(base::DateTime{2024, 3, 15, 10, 0, 0, 6});
    st->main.TodayText = "03-15-2024";
    st->main.HandheldBaseYear2 = 24;
    st->settings.UserData[67] = "x, 2, 3,Ann P,/palm/, 1,,0123,";
    st->settings.UserData[70] = bench::kFirstApptTime;
    st->settings.UserData[71] = std::to_string(bench::kSlotMinutes);
    st->settings.FirstApptTime = bench::kFirstApptTime;  // the rows the datebook loader builds
    st->settings.SlotMinutes = bench::kSlotMinutes;
    st->tables.StartPassCount() = "1";
    st->main.EntryNoteSeparator = " " + base::Chr(250) + " ";
    st->main.PartSeparator = base::Chr(240);
    calendar_data::BuildTimeSlotTables(st->main, bench::kFirstApptTime, bench::kSlotMinutes);
    st->main.ShownMonth = 3;
    st->main.ShownYear = 2024;
    st->main.NextMonth = 4;
    st->main.NextMonthYear = 2024;
    if (linked) {
      std::filesystem::copy_file(source, folder + "palmdate.mdb", std::filesystem::copy_options::overwrite_existing);
      st->settings.SyncModeAtStart = 1;
      st->sync.HandheldUserFolder = "AnnP";
      // The datebook is prepared here: no desktop software to read it from.
      st->sync.LinkSetUp = [](const handheld_link::MonthLoadParts&, int16_t& status) { status = 0; };
      handheld_link::LoadHandheldDatebook(st->MonthLoad());
      if (st->sync.SyncMode != 1) return best;
    }
    screen.questions = 0;
    st->grid.LoadMode = 1;
    st->grid.LoadMonth = 3;
    st->grid.LoadYear = 2024;
    const auto t0 = Clock::now();
    calendar_data::LoadCalendarFile(st->MonthLoad(), 1);
    const double s = Seconds(Clock::now() - t0);
    if (s < best.seconds) best.seconds = s;
    best.entries = st->image.HandheldLastEntry + 1;
    best.questions = screen.questions;
    best.linked = best.filled = 0;
    for (int d = 1; d <= 31; ++d)
      for (int row = 0; row < calendar_data::kGridRows; ++row) {
        best.linked += st->grid.SlotNums(d, row, calendar_data::kLinked) == 1;
        best.filled += !st->grid.SlotText(d, row).empty();
      }
    handheld_link::UnloadPilotData(st->forms);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 3);
  const std::string base = bench::TempFolder("kevra_month_merge_bench");
  const std::string practice = base + "practice/";
  bench::PracticeSize size;
  size.clients = 400;
  size.months = 6;
  size.firstMonth = 1;
  size.firstYear = 2024;
  std::string error;
  if (!bench::GeneratePractice(practice, size, error)) {
    std::fprintf(stderr, "generating the practice failed: %s\n", error.c_str());
    return 2;
  }
  std::vector<Appointment> all;
  for (int month : {3, 4, 5, 6, 2, 1}) MonthAppointments(practice, month, 2024, all);
  if (all.size() < 3000) {
    std::fprintf(stderr, "the practice holds %zu appointments, not 3,000\n", all.size());
    return 2;
  }
  const std::string big = base + "image3000.mdb", small = base + "image300.mdb";
  if (!MakeDatebook(big, std::vector<Appointment>(all.begin(), all.begin() + 3000)) ||
      !MakeDatebook(small, std::vector<Appointment>(all.begin(), all.begin() + 300))) {
    std::fprintf(stderr, "cannot write the datebooks\n");
    return 2;
  }

  size_t sink = 0;
  const double bare = bench::Best(rounds, [&] { sink += BareRead(big); });
  const Run plain = LoadMarch(practice, big, false, rounds);
  const Run merged = LoadMarch(practice, big, true, rounds);
  const Run mergedSmall = LoadMarch(practice, small, true, rounds);
  std::filesystem::remove_all(base);
  if (merged.entries != 3000 || mergedSmall.entries != 300) {
    std::fprintf(stderr, "images of %d and %d entries, not 3000 and 300\n", merged.entries, mergedSmall.entries);
    return 2;
  }
  const double floor = plain.seconds + bare;
  const double ratio = merged.seconds / floor;
  const double perEntryBig = (merged.seconds - plain.seconds) / 3000;
  const double perEntrySmall = (mergedSmall.seconds - plain.seconds) / 300;
  const double perEntry = perEntrySmall > 0 ? perEntryBig / perEntrySmall : 0;
  std::printf("March's load, link off            %8.4f s   %d slots filled, %d questions\n", plain.seconds,
              plain.filled, plain.questions);
  std::printf("bare read of 3,000 image rows     %8.4f s   (sink %zu)\n", bare, sink);
  std::printf("merged against 3,000 entries      %8.4f s   ratio to the floor %.2f (goal <= 3); %d slots filled, "
              "%d linked, %d questions\n",
              merged.seconds, ratio, merged.filled, merged.linked, merged.questions);
  std::printf("merged against 300 entries        %8.4f s   %d slots filled, %d linked, %d questions\n",
              mergedSmall.seconds, mergedSmall.filled, mergedSmall.linked, mergedSmall.questions);
  std::printf("merge time per entry, 3,000 vs 300: %.2f (goal <= 1.3)\n", perEntry);
  return ratio <= 3.0 && perEntry <= 1.3 ? 0 : 1;
}
