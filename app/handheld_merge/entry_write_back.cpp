#include "handheld_merge/entry_write_back.h"

#include <algorithm>
#include <utility>

#include "base/dates.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/sync_state.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/pilot_data.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/write_back_parts.h"
#include "base/text_tables.h"

namespace handheld_merge {

const char* const kImageFullMessage =
    "The handheld image is full: this appointment is kept in the calendar but not written to the handheld.";

namespace {

using base::InStr;
using base::Mid;
using base::Val;
using handheld_link::HandheldImage;
using handheld_link::ImageNums;
using handheld_link::IsDead;
using handheld_link::kEndOfList;
using handheld_link::kImageDateKey;
using handheld_link::kImageDay;
using handheld_link::kImageMonth;
using handheld_link::kImageNext;
using handheld_link::kImagePrev;
using handheld_link::kImageState;
using handheld_link::kImageTime;
using handheld_link::kImageYear;
using handheld_link::kNoEntry;
using platform::IoStatus;

// Datebook boxes of pilotdata.
constexpr size_t kStatus = 3, kRecordNumber = 4, kFrom = 7, kTo = 8, kText = 9, kNote = 11;

size_t At(int e) { return static_cast<size_t>(e); }
ImageNums& Nums(HandheldImage& im, int e) { return im.HandheldNums[At(e)]; }
const ImageNums& Nums(const HandheldImage& im, int e) { return im.HandheldNums[At(e)]; }
bool InUse(const HandheldImage& im, int e) { return e >= 0 && e <= im.HandheldLastEntry; }

int DaysOf(const base::TextTables& tables, int month) {
  return month >= 1 && month <= 12 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

int StartTime(const frame::MainState& main, int row) {
  const auto& t = main.SlotStartTimes;
  return row >= 0 && row < static_cast<int>(t.size()) ? t[static_cast<size_t>(row)] : 0;
}

// The slot in the grid the selector names.
struct SlotRef {
  std::string* text;
  std::string* note;
  calendar_data::NumberTable* nums;
  int day, row;
  int16_t& num(int field) { return (*nums)(day, row, field); }
};
SlotRef SlotOf(calendar_data::MonthGrid& g, bool other, int day, int row) {
  if (other) return {&g.PrevSlotText(day, row), &g.PrevSlotNote(day, row), &g.PrevSlotNums, day, row};
  return {&g.SlotText(day, row), &g.SlotNote(day, row), &g.SlotNums, day, row};
}

// A main-grid day index as a date: ShownMonth's days first, then the month after it.
void MainGridDate(const frame::MainState& main, const calendar_data::MonthGrid& grid, const base::TextTables& tables,
                  int dayIndex, int& month, int& day, int& year) {
  day = dayIndex;
  if (main.ShownMonth == 0) {
    month = grid.LoadMonth;
    year = grid.LoadYear;
    return;
  }
  month = main.ShownMonth;
  year = main.ShownYear;
  if (dayIndex > DaysOf(tables, month)) {
    day = dayIndex - DaysOf(tables, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

// True when entry e is part of the date-ordered list.
bool IsLinked(const HandheldImage& im, int e) {
  const int p = im.HandheldNums[At(e)][kImagePrev], n = im.HandheldNums[At(e)][kImageNext];
  if (InUse(im, p) && im.HandheldNums[At(p)][kImageNext] == e) return true;
  if (InUse(im, n) && im.HandheldNums[At(n)][kImagePrev] == e) return true;
  return im.HandheldCurrentEntry == e && p < 0;
}

// Takes entry e out of the list, so that it can be threaded in again at its (new) date: its
// neighbours are joined, a month it headed passes to the next live entry of that month, and
// the front of the list moves on when e was it.
void Unlink(HandheldImage& im, int e) {
  if (!IsLinked(im, e)) return;
  const int p = Nums(im, e)[kImagePrev], n = Nums(im, e)[kImageNext];
  if (InUse(im, p)) Nums(im, p)[kImageNext] = static_cast<int16_t>(n);
  if (InUse(im, n)) Nums(im, n)[kImagePrev] = static_cast<int16_t>(p < 0 ? kNoEntry : p);
  for (auto& month : im.HandheldChainHead)
    for (int16_t& head : month) {
      if (head != e) continue;
      int next = n;
      while (InUse(im, next) && IsDead(im, next)) next = Nums(im, next)[kImageNext];
      const bool sameMonth = InUse(im, next) && Nums(im, next)[kImageMonth] == Nums(im, e)[kImageMonth] &&
                             Nums(im, next)[kImageYear] == Nums(im, e)[kImageYear];
      head = sameMonth ? static_cast<int16_t>(next) : kEndOfList;
    }
  handheld_link::PassFront(im, e, InUse(im, n) ? n : std::max(p, 0));
  Nums(im, e)[kImagePrev] = kNoEntry;
  Nums(im, e)[kImageNext] = kEndOfList;
}

// Whether the chain service will place an entry of this month and two-digit year.
bool WillBePlaced(const HandheldImage& im, const base::TextTables& tables, int month, int year2) {
  const int slot = handheld_link::YearSlot(im, year2 % 100);
  return !tables.FillerMark.empty() && slot >= 0 && slot <= 2 && month >= 1 && month <= 12;
}

using Pair = std::pair<int, int>;  // (date key, start time)
Pair PairOf(const HandheldImage& im, int e) {
  return {im.HandheldNums[At(e)][kImageDateKey], im.HandheldNums[At(e)][kImageTime]};
}

// The nearest live entry from e on in one direction; -1 none.
int LiveFrom(const HandheldImage& im, int e, int column) {
  for (int steps = 0; InUse(im, e) && steps <= im.HandheldLastEntry; ++steps) {
    if (!IsDead(im, e)) return e;
    e = im.HandheldNums[At(e)][static_cast<size_t>(column)];
  }
  return -1;
}

// True when the linked entry e already stands where its date and time put it: between its
// live neighbours, with its date's key, heading its month exactly when no live entry of that
// month comes before it.
bool PlacedWell(const HandheldImage& im, int e) {
  if (!IsLinked(im, e) || IsDead(im, e)) return false;
  const ImageNums& n = im.HandheldNums[At(e)];
  if (n[kImageDateKey] != handheld_link::ImageDateKey(n[kImageMonth], n[kImageDay], n[kImageYear])) return false;
  const int p = LiveFrom(im, n[kImagePrev], kImagePrev), q = LiveFrom(im, n[kImageNext], kImageNext);
  if (p >= 0 && PairOf(im, p) > PairOf(im, e)) return false;
  if (q >= 0 && PairOf(im, e) > PairOf(im, q)) return false;
  const int slot = handheld_link::YearSlot(im, n[kImageYear]);
  for (size_t m = 1; m <= 12; ++m)
    for (size_t y = 0; y <= 2; ++y)
      if (im.HandheldChainHead[m][y] == e && (static_cast<int>(m) != n[kImageMonth] || static_cast<int>(y) != slot))
        return false;
  if (slot < 0 || slot > 2 || n[kImageMonth] < 1 || n[kImageMonth] > 12) return true;
  const bool samePrev = p >= 0 && im.HandheldNums[At(p)][kImageMonth] == n[kImageMonth] &&
                        im.HandheldNums[At(p)][kImageYear] == n[kImageYear];
  const int head = im.HandheldChainHead[At(n[kImageMonth])][At(slot)];
  return samePrev ? head != e && InUse(im, head) : head == e;
}

// Gives entry e a new date and time; a linked entry whose place changes leaves the list first
// (ThreadEntry puts it back at its new place).
void SetEntryDate(HandheldImage& im, int e, int month, int day, int year2, int time) {
  ImageNums& n = im.HandheldNums[At(e)];
  if (n[kImageMonth] != month || n[kImageDay] != day || n[kImageYear] != year2 || n[kImageTime] != time) Unlink(im, e);
  handheld_link::DateImageEntry(n, month, day, year2, time);
}

// Threads entry e into the list at its date and time through the chain service, unless it
// already stands there; e leaves its old place first, so that an entry is never linked twice.
// entry may come back as another entry that stands at the same date and time.
void ThreadEntry(const WriteBackParts& parts, int16_t& entry, int16_t dayIndex, int16_t row) {
  HandheldImage& im = parts.image;
  if (!InUse(im, entry) || PlacedWell(im, entry)) return;
  const int16_t m0 = Nums(im, entry)[kImageMonth];
  const int month = m0 != 0 ? m0 : parts.grid.LoadMonth;
  if (!WillBePlaced(im, parts.frame.tables, month, Nums(im, entry)[kImageYear])) return;
  Unlink(im, entry);
  int16_t month16 = 0, day16 = 0, year16 = Nums(im, entry)[kImageYear], head = -1, mode = 0, found = -1;
  ComputeHandheldEntryTime(parts.image, parts.grid, parts.main, parts.frame.tables, month16, day16, year16, dayIndex,
                           row, entry, head, mode, found);
}

// A dead entry whose row can take a new appointment; -1 none.
int DeadEntry(const HandheldImage& im) {
  for (int e = 0; e <= im.HandheldLastEntry; ++e)
    if (IsDead(im, e)) return e;
  return -1;
}

// Reads a datebook From text back into the image entry: date, time, key. False (and the entry
// untouched) without a time part or before 2000.
bool ReadBackFrom(const std::string& box, int16_t& month, int16_t& day, int16_t& year, int16_t& time) {
  const std::string from = base::LTrim(box);
  const int blank = InStr(from, " ");
  if (blank == 0) return false;
  time = handheld_link::DatebookStartTime(Mid(from, blank + 1));
  std::string datePart = base::Left(from, blank - 1);
  base::ParseDateParts(datePart, month, day, year);
  return year >= 2000;
}

// Whether the slot's month lies in the months the image covers, counted from today's month.
bool InImageMonths(const HandheldImage& im, const calendar_data::MonthGrid& g, const frame::MainState& main,
                   const frame::FrameState& fs, bool other, int16_t day, int16_t entry) {
  std::string todayText = main.TodayText;
  int16_t tm = 0, td = 0, ty = 0;
  base::ParseDateParts(todayText, tm, td, ty);
  int month = 0, year = 0;
  if (!other && entry >= 0 && InUse(im, entry) && Nums(im, entry)[kImageMonth] != 0) {
    month = Nums(im, entry)[kImageMonth];
    year = Nums(im, entry)[kImageYear];
  } else if (!other && entry >= 0) {
    month = g.LoadMonth;
    year = g.LoadYear % 100;
  } else if (main.ShownMonth == 0) {
    month = g.LoadMonth;
    year = g.LoadYear % 100;
  } else {
    month = other ? g.LoadMonth : main.ShownMonth;
    year = (other ? g.LoadYear : main.ShownYear) % 100;
    if (day > DaysOf(fs.tables, month) && ++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
  }
  const int back = (ty % 100 - year) * 12 + tm - month;
  return !(back > fs.settings.MonthsBack || back < -fs.settings.MonthsAhead);
}

// The image entry a slot's row is written to.
struct TargetEntry {
  int entry = -1;      // -1 when the image is full
  bool fresh = false;  // a new entry after the last, with a new datebook row
};

// The entry passed in when it is in use; a linked slot's own entry (`fieldEntry`); else a new
// one (a dead entry's row first once the image is full, then a further entry). The user is
// told once when there is none.
TargetEntry ChooseTargetEntry(const HandheldImage& im, handheld_link::SyncState& sync, frame::Screen& screen, int16_t entry,
                              int16_t fieldEntry) {
  const int last = im.HandheldLastEntry;
  if (InUse(im, entry)) return {entry, false};
  if (InUse(im, fieldEntry) && last >= im.HandheldCapacity) return {fieldEntry, false};
  if (last < im.HandheldCapacity) return {last + 1, true};
  if (const int dead = DeadEntry(im); dead >= 0) return {dead, false};
  if (last < handheld_link::kLargestEntry) return {last + 1, true};
  if (sync.FirstImageFullNotice()) {
    screen.MessageBox(kImageFullMessage, frame::kProgramTitle, frame::kMbOk);
  }
  return {};
}

// The date and time a datebook row is written with.
struct DatebookTimes {
  int month, day, year, time;
};

// The date and time a slot's row is written with: the loaded other month's day or the grid
// day's date; the slot's own time, else the entry's, else the row's start time.
DatebookTimes SlotDateTime(const WriteBackParts& parts, SlotRef& slot, bool other, int day, int row, int entryTime) {
  DatebookTimes when{0, 0, 0, 0};
  if (other) {
    when = {parts.grid.LoadMonth, day, parts.grid.LoadYear, 0};
  } else {
    MainGridDate(parts.main, parts.grid, parts.frame.tables, day, when.month, when.day, when.year);
  }
  when.time = slot.num(calendar_data::kTime) > 0 ? slot.num(calendar_data::kTime) : entryTime;
  if (when.time <= 0) when.time = StartTime(parts.main, row);
  return when;
}

// Writes the slot's row into the handheld's datebook: a new row, or the one at `position`
// (`lastEntry` keeps the row's status live). On success `position` is where the row now
// stands and, unless the slot was just linked, what the datebook read back is in `readBack`,
// `readText` and `readNote` (`haveReadBack` true). False when the datebook failed; the error
// is in FileError.
bool WriteDatebookRow(handheld_link::HandheldForms& forms, const frame::Settings& settings,
                      handheld_link::SyncState& sync, int& fileError, bool newRow, bool lastEntry, int16_t linkMode,
                      const std::string& text, const std::string& note, const DatebookTimes& when, int32_t& position,
                      ImageNums& readBack, std::string& readText, std::string& readNote, bool& haveReadBack) {
  handheld_link::PilotData& f = handheld_link::UsePilotData(forms, settings);
  auto fail = [&fileError](const IoStatus& s) { fileError = s.error != 0 ? static_cast<int16_t>(s.error) : 1; };
  if (!f.Ready()) {
    fail(f.OpenStatus());
    return false;
  }
  auto remember = [&sync, &f]() { sync.RememberRecordNumber(Val(f.field[kRecordNumber])); };
  remember();
  if (newRow) {
    position = f.Data1.RecordCount();
    if (IoStatus s = f.Data1.AddNew(); !s) {
      fail(s);
      return false;
    }
    remember();
    f.BlankNewRow();
  } else {
    if (IoStatus s = f.Data1.SetAbsolutePosition(position); !s) {
      fail(s);
      return false;
    }
    f.MarkRowRewritten(lastEntry);
  }
  f.FillAppointmentRow(text, note, sync.HandheldUserFolder, sync.HandheldTypedValue);
  BuildDatebookTimes(when.month, when.day, when.year, when.time, f.field[kFrom], f.field[kTo]);
  if (IoStatus s = handheld_link::CommitDatebookRecord(forms, settings, sync); !s) {
    fail(s);
    return false;
  }
  position = f.Data1.AbsolutePosition();
  if (linkMode != kJustLinked) {
    int16_t m = 0, d = 0, y = 0, t = 0;
    if (ReadBackFrom(f.field[kFrom], m, d, y, t)) {
      readBack[kImageMonth] = m;
      readBack[kImageDay] = d;
      readBack[kImageYear] = static_cast<int16_t>(y % 100);
      readBack[kImageTime] = t;
      readBack[kImageDateKey] = handheld_link::ImageDateKey(m, d, y);
      readBack[kImageState] = base::ToInt16(Val(f.field[kStatus]));
      readText = f.field[kText];
      readNote = f.field[kNote];
      haveReadBack = true;
    }
  }
  return true;
}

}  // namespace

void WriteHandheldEntry(const WriteBackParts& parts, std::string&, int16_t& day, int16_t& row, int16_t& entry,
                        int16_t& monthSel, int16_t& linkMode) {
  const int16_t syncMode = parts.sync.SyncMode;
  if (syncMode == 0) return;
  HandheldImage& im = parts.image;
  const calendar_data::MonthGrid& g = parts.grid;
  const bool other = monthSel == 4;
  const bool handheld = syncMode == 1;
  const int last = im.HandheldLastEntry;
  // An entry number that names no entry and is not the next one would write a row that no
  // image entry knows of.
  if (entry < -1 || entry > last + 1) return;
  const int days = other ? calendar_data::kOtherDays : calendar_data::kGridDays;
  if (day < 0 || day >= days || row < 0 || row >= calendar_data::kGridRows) return;
  SlotRef slot = SlotOf(parts.grid, other, day, row);

  if (!InImageMonths(parts.image, parts.grid, parts.main, parts.frame, other, day, entry)) return;

  const int16_t fieldEntry = slot.num(calendar_data::kEntry);
  const TargetEntry chosen = ChooseTargetEntry(parts.image, parts.sync, *parts.frame.screen, entry, fieldEntry);
  if (chosen.entry < 0) return;
  const int target = chosen.entry;
  const bool newEntry = chosen.fresh, newRow = chosen.fresh;
  const bool reused = !newEntry && target != entry && target != fieldEntry;

  // Date and time of the slot.
  const DatebookTimes when = SlotDateTime(parts, slot, other, day, row, newEntry ? 0 : Nums(im, target)[kImageTime]);
  const int month = when.month, dayOfMonth = when.day, year = when.year, time = when.time;

  std::string text = *slot.text, note;
  if (slot.num(calendar_data::kStatus) > 999) {
    note = BuildVacationNote(text, *slot.note);
    text = kVacationText;
  } else if (handheld) {
    BuildHandheldNote(parts.Note(), day, row, note);
  }

  // The row first: nothing else changes unless it was written.
  int32_t position = newEntry ? 0 : im.HandheldRecordPos[At(target)];
  ImageNums readBack = newEntry ? ImageNums{} : Nums(im, target);
  std::string readText, readNote;
  bool haveReadBack = false;
  if (handheld) {
    if (!WriteDatebookRow(parts.forms, parts.frame.settings, parts.sync, parts.frame.FileError, newRow,
                          entry == last && entry >= 0, linkMode, text, note, when, position, readBack, readText,
                          readNote, haveReadBack))
      return;
  }

  // The row is written: now the image and the slot.
  if (newEntry) {
    ImageNums fresh{};
    fresh[kImagePrev] = kNoEntry;
    fresh[kImageNext] = kEndOfList;
    if (handheld_link::AddImageEntry(im, fresh, std::string(), std::string(), position) < 0) return;
  } else if (reused) {
    // The dead entry leaves its old place; it is threaded in at its new date below.
    Unlink(im, target);
    Nums(im, target)[kImageState] = 2;
  }
  entry = static_cast<int16_t>(target);
  handheld_link::PlaceImageEntry(im, target, position);
  ImageNums& n = Nums(im, target);
  slot.num(calendar_data::kLinked) = 1;
  slot.num(calendar_data::kEntry) = entry;
  if (!other && n[kImageTime] == 0 && slot.num(calendar_data::kTime) != 0) n[kImageTime] = slot.num(calendar_data::kTime);
  if (handheld) {
    if (haveReadBack) {
      SetEntryDate(im, target, readBack[kImageMonth], readBack[kImageDay], readBack[kImageYear], readBack[kImageTime]);
      n[kImageState] = readBack[kImageState];
      handheld_link::SetImageTexts(im, target, readText, readNote);
    }
  } else if (linkMode != kJustLinked) {
    // The desktop calendar: only the image carries the slot.
    if (n[kImageTime] == 0 && slot.num(calendar_data::kTime) != 0) n[kImageTime] = slot.num(calendar_data::kTime);
    if (slot.num(calendar_data::kTime) != time && time != 0) slot.num(calendar_data::kTime) = static_cast<int16_t>(time);
    if (g.LoadYear >= 2000) {
      handheld_link::FillEmptyImageTexts(im, target, *slot.text, *slot.note);
      SetEntryDate(im, target, month, dayOfMonth, year % 100, time);
      const int ys = handheld_link::YearSlot(im, n[kImageYear]);
      if (ys >= 0 && ys <= 2) {
        const int h = im.HandheldChainHead[At(month)][At(ys)];
        if (InUse(im, h) && h != target &&
            (n[kImageDateKey] < Nums(im, h)[kImageDateKey] ||
             (n[kImageDateKey] == Nums(im, h)[kImageDateKey] && n[kImageTime] < Nums(im, h)[kImageTime]))) {
          Unlink(im, target);
          handheld_link::ThreadBeforeHead(im, month, ys, entry);
          return;
        }
      }
    }
  }

  if (g.MonthLoadSyncState == 2 || im.HandheldLastEntry < 0) return;
  const bool dated = n[kImageMonth] > 0 && n[kImageDay] > 0;
  if (linkMode == kJustLinked && !(entry == im.HandheldLastEntry && dated)) return;
  if (entry == im.HandheldLastEntry && dated && n[kImageTime] == 0)
    n[kImageTime] = static_cast<int16_t>(StartTime(parts.main, row));
  int16_t dayArg = day, rowArg = row;
  ThreadEntry(parts, entry, dayArg, rowArg);
}

namespace {

// The entry at the slot's date and time: searched for along the month's chain for a slot
// never written, else the slot's own entry, whose date (when it holds one) the slot takes.
int FindSlotEntry(const WriteBackParts& parts, int16_t& month, int16_t& day, int16_t& year, int16_t& dayIndex,
                  int16_t& row, int16_t handOn) {
  HandheldImage& im = parts.image;
  calendar_data::MonthGrid& g = parts.grid;
  const bool search = g.SlotNums(dayIndex, row, calendar_data::kLinked) == 0 && g.LoadMode >= 0;
  if (search || !InUse(im, handOn)) {
    int16_t head = -1, slotMode = kSlotMode, hit = -1;
    int16_t m = month, d = day, y = year;
    const frame::FillerMarkScope searching(parts.frame.tables, " ");
    ComputeHandheldEntryTime(parts.image, parts.grid, parts.main, parts.frame.tables, m, d, y, dayIndex, row, handOn,
                             head, slotMode, hit);
    return hit;
  }
  if (!IsLinked(im, handOn)) ThreadEntry(parts, handOn, dayIndex, row);
  const ImageNums& n = Nums(im, handOn);
  if (n[kImageMonth] != 0) {
    month = n[kImageMonth];
    day = n[kImageDay];
    year = static_cast<int16_t>(n[kImageYear] % 100);
  }
  return handOn;
}

// The texts an entry written from the slot takes: the slot's text (with a note typed on the
// handheld behind ".." while the entry was there before) and the note built from the slot,
// less the part that moves to the text.
struct EntryTexts {
  std::string text;
  std::string note;
  std::string moved;  // the part of the built note that goes behind the text
};

EntryTexts TextsForEntry(const WriteBackParts& parts, int e, int16_t mode, int16_t dayIndex, int16_t row) {
  HandheldImage& im = parts.image;
  calendar_data::MonthGrid& g = parts.grid;
  const auto& imageTexts = im.HandheldText[At(e)];
  // A note typed on the handheld behind ".." stays with the entry text; an entry written just
  // now carries only the note built from the slot.
  std::string carried;
  if (mode != 0) {
    const std::string& oldNote = imageTexts[1];
    int at = 0;
    for (int p = InStr(2, oldNote, ".."); p != 0; p = InStr(p + 1, oldNote, "..")) at = p;
    if (at != 0) {
      const int end = InStr(at, oldNote, base::Chr(250));
      carried = end != 0 ? Mid(oldNote, at, end - at) : Mid(oldNote, at);
    }
  }
  std::string newText = g.SlotText(dayIndex, row) + carried;
  if (g.SlotNums(dayIndex, row, calendar_data::kStatus) > 999) newText = kVacationText;
  std::string newNote;
  BuildHandheldNote(parts.Note(), dayIndex, row, newNote);
  std::string moved;
  {
    const std::string mark = base::Chr(208) + "..";
    const int at = InStr(3, newNote, mark);
    const int end = at != 0 ? InStr(at + 3, newNote, base::Chr(250)) : 0;
    if (at != 0 && end != 0) {
      moved = Mid(newNote, at + 1, end - at - 1);
      newNote = base::Left(newNote, at) + Mid(newNote, end);
    }
  }
  return {newText, newNote, moved};
}

// Writes the entry's texts into its datebook record; a failure is left in FileError.
bool WriteDatebookRecord(const HandheldImage& im, handheld_link::HandheldForms& forms, const frame::Settings& settings,
                         const handheld_link::SyncState& sync, int& fileError, int e, const EntryTexts& texts,
                         bool addedHere) {
  handheld_link::PilotData& f = handheld_link::UsePilotData(forms, settings);
  auto fail = [&fileError](const IoStatus& s) {
    fileError = s.error != 0 ? static_cast<int16_t>(s.error) : 1;
    return false;
  };
  if (!f.Ready()) return fail(f.OpenStatus());
  if (IoStatus s = f.Data1.SetAbsolutePosition(im.HandheldRecordPos[At(e)]); !s) return fail(s);
  f.SetEntryTexts(texts.text + texts.moved, texts.note, addedHere ? "1" : "2");
  if (IoStatus s = handheld_link::CommitDatebookRecord(forms, settings, sync); !s) return fail(s);
  return true;
}

}  // namespace

void LinkSlotToHandheldEntry(const WriteBackParts& parts, int16_t& month, int16_t& day, int16_t& year,
                             int16_t& dayIndex, int16_t& row, int16_t& entry, int16_t& mode, int16_t& current) {
  if (parts.sync.SyncMode == 0) return;
  if (dayIndex < 0 || dayIndex >= calendar_data::kGridDays || row < 0 || row >= calendar_data::kGridRows) return;
  HandheldImage& im = parts.image;
  calendar_data::MonthGrid& g = parts.grid;
  const bool handheld = parts.sync.SyncMode == 1;

  // The slot's date and time.
  {
    int m = 0, d = 0, y = 0;
    MainGridDate(parts.main, parts.grid, parts.frame.tables, dayIndex, m, d, y);
    month = static_cast<int16_t>(m);
    day = static_cast<int16_t>(d);
    year = static_cast<int16_t>(y % 100);
  }
  int16_t time = g.SlotNums(dayIndex, row, calendar_data::kTime);
  if (time == 0) time = static_cast<int16_t>(StartTime(parts.main, row));
  current = im.HandheldCurrentEntry;

  const int16_t modeIn = mode;
  mode = kJustLinked;
  int16_t handOn = g.SlotNums(dayIndex, row, calendar_data::kEntry) >= 0 ? g.SlotNums(dayIndex, row, calendar_data::kEntry)
                                                                           : entry;
  if (g.SlotNums(dayIndex, row, calendar_data::kEntry) < 0 && modeIn != -1 && modeIn != kJustLinked &&
      im.HandheldLastEntry < im.HandheldCapacity)
    handOn = static_cast<int16_t>(im.HandheldLastEntry + 1);

  const int found = FindSlotEntry(parts, month, day, year, dayIndex, row, handOn);
  int e = -1;
  bool addedHere = false;
  if (InUse(im, found)) {
    const ImageNums& n = Nums(im, found);
    if (n[kImageMonth] == month && n[kImageDay] == day && n[kImageYear] % 100 == year && n[kImageTime] == time) e = found;
  }
  if (e < 0) {
    // Written as a new entry (a full image reuses a dead entry or grows; a live entry's row is
    // never taken over).
    mode = 0;
    int16_t fresh = -1, selector = g.LoadMode, linkMode = 0;
    std::string none;
    const int before = im.HandheldLastEntry;
    WriteHandheldEntry(parts, none, dayIndex, row, fresh, selector, linkMode);
    addedHere = im.HandheldLastEntry > before;
    e = fresh;
    entry = fresh;
    if (e < 0 || !InUse(im, e) || g.SlotNums(dayIndex, row, calendar_data::kEntry) != e) {
      entry = -1;
      return;
    }
  }

  const EntryTexts texts = TextsForEntry(parts, e, mode, dayIndex, row);
  const int16_t state = addedHere ? int16_t{1} : int16_t{2};

  if (handheld && !WriteDatebookRecord(parts.image, parts.forms, parts.frame.settings, parts.sync,
                                       parts.frame.FileError, e, texts, addedHere))
    return;
  calendar_data::LinkSlotToEntry(g, dayIndex, row, static_cast<int16_t>(e), time);
  SetEntryDate(im, e, month, day, year, time);
  Nums(im, e)[kImageState] = state;
  handheld_link::SetImageTexts(im, e, texts.text, texts.note);
  entry = static_cast<int16_t>(e);
  int16_t placed = entry;
  ThreadEntry(parts, placed, dayIndex, row);
  current = im.HandheldCurrentEntry;
}

}  // namespace handheld_merge
