// The links through which the week's reconciling with the handheld reaches the appointment
// engine above it: each call reaches its own connected routine with the caller's values, the
// results it writes come back, and a call with none connected is refused rather than passing
// as if the entry had been placed or the visits numbered.
#include "handheld_merge/upper_links.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app_state.h"

namespace {

std::string seen;

void RecordPlace(const handheld_merge::AppointmentParts& /*parts*/, int16_t& day, int16_t& row, int16_t& column,
                 int16_t& mode, int16_t& boxOut, std::string& oldText) {
  seen = "place " + std::to_string(day) + "," + std::to_string(row) + "," + std::to_string(column) + " " + oldText;
  mode = 2;
  boxOut = 40;
}

void RecordFind(const handheld_merge::AppointmentParts& /*parts*/, int16_t& day, int16_t& row, int16_t& visit,
                int16_t& code, std::string& note, int16_t& procedure, bool alertBox) {
  seen = "find " + std::to_string(day) + "," + std::to_string(row) + (alertBox ? " alert" : " quiet");
  visit = 7;
  code = 3;
  note = "carried";
  procedure = 9;
}

void RecordRenumber(const handheld_merge::AppointmentParts& /*parts*/, int16_t& day, int16_t& row, int16_t& mode,
                    std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                    int16_t& lastDay, int16_t& procedure) {
  seen = "renumber " + std::to_string(day) + "," + std::to_string(row) + " mode " + std::to_string(mode) + " " +
         entry + " from " + std::to_string(number) + " procedure " + std::to_string(procedure);
  found = count = 1;
  lastRow = 5;
  lastDay = 11;
}

// Puts back whatever links were connected before the test.
struct KeepConnectedLinks {
  handheld_merge::UpperLinks before = handheld_merge::ConnectedUpperLinks();
  ~KeepConnectedLinks() { handheld_merge::ConnectUpperLinks(before); }
};

TEST(HandheldMergeUpperLinks, RunTheConnectedRoutinesAndRefuseWhenNoneIs) {
  KeepConnectedLinks keep;
  AppState st;
  handheld_merge::ConnectUpperLinks({&RecordPlace, &RecordFind, &RecordRenumber});

  int16_t day = 3, row = 4, column = 2, mode = 0, box = 0;
  std::string old = "JONES";
  handheld_merge::PlaceAppointments(st.Appointments(), day, row, column, mode, box, old);
  EXPECT_EQ(seen, "place 3,4,2 JONES");
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(box, 40);

  int16_t visit = 0, code = -1, procedure = 0;
  std::string note;
  handheld_merge::FindPreviousVisitInGrid(st.Appointments(), day, row, visit, code, note, procedure, false);
  EXPECT_EQ(seen, "find 3,4 quiet");
  EXPECT_EQ(visit, 7);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(note, "carried");
  EXPECT_EQ(procedure, 9);

  int16_t renumberMode = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
  std::string entry = "SMITH";
  handheld_merge::RenumberFollowingVisits(st.Appointments(), day, row, renumberMode, entry, found, count, visit,
                                          lastRow, lastDay, procedure);
  EXPECT_EQ(seen, "renumber 3,4 mode 1 SMITH from 7 procedure 9");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lastRow, 5);
  EXPECT_EQ(lastDay, 11);

  handheld_merge::ConnectUpperLinks({});
  seen.clear();
  EXPECT_THROW(handheld_merge::PlaceAppointments(st.Appointments(), day, row, column, mode, box, old),
               std::logic_error);
  EXPECT_THROW(handheld_merge::FindPreviousVisitInGrid(st.Appointments(), day, row, visit, code, note, procedure, true),
               std::logic_error);
  EXPECT_THROW(handheld_merge::RenumberFollowingVisits(st.Appointments(), day, row, renumberMode, entry, found, count,
                                                       visit, lastRow, lastDay, procedure),
               std::logic_error);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
