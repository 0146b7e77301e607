// Stand-in: replaced when the handheld merge lands.
// The calendar-to-handheld merge, until the handheld merge is built: the
// routines the calendar calls, each recording its call. With the handheld link off (SyncMode
// 0, as in the running program) every one of them leaves the calendar unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/entry_write_back.h"

struct AppState;

namespace handheld_merge {

struct MergeState {
  int16_t MonthRecordDay = 0;      // day of the month-file record handed to the merge
  std::vector<std::string> Calls;  // one line per call: the routine's name and its numbers
  // How many of the coming reconciliations find calendar appointments missing on the
  // handheld and put the restore question (set by the loading of the image; tests set it).
  int16_t MissingReconciles = 0;
};

// The merge of a loaded month with the image around one record.
struct MergeRequest {
  std::string workText;
  int16_t dayIndex = 0, row = 0, entry = -1, mode = 0;
  std::array<std::string, 7> recordTexts{};
  std::array<int16_t, 7> recordNums{};
  int16_t resultWord = 0;   // out: the loader's next step (1 next record)
  int16_t syncState = 0;    // MonthLoadSyncState, in and out
  int16_t gridOffset = 0, chainHead = -1, thinImage = 0;
};
void MergeHandheldMonth(AppState& st, MergeRequest& request);

// Compares the days just loaded with the image. On the user's restore request for a first or
// second half load: RestoreMissingSlots = ReconcilePending = 1 and result = 1.
void ReconcileWeekWithHandheld(AppState& st, int16_t& month, int16_t& result);

}  // namespace handheld_merge
