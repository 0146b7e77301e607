/*
 * Runs the pending print command and acts on the one-letter answer it leaves in the main state's
 * typed text. A calendar question puts its own answer in the same place and goes round the loop
 * again, while the other letters end in a week display, a printed day range or nothing. For four
 * weeks, the months are brought in before the range is worked out. Every way out finishes the
 * print command first, and the returned entry tells the caller where its loop goes on.
 */
#include "main_window/calendar_print_link.h"

#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "main_window/month_residency.h"
#include "main_window/week_display.h"
#include "main_window/window_parts.h"
#include "printing/print_command.h"
#include "printing/print_sink.h"
#include "printing/printed_calendar.h"

namespace main_window {

namespace {

// The keys offered here are compared as letters in CalendarPrintLink, so a change to one must be
// made in both places.
constexpr const char* kCalendarQuestion =
    "Press <4> to print 4 weeks, <1> to print 1 week,  <W> for 1 Week on one sheet.";
constexpr const char* kNotPrinted =
    "The calendar was not printed: a month could not be saved to make room for the months it covers.";

// Months 0 and 13 are looked up too, so the table needs an entry on each side of the year. A month
// outside 0 to 13 counts as no days.
int Days(const base::TextTables& tables, int month) {
  return month >= 0 && month <= 13 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// The last grid day index the two months cover: 30 and 31 days give 61.
int LoadedDays(const frame::MainState& main, const base::TextTables& tables) {
  return Days(tables, main.ShownMonth) + Days(tables, main.NextMonth);
}

bool HandheldAsks(const frame::MainState& main, const calendar_data::MonthGrid& grid) {
  return main.WeekReconciled == 1 || grid.MonthLoadSyncState == 2;
}

// Worked out anew at each use, because a month load between two uses can change the fields it
// adds.
int WeekFirstIndex(const frame::MainState& main, const calendar_data::MonthGrid& grid) {
  return main.WeekStartDay + grid.GridDayOffset;
}

// The week display that ends a print (and prints the week itself when asked to); the
// calendar restarts when the display handed over to the handheld write-back.
LoopEntry ShowWeekAfterPrint(const WindowParts& parts, printing::PrintState& print, LoopState& loop) {
  const bool shown = ShowWeek(parts, print, &loop);
  printing::FinishPrintCommand(parts.frame, print);
  return shown ? LoopEntry::kTop : LoopEntry::kRestart;
}

}  // namespace

void OneWeekRange(const frame::MainState& main, const calendar_data::MonthGrid& grid, int16_t& first, int16_t& last) {
  first = static_cast<int16_t>(WeekFirstIndex(main, grid));
  last = static_cast<int16_t>(first + 6);
}

RangeResult FourWeekRange(const handheld_merge::AppointmentParts& parts, int16_t& first, int16_t& last) {
  // A week starting at index 7 would begin the range at 0, so the month before is needed; from
  // index 8 the range begins at 1 and nothing is loaded.
  if (WeekFirstIndex(parts.main, parts.grid) - 7 < 1 && !EnsurePreviousMonthLoaded(parts)) return RangeResult::kNotPrinted;
  if (HandheldAsks(parts.main, parts.grid)) return RangeResult::kHandheldWriteBack;
  // The 20 is the shown week's other 6 days plus 14 more. With 61 days loaded, a week at 41 just
  // fits and one at 42 does not.
  if (WeekFirstIndex(parts.main, parts.grid) + 20 > LoadedDays(parts.main, parts.frame.tables)) {
    if (!EnsureNextMonthLoaded(parts)) return RangeResult::kNotPrinted;
    if (HandheldAsks(parts.main, parts.grid)) return RangeResult::kHandheldWriteBack;
    // The month after comes in only from the 15th on; an earlier Monday of the second month
    // can still reach past the loaded days, and the grid holds nothing there.
    if (WeekFirstIndex(parts.main, parts.grid) + 20 > LoadedDays(parts.main, parts.frame.tables)) {
      if (!SlideMonthsForward(parts)) return RangeResult::kNotPrinted;
      if (HandheldAsks(parts.main, parts.grid)) return RangeResult::kHandheldWriteBack;
    }
  }
  // Taken only after the last load, so both ends match the grid as it now stands: a week at 8
  // gives 1 to 28.
  first = static_cast<int16_t>(WeekFirstIndex(parts.main, parts.grid) - 7);
  last = static_cast<int16_t>(WeekFirstIndex(parts.main, parts.grid) + 20);
  return RangeResult::kReady;
}

LoopEntry CalendarPrintLink(const printing::PrintCommandParts& command, const WindowParts& engine,
                            LoopState& loop) {
  frame::MainState& m = command.main;
  loop.LoopKeyCode = 0;
  frame::ForgetTypedText(m);
  printing::PrintCommand(command, m.TypedSlotText, loop.LoopKeyCode);
  m.SendToDisk(false);

  for (;;) {
    // A copy, since the question below overwrites the typed text.
    const std::string letter = m.TypedSlotText;
    if (letter == "W") {
      m.RequestWeekImage();
      return ShowWeekAfterPrint(engine, command.print, loop);
    }
    if (letter == "U") {
      // A quick summary stays on the screen until the next key.
      if (m.ReportFlags[frame::kFlagQuickSummary] != 0) break;
      m.SetReportFlag(frame::kFlagQuickStatus, 0);
      m.SetReportFlag(frame::kFlagThird, 0);
      m.SetReportFlag(frame::kFlagTotalsOnly, 0);
      return ShowWeekAfterPrint(engine, command.print, loop);
    }
    if (letter == "C") {
      loop.LoopKeyAscii = 1;
      std::string l1, l2 = kCalendarQuestion, l3, l4;
      int16_t kind = 11;
      frame::ShowDialogBox(command.frame, l1, l2, l3, l4, kind, m.TypedSlotText, loop.LoopKeyCode, loop.LoopKeyAscii);
      // Upper case lets a typed "w" match "W" on the next round; an empty or unknown answer falls
      // through and ends the command.
      frame::PostTypedText(m, base::UCase(m.TypedSlotText));
      continue;
    }
    if (letter == "4" || letter == "1") {
      int16_t first = 0, last = 0;
      RangeResult range = RangeResult::kReady;
      if (letter == "4")
        range = FourWeekRange(engine, first, last);
      else
        OneWeekRange(m, engine.grid, first, last);
      // Both ends are still 0 here, so this must return before the print.
      if (range == RangeResult::kHandheldWriteBack) {
        printing::FinishPrintCommand(command.frame, command.print);
        return LoopEntry::kHandheldWriteBack;
      }
      if (range == RangeResult::kNotPrinted) {
        command.frame.screen->MessageBox(kNotPrinted, "KEVRA", static_cast<int>(frame::kMbIconExclamation));
        break;
      }
      printing::PrintCalendar(command.Print(), engine.grid, first, last, m.TypedSlotText);
      break;
    }
    break;
  }
  printing::FinishPrintCommand(command.frame, command.print);
  return LoopEntry::kTop;
}

}  // namespace main_window
