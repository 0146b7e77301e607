// The calendar window's state that the subsystems read or post: the cursor and selection,
// the shown week, the print request, the key protocol and the window the calendar draws on.
// It sits below them, so the model shares it with the window without including the window.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <utility>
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

  // Places the cursor on day d of the month grid, row r.
  void PlaceCursor(int d, int r) {
    CursorDay = static_cast<int16_t>(d);
    CursorSlot = static_cast<int16_t>(r);
  }
  // Moves the cursor to day d of the month grid; its row stays.
  void PlaceCursorOnDay(int d) { CursorDay = static_cast<int16_t>(d); }
  // Moves the cursor to row r of its day; its day stays.
  void PlaceCursorOnRow(int r) { CursorSlot = static_cast<int16_t>(r); }
  // Moves the cursor to week column c (Monday = 1); its row stays.
  void PlaceCursorOnColumn(int c) { CursorColumn = static_cast<int16_t>(c); }
  // Puts the cursor in the row and column of the selected box (seven boxes a row).
  void PlaceCursorOnSelectedBox() {
    CursorSlot = static_cast<int16_t>(SelectedSlot / 7);
    CursorColumn = static_cast<int16_t>(SelectedSlot - 7 * CursorSlot + 1);
  }
  // Places the cursor in week column c (Monday = 1), row r; its day follows the week.
  void PlaceCursorInColumn(int c, int r) {
    CursorColumn = static_cast<int16_t>(c);
    CursorSlot = static_cast<int16_t>(r);
  }
  // Selects appointment box b, remembering the box selected before it.
  void SelectBoxAfter(int b) {
    PreviousSlotBox = SelectedSlot;
    SelectedSlot = static_cast<int16_t>(b);
  }
  // Selects appointment box b.
  void SelectBox(int b) { SelectedSlot = static_cast<int16_t>(b); }

  // A box took the focus: counts it, and the click that brought it there is over.
  void CountFocusTaken() {
    ++FocusCount;
    ClickInProgress = 0;
  }
  // A new pass of the dispatcher: no box has taken the focus since.
  void ForgetFocusCount() { FocusCount = 0; }
  // The yield that follows keeps the selection: the focus handler leaves the combo where it is.
  void HoldSelectionOverYield() { YieldWithSelection = 1; }
  // The yield is over: a box taking the focus moves the selection again.
  void ReleaseSelectionAfterYield() { YieldWithSelection = 0; }
};

// A drag of one appointment box onto another, as the box handlers record it.
struct DragState {
  int16_t ApptMouseMoves = 0;
  int16_t DragBoxIndex = -1;
  int16_t DragSourceBox = -1;
  int16_t DragStarted = 0;

  // Starts a drag from box b.
  void StartDrag(int b) {
    DragStarted = 1;
    DragSourceBox = static_cast<int16_t>(b);
  }
  // Ends the drag: no box is being dragged from.
  void EndDrag() {
    DragStarted = 0;
    DragSourceBox = -1;
  }
  // A press on box b starts a drag from it when dragging is allowed and no drag from a box
  // past the first is under way; a press on any box but the drag's source forgets the source.
  void PressForDrag(int b, bool allowed) {
    if (allowed && DragSourceBox < 1) StartDrag(b);
    if (DragSourceBox != b) DragSourceBox = -1;
  }
  // The button is up over a box: a drag that was starting from a box is no longer starting.
  void ReleaseDragButton() {
    if (DragSourceBox >= 0) DragStarted = 0;
  }
  // Notes box b as the one a drag was dropped on (-1: none).
  void DropOnBox(int b) { DragBoxIndex = static_cast<int16_t>(b); }
  // Forgets the mouse moves counted over the boxes since the last press.
  void ForgetMouseMoves() { ApptMouseMoves = 0; }
  // Counts one more mouse move over the boxes (the count stops at 31000).
  void CountMouseMove() {
    if (ApptMouseMoves < 31000) ++ApptMouseMoves;
  }
  // Counts enough moves that the next press takes a waiting move as dropped, not given up.
  void CountMovesAsDrop() { ApptMouseMoves = 16; }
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

  // Notes that the appointment shown in cell (column c, row r) starts minutes past its slot.
  void SetCellMinuteOffset(int c, int r, int minutes) {
    CellMinuteOffset[static_cast<size_t>(c)][static_cast<size_t>(r)] = static_cast<int16_t>(minutes);
  }

  // Holds month m of year y as the shown (first) resident month.
  void HoldShownMonth(int m, int y) {
    ShownMonth = static_cast<int16_t>(m);
    ShownYear = static_cast<int16_t>(y);
  }
  // Holds month m of year y as the next (second) resident month.
  void HoldNextMonth(int m, int y) {
    NextMonth = static_cast<int16_t>(m);
    NextMonthYear = static_cast<int16_t>(y);
  }
  // Names the month after the shown one as the next month (January after December).
  void FollowShownMonth() {
    if (ShownMonth >= 12) HoldNextMonth(1, ShownYear + 1);
    else HoldNextMonth(ShownMonth + 1, ShownYear);
  }
  // Names the month before the next one as the shown month (December before January).
  void PrecedeNextMonth() {
    if (NextMonth <= 1) HoldShownMonth(12, NextMonthYear - 1);
    else HoldShownMonth(NextMonth - 1, NextMonthYear);
  }
  // The next month becomes the shown one; no next month is resident.
  void AdvanceResidentMonths() {
    HoldShownMonth(NextMonth, NextMonthYear);
    HoldNextMonth(0, 0);
  }
  // The shown month becomes the next one; no shown month is resident.
  void RetreatResidentMonths() {
    HoldNextMonth(ShownMonth, ShownYear);
    HoldShownMonth(0, 0);
  }
  // Forgets both resident months, so that the next loads read them from their files again.
  void ForgetResidentMonths() {
    ShownMonth = 0;
    NextMonth = 0;
  }
  // The week's Monday is day d counted from its month's first.
  void StartWeekOnDay(int d) { WeekStartDay = static_cast<int16_t>(d); }
  // Forgets the shown month, so that the next load reads it from its file again.
  void ForgetShownMonth() { ShownMonth = 0; }
  // Forgets the next month, so that the next load reads it from its file again.
  void ForgetNextMonth() { NextMonth = 0; }
  // Shows the week whose Monday is day d of month m, year y.
  void PlaceWeek(int d, int m, int y) {
    WeekStartDay = static_cast<int16_t>(d);
    WeekMonth = static_cast<int16_t>(m);
    WeekYear = static_cast<int16_t>(y);
  }
  // Moves the week's Monday by n days within the days counted from its month's first.
  void ShiftWeekStart(int n) { WeekStartDay = static_cast<int16_t>(WeekStartDay + n); }
  // The week's month becomes the month before it (December of the year before January).
  void WeekMonthBack() {
    WeekMonth = static_cast<int16_t>(WeekMonth - 1);
    if (WeekMonth != 0) return;
    WeekMonth = 12;
    WeekYear = static_cast<int16_t>(WeekYear - 1);
  }
  // The week's month becomes the month after it; true when that is January of the next year.
  bool WeekMonthAhead() {
    WeekMonth = static_cast<int16_t>(WeekMonth + 1);
    if (WeekMonth != 13) return false;
    WeekMonth = 1;
    WeekYear = static_cast<int16_t>(WeekYear + 1);
    return true;
  }
  // Asks the next display to lay the window out anew.
  void RequestRelayout() { RepaintAll = 1; }
  // Asks the next display to print the week.
  void RequestWeekImage() { WeekImageShown = 1; }
  // The next display prints no week.
  void ForgetWeekImage() { WeekImageShown = 0; }
  // Asks the next display to lay the window out anew, printing nothing.
  void RequestFreshLayout() {
    RequestRelayout();
    ForgetWeekImage();
  }
  // The next display neither lays the window out anew nor prints the week.
  void DisplayDone() {
    WeekImageShown = 0;
    RepaintAll = 0;
  }

  // The day columns are painted with the first colour choice again.
  void ResetColourChoice() { ColourChoiceIndex = 1; }
  // Key k moves the week (59 = F1, schedule next week): the display reads it, and the columns
  // are painted with the first colour choice again.
  void StartWeekMove(int16_t k) {
    ResetColourChoice();
    WeekMoveKey = k;
  }
  // The week is no longer being moved by a key.
  void ForgetWeekMoveKey() { WeekMoveKey = 0; }
  // Shows again the week and resident months kept before (an entry the user took back).
  void PutBack(const WeekView& kept) { *this = kept; }
  // Numbers the next month as the month after the shown one (January after December); the
  // next month's year stays.
  void NextMonthFollowsShown() { NextMonth = static_cast<int16_t>(ShownMonth == 12 ? 1 : ShownMonth + 1); }
  // Gives the next month the year of the month after the shown one; its number stays.
  void NextMonthYearFollowsShown() {
    NextMonthYear = static_cast<int16_t>(ShownYear + (ShownMonth == 12 ? 1 : 0));
  }
};

// What a print or report command was asked for beside its code (menu extras).
struct PrintRequest {
  int16_t ReportFlags[5] = {};  // members 1..4
  // Sets one report flag (kFlagQuickStatus, kFlagQuickSummary, ...) for the next report run.
  void SetReportFlag(int member, int16_t value) { ReportFlags[member] = value; }
  int16_t PrintToDisk = 0;
  int16_t ReceivablesUpdateOnly = 0;
  std::array<double, 3> PrintScale{1.0, 1.0, 1.0};
  // Sends the next print or report to a disk file (true) or to the printer (false).
  void SendToDisk(bool toDisk) { PrintToDisk = toDisk ? 1 : 0; }
  // Asks the next receivables run only to update the balances (true) or to run whole.
  void AskReceivablesUpdateOnly(bool only) { ReceivablesUpdateOnly = only ? 1 : 0; }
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

  // The calendar draws on view from now on.
  void AttachView(CalendarView* view) { View = view; }
  // view is going away: the calendar draws on no window when it was the one drawn on.
  void DetachView(const CalendarView* view) {
    if (View == view) View = nullptr;
  }
  // The client combo's width as the window lays it out (twips): the list editor widens the
  // combo from it and a box taking the focus gives it back.
  void SetComboBaseWidth(int twips) { ComboBaseWidth = twips; }
  // The combo's text is no longer an edit of the user's: nothing is to go back into a box.
  void ForgetComboEdit() { ComboEdited = 0; }
  // Forgets the combo text kept for the list editor's close.
  void ForgetSavedComboText() { SavedComboText.clear(); }
  // Left edge (twips) of the demonstration's prompt boxes, as the window's width puts them.
  void PlaceDemoPrompts(int16_t left) { DemoPromptLeft = left; }
  // A click on a box begins: the moves before it are forgotten and the focus it brings is
  // the click's.
  void StartBoxClick() {
    ForgetMouseMoves();
    ClickInProgress = 1;
  }
  // Box b was pressed: it is noted as the last pressed, and no drop onto a box is noted.
  void NoteBoxPressed(int b) {
    LastPressedBox = b;
    DropOnBox(-1);
  }
};

// The main window's steps that the subsystems take on the rest of its state.

// Puts the cursor on the day of its column in the shown week (the grid's days start at
// gridDayOffset before the shown month's first).
inline void PlaceCursorInWeek(MainState& m, int gridDayOffset) {
  m.PlaceCursorOnDay(m.WeekStartDay + m.CursorColumn - 1 + gridDayOffset);
}
// Takes the rows' start times (hhmm) and their display texts, row 0 first.
inline void SetSlotTimes(MainState& m, std::vector<int> starts, std::vector<std::string> texts) {
  m.SlotStartTimes = std::move(starts);
  m.SlotTimeText = std::move(texts);
}
// Notes that the client combo's text was edited since the box was selected.
inline void NoteComboEdited(MainState& m) { m.ComboEdited = 1; }
// Keeps text as the client combo's text to restore when the list editor closes.
inline void SaveComboText(MainState& m, std::string text) { m.SavedComboText = std::move(text); }
// Notes that the list editor's own action is under way (true) or over (false).
inline void SetListEditActive(MainState& m, bool active) { m.ListEditActive = active ? 1 : 0; }
// Posts which file the text viewer is to show (1: the report just written).
inline void SetTextEditFile(MainState& m, int file) { m.TextEditFile = static_cast<int16_t>(file); }
// Forgets what the text viewer was asked to show and how.
inline void ForgetTextEdit(MainState& m) {
  m.TextEditMode = 0;
  m.TextEditFile = 0;
}
// Forgets the text typed into the selected box.
inline void ForgetTypedText(MainState& m) { m.TypedSlotText.clear(); }
// Hands the engine text as the entry typed into the selected box.
inline void PostTypedText(MainState& m, std::string text) { m.TypedSlotText = std::move(text); }
// Marks the deposit checks as changed since they were last saved.
inline void MarkChecksDirty(MainState& m) { m.ChecksDirty = 1; }
// Marks the deposit checks as saved (or as having nothing to save).
inline void MarkChecksSaved(MainState& m) { m.ChecksDirty = 0; }
// Posts row r of the client list as the pick of the open list.
inline void PickListRow(MainState& m, int r) { m.ListPick = static_cast<int16_t>(r); }
// Forgets the pick of the client list: a list opened next starts with none (-2).
inline void ForgetListPick(MainState& m) { m.ListPick = -2; }
// Posts the variant of the next command (commands 402, 403 and 406; -1: ask for it).
inline void ChooseCommandVariant(MainState& m, int c) { m.CommandChoice = static_cast<int16_t>(c); }
// Asks the next month load to reconcile the week with the handheld.
inline void RequestReconcile(MainState& m) { m.ReconcilePending = 1; }
// Withdraws the request to reconcile the week with the handheld.
inline void WithdrawReconcile(MainState& m) { m.ReconcilePending = 0; }
// Asks the loop to show the week again at its next turn (a handler outside it changed the grid).
inline void RequestWeekRedisplay(MainState& m) { m.RedisplayWeek = 1; }
// Asks the next month load to reconcile the week with the handheld and to restore the
// appointments the handheld lacks.
inline void RequestReconcileRestoring(MainState& m) {
  m.ReconcilePending = 1;
  m.RestoreMissingSlots = 1;
}
// The appointments the handheld lacks are not restored by the next load.
inline void DropMissingSlots(MainState& m) { m.RestoreMissingSlots = 0; }
// Notes that a reconcile with the handheld changed the shown week.
inline void MarkWeekReconciled(MainState& m) { m.WeekReconciled = 1; }
// Forgets that a reconcile changed the shown week.
inline void ForgetWeekReconciled(MainState& m) { m.WeekReconciled = 0; }
// Takes the request to show the week again: true (and the request withdrawn) when one was made.
inline bool TakeWeekRedisplayRequest(MainState& m) {
  if (m.RedisplayWeek != 1) return false;
  m.RedisplayWeek = 0;
  return true;
}
// Asks an open text viewer to end its wait.
inline void AskTextViewerToEnd(MainState& m) { m.TextEditDirty = 1; }
// Posts which file the text viewer opens (1: the filing record, 2: the claim file, -1: a named
// file or the holiday list).
inline void SetTextEditMode(MainState& m, int mode) { m.TextEditMode = static_cast<int16_t>(mode); }
// Posts the file of the data folder the text viewer is to edit.
inline void SetTextEditPath(MainState& m, std::string path) { m.TextEditPath = std::move(path); }
// Notes that the handheld's conversion control could not be loaded: the link stays off.
inline void MarkHandheldLinkOff(MainState& m) { m.HandheldLinkOff = 1; }
// Ends a reconcile with the handheld: nothing is pending and no missing slots are restored.
inline void EndReconcile(MainState& m) {
  m.RestoreMissingSlots = 0;
  m.ReconcilePending = 0;
}
// Asks the exit to leave the desktop calendar unwritten (true) or to write it again (false).
inline void SkipDesktopCalendarWrite(MainState& m, bool skip) { m.SkipOutlookWrite = skip ? 1 : 0; }
// Posts the claim form's information mode for the next form shown.
inline void SetClaimFormInfoMode(MainState& m, int mode) { m.ClaimFormInfoMode = static_cast<int16_t>(mode); }
// The settings in use are now those of user u (0: the main user).
inline void BecomeUser(MainState& m, int u) { m.CurrentUser = static_cast<int16_t>(u); }
// Posts the two-digit year the handheld's dates count from, as both base years.
inline void SetHandheldBaseYears(MainState& m, int yy) {
  m.HandheldBaseYear = m.HandheldBaseYear2 = static_cast<int16_t>(yy);
}
// Gives each calendar day `count` appointment rows.
inline void SetSlotsPerDay(MainState& m, int count) { m.SlotsPerDay = static_cast<int16_t>(count); }
// Posts the two-digit year of the week shown, the first of the handheld's base years; the
// second (the current year) stays.
inline void SetHandheldWeekYear(MainState& m, int yy) { m.HandheldBaseYear = static_cast<int16_t>(yy); }

}  // namespace frame
