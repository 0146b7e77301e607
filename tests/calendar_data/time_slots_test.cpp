/*
 * Checks how the day's time rows are built from the first appointment time and the slot length,
 * and how one grid entry becomes a calendar cell, a piece of printed text or the text of the
 * client combo. Each case makes its own AppState and, except for printing, connects it to a fake
 * view whose labels, menu items and boxes are read afterwards. The text tables have to be
 * initialised before labels and menu can be filled, so the tests do that first, apart from the one
 * that checks what happens without them.
 */
#include "calendar_data/time_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "main_window/fake_calendar_view.h"

namespace {

using main_window_test::FakeCalendarView;

struct SlotCase {
  const char* first;
  int minutes;
  // Plain numbers with minutes in the last two digits, so steps carry at 60: 830 plus 45 minutes
  // is 915, not 875. They run on a 24-hour clock while the labels restart after 12, so 1300 is
  // labelled 1:00.
  std::vector<int> starts;            // rows 0.. as hhmm
  std::vector<std::string> labels;    // timelabel(0..)
  // The numeric items stop one step short of the slot length: 45 minutes gives 45 / 5 - 1 = 8,
  // whose caption is 40. With 90 minutes the result, 17, is past the last item, so all 13 items
  // are numeric and none is left for Other.
  int lastNumericItem;                // Time menu: items 0..this are " 0", " 5", ...
  int otherItem;                      // -1: none
};

class SlotTable : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTable, StartTimesLabelsAndTimeMenu) {
  const SlotCase& c = GetParam();
  AppState st;
  base::InitTextTables(st.tables);
  FakeCalendarView view;
  st.main.View = &view;
  st.clients.combo = &view.combo;
  st.settings.FirstApptTime = c.first;
  st.settings.SlotMinutes = static_cast<int16_t>(c.minutes);
  calendar_data::BuildTimeSlots(st, st.main);
  // Only the rows listed in the case are compared; rows beyond them are not checked.
  for (size_t i = 0; i < c.starts.size(); ++i) EXPECT_EQ(st.main.SlotStartTimes[i], c.starts[i]) << "row " << i;
  for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(view.timeLabels[i], c.labels[i]) << "label " << i;
  for (int i = 0; i <= 12; ++i) {
    // The at() lookups throw for an item that was never set, so hidden items must also have been
    // given a caption and a visibility.
    const std::pair<std::string, bool> item{view.menuCaptions.at({"newtime", i}), view.menuVisible.at({"newtime", i})};
    if (i <= c.lastNumericItem) {
      EXPECT_EQ(item.first, base::StrNum(i * 5)) << i;
      EXPECT_TRUE(item.second) << i;
    } else if (i == c.otherItem) {
      EXPECT_EQ(item.first, "Other");
      EXPECT_TRUE(item.second);
    } else {
      EXPECT_FALSE(item.second) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotTable,
    ::testing::Values(
        SlotCase{"7:00", 60, {700, 800, 900, 1000, 1100, 1200, 1300, 1400},
                 {"7:00", "8:00", "9:00", "10:00", "11:00", "12:00", "1:00", "2:00"}, 11, 12},
        SlotCase{"8:30", 45, {830, 915, 1000, 1045, 1130, 1215, 1300}, {"8:30", "9:15", "10:00", "10:45", "11:30",
                                                                        "12:15", "1:00"}, 8, 9},
        SlotCase{"7:00", 90, {700, 830, 1000, 1130, 1300}, {"7:00", "8:30", "10:00", "11:30", "1:00"}, 12, -1},
        // The first label shows the time exactly as typed in the settings.
        SlotCase{"07:00", 30, {700, 730, 800}, {"07:00", "7:30", "8:00"}, 5, 6}));

// The start times do not depend on the text tables, so row 1 is still 9:00 plus 60 minutes, while
// labels and menu stay untouched.
TEST(TimeSlots, LabelsAndMenuWaitForTheTextTables) {
  AppState st;  // text tables not initialised yet
  FakeCalendarView view;
  st.main.View = &view;
  st.clients.combo = &view.combo;
  st.settings.FirstApptTime = "9:00";
  st.settings.SlotMinutes = 60;
  calendar_data::BuildTimeSlots(st, st.main);
  EXPECT_EQ(st.main.SlotStartTimes[1], 1000);
  EXPECT_EQ(view.timeLabels[0], "");
  EXPECT_TRUE(view.menuCaptions.empty());
}

// A cell: entry text, status and procedure against its text, colour entry and count.
struct CellCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters and
  // digits only.
  const char* name;
  std::string text;
  int16_t status, procedure;
  std::string shown;
  // Index into ColourTable, not a colour value.
  int colour;
  // Whether the entry adds one to the running count. The procedure matters as well as the text:
  // _EVAP counts with procedure 4 but not with -1, and an empty slot counts with 5 or -1 but not
  // with 99.
  bool counted;
};

class CellTable : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTable, TextColourAndCount) {
  const CellCase& c = GetParam();
  AppState st;
  base::InitTextTables(st.tables);
  // Gives each entry a distinct value that contains its index, so the colour found in a cell tells
  // which entry was used.
  for (int n = 0; n < 33; ++n) st.colours.ColourTable[static_cast<size_t>(n)] = 0x1000u + static_cast<uint32_t>(n);
  FakeCalendarView view;
  st.main.View = &view;
  st.clients.combo = &view.combo;
  st.settings.SlotMinutes = 60;
  st.grid.SlotText(20, 3) = c.text;
  st.grid.SlotNums(20, 3, 3) = c.status;
  st.grid.SlotNums(20, 3, 2) = c.procedure;
  // Old text in the box proves that an empty entry clears the cell instead of leaving it as it
  // was.
  view.At(4, 3).text = "stale";
  // The count starts at 7 to show that the call adds to the caller's total rather than setting it.
  // Print 0 selects the screen, and offset -1 leaves the box where it stands.
  int16_t day = 20, column = 4, row = 3, count = 7, print = 0, offset = -1;
  calendar_data::ShowAppointmentCell(st, st.main, st.grid, day, column, row, count, print, offset);
  EXPECT_EQ(view.At(4, 3).text, c.shown);
  EXPECT_EQ(view.At(4, 3).textColour, 0x1000u + static_cast<uint32_t>(c.colour));
  EXPECT_EQ(view.At(4, 3).back, 0x1000u + 22u);
  EXPECT_EQ(count, c.counted ? 8 : 7);
  EXPECT_EQ(view.At(4, 3).top, FakeCalendarView::kRowTop + 3 * FakeCalendarView::kRowHeight);  // -1: not moved
}

// A slash gives colour 26 only near the end of the text: four characters follow it in ANDM/CANC,
// two in BAKTL01/CA and none in SMITHJONES/, but eight in AB/CDEFGHIJ, which keeps 23. A status
// above 999 replaces the text with Vacation, even when the entry is empty.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTable,
    ::testing::Values(CellCase{"Vacation", "ANDM", 1000, 1, "Vacation", 15, false},
                      CellCase{"VacationBillableCode", "", 1002, 1, "Vacation", 24, false},
                      CellCase{"EmptyWithProcedure", "", 0, 5, "", 3, true},
                      CellCase{"EmptyIndividual", "", 0, -1, "", 3, true},
                      CellCase{"EmptyNonClinical", "", 0, 99, "", 3, false},
                      CellCase{"Ordinary", "ANDM  ", 0, 1, "ANDM", 23, true},
                      CellCase{"BillableStatus", "ANDM", 12, 1, "ANDM", 24, true},
                      CellCase{"StatusSeven", "ANDM", 7, 1, "ANDM", 24, true},
                      CellCase{"NegativeStatusKeepsSign", "ANDM", -3, 1, "ANDM", 23, true},
                      CellCase{"Cancelled", "ANDM/CANC", 1, 1, "ANDM/CANC", 26, true},
                      CellCase{"CancelledCutShort", "BAKTL01/CA", 0, 1, "BAKTL01/CA", 26, true},
                      CellCase{"SlashFarFromTheEnd", "AB/CDEFGHIJ", 0, 1, "AB/CDEFGHIJ", 23, true},
                      CellCase{"TrailingSlash", "SMITHJONES/", 0, 1, "SMITHJONES/", 26, true},
                      CellCase{"NonClinicalDot", ".lunch", 0, 1, ".lunch", 26, false},
                      CellCase{"OffWeekMark", ">>", 0, 1, ">>", 23, false},
                      CellCase{"UnderscoreIndividual", "_EVAP", 0, -1, "_EVAP", 23, false},
                      CellCase{"UnderscoreNumbered", "_EVAP", 0, 4, "_EVAP", 23, true},
                      CellCase{"LargeProcedure", "EVAP", 0, 10000, "EVAP", 23, true},
                      CellCase{"NoProcedure", "EVAP", 0, 0, "EVAP", 23, false}),
    [](const ::testing::TestParamInfo<CellCase>& i) { return std::string(i.param.name); });

TEST(ShowAppointmentCell, OffsetMovesTheBoxDownByItsShareOfTheSlot) {
  // The shift is offset / minutes of 240 units: 15 / 45 * 240 = 80 and 30 / 60 * 240 = 120.
  struct Case { int minutes, offset, expectedShift; };
  for (const Case& c : {Case{60, 30, 120}, Case{60, 0, 0}, Case{45, 15, 80}, Case{30, 15, 120}}) {
    AppState st;
    base::InitTextTables(st.tables);
    FakeCalendarView view;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.settings.SlotMinutes = static_cast<int16_t>(c.minutes);
    // Starting from 0 shows that offset 0 does place the box at its row, unlike -1, which would
    // leave it at 0.
    view.At(2, 5).top = 0;
    int16_t day = 9, column = 2, row = 5, count = 0, print = 0, offset = static_cast<int16_t>(c.offset);
    calendar_data::ShowAppointmentCell(st, st.main, st.grid, day, column, row, count, print, offset);
    EXPECT_EQ(view.At(2, 5).top, FakeCalendarView::kRowTop + 5 * FakeCalendarView::kRowHeight + c.expectedShift)
        << c.minutes << "/" << c.offset;
  }
}

TEST(ShowAppointmentCell, PrintFormSendsTheTabbedText) {
  // Tab stops are 11 apart from 7, so column 7 prints at 7 + 6 * 11 = 73. A cell offset of 30 puts
  // a star before the text and 29 does not; the star takes one of the ten printed characters,
  // leaving nine of the long name.
  struct Case { int column; std::string text; int16_t status; int16_t cellOffset; std::string printed; };
  const Case cases[] = {
      {1, "ANDM", 1000, 0, "[Tab( 7);Vacation"},
      {2, "BAKTL-LONGNAME ", 0, 30, "[Tab( 18);*BAKTL-LON"},
      {3, "", 0, 30, "[Tab( 29);*"},
      {7, "DELR  ", 0, 29, "[Tab( 73);DELR"},
  };
  for (const Case& c : cases) {
    AppState st;
    base::InitTextTables(st.tables);
    st.grid.SlotText(12, 0) = c.text;
    st.grid.SlotNums(12, 0, 3) = c.status;
    st.grid.SlotNums(12, 0, 2) = 1;
    // The star depends on this stored offset, as the offset argument is -1 in all four cases. No
    // view is connected, so the printing path has to work without one.
    st.main.CellMinuteOffset[static_cast<size_t>(c.column)][0] = c.cellOffset;
    int16_t day = 12, column = static_cast<int16_t>(c.column), row = 0, count = 0, print = 1, offset = -1;
    calendar_data::ShowAppointmentCell(st, st.main, st.grid, day, column, row, count, print, offset);
    EXPECT_EQ(st.print.PageBuffer, c.printed);
    EXPECT_EQ(count, c.status > 999 ? 0 : 1) << c.printed;
  }
}

TEST(SyncSelectedAppointment, CopiesTheTextOnlyWhenTheComboLiesOverTheSelectedBox) {
  struct Case { int selected, comboLeftShift; bool overIt; };
  // Sunday's combo stands 45% of a box width left of its box.
  for (const Case& c : {Case{8, 0, true}, Case{13, -540, true}, Case{8, -541, false}, Case{8, 1320, false}}) {
    AppState st;
    base::InitTextTables(st.tables);
    FakeCalendarView view;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.main.SelectedSlot = static_cast<int16_t>(c.selected);
    st.main.CursorSlot = static_cast<int16_t>(c.selected / 7);
    st.main.CursorDay = 10;
    st.grid.SlotText(10, c.selected / 7) = "EVAP";
    st.grid.SlotNums(10, c.selected / 7, 2) = 1;
    const auto& box = view.boxes[static_cast<size_t>(c.selected)];
    view.combo.left = box.left + c.comboLeftShift;
    view.combo.top = box.top;
    view.combo.text = "typed";
    int16_t column = static_cast<int16_t>(c.selected % 7 + 1);
    calendar_data::SyncSelectedAppointment(st, st.main, st.grid, st.clients, column);
    // The box takes the grid's text in every case; only the combo depends on its position, and
    // elsewhere it keeps what was typed.
    EXPECT_EQ(view.boxes[static_cast<size_t>(c.selected)].text, "EVAP");
    EXPECT_EQ(view.combo.text, c.overIt ? "EVAP" : "typed") << c.selected << " " << c.comboLeftShift;
  }
}

}  // namespace
