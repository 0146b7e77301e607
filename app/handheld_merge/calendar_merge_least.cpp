// Stand-in: replaced when the handheld merge lands.
#include "handheld_merge/calendar_merge_least.h"

#include "app_state.h"
#include "base/text.h"
#include "handheld_merge/entry_time.h"

namespace handheld_merge {

namespace {



void Record(AppState& st, const std::string& name, std::initializer_list<int> numbers) {
  std::string line = name;
  for (int n : numbers) line += " " + base::StrNumNoBlank(n);
  st.merge.Calls.push_back(line);
}

int DaysOf(const AppState& st, int month) {
  return month >= 1 && month <= 12 ? st.tables.MonthDays[static_cast<size_t>(month)] : 0;
}

}  // namespace

void WriteHandheldEntry(AppState& st, std::string&, int16_t& day, int16_t& row, int16_t& entry, int16_t& monthSel,
                        int16_t& result) {
  if (st.sync.SyncMode == 0) return;
  Record(st, "WriteHandheldEntry", {day, row, entry, monthSel});
  result = 0;
  if (entry != -1) return;
  // A new entry takes the month of the request (mode 4) or of the shown week's halves.
  const auto& m = st.main;
  const auto& g = st.grid;
  int month = monthSel == 4 ? g.LoadMonth : m.ShownMonth;
  int year = monthSel == 4 ? g.LoadYear : m.ShownYear;
  int dayOfMonth = day;
  if (dayOfMonth > DaysOf(st, month)) {
    dayOfMonth -= DaysOf(st, month);
    month = month == 12 ? 1 : month + 1;
    if (month == 1) ++year;
  }
  handheld_link::ImageNums nums{};
  nums[handheld_link::kImageMonth] = static_cast<int16_t>(month);
  nums[handheld_link::kImageDay] = static_cast<int16_t>(dayOfMonth);
  nums[handheld_link::kImageYear] = static_cast<int16_t>(year % 100);
  nums[handheld_link::kImageTime] = st.grid.SlotNums(day, row, calendar_data::kTime);
  nums[handheld_link::kImagePrev] = -1;
  nums[handheld_link::kImageNext] = -1;
  entry = handheld_link::AddImageEntry(st.image, nums, st.grid.SlotText(day, row), st.grid.SlotNote(day, row));
  if (entry < 0) return;
  // Into the date-ordered list at its place.
  const std::string filler = st.tables.FillerMark;
  st.tables.FillerMark = " ";
  int16_t mm = nums[handheld_link::kImageMonth], dd = nums[handheld_link::kImageDay], yy = nums[handheld_link::kImageYear];
  int16_t head = -1, linkMode = 0, neighbour = -1;
  ComputeHandheldEntryTime(st, mm, dd, yy, day, row, entry, head, linkMode, neighbour);
  st.tables.FillerMark = filler;
}

void LinkSlotToHandheldEntry(AppState& st, int16_t& month, int16_t& day, int16_t& year, int16_t& dayIndex,
                             int16_t& row, int16_t& entry, int16_t& mode, int16_t& record) {
  Record(st, "LinkSlotToHandheldEntry", {month, day, year, dayIndex, row, entry, mode, record});
}

void MergeHandheldMonth(AppState& st, MergeRequest& request) {
  Record(st, "MergeHandheldMonth", {request.dayIndex, request.row, request.entry, request.mode});
  if (st.main.ShownMonth == 0) st.main.ShownMonth = st.grid.LoadMonth;
  request.resultWord = 1;
}

void ReconcileWeekWithHandheld(AppState& st, int16_t& month, int16_t& result) {
  const int16_t mode = st.grid.LoadMode;
  if (mode > 2 || mode < -1 || st.sync.SyncMode < 1) return;
  Record(st, "ReconcileWeekWithHandheld", {month, result});
  if (st.merge.MissingReconciles <= 0) return;
  --st.merge.MissingReconciles;
  const int answer = st.screen->MessageBox(
      "The following appointments were not in the handheld datebook and are being deleted: "
      " Click CANCEL to restore these appointments.",
      "Practice KEVRA", frame::kMbOkCancel);
  if (answer == frame::kAnswerCancel && (mode == 1 || mode == 2)) {
    st.main.RestoreMissingSlots = 1;
    st.main.ReconcilePending = 1;
    result = 1;
  }
}

}  // namespace handheld_merge
