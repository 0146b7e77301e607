// What the handheld link uses of the month files, which stand on it: the calendar's time rows
// built again once a datebook load has reset the text tables, and a month file loaded or saved
// around the handheld set-up. The shared state connects them here when it is made.
#pragma once

#include <cstdint>

#include "handheld_link/month_load_parts.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace calendar_data {
struct MonthGrid;
}

namespace handheld_link {

struct UpperLinks {
  // Builds the calendar's time rows and the Change > Time menu from the settings.
  void (*buildTimeSlots)(const frame::FrameState& fs, frame::MainState& main) = nullptr;
  // Loads (or saves) the month file of one half of the calendar: 1 the first, 2 the second.
  void (*loadCalendarFile)(const MonthLoadParts& parts, int16_t which) = nullptr;
  void (*saveCalendarFile)(frame::FrameState& fs, frame::MainState& main, calendar_data::MonthGrid& grid,
                           int16_t which) = nullptr;
};

// Connects the links (the shared state does, when it is made).
void ConnectUpperLinks(const UpperLinks& links);
UpperLinks ConnectedUpperLinks();

// Each runs the connected routine and throws std::logic_error when none is connected: a
// program that reaches them without its state made is wired wrong, and must not go on as if
// the month had been loaded or saved.
void BuildTimeSlots(const frame::FrameState& fs, frame::MainState& main);
void LoadCalendarFile(const MonthLoadParts& parts, int16_t which);
void SaveCalendarFile(frame::FrameState& fs, frame::MainState& main, calendar_data::MonthGrid& grid, int16_t which);

}  // namespace handheld_link
