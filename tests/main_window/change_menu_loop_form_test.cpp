// The change menu and the rest of the appointment engine driven from the calendar window by
// the command loop, off screen, on the sample practice: what the week holds at the end, a drop
// refused while a change dialog waits, and the month files written, equal to golden ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "calendar_data/month_grid.h"
#include "main_window/change_menu_run_qt.h"
#include "platform/files.h"

namespace {

using change_menu_run::Box;

std::string Golden(const std::string& name) {
  std::string bytes;
  if (!platform::ReadFileBytes(std::string(KEVRA_FIXTURES) + "/change_menu/" + name, bytes)) return "(none)";
  return bytes;
}

struct Slot {
  std::string text;
  int time = 0, status = 0, procedure = 0;
  std::string note;
};

TEST(ChangeMenuLoop, ADayOfChangesThroughTheWindowIsSavedAsExpected) {
  change_menu_run::Run run("kevra_change_loop");
  std::vector<Slot> seen;  // the cells the checks below name, at the end of the run
  const std::pair<int, int> cells[] = {
      {1, 3},  // Tuesday 11:00: typed, a quarter past, procedure C
      {0, 1},  // Monday 9:00: left by the permanent move
      {0, 3},  // Monday 11:00: the moved appointment, now weekly
      {4, 7},  // Friday 15:00: left by the drag
      {4, 4},  // Friday 12:00: the dragged appointment
      {2, 6},  // Wednesday 14:00: skipped
      {2, 8},  // Wednesday 16:00: charged no-show
      {5, 2},  // Saturday 10:00: vacation
      {4, 1},  // Friday 9:00: left for this week
      {4, 6},  // Friday 14:00: moved there, with a comment
  };
  ASSERT_TRUE(run.Play([&](main_window::CalendarWindow&) {
    const auto& g = run.st.grid;
    for (const auto& [column, row] : cells) {
      const int d = run.Monday() + column;
      seen.push_back({g.SlotText(d, row), g.SlotNums(d, row, calendar_data::kTime),
                      g.SlotNums(d, row, calendar_data::kStatus), g.SlotNums(d, row, calendar_data::kProcedure),
                      g.SlotNote(d, row)});
    }
  }));
  std::string asked;
  for (size_t i = 0; i < run.screen.dialogsAsked.size(); ++i) asked += run.screen.DialogText(i) + "\n";
  for (const auto& m : run.screen.messagesShown) asked += "message: " + m.text + "\n";
  EXPECT_EQ(run.screen.unexpected, 0) << asked;
  EXPECT_TRUE(run.screen.dialogAnswers.empty()) << run.screen.dialogAnswers.size() << " answers left";
  EXPECT_TRUE(run.screen.messageAnswers.empty());
  EXPECT_TRUE(run.st.input.EndRequested);

  // The information line named the typed client; End showed the fee, End again the client's
  // name and telephone, and Home went back to the fee.
  ASSERT_EQ(run.infoLines.size(), 4u);
  EXPECT_NE(run.infoLines[0].find("Evans P"), std::string::npos) << run.infoLines[0];
  EXPECT_EQ(run.infoLines[0].find("FEE="), std::string::npos) << run.infoLines[0];
  EXPECT_NE(run.infoLines[1].find("FEE=$120.00"), std::string::npos) << run.infoLines[1];
  EXPECT_NE(run.infoLines[2].find("Evans, Paul 217-555-0123"), std::string::npos) << run.infoLines[2];
  EXPECT_EQ(run.infoLines[3], run.infoLines[1]);

  // The drop tried while the comment waited beeped and changed nothing.
  EXPECT_EQ(run.dropsRefused, 1);
  EXPECT_EQ(run.beepsAtDrop, 1);
  EXPECT_EQ(run.slotAtRefusedDrop, ">");

  ASSERT_EQ(seen.size(), std::size(cells));
  std::string week;
  for (size_t i = 0; i < seen.size(); ++i)
    week += std::to_string(i) + ": " + seen[i].text + " " + std::to_string(seen[i].time) + " " +
            std::to_string(seen[i].status) + " " + std::to_string(seen[i].procedure) + "\n";
  SCOPED_TRACE(week);
  EXPECT_EQ(seen[0].text, "EVAP");
  EXPECT_EQ(seen[0].time, 1115);
  EXPECT_EQ(seen[0].procedure, 3);
  EXPECT_EQ(seen[1].status, 12);
  EXPECT_EQ(seen[2].text, "ANDM");
  EXPECT_EQ(seen[2].status % 10, 6);
  EXPECT_EQ(seen[3].text, ">");
  EXPECT_EQ(seen[4].text, "BAKTL");
  EXPECT_EQ(seen[4].time, 1200);
  EXPECT_EQ(seen[5].text, ">");
  EXPECT_NE(seen[5].note.find("CANC:EVAP"), std::string::npos);
  EXPECT_EQ(seen[6].text, "ANDM/CANC");
  EXPECT_EQ(seen[6].procedure, 9);
  EXPECT_EQ(seen[7].status / 1000, 1);
  EXPECT_EQ(seen[8].text, ">");
  EXPECT_EQ(seen[8].status, 10);
  EXPECT_EQ(seen[9].text, "DELR");
  EXPECT_EQ(seen[9].time, 1400);
  EXPECT_EQ(seen[9].status, 4);
  EXPECT_NE(seen[9].note.find("bring the forms"), std::string::npos);

  // February gains the holidays the loader adds; March holds every change of the run (checked
  // record by record against the sample's file).
  for (const char* name : {"FEB22.CAL", "MAR22.CAL"}) {
    SCOPED_TRACE(name);
    std::string written;
    ASSERT_TRUE(platform::ReadFileBytes(run.st.settings.DataFolder + name, written));
    if (const char* out = std::getenv("KEVRA_CHANGE_GOLDEN_OUT")) {
      std::ofstream f(std::string(out) + "/" + name, std::ios::binary);
      f << written;
    }
    EXPECT_EQ(written, Golden(name));
  }
}

}  // namespace
