/*
 * Gathers the alert notes around the cursor day into one text, a line for each slot in day and row
 * order, and shows it in a single message box.
 */
#include "main_window/alert_list_least.h"

#include <algorithm>
#include <string>

#include "app_state.h"
#include "base/text.h"

namespace main_window {

using namespace base;

void ListAlerts(AppState& st, int16_t& command) {
  command = 706;
  st.clients.SelectedCount = 0;
  const calendar_data::MonthGrid& g = st.grid;
  // Both ends are clamped to the grid, whose day 0 is left out: cursor day 5 searches days 1 to
  // 19.
  const int from = std::max(1, st.main.CursorDay - 14);
  const int to = std::min(calendar_data::kGridDays - 1, st.main.CursorDay + 14);
  std::string found;
  for (int d = from; d <= to; ++d) {
    for (int r = 0; r < calendar_data::kGridRows; ++r) {
      const std::string& note = g.SlotNote(d, r);
      if (base::InStr(note, "=ALERT! ") == 0) continue;
      found += g.SlotText(d, r) + ": " + note + "\r\n";
    }
  }
  st.screen->MessageBox(found.empty() ? std::string("There are no Alerts set.") : found, "Practice KEVRA",
                        frame::kMbOk);
}

}  // namespace main_window
