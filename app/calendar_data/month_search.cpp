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

void SearchCalendarFile(AppState& st, int16_t& month, int16_t& year, std::string& found, std::string& text) {
  st.FileError = 0;
  const std::string path = MonthFilePath(st, month, year);
  std::vector<std::string> lines;
  if (path.empty() || !platform::FileExists(path) || !platform::ReadTextLines(path, lines)) {
    st.FileError = 25;
    return;
  }
  text = base::UCase(text);
  MonthFileReader reader(lines);
  MonthRecord r;
  while (reader.Next(r)) {
    if (r.time < 500 || r.time > 2300) continue;
    int16_t slot = 0;
    const int16_t rowStart = calendar_data::FindTimeSlot(st.main.SlotStartTimes, st.main.SlotsPerDay, r.time, slot);
    if (base::InStr(base::UCase(r.text), text) == 0 && base::InStr(base::UCase(r.note), text) == 0) continue;
    found = base::StrNum(month) + "/" + base::StrNumNoBlank(r.day) + "/" + base::StrNumNoBlank(year) + ":" +
            base::StrNumNoBlank(rowStart) + " - " + r.text + "\r\n" + found;
  }
}

}  // namespace calendar_data
