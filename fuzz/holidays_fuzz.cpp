// The holiday list: what a load keeps, written back in the list's own form and loaded
// again, gives the same table; every kept entry is one the month grid can place.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/code_lists.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

// The table as holiday lines: month, weekday or day, rule (0 for a fixed date), name.
std::vector<std::string> AsLines(const frame::Settings& s) {
  std::vector<std::string> out;
  for (size_t m = 1; m <= 12; ++m)
    for (size_t k = 0; k < s.HolidayNames[m].size(); ++k)
      if (!s.HolidayNames[m][k].empty())
        out.push_back(std::to_string(m) + "," + std::to_string(s.HolidayDays[m][k][1]) + "," +
                      std::to_string(s.HolidayDays[m][k][0]) + "," + s.HolidayNames[m][k]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  if (!platform::ReplaceFile(fuzz::Folder() + "holidays", fuzz::Bytes(data, size))) return 0;
  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  frame::LoadHolidayList(st);
  const frame::Settings& s = st.settings;
  for (size_t m = 0; m < s.HolidayNames.size(); ++m) {
    for (size_t k = 0; k < s.HolidayNames[m].size(); ++k) {
      const std::string& name = s.HolidayNames[m][k];
      if (name.empty()) continue;
      KEVRA_REQUIRE(m >= 1 && m <= 12, "a holiday has a month");
      KEVRA_REQUIRE(name.size() <= 20, "a holiday name is at most 20 characters");
      KEVRA_REQUIRE(s.HolidayDays[m][k][0] <= 8 && s.HolidayDays[m][k][1] <= 31, "a holiday's day fits a month");
    }
  }
  AppState again;
  again.screen = &screen;
  again.settings.ProgramFolder = fuzz::Folder();
  KEVRA_REQUIRE(platform::WriteTextLines(fuzz::Folder() + "holidays", AsLines(s)), "the list is written");
  frame::LoadHolidayList(again);
  KEVRA_REQUIRE(again.settings.HolidayNames == s.HolidayNames, "holiday names load back unchanged");
  KEVRA_REQUIRE(again.settings.HolidayDays == s.HolidayDays, "holiday days load back unchanged");
  return 0;
}
