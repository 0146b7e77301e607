// The links through which the handheld link reaches the month files above it: each call
// reaches its own connected routine with the caller's state and half, and a call with none
// connected is refused rather than passing as if the month had been loaded or saved.
#include "handheld_link/upper_links.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app_state.h"

namespace {

std::vector<std::string> calls;

void RecordBuild(const frame::FrameState&, frame::MainState& main) {
  calls.push_back("build " + std::to_string(main.SlotsPerDay));
}
void RecordLoad(const handheld_link::MonthLoadParts& parts, int16_t which) {
  calls.push_back("load " + std::to_string(which) + " " + std::to_string(parts.main.SlotsPerDay));
}
void RecordSave(frame::FrameState&, frame::MainState& main, calendar_data::MonthGrid&, int16_t which) {
  calls.push_back("save " + std::to_string(which) + " " + std::to_string(main.SlotsPerDay));
}

// Puts back whatever links were connected before the test.
struct KeepConnectedLinks {
  handheld_link::UpperLinks before = handheld_link::ConnectedUpperLinks();
  ~KeepConnectedLinks() { handheld_link::ConnectUpperLinks(before); }
};

TEST(HandheldLinkUpperLinks, RunTheConnectedRoutinesAndRefuseWhenNoneIs) {
  KeepConnectedLinks keep;
  AppState st;
  st.main.SlotsPerDay = 12;
  handheld_link::ConnectUpperLinks({&RecordBuild, &RecordLoad, &RecordSave});
  calls.clear();
  handheld_link::LoadCalendarFile(st.MonthLoad(), 2);
  handheld_link::SaveCalendarFile(st, st.main, st.grid, 1);
  handheld_link::BuildTimeSlots(st, st.main);
  EXPECT_EQ(calls, (std::vector<std::string>{"load 2 12", "save 1 12", "build 12"}));

  handheld_link::ConnectUpperLinks({});
  calls.clear();
  EXPECT_THROW(handheld_link::BuildTimeSlots(st, st.main), std::logic_error);
  EXPECT_THROW(handheld_link::LoadCalendarFile(st.MonthLoad(), 1), std::logic_error);
  EXPECT_THROW(handheld_link::SaveCalendarFile(st, st.main, st.grid, 1), std::logic_error);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
