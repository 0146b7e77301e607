// The merge of a month the calendar loads with the handheld image. The loader reads the month
// file record by record and hands each placed record here together with a cursor into the
// image's chain of that month; both run in date and time order, so the two sides are walked
// like two sorted lists. On the way the merge takes over what the user changed on the
// handheld (a time moved inside its slot, a changed text, a note typed after ".."), adds
// entries the calendar lacks, marks and lists appointments the handheld no longer holds, and
// in push or reconcile mode writes calendar slots to the handheld instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace handheld_merge {

struct WriteBackParts;

// What the merge keeps across its calls in a run.
struct MergeState {
  int16_t MonthRecordDay = 0;  // day of the month-file record handed to the merge
  // The appointments found missing on the handheld, one "TEXT on  m/d at t; " each, until the
  // week reconciliation shows and clears them.
  std::string MissingOnHandheldList;
  int16_t MissingOnHandheldCount = 0;
  // Starts the missing appointments afresh: none gathered.
  void ForgetMissing() {
    MissingOnHandheldList.clear();
    MissingOnHandheldCount = 0;
  }
  int16_t MultiEntryNoticeAnswer = 0;  // kAnswerCancel: the multiple-entries notice stays silent
};

// Result codes of one merge call: what the loader does next.
inline constexpr int16_t kMergeNewEntry = 0;      // a write-back made a new entry; next record
inline constexpr int16_t kMergeRecordDone = 1;    // next record, the cursor stays
inline constexpr int16_t kMergeEntryDone = 2;     // move the cursor, same record again
inline constexpr int16_t kMergePushed = 3;        // record written to the handheld; next record
inline constexpr int16_t kMergeBothDone = 4;      // move the cursor, then the next record

// One call. The loader's cursor (entry), mode and chain state come back changed.
struct MergeRequest {
  std::string workText;      // handed to a new handheld entry's write unchanged
  int16_t dayIndex = 0;      // out: the record's day index in the grid
  int16_t row = 0;           // out: the record's row
  int16_t entry = -1;        // in/out: the image entry under the cursor; negative none
  int16_t mode = 1;          // load mode (1, 2 grid halves, 3 other month, 4 push); a write may lower it to 1
  std::array<std::string, 2> recordTexts{};  // entry text, note (the note may change)
  std::array<int16_t, 5> recordNums{};       // time, visit, procedure, status, day code
  int16_t resultWord = 0;    // out: one of the result codes
  int16_t syncState = 0;     // MonthLoadSyncState: 1 merge, 2 push, 4 write back, <= 0 off
  int16_t gridOffset = 0;    // out: the day offset of the record's month
  int16_t chainHead = -1;    // first entry of the month's chain; negative none
  int16_t chainState = 0;    // -1 chain exhausted, 0 the cursor just moved, else not moved yet
};

// Nothing at all happens while SyncMode is 0. The parts are those a write of a slot to the
// handheld works on; merge is what the merge keeps across its calls.
void MergeHandheldMonth(const WriteBackParts& parts, MergeState& merge, MergeRequest& request);

}  // namespace handheld_merge
