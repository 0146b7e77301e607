// The calendar window's own state: what its handlers, its start, its ways out and its menus
// keep between passes and no other subsystem reads. The state the subsystems share with the
// window (the cursor, the shown week, the print request) stays in frame::MainState.
#pragma once

#include <cstdint>
#include <string>

namespace main_window {

struct WindowState {
  // The key protocol of the window's handlers.
  int16_t KeyNavBase = 129;     // code of Page Up; the other navigation keys follow it
  int16_t PressMarker = 0;      // 13 after a press, the code after a navigation key, else 0
  int16_t TextEntryActive = 0;  // 1 while the user types into the selected box

  // The client combo and the window's layout.
  int ComboTop = -100000;       // top of cboClients in its list-editor position (twips)
  int16_t ListPicked = 0;
  int16_t ListReselectIndex = 0;
  int16_t ResizeGuard = 0;
  int16_t EngineRanOnce = 0;

  // The ways out of the window.
  std::string ExitCancelMark;   // chr(27) after a closed window's exit question was cancelled
  int16_t WindowClosing = 0;    // 1 once an exit unloads the window: its close handler asks nothing
  // What the question of a closed window wrote before it was cancelled: the recovery reads
  // back only what is on disk as it is in memory.
  bool CloseWroteSettings = false, CloseWroteList = false;

  // Extra values that menu items set beside their command.
  int16_t IntegrateColumn = 0, IntegrateSlot = 0, IntegrateBox = 0;
  int16_t SwitchUserIndex = 0;
  int16_t UserSwitchMark = 0;
  std::string NewUserName;      // the new user's name as typed, or the chosen caption without its code

  // Start-up and the week display.
  std::string StartDateCopy;     // the week date the calendar started with
  std::string StartAlertsShown;  // " 0" once the start-up alert list was shown
  bool FirstPassLoaded = false;  // the settings and the client list were loaded by a pass
  // The billing line the program's start leaves for after the first paint of the week
  // (frame::MainState::PaintWeekFirst asks for it).
  bool BillingLinePending = false;
  std::string PendingCountLine;  // the count line the pending billing goes behind
  int16_t PendingCursorDay = 0, PendingCursorSlot = 0;  // the cursor the week was shown with

  // The appointment under the cursor, noted for visit renumbering (-1: none).
  int16_t NotedVisit = -1, NotedDay = 0, NotedRow = 0;
  std::string NotedNote;

  // The client list reader.
  int16_t FirstRunPending = 0, ListOpenFailed = 0, ListError = 0;
};

}  // namespace main_window
