// The full-screen form Kevra as plain state: every control the deposit menu, the File Edit
// Screen and the statement engine work (caption, text, items, shown, place in twips), the
// form's own variables and the flags its wait loops end on. The logic changes this state;
// the Qt window mirrors it after each yield and hands its events to the handlers.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "deposits/check_portions.h"

namespace deposits {

// GridRow values that are no settings or client-record row.
constexpr int16_t kNoGridRow = -1;         // the value belongs to no row
constexpr int16_t kNewProcedureRow = -2;   // a procedure typed in for one visit
// A client-record row is passed as its line number plus this.
constexpr int16_t kClientRowBase = 1000;

// EntryAction after Enter or a moving key in a list or entry box.
constexpr int16_t kEntryCommitted = 5;

// The value that the File Edit Screen's grid, the claim form editor and the procedure menu
// hand to the fee box and take back, with the keys that ended the entry.
struct EntryBoxState {
  // In: the value being edited; out: the value the entry box returns.
  std::string GridCellText;
  // The row code of that value: a settings row, a client-record row + 1000, -1 or -2.
  int16_t GridRow = kNoGridRow;
  // 1 when an entry form is finished or one of its boxes took the focus, 2 when it gave up
  // (its window was closed or Escape was pressed); the waits of the entry forms end on it.
  int16_t FormFocusFlag = 0;
  // 0 at every key; 1 Up, 2 PageUp, 3 PageDown, 4 Down while the diagnosis list is shown.
  int16_t BoxKeyFlag = 0;
  // 13 when Enter was typed in a box itself; the form's own Enter clears it.
  int16_t BoxKeyAscii = 0;
  // The answer slot of the form's buttons and keys: a button's index, 5 = Enter.
  int16_t EntryAction = 0;

  // A key reached a box: no moving key yet.
  void StartKey() { BoxKeyFlag = 0; }
  // The entry committed by Enter.
  void Commit() { EntryAction = kEntryCommitted; }
  // The entry committed by a moving key, `moveKey` (0 Down, 1 Up, 2 PageUp, 3 PageDown)
  // telling where the caller goes next; an Enter typed in the box itself is forgotten.
  void CommitMoving(int16_t moveKey) {
    EntryAction = kEntryCommitted;
    BoxKeyAscii = 0;
    BoxKeyFlag = moveKey;
  }
  // The entry form is finished (or one of its boxes took the focus), given up, or waited on
  // again: the three ends of its wait.
  void Finish() { FormFocusFlag = 1; }
  void GiveUp() { FormFocusFlag = 2; }
  void KeepWaiting() { FormFocusFlag = 0; }
  // The entry committed without a key of its own (a double click): an Enter typed in the box
  // itself is forgotten.
  void CommitWithoutKey() {
    EntryAction = kEntryCommitted;
    BoxKeyAscii = 0;
  }
  // `key` was typed in a box itself.
  void TakeKey(int16_t key) { BoxKeyAscii = key; }

  // The value `text` of row code `row` handed to the fee box.
  void HandToBox(int16_t row, const std::string& text) {
    GridRow = row;
    GridCellText = text;
  }
  // The row code of the value from now on (the fee box decodes it to a plain row).
  void SetRow(int16_t row) { GridRow = row; }
  // The value belongs to no row: it is the visit's own.
  void ForgetRow() { GridRow = kNoGridRow; }
  // The entry box returns `text`.
  void Answer(const std::string& text) { GridCellText = text; }
};

// What the form is while it is loaded (first word of KevraMode).
enum class KevraModeWord : int16_t {
  kBare = 0,          // a bare surface of the statement engine's runs over all clients
  kDepositMenu = 1,   // the deposit menu (any value but 0, 5 and 7)
  kFileEdit = 5,      // the File Edit Screen
  kDisplay = 7,       // the statement engine's display surface
};

// Colours the logic sets on controls (0x00BBGGRR as the form's design gives them).
constexpr uint32_t kLightGrey = 0x00C0C0C0;

// One control of the form: place and size in twips.
struct KevraControl {
  std::string caption;
  std::string text;
  std::vector<std::string> items;
  std::vector<int> itemData;  // a list's item numbers (the payor list: entry numbers)
  int listIndex = -1;         // -1: no item selected
  bool shown = false;
  int left = 0, top = 0, width = 0, height = 0;
  uint32_t backColour = 0;

  // Item `index` of the list is the selected one.
  void Select(int index) { listIndex = index; }
  // The list ends with the first `count` of `lines` after its first `kept` items; of those,
  // only the ones from `changedFrom` on are looked at, each written where it differs.
  void ReplaceItemsAfter(size_t kept, const std::vector<std::string>& lines, size_t count, size_t changedFrom);
  // The last item grows to `line`, whose start it already holds: only the rest is copied.
  // False, and the item left as it is, when the item is longer than the line.
  bool GrowLastItem(const std::string& line);
  // Adds `line` as the last item, with room for `room` characters so that it can grow in place.
  void AddGrowingItem(const std::string& line, size_t room);
  // Empties the list, keeping the storage of some of its items for the items added next
  // (a list filled afresh for every client of a run need not allocate its lines again).
  void ClearItems();

 private:
  // A text with the storage of an item given up before, or a new one; its content is the
  // caller's to overwrite.
  std::string SpareItem();
  static constexpr size_t kMostSpareItems = 64;
  std::vector<std::string> spareItems_;
};

// The entries grid scroll_entries.
struct KevraGrid : KevraControl {
  int rows = 2, cols = 2;
  int row = 0, col = 0;   // current cell
  int topRow = 1;
  std::vector<int> colWidths;
  std::vector<std::vector<std::string>> cells;
  std::vector<std::vector<bool>> leftAligned;
  void Resize(int newRows, int newCols);
  std::string& Cell(int r, int c);
  // A row added at the end, the cells above kept.
  void AppendRow();
  // The last row taken away, the cells above kept.
  void RemoveLastRow();
  // Rows set to `rows` (at least one), the cells of the rows kept; the current row stays
  // inside the grid.
  void SetRowCount(int newRows);
  // Each column's width as its fraction of the grid's width, one fraction per column.
  void SetColumnWidths(std::initializer_list<double> fractions);
  // Cell (r, c) set to `value` and shown left-aligned.
  void WriteLeftAligned(int r, int c, const std::string& value);
  // Cell (r, c) holds `value`, its alignment kept.
  void SetText(int r, int c, const std::string& value);
  // The first column of row `r` shows the row's number.
  void NumberRow(int r);
  // Row `r` shows check `r`: its number, its amount cell and its payor text.
  void ShowCheck(int r, const std::string& amountCell, const std::string& payor);
  // The current cell is (r, c).
  void MoveTo(int r, int c) {
    row = r;
    col = c;
  }
  // The grid scrolled up by one row, or to `top` as its top row.
  void ScrollUp() { --topRow; }
  void ScrollTo(int firstRow) { topRow = firstRow; }
};

// The handlers the File Edit Screen sets on the form for its grid and floating editors (see
// the hooks of KevraForm of the same names).
struct KevraEditorHooks {
  std::function<void(int16_t key)> EdTextKeyPress;
  std::function<void(int16_t key)> DSMboxKeyPress;
  std::function<void()> GridClick;
  std::function<void()> GridGotFocus;
  std::function<bool()> FileEditSetup;
  std::function<void(int row, int col)> GridCellPicked;
  std::function<void(const std::string& text)> EdTextChanged;
  std::function<void(const std::string& text)> DSMboxChanged;
  std::function<void(int index)> DSMboxPicked;
  std::function<void()> DSMboxDblClick;
};

// The ten deposit menu buttons and the six check kinds.
constexpr int kMenuButtons = 10;
constexpr int kCheckTypeButtons = 7;
constexpr int kDateLabels = 35;

struct KevraForm {
  // The form as designed (the load then lays it out from the screen's size).
  KevraForm();

  // --- the window
  bool loaded = false;
  bool visible = false;
  bool keyPreview = false;
  std::string caption;
  int screenWidth = 15360, screenHeight = 11520;  // twips; the window sets the real screen
  int left = 0, top = 0, width = 0, height = 0;     // the window (no border: inner = outer)
  std::string focus;  // name of the control that has the focus ("checktype6", "EdText", ...)
  int focusGiven = 0;  // raised when the logic gives the focus again to the same control
  // The headline over the grid shows `line`, from the form's left edge.
  void ShowHeadline(const std::string& line) {
    headline.caption = line;
    headline.left = 0;
    headline.shown = true;
  }
  // Gives the focus to the control `name`, again when it has it already.
  void GiveFocus(const char* name) {
    focus = name;
    ++focusGiven;
  }
  // Runs `move` as the program's own move of the grid's current cell: the grid's cell-change
  // and focus handlers see GridMoving and open nothing while it runs.
  template <class Move>
  void MoveGridQuietly(Move&& move) {
    GridMoving = 1;
    move();
    GridMoving = 0;
  }
  // Runs `change` as the handling of a change of the grid's current cell: the top row is
  // noted, the editors are hidden, the keys are let through and a click is pending; a change
  // that the handling itself causes runs no second handling.
  template <class Change>
  void RunCellChange(Change&& change) {
    GridTopRow = static_cast<int16_t>(scroll_entries.topRow);
    InCellChange = 1;
    HideCellEditors();
    InputHold = 0;
    ClickPending = 2;
    change();
    InCellChange = 0;
  }

  // --- the floating editors over the grid's cells (the edit box EdText and the diagnosis
  // list DSMbox)
  // The diagnosis list over the cell, with the focus; `holdKeys` holds the keys from the
  // boxes until a line of the list is chosen.
  void ShowDiagnosisList(bool holdKeys);
  // Neither editor over the cell.
  void HideCellEditors();
  // The edit box over the cell, with the focus.
  void ShowEditBox();
  // The edit box opened over a cell at `boxTop`, `boxWidth` wide, holding `text`, with the focus.
  void OpenEditBoxOver(int boxTop, int boxWidth, const std::string& text);
  // The edit box's left edge at `boxLeft`, remembered as the place the grid's cell gave it.
  void PlaceEditBox(int boxLeft);
  // Both editors at the form's left edge (the record and settings screens' full-width line).
  void PlaceEditorsAtLeftEdge();
  // The edit box back at the place its cell gave it.
  void ReturnEditBox();
  // The editors over the grid's current row, `rowHeight` high, the grid scrolled one row at
  // a time (within its rows) until the row lies between `upperEdge` and the grid's bottom;
  // `rowsPerPage` is the page the scrolling keeps.
  void PlaceEditorsOnRow(int rowHeight, int rowsPerPage, int upperEdge);
  // The cell being opened is the grid's current cell; the one open so far becomes the
  // previous one.
  void NoteCellOpened();
  // The amount column of row `line` and the edit box emptied (a refused amount).
  void ClearAmountCell(int line);
  // The edit box holds the current row's amount, the amount column being edited.
  void EditAmountCell();

  // --- the pointer over the grid
  void NotePointerOverGrid(float x, float y);
  // The pointer's place at the last key is where it is now.
  void NotePointerAtKey();

  // --- the payor list and the buttons below the grid
  // The client and insurer list at the form's top left, captioned `listCaption`.
  void ShowPayorList(const std::string& listCaption);
  // The list hidden, emptied and back to its own width.
  void HidePayorList();
  // The six check kind buttons shown, the first one a check kind again, Done hidden.
  void ShowCheckKindButtons();
  // The first check kind button alone as OK, beside Done at the form's bottom.
  void ShowOkButton();
  // Button 3 as Find Entry, shown; `HideFindEntry` makes it the hidden Adjustment again.
  void ShowFindEntry();
  void HideFindEntry();

  // --- the File Edit Screen
  // The window and the grid laid out for the File Edit Screen, the headline over the grid.
  void LayOutFileEditScreen();
  // The settings screen waits with no editor shown: line 1 opens when Find Entry first gets
  // the focus.
  void OpenFirstLineOnFindEntryFocus();
  // Whether Find Entry asked for a search; the request is taken.
  bool TakeSearchRequest();
  // The File Edit Screen's handlers of the grid and its editors.
  void ConnectEditors(KevraEditorHooks hooks);
  // The grid starts on its heading row; the settings screen notes line 1 as the cell being
  // edited.
  void StartOnHeadingRow(bool settings);
  // The window is shown.
  void Show() { visible = true; }
  // A cell is being opened: the edit box hidden and the running wait's first key forgotten.
  void BeginCellOpening();
  // The edit box hidden at the form's left edge, as wide as the grid less its number column:
  // the full-width line of the record and settings screens.
  void HideEditBoxForFullLine();
  // The edit box shown over its cell, the focus left where it is.
  void ShowEditBoxUnfocused() { EdText.shown = true; }
  // The edit box holds `text`.
  void SetEditText(const std::string& text) { EdText.text = text; }
  // Runs `wait` with the keys from the boxes held; the hold is taken back afterwards only
  // while the diagnosis list is still shown.
  template <class Wait>
  void WaitHoldingKeys(Wait&& wait) {
    ++InputHold;
    wait();
    if (DSMbox.shown) --InputHold;
  }
  // The rows a page key moves (18 before the grid's page was first measured).
  int16_t PageKeyRows();
  // The grid's page holds `rows` rows; with `followRow` the grid scrolls down one row when its
  // current row has moved below the page.
  void SetPage(int rows, bool followRow);
  // The first settings line no longer opens when Find Entry gets the focus.
  void ForgetFirstLine() { FirstLinePending = 0; }
  // A click of the grid is being handled, and the handling is over: while it runs, a click
  // that the handling itself causes opens nothing.
  void BeginGridClick() { InGridClick = 1; }
  void EndGridClick() { InGridClick = 0; }
  // The focus is on the control `name` from now on, without the raise that GiveFocus makes.
  void MoveFocus(const char* name) { focus = name; }
  // The click that a change of the current cell holds pending is not made; or the grid's
  // focus made that click.
  void DropPendingClick() { ClickPending = 0; }
  void NoteFocusClick() { ClickPending = 1; }
  // The diagnosis list's text is `text`, and the keys from the boxes are let through again.
  void SetDiagnosisListText(const std::string& text);
  // The line of the diagnosis list the user picked, not yet in the cell; HoldDiagnosisPick
  // has the form's wait put it into the list's text.
  void NoteDiagnosisPick(const std::string& text) { DiagnosisPick = text; }
  void HoldDiagnosisPick() { DiagnosisPicked = 1; }
  // No insurance was credited for the entry being made.
  void ForgetInsuranceCredit() { InsuranceCredited = 0; }

  // --- the unpaid-visit scan's controls (the client list's routines work them)
  // After a find stopped at a payment, the first check-type button offers "Find Ins. Payment"
  // (its width tells its click this caption), shown when `shown`; the first insurance
  // question is hidden.
  void OfferFindInsPayment(bool shown) {
    checktype[0].caption = "Find Ins. Payment";
    checktype[0].width = 1800;
    checktype[0].shown = shown;
    InsQues[0].shown = false;
  }
  // The first insurance question, over the first check-type button, tells that every visit
  // was reimbursed by insurance.
  void TellAllVisitsReimbursed() {
    InsQues[0].left = checktype[0].left;
    InsQues[0].top = checktype[0].top;
    InsQues[0].caption = "All visits reimbursed by Insurance.";
    InsQues[0].shown = true;
  }
  // Visit `index` of the visit list is marked unpaid: an "X" in its eleventh column.
  void MarkVisitUnpaid(int index) {
    std::string& item = cbovisitdata.items[static_cast<size_t>(index)];
    if (item.size() < 11) item.resize(11, ' ');
    item[10] = 'X';
  }
  // The visit list's text tells how to open it for the visit dates.
  void PromptForVisitDates() {
    cbovisitdata.text = "Dates of Service, procedures, and fees: (For visit dates, click on grey arrow ====>)";
  }

  // Runs `draw` with the status box shown when `show` (the box then shows as it did when it
  // was printed to), the box's own shown state kept.
  template <class Draw>
  void DrawWithStatusBox(bool show, Draw&& draw) {
    const bool wasShown = statusbox.shown;
    if (show) statusbox.shown = true;
    draw();
    statusbox.shown = wasShown;
  }

  bool surfaceCleared = false;
  // What the form's own Print wrote since its last Cls, one text per line (the statement
  // engine's display surface); the status box keeps its lines in statusbox.items.
  std::vector<std::string> surfaceLines;

  // --- the controls
  KevraGrid scroll_entries;
  KevraControl EdText, headline, Total, DoneButton, CboClients2, DSMbox, cboDeposit2, cbovisitdata,
      cboDeposit3, cboDates, Text1, whotocredit, nextbutton, backbutton, cancelbutton, statusbox, Label1;
  std::array<KevraControl, kMenuButtons> LButton, lLabel;
  std::array<KevraControl, kCheckTypeButtons> checktype;
  std::array<KevraControl, 2> InsAmts, InsQues;
  std::array<KevraControl, kDateLabels> DATELABEL;

  // --- shared flags of the form's screens
  int16_t KevraLoadRunning = 0;  // 1 from the start of the load to its end
  int16_t InfoLineLimit = 12;
  int16_t SearchRequest = 0;     // 1: Find Entry asks for a search
  int16_t FormClosing = 0;       // 1: the window is being closed
  int16_t CheckTypePressed = 0;  // index + 1 of the check-type button pressed
  int16_t KeyRawGetchar = 0;     // the first key code of the running wait
  int16_t PageKeyDirection = 0;  // -1 Page Up, 1 Page Down, 0 another key
  int16_t KevraMouseButton = 0;  // the mouse button held on the form + 1
  int16_t PrintStopRequest = 0;  // 1 asks the statement run for all clients to stop
  int16_t FirstLinePending = 0;  // 1: the first settings line opens when Find Entry gets the focus
  int16_t GridTopRow = 1;  // the top row as the wait last noted it (the grid starts at row 1)
  int16_t GridEditLeft = 0;
  // The date text of the deposit being entered (the deposit headline shows it).
  std::string CheckFieldText;
  // The date whose month the date labels last showed: the month shown again when a typed
  // date cannot be shown. Empty at the start of every menu command.
  std::string RememberedDateText;
  std::string DiagnosisPick;
  int16_t DiagnosisPicked = 0;
  // The pointer over the grid, and where it was at the last key (twips, x then y).
  float PointerOverGrid[2] = {0, 0};
  float PointerAtLastKey[2] = {0, 0};

  // --- the form's own variables
  int16_t SurfaceLineCount = 0;
  int16_t PayorListIndex = -1;
  int16_t CheckEntryBusy = 0;
  int16_t GridMoving = 0;
  int16_t PrevCellRow = 0, PrevCellCol = 0;
  int16_t EditCellRow = 0, EditCellCol = 0;
  int16_t ClickPending = 0, InCellChange = 0;
  int16_t RowsPerPage = 0;
  int16_t InGridClick = 0;
  int16_t InputHold = 0;
  int16_t ClientListWidth = 2175;
  // Set by the next, back and cancel labels for the portion dialogue's wait, which ends on
  // each of them; the dialogue clears them when it acts and at every ending.
  int16_t NextRequested = 0, BackRequested = 0, CancelRequested = 0;
  double PortionAmount = 0;
  int16_t InsuranceCredited = 0;

  // The remembered key of the running wait already ran a menu command: the idle re-feed of
  // that key acts on it only once.
  bool refedKeyActed = false;
  // Keys the user pressed on the form (not the wait's re-feeds), for a wait that any key ends
  // whatever the key does otherwise.
  uint64_t KeysPressed = 0;

  // The portions of the insurance check being split, and the number of the one on screen:
  // the next and back labels post Enter when the boxes differ from its stored entries.
  PortionTables portions;
  int16_t PortionShown = 0;
  // 1 while the payor list's click runs: its own changes to the list raise no second pick.
  int16_t ClientPickBusy = 0;
  // The text of cboDates that the statement-period screen saved when it gave it the focus.
  std::string DateListDefault;

  // Events the window posted, each bound to the parts of the state it works on; the key wait
  // runs them when it yields.
  std::deque<std::function<void()>> posted;
  void Post(std::function<void()> event) { posted.push_back(std::move(event)); }
  // A second handler of the key posted last (the focused box's own key press after the
  // form's key down): both run in one step, before the wait looks at the key, so that the
  // wait does not take the key down for an Enter the box has not seen and enter it twice.
  void PostWithLast(std::function<void()> event) {
    if (posted.empty()) {
      Post(std::move(event));
      return;
    }
    auto first = std::move(posted.back());
    posted.back() = [first = std::move(first), second = std::move(event)] {
      first();
      second();
    };
  }

  // --- hooks that the neighbouring screens and the window set
  // The edit box's and the diagnosis list's key-press handlers (the File Edit Screen's);
  // unset, a forced Enter stores nothing.
  std::function<void(int16_t key)> EdTextKeyPress;
  std::function<void(int16_t key)> DSMboxKeyPress;
  // The grid's click handler, which opens the line of the current cell.
  std::function<void()> GridClick;
  // Gives the grid the focus (its focus handler opens the current cell when the grid did
  // not have it); unset, only the focus moves.
  std::function<void()> GridGotFocus;
  // The editors' other events, as the window reports them: the user's pick of a grid cell,
  // a change of the edit box's or the diagnosis list's text, a pick and a double click in
  // that list. Unset, only the state's texts follow.
  std::function<void(int row, int col)> GridCellPicked;
  std::function<void(const std::string& text)> EdTextChanged;
  std::function<void(const std::string& text)> DSMboxChanged;
  std::function<void(int index)> DSMboxPicked;
  std::function<void()> DSMboxDblClick;
  // The File Edit Screen's set-up and wait (mode 5); true when it came back for the deposit
  // menu (sub-mode 3 without entries).
  std::function<bool()> FileEditSetup;
  // One step of the form's wait: blocks up to `ms` milliseconds, handling the window's events;
  // false once the program is quitting. Unset (logic tests), it only yields.
  std::function<bool(int ms)> WaitSteps;
  // Shows the window modally (it runs the load) and returns when the load has returned;
  // unset, the load runs without a window.
  std::function<void()> ShowModal;
  // Mirrors the state into the window (after each change the logic makes on its own).
  std::function<void()> Refresh;
  // During a run over many clients, the least time between two of the redraws made as the run
  // goes from one client to the next (0: each client's). Painting the full-screen window takes
  // longer than a client's statement, so the real window draws where the run stands a few
  // times a second; every wait for an answer still draws it first.
  int RunRedrawGapMs = 0;
  // Shows the window without waiting (the statement engine's display surface; the load has
  // run) and takes it away again; unset, the surface has no window.
  std::function<void()> ShowModeless;
  std::function<void()> HideModeless;
};

}  // namespace deposits
