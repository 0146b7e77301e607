// The month loader's state and steps, shared by the files that hold its parts: the load
// itself (month_load.cpp), the records' placing and its questions (month_load_records.cpp),
// the meeting with the handheld image (month_load_handheld.cpp) and the month's holidays
// (month_load_holidays.cpp). Only those files include it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/write_back_parts.h"

namespace handheld_merge {
struct MergeState;
}

namespace calendar_data {

// One load of one month file (LoadCalendarFile makes one per call). It works on the handheld
// write's parts (frame's state, the main window's state, the grid, the image, the link's state
// and the data forms, and what a slot's handheld note is built from) and on the merge's state.
class MonthLoader {
 public:
  MonthLoader(const handheld_merge::WriteBackParts& parts, handheld_merge::MergeState& merge, int16_t mode)
      : parts_(parts),
        fs_(parts.frame),
        main_(parts.main),
        g_(parts.grid),
        image_(parts.image),
        sync_(parts.sync),
        forms_(parts.forms),
        merge_(merge),
        mode_(mode) {}
  void Run();

 private:
  // The steps of a load, in the order Run takes them.
  // The month a half or the other-month tables take, from the mode and the shown month.
  void SettleLoadMonth();
  // The tables the month goes into made ready for it.
  void PrepareTables();
  // The month file as the folder spells it (path_ when there is none), after the carry-over
  // file of an earlier load is removed; sets path_ and carryPath_.
  std::string FindMonthFiles();
  // Reads the month file's records into the tables (a missing file is an empty month) and
  // sets aside what cannot be shown.
  void ReadMonth(const std::string& realPath);
  void PlaceRecords(const std::string& bytes);
  void WriteCarryOverFile();
  // The month saved at once after the user chose to delete a record for good.
  void SaveDeletedAtOnce();
  // The shown or next month named, the holidays written and the loaded halves counted.
  void FinishGridHalf(handheld_link::DatebookBatch& batch);

  bool GridMode() const { return mode_ == 1 || mode_ == 2; }
  int DaysOf(int month) const {
    return month >= 0 && month <= 13 ? fs_.tables.MonthDays[static_cast<size_t>(month)] : 0;
  }
  // Days of a month of a year (February: 29 when the year divides by 4).
  int MonthLength(int month, int year) const {
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    return month >= 1 && month <= 12 ? DaysOf(month) : 0;
  }
  static bool StartsWith(const std::string& s, char c) { return !s.empty() && s[0] == c; }
  int Ask(const std::string& text, int buttons) {
    return fs_.screen->MessageBox(text, frame::kProgramTitle, buttons);
  }
  std::string TimeText(int16_t time) const { return HhmmToTimeText(time); }
  std::string DateText(int16_t day) const {
    return base::StrNum(g_.LoadMonth) + "/" + base::StrNum(day) + "/" + base::StrNum(g_.LoadYear);
  }

  // The record placed at once when it takes a free slot of the month without a question
  // and without the handheld: false (nothing done) for every other record.
  bool PlaceFreeSlotRecord(const MonthRecordText& r);
  // What PlaceFreeSlotRecord needs of the load, worked out before the first record and again
  // after each record that took the long way (a question may have let anything change).
  void OpenFreeSlots();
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
  bool Syncing() const { return sync_.SyncMode >= 1 && image_.HandheldMonthChecked == 0; }
  int16_t& MonthState() { return g_.HandheldMonthState[static_cast<size_t>(g_.LoadMonth)][static_cast<size_t>(yearSlot_)]; }
  const handheld_link::ImageNums& N(int e) const {
    static const handheld_link::ImageNums kNone{};
    return e >= 0 && static_cast<size_t>(e) < image_.HandheldNums.size()
               ? image_.HandheldNums[static_cast<size_t>(e)]
               : kNone;
  }
  const std::string& EntryText(int e) const { return image_.HandheldText[static_cast<size_t>(e)][0]; }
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

  handheld_merge::WriteBackParts parts_;
  frame::FrameState& fs_;
  frame::MainState& main_;
  MonthGrid& g_;
  handheld_link::HandheldImage& image_;
  handheld_link::SyncState& sync_;
  handheld_link::HandheldForms& forms_;
  handheld_merge::MergeState& merge_;
  int16_t mode_;
  int offset_ = 0;
  std::string path_;
  std::string carryPath_;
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
  // The tables the free-slot records go into, as one run of slots (day * kGridRows + row).
  struct FreeSlots {
    bool open = false;  // false: every record takes the long way
    bool grid = false;
    int monthLength = 0;
    int offset = 0;  // from a day of the month to its day index
    int days = 0;    // day indexes of the tables
    int rows = 0;    // rows a time may fall in
    // The empty slot's text is empty (nearly always): a slot is then free when its text is
    // empty or starts with ">", without a comparison with that text.
    bool emptyIsEmpty = false;
    std::string* texts = nullptr;
    std::string* notes = nullptr;
    int16_t* nums = nullptr;  // kSlotFields per slot
  };
  FreeSlots free_;
};

}  // namespace calendar_data
