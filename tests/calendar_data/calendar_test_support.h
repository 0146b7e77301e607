// A fresh program state over a temporary data folder, a scripted screen and the half-hour
// rows from 7:00 that the month-file tests use.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app_state.h"
#include "frame/text_tables.h"
#include "main_window/time_slots.h"
#include "support/scripted_screen.h"

namespace calendar_test {

// One record as the month file holds it, spelled out independently of the writer:
// numbers as blank (or "-"), digits, blank.
inline std::string Num(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; }
inline std::string Rec(int day, int time, const std::string& text, int proc, int status, int visit,
                       const std::string& note) {
  return Num(day) + Num(time) + text + "\r\n" + Num(proc) + Num(status) + Num(visit) + note + "\r\n";
}
inline const std::string kHeader = " 100 \r\n";

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kevra_cal_XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    folder = std::string(made) + "/";
    frame::InitTextTables(st.tables);
    st.settings.DataFolder = folder;
    st.settings.UserData[0] = folder;
    st.screen = &screen;
    main_window::BuildTimeSlotTables(st, "7:00", 30);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream f(folder + name, std::ios::binary);
    f << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream f(folder + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder + name); }

  // The shown month and the month after it, as the loader leaves them.
  void ShowMonths(int month, int year) {
    st.main.ShownMonth = static_cast<int16_t>(month);
    st.main.ShownYear = static_cast<int16_t>(year);
    st.main.NextMonth = static_cast<int16_t>(month == 12 ? 1 : month + 1);
    st.main.NextMonthYear = static_cast<int16_t>(month == 12 ? year + 1 : year);
    st.tables.MonthDays[2] = st.main.NextMonthYear % 4 == 0 ? 29 : 28;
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

  AppState st;
  testing_support::ScriptedScreen screen;
  std::string folder;
};

}  // namespace calendar_test
