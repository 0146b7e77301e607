// The month load meeting the handheld image: which stretch of the image's chain belongs to
// the month, the question about a thin image, each record merged with its entry, and the
// entries no record took written into the grid.
#include <string>

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_loader.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "handheld_link/handheld_image.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/entry_write_back.h"
#include "handheld_merge/month_merge.h"

namespace calendar_data {

using namespace base;

// Keeps a cursor, current_, on the image's chain for the loaded month while the month file's
// records are placed; the chain stops where an entry's month or year differs from that of head_.
// HandheldRange has to come first, as it picks the year slot, the head and the sync state, and
// HandheldProbe then judges the chain once the file is read. MergeRecord moves the cursor on as
// records take entries, and AddRestOfChain goes on from where it stopped. chainEnded_ says that no
// entry is left to offer.
int MonthLoader::NextInMonth(int e) const {
  const int next = N(e)[handheld_link::kImageNext];
  if (next < 0 || static_cast<size_t>(next) >= image_.HandheldNums.size()) return -1;
  if (N(next)[handheld_link::kImageMonth] != N(head_)[handheld_link::kImageMonth] ||
      N(next)[handheld_link::kImageYear] != N(head_)[handheld_link::kImageYear])
    return -1;
  return next;
}

// Runs before the files are named, so a LoadMonth or LoadYear changed here decides which month
// file is read. The early returns leave yearSlot_ unset, and the later steps take a negative
// yearSlot_ to mean there is no chain to work on.
void MonthLoader::HandheldRange() {
  auto& sync = sync_;
  auto& m = main_;
  if (mode_ == 4 && sync.SyncMode == 0) sync.ResumeChosenLink();
  const base::DateTime today = fs_.clock.Now();
  // Positive for past months: in March 2024 a load of January 2024 gives (24 * 12 + 3) - (24 * 12
  // + 1) = 2, which is in range while MonthsBack is at least 2.
  const int distance = ((today.year % 100) * 12 + today.month) - ((g_.LoadYear % 100) * 12 + g_.LoadMonth);
  if (distance < -fs_.settings.MonthsAhead || distance > fs_.settings.MonthsBack) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  if (sync.SyncMode < 1) {
    // State 2, as a mode 4 load sets it, outlasts a load with no sync running.
    if (g_.MonthLoadSyncState != 2) g_.MonthLoadSyncState = 0;
    return;
  }
  g_.MonthLoadSyncState = 1;
  if (mode_ == 1 && m.ShownMonth >= 1 && m.ShownMonth <= 12) {
    g_.LoadMonth = m.ShownMonth;
    g_.LoadYear = m.ShownYear;
  }
  const int slot = handheld_link::YearSlot(image_, g_.LoadYear % 100);
  if (slot < 0 || slot > 2 || g_.LoadMonth < 1 || g_.LoadMonth > 12) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  yearSlot_ = slot;
  if (mode_ == 4) g_.MonthLoadSyncState = 2;
  head_ = image_.HandheldChainHead[static_cast<size_t>(g_.LoadMonth)][static_cast<size_t>(slot)];
  const bool entryZeroHere = !image_.HandheldNums.empty() && image_.HandheldLastEntry >= 0 &&
                             N(0)[handheld_link::kImageMonth] == g_.LoadMonth &&
                             N(0)[handheld_link::kImageYear] == g_.LoadYear % 100;
  if (mode_ != 4 && head_ < 0 && !entryZeroHere) g_.MonthLoadSyncState = 0;
  current_ = head_;
  if (head_ < 0) chainEnded_ = true;
  // Image times are compared as plain numbers, so the colon goes: "8:30" becomes "830" and then
  // 830. WalkChain and AddRestOfChain pass over entries earlier than this.
  std::string first = fs_.settings.UserData[70];
  const int colon = base::InStr(first, ":");
  if (colon > 0) first = base::Left(first, colon - 1) + base::Mid(first, colon + 1);
  firstSlotTime_ = static_cast<int>(base::Val(first));
}

// Sets chainState_ before the first record is placed. It stays 1 only if the chain starts with two
// entries of one month and year and HandheldEntryCount is at least 4; a lone entry of the loaded
// month gives 0, an empty chain -1.
void MonthLoader::HandheldProbe(bool fileRead, size_t bytes) {
  if (yearSlot_ < 0 || !fileRead) return;
  chainState_ = g_.MonthLoadSyncState;
  if (chainState_ == 1) {
    if (head_ < 0) {
      chainState_ = -1;
    } else if (N(head_)[handheld_link::kImageNext] < 0) {
      chainState_ = N(head_)[handheld_link::kImageMonth] == g_.LoadMonth ? 0 : -1;
    } else {
      const int second = N(head_)[handheld_link::kImageNext];
      if (N(second)[handheld_link::kImageMonth] != N(head_)[handheld_link::kImageMonth] ||
          N(second)[handheld_link::kImageYear] != N(head_)[handheld_link::kImageYear] ||
          image_.HandheldEntryCount < 4)
        chainState_ = -1;
    }
  }
  if (mode_ == 4) {
    g_.MonthLoadSyncState = 2;
  } else if (bytes < 10) {
    // A file this short brings state 1 without the question, even where HandheldRange had settled
    // on 0.
    g_.MonthLoadSyncState = 1;
  } else if (GridMode() && chainState_ < 1 && sync_.SyncMode == 1 && g_.MonthLoadSyncState == 1) {
    ThinMonthQuestion();
  }
}

// A month whose MonthState is already 1 or 2 is not asked about again; its load just gets state 0.
// Otherwise "No" ends in state 4, or 0 if the user then quits, "Do nothing" in 0, and "Yes" in 1
// once confirmed.
void MonthLoader::ThinMonthQuestion() {
  if (MonthState() != 0) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  const std::string mon = fs_.tables.MonthAbbr[static_cast<size_t>(g_.LoadMonth)];
  const int yy = g_.LoadYear % 100;
  const std::string yyText = (yy < 10 ? "0" : "") + std::to_string(yy);
  for (;;) {
    fs_.dialog.SetButtons({"No, sync all entries to handheld", "Yes", "Do nothing"});
    // The message reads from the last text argument back to the first, so rewording it means
    // keeping that reversed order.
    const frame::DialogReply reply = frame::AskDialog(
        fs_,
        "WARNING: Clicking 'Yes' will delete all entries for this month in the KEVRA calendar but not on the "
        "Handheld! ",
        " in the KEVRA calendar for the month of " + mon + "/" + yyText + "?",
        " contains very few entries. Does this mean that there should be very few entries ",
        "The palm pilot calendar data file for the month of " + mon + "/" + yyText, 1001, "", 0, 330);
    const std::string& a = reply.answer;
    if (a == "1" || a == "N" || a == "n") {
      g_.MonthLoadSyncState = 4;
      const auto& heads = image_.HandheldChainHead;
      const bool blank = heads[static_cast<size_t>(g_.LoadMonth)][1] == handheld_link::kEndOfList ||
                         (g_.LoadMonth == 12 && heads[12][0] == handheld_link::kEndOfList && fs_.clock.Now().month == 1);
      if (blank &&
          Ask("The KEVRA calendar for the month of " + mon +
                  " appears to be blank. No entries will be transferred to it unless it has at least one entry. Do "
                  "you want to quit?",
              frame::kMbYesNo) == frame::kAnswerYes) {
        // The month is read as it stands and the program leaves the normal way, saving first.
        g_.MonthLoadSyncState = 0;
        // Only noted here: FinishGridHalf acts on it after the holidays and the month state are
        // written, and closes the batch before leaving.
        quitAfterLoad_ = true;
      }
      return;
    }
    if (a.empty() || a == base::Chr(27) || a == "3" || reply.code == 1) {
      g_.MonthLoadSyncState = 0;
      return;
    }
    // Reached by any answer not caught above, not just "2". Refusing goes round to the first
    // question again.
    if (Ask("REPEAT WARNING: This will delete all entries in the KEVRA calendar for the month of " + mon +
                " not also on the Handheld! Are you sure you want to proceed?",
            frame::kMbYesNo) == frame::kAnswerYes) {
      g_.MonthLoadSyncState = 1;
      return;
    }
  }
}

// Moves the cursor to the next entry that has text and is not earlier than the first slot: with
// firstSlotTime_ 800, entries at 700 and 730 are passed and 900 is taken. With moved false the
// chainState_ from HandheldProbe is kept, unless the chain runs out.
void MonthLoader::WalkChain(bool moved) {
  int e = current_;
  for (;;) {
    const int next = NextInMonth(e);
    if (next < 0) {
      chainEnded_ = true;
      chainState_ = -1;
      return;
    }
    e = next;
    if (EntryText(e).empty()) continue;
    // Set for too early entries as well, so at the chain's end the cursor rests on an entry
    // already passed; chainEnded_ is what keeps AddRestOfChain from placing it.
    current_ = e;
    if (moved) chainState_ = 0;
    if (N(e)[handheld_link::kImageTime] >= firstSlotTime_) return;
  }
}

// Offers one placed record to the merge, against the entry under the cursor. A month whose state
// is 2 is not merged at all: its records are only linked to the entries they match.
void MonthLoader::MergeRecord(const MonthRecord& r, int day, int row) {
  if (!Syncing()) return;
  if (yearSlot_ >= 0 && MonthState() == 2) {
    LinkPushedRecord(r, day, row);
    return;
  }
  if (mode_ == 4) current_ = -1;
  handheld_merge::MergeRequest rq;
  rq.recordTexts = {r.text, r.note};
  rq.recordNums = {r.time, r.visit, r.procedure, r.status, r.day};
  rq.syncState = g_.MonthLoadSyncState;
  rq.chainHead = static_cast<int16_t>(head_);
  // One record may use up several entries. When both are done the cursor walks on for the next
  // record; when only the entry is done, the following entry is tried against this same record;
  // any other result leaves the cursor where the merge put it.
  for (;;) {
    rq.dayIndex = static_cast<int16_t>(day);
    rq.row = static_cast<int16_t>(row);
    rq.entry = static_cast<int16_t>(current_);
    rq.mode = mode_;
    rq.chainState = chainState_;
    rq.resultWord = 0;
    handheld_merge::MergeHandheldMonth(parts_, merge_, rq);
    current_ = rq.entry;
    chainState_ = rq.chainState;
    if (rq.resultWord == handheld_merge::kMergeBothDone) {
      WalkChain();
      return;
    }
    if (rq.resultWord != handheld_merge::kMergeEntryDone) return;
    int next = NextInMonth(current_);
    while (next >= 0 && EntryText(next).empty()) next = NextInMonth(next);
    if (next >= 0) {
      current_ = next;
      chainState_ = 0;
      continue;
    }
    chainEnded_ = true;
    chainState_ = -1;
    // With the chain used up, a grid record still without an entry goes round once more, now with
    // chainState_ -1, so that the merge can settle it alone.
    if (!GridMode() || g_.SlotNums(day, row, kEntry) >= 0) return;
  }
}

void MonthLoader::LinkPushedRecord(const MonthRecord& r, int day, int row) {
  if (!GridMode()) return;
  int16_t month = g_.LoadMonth, dom = base::ToInt16(base::Mod(r.day, 100)), year = g_.LoadYear;
  int16_t d = static_cast<int16_t>(day), rr = static_cast<int16_t>(row), entry = -1, head = -1,
          mode = handheld_merge::kSlotMode, found = -1;
  {
    // The image search runs only while FillerMark is set.
    const frame::FillerMarkScope searching(fs_.tables, " ");
    handheld_merge::ComputeHandheldEntryTime(image_, g_, main_, fs_.tables,
                                             month, dom, year, d, rr, entry, head, mode, found);
  }
  if (found < 0 || static_cast<size_t>(found) >= image_.HandheldNums.size()) return;
  // A slot without a time of its own counts as starting at its row's time, which is then compared
  // with the entry's.
  int16_t time = g_.SlotNums(day, row, kTime);
  if (time == 0) time = static_cast<int16_t>(main_.SlotStartTimes[static_cast<size_t>(row)]);
  const auto& n = N(found);
  // The search result is taken only if time, day, month and two-digit year all agree; otherwise
  // the slot stays unlinked.
  if (n[handheld_link::kImageTime] == time && n[handheld_link::kImageDay] == base::Mod(r.day, 100) &&
      n[handheld_link::kImageMonth] == g_.LoadMonth && n[handheld_link::kImageYear] == g_.LoadYear % 100) {
    current_ = found;
    g_.SlotNums(day, row, kEntry) = found;
    g_.SlotNums(day, row, kLinked) = 1;
  }
}

// The offset turns the entry's day of the month into a grid day. Rows above 17 and days outside
// the grid are dropped silently, but a negative row is not caught, so the caller must rule it out.
void MonthLoader::WriteEntryIntoSlot(int e, int row, int offset) {
  const int day = N(e)[handheld_link::kImageDay] + offset;
  if (row > 17 || day < 1 || day >= kGridDays) return;
  auto& texts = image_.HandheldText[static_cast<size_t>(e)];
  const std::string t = texts[0];
  std::string tail, slotText;
  const int p = base::InStr(t, "..");
  // Text before ".." becomes the slot text and the rest moves to the note: "Smith..checkup" has p
  // = 6 and gives "SMITH" and "..checkup". With fewer than two characters before the dots the text
  // stays whole.
  if (p >= 3) {
    slotText = UCase(base::Left(t, p - 1));
    tail = base::Mid(t, p);
  } else {
    slotText = UCase(t);
  }
  // A tail the note already contains is not added a second time.
  if (!tail.empty() && base::InStr(texts[1], tail) > 0) tail.clear();
  auto afterMark = [](const std::string& note) {
    const int at = base::InStr(note, base::Chr(233));
    return LTrim(at > 0 ? base::Mid(note, at + 1) : note);
  };
  std::string slotNote;
  const int sep = base::InStr(texts[1], base::Chr(250));
  // Without a Chr(250) the slot's note gets one, with the tail behind it. With one, the tail goes
  // into the image's own note, one character past the mark.
  if (sep == 0) {
    slotNote = " " + base::Chr(250) + " " + tail + "  " + afterMark(texts[1]);
  } else {
    if (p >= 3)
      handheld_link::SetImageNote(image_, e,
                                  base::Left(texts[1], sep + 1) + tail + "   " + base::Mid(texts[1], sep + 2));
    slotNote = " " + afterMark(texts[1]);
  }
  // A slot holds no line breaks (the month file could not keep them).
  for (std::string* s : {&slotText, &slotNote})
    for (char& c : *s)
      if (c == '\r' || c == '\n') c = ' ';
  g_.SlotText(day, row) = slotText;
  g_.SlotNote(day, row) = slotNote;
  g_.SlotNums(day, row, kTime) = N(e)[handheld_link::kImageTime];
  g_.SlotNums(day, row, kLinked) = 1;
  g_.SlotNums(day, row, kVisit) = -1;
  g_.SlotNums(day, row, kEntry) = static_cast<int16_t>(e);
  // A vacation day set on the handheld is a vacation slot, as the merge makes it before the
  // month's last record: no appointment of a client called "VACATION".
  if (t == handheld_merge::kVacationText) {
    g_.SlotText(day, row).clear();
    g_.SlotNums(day, row, kStatus) = 1000;
  }
}

// Needs the records placed first, since what they took decides where the cursor stands. Only state
// 1 in a grid half brings the remaining entries in.
void MonthLoader::AddRestOfChain() {
  if (!GridMode() || g_.MonthLoadSyncState != 1 || current_ < 0 || yearSlot_ < 0 || !Syncing()) return;
  // Second-half days follow the month before: for April the offset is 31, so an entry on the 5th
  // lands on grid day 36.
  const int offset = mode_ == 1 ? 0 : DaysOf(g_.LoadMonth - 1);
  auto place = [&](int e) {
    const auto& n = N(e);
    if (n[handheld_link::kImageTime] < firstSlotTime_ || n[handheld_link::kImageState] >= 4 || EntryText(e).empty())
      return;
    int16_t row = -1;
    int16_t time = n[handheld_link::kImageTime];
    FindTimeSlot(main_.SlotStartTimes, main_.SlotsPerDay, time, row);
    // A time that matches no slot goes into the first row rather than being lost.
    if (row < 0) row = 0;
    WriteEntryIntoSlot(e, row, offset);
  };
  chainState_ = 0;
  // The entry under the cursor was not taken by any record: it joins the grid as well.
  if (!chainEnded_) place(current_);
  for (int e = NextInMonth(current_); e >= 0; e = NextInMonth(e)) {
    current_ = e;
    place(e);
  }
}

// State 2 is sticky: a later load cannot lower it to 1. A grid load ending in state 2 or more,
// such as the 4 from "No" in ThinMonthQuestion, sets it, and MergeRecord then only links that
// month's records.
void MonthLoader::RecordMonthState() {
  if (sync_.SyncMode != 1 || yearSlot_ < 0) return;
  int16_t& state = MonthState();
  if (state == 2 || (GridMode() && g_.MonthLoadSyncState >= 2))
    state = 2;
  else if (GridMode() && g_.MonthLoadSyncState == 1)
    state = 1;
}

// Expects the holiday's text in the slot already. The slot's numbers and note are replaced by
// fixed holiday values before the entry is written, and an entry the slot is linked to is passed
// along, with -1 standing for none.
void MonthLoader::HolidayToHandheld(int day, int row) {
  if (sync_.SyncMode != 1) return;
  auto& g = g_;
  g.SlotNums(day, row, kProcedure) = 99;
  g.SlotNums(day, row, kVisit) = 1;
  g.SlotNums(day, row, kStatus) = 4;
  g.SlotNums(day, row, kTime) = static_cast<int16_t>(main_.SlotStartTimes[static_cast<size_t>(row)]);
  g.SlotNote(day, row).clear();
  std::string text = g.SlotText(day, row);
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
  int16_t entry = g.SlotNums(day, row, kEntry) >= 0 ? g.SlotNums(day, row, kEntry) : int16_t{-1};
  int16_t mode = mode_, result = 0;
  handheld_merge::WriteHandheldEntry(parts_, text, d, r, entry, mode, result);
}

}  // namespace calendar_data
