/*
 * Turns the first appointment time and the slot length into row times, labels and menu items, and
 * draws or prints single calendar cells. BuildTimeSlots fills the slot tables first, because the
 * labels are cut from the texts stored there. A cell takes its text, status and procedure from the
 * month grid; ShowAppointmentCell sends it to the screen by way of LookOfCell or to the print
 * output, and either way CountsAsClinical decides whether the caller's count goes up. The window
 * may be absent: the tables and the counts are then still made and only the drawing is left out.
 */
#include "calendar_data/time_slots.h"

#include <algorithm>
#include <cmath>

#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "calendar_data/calendar_time.h"
#include "base/text.h"
#include "frame/calendar_view.h"
#include "frame/print_link.h"
#include "frame/colour_state.h"

namespace calendar_data {

using namespace base;


namespace {

constexpr int kTimeMenuItems = 13;  // newtime(0..12)
constexpr int kSlotTableSize = 23;  // rows 0..22

uint32_t Colour(const frame::ColourState& colours, int entry) { return colours.ColourTable[static_cast<size_t>(entry)]; }

// Guards the SlotNums and SlotText lookups below, since a cell of the shown week may carry a day
// that no month holds.
bool InGrid(int day, int row) {
  return day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
}

}  // namespace

void BuildTimeSlotTables(frame::MainState& m, const std::string& firstApptTime, int slotMinutes) {
  std::vector<int> starts(kSlotTableSize, 0);
  std::vector<std::string> texts(kSlotTableSize);
  int16_t first = calendar_data::TimeTextToHhmm(firstApptTime);
  texts[0] = calendar_data::HhmmToTimeText(first);
  starts[0] = first;
  // Rows 0 to SlotsPerDay - 1 get labels; the tables run two rows further, but not past row 22.
  const int last = std::min<int>(m.SlotsPerDay + 1, kSlotTableSize - 1);
  for (int i = 1; i <= last; ++i) {
    const std::string& prevText = texts[static_cast<size_t>(i - 1)];
    const int t = calendar_data::TimeTextToHhmm(prevText);
    int hours = (t / 100) * 100;
    int minutes = t - hours;
    // Carries the hour before adding, and minutes may go negative meanwhile: 7:30 plus 45 gives
    // hours 800 and minutes -30, so start is 800 - 30 + 45 = 815.
    if (minutes + slotMinutes > 59) {
      minutes -= 60;
      hours += 100;
    }
    int start = hours + minutes + slotMinutes;
    // A start below 1200 that follows a pm text is moved to the afternoon: 200 becomes 1400, while
    // 1330 stays.
    if (Right(prevText, 2) == "pm" && start < 1200) start += 1200;
    hours = (start / 100) * 100;
    // A slot longer than an hour can leave 60 minutes or more after the first carry: 7:30 plus 90
    // gives 860, which becomes 900.
    if (start - hours > 59) start = hours + 100 + (start - hours - 60);
    int16_t shown = base::ToInt16(start);
    std::string text = calendar_data::HhmmToTimeText(shown);
    starts[static_cast<size_t>(i)] = shown;
    // BuildTimeSlots looks for the colon when it cuts the label, so a text without one gets it
    // here.
    if (InStr(text, ":") == 0) text += ":00";
    texts[static_cast<size_t>(i)] = text;
  }
  frame::SetSlotTimes(m, std::move(starts), std::move(texts));
}

// With a 15 minute slot, items 0 to 2 show 0, 5 and 10, item 3 is Other because 10 is still below
// 15, and items 4 to 12 are hidden.
TimeMenuItem TimeMenuItemFor(int index, int slotMinutes) {
  const int k = index * 5;
  if (k < slotMinutes) return {StrNum(k), true};
  // The first item at or past the slot length is "Other"; the ones after it are hidden.
  if (index == 0 || (index - 1) * 5 < slotMinutes) return {"Other", true};
  return {std::string(), false};
}

void BuildTimeSlots(const frame::FrameState& fs, frame::MainState& main) {
  const frame::Settings& s = fs.settings;
  const std::string first = s.FirstApptTime.empty() ? std::string("7:00") : s.FirstApptTime;
  const int minutes = s.SlotMinutes > 0 ? s.SlotMinutes : 60;
  BuildTimeSlotTables(main, first, minutes);
  frame::CalendarView* view = main.View;
  // The tables are complete by now; only the labels and the menu depend on the window and the text
  // tables.
  if (view == nullptr || fs.tables.FillerMark.empty()) return;
  view->SetTimeLabel(0, first);
  for (int i = 1; i < main.SlotsPerDay; ++i) {
    const std::string& text = main.SlotTimeText[static_cast<size_t>(i)];
    const int p = InStr(text, ":");
    // Keeps two digits after the colon and drops the rest: 1:00pm has its colon at position 2, so
    // the four characters 1:00 are shown.
    view->SetTimeLabel(i, Left(text, p + 2));
  }
  for (int i = 0; i < kTimeMenuItems; ++i) {
    TimeMenuItem item = TimeMenuItemFor(i, minutes);
    view->SetMenuCaption({"newtime", i}, item.caption);
    view->SetMenuVisible({"newtime", i}, item.visible);
  }
}

// Positions count from 1, and 0 means not found. A slash at the end takes the place of an earlier
// /C. The length limit keeps names out: in A/Cooper the tail has 7 characters and is no mark,
// while Smith /C leaves 2.
bool HasCancelMark(const std::string& text) {
  int p = InStr(text, "/C");
  if (Right(text, 1) == "/") p = Len(text);
  return p >= 1 && Len(Mid(text, p)) <= 6;
}

CellLook LookOfCell(const std::string& slotText, int16_t status) {
  CellLook look;
  if (status > 999) {
    look.text = "Vacation";
    look.textColour = 15;
    look.vacation = true;
  } else if (slotText.empty()) {
    look.textColour = 3;
  } else {
    look.text = base::RTrim(slotText);
  }
  // Runs for vacation and empty cells too, so the last digit of the status can replace the colours
  // 15 and 3 set above: status 1001 shows Vacation in colour 24. A cancellation mark or a leading
  // dot goes before the digit. An ordinary entry with status 16 keeps the default 23.
  const long rest = base::Mod(status, 10);
  if (HasCancelMark(look.text) || Left(look.text, 1) == ".") {
    look.textColour = 26;
  } else if (rest == 1 || rest == 2 || rest == 3 || rest == 4 || rest == 7) {
    look.textColour = 24;
  }
  return look;
}

// Procedure 0, 99 to 9999 and anything below -1 do not count. A first character of > or . rules a
// cell out, and for procedure -1 an underscore does too.
bool CountsAsClinical(int16_t procedure, int16_t status, const std::string& shownText) {
  if (status > 999) return false;
  const std::string c1 = Left(shownText, 1);
  if ((procedure >= 1 && procedure <= 98) || procedure >= 10000) return c1 != ">" && c1 != ".";
  if (procedure == -1) return c1 != "_" && c1 != ">" && c1 != ".";
  return false;
}

namespace {

// Moves the cell's box down by minuteOffset minutes of the slot (-1 leaves it where it is).
void ShiftBox(frame::CalendarView* view, const frame::Settings& settings, int box, int16_t row,
              int16_t minuteOffset) {
  if (view == nullptr || minuteOffset <= -1) return;
  const int minutes = settings.SlotMinutes > 0 ? settings.SlotMinutes : 60;
  // Scales minutes to the height of the box: 15 minutes of a 60 minute slot move a box 40 high by
  // 10.
  const float shift =
      static_cast<float>(minuteOffset) * static_cast<float>(view->BoxHeight(box)) / static_cast<float>(minutes);
  // Measured from the row's time label and not from the box's present top, so drawing a cell again
  // does not push it further down.
  view->SetBoxTop(box, view->TimeLabelTop(row) + static_cast<int>(base::RoundHalfEven(shift)));
}

// The cell on the screen: its box moved, coloured and written, and `count` raised for a
// clinical appointment.
void ShowCellOnScreen(const frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& g,
                      int16_t day, int16_t column, int16_t row, int16_t& count, int16_t minuteOffset) {
  frame::CalendarView* view = m.View;
  // Boxes are numbered row by row, seven to a row, and columns start at 1: row 2, column 3 is box
  // 16.
  const int box = row * 7 + column - 1;
  ShiftBox(view, st.settings, box, row, minuteOffset);
  if (!InGrid(day, row)) {
    // No month holds this day: the box is shown empty and nothing is counted.
    if (view != nullptr) {
      view->SetBoxColours(box, Colour(st.colours, 3), Colour(st.colours, 22));
      view->SetBoxText(box, std::string());
    }
    return;
  }
  const int16_t status = g.SlotNums(day, row, calendar_data::kStatus);
  const CellLook look = LookOfCell(g.SlotText(day, row), status);
  if (view != nullptr) {
    view->SetBoxColours(box, Colour(st.colours, look.textColour), Colour(st.colours, 22));
    view->SetBoxText(box, look.text);
  }
  // Stands outside the window test, so the count is kept without a window too.
  if (CountsAsClinical(g.SlotNums(day, row, calendar_data::kProcedure), status, look.text)) ++count;
}

}  // namespace

void ShowAppointmentCell(frame::FrameState& fs, const frame::MainState& m, const MonthGrid& g, int16_t& day,
                         int16_t& column, int16_t& row, int16_t& count, int16_t& printMode, int16_t& minuteOffset) {
  if (printMode == 0) {
    ShowCellOnScreen(fs, m, g, day, column, row, count, minuteOffset);
    return;
  }
  frame::CalendarView* view = m.View;
  const int box = row * 7 + column - 1;
  ShiftBox(view, fs.settings, box, row, minuteOffset);
  // No month holds this day: nothing is printed or counted.
  if (!InGrid(day, row)) return;
  const int16_t status = g.SlotNums(day, row, calendar_data::kStatus);
  const std::string& slotText = g.SlotText(day, row);
  // A column outside the tab table prints at tab 0.
  const int tab = column >= 0 && column < static_cast<int>(fs.tables.PrintColumns.size())
                      ? fs.tables.PrintColumns[static_cast<size_t>(column)]
                      : 0;
  const std::string tabText = "[Tab(" + StrNum(tab) + ");";
  if (status > 999) {
    std::string out = tabText + "Vacation";
    frame::PrintCodedText(fs, out);
    return;
  }
  // An empty box takes its colours as in a display; its text stays.
  if (slotText.empty() && view != nullptr) view->SetBoxColours(box, Colour(fs.colours, 3), Colour(fs.colours, 22));
  std::string text = slotText.empty() ? std::string() : base::RTrim(slotText);
  const int off = column >= 0 && column < 8 && row >= 0 && row < 18
                      ? m.CellMinuteOffset[static_cast<size_t>(column)][static_cast<size_t>(row)]
                      : 0;
  // An offset of 30 minutes or more is marked with a star, and the text is cut to fit the column:
  // with tabs 14 apart, 12 characters and the star leave one blank before the next column.
  if (off > 29) {
    const auto& pc = fs.tables.PrintColumns;
    text = "*" + Left(text, pc[2] - pc[1] - 2);
  }
  std::string out = tabText + text;
  frame::PrintCodedText(fs, out);
  if (CountsAsClinical(g.SlotNums(day, row, calendar_data::kProcedure), status, text)) ++count;
}

void SyncSelectedAppointment(const frame::FrameState& st, const frame::MainState& m, const MonthGrid& grid,
                             const clients::ClientList& clients, int16_t& column) {
  // This count is thrown away, and the offset -1 keeps the box in its place, so only text and
  // colours change.
  int16_t count = 0;
  ShowCellOnScreen(st, m, grid, m.CursorDay, column, m.CursorSlot, count, -1);
  frame::CalendarView* view = m.View;
  if (view == nullptr) return;
  const int sel = m.SelectedSlot;
  const int top = view->BoxTop(sel), left = view->BoxLeft(sel);
  const int comboLeft = clients.combo->Left();
  // A second position at which the combo counts as lying over the box: with the combo at 100 and
  // box 0 being 80 wide, the selected box may also start at 136, give or take less than 1.
  const double sundayLeft = comboLeft + base::FloorWhole(0.45 * view->BoxWidth(0));
  const bool over = top == clients.combo->Top() && (left == comboLeft || std::abs(left - sundayLeft) < 1);
  // Read back from the box after the redraw above, so the combo gets the new text when the redrawn
  // cell is the selected one.
  if (over) clients.combo->SetText(view->BoxText(sel));
}

}  // namespace calendar_data
