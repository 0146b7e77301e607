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

  // Selection and cursor of the appointment grid.
  int ComboBaseWidth = 0;       // twips
  int16_t ComboEdited = 0;
  int16_t ListPick = 0;
  int16_t ListEditActive = 0;
  std::string SavedComboText;
  std::string TypedSlotText;

  // Extra values that menu items set beside their command.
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
  // The program's start shows the week before its billing line is worked out: the next
  // display of the week leaves the count line alone and marks the billing as pending, and
  // the calendar loop fills it in once the week has been painted.
  bool PaintWeekFirst = false;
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
  std::vector<std::string> BillingOpts;
  int16_t ChecksDirty = 0;
};

}  // namespace frame
