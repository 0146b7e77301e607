// The calendar window's state that the subsystems read or post: the cursor and selection,
// the shown week, the print request, the key protocol and the window the calendar draws on.
// It sits below them, so the model shares it with the window without including the window.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

namespace frame {

class CalendarView;

// The cursor and the selected appointment box of the week grid.
struct Selection {
  int16_t CursorDay = 0;        // cursor's day index in the month grid
  int16_t CursorColumn = 1;     // 1..7, Monday = 1
  int16_t CursorSlot = 0;       // row 0..16
  int16_t SelectedSlot = 0;     // box 0..118
  int16_t PreviousSlotBox = 0;
  double LastPressedBox = 0;
  int16_t FocusCount = 0;
  int16_t YieldWithSelection = 0;
  int16_t ClickInProgress = 0;
};

// A drag of one appointment box onto another, as the box handlers record it.
struct DragState {
  int16_t ApptMouseMoves = 0;
  int16_t DragBoxIndex = -1;
  int16_t DragSourceBox = -1;
  int16_t DragStarted = 0;
};

// The shown week, the two resident months that hold it and how the week display draws it.
struct WeekView {
  int16_t ShownMonth = 0, ShownYear = 0, NextMonth = 0, NextMonthYear = 0;
  int16_t WeekStartDay = 0;
  int16_t WeekMonth = 0;         // month 1..12 of the shown week's Monday
  int16_t WeekYear = 0;          // its four-digit year
  int16_t RepaintAll = 0;        // 1: the next display lays the window out anew
  int16_t WeekImageShown = 0;    // 1: the next display prints the week
  int16_t WeekMoveKey = 0;       // key of the last week move (59 = F1, schedule next week)
  int16_t DayColumnWidth = 0;    // twips
  int16_t ColourChoiceIndex = 1;
  // Minutes past the slot start of the appointment shown in each cell [column 0..7][row 0..17].
  std::array<std::array<int16_t, 18>, 8> CellMinuteOffset{};
  std::array<int16_t, 10> WeekWork{};  // 1..8: day of month shown in each column (8: after Sunday)
};

// What a print or report command was asked for beside its code (menu extras).
struct PrintRequest {
  int16_t ReportFlags[5] = {};  // members 1..4
  // Sets one report flag (kFlagQuickStatus, kFlagQuickSummary, ...) for the next report run.
  void SetReportFlag(int member, int16_t value) { ReportFlags[member] = value; }
  int16_t PrintToDisk = 0;
  int16_t ReceivablesUpdateOnly = 0;
  std::array<double, 3> PrintScale{1.0, 1.0, 1.0};
};

// The rest of the main window's state; its parts keep their own concerns, and a routine
// takes the part it uses (a Selection&, a WeekView&).
struct MainState : Selection, DragState, WeekView, PrintRequest {
  int16_t DemoPromptLeft = 0;
  int16_t ClaimFormInfoMode = 0;
  int16_t CurrentUser = 0;
  int16_t SlotsPerDay = 17;
  std::vector<int> SlotStartTimes = std::vector<int>(19);  // hhmm, 0..SlotsPerDay + 1
  std::vector<std::string> SlotTimeText = std::vector<std::string>(19);  // display text of each row
  std::string BackupDayText;

  // The key and command protocol of the calendar window.
  int16_t CommandChoice = 0;    // sub-selection of commands 402, 403 and 406
  int32_t KeyRawGetchar = 0;    // raw key code left by the full-screen form's key handlers
  int16_t KeyNavBase = 129;     // code of Page Up; the other navigation keys follow it
  int16_t PressMarker = 0;      // 13 after a press, the code after a navigation key, else 0
  int16_t TextEntryActive = 0;  // 1 while the user types into the selected box

  // Selection and cursor of the appointment grid.
  int ComboTop = -100000;       // top of cboClients in its list-editor position (twips)
  int ComboBaseWidth = 0;       // twips
  int16_t ComboEdited = 0;
  int16_t ListPicked = 0;
  int16_t ListPick = 0;
  int16_t ListReselectIndex = 0;
  int16_t ListEditActive = 0;
  std::string SavedComboText;
  int16_t ResizeGuard = 0;
  int16_t EngineRanOnce = 0;
  std::string ExitCancelMark;   // chr(27) after a closed window's exit question was cancelled
  int16_t WindowClosing = 0;    // 1 once an exit unloads the window: its close handler asks nothing
  // What the question of a closed window wrote before it was cancelled: the recovery reads
  // back only what is on disk as it is in memory.
  bool CloseWroteSettings = false, CloseWroteList = false;
  std::string TypedSlotText;

  // Extra values that menu items set beside their command.
  int16_t IntegrateColumn = 0, IntegrateSlot = 0, IntegrateBox = 0;
  int16_t SwitchUserIndex = 0;
  int16_t UserSwitchMark = 0;
  std::string NewUserName;      // the new user's name as typed, or the chosen caption without its code
  int16_t TextEditDirty = 0;    // 1 asks an open text viewer to end its wait
  int16_t AbortRequest = 0;     // 1 asks a running engine to stop as on Escape
  // Asks the running engine to stop, as Escape does.
  void RequestAbort() { AbortRequest = 1; }
  // Withdraws the request to stop: the engine goes on.
  void ClearAbortRequest() { AbortRequest = 0; }
  std::string TextEditPath;     // file of the data folder the text viewer is to edit
  int16_t TextEditMode = 0;
  int16_t TextEditFile = 0;
  // Runs the text screen on what TextEditMode and CurrentClientFile name until the user
  // leaves it; the program sets it (without it nothing opens).
  std::function<void()> RunTextScreen;
  // The way out when a load leaves the program on the user's answer: the shown months are
  // saved and the window's exit sequence runs, as on File > Exit. The program sets it;
  // without it the program is only asked to end.
  std::function<void()> SaveAndExit;
  int16_t HandheldLinkOff = 0;  // 1 when the conversion control could not be loaded

  // Start-up, the months of the week and the week display.
  CalendarView* View = nullptr;  // the window the calendar draws on (none in most tests)
  std::string TodayText;         // mm-dd-yyyy, taken once at start
  std::string StartDateCopy;     // the week date the calendar started with
  std::string StartAlertsShown;  // " 0" once the start-up alert list was shown
  bool FirstPassLoaded = false;  // the settings and the client list were loaded by a pass
  // The program's start shows the week before its billing line is worked out: the next
  // display of the week leaves the count line alone and marks the billing as pending, and
  // the calendar loop fills it in once the week has been painted.
  bool PaintWeekFirst = false;
  bool BillingLinePending = false;
  std::string PendingCountLine;  // the count line the pending billing goes behind
  int16_t PendingCursorDay = 0, PendingCursorSlot = 0;  // the cursor the week was shown with
  std::array<int16_t, 11> FKeyCodes{}, CtrlFKeyCodes{}, AltFKeyCodes{};
  std::string EntryNoteSeparator, PartSeparator, NoteSepShown, PartSepShown;
  int16_t ScheduleMonth = 0;
  int16_t ReconcileMonth = 0;
  int16_t ReconcilePending = 0;
  int16_t RestoreMissingSlots = 0;
  int16_t WeekReconciled = 0;    // 1 when a handheld reconcile changed the shown week
  // 1 when a handler that ran outside the loop (a restore) changed the grid: the loop shows
  // the week again at its next turn.
  int16_t RedisplayWeek = 0;
  int16_t SkipOutlookWrite = 0;
  int16_t HandheldBaseYear = 0, HandheldBaseYear2 = 0;
  // The appointment under the cursor, noted for visit renumbering (-1: none).
  int16_t NotedVisit = -1, NotedDay = 0, NotedRow = 0;
  std::string NotedNote;
  // The client list reader.
  int16_t FirstRunPending = 0, ListOpenFailed = 0, ListError = 0;
  std::vector<std::string> BillingOpts;
  int16_t ChecksDirty = 0;
};

}  // namespace frame
