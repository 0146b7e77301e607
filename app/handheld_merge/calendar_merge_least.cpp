// Stand-in: replaced when the handheld merge lands.
#include "handheld_merge/calendar_merge_least.h"

#include "app_state.h"
#include "base/text.h"

namespace handheld_merge {

namespace {



void Record(AppState& st, const std::string& name, std::initializer_list<int> numbers) {
  std::string line = name;
  for (int n : numbers) line += " " + base::StrNumNoBlank(n);
  st.merge.Calls.push_back(line);
}

}  // namespace

void MergeHandheldMonth(AppState& st, MergeRequest& request) {
  Record(st, "MergeHandheldMonth", {request.dayIndex, request.row, request.entry, request.mode});
  // Only a month still at 0 is filled in; one already shown is kept.
  if (st.main.ShownMonth == 0) st.main.ShownMonth = st.grid.LoadMonth;
  request.resultWord = 1;
}

void ReconcileWeekWithHandheld(AppState& st, int16_t& month, int16_t& result) {
  const int16_t mode = st.grid.LoadMode;
  // Only modes -1 to 2 with a link on go further; other calls are not even recorded.
  if (mode > 2 || mode < -1 || st.sync.SyncMode < 1) return;
  Record(st, "ReconcileWeekWithHandheld", {month, result});
  if (st.merge.MissingReconciles <= 0) return;
  // Counts down once per question: with 2, the next two recorded calls ask and the third returns
  // above.
  --st.merge.MissingReconciles;
  const int answer = st.screen->MessageBox(
      "The following appointments were not in the handheld datebook and are being deleted: "
      " Click CANCEL to restore these appointments.",
      "Practice KEVRA", frame::kMbOkCancel);
  // The question is put in every mode let through above, but Cancel requests a restore only in
  // modes 1 and 2; in modes -1 and 0 the answer changes nothing.
  if (answer == frame::kAnswerCancel && (mode == 1 || mode == 2)) {
    st.main.RestoreMissingSlots = 1;
    st.main.ReconcilePending = 1;
    result = 1;
  }
}

}  // namespace handheld_merge
