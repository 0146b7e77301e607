// A fresh program state over a temporary data folder, a scripted screen and the half-hour
// rows from 7:00 that the month-file tests use.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "calendar_data/month_load.h"
#include "support/month_fixture.h"

namespace calendar_test {

using testing_support::kMonthHeader;
using testing_support::Num;
using testing_support::Rec;
inline const std::string& kHeader = kMonthHeader;

class CalendarTest : public testing_support::MonthFolderTest {
 protected:
  void SetUp() override { Prepare(30); }

  // The shown month and the month after it, as the loader leaves them.
  void ShowMonths(int month, int year) {
    st.main.ShownMonth = static_cast<int16_t>(month);
    st.main.ShownYear = static_cast<int16_t>(year);
    st.main.NextMonth = static_cast<int16_t>(month == 12 ? 1 : month + 1);
    st.main.NextMonthYear = static_cast<int16_t>(month == 12 ? year + 1 : year);
    st.tables.MonthDays[2] = st.main.NextMonthYear % 4 == 0 ? 29 : 28;
  }
  // Sets the loader's request words for a month file.
  void AimAt(int mode, int month, int year) {
    st.grid.LoadMode = static_cast<int16_t>(mode);
    st.grid.LoadMonth = static_cast<int16_t>(month);
    st.grid.LoadYear = static_cast<int16_t>(year);
  }
  // Loads a month file into the place the mode names (1, 2 grid halves; 3 the other month).
  void LoadMonth(int mode, int month, int year) {
    AimAt(mode, month, year);
    calendar_data::LoadCalendarFile(st.MonthLoad(), st.grid.LoadMode);
  }
  // Puts an appointment into a grid slot.
  void Put(int day, int row, const std::string& text, int time = 0, int status = 6, int visit = 1, int proc = 1,
           const std::string& note = "") {
    auto& g = st.grid;
    g.SlotText(day, row) = text;
    g.SlotNote(day, row) = note;
    g.SlotNums(day, row, 0) = static_cast<int16_t>(time);
    g.SlotNums(day, row, 1) = static_cast<int16_t>(visit);
    g.SlotNums(day, row, 2) = static_cast<int16_t>(proc);
    g.SlotNums(day, row, 3) = static_cast<int16_t>(status);
  }

};

}  // namespace calendar_test
