// A fresh program state over a temporary data folder with a scripted screen, and month files
// spelled out record by record.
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

namespace main_window_test {

// One record of a month file: day, time, text, procedure, status, visit, note.
inline std::string Num(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; }
inline std::string Rec(int day, int time, const std::string& text, int proc = 1, int status = 0, int visit = 1,
                       const std::string& note = "") {
  return Num(day) + Num(time) + text + "\r\n" + Num(proc) + Num(status) + Num(visit) + note + "\r\n";
}
inline std::string MonthFile(const std::string& records) { return " 100 \r\n" + records; }

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kevra_mw_XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    folder = std::string(made) + "/";
    frame::InitTextTables(st.tables);
    st.settings.DataFolder = folder;
    st.settings.UserData[0] = folder;
    st.settings.SlotMinutes = 60;
    st.screen = &screen;
    main_window::BuildTimeSlotTables(st, "7:00", 60);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
    std::ofstream f(folder + name, std::ios::binary);
    f << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream f(folder + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  AppState st;
  testing_support::ScriptedScreen screen;
  std::string folder;
};

}  // namespace main_window_test
