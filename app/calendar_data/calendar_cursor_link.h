// The calendar cursor that frame reads (frame/calendar_cursor.h), over the calendar's own
// state: the week on screen in frame::MainState and the month lengths of the text tables.
#pragma once

#include "base/text_tables.h"
#include "frame/calendar_cursor.h"
#include "frame/main_state.h"

namespace calendar_data {

class CalendarCursorLink final : public frame::CalendarCursor {
 public:
  CalendarCursorLink(frame::MainState& main, const base::TextTables& tables) : main_(main), tables_(tables) {}
  CalendarCursorLink(const CalendarCursorLink&) = delete;
  // A state that is copied keeps the link to its own parts.
  CalendarCursorLink& operator=(const CalendarCursorLink&) { return *this; }

  Position CursorPosition() const override;
  std::string CursorDateText() const override;
  void SetSlotsPerDay(int16_t count) override { frame::SetSlotsPerDay(main_, count); }

 private:
  frame::MainState& main_;
  const base::TextTables& tables_;
};

}  // namespace calendar_data
