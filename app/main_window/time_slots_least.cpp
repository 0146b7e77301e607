/*
 * Fills the start time and the shown text of the day's rows, each worked out from the text of the
 * row before, so the rows must be built in order.
 */
#include "main_window/time_slots_least.h"

#include "app_state.h"
#include "calendar_data/calendar_time.h"
#include "frame/text.h"

namespace main_window {

void BuildTimeSlotsLeast(AppState& st, const std::string& firstApptTime, int slotMinutes) {
  auto& m = st.main;
  // Two rows more than SlotsPerDay; longer arrays are not shortened.
  const size_t rows = static_cast<size_t>(m.SlotsPerDay) + 2;
  if (m.SlotStartTimes.size() < rows) m.SlotStartTimes.resize(rows);
  if (m.SlotTimeText.size() < rows) m.SlotTimeText.resize(rows);
  int16_t t = calendar_data::TimeTextToHhmm(firstApptTime);
  m.SlotStartTimes[0] = t;
  m.SlotTimeText[0] = calendar_data::HhmmToTimeText(t);
  for (size_t i = 1; i < rows; ++i) {
    int prev = calendar_data::TimeTextToHhmm(m.SlotTimeText[i - 1]);
    int hours = (prev / 100) * 100;
    int minutes = prev - hours;
    if (minutes + slotMinutes > 59) {
      minutes -= 60;
      hours += 100;
    }
    int start = hours + minutes + slotMinutes;
    const std::string& prevText = m.SlotTimeText[i - 1];
    if (frame::Right(prevText, 2) == "pm" && start < 1200) start += 1200;
    hours = (start / 100) * 100;
    // Second carry, for long slots: 945 plus 90 minutes gives 1000 - 15 + 90 = 1075, which becomes
    // 1115.
    if (start - hours > 59) start = hours + 100 + (start - hours - 60);
    m.SlotStartTimes[i] = start;
    int16_t shown = frame::ToInt16(start);
    m.SlotTimeText[i] = calendar_data::HhmmToTimeText(shown);
    if (frame::InStr(m.SlotTimeText[i], ":") == 0) m.SlotTimeText[i] += ":00";
  }
}

}  // namespace main_window
