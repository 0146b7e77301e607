// The form's own edits of its grid, its floating editors and the buttons below the grid, as
// the File Edit Screen and the deposit entry open and close the grid's cells. The screens
// decide what to open; the form keeps how its controls look while they do.
#include <algorithm>
#include <utility>

#include "base/text.h"
#include "deposits/deposit_total.h"
#include "deposits/kevra_state.h"

namespace deposits {

void KevraControl::ReplaceItemsAfter(size_t kept, const std::vector<std::string>& lines, size_t count,
                                     size_t changedFrom) {
  // The new items are written over below: they start empty, in storage given up before.
  while (items.size() < kept + count) {
    items.push_back(SpareItem());
    items.back().clear();
  }
  items.resize(kept + count);
  for (size_t i = std::min(changedFrom, count); i < count; ++i) {
    std::string& item = items[kept + i];
    if (item != lines[i]) item = lines[i];
  }
}

// Appends only the part of `line` beyond the last item's length: "12" grown to "12 AB" gains "
// AB". The item must already be the beginning of `line`, since this is not compared, and the list
// must not be empty. False means the item is longer than the line and was left alone.
bool KevraControl::GrowLastItem(const std::string& line) {
  std::string& item = items.back();
  if (item.size() > line.size()) return false;
  item.append(line, item.size());
  return true;
}

// Reserves `room` ahead so that later GrowLastItem calls can append without moving the text to new
// storage.
void KevraControl::AddGrowingItem(const std::string& line, size_t room) {
  std::string item = SpareItem();
  item.reserve(std::max(room, line.size()));
  item = line;
  items.push_back(std::move(item));
}

// Hands the strings to the spare store, up to its limit, so the next filling can use their storage
// again. The rest are freed by the clear.
void KevraControl::ClearItems() {
  for (std::string& item : items) {
    if (spareItems_.size() >= kMostSpareItems) break;
    spareItems_.push_back(std::move(item));
  }
  items.clear();
}

// A spare may still hold its old text, so a caller has to clear it or assign over it.
std::string KevraControl::SpareItem() {
  if (spareItems_.empty()) return {};
  std::string item = std::move(spareItems_.back());
  spareItems_.pop_back();
  return item;
}

void KevraGrid::SetText(int r, int c, const std::string& value) { Cell(r, c) = value; }

void KevraGrid::NumberRow(int r) { Cell(r, 0) = base::StrNum(r); }

void KevraGrid::ShowCheck(int r, const std::string& amountCell, const std::string& payor) {
  NumberRow(r);
  Cell(r, 1) = amountCell;
  Cell(r, 2) = payor;
}

// With holdKeys, InputHold 1 makes KevraKeyDown set keys other than Enter to 0 for its caller,
// until SetDiagnosisListText releases the hold.
void KevraForm::ShowDiagnosisList(bool holdKeys) {
  if (holdKeys) InputHold = 1;
  EdText.shown = false;
  DSMbox.shown = true;
  GiveFocus("DSMbox");
}

void KevraForm::HideCellEditors() {
  DSMbox.shown = false;
  EdText.shown = false;
}

void KevraForm::ShowEditBox() {
  DSMbox.shown = false;
  EdText.shown = true;
  GiveFocus("EdText");
}

// The left edge is not set here; it stays where PlaceEditBox or ReturnEditBox last put it.
void KevraForm::OpenEditBoxOver(int boxTop, int boxWidth, const std::string& text) {
  EdText.top = boxTop;
  EdText.width = boxWidth;
  EdText.text = text;
  EdText.shown = true;
  GiveFocus("EdText");
}

// GridEditLeft remembers the place, so that ReturnEditBox can bring the box back after it was
// moved.
void KevraForm::PlaceEditBox(int boxLeft) {
  EdText.left = boxLeft;
  GridEditLeft = static_cast<int16_t>(EdText.left);
}

void KevraForm::PlaceEditorsAtLeftEdge() {
  DSMbox.left = 0;
  PlaceEditBox(0);
}

void KevraForm::ReturnEditBox() { EdText.left = GridEditLeft; }

void KevraForm::PlaceEditorsOnRow(int rowHeight, int rowsPerPage, int upperEdge) {
  KevraGrid& g = scroll_entries;
  EdText.height = rowHeight;
  RowsPerPage = static_cast<int16_t>(rowsPerPage);
  // The box starts on the current row's cell. While it lies below the grid's last full row it
  // moves up a row and the grid scrolls down one, if rows remain. With grid top 1000, height 5000
  // and rows of 250 the limit is 5750, so a box at 6100 takes two steps, to 5600.
  EdText.top = g.top + CellTop(g, g.row);
  // Each loop ends within the grid's rows, so a grid shorter than its heading band and one
  // row cannot hold it.
  for (int n = 0; n <= g.rows && EdText.top > g.top + g.height - rowHeight; ++n) {
    EdText.top -= rowHeight;
    if (g.topRow + RowsPerPage < g.rows) ++g.topRow;
  }
  // The opposite case: a box above upperEdge moves down while the grid scrolls back, but never
  // past row 1, as row 0 is the heading.
  for (int n = 0; n <= g.rows && EdText.top < upperEdge; ++n) {
    EdText.top += rowHeight;
    if (g.topRow > 1) --g.topRow;
  }
  DSMbox.top = EdText.top;
}

void KevraForm::NoteCellOpened() {
  // The old cell must be copied before the new one is stored. Two calls for the same cell leave
  // both pairs equal.
  PrevCellRow = EditCellRow;
  PrevCellCol = EditCellCol;
  EditCellRow = static_cast<int16_t>(scroll_entries.row);
  EditCellCol = static_cast<int16_t>(scroll_entries.col);
}

void KevraForm::ClearAmountCell(int line) {
  scroll_entries.Cell(line, 1).clear();
  EdText.text.clear();
}

void KevraForm::EditAmountCell() {
  EdText.text = scroll_entries.Cell(scroll_entries.row, 1);
  EditCellCol = 1;
}

void KevraForm::NotePointerOverGrid(float x, float y) {
  PointerOverGrid[0] = x;
  PointerOverGrid[1] = y;
}

void KevraForm::NotePointerAtKey() {
  PointerAtLastKey[0] = PointerOverGrid[0];
  PointerAtLastKey[1] = PointerOverGrid[1];
}

void KevraForm::ShowPayorList(const std::string& listCaption) {
  KevraControl& list = CboClients2;
  list.left = 0;
  list.top = 0;
  list.width = ClientListWidth;
  list.text = listCaption;
  list.shown = true;
}

// The width is put back too, because CboClients2KeyDown may have made the list three times as
// wide.
void KevraForm::HidePayorList() {
  CboClients2.shown = false;
  CboClients2.width = ClientListWidth;
  CboClients2.text.clear();
}

// Undoes ShowOkButton: button 0 takes its height and top from button 1, which that method hides
// but never moves. The caption matters as well, since CheckTypeClick and InsAmtsKeyPress test for
// "OK".
void KevraForm::ShowCheckKindButtons() {
  checktype[0].caption = "Client Check";
  checktype[0].height = checktype[1].height;
  checktype[0].top = checktype[1].top;
  for (size_t i = 0; i < 6; ++i) checktype[i].shown = true;
  DoneButton.shown = false;
}

void KevraForm::ShowOkButton() {
  for (size_t i = 1; i < 6; ++i) checktype[i].shown = false;
  checktype[0].caption = "OK";
  checktype[0].height = DoneButton.height;
  // One and a half button heights above the form's lower edge: height 9000 and a button of 400
  // give 8400.
  checktype[0].top = height - static_cast<int>(1.5 * DoneButton.height);
  DoneButton.top = checktype[0].top;
  checktype[0].shown = true;
  DoneButton.shown = true;
}

// CheckTypeClick reads this caption to tell a search from an adjustment, so the text is part of
// the logic and HideFindEntry has to restore it.
void KevraForm::ShowFindEntry() {
  checktype[3].caption = "Find Entry";
  checktype[3].shown = true;
}

void KevraForm::HideFindEntry() {
  checktype[3].caption = "Adjustment";
  checktype[3].shown = false;
}

void KevraForm::LayOutFileEditScreen() {
  KevraGrid& g = scroll_entries;
  caption = "File Edit Screen";
  keyPreview = true;
  g.topRow = 1;
  EdText.top = 560;
  g.left = 0;
  g.width = width - 100;
  g.shown = true;
  headline.width = width;
  headline.left = 0;
  headline.height = g.top;
}

void KevraForm::StartOnHeadingRow(bool settings) {
  scroll_entries.row = 0;
  if (settings) EditCellRow = 1;
}

void KevraForm::BeginCellOpening() {
  EdText.shown = false;
  KeyRawGetchar = 0;
}

void KevraForm::HideEditBoxForFullLine() {
  PlaceEditBox(0);
  EdText.shown = false;
  EdText.width = scroll_entries.width - 450;
}

// Until a page size is set, 18 rows are assumed and also stored, so later scrolling uses the same
// number.
int16_t KevraForm::PageKeyRows() {
  if (RowsPerPage == 0) RowsPerPage = 18;
  return RowsPerPage;
}

void KevraForm::SetPage(int rows, bool followRow) {
  KevraGrid& g = scroll_entries;
  RowsPerPage = static_cast<int16_t>(rows);
  // Scrolls by one row at most in a call. With topRow 1 and 18 rows, row 19 leaves the grid alone
  // and row 20 makes topRow 2.
  if (followRow && g.topRow + RowsPerPage < g.row) ++g.topRow;
}

void KevraForm::SetDiagnosisListText(const std::string& text) {
  DSMbox.text = text;
  InputHold = 0;
}

// The line itself is opened by CheckTypeGotFocus once button 3 has the focus. That handler does
// nothing while the edit box is shown, so the box is hidden here first.
void KevraForm::OpenFirstLineOnFindEntryFocus() {
  EdText.shown = false;
  FirstLinePending = 1;
  focus = "checktype3";
}

// Reading the request also clears it, so one press of Find Entry starts one search.
bool KevraForm::TakeSearchRequest() {
  if (SearchRequest != 1) return false;
  SearchRequest = 0;
  return true;
}

// All hooks are replaced together; one left empty in `hooks` also empties the form's own.
void KevraForm::ConnectEditors(KevraEditorHooks hooks) {
  EdTextKeyPress = std::move(hooks.EdTextKeyPress);
  DSMboxKeyPress = std::move(hooks.DSMboxKeyPress);
  GridClick = std::move(hooks.GridClick);
  GridGotFocus = std::move(hooks.GridGotFocus);
  FileEditSetup = std::move(hooks.FileEditSetup);
  GridCellPicked = std::move(hooks.GridCellPicked);
  EdTextChanged = std::move(hooks.EdTextChanged);
  DSMboxChanged = std::move(hooks.DSMboxChanged);
  DSMboxPicked = std::move(hooks.DSMboxPicked);
  DSMboxDblClick = std::move(hooks.DSMboxDblClick);
}

}  // namespace deposits
