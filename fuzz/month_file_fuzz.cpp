// Month files and their carry-over: load -> save -> load shows every record in the slot it
// had and sets aside the same records, as the first half of the grid and as the other month;
// a second save writes the very bytes of the first. A month file in the form the writer gives
// (made here from the input: the header, then one record per slot in day and row order, each
// at its row's start time) loads with each record in its slot as written, and nothing else,
// and is saved again as the very same bytes.
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <tuple>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "fuzz_support.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"

namespace {

using namespace calendar_data;

constexpr int kMonth = 3, kYear = 2005;

// A slot as it is kept: nothing for a slot without a record.
using Slot = std::tuple<std::string, std::string, int16_t, int16_t, int16_t, int16_t>;

struct Snapshot {
  std::vector<std::tuple<int, int, Slot>> slots;
  std::vector<std::string> setAside;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const AppState& st, int which) {
  const MonthGrid& g = st.grid;
  Snapshot s;
  const bool other = which == 3;
  const int days = other ? kOtherDays : kGridDays;
  for (int d = 1; d < days; ++d) {
    for (int r = 0; r < kGridRows; ++r) {
      const std::string& text = other ? g.PrevSlotText(d, r) : g.SlotText(d, r);
      const std::string& note = other ? g.PrevSlotNote(d, r) : g.SlotNote(d, r);
      const NumberTable& n = other ? g.PrevSlotNums : g.SlotNums;
      const bool held = !base::RTrim(text).empty() || !note.empty() || n(d, r, kStatus) != 0 ||
                        n(d, r, kProcedure) != 0 || n(d, r, kVisit) != 0;
      if (!held) continue;
      s.slots.emplace_back(d, r, Slot{base::RTrim(text), note, n(d, r, kTime), n(d, r, kVisit), n(d, r, kProcedure),
                                      n(d, r, kStatus)});
    }
  }
  const auto kept = g.SetAsideRecords.find(CarryOverFilePath(st, kMonth, kYear));
  if (kept != g.SetAsideRecords.end()) s.setAside = kept->second;
  return s;
}

void Prepare(AppState& st, fuzz::KeepingScreen& screen) {
  base::InitTextTables(st.tables);
  st.settings.DataFolder = fuzz::Folder();
  st.settings.UserData[0] = fuzz::Folder();
  st.screen = &screen;
  calendar_data::BuildTimeSlotTables(st.main, "7:00", 30);
  st.main.ShownMonth = kMonth;
  st.main.ShownYear = kYear;
  st.main.NextMonth = kMonth + 1;
  st.main.NextMonthYear = kYear;
}

void Load(AppState& st, int which) {
  st.grid.LoadMode = static_cast<int16_t>(which);
  st.grid.LoadMonth = kMonth;
  st.grid.LoadYear = kYear;
  if (which == 3) {
    // Shown months elsewhere, so that the month is written as the other month.
    st.main.ShownMonth = 9;
    st.main.NextMonth = 10;
  }
  LoadCalendarFile(st.MonthLoad(), st.grid.LoadMode);
}

void Save(AppState& st, int which) {
  st.grid.CalendarSaveOnly = 1;  // keep the month loaded, as File > Save does
  if (which == 3) st.grid.OtherMonth = kMonth;
  SaveCalendarFile(st, st.main, st.grid, static_cast<int16_t>(which));
  st.grid.OtherMonth = 0;
  st.grid.CalendarSaveOnly = 0;
}

std::string MonthBytes(const AppState& st) {
  std::string b;
  (void)platform::ReadFileBytes(MonthFilePath(st, kMonth, kYear), b);
  return b;
}

std::string Number(int n) { return (n >= 0 ? " " : "") + std::to_string(n) + " \r\n"; }

// Letters and inner blanks from the input, as an appointment's text or note can hold them.
std::string Text(const uint8_t* data, size_t size, size_t& pos, size_t most) {
  std::string t;
  const size_t length = pos < size ? data[pos++] % (most + 1) : 0;
  for (size_t i = 0; i < length && pos < size; ++i) {
    const uint8_t b = data[pos++];
    t += b % 8 == 0 && !t.empty() ? ' ' : static_cast<char>('A' + b % 26);
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The month file the input describes, in the writer's form, and the slots it fills.
std::string CanonicalMonth(const AppState& st, const uint8_t* data, size_t size,
                           std::map<std::pair<int, int>, Slot>& slots) {
  for (size_t pos = 0; pos + 3 <= size;) {
    const int day = 1 + data[pos++] % 31, row = data[pos++] % 17, procedure = data[pos++] % 10;
    std::string text = Text(data, size, pos, 12);
    if (text.empty()) text = "X";
    const std::string note = Text(data, size, pos, 20);
    const int16_t time = static_cast<int16_t>(st.main.SlotStartTimes[static_cast<size_t>(row)]);
    slots[{day, row}] = Slot{text, note, time, 0, static_cast<int16_t>(procedure), 0};
  }
  std::string bytes = Number(100);
  for (const auto& [at, slot] : slots) {
    bytes += Number(at.first) + Number(std::get<2>(slot)) + std::get<0>(slot) + "\r\n" + Number(std::get<4>(slot)) +
             Number(std::get<5>(slot)) + Number(std::get<3>(slot)) + std::get<1>(slot) + "\r\n";
  }
  return bytes;
}

void CanonicalRun(const uint8_t* data, size_t size, int which) {
  fuzz::EmptyFolder();
  fuzz::KeepingScreen screen;
  AppState st;
  Prepare(st, screen);
  std::map<std::pair<int, int>, Slot> slots;
  const std::string bytes = CanonicalMonth(st, data, size, slots);
  KEVRA_REQUIRE(platform::ReplaceFile(MonthFilePath(st, kMonth, kYear), bytes), "the month file is written");
  Load(st, which);
  Snapshot expected;
  for (const auto& [at, slot] : slots) expected.slots.emplace_back(at.first, at.second, slot);
  KEVRA_REQUIRE(Take(st, which).slots == expected.slots, "every record of the month file is in its slot as written");
  Save(st, which);
  KEVRA_REQUIRE(MonthBytes(st) == bytes, "a month file in the writer's form is saved as the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int which = data[0] % 2 == 0 ? 1 : 3;
  if (data[0] % 4 >= 2) {
    CanonicalRun(data + 1, size - 1, which);
    return 0;
  }
  fuzz::EmptyFolder();
  fuzz::KeepingScreen screen;
  AppState st;
  Prepare(st, screen);
  if (!platform::ReplaceFile(MonthFilePath(st, kMonth, kYear), fuzz::Bytes(data + 1, size - 1))) return 0;

  Load(st, which);
  const Snapshot first = Take(st, which);
  Save(st, which);
  const std::string saved = MonthBytes(st);
  if (saved.empty()) return 0;  // the month could not be written (already told)

  AppState again;
  Prepare(again, screen);
  Load(again, which);
  KEVRA_REQUIRE(Take(again, which) == first, "a saved month loads back with every record in its place");
  Save(again, which);
  KEVRA_REQUIRE(MonthBytes(again) == saved, "a month saved twice is written the same");
  return 0;
}
