#include "calendar_data/month_load.h"

#include <string>
#include <vector>

#include "app_state.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_file.h"
#include "calendar_data/other_month.h"
#include "calendar_data/month_save.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

using namespace base;
namespace {


const char* const kTitle = "Practice KEVRA";
const char* const kBypassQuestion =
    "Would you like to bypass this type of message during the remainder of this KEVRA usage session (Y/N)?";

int DaysOf(const AppState& st, int month) {
  return month >= 0 && month <= 13 ? st.tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// Days of a month of a year (February: 29 when the year divides by 4).
int MonthLength(const AppState& st, int month, int year) {
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return month >= 1 && month <= 12 ? DaysOf(st, month) : 0;
}

bool StartsWith(const std::string& s, char c) { return !s.empty() && s[0] == c; }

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

class MonthLoader {
 public:
  MonthLoader(AppState& st, int16_t mode) : st_(st), g_(st.grid), mode_(mode) {}
  void Run();

 private:
  bool GridMode() const { return mode_ == 1 || mode_ == 2; }
  int Ask(const std::string& text, int buttons) {
    return st_.screen->MessageBox(text, kTitle, buttons);
  }
  std::string TimeText(int16_t time) const { return HhmmToTimeText(time); }
  std::string DateText(int16_t day) const {
    return StrNum(g_.LoadMonth) + "/" + StrNum(day) + "/" + StrNum(g_.LoadYear);
  }

  void PlaceRecord(const MonthRecord& r);
  void Contamination(const MonthRecord& r);
  void TimeSlotQuestion(const MonthRecord& r);
  void DuplicateComparison(const MonthRecord& r, int day, int row);
  void Take(TextTable& texts, TextTable& notes, NumberTable& nums, int day, int row, const MonthRecord& r);
  void CarryOver(const MonthRecord& r);
  void WriteHolidays();

  AppState& st_;
  MonthGrid& g_;
  int16_t mode_;
  int offset_ = 0;
  std::string path_;
  std::vector<std::string> carried_;
  bool deleteAtOnce_ = false;
};

void MonthLoader::Take(TextTable& texts, TextTable& notes, NumberTable& nums, int day, int row,
                       const MonthRecord& r) {
  nums(day, row, kTime) = r.time;
  texts(day, row) = r.text;
  nums(day, row, kProcedure) = r.procedure;
  nums(day, row, kStatus) = r.status;
  nums(day, row, kVisit) = r.visit;
  nums(day, row, kLinked) = 0;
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

void MonthLoader::DuplicateComparison(const MonthRecord& r, int day, int row) {
  const std::string& old = g_.SlotText(day, row);
  const std::string oldBase = EntryBase(old);
  const std::string newBase = EntryBase(r.text);
  const bool oldDot = StartsWith(oldBase, '.');
  const bool newDot = StartsWith(newBase, '.');
  if (oldDot && !newDot) {
    Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
    return;
  }
  if (newDot && !oldDot) return;
  if (UCase(oldBase) != UCase(newBase) && g_.BypassDuplicateMsg == 0 && r.text.size() >= 2) {
    std::string text = "There appears to be a DUPLICATE appointment at " + TimeText(r.time) + " on " +
                       DateText(r.day) + ". The appointment for '" + r.text +
                       "' will be discarded, and the appointment for '" + old +
                       "' will be retained unless you click CANCEL, which will cause the reverse to occur. " +
                       kBypassQuestion;
    int answer = Ask(text, frame::kMbYesNoCancel);
    if (answer == frame::kAnswerCancel) {
      Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
    } else if (answer == frame::kAnswerYes) {
      g_.BypassDuplicateMsg = 1;
    }
  }
}

void MonthLoader::PlaceRecord(const MonthRecord& r) {
  if (r.time < 500 || r.time > 2300) {
    Contamination(r);
    return;
  }
  int16_t row = -1;
  int16_t time = r.time;
  FindTimeSlot(st_.main.SlotStartTimes, st_.main.SlotsPerDay, time, row);
  if (row < 0 || row > st_.main.SlotsPerDay - 1 || row >= kGridRows) {
    if (r.text.empty() || StartsWith(r.text, '>') || StartsWith(r.text, '0'))
      Contamination(r);
    else
      TimeSlotQuestion(r);
    return;
  }
  // A day outside the month would land in another month's days (or on the marker slot of
  // day index 0): such a record is kept aside like a damaged one.
  const int monthDay = GridMode() ? base::Mod(r.day, 100) : r.day;
  if (monthDay < 1 || monthDay > MonthLength(st_, g_.LoadMonth, g_.LoadYear)) {
    Contamination(r);
    return;
  }
  const int day = GridMode() ? monthDay + offset_ : monthDay;
  if (GridMode()) {
    if (day >= kGridDays) {
      st_.FileError = 25;
      CarryOver(r);
      return;
    }
    if (IsFreeSlotText(g_, g_.SlotText(day, row)))
      Take(g_.SlotText, g_.SlotNote, g_.SlotNums, day, row, r);
    else
      DuplicateComparison(r, day, row);
    return;
  }
  if (day >= kOtherDays) {
    st_.FileError = 25;
    CarryOver(r);
    return;
  }
  if (IsFreeSlotText(g_, g_.PrevSlotText(day, row))) {
    Take(g_.PrevSlotText, g_.PrevSlotNote, g_.PrevSlotNums, day, row, r);
  } else if (r.text.empty() || StartsWith(r.text, '>') || StartsWith(r.text, '0')) {
    CarryOver(r);
  } else {
    TimeSlotQuestion(r);
  }
}

void MonthLoader::WriteHolidays() {
  auto& m = st_.main;
  const int lm = g_.LoadMonth;
  if (lm < 1 || lm > 12) return;
  int16_t first = 0;
  base::FirstWeekdayOfMonth(st_.tables, first, m.ShownMonth, m.ShownYear);
  const int F = first;
  const int off = offset_;
  const int end = off + DaysOf(st_, lm);
  const auto& names = st_.settings.HolidayNames[static_cast<size_t>(lm)];
  const auto& days = st_.settings.HolidayDays[static_cast<size_t>(lm)];
  // The holiday list numbers a month's holidays from 0.
  for (size_t e = 0; e < names.size(); ++e) {
    const std::string& name = names[e];
    if (name.empty()) continue;
    int k = days[e][0];
    const int w = days[e][1];
    const std::string dotName = "." + name;
    int d;
    if (k == 0) {
      d = off + w;
      if (d < off + 1 || d > end || d >= kGridDays) continue;
      const std::string text = dotName + std::string(8, ' ') + base::Chr(127);
      const std::string& row0 = g_.SlotText(d, 0);
      const std::string& row1 = g_.SlotText(d, 1);
      if (row0.empty() || StartsWith(row0, '>')) {
        g_.SlotText(d, 0) = text;
      } else if ((row1.empty() || StartsWith(row1, '>')) &&
                 base::RTrim(UCase(base::Left(row0, 8))) != UCase(base::Left(dotName, 8))) {
        g_.SlotText(d, 1) = text;
      }
      continue;
    }
    if (k > 0) {
      const int k0 = k;
      if (k == 8) k = 1;
      d = ((F - 1) + w) % 7;
      if (off == 0 && d == 0) d = 7;
      int c = off == 0 ? 1 : 0;
      while (c < k) {
        d += 7;
        if (d > off) ++c;
      }
      if (d > end) d -= 7;
      if (k0 == 8 && d == off + 1) d += 7;
    } else {
      if (off == 0) {
        d = ((F - 1) + w) % 7 + 35;
        if (d - 7 > DaysOf(st_, m.ShownMonth)) d -= 7;
      } else {
        d = ((F - 1) + w) % 7 + 63;
        if (d - 7 > DaysOf(st_, m.ShownMonth) + DaysOf(st_, m.ShownMonth + 1)) d -= 7;
      }
      int c = 0;
      while (c < -k) {
        d -= 7;
        if (d <= end) ++c;
      }
      if (d > end) d -= 7;
    }
    if (d < off + 1 || d > end || d >= kGridDays) continue;
    const std::string& row0 = g_.SlotText(d, 0);
    if (row0.empty()) {
      g_.SlotText(d, 0) = dotName;
    } else if (g_.SlotText(d, 1).empty() && UCase(base::Left(row0, 8)) != UCase(base::Left(dotName, 8))) {
      g_.SlotText(d, 1) = dotName;
    }
  }
}

void MonthLoader::Run() {
  auto& m = st_.main;
  auto& md = st_.tables.MonthDays;

  // Without the handheld link a month is read without merge.
  if (g_.MonthLoadSyncState != 2) g_.MonthLoadSyncState = 0;

  if (mode_ == 2) {
    g_.LoadMonth = static_cast<int16_t>(m.ShownMonth + 1);
    m.NextMonth = g_.LoadMonth;
    if (g_.LoadMonth == 13) {
      g_.LoadMonth = 1;
      m.NextMonth = 1;
      g_.LoadYear = static_cast<int16_t>(m.ShownYear + 1);
    }
    offset_ = DaysOf(st_, m.ShownMonth);
  }
  if (g_.LoadMonth >= 13) {
    g_.LoadMonth = 1;
    g_.LoadYear = static_cast<int16_t>(m.ShownYear + 1);
    m.NextMonth = 1;
  }

  if (mode_ == 3 || mode_ == 4) {
    ClearOtherMonth(g_);
  } else {
    md[2] = (g_.LoadYear % 4 == 0 && g_.LoadMonth < 5) ? 29 : 28;
  }

  path_ = MonthFilePath(st_, g_.LoadMonth, g_.LoadYear);
  const std::string carryPath = CarryOverFilePath(st_, g_.LoadMonth, g_.LoadYear);
  // Removing the carry-over file is tidying only: its records were taken when it was written.
  if (!carryPath.empty() && platform::FileExists(carryPath)) static_cast<void>(platform::RemoveFile(carryPath));
  st_.FileError = 0;

  MonthBuffersLease buffers;
  std::vector<std::string>& lines = buffers->lines;
  if (path_.empty() || !platform::FileExists(path_) || !platform::ReadTextLines(path_, lines, buffers->bytes)) {
    st_.FileError = 25;
  } else {
    MonthFileReader reader(lines);
    MonthRecord r;
    while (reader.Next(r)) PlaceRecord(r);
    if (!carried_.empty()) {
      platform::IoStatus s = platform::WriteTextLines(carryPath, carried_);
      if (!s) {
        st_.FileError = 25;
        st_.screen->MessageBox("The appointments that cannot be shown could not be set aside in " + carryPath +
                                   " (" + s.message + "). KEVRA keeps them and writes them back into " + path_ +
                                   " when the month is saved.",
                               kTitle, frame::kMbOk);
      }
    }
  }
  // What this load set aside is what the next save of the month writes back, whether or not
  // the carry-over file could be written (or an old one removed).
  if (!carryPath.empty()) g_.SetAsideRecords[carryPath] = carried_;

  if (deleteAtOnce_) {
    const int16_t keptMonth = g_.LoadMonth, keptYear = g_.LoadYear;
    g_.CalendarSaveOnly = 1;
    SaveCalendarFile(st_, offset_ == 0 ? 1 : 2);
    g_.CalendarSaveOnly = 0;
    g_.LoadMonth = keptMonth;
    g_.LoadYear = keptYear;
  }

  if (mode_ == 3 || mode_ == 4) {
    g_.OtherMonthYear = g_.LoadYear;
    return;
  }
  if (mode_ == 1) {
    m.ShownMonth = g_.LoadMonth;
    m.ShownYear = g_.LoadYear;
  } else if (mode_ == 2) {
    m.NextMonth = g_.LoadMonth;
    m.NextMonthYear = g_.LoadYear;
    md[2] = m.NextMonthYear % 4 == 0 ? 29 : 28;
  } else {
    return;
  }

  WriteHolidays();

  int16_t& loaded = g_.LoadedHalves();
  if (loaded == 0)
    loaded = mode_;
  else if (loaded != mode_)
    loaded = 3;
}

}  // namespace

void LoadCalendarFile(AppState& st, int16_t which) {
  KeepOtherMonthChanges(st, which);
  MonthLoader loader(st, which);
  loader.Run();
  if (which == 3 || which == 4) NoteOtherMonthLoaded(st);
}

}  // namespace calendar_data
