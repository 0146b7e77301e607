// The month grid: entry text, note and numbers of every slot of the loaded months.
//
// The two grid halves hold the shown month (day index = day of month) and the month after
// it (day index = day of month + the days of the shown month); the other-month tables hold
// one further month (day index = day of month). Day index 0 of the halves holds no
// appointments: its SlotNums(0, 0, 0) is the LoadedHalves marker.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace calendar_data {

inline constexpr int kGridDays = 64;   // day indexes 0..63 of the two halves
inline constexpr int kOtherDays = 33;  // day indexes 0..32 of the other-month tables
inline constexpr int kGridRows = 18;   // rows 0..17 (17 appointment rows and one spare)
inline constexpr int kSlotFields = 6;  // SlotNums fields 0..5

// SlotNums fields.
inline constexpr int kTime = 0;      // hhmm; 0 = none (the writer uses the row's start)
inline constexpr int kVisit = 1;     // visit number; 0 not numbered; -1 from the handheld
inline constexpr int kProcedure = 2; // procedure number; 99 non-clinical; -1 individual
inline constexpr int kStatus = 3;    // status and frequency code
inline constexpr int kLinked = 4;    // 1 = matches its handheld image entry
inline constexpr int kEntry = 5;     // handheld image entry; -1 = none

// A days x rows table of texts with range-checked 1:1 indexes.
class TextTable {
 public:
  explicit TextTable(int days) : days_(days), cells_(static_cast<size_t>(days) * kGridRows) {}
  std::string& operator()(int day, int row) { return cells_[Index(day, row)]; }
  const std::string& operator()(int day, int row) const { return cells_[Index(day, row)]; }
  // The kGridRows texts of one day, rows 0 up, for a pass over a whole day.
  const std::string* DayRows(int day) const { return &cells_[Index(day, 0)]; }
  std::string* DayRows(int day) { return &cells_[Index(day, 0)]; }
  int Days() const { return days_; }

 private:
  size_t Index(int day, int row) const {
    if (day < 0 || day >= days_ || row < 0 || row >= kGridRows)
      throw std::out_of_range("month grid: slot index out of range");
    return static_cast<size_t>(day) * kGridRows + static_cast<size_t>(row);
  }
  int days_;
  std::vector<std::string> cells_;
};

// A days x rows x fields table of 16-bit numbers.
class NumberTable {
 public:
  explicit NumberTable(int days) : days_(days), cells_(static_cast<size_t>(days) * kGridRows * kSlotFields) {}
  int16_t& operator()(int day, int row, int field) { return cells_[Index(day, row, field)]; }
  int16_t operator()(int day, int row, int field) const { return cells_[Index(day, row, field)]; }
  int Days() const { return days_; }
  // The kSlotFields fields of one slot (field 0 first), for a pass over many slots.
  int16_t* Fields(int day, int row) { return &cells_[Index(day, row, 0)]; }
  const int16_t* Fields(int day, int row) const { return &cells_[Index(day, row, 0)]; }
  void Clear() { std::fill(cells_.begin(), cells_.end(), int16_t{0}); }

 private:
  size_t Index(int day, int row, int field) const {
    if (day < 0 || day >= days_ || row < 0 || row >= kGridRows || field < 0 || field >= kSlotFields)
      throw std::out_of_range("month grid: slot field index out of range");
    return (static_cast<size_t>(day) * kGridRows + static_cast<size_t>(row)) * kSlotFields +
           static_cast<size_t>(field);
  }
  int days_;
  std::vector<int16_t> cells_;
};

// Earliest and latest month written since the program started (0 until the first save).
struct CalendarBackupRange {
  int16_t EarliestYear = 0, EarliestMonth = 0, LatestYear = 0, LatestMonth = 0;
};

// The other-month tables as they were loaded (month 0: nothing loaded yet), so that a later
// load there can tell whether they changed meanwhile.
struct OtherMonthCopy {
  int16_t month = 0, year = 0;
  TextTable text{kOtherDays};
  TextTable note{kOtherDays};
  NumberTable nums{kOtherDays};
};

// The request words of the month loader and writer together, kept across a pass that
// borrows the loader for other months and put back after it.
struct LoadRequest {
  int16_t mode = 0, month = 0, year = 0;
};

struct MonthGrid {
  int16_t GridDayOffset = 0;  // from a day of the month to its day index in the grid arrays

  // Addresses the shown week's days in the first half (the shown month's days).
  void AddressFirstHalf() { GridDayOffset = 0; }
  // Addresses them in the second half, past the shownMonthDays days of the shown month.
  void AddressSecondHalf(int shownMonthDays) { GridDayOffset = static_cast<int16_t>(shownMonthDays); }

  // The text of a free slot (set once at start-up, the empty text).
  std::string EmptySlotText;

  TextTable SlotText{kGridDays};
  TextTable SlotNote{kGridDays};
  NumberTable SlotNums{kGridDays};
  TextTable PrevSlotText{kOtherDays};
  TextTable PrevSlotNote{kOtherDays};
  NumberTable PrevSlotNums{kOtherDays};

  // 0 none, 1 first half, 2 second half, 3 both.
  int16_t& LoadedHalves() { return SlotNums(0, 0, 0); }
  int16_t LoadedHalves() const { return SlotNums(0, 0, 0); }

  // The month held in the other-month tables: OtherMonth is set only around their save.
  int16_t OtherMonth = 0, OtherMonthYear = 0;
  OtherMonthCopy OtherMonthLoaded;

  // Request words of the month loader and writer: mode (1 first half, 2 second half,
  // 3 other month, 4 other month pushed to the handheld), month 1..12, four-digit year.
  int16_t LoadMode = 0, LoadMonth = 0, LoadYear = 0;
  // Asks the next load or save for this mode, of the month and year asked before.
  void RequestLoad(int16_t mode) { LoadMode = mode; }
  // Asks the next load or save for month of year in this mode.
  void RequestLoad(int16_t mode, int month, int year) {
    LoadMode = mode;
    LoadMonth = static_cast<int16_t>(month);
    LoadYear = static_cast<int16_t>(year);
  }
  // The request words as they stand, and their return once a borrowed load is done.
  LoadRequest KeptRequest() const { return {LoadMode, LoadMonth, LoadYear}; }
  void RestoreRequest(const LoadRequest& kept) { RequestLoad(kept.mode, kept.month, kept.year); }

  // 1 while File > Save and the loader's immediate save run: the saved month stays loaded.
  int16_t CalendarSaveOnly = 0;
  // Turns that on (1) or off (0) around File > Save.
  void KeepSavedMonthLoaded(int16_t on) { CalendarSaveOnly = on; }
  CalendarBackupRange CalendarBackupState;

  // Handheld state of the month last loaded (0 read without merge) and per month of the
  // handheld image's three-year window.
  int16_t MonthLoadSyncState = 0;
  // Forgets it once the handheld link no longer holds the month (sent, or the link is off).
  void ForgetLoadSyncState() { MonthLoadSyncState = 0; }
  std::array<std::array<int16_t, 3>, 13> HandheldMonthState{};

  // Records of each loaded month that the grid cannot show, by carry-over file path: kept
  // here as well as in the carry-over file, so that a carry-over file that could not be
  // written (a full disk) never lets the next save drop them. A save that empties its half
  // lets them go.
  std::map<std::string, std::vector<std::string>> SetAsideRecords;

  // Questions of the month loader that the user silenced for the rest of the run.
  int16_t BypassSlotFormatMsg = 0;
  int16_t BypassContaminationMsg = 0;
  int16_t BypassDuplicateMsg = 0;

  // Puts the grid back as it was kept: its months, slots, notes, requests and silenced
  // questions (an entry the user took back).
  void PutBack(const MonthGrid& kept) { *this = kept; }
};

// Empties one slot: empty text and note, fields 0..4 = 0, field 5 = -1.
void EmptySlot(MonthGrid& g, int day, int row);
// EmptySlot for every row of the grid's day indexes first..last (none past the grid's).
void EmptyDays(MonthGrid& g, int first, int last);
// Re-creates the other-month tables empty (field 5 = -1 in every slot).
void ClearOtherMonth(MonthGrid& g);
// The grid of a fresh start: every slot and the other-month tables empty, the empty text
// blank and no handheld state of a month last loaded.
void ClearForStart(MonthGrid& g);
// Moves the slot of day index from to day index to (same row) and empties it at from.
void MoveSlot(MonthGrid& g, int from, int to, int row);
// The slot names no handheld image entry any more (field 5 = -1); the rest stays.
void UnlinkSlot(MonthGrid& g, int day, int row);
// The slot names handheld image entry `entry` (field 5); the rest stays.
void NameSlotEntry(MonthGrid& g, int day, int row, int16_t entry);
// The slot matches handheld image entry `entry`: it names it, is linked, and takes the
// entry's start time `time` when it had none. (Inline, as are the other steps the handheld
// merge below this library takes.)
inline void LinkSlotToEntry(MonthGrid& g, int day, int row, int16_t entry, int16_t time) {
  g.SlotNums(day, row, kEntry) = entry;
  g.SlotNums(day, row, kLinked) = 1;
  if (g.SlotNums(day, row, kTime) == 0) g.SlotNums(day, row, kTime) = time;
}
// Puts day index from's appointment into the slot of day index to (same row): its text and
// start time, with procedure and status as the carry gives them; visit, note and link stay.
void CarryAppointment(MonthGrid& g, int from, int to, int row, int16_t procedure, int16_t status);
// The slot's visit number and the note that goes with it.
void NumberSlotVisit(MonthGrid& g, int day, int row, int16_t visit, const std::string& note);
// The slot's entry text and note.
inline void SetSlotTexts(MonthGrid& g, int day, int row, const std::string& text, const std::string& note) {
  g.SlotText(day, row) = text;
  g.SlotNote(day, row) = note;
}
// Every slot text of day indexes 1..days (none past the grid's), rows 0..lastRow, through
// rewrite (a client code renamed in the loaded months).
void RewriteSlotTexts(MonthGrid& g, int days, int lastRow,
                      const std::function<std::string(const std::string&)>& rewrite);
// The slot's procedure number (field 2).
void SetSlotProcedure(MonthGrid& g, int day, int row, int16_t procedure);
// A slot without text takes the carry marker: the empty text followed by ">>".
void MarkEmptySlotCarried(MonthGrid& g, int day, int row);
// Whether a slot of the grid halves / of the other-month tables is free for a loaded
// record: its text is the empty text or a vacated-slot marker (">" first).
bool IsFreeSlotText(const MonthGrid& g, const std::string& text);
// The slot's entry text alone; its note stays.
inline void SetSlotText(MonthGrid& g, int day, int row, const std::string& text) { g.SlotText(day, row) = text; }
// The slot's note alone; its text stays.
inline void SetSlotNote(MonthGrid& g, int day, int row, const std::string& note) { g.SlotNote(day, row) = note; }
// The slot's text becomes the vacated-slot marker ">": its appointment left it.
inline void VacateSlotText(MonthGrid& g, int day, int row) { g.SlotText(day, row) = ">"; }
// The slot stands for a vacation day: no text, and the status code 1000.
inline void MarkSlotVacation(MonthGrid& g, int day, int row) {
  g.SlotText(day, row).clear();
  g.SlotNums(day, row, kStatus) = 1000;
}

}  // namespace calendar_data
