// The sample practice run by the command loop: a name typed into Tuesday 10:00 and Enter, a
// client code into Monday 11:00 (the time of that client's visit a week before, so it is
// weekly), Display > Schedule Next Week, File > Save, then File > Save & Exit. The information line
// names the typed client, the weekly appointment is carried into the next week, and the month
// files written equal the golden ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "main_window/exit_and_save.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "platform/files.h"

namespace {

using main_window::LoopEntry;

constexpr int kVkReturn = 13;
constexpr int kTuesday1000 = 2 * 7 + 1;  // rows from 8:00; Tuesday is the second column
constexpr int kMonday1100 = 3 * 7;
constexpr int kFebruary = 28;            // the grid starts with February and March

std::string Golden(const std::string& name) {
  std::string bytes;
  if (!platform::ReadFileBytes(std::string(KEVRA_FIXTURES) + "/main_window/typed_entry/" + name, bytes)) return "(none)";
  return bytes;
}

class TypedEntryLoop : public main_window_test::StartedCalendar {
 protected:
  // The selection moves to `box`, the text is typed into the combo over it and Enter pressed.
  void Type(int box, const std::string& text) {
    host.events.push_back([this, box] { view.BoxGotFocus(box); });
    host.events.push_back([this, text] {
      view.combo.text = text;
      st.input.PostKey(kVkReturn, 0);
    });
  }
};

TEST_F(TypedEntryLoop, ATypedNameIsPlacedCarriedByScheduleNextWeekAndSaved) {
  // The sample enters irregular appointments by default; here an appointment at the time of
  // last week's visit is weekly, so that Schedule Next Week has one to carry.
  st.settings.UserData[53] = "Y";
  std::string infoLine;
  int16_t weeklyStatus = 0, weeklyVisit = 0;
  std::string carried;
  int16_t carriedVisit = 0;
  Type(kTuesday1000, "evans");
  host.events.push_back([&] { infoLine = screen.prompts[0]; });
  Type(kMonday1100, "delr");
  host.events.push_back([&] {
    weeklyStatus = st.grid.SlotNums(kFebruary + 14, 3, calendar_data::kStatus);
    weeklyVisit = st.grid.SlotNums(kFebruary + 14, 3, calendar_data::kVisit);
  });
  host.Command(303);  // Display > Schedule Next Week (F1)
  host.events.push_back([&] {
    // The move made March the first month of the grid.
    const int monday = st.main.WeekStartDay + st.grid.GridDayOffset;
    carried = st.grid.SlotText(monday, 3);
    carriedVisit = st.grid.SlotNums(monday, 3, calendar_data::kVisit);
    main_window::CalSave({st, st.main, st.grid, st.clients, st.sync, st.forms});
  });
  host.events.push_back([&] { screen.dialogAnswers.push_back(testing_support::Button(3)); });  // EXIT program
  host.Command(103);
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);

  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_NE(infoLine.find("Evans P"), std::string::npos) << infoLine;
  EXPECT_EQ(view.weekCaption, "Calendar for the Week of Monday, MAR 21, 2022");
  EXPECT_EQ(weeklyStatus, 6);
  EXPECT_EQ(carried, "DELR");
  EXPECT_EQ(carriedVisit, weeklyVisit + 1);
  // February was written when the move let it go, March and April by File > Save.
  for (const char* name : {"FEB22.CAL", "MAR22.CAL", "APR22.CAL"}) {
    SCOPED_TRACE(name);
    std::string written;
    ASSERT_TRUE(platform::ReadFileBytes(st.settings.DataFolder + name, written));
    if (const char* out = std::getenv("KEVRA_TYPED_GOLDEN_OUT")) {
      std::ofstream f(std::string(out) + "/" + name, std::ios::binary);
      f << written;
    }
    EXPECT_EQ(written, Golden(name));
  }
}

}  // namespace
