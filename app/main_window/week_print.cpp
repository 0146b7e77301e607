/*
 * Prints the shown week as a picture of the window and supplies the pieces of the text page.
 * AskWeekPrintKind gets the user's choice. For a picture, PrintWeekPicture first prepares the
 * window, because the picture is taken from what is visible: the combo goes, covering boxes are
 * hidden and the kept prompts return. PrintPicture then saves, scales and prints it, and the
 * window is put back whether or not that worked. For the text page the week display calls the
 * small text helpers as it fills its rows.
 */
#include "main_window/week_print.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_combo.h"
#include "clients/client_list.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/calendar_view.h"
#include "frame/protocol.h"
#include "main_window/loop_state.h"
#include "platform/paths.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "base/text_tables.h"
#include "printing/print_steps.h"

namespace main_window {

namespace {

constexpr int kRows = 17;
constexpr int kOverlapTolerance = 50;  // twips a box may reach into the row below unnoticed
constexpr const char* kFormImageRefused = "WINDOWS is unable to print the graphic calendar to this type of printer.";
constexpr const char* kProblemPrinting = "There is a problem printing.";

// A slot holding a real appointment: a text, no vacation code and no continuation mark.
bool RealAppointment(const calendar_data::MonthGrid& grid, int day, int row) {
  if (day < 0 || day >= calendar_data::kGridDays) return false;
  const std::string& text = grid.SlotText(day, row);
  return !text.empty() && grid.SlotNums(day, row, calendar_data::kStatus) <= 999 && text[0] != '>';
}

// What went wrong with the picture: nothing (empty), or the message the user is shown.
std::string PrintPicture(printing::PrintState& print, frame::CalendarView& view) {
  platform::PrinterDevice* dev = printing::CommandPrinter(print);
  if (dev == nullptr) return kProblemPrinting;
  // The process id in the name keeps two running copies of the program from writing to the same
  // picture.
  const std::string path = platform::TempFolder() + "kevra_week_" + std::to_string(getpid()) + ".png";
  int width = 0, height = 0;
  // A size of zero is refused here because the scale below divides by width and height.
  if (!view.SaveWindowPicture(path, width, height) || width <= 0 || height <= 0) {
    std::remove(path.c_str());
    dev->KillDoc();
    return kProblemPrinting;
  }
  (void)dev->TakeFault();
  // The window as large as the page allows, never larger than it is.
  const double scale = std::min({1.0, static_cast<double>(dev->PageWidth()) / width,
                                 static_cast<double>(dev->PageHeight()) / height});
  std::string error;
  // A window of 1600 by 900 on a page of 1200 by 1600 gets the scale 0.75 and is drawn 1200 by
  // 675.
  if (!dev->DrawPicture(path, 0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale))) {
    // The device's own text is shown only for a kFailed fault that has one; otherwise the message
    // says that the printer cannot take the picture.
    const bool failed = dev->TakeFault() == platform::PrinterFault::kFailed && !dev->ErrorText().empty();
    error = failed ? dev->ErrorText() : kFormImageRefused;
  } else if (!dev->EndDoc()) {
    error = dev->ErrorText().empty() ? kProblemPrinting : dev->ErrorText();
  }
  // The file goes only after EndDoc, on success and failure alike, so no picture stays in the temp
  // folder.
  std::remove(path.c_str());
  if (!error.empty()) dev->KillDoc();
  return error;
}

}  // namespace

WeekPrintKind AskWeekPrintKind(frame::FrameState& st, frame::MainState& main) {
  st.dialog.SetButtons({"graphic image", "text image"});
  // Top to bottom: two empty lines, then the question on the two lowest.
  std::string l1 = "the week's calendar?", l2 = "Do you want to print a graphic image or a text image of", l3, l4;
  int16_t kind = 1001, code = 0, layout = 220;
  // The answer is a reference to the shared typed text, so it is emptied first; otherwise earlier
  // typing could be taken for the choice.
  frame::ForgetTypedText(main);
  std::string& answer = main.TypedSlotText;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  if (answer == base::Chr(27)) return WeekPrintKind::kNone;
  // Only "1" selects the picture; an answer other than that or Escape, even an empty one, gives
  // the text page.
  return answer == "1" ? WeekPrintKind::kPicture : WeekPrintKind::kText;
}

// Hides a box that holds no real appointment when it reaches over a real one in the row below, and
// returns how many were hidden. The caller has to make them visible again.
int HideBoxesOverAppointments(const frame::MainState& m, const calendar_data::MonthGrid& grid) {
  frame::CalendarView* view = m.View;
  if (view == nullptr) return 0;
  int hidden = 0;
  for (int row = 1; row < kRows; ++row) {
    const int above = (row - 1) * 7, below = row * 7;
    // The row's first box stands for all seven. A top of 1000 and a height of 300 give 1250 after
    // the tolerance, so a lower box at 1240 counts as covered and one at 1260 does not.
    if (view->BoxTop(above) + view->BoxHeight(above) - kOverlapTolerance <= view->BoxTop(below)) continue;
    for (int k = 1; k <= 7; ++k) {
      const int d = m.WeekStartDay + k - 1 + grid.GridDayOffset;
      if (RealAppointment(grid, d, row - 1) || !RealAppointment(grid, d, row)) continue;
      view->SetBoxVisible(above + k - 1, false);
      ++hidden;
    }
  }
  return hidden;
}

void PrintWeekPicture(frame::FrameState& st, const frame::MainState& main, const calendar_data::MonthGrid& grid,
                      printing::PrintState& print, clients::ClientList& clients, LoopState* loop) {
  frame::CalendarView* view = main.View;
  if (view == nullptr) return;
  clients::ClientCombo& combo = *clients.combo;
  // Read before the combo is hidden, to place it at the same height afterwards.
  const int comboTop = combo.Top();
  view->SetComboVisible(false);
  HideBoxesOverAppointments(main, grid);
  view->SetComboVisible(false);
  if (loop != nullptr) {
    st.screen->SetPrompt(1, loop->KeptPrompts[1]);
    st.screen->SetPrompt(0, loop->KeptPrompts[0]);
  }
  st.ClearFileError();
  const std::string error = PrintPicture(print, *view);
  if (!error.empty()) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    // The print command's end reports nothing more about this device.
    printing::NoteDeviceFailureShown(print);
    const int answer = st.screen->MessageBox(error, "KEVRA", static_cast<int>(frame::kMbIconStop));
    // The button the user pressed is passed on to the loop as its key code.
    if (loop != nullptr) loop->LoopKeyCode = static_cast<int16_t>(answer);
  }
  view->SetComboVisible(true);
  combo.Place(combo.Left(), comboTop);
  // Runs over boxes 0 (row 1, k 1) to 111 (row 16, k 7), the same range HideBoxesOverAppointments
  // can hide, so no list of hidden boxes is needed.
  for (int row = 1; row < kRows; ++row)
    for (int k = 1; k <= 7; ++k) view->SetBoxVisible(row * 7 + k - 8, true);
}

// Column 0 is the time column and 1 to 7 are the days; a column without an entry in PrintColumns
// gets tab 0.
std::string WeekPrintTab(const base::TextTables& tables, int column) {
  const auto& columns = tables.PrintColumns;
  const int tab = column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(column)] : 0;
  return "[Tab(" + base::StrNum(tab) + ");";
}

// Drops the last letter of an afternoon time, so "2:00pm" prints as "2:00p"; other texts,
// including an empty one, pass unchanged.
std::string PrintedRowTime(const std::string& slotTime) {
  if (base::Right(slotTime, 2) == "pm") return slotTime.substr(0, slotTime.size() - 1);
  return slotTime;
}

void PrintWeekText(const printing::PrintParts& parts, const std::string& text) { printing::PrintCodedText(parts, text); }

}  // namespace main_window
