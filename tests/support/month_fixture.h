// Month files spelled out record by record, independently of the writer, and a fresh program
// state over a temporary data folder for the tests that read and write them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/time_slots.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace testing_support {

// A number line of a month file: blank (or "-"), digits, blank.
inline std::string Num(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; }
// One record: day, time, text, procedure, status, visit, note.
inline std::string Rec(int day, int time, const std::string& text, int proc = 1, int status = 0, int visit = 1,
                       const std::string& note = "") {
  return Num(day) + Num(time) + text + "\r\n" + Num(proc) + Num(status) + Num(visit) + note + "\r\n";
}
inline const std::string kMonthHeader = " 100 \r\n";
inline std::string MonthFile(const std::string& records) { return kMonthHeader + records; }

class MonthFolderTest : public AppFixture {
 protected:
  // Text tables, the data folder and rows from 7:00 every `slotMinutes` minutes.
  void Prepare(int slotMinutes) {
    base::InitTextTables(st.tables);
    Connect();
    st.settings.UserData[0] = folder;
    calendar_data::BuildTimeSlotTables(st.main, "7:00", slotMinutes);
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
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder + name); }
};

}  // namespace testing_support
