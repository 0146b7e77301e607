// A fresh program state over a temporary data folder with a scripted screen, and month files
// spelled out record by record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "calendar_data/month_load.h"
#include "main_window/week_display.h"
#include "support/month_fixture.h"

namespace main_window_test {

using testing_support::MonthFile;
using testing_support::Num;
using testing_support::Rec;

class TempFolderTest : public testing_support::MonthFolderTest {
 protected:
  void SetUp() override {
    st.settings.SlotMinutes = 60;
    Prepare(60);
  }
  // Loads the window (month, month + 1) of `year` from the month files of the folder.
  void LoadWindow(int month, int year) {
    st.grid.LoadMode = 1;
    st.grid.LoadMonth = static_cast<int16_t>(month);
    st.grid.LoadYear = static_cast<int16_t>(year);
    calendar_data::LoadCalendarFile(st.MonthLoad(), 1);
    st.grid.LoadMode = 2;
    calendar_data::LoadCalendarFile(st.MonthLoad(), 2);
  }
  // The shown week from that Monday, with the cursor in `column`, and the offsets as the week
  // display leaves them.
  void ShowMonday(int month, int day, int year, int column) {
    st.main.WeekMonth = static_cast<int16_t>(month);
    st.main.WeekStartDay = static_cast<int16_t>(day);
    st.main.WeekYear = static_cast<int16_t>(year);
    st.main.CursorColumn = static_cast<int16_t>(column);
    main_window::SetWeekOffsets(st.tables, st.main, st.grid);
  }
};

}  // namespace main_window_test
