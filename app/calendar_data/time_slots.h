// The rows of the calendar's day columns and the drawing of one appointment cell: the slot
// start times and texts from the first appointment time and the slot length, the time labels
// and the Change > Time menu, and the text, colour and position of a cell of the shown week.
#pragma once

#include <cstdint>
#include <string>

namespace clients {
struct ClientList;
}
namespace frame {
struct FrameState;
struct MainState;
}

namespace calendar_data {

struct MonthGrid;

// Fills SlotStartTimes and SlotTimeText (rows 0..SlotsPerDay + 1) from a first time as typed
// ("7:00", "8:30") and the minutes from one row to the next. Each row's time is worked out
// from the previous row's display text, so the rows follow the 12-hour texts ("1:00pm").
void BuildTimeSlotTables(frame::MainState& main, const std::string& firstApptTime, int slotMinutes);

// The tables from the settings (FirstApptTime, SlotMinutes), then, once the text tables are
// set up, the time labels and the items of the Change > Time menu on the window.
void BuildTimeSlots(const frame::FrameState& fs, frame::MainState& main);

// Caption of item i (0..12) of the Change > Time menu for a slot length, and whether it is
// shown: " 0", " 5" .. while below the length, then "Other" once, then hidden items.
struct TimeMenuItem {
  std::string caption;
  bool visible = false;
};
TimeMenuItem TimeMenuItemFor(int index, int slotMinutes);

// What a cell of the screen shows: its text and the ColourTable entry of its text colour.
struct CellLook {
  std::string text;
  int textColour = 23;
  bool vacation = false;
};

// True when the text carries the cancellation mark: a "/C" (exact case), or a "/" at its end,
// that starts at most six characters before the end.
bool HasCancelMark(const std::string& text);

// Text and colour of a cell from its entry text and status code (screen form).
CellLook LookOfCell(const std::string& slotText, int16_t status);

// Whether a cell counts as a clinical appointment: its procedure number and the first
// character of its shown text decide; vacation cells (status above 999) never count.
bool CountsAsClinical(int16_t procedure, int16_t status, const std::string& shownText);

// Shows the cell of grid day `day` in `column` (1..7), `row` (0..16): moves its box down by
// minuteOffset minutes of the slot (-1 leaves the box where it is), colours it, writes its
// text and raises `count` for a clinical appointment. With printMode 1 the cell's text goes to
// the print output instead, at the column's tab.
void ShowAppointmentCell(frame::FrameState& fs, const frame::MainState& main, const MonthGrid& grid, int16_t& day,
                         int16_t& column, int16_t& row, int16_t& count, int16_t& printMode, int16_t& minuteOffset);

// Redraws the cell under the cursor in place and, when the client combo lies over the
// selected box, gives the combo the box's text.
void SyncSelectedAppointment(const frame::FrameState& st, const frame::MainState& main, const MonthGrid& grid,
                             const clients::ClientList& clients, int16_t& column);

}  // namespace calendar_data
