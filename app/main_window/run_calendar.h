// The calendar's command loop: it starts the calendar (the week of the program's week-date
// argument, left in StartWeekDate by the start-up) and then, until the dispatcher is in place,
// reads each key and command through GetKey and shows what it read in the prompt line
// dilabel(0), so the window can be driven by hand and by the demonstration.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace main_window {

class KeyReaderHost;

// Runs until the program is to end (st.input.EndRequested), a closed window's exit was
// cancelled, or File > Save & Exit (103) is chosen.
void RunCalendar(AppState& st, KeyReaderHost& host, int16_t& weekStartDay, int16_t& cursorColumn);

// The line the loop shows for one read: key code, its character, command and sub-selection.
std::string DescribeRead(int16_t key, const std::string& text, int16_t command, int16_t choice);

}  // namespace main_window
