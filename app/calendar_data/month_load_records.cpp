// The month load's records: each one placed in its slot, or kept aside in the carry-over
// file, with the questions about damaged, unplaceable and duplicate records.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_loader.h"
#include "frame/protocol.h"

namespace calendar_data {

using namespace base;
namespace {

const char* const kBypassQuestion =
    "Would you like to bypass this type of message during the remainder of this KEVRA usage session (Y/N)?";

// An entry worth keeping when it cannot be shown: anything but an empty text or a vacated
// slot's marker.
bool IsKeptEntry(const std::string& text) {
  std::string t = LTrim(text);
  return !t.empty() && t[0] != '>';
}

// The part of an entry before ".." when ".." stands at the second position or later.
std::string EntryBase(const std::string& text) {
  int p = base::InStr(text, "..");
  return p >= 2 ? base::Left(text, p - 1) : text;
}

}  // namespace

void MonthLoader::Take(TextTable& texts, TextTable& notes, NumberTable& nums, int day, int row,
                       const MonthRecord& r) {
  nums(day, row, kTime) = r.time;
  texts(day, row) = r.text;
  nums(day, row, kProcedure) = r.procedure;
  nums(day, row, kStatus) = r.status;
  nums(day, row, kVisit) = r.visit;
  nums(day, row, kLinked) = 0;
  nums(day, row, kEntry) = -1;  // tied to a handheld entry afresh by the merge
  if (HasHandheldPrefix(r.note))
    notes(day, row) = StoredNote(r.note);
  else
    notes(day, row) = r.note;
}

void MonthLoader::CarryOver(const MonthRecord& r) {
  if (!IsKeptEntry(r.text)) return;
  AppendRecordLines(carried_, r);
}

void MonthLoader::Contamination(const MonthRecord& r) {
  if (g_.BypassContaminationMsg == 0) {
    std::string text = "There appears to be an appointment for '" + r.text + "' at " + TimeText(r.time) + " on " +
                       DateText(r.day) +
                       ". This seems to be due to contamination of your calendar file for this month, " + path_ +
                       ". If you backup this data when you exit KEVRA be sure to USE A FRESH BACKUP DISK, "
                       "containing NO DATA. " +
                       kBypassQuestion;
    if (Ask(text, frame::kMbYesNo) == frame::kAnswerYes) g_.BypassContaminationMsg = 1;
  }
  // Kept in the carry-over file all the same: the next save copies it back unchanged.
  CarryOver(r);
}

void MonthLoader::TimeSlotQuestion(const MonthRecord& r) {
  if (static_cast<int>(LTrim(r.text).size()) >= 2 && g_.BypassSlotFormatMsg == 0) {
    std::string text = "The appointment for '" + r.text + "' at " + TimeText(r.time) + " on " + DateText(r.day) +
                       " will not be displayed or considered due to change in appointment screen time-slot "
                       "format. " +
                       kBypassQuestion;
    int answer;
    if (GridMode()) {
      text += " (Click CANCEL to permanently delete this appointment from your appointment calendar.)";
      answer = Ask(text, frame::kMbYesNoCancel);
    } else {
      answer = Ask(text, frame::kMbYesNo);
    }
    if (answer == frame::kAnswerYes) g_.BypassSlotFormatMsg = 1;
    if (GridMode() && answer == frame::kAnswerCancel) {
      deleteAtOnce_ = true;
      return;
    }
  }
  CarryOver(r);
}

bool MonthLoader::DuplicateComparison(const MonthRecord& r, int day, int row) {
  const std::string& old = g_.SlotText(day, row);
  const std::string oldBase = EntryBase(old);
  const std::string newBase = EntryBase(r.text);
  const bool oldDot = StartsWith(oldBase, '.');
  const bool newDot = StartsWith(newBase, '.');
  if (oldDot && !newDot) {
    Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
    return true;
  }
  if (newDot && !oldDot) return false;
  if (UCase(oldBase) != UCase(newBase) && g_.BypassDuplicateMsg == 0 && r.text.size() >= 2) {
    std::string text = "There appears to be a DUPLICATE appointment at " + TimeText(r.time) + " on " +
                       DateText(r.day) + ". The appointment for '" + r.text +
                       "' will be discarded, and the appointment for '" + old +
                       "' will be retained unless you click CANCEL, which will cause the reverse to occur. " +
                       kBypassQuestion;
    int answer = Ask(text, frame::kMbYesNoCancel);
    if (answer == frame::kAnswerCancel) {
      Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
      return true;
    }
    if (answer == frame::kAnswerYes) g_.BypassDuplicateMsg = 1;
  }
  return false;
}

int16_t MonthLoader::RowOf(int16_t time) {
  RowOfTime& known = rows_[static_cast<size_t>(time) % rows_.size()];
  if (known.time != time) {
    known.time = time;
    FindTimeSlot(main_.SlotStartTimes, main_.SlotsPerDay, time, known.row);
  }
  return known.row;
}

void MonthLoader::OpenFreeSlots() {
  free_ = FreeSlots{};
  if (Syncing() || (mode_ != 1 && mode_ != 2 && mode_ != 3)) return;
  const bool grid = GridMode();
  free_.open = true;
  free_.grid = grid;
  free_.monthLength = MonthLength(g_.LoadMonth, g_.LoadYear);
  free_.offset = grid ? offset_ : 0;
  free_.days = grid ? kGridDays : kOtherDays;
  free_.rows = std::min<int>(main_.SlotsPerDay, kGridRows);
  free_.emptyIsEmpty = g_.EmptySlotText.empty();
  free_.texts = (grid ? g_.SlotText : g_.PrevSlotText).DayRows(0);
  free_.notes = (grid ? g_.SlotNote : g_.PrevSlotNote).DayRows(0);
  free_.nums = (grid ? g_.SlotNums : g_.PrevSlotNums).Fields(0, 0);
}

bool MonthLoader::PlaceFreeSlotRecord(const MonthRecordText& r) {
  const FreeSlots& s = free_;
  if (!s.open || r.time < 500 || r.time > 2300) return false;
  const int16_t row = RowOf(r.time);
  if (row < 0 || row >= s.rows) return false;
  // The grid halves take the day's last two digits; a day of 0 to 99 is already that.
  const int monthDay = s.grid && (r.day < 0 || r.day >= 100) ? r.day % 100 : r.day;
  if (monthDay < 1 || monthDay > s.monthLength) return false;
  const int day = monthDay + s.offset;
  if (day >= s.days) return false;
  const size_t slot = static_cast<size_t>(day) * kGridRows + static_cast<size_t>(row);
  std::string& text = s.texts[slot];
  // IsFreeSlotText, without a call for the empty text.
  if (s.emptyIsEmpty ? !text.empty() && text[0] != '>' : !IsFreeSlotText(g_, text)) return false;
  int16_t* f = s.nums + slot * kSlotFields;
  f[kTime] = r.time;
  text.assign(r.text);
  f[kProcedure] = r.procedure;
  f[kStatus] = r.status;
  f[kVisit] = r.visit;
  f[kLinked] = 0;
  f[kEntry] = -1;
  // Most records have no note, and a free slot seldom holds one.
  std::string& note = s.notes[slot];
  if (!r.note.empty() || !note.empty()) note.assign(StoredNoteView(r.note));
  return true;
}

void MonthLoader::PlaceRecord(const MonthRecord& r) {
  if (r.time < 500 || r.time > 2300) {
    Contamination(r);
    return;
  }
  int16_t row = -1;
  int16_t time = r.time;
  FindTimeSlot(main_.SlotStartTimes, main_.SlotsPerDay, time, row);
  if (row < 0 || row > main_.SlotsPerDay - 1 || row >= kGridRows) {
    if (r.text.empty() || StartsWith(r.text, '>') || StartsWith(r.text, '0'))
      Contamination(r);
    else
      TimeSlotQuestion(r);
    return;
  }
  // A day outside the month would land in another month's days (or on the marker slot of
  // day index 0): such a record is kept aside like a damaged one.
  const int monthDay = GridMode() ? base::Mod(r.day, 100) : r.day;
  if (monthDay < 1 || monthDay > MonthLength(g_.LoadMonth, g_.LoadYear)) {
    Contamination(r);
    return;
  }
  const int day = GridMode() ? monthDay + offset_ : monthDay;
  if (GridMode()) {
    if (day >= kGridDays) {
      fs_.SetFileError(frame::FileErrorCode::kDeviceTimeout);
      CarryOver(r);
      return;
    }
    if (IsFreeSlotText(g_, g_.SlotText(day, row))) {
      Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
      MergeRecord(r, day, row);
    } else if (DuplicateComparison(r, day, row)) {
      MergeRecord(r, day, row);
    }
    return;
  }
  if (day >= kOtherDays) {
    fs_.SetFileError(frame::FileErrorCode::kDeviceTimeout);
    CarryOver(r);
    return;
  }
  if (IsFreeSlotText(g_, g_.PrevSlotText(day, row))) {
    Take(g_.PrevSlotText, g_.PrevSlotNote, g_.PrevSlotNums, day, row, r);
    if (mode_ == 4) MergeRecord(r, day, row);
  } else if (r.text.empty() || StartsWith(r.text, '>') || StartsWith(r.text, '0')) {
    CarryOver(r);
  } else {
    TimeSlotQuestion(r);
  }
}

}  // namespace calendar_data
