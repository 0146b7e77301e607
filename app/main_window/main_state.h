// Shared state of the main window and its command loop that other subsystems read or post.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace main_window {

struct MainState {
  int16_t PendingKey = 0;       // key code posted by handlers, consumed by the key readers
  int16_t PendingCommand = 0;   // menu number x 100 + item
  int32_t LastKeyCode = 0;      // first key code the dialog box received
  int16_t ReportFlags[5] = {};  // members 1..4
  int16_t DemoPromptLeft = 0;
  int16_t CursorDay = 0;        // cursor's day index in the month grid
  int16_t ShownMonth = 0, ShownYear = 0, NextMonth = 0, NextMonthYear = 0;
  int16_t ClaimFormInfoMode = 0;
  int16_t CurrentUser = 0;
  int16_t SlotsPerDay = 17;
  std::vector<int> SlotStartTimes = std::vector<int>(19);  // hhmm, 0..SlotsPerDay + 1
  std::string BackupDayText;
};

}  // namespace main_window
