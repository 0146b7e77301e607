#include "main_window/week_display.h"

#include <cmath>

#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/appointment_engine.h"
#include "clients/client_list.h"
#include "frame/colour_scheme.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/shown_week.h"
#include "handheld_merge/appointment_parts.h"
#include "base/money.h"
#include "base/text.h"
#include "frame/calendar_view.h"
#include "main_window/month_residency.h"
#include "calendar_data/time_slots.h"
#include "main_window/week_print.h"
#include "main_window/schedule_next_week.h"
#include "main_window/window_parts.h"
#include "main_window/window_state.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "base/text_tables.h"

namespace main_window {

using namespace base;


namespace {

constexpr int kRows = 17;
constexpr int kTemplateBox = 119;
constexpr int16_t kScheduleNextWeekKey = 59;  // F1

int Days(const base::TextTables& tables, int month) {
  return month >= 0 && month <= 13 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

int RoundWhole(double x) { return static_cast<int>(base::RoundHalfEven(x)); }

// The last grid day index that a resident month holds.
int LastResidentDay(const base::TextTables& tables, const frame::MainState& m) {
  int last = m.ShownMonth != 0 ? Days(tables, m.ShownMonth) : 0;
  if (m.ShownMonth != 0 && m.NextMonth != 0) last += Days(tables, m.NextMonth);
  return std::min(last, calendar_data::kGridDays - 1);
}

bool StartsWith(const std::string& s, char c) { return !s.empty() && s[0] == c; }

}  // namespace

std::string WeekCaption(const base::TextTables& tables, int month, int day, int year) {
  const std::string abbr = month >= 1 && month <= 12 ? tables.MonthAbbr[static_cast<size_t>(month)] : "";
  return "Calendar for the Week of Monday, " + abbr + StrNum(day) + "," + StrNum(year);
}

std::string CountLine(int count) { return StrNum(count) + " clinical appts. scheduled for this week."; }

void WriteBillingLine(const calendar_data::EngineParts& parts, const std::string& countLine) {
  parts.editBlock.Ask(calendar_data::EditOp::kWeekBilling);
  calendar_data::EditAppointment(parts, parts.editBlock);
  parts.frame.screen->SetPrompt(1, countLine + " - " + parts.frame.screen->Prompt(1));
}

void FillPendingBillingLine(const WindowParts& parts) {
  frame::MainState& m = parts.main;
  WindowState& w = parts.window;
  if (!w.BillingLinePending) return;
  w.BillingLinePending = false;
  // A line something else has written since stays as it is, as it would have had the
  // billing been worked out with the week.
  if (parts.frame.screen->Prompt(1) != w.PendingCountLine) return;
  // The total is the one of the week as it was shown: the cursor decides which of the two
  // resident months a week over a month's end is counted in. The loop's cursor and its
  // operation in hand are left as they were.
  const int16_t kept = parts.editBlock.EditOperation, day = m.CursorDay, slot = m.CursorSlot;
  m.PlaceCursor(w.PendingCursorDay, w.PendingCursorSlot);
  WriteBillingLine(parts, w.PendingCountLine);
  m.PlaceCursor(day, slot);
  parts.editBlock.RestoreOperation(kept);
}

std::string ShownWeekDate(const frame::MainState& m) {
  return base::StrNumNoBlank(m.WeekMonth) + "/" + base::StrNumNoBlank(m.WeekStartDay) + "/" +
         base::StrNumNoBlank(m.WeekYear);
}

void SetWeekOffsets(const base::TextTables& tables, frame::MainState& m, calendar_data::MonthGrid& grid) {
  if (m.NextMonth != 0 && m.WeekMonth == m.NextMonth)
    grid.AddressSecondHalf(Days(tables, m.ShownMonth));
  else
    grid.AddressFirstHalf();
  RecomputeCursorDay(m, grid);
}

int FillWeekCells(const printing::PrintParts& parts, frame::MainState& m, const calendar_data::MonthGrid& g) {
  frame::FrameState& st = parts.frame;
  frame::CalendarView* view = m.View;
  const auto& cmo = m.CellMinuteOffset;
  frame::ForgetCellMinuteOffsets(m);
  const bool mondayResident = m.WeekMonth != 0 && (m.WeekMonth == m.ShownMonth || m.WeekMonth == m.NextMonth);
  const int lastDay = LastResidentDay(st.tables, m);
  int16_t count = 0;
  int16_t offset = 0;
  const bool printing = m.WeekImageShown == 1;
  auto clearBox = [&](int box) {
    // The text page leaves the boxes as they were.
    if (view == nullptr || printing) return;
    view->SetBoxColours(box, st.colours.ColourTable[3], st.colours.ColourTable[22]);
    view->SetBoxText(box, std::string());
  };
  for (int r = 0; r < kRows; ++r) {
    if (printing) {
      const size_t row = static_cast<size_t>(r);
      PrintWeekText(parts, WeekPrintTab(st.tables, 0) + PrintedRowTime(row < m.SlotTimeText.size() ? m.SlotTimeText[row] : ""));
    }
    for (int k = 1; k <= 7; ++k) {
      const int box = r * 7 + k - 1;
      int16_t d = static_cast<int16_t>(m.WeekStartDay + k - 1 + g.GridDayOffset);
      if (!mondayResident || d < 1 || d > lastDay) {
        // No resident month holds this day: nothing of another month may show here.
        clearBox(box);
        continue;
      }
      const int16_t t = g.SlotNums(d, r, calendar_data::kTime);
      if (t != 0) {
        int16_t slot = 0;
        const int16_t s = calendar_data::FindTimeSlot(m.SlotStartTimes, m.SlotsPerDay, t, slot);
        if (slot > 17 || slot < 0) {
          // A time outside the rows: the box is emptied so that no text of another week
          // stays in it (and none can be taken back from it).
          clearBox(box);
          continue;
        }
        offset = static_cast<int16_t>(t / 100 <= s / 100 ? t - s : t - s - 40);
      }
      const std::string& text = g.SlotText(d, r);
      const size_t kc = static_cast<size_t>(k);
      if (!text.empty() && g.SlotNums(d, r, calendar_data::kStatus) <= 999) {
        if (StartsWith(text, '>') && r >= 1) {
          if (!g.SlotText(d, r - 1).empty()) {
            if (offset != cmo[kc][static_cast<size_t>(r)]) {
              offset = cmo[kc][static_cast<size_t>(r)];
              for (int r2 = r + 1; r2 <= 16; ++r2) {
                const std::string& below = g.SlotText(d, r2);
                if (!(below.empty() || StartsWith(below, '>'))) break;
                if (base::Mod(g.SlotNums(d, r2, calendar_data::kStatus), 10) != 0) break;
                m.SetCellMinuteOffset(k, r2, offset);
              }
            }
          } else {
            m.SetCellMinuteOffset(k, r, offset);
          }
        } else if (offset != cmo[kc][static_cast<size_t>(r)] ||
                   (r < 16 && offset != cmo[kc][static_cast<size_t>(r + 1)])) {
          frame::SetColumnMinuteOffsetFrom(m, k, r, offset);
        }
      } else {
        offset = cmo[kc][static_cast<size_t>(r)];
      }
      int16_t column = static_cast<int16_t>(k), row = static_cast<int16_t>(r), print = m.WeekImageShown;
      int16_t shownOffset = offset;
      calendar_data::ShowAppointmentCell(st, m, g, d, column, row, count, print, shownOffset);
    }
    if (printing) PrintWeekText(parts, st.tables.CrText);
  }
  if (view) view->SetAlertsVisible(false);
  return count;
}

namespace {

// The common end of a display and of the picture print: the selection taken afresh.
void EndWeekDisplay(frame::FrameState& st, frame::MainState& m, clients::ClientList& clients) {
  frame::CalendarView* view = m.View;
  const int sel = m.SelectedSlot;
  m.DisplayDone();
  const int16_t silent = 1;
  calendar_data::ClearPromptAndBeep(*st.screen, silent);
  if (view) {
    view->SetBoxVisible(kTemplateBox, false);
    if (sel / 7 < 16) {
      clients.combo->SetText(view->BoxText(sel));
      frame::AskFocusAsSelection(st.dialog);
      view->SelectBox(sel);
    }
  }
}

}  // namespace

bool ShowWeek(const WindowParts& parts, printing::PrintState& print, LoopState* loop) {
  const printing::PrintParts printParts{parts.frame, print, parts.main, parts.clients,
                                        parts.record, parts.statement, parts.claimPrint};
  frame::MainState& m = parts.main;
  frame::CalendarView* view = m.View;
  m.ForgetMouseMoves();
  parts.frame.settings.MarkInfoChanged();
  m.ResetColourChoice();

  if (m.WeekImageShown == 1) {
    const WeekPrintKind kind = AskWeekPrintKind(parts.frame, parts.main);
    if (kind == WeekPrintKind::kPicture) {
      PrintWeekPicture(parts.frame, parts.main, parts.grid, print, parts.clients, loop);
      EndWeekDisplay(parts.frame, parts.main, parts.clients);
      return true;
    }
    // Escape prints nothing: the week is only shown again.
    if (kind == WeekPrintKind::kNone) m.ForgetWeekImage();
  }
  const bool printing = m.WeekImageShown == 1;

  SetWeekOffsets(parts.frame.tables, parts.main, parts.grid);
  frame::FillWeekWork(m, Days(parts.frame.tables, m.WeekMonth));
  if (m.WeekWork[6] < m.WeekWork[1]) EnsureNextMonthLoaded(parts);
  // Schedule Next Week carries the repeating appointments into the week it moved to, once:
  // a later display of the same week (a restore, a repaint) does not carry them again.
  if (!printing && frame::TakeWeekMove(m, kScheduleNextWeekKey)) CheckWeekSeries(parts);
  if (m.WeekReconciled == 1 || parts.grid.MonthLoadSyncState == 2) {
    HandheldWriteBack(parts);
    return false;
  }

  const std::string caption = WeekCaption(parts.frame.tables, m.WeekMonth, m.WeekStartDay, m.WeekYear);
  if (printing) PrintWeekText(printParts, caption + parts.frame.tables.CrText);
  if (view) view->SetWeekCaption(caption);
  if (printing) PrintWeekText(printParts, WeekPrintTab(parts.frame.tables, 0) + parts.frame.tables.WeekdayHeads[0]);
  int position = view ? RoundWhole(view->TimeLabelWidth(1)) : 0;
  if (view) {
    if (m.RepaintAll == 1) view->SetAlertsVisible(true);
    // On a fresh layout the painting shares the window's width among the day columns.
    const frame::CalendarColours colours = frame::PaintCalendarColors(
        parts.frame, m.DayColumnWidth, m.RepaintAll, m.ColourChoiceIndex, view->ScaleWidth(), position,
        parts.frame.settings.DaysShown);
    view->SetBoxColumn(kTemplateBox, view->BoxLeft(kTemplateBox), m.DayColumnWidth);
    if (m.RepaintAll == 1) view->PaintColours(colours);
  }
  for (int k = 1; k <= 7; ++k) {
    const size_t kc = static_cast<size_t>(k);
    // The text page prints the heading; the weekday captions on screen stay as they were.
    if (printing) PrintWeekText(printParts, WeekPrintTab(parts.frame.tables, k) + parts.frame.tables.WeekdayHeads[kc] + StrNum(m.WeekWork[kc]));
    if (!view) continue;
    if (!printing) view->SetWeekdayCaption(k - 1, parts.frame.tables.WeekdayHeads[kc] + ": " + StrNum(m.WeekWork[kc]));
    if (m.RepaintAll == 1) {
      const int left = position + 105;
      view->SetWeekdayColumn(k - 1, left, m.DayColumnWidth);
      for (int r = 0; r < kRows; ++r) view->SetBoxColumn(r * 7 + k - 1, left, m.DayColumnWidth);
      position = RoundWhole(left + m.DayColumnWidth);
    }
  }
  if (view && m.RepaintAll == 1) {
    view->LayOutFrame(position);
    view->SetAlertsVisible(false);
  }
  if (printing) PrintWeekText(printParts, parts.frame.tables.CrText);

  SetWeekOffsets(parts.frame.tables, parts.main, parts.grid);
  const int count = FillWeekCells(printParts, parts.main, parts.grid);

  const int sel = m.SelectedSlot;
  if (view) {
    parts.clients.combo->SetText(view->BoxText(sel));
    int left = view->BoxLeft(sel);
    if (sel % 7 == 6) left -= static_cast<int>(base::FloorWhole(0.45 * view->BoxWidth(0)));
    parts.clients.combo->Place(left, view->BoxTop(sel));
  }
  // The shown week is the week that a restart, a jump and a user switch start from.
  frame::SetWeekToShow(parts.frame.tables, ShownWeekDate(parts.main));
  int16_t which = 1;
  calendar_data::ClearCalendarPrompts(*parts.frame.screen, which);
  if (printing) {
    // The page ends with the count; the display ends here, the prompt lines stay as they were.
    PrintWeekText(printParts, parts.frame.tables.CrText);
    PrintWeekText(printParts, CountLine(count));
    PrintWeekText(printParts, print.FormFeed);
    m.ForgetWeekImage();
    return true;
  }
  // The engine writes the week's billing line; the count goes in front of it. At the start
  // the line waits for the week's first paint (FillPendingBillingLine).
  WindowState& w = parts.window;
  w.BillingLinePending = frame::TakePaintWeekFirst(m);
  if (w.BillingLinePending) {
    w.PendingCountLine = CountLine(count);
    w.PendingCursorDay = m.CursorDay;
    w.PendingCursorSlot = m.CursorSlot;
    parts.frame.screen->SetPrompt(1, w.PendingCountLine);
  } else {
    WriteBillingLine(parts, CountLine(count));
  }
  if (view) view->ShowWindow();
  EndWeekDisplay(parts.frame, parts.main, parts.clients);
  parts.editBlock.Ask(calendar_data::EditOp::kSlotInfo);
  calendar_data::EditAppointment(parts, parts.editBlock);
  return true;
}

}  // namespace main_window
