// The appointment engine over March and April 2022 in the grid, the week of Monday 14 March
// shown, hourly rows from 7:00, and a small client list.
#pragma once

#include <string>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_test_support.h"
#include "clients/client_list_file.h"

namespace calendar_test {

inline constexpr int kMon = 14;  // Monday 14 March 2022
inline constexpr int kRow900 = 2, kRow1000 = 3;

class EngineTest : public CalendarTest {
 protected:
  void SetUp() override {
    Prepare(60);
    Show(3, 2022, kMon, 3);
    clients::LoadClientListLines(st, st.clients,
        {"Smith, John", "JS", "Brown, Ann & tom, 555-0100", "BA", "Moore, Mary", "MM"});
  }
  // Shows the grid of month/year with the week starting at `monday` of weekMonth.
  void Show(int month, int year, int monday, int weekMonth) {
    ShowMonths(month, year);
    st.grid.LoadedHalves() = 3;
    auto& m = st.main;
    m.WeekStartDay = static_cast<int16_t>(monday);
    m.WeekMonth = static_cast<int16_t>(weekMonth);
    m.WeekYear = static_cast<int16_t>(year);
    const int offset = weekMonth == month ? 0 : st.tables.MonthDays[static_cast<size_t>(month)];
    for (int k = 1; k <= 7; ++k) m.WeekWork[static_cast<size_t>(k)] = static_cast<int16_t>(monday + offset + k - 1);
    m.CursorColumn = 1;
    m.CursorDay = static_cast<int16_t>(monday + offset);
    m.CursorSlot = kRow900;
    m.EntryNoteSeparator = calendar_data::EntryNoteSeparator();
    m.PartSeparator = base::Chr(240);
  }
  void Run(calendar_data::EditOp op) {
    st.editBlock.EditOperation = static_cast<int16_t>(op);
    calendar_data::EditAppointment(st.Engine(), st.editBlock);
  }
  // The cursor on a column of the shown week (1 Monday) and a row.
  void At(int column, int row) {
    st.main.CursorColumn = static_cast<int16_t>(column);
    st.main.CursorSlot = static_cast<int16_t>(row);
    st.main.CursorDay = static_cast<int16_t>(st.main.WeekWork[static_cast<size_t>(column)]);
  }
  std::string& Text(int day, int row) { return st.grid.SlotText(day, row); }
  std::string& Note(int day, int row) { return st.grid.SlotNote(day, row); }
  int16_t& Code(int day, int row) { return st.grid.SlotNums(day, row, calendar_data::kStatus); }
  int16_t& Visit(int day, int row) { return st.grid.SlotNums(day, row, calendar_data::kVisit); }
  int16_t& Proc(int day, int row) { return st.grid.SlotNums(day, row, calendar_data::kProcedure); }
  int16_t& Time(int day, int row) { return st.grid.SlotNums(day, row, calendar_data::kTime); }
  std::string CancNote(const std::string& text) const { return calendar_data::EntryNoteSeparator() + "CANC:" + text; }
};

}  // namespace calendar_test
