#include "calendar_data/month_search.h"

#include <vector>

#include "app_state.h"
#include "calendar_data/month_file.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "printing/money_column.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `text` upper-cased (ASCII letters only) contains `upper`, without a copy.
bool ContainsUpper(const std::string& text, const std::string& upper) {
  if (upper.empty()) return true;
  if (upper.size() > text.size()) return false;
  const size_t last = text.size() - upper.size();
  for (size_t i = 0; i <= last; ++i) {
    if (Upper(text[i]) != upper[0]) continue;
    size_t k = 1;
    while (k < upper.size() && Upper(text[i + k]) == upper[k]) ++k;
    if (k == upper.size()) return true;
  }
  return false;
}

}  // namespace

void SearchCalendarFile(AppState& st, int16_t& month, int16_t& year, std::string& found, std::string& text) {
  st.FileError = 0;
  const std::string path = MonthFilePath(st, month, year);
  std::vector<std::string> lines;
  std::string bytes;
  if (path.empty() || !platform::FileExists(path) || !platform::ReadTextLines(path, lines, bytes)) {
    st.FileError = 25;
    return;
  }
  text = base::UCase(text);
  MonthFileReader reader(lines);
  MonthRecord r;
  while (reader.Next(r)) {
    if (r.time < 500 || r.time > 2300) continue;
    if (!ContainsUpper(r.text, text) && !ContainsUpper(r.note, text)) continue;
    int16_t slot = 0;
    const int16_t rowStart = calendar_data::FindTimeSlot(st.main.SlotStartTimes, st.main.SlotsPerDay, r.time, slot);
    found = base::StrNum(month) + "/" + base::StrNumNoBlank(r.day) + "/" + base::StrNumNoBlank(year) + ":" +
            base::StrNumNoBlank(rowStart) + " - " + r.text + "\r\n" + found;
  }
}

}  // namespace calendar_data
