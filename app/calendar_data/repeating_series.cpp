/*
 * Fills a slot by looking back along the same row and carrying forward the appointment found in an
 * earlier week, and holds the question put to the user when a slot is already booked. The walk
 * checks the slot's own code, picks a source in the grid or in an earlier month loaded into the
 * PrevSlot tables, and lets the source's code decide whether to copy, look further back or stop.
 * The weeks distance, EngineMode, SeriesCountFlag and LoadMode are changed on the way and stay
 * changed for the caller. The handheld is written once, after the walk has ended.
 */
#include "calendar_data/repeating_series.h"

#include "calendar_data/appointment_alerts.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_reload.h"
#include "calendar_data/visit_numbering.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_write_back.h"
#include "base/dates.h"
#include "base/text.h"

namespace calendar_data {

namespace {

using base::Chr;
using base::StrNum;

// Grid indexes run on past the shown month: up to this count they are its days, above it the next
// month's, so index 33 in a 31-day month is the 2nd.
int ShownDays(const frame::WeekView& m) { return base::DaysInMonth(m.ShownMonth, m.ShownYear); }

// The slot a repeating appointment is copied from, `weeks` weeks back.
struct SeriesSource {
  TextTable& text;
  TextTable& note;
  NumberTable& nums;
  int day;      // its day in the tables
  bool inGrid;  // the tables are the grid's, not the other month's
};

// Copies the source's appointment (status `s`) into the slot at day and row, whose status
// was `fillCode`: not when it is the same client (a visit number out of step is pointed out)
// or when the user keeps what is booked there. True when the slot took the copy.
bool CopySourceVisit(const handheld_merge::AppointmentParts& parts, WeekWorkArray& work, int16_t& day, int16_t& row,
                     int16_t fillCode, int16_t s, const SeriesSource& src) {
  auto& g = parts.grid;
  const std::string& text = g.SlotText(day, row);
  const int16_t srcVisit = src.nums(src.day, row, kVisit);
  if (src.text(src.day, row) == text) {
    if (!text.empty() && text[0] == '.') return false;
    const int16_t own = g.SlotNums(day, row, kVisit);
    // The same client should be exactly one visit further on: a source at visit 4 expects 5 here.
    // Source codes of 10 and above and negative visit numbers are not compared.
    if (own != srcVisit + 1 && s < 10 && own >= 0) {
      parts.frame.screen->Beep();
      frame::AskDialog(parts.frame, "Check visit # for " + base::RTrim(text) + ".  Press <ENTER> to continue.", "", "",
                       "", 11, "", 0, 1);
    }
    return false;
  }
  int16_t k = 1;
  const int16_t lead = base::LeadingDigits(fillCode, k);
  const bool ask = src.inGrid ? !(fillCode == 0 || (fillCode < 1000 && lead == 1)) : !(fillCode == 0 || lead == 1);
  if (ask) {
    std::string answer;
    // With dayOfMonth 0, CheckDoubleBooking works out the date from day and adds 10 to the code
    // when the booking is kept: 6 becomes 16, which is not asked about again.
    int16_t dayOfMonth = 0, firstPass = 0, askedMonth = 0;
    CheckDoubleBooking(parts.frame, g, parts.main, work, dayOfMonth, firstPass, askedMonth, day, row, answer);
    // For codes it does not ask about, CheckDoubleBooking leaves answer untouched, so an empty
    // answer also keeps what is booked.
    if (answer.empty() || answer == Chr(13) || answer == "1") return false;
  }
  g.SlotNums(day, row, kTime) = src.nums(src.day, row, kTime);
  g.SlotText(day, row) = src.text(src.day, row);
  int16_t procedure = src.nums(src.day, row, kProcedure);
  if (g.SlotNums(day, row, kStatus) == 0) g.SlotNums(day, row, kStatus) = s;
  if (src.inGrid) {
    // Within the grid only a source at visit 1 swaps procedure 7 for the default; a source from
    // another month does so at any visit number.
    if (srcVisit == 1 && procedure == 7) procedure = parts.frame.settings.DefaultProcedure;
  } else {
    if (procedure == 7) procedure = parts.frame.settings.DefaultProcedure;
    int16_t& code = g.SlotNums(day, row, kStatus);
    // Codes 15 to 19 lose their tens when the series comes over from another month, so 16 goes on
    // as 6.
    if (code >= 15 && code <= 19) code = static_cast<int16_t>(code - 10);
  }
  g.SlotNums(day, row, kProcedure) = procedure;
  // For a source outside the grid this number stands, since the renumbering below is skipped.
  int16_t visit = static_cast<int16_t>(srcVisit + 1);
  g.SlotNums(day, row, kVisit) = visit;
  std::string note = src.note(src.day, row);
  CarryNoteWithAlert(parts.frame, note, visit, GridDateText(parts.main, parts.frame.tables, day),
                     base::RTrim(g.SlotText(day, row)));
  g.SlotNote(day, row) = note;
  if (src.inGrid && g.SlotNums(day, row, kStatus) >= 2) {
    // Renumbered from the client's actual previous visit (several visits a week may lie
    // in between); its alert was shown just above.
    int16_t code = 0, previousProcedure = 0;
    std::string previousNote;
    FindPreviousVisitInGrid(parts, day, row, visit, code, previousNote, previousProcedure, false);
  }
  return true;
}

}  // namespace

void CheckDoubleBooking(frame::FrameState& st, MonthGrid& g, const frame::MainState& m, WeekWorkArray&,
                        int16_t& dayOfMonth, int16_t& firstPass, int16_t& month, int16_t& day, int16_t& row,
                        std::string& answer) {
  int16_t& code = g.SlotNums(day, row, kStatus);
  const int tens = code / 10;
  // The caller's answer is left as it came, so it needs a starting value that cannot be taken for
  // a reply.
  if (tens == 1 || tens > 9) {
    dayOfMonth = 0;
    return;
  }
  for (;;) {
    // Taken before dayOfMonth is filled in, so it is zero only when the caller passed no date; a
    // caller with a date of its own gets no 10 added to the slot's code.
    firstPass = dayOfMonth;
    if (dayOfMonth == 0) {
      if (day > ShownDays(m)) {
        month = m.NextMonth;
        dayOfMonth = static_cast<int16_t>(day - ShownDays(m));
      } else {
        month = m.ShownMonth;
        dayOfMonth = day;
      }
    }
    const std::string time = row >= 0 && static_cast<size_t>(row) < m.SlotTimeText.size()
                                 ? m.SlotTimeText[static_cast<size_t>(row)]
                                 : std::string();
    st.dialog.SetButtons({"Leave appointment as scheduled (Default)", "Reschedule"});
    std::string line1, line2 = "Someone is already scheduled for" + StrNum(month) + "/" + StrNum(dayOfMonth) + " at " +
                               time + ".",
                       line3, line4;
    int16_t kind = 11, code2 = 0, layout = 20;
    frame::ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code2, layout);
    if (answer == Chr(13) || answer == "1") {
      if (firstPass == 0) code = static_cast<int16_t>(code + 10);
      break;
    }
    if (answer == "2" || answer == Chr(27)) break;
  }
  dayOfMonth = 0;
}

void WalkRepeatingSeries(const handheld_merge::AppointmentParts& parts, WeekWorkArray& work, int16_t& weeks,
                         int16_t& day, int16_t& row, int16_t& offset) {
  auto& g = parts.grid;
  auto& m = parts.main;
  auto& engine = parts.engine;
  bool copied = false;

  // Restart looks again at the distance step has already set. EvenDistance allows one more look if
  // weeks is odd. Finish ends the walk.
  enum class Next { Restart, EvenDistance, Finish };
  auto step = [&]() -> Next {
    // Once a week without a carried appointment was met, only even distances count: 3 becomes 4.
    if (weeks % 2 != 0 && engine.SeriesCountFlag == 1) ++weeks;
    const int16_t fillCode = g.SlotNums(day, row, kStatus);
    // Negative codes, 1 to 3, 14 and 1000 upward are not filled; this is settled before a month is
    // loaded.
    if (!(fillCode == 0 || (fillCode >= 4 && fillCode <= 999 && fillCode != 14))) return Next::Finish;
    engine.EngineMode = 0;

    // The source slot, `weeks` weeks back.
    bool inGrid = true;
    int d = day;
    int16_t month = day > ShownDays(m) ? m.NextMonth : m.ShownMonth, year = m.ShownYear;
    // Index 1 is the shown month's first day even when day lies in the next month, so the month
    // count starts from the shown month on leaving the grid. Day 3 one week back gives -4, which
    // after a 31-day month is the 27th.
    for (int w = 0; w < weeks; ++w) {
      d -= 7;
      if (d > 0) continue;
      if (inGrid) month = m.ShownMonth;
      inGrid = false;
      if (--month < 1) {
        month = 12;
        --year;
      }
      d += base::DaysInMonth(month, year);
    }
    if (inGrid) {
      g.LoadMode = 1;
    } else {
      g.LoadMonth = month;
      g.LoadYear = year;
      g.LoadMode = 3;
      ReloadMonthWithHandheld(parts, offset);
      // Set again after the reload because the handheld write at the end passes LoadMode on.
      g.LoadMode = 3;
      if (d >= kOtherDays) return Next::Finish;
    }
    TextTable& srcText = inGrid ? g.SlotText : g.PrevSlotText;
    TextTable& srcNote = inGrid ? g.SlotNote : g.PrevSlotNote;
    NumberTable& srcNums = inGrid ? g.SlotNums : g.PrevSlotNums;
    const int16_t s = srcNums(d, row, kStatus);
    if (s == 0) {
      engine.SeriesCountFlag = 1;
      return Next::EvenDistance;
    }
    if (s >= 1000) {
      ++weeks;
      return Next::Restart;
    }
    int ones = s;
    // Splits the code into tens and ones: 16 gives EngineMode 1 and ones 6, 125 gives 12 and 5.
    // Below 10, EngineMode stays 0.
    if (s >= 10) {
      engine.EngineMode = static_cast<int16_t>(s / 10);
      ones = s % 10;
    }
    bool copy = false;
    if (s < 0 || ones == 0 || ones == 9) {
      if (engine.EngineMode == 1 || engine.EngineMode > 11) {
        ++weeks;
        return Next::Restart;
      }
      engine.SeriesCountFlag = 1;
      return Next::EvenDistance;
    }
    switch (ones) {
      case 1:
      case 2:
      case 3:
      case 7:
        engine.SeriesCountFlag = 1;
        return Next::EvenDistance;
      case 4:
        if (engine.EngineMode == 1) {
          ++weeks;
          return Next::Restart;
        }
        return engine.SeriesCountFlag == 1 ? Next::Finish : Next::EvenDistance;
      case 5:
        if (weeks % 2 != 0) {
          // An odd distance from an every-other-week visit is that client's off week. Only an
          // empty slot is marked, and the even distance is still tried, so a visit found there can
          // replace the mark.
          if (g.SlotText(day, row) == g.EmptySlotText) g.SlotText(day, row) = g.EmptySlotText + ">>";
          return Next::EvenDistance;
        }
        copy = true;
        break;
      case 6:
        // Code 6 is not carried across a gap: the flag says a nearer week had no appointment to
        // carry.
        if (engine.SeriesCountFlag == 1 || (fillCode >= 10 && fillCode <= 13)) return Next::Finish;
        copy = true;
        break;
      default:  // 8
        copy = true;
        break;
    }
    if (!copy) return Next::Finish;

    if (CopySourceVisit(parts, work, day, row, fillCode, s, {srcText, srcNote, srcNums, d, inGrid})) copied = true;
    return Next::Finish;
  };

  for (;;) {
    const Next next = step();
    if (next == Next::Restart) continue;
    // At an even distance EvenDistance ends the walk, which keeps a row without a source from
    // being searched back without limit.
    if (next == Next::EvenDistance && weeks % 2 != 0) {
      ++weeks;
      continue;
    }
    break;
  }

  // An off-week mark alone sets no copied flag and so is not sent to the handheld.
  if (copied && parts.sync.SyncMode > 0) {
    std::string none;
    int16_t entry = g.SlotNums(day, row, kEntry) < 0 ? int16_t{-1} : g.SlotNums(day, row, kEntry);
    int16_t mode = g.LoadMode, result = 0;
    handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts), none, day, row, entry, mode, result);
    g.SlotNums(day, row, kEntry) = entry;
  }
}

}  // namespace calendar_data
