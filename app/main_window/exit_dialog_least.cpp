// Stand-in: replaced when saving and exit lands.
#include "main_window/exit_dialog_least.h"

#include "app_state.h"
#include "calendar_data/month_save.h"
#include "frame/not_available.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"

namespace main_window {

namespace {

// Writes the resident months and the other month in place. False when one could not be
// written (the user has been told and its appointments are still in memory).
bool SaveMonthsInPlace(AppState& st) {
  calendar_data::MonthGrid& g = st.grid;
  const int16_t saveOnly = g.CalendarSaveOnly;
  g.CalendarSaveOnly = 1;
  bool saved = true;
  for (int16_t which : {int16_t{1}, int16_t{2}, int16_t{3}}) {
    st.FileError = 0;
    calendar_data::SaveCalendarFile(st, which);
    if (st.FileError != 0) saved = false;
  }
  g.CalendarSaveOnly = saveOnly;
  return saved;
}

}  // namespace

bool SaveBeforeEnding(AppState& st) {
  frame::Settings& s = st.settings;
  bool saved = SaveMonthsInPlace(st);
  if (saved && (s.UserDataChanged == 1 || s.UsersChanged == 1)) {
    saved = frame::SaveUserData(st);
    if (saved) s.UserDataChanged = 0;
  }
  return saved;
}

LoopEntry ExitDialog(AppState& st, LoopState& loop, std::string& /*answer*/) {
  if (st.input.PendingCommand != frame::Code(frame::Command::kSaveAndExit)) {
    frame::SayNotAvailable(st, "This exit question and the jump to another week");
    loop.StayOnWeek = 1;
    return LoopEntry::kExitOrJump;
  }
  if (!SaveBeforeEnding(st)) {
    // Nothing unsaved is dropped: the calendar stays open with everything still in memory.
    st.screen->MessageBox("KEVRA did not end because not everything could be saved.  Nothing was lost: "
                          "correct the problem and choose Save & Exit again.",
                          "Practice KEVRA", frame::kMbOk);
    loop.StayOnWeek = 1;
    return LoopEntry::kExitOrJump;
  }
  st.input.EndRequested = true;
  return LoopEntry::kEnd;
}

LoopEntry SwitchUser(AppState& st, LoopState& /*loop*/) {
  frame::SayNotAvailable(st, "Switching to another user");
  return LoopEntry::kTop;
}

}  // namespace main_window
