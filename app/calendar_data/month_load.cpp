#include "calendar_data/month_load.h"

#include <array>
#include <string>
#include <vector>

#include "app_state.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_file.h"
#include "calendar_data/other_month.h"
#include "calendar_data/month_save.h"
#include "base/dates.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/entry_write_back.h"
#include "handheld_merge/month_merge.h"
#include "base/money.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

using namespace base;
namespace {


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
    return st_.screen->MessageBox(text, frame::kProgramTitle, buttons);
  }
  std::string TimeText(int16_t time) const { return HhmmToTimeText(time); }
  std::string DateText(int16_t day) const {
    return StrNum(g_.LoadMonth) + "/" + StrNum(day) + "/" + StrNum(g_.LoadYear);
  }

  // The record placed at once when it takes a free slot of the month without a question
  // and without the handheld: false (nothing done) for every other record.
  bool PlaceFreeSlotRecord(const MonthRecordText& r);
  // The row of a time as FindTimeSlot finds it, remembered for the times already met (a
  // month's records come back to the same few times day after day).
  int16_t RowOf(int16_t time);
  void PlaceRecord(const MonthRecord& r);
  void Contamination(const MonthRecord& r);
  void TimeSlotQuestion(const MonthRecord& r);
  // True when the record replaced the slot's appointment.
  bool DuplicateComparison(const MonthRecord& r, int day, int row);
  void Take(TextTable& texts, TextTable& notes, NumberTable& nums, int day, int row, const MonthRecord& r);
  void CarryOver(const MonthRecord& r);
  void WriteHolidays();
  void HolidayToHandheld(int day, int row);

  // The handheld steps: whether and how the month meets the image.
  bool Syncing() const { return st_.sync.SyncMode >= 1 && st_.image.HandheldMonthChecked == 0; }
  int16_t& MonthState() { return g_.HandheldMonthState[static_cast<size_t>(g_.LoadMonth)][static_cast<size_t>(yearSlot_)]; }
  const handheld_link::ImageNums& N(int e) const {
    static const handheld_link::ImageNums kNone{};
    return e >= 0 && static_cast<size_t>(e) < st_.image.HandheldNums.size()
               ? st_.image.HandheldNums[static_cast<size_t>(e)]
               : kNone;
  }
  const std::string& EntryText(int e) const { return st_.image.HandheldText[static_cast<size_t>(e)][0]; }
  // The next entry of the month's chain after e; -1 when the month has no more.
  int NextInMonth(int e) const;
  void HandheldRange();
  void HandheldProbe(bool fileRead, size_t bytes);
  void ThinMonthQuestion();
  void WalkChain(bool moved = true);
  void MergeRecord(const MonthRecord& r, int day, int row);
  void LinkPushedRecord(const MonthRecord& r, int day, int row);
  void AddRestOfChain();
  void WriteEntryIntoSlot(int e, int row, int offset);
  void RecordMonthState();

  AppState& st_;
  MonthGrid& g_;
  int16_t mode_;
  int offset_ = 0;
  std::string path_;
  std::vector<std::string> carried_;
  bool deleteAtOnce_ = false;
  int yearSlot_ = -1;      // the month's year slot in the image; -1 outside the kept range
  int head_ = -1;          // first entry of the month's chain
  int current_ = -1;       // the entry under the merge's cursor
  int16_t chainState_ = 0;  // the thin-image indicator, then the merge's chain state
  bool chainEnded_ = false;
  int firstSlotTime_ = 0;
  bool quitAfterLoad_ = false;
  struct RowOfTime {
    int16_t time = -1;
    int16_t row = -1;
  };
  std::array<RowOfTime, 64> rows_{};
};

int MonthLoader::NextInMonth(int e) const {
  const int next = N(e)[handheld_link::kImageNext];
  if (next < 0 || static_cast<size_t>(next) >= st_.image.HandheldNums.size()) return -1;
  if (N(next)[handheld_link::kImageMonth] != N(head_)[handheld_link::kImageMonth] ||
      N(next)[handheld_link::kImageYear] != N(head_)[handheld_link::kImageYear])
    return -1;
  return next;
}

void MonthLoader::HandheldRange() {
  auto& sync = st_.sync;
  auto& m = st_.main;
  if (mode_ == 4 && sync.SyncMode == 0) sync.SyncMode = sync.SyncModeSetting;
  const base::DateTime today = st_.clock.Now();
  const int distance = ((today.year % 100) * 12 + today.month) - ((g_.LoadYear % 100) * 12 + g_.LoadMonth);
  if (distance < -st_.settings.MonthsAhead || distance > st_.settings.MonthsBack) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  if (sync.SyncMode < 1) {
    if (g_.MonthLoadSyncState != 2) g_.MonthLoadSyncState = 0;
    return;
  }
  g_.MonthLoadSyncState = 1;
  if (mode_ == 1 && m.ShownMonth >= 1 && m.ShownMonth <= 12) {
    g_.LoadMonth = m.ShownMonth;
    g_.LoadYear = m.ShownYear;
  }
  const int slot = handheld_link::YearSlot(st_.image, g_.LoadYear % 100);
  if (slot < 0 || slot > 2 || g_.LoadMonth < 1 || g_.LoadMonth > 12) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  yearSlot_ = slot;
  if (mode_ == 4) g_.MonthLoadSyncState = 2;
  head_ = st_.image.HandheldChainHead[static_cast<size_t>(g_.LoadMonth)][static_cast<size_t>(slot)];
  const bool entryZeroHere = !st_.image.HandheldNums.empty() && st_.image.HandheldLastEntry >= 0 &&
                             N(0)[handheld_link::kImageMonth] == g_.LoadMonth &&
                             N(0)[handheld_link::kImageYear] == g_.LoadYear % 100;
  if (mode_ != 4 && head_ < 0 && !entryZeroHere) g_.MonthLoadSyncState = 0;
  current_ = head_;
  if (head_ < 0) chainEnded_ = true;
  std::string first = st_.settings.UserData[70];
  const int colon = base::InStr(first, ":");
  if (colon > 0) first = base::Left(first, colon - 1) + base::Mid(first, colon + 1);
  firstSlotTime_ = static_cast<int>(base::Val(first));
}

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
          st_.image.HandheldEntryCount < 4)
        chainState_ = -1;
    }
  }
  if (mode_ == 4) {
    g_.MonthLoadSyncState = 2;
  } else if (bytes < 10) {
    g_.MonthLoadSyncState = 1;
  } else if (GridMode() && chainState_ < 1 && st_.sync.SyncMode == 1 && g_.MonthLoadSyncState == 1) {
    ThinMonthQuestion();
  }
}

void MonthLoader::ThinMonthQuestion() {
  if (MonthState() != 0) {
    g_.MonthLoadSyncState = 0;
    return;
  }
  const std::string mon = st_.tables.MonthAbbr[static_cast<size_t>(g_.LoadMonth)];
  const int yy = g_.LoadYear % 100;
  const std::string yyText = (yy < 10 ? "0" : "") + std::to_string(yy);
  auto& captions = st_.dialog.DialogCaptions;
  for (;;) {
    captions[1] = "No, sync all entries to handheld";
    captions[2] = "Yes";
    captions[3] = "Do nothing";
    const frame::DialogReply reply = frame::AskDialog(
        st_,
        "WARNING: Clicking 'Yes' will delete all entries for this month in the KEVRA calendar but not on the "
        "Handheld! ",
        " in the KEVRA calendar for the month of " + mon + "/" + yyText + "?",
        " contains very few entries. Does this mean that there should be very few entries ",
        "The palm pilot calendar data file for the month of " + mon + "/" + yyText, 1001, "", 0, 330);
    const std::string& a = reply.answer;
    if (a == "1" || a == "N" || a == "n") {
      g_.MonthLoadSyncState = 4;
      const auto& heads = st_.image.HandheldChainHead;
      const bool blank = heads[static_cast<size_t>(g_.LoadMonth)][1] == handheld_link::kEndOfList ||
                         (g_.LoadMonth == 12 && heads[12][0] == handheld_link::kEndOfList && st_.clock.Now().month == 1);
      if (blank &&
          Ask("The KEVRA calendar for the month of " + mon +
                  " appears to be blank. No entries will be transferred to it unless it has at least one entry. Do "
                  "you want to quit?",
              frame::kMbYesNo) == frame::kAnswerYes) {
        // The month is read as it stands and the program leaves the normal way, saving first.
        g_.MonthLoadSyncState = 0;
        quitAfterLoad_ = true;
      }
      return;
    }
    if (a.empty() || a == base::Chr(27) || a == "3" || reply.code == 1) {
      g_.MonthLoadSyncState = 0;
      return;
    }
    if (Ask("REPEAT WARNING: This will delete all entries in the KEVRA calendar for the month of " + mon +
                " not also on the Handheld! Are you sure you want to proceed?",
            frame::kMbYesNo) == frame::kAnswerYes) {
      g_.MonthLoadSyncState = 1;
      return;
    }
  }
}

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
    current_ = e;
    if (moved) chainState_ = 0;
    if (N(e)[handheld_link::kImageTime] >= firstSlotTime_) return;
  }
}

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
  for (;;) {
    rq.dayIndex = static_cast<int16_t>(day);
    rq.row = static_cast<int16_t>(row);
    rq.entry = static_cast<int16_t>(current_);
    rq.mode = mode_;
    rq.chainState = chainState_;
    rq.resultWord = 0;
    handheld_merge::MergeHandheldMonth(st_, rq);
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
    if (!GridMode() || g_.SlotNums(day, row, kEntry) >= 0) return;
  }
}

void MonthLoader::LinkPushedRecord(const MonthRecord& r, int day, int row) {
  if (!GridMode()) return;
  // The image search runs only while FillerMark is set.
  const std::string keptFiller = st_.tables.FillerMark;
  st_.tables.FillerMark = " ";
  int16_t month = g_.LoadMonth, dom = base::ToInt16(base::Mod(r.day, 100)), year = g_.LoadYear;
  int16_t d = static_cast<int16_t>(day), rr = static_cast<int16_t>(row), entry = -1, head = -1,
          mode = handheld_merge::kSlotMode, found = -1;
  handheld_merge::ComputeHandheldEntryTime(st_, month, dom, year, d, rr, entry, head, mode, found);
  st_.tables.FillerMark = keptFiller;
  if (found < 0 || static_cast<size_t>(found) >= st_.image.HandheldNums.size()) return;
  int16_t time = g_.SlotNums(day, row, kTime);
  if (time == 0) time = static_cast<int16_t>(st_.main.SlotStartTimes[static_cast<size_t>(row)]);
  const auto& n = N(found);
  if (n[handheld_link::kImageTime] == time && n[handheld_link::kImageDay] == base::Mod(r.day, 100) &&
      n[handheld_link::kImageMonth] == g_.LoadMonth && n[handheld_link::kImageYear] == g_.LoadYear % 100) {
    current_ = found;
    g_.SlotNums(day, row, kEntry) = found;
    g_.SlotNums(day, row, kLinked) = 1;
  }
}

void MonthLoader::WriteEntryIntoSlot(int e, int row, int offset) {
  const int day = N(e)[handheld_link::kImageDay] + offset;
  if (row > 17 || day < 1 || day >= kGridDays) return;
  auto& texts = st_.image.HandheldText[static_cast<size_t>(e)];
  const std::string t = texts[0];
  std::string tail, slotText;
  const int p = base::InStr(t, "..");
  if (p >= 3) {
    slotText = UCase(base::Left(t, p - 1));
    tail = base::Mid(t, p);
  } else {
    slotText = UCase(t);
  }
  if (!tail.empty() && base::InStr(texts[1], tail) > 0) tail.clear();
  auto afterMark = [](const std::string& note) {
    const int at = base::InStr(note, base::Chr(233));
    return LTrim(at > 0 ? base::Mid(note, at + 1) : note);
  };
  std::string slotNote;
  const int sep = base::InStr(texts[1], base::Chr(250));
  if (sep == 0) {
    slotNote = " " + base::Chr(250) + " " + tail + "  " + afterMark(texts[1]);
  } else {
    if (p >= 3) texts[1] = base::Left(texts[1], sep + 1) + tail + "   " + base::Mid(texts[1], sep + 2);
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

void MonthLoader::AddRestOfChain() {
  if (!GridMode() || g_.MonthLoadSyncState != 1 || current_ < 0 || yearSlot_ < 0 || !Syncing()) return;
  const int offset = mode_ == 1 ? 0 : DaysOf(st_, g_.LoadMonth - 1);
  auto place = [&](int e) {
    const auto& n = N(e);
    if (n[handheld_link::kImageTime] < firstSlotTime_ || n[handheld_link::kImageState] >= 4 || EntryText(e).empty())
      return;
    int16_t row = -1;
    int16_t time = n[handheld_link::kImageTime];
    FindTimeSlot(st_.main.SlotStartTimes, st_.main.SlotsPerDay, time, row);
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

void MonthLoader::RecordMonthState() {
  if (st_.sync.SyncMode != 1 || yearSlot_ < 0) return;
  int16_t& state = MonthState();
  if (state == 2 || (GridMode() && g_.MonthLoadSyncState >= 2))
    state = 2;
  else if (GridMode() && g_.MonthLoadSyncState == 1)
    state = 1;
}

void MonthLoader::HolidayToHandheld(int day, int row) {
  if (st_.sync.SyncMode != 1) return;
  auto& g = g_;
  g.SlotNums(day, row, kProcedure) = 99;
  g.SlotNums(day, row, kVisit) = 1;
  g.SlotNums(day, row, kStatus) = 4;
  g.SlotNums(day, row, kTime) = static_cast<int16_t>(st_.main.SlotStartTimes[static_cast<size_t>(row)]);
  g.SlotNote(day, row).clear();
  std::string text = g.SlotText(day, row);
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
  int16_t entry = g.SlotNums(day, row, kEntry) >= 0 ? g.SlotNums(day, row, kEntry) : int16_t{-1};
  int16_t mode = mode_, result = 0;
  handheld_merge::WriteHandheldEntry(st_, text, d, r, entry, mode, result);
}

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
    FindTimeSlot(st_.main.SlotStartTimes, st_.main.SlotsPerDay, time, known.row);
  }
  return known.row;
}

bool MonthLoader::PlaceFreeSlotRecord(const MonthRecordText& r) {
  if (Syncing() || (mode_ != 1 && mode_ != 2 && mode_ != 3) || r.time < 500 || r.time > 2300) return false;
  const int16_t row = RowOf(r.time);
  if (row < 0 || row > st_.main.SlotsPerDay - 1 || row >= kGridRows) return false;
  const int monthDay = GridMode() ? base::Mod(r.day, 100) : r.day;
  if (monthDay < 1 || monthDay > MonthLength(st_, g_.LoadMonth, g_.LoadYear)) return false;
  const int day = GridMode() ? monthDay + offset_ : monthDay;
  if (day >= (GridMode() ? kGridDays : kOtherDays)) return false;
  TextTable& texts = GridMode() ? g_.SlotText : g_.PrevSlotText;
  std::string& text = texts(day, row);
  if (!IsFreeSlotText(g_, text)) return false;
  int16_t* f = (GridMode() ? g_.SlotNums : g_.PrevSlotNums).Fields(day, row);
  f[kTime] = r.time;
  text.clear();
  text.append(r.text);
  f[kProcedure] = r.procedure;
  f[kStatus] = r.status;
  f[kVisit] = r.visit;
  f[kLinked] = 0;
  f[kEntry] = -1;
  std::string& note = (GridMode() ? g_.SlotNote : g_.PrevSlotNote)(day, row);
  note.clear();
  note.append(StoredNoteView(r.note));
  return true;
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
      st_.FileError = frame::Code(frame::FileErrorCode::kDeviceTimeout);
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
    st_.FileError = frame::Code(frame::FileErrorCode::kDeviceTimeout);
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
        HolidayToHandheld(d, 0);
      } else if ((row1.empty() || StartsWith(row1, '>')) &&
                 base::RTrim(UCase(base::Left(row0, 8))) != UCase(base::Left(dotName, 8))) {
        g_.SlotText(d, 1) = text;
        HolidayToHandheld(d, 1);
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
      HolidayToHandheld(d, 0);
    } else if (g_.SlotText(d, 1).empty() && UCase(base::Left(row0, 8)) != UCase(base::Left(dotName, 8))) {
      g_.SlotText(d, 1) = dotName;
      HolidayToHandheld(d, 1);
    }
  }
}

void MonthLoader::Run() {
  auto& m = st_.main;
  auto& md = st_.tables.MonthDays;
  // The handheld rows the merge writes reach palmdate.mdb in one write at the end of the load.
  handheld_link::DatebookBatch batch(st_);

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

  HandheldRange();
  // The appointments found missing on the handheld are gathered afresh for each first half;
  // a week back keeps what the load of the month before found.
  if (mode_ == 1 && g_.MonthLoadSyncState >= 1 && st_.input.PendingCommand != frame::Code(frame::Command::kBackOneWeek)) {
    st_.merge.MissingOnHandheldList.clear();
    st_.merge.MissingOnHandheldCount = 0;
  }

  if (mode_ == 3 || mode_ == 4) {
    ClearOtherMonth(g_);
  } else {
    md[2] = (g_.LoadYear % 4 == 0 && g_.LoadMonth < 5) ? 29 : 28;
  }

  path_ = MonthFilePath(st_, g_.LoadMonth, g_.LoadYear);
  const std::string carryPath = CarryOverFilePath(st_, g_.LoadMonth, g_.LoadYear);
  // The month and its carry-over file lie in one folder: its listing is asked once for both.
  std::string realPath = path_;
  bool carryFound = false;
  if (!path_.empty() && !carryPath.empty() && platform::FolderOf(carryPath) == platform::FolderOf(path_)) {
    const std::vector<std::string> found = platform::FindFilesNoCase(
        platform::FolderOf(path_), {platform::NameOf(path_), platform::NameOf(carryPath)});
    if (!found[0].empty()) realPath = found[0];
    carryFound = !found[1].empty();
  } else {
    if (!path_.empty()) realPath = platform::ResolvePath(path_);
    carryFound = !carryPath.empty() &&
                 !platform::FindFileNoCase(platform::FolderOf(carryPath), platform::NameOf(carryPath)).empty();
  }
  // Removing the carry-over file is tidying only: its records were taken when it was written.
  // The folder's listing says whether there is one.
  if (carryFound) static_cast<void>(platform::RemoveFile(carryPath));
  st_.FileError = frame::Code(frame::FileErrorCode::kNone);

  MonthBuffersLease buffers;
  const bool fileRead = !path_.empty() && platform::ReadRegularFileBytesAt(realPath, buffers->bytes);
  HandheldProbe(fileRead, fileRead ? buffers->bytes.size() : 0);
  if (current_ >= 0 && st_.sync.SyncMode == 1 && N(current_)[handheld_link::kImageTime] < firstSlotTime_)
    WalkChain(false);
  if (!fileRead) {
    st_.FileError = frame::Code(frame::FileErrorCode::kDeviceTimeout);
  } else {
    // The records are read straight from the bytes, not a string per line.
    MonthBytesReader reader(buffers->bytes);
    MonthRecordText t;
    MonthRecord r;
    while (reader.Next(t)) {
      if (PlaceFreeSlotRecord(t)) continue;
      t.CopyTo(r);
      PlaceRecord(r);
      // A question on the way may have let anything change.
      rows_.fill(RowOfTime{});
    }
    if (!carried_.empty()) {
      platform::IoStatus s = platform::WriteTextLines(carryPath, carried_);
      if (!s) {
        st_.FileError = frame::Code(frame::FileErrorCode::kDeviceTimeout);
        st_.screen->MessageBox("The appointments that cannot be shown could not be set aside in " + carryPath +
                                   " (" + s.message + "). KEVRA keeps them and writes them back into " + path_ +
                                   " when the month is saved.",
                               frame::kProgramTitle, frame::kMbOk);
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

  AddRestOfChain();

  if (mode_ == 3 || mode_ == 4) {
    g_.OtherMonthYear = g_.LoadYear;
    RecordMonthState();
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
    RecordMonthState();
    return;
  }

  WriteHolidays();
  RecordMonthState();

  int16_t& loaded = g_.LoadedHalves();
  if (loaded == 0)
    loaded = mode_;
  else if (loaded != mode_)
    loaded = 3;

  if (quitAfterLoad_) {
    // The conversion control reads the database on the way out.
    batch.End();
    if (st_.main.SaveAndExit)
      st_.main.SaveAndExit();
    else
      st_.input.EndRequested = true;
  }
}

}  // namespace

void LoadCalendarFile(AppState& st, int16_t which) {
  KeepOtherMonthChanges(st, which);
  MonthLoader loader(st, which);
  loader.Run();
  if (which == 3 || which == 4) NoteOtherMonthLoaded(st);
}

}  // namespace calendar_data
