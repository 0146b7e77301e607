/*
 * Settles the grid slots the month merge marked, then puts the gathered list of missing
 * appointments to the user. The walk picks slots with status 94 or a negative visit and gives each
 * to a SlotSettler, which renumbers visits, sets the slot's new state and normalises it. While
 * ReconcilePending is 1, slots without status 94 are instead linked to image entries and written
 * where they differ. The load request is shared with the routines called on the way, so it is kept
 * first and put back last.
 */
#include "handheld_merge/week_reconcile.h"

#include <cstdlib>

#include "base/text.h"
#include "base/slot_times.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_write_back.h"
#include "handheld_merge/month_merge.h"
#include "handheld_merge/upper_links.h"
#include "base/text_tables.h"

namespace handheld_merge {

const char* const kMissingListHead =
    "The following appointments were not in the handheld datebook and are being deleted: ";
const char* const kMissingListTail = " Click CANCEL to restore these appointments.";

using base::Chr;
using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;
using calendar_data::kEntry;
using calendar_data::kProcedure;
using calendar_data::kStatus;
using calendar_data::kTime;
using calendar_data::kVisit;

namespace {

constexpr size_t kStatusBox = 3, kTextBox = 9, kNoteBox = 11;

// Month 0 is accepted because the walk asks for LoadMonth - 1, which is 0 for January; outside 0
// to 13 there are no days.
int DaysOf(const base::TextTables& tables, int month) {
  return month >= 0 && month <= 13 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}
int16_t Abs16(int16_t v) { return static_cast<int16_t>(std::abs(static_cast<int>(v))); }

bool LiveEntry(const handheld_link::HandheldImage& image, int e) {
  return e >= 0 && static_cast<size_t>(e) < image.HandheldText.size();
}

// The entry's texts go back into its datebook row; a failure is left in the error flag.
void WriteEntryRow(const handheld_link::HandheldImage& image, handheld_link::HandheldForms& forms,
                   const frame::Settings& settings, const handheld_link::SyncState& sync, int& fileError, int e) {
  if (sync.SyncMode != 1 || static_cast<size_t>(e) >= image.HandheldRecordPos.size()) return;
  handheld_link::PilotData& f = handheld_link::UsePilotData(forms, settings);
  // The form must stand on the entry's row before the texts are set, so a failed move stops here.
  if (!f.Data1.SetAbsolutePosition(image.HandheldRecordPos[static_cast<size_t>(e)])) {
    fileError = frame::Code(frame::FileErrorCode::kFailed);
    return;
  }
  const auto& texts = image.HandheldText[static_cast<size_t>(e)];
  f.SetEntryTexts(texts[0], texts[1], "2");
  if (!handheld_link::CommitDatebookRecord(forms, settings, sync))
    fileError = frame::Code(frame::FileErrorCode::kFailed);
}

// The typed note added to a slot note behind the part separator.
std::string WithTypedNote(const frame::MainState& main, const std::string& note, const std::string& typed) {
  // With S for Chr(250) and P for the part separator, typed "..x" turns "aSbPc" into "aSbP..xc"
  // and "aSb" into "aS  P..xb". A note without S is split, and the new part goes between head and
  // tail.
  const std::string& ps = main.PartSeparator;
  const int sep = InStr(note, Chr(250));
  if (sep > 0 && InStr(sep + 1, note, ps) > 0) {
    const int at = InStr(sep + 1, note, ps);
    return Left(note, at) + typed + Mid(note, at + 1);
  }
  if (sep > 0) return Left(note, sep) + "  " + ps + typed + Mid(note, sep + 1);
  std::string head, tail;
  base::SplitEntryNote(note, head, tail);
  return head + " " + Chr(250) + "   " + ps + typed + tail;
}

// Works on one slot through day_ and row_. The engine takes both by reference; if it changes them,
// the accessors address the new slot from then on.
class SlotSettler {
 public:
  SlotSettler(const AppointmentParts& parts, int16_t day, int16_t row)
      : parts_(parts), g_(parts.grid), day_(day), row_(row) {}
  void Run();

 private:
  int16_t& Num(int field) { return g_.SlotNums(day_, row_, field); }
  std::string& Text() { return g_.SlotText(day_, row_); }
  std::string& Note() { return g_.SlotNote(day_, row_); }
  void Previous(int16_t& visit, int16_t& code, int16_t& procedure) {
    std::string note;
    handheld_merge::FindPreviousVisitInGrid(parts_, day_, row_, visit, code, note, procedure, false);
  }
  void Normalise();

  const AppointmentParts& parts_;
  calendar_data::MonthGrid& g_;
  int16_t day_, row_;
};

// Clears the negative mark from the visit and brings the text to trimmed upper case. A slot
// already in that form with visit 0, such as a fresh ">" placeholder, only has its code resolved;
// others are placed again.
void SlotSettler::Normalise() {
  Num(kVisit) = Abs16(Num(kVisit));
  const std::string t = UCase(base::RTrim(Text()));
  if (t == Text() && Num(kVisit) <= 0) {
    parts_.clients.ResolveCode(t);
    return;
  }
  Text() = t;
  parts_.clients.ResolveCode(t);
  const bool dot = !t.empty() && t[0] == '.';
  if (dot && t.size() >= 9) Note() = Mid(t, 9);
  int16_t column = static_cast<int16_t>((day_ - 1) % 7 + 1), mode = dot ? 1 : 0, box = 0;
  std::string old = t;
  handheld_merge::PlaceAppointments(parts_, day_, row_, column, mode, box, old);
  // The entry is read after the placing, which may have changed it. A note already holding
  // Chr(250) is left alone.
  const int e = Num(kEntry);
  if (LiveEntry(parts_.image, e) && InStr(parts_.image.HandheldText[static_cast<size_t>(e)][1], Chr(250)) == 0) {
    BuildHandheldNote(WriteBackOf(parts_).Note(), day_, row_, parts_.image.HandheldText[static_cast<size_t>(e)][1]);
    WriteEntryRow(parts_.image, parts_.forms, parts_.frame.settings, parts_.sync, parts_.frame.FileError, e);
  }
}

void SlotSettler::Run() {
  if (InStr(3, Note(), "..") > 0) parts_.frame.screen->Beep();
  const int16_t status = Num(kStatus);
  if (status != 93 && status != 94 && Num(kVisit) >= 0) return;
  if (status == 93 || status == 94) {
    const int16_t old = status;
    std::string typed;
    const int p = InStr(Text(), "..");
    // "SMITH..late" becomes text "SMITH" and typed "..late"; dots found at position 1 or 2 stay in
    // the text.
    if (p >= 3) {
      typed = Mid(Text(), p, 50);
      Text() = Left(Text(), p - 1);
    }
    // Taken after the typed part is cut off but before another name may be swapped in, so the slot
    // can get its own text back later.
    const std::string keptText = Text(), keptNote = Note();
    int16_t visit = Abs16(Num(kVisit));
    int16_t procedure = Num(kProcedure);
    const int e = Num(kEntry);
    const std::string handheld =
        LiveEntry(parts_.image, e) ? UCase(parts_.image.HandheldText[static_cast<size_t>(e)][0]) : "~~~";
    // For ">SMITH" + Chr(141) + "call", end is 7: SMITH becomes the slot text while visits are
    // renumbered, and the image note keeps "call".
    if (handheld != UCase(Text()) && old == 94 && LiveEntry(parts_.image, e)) {
      std::string& entryNote = parts_.image.HandheldText[static_cast<size_t>(e)][1];
      const int end = InStr(2, entryNote, Chr(141));
      if (Left(entryNote, 1) == ">" && end > 0) {
        Text() = Mid(entryNote, 2, end - 2);
        Note() = parts_.main.PartSeparator;
        handheld_link::SetImageNote(parts_.image, e, Left(Mid(entryNote, end + 1), 400));
      }
    }
    bool renumber = true;
    if (InStr(Text(), "/CA") > 0) {
      Num(kVisit) = visit;
      int16_t v = visit, code = 0, marker = 0;
      Previous(v, code, marker);
    } else if (handheld == UCase(Text()) && old == 94) {
      renumber = false;
    }
    if (renumber) {
      int16_t mode = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
      std::string entry = Text();
      handheld_merge::RenumberFollowingVisits(parts_, day_, row_, mode, entry, found, count, visit, lastRow, lastDay,
                                              procedure);
      // The renumbering may have changed the slot, so its status is read afresh. A text with "/CA"
      // stays with status 3 and procedure 9; a status still at 93 or 94 empties the slot to ">";
      // otherwise the kept texts return.
      if (InStr(keptText, "/CA") > 0) {
        Num(kStatus) = 3;
        Num(kProcedure) = 9;
      } else if (Num(kStatus) == 93 || Num(kStatus) == 94) {
        Num(kStatus) = 10;
        Num(kVisit) = 0;
        Num(kProcedure) = 0;
        Text() = ">";
      } else {
        Text() = keptText;
        Note() = keptNote;
      }
      if (!typed.empty() && InStr(3, Note(), typed) > 0) typed.clear();
    }
    // Status 94 keeps its appointment: this undoes the placeholder or the swapped-in name, then
    // numbers the slot for the kept text.
    if (old == 94) {
      Text() = keptText;
      Note() = keptNote;
      Num(kVisit) = Abs16(Num(kVisit));
      if (InStr(Text(), "/CA") == 0) {
        int16_t v = 1, code = 0, marker = 0;
        Previous(v, code, marker);
        if (!typed.empty() && InStr(3, Note(), typed) == 0) Note() = WithTypedNote(parts_.main, Note(), typed);
        // v went in as 1, so a higher number means an earlier visit was found. Its numbers are
        // taken as they are, and Normalise is skipped.
        if (v > 1) {
          Num(kVisit) = v;
          Num(kStatus) = code;
          Num(kProcedure) = marker;
          return;
        }
        // With no earlier visit the appointment counts as a first one: the setting picks status 6
        // or 4, and visit 0 becomes 1.
        Num(kStatus) = UCase(Left(parts_.frame.settings.UserData[53], 1)) == "Y" ? int16_t{6} : int16_t{4};
        if (Num(kVisit) == 0) Num(kVisit) = 1;
      }
    }
  }
  Normalise();
}

}  // namespace

// The settler gets copies, so day and slot come back unchanged.
void DropSlotMissingOnHandheld(const AppointmentParts& parts, int16_t& day, int16_t& slot) {
  if (parts.sync.SyncMode == 0) return;
  auto& m = parts.main;
  const int16_t keptDay = m.CursorDay, keptSlot = m.CursorSlot;
  m.PlaceCursor(day, slot);
  SlotSettler(parts, day, slot).Run();
  m.PlaceCursor(keptDay, keptSlot);
}

void ReconcileWeekWithHandheld(const AppointmentParts& parts, int16_t& month, int16_t& result) {
  static_cast<void>(month);
  auto& g = parts.grid;
  auto& m = parts.main;
  const auto& list = parts.merge.MissingOnHandheldList;
  if (g.LoadMode < -1 || g.LoadMode > 2 || parts.sync.SyncMode != 1) return;
  const calendar_data::LoadRequest kept = g.KeptRequest();
  // Modes 1 and 2 keep what the merge has gathered so far.
  if (g.LoadMode <= 0) parts.merge.ForgetMissing();
  int n = 0;
  // Mode 1 with NextMonthYear set walks one month. Mode 2 or a pending reconciliation adds the
  // month before, so 28 days of February and 31 of March give 59. Otherwise n stays 0 and no slot
  // is settled.
  if (g.LoadMode == 1 && m.NextMonthYear != 0) {
    n = DaysOf(parts.frame.tables, g.LoadMonth);
  } else if (g.LoadMode == 2 || m.ReconcilePending == 1) {
    n = DaysOf(parts.frame.tables, g.LoadMonth - 1) + DaysOf(parts.frame.tables, g.LoadMonth);
  }
  if (n >= calendar_data::kGridDays) n = calendar_data::kGridDays - 1;
  for (int16_t d = 1; d <= n; ++d) {
    for (int16_t r = 0; r < calendar_data::kGridRows; ++r) {
      const std::string& text = g.SlotText(d, r);
      if (text.empty() || text[0] == '>') continue;
      const int16_t status = g.SlotNums(d, r, kStatus);
      const bool marked = status == 94 || g.SlotNums(d, r, kVisit) < 0;
      if (!marked && m.ReconcilePending != 1) continue;
      if (status == 94 || m.ReconcilePending != 1) {
        int16_t day = d, row = r;
        DropSlotMissingOnHandheld(parts, day, row);
        // Renumbering may read other months through the request words.
        g.RestoreRequest(kept);
        continue;
      }
      // With 31 days in a shown December, grid day 35 becomes January 4, and year 99 rolls over to
      // 0.
      int16_t mo = m.ShownMonth, yy = static_cast<int16_t>(base::Mod(m.ShownYear, 100)), dd = d;
      if (d > DaysOf(parts.frame.tables, m.ShownMonth)) {
        dd = static_cast<int16_t>(d - DaysOf(parts.frame.tables, m.ShownMonth));
        mo = static_cast<int16_t>(mo + 1);
        if (mo > 12) {
          mo = 1;
          yy = static_cast<int16_t>((yy + 1) % 100);
        }
      }
      int16_t day = d, row = r, entry = -1, mode = -2, current = 0;
      int16_t lmo = mo, ldd = dd, lyy = yy;
      LinkSlotToHandheldEntry(WriteBackOf(parts), lmo, ldd, lyy, day, row, entry, mode, current);
      if (entry >= 0 && static_cast<size_t>(entry) < parts.image.HandheldNums.size()) {
        const auto& en = parts.image.HandheldNums[static_cast<size_t>(entry)];
        // One difference is enough for a write. An entry just past the last one is written even if
        // its contents match.
        const bool differs = entry != g.SlotNums(d, r, kEntry) ||
                             en[handheld_link::kImageDateKey] != handheld_link::ImageDateKey(mo, dd, yy) ||
                             UCase(parts.image.HandheldText[static_cast<size_t>(entry)][0]) != UCase(text) ||
                             en[handheld_link::kImageTime] != g.SlotNums(d, r, kTime) ||
                             entry == parts.image.HandheldLastEntry + 1;
        if (differs) {
          // The grid's mode is requested again after the write, because later steps still branch
          // on it.
          const int16_t keptMode = g.LoadMode;
          std::string none;
          int16_t loadMode = g.LoadMode, link = -2;
          WriteHandheldEntry(WriteBackOf(parts), none, day, row, entry, loadMode, link);
          g.RequestLoad(keptMode);
        }
      }
    }
  }
  // Every missing appointment is told, one as well as several: nothing is deleted unasked.
  if (!list.empty()) {
    const int answer = parts.frame.screen->MessageBox(kMissingListHead + list + kMissingListTail, frame::kProgramTitle,
                                                      static_cast<int>(frame::kMbOkCancel) + frame::kMbIconExclamation);
    if (answer == frame::kAnswerCancel) {
      frame::RequestReconcileRestoring(m);
      result = 1;
      if (m.ShownMonth == m.ReconcileMonth &&
          parts.frame.input.PendingCommand != frame::Code(frame::Command::kAheadOneWeek) &&
          parts.frame.input.PendingCommand != frame::Code(frame::Command::kBackOneWeek))
        frame::MarkWeekReconciled(m);
    } else if (g.LoadMode == 2) {
      // An answer other than Cancel accepts the deletion, but the slots are dropped only in mode
      // 2.
      frame::DropMissingSlots(m);
    }
    // Cleared after either answer, so the same appointments are not listed twice.
    parts.merge.ForgetMissing();
  }
  g.RestoreRequest(kept);
}

}  // namespace handheld_merge
