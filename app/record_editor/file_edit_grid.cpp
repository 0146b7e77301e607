/*
 * Drives the editing grid: which cell is open, which editor lies over it and when its text is
 * stored. A move goes from MoveGridCell through GridRowColChange to GridClick, where
 * OpenCurrentCell first commits the cell being left and then sets up the new one. The commit
 * reaches EditScreenEntry through the commitLine callback and puts the text in EditLines, the
 * settings rules or the deposit. DiagnosisEdited decides whether a cell left needs a commit, so
 * program-set text must clear it. InputHold, InGridClick, InCellChange and GridMoving on the form
 * keep these handlers from running into each other.
 */
#include "record_editor/file_edit_grid.h"

#include <algorithm>
#include <cmath>

#include "base/line_list.h"
#include "base/money.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_parts.h"
#include "deposits/kevra_state.h"
#include "deposits/payor_parts.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "deposits/kevra_screen.h"
#include "frame/protocol.h"
#include "record_editor/deposit_entry.h"
#include "record_editor/diagnosis_picker.h"
#include "record_editor/info_headline.h"
#include "record_editor/info_line_rules.h"
#include "record_editor/settings_line_rules.h"

namespace record_editor {

using namespace base;
using deposits::KevraForm;
using deposits::KevraControl;
using deposits::KevraGrid;

namespace {

constexpr int16_t kEnter = 13;
constexpr int kShareLines[] = {5, 49};  // shares of a fee, stored as fractions
constexpr int kRateLine = 72;           // a rate in percent, stored as typed without its "%"

int16_t Mode(const EditorState& editor) { return editor.FileEditMode; }
bool RecordOrSettings(const EditorState& editor) {
  return Mode(editor) == kEditClientRecord || Mode(editor) == kEditSettings;
}
// A client file name that begins with "@" belongs to an insurer, not a client.
bool IsInsurer(const clients::ClientList& clients) { return Left(clients.CurrentClientFile, 1) == "@"; }

int ColWidth(const KevraGrid& g, int col) {
  return col >= 0 && static_cast<size_t>(col) < g.colWidths.size() ? g.colWidths[static_cast<size_t>(col)] : 0;
}

// Other handlers may run in here, so grid and editor state read before the call may be out of date
// after it.
void Yield(frame::FrameState& fs, KevraForm& f) {
  fs.screen->YieldEvents();
  deposits::RunPostedEvents(f, fs.input);
}

// Records and settings get one row less than fits. A height of 5000 with rows of 300 gives 16.67,
// so 15 rows there and 16 in the other modes.
int RowsPerPage(const KevraGrid& g, const EditorState& editor, int rowHeight) {
  const double page = static_cast<double>(g.height) / rowHeight;
  return static_cast<int>(std::floor(RecordOrSettings(editor) ? page - 1 : page));
}

// The editor over the current cell: the diagnosis list on a client's diagnosis lines, no
// editor on the closed settings line, the edit box everywhere else.
void ChooseEditor(KevraForm& f, EditorState& editor, const clients::ClientList& clients, bool selectFirstLine) {
  if (OnDiagnosisRow(editor, clients, f.scroll_entries)) {
    f.ShowDiagnosisList(selectFirstLine);
    // The pick marks the cell as edited through DSMboxClick, so the mark has to be cleared before
    // the user gets the cell. OpenCurrentCell does that after CommitCellLeft.
    if (selectFirstLine && !f.DSMbox.items.empty()) SelectDiagnosisLine(f, editor, 0);
  } else if (OnClosedRow(editor, f.scroll_entries)) {
    f.HideCellEditors();
  } else {
    f.ShowEditBox();
  }
}

// Commits the cell the user left and moves to the one being opened. False when the commit ended
// the screen.
bool CommitCellLeft(const GridParts& st) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  EditorState& ed = st.editor;
  const int16_t mode = Mode(st.editor);
  // EditScreenEntry reads the grid's current row and column, so the grid goes back to the cell
  // left before the commit. Row 1 stands in when that row no longer exists.
  f.MoveGridQuietly([&] { MoveGridCell(st, f.PrevCellRow < g.rows ? f.PrevCellRow : 1, f.PrevCellCol); });
  // An untouched cell is not committed. The exception is an empty payor cell of a deposit, which
  // gets kNoPayorText.
  if (ed.DiagnosisEdited == 1) {
    int16_t line = f.PrevCellRow;
    st.commitLine(line);
    if (st.main.AbortRequest == 1 || f.FormClosing == 1 || st.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled)) return false;
  } else if (mode == kEditDeposit && f.PrevCellCol == 2 && f.EdText.text.empty()) {
    deposits::StorePayor(st.deposits, g, f.PrevCellRow, kNoPayorText);
  }
  // The row count is tested after the commit because a deleted check takes a row away. If the row
  // to open is gone, the last one is used. The row is moved first, then the column.
  f.MoveGridQuietly([&] {
    if (f.EditCellRow < g.rows) {
      MoveGridCell(st, f.EditCellRow, g.col);
      if (mode == kEditDeposit) g.NumberRow(f.EditCellRow);
    } else if (g.rows > 1) {
      MoveGridCell(st, g.rows - 1, g.col);
    }
    MoveGridCell(st, g.row, f.EditCellCol);
  });
  ChooseEditor(st.kevra, st.editor, st.clients, true);
  if (RecordOrSettings(st.editor)) f.PlaceEditBox(0);
  return true;
}

// A deposit's payor cell: the edit box over it with the client and insurer list beside it,
// and the check kind buttons shown.
void OpenPayorCell(KevraForm& f, EditorState& editor, const frame::Settings& settings, const std::string& cell,
                   int cellWidth) {
  KevraGrid& g = f.scroll_entries;
  f.OpenEditBoxOver(g.top + CellTop(g, g.row), cellWidth, cell);
  // The text came from the grid, not from the user; left marked, it would be committed again when
  // the cell is left.
  editor.DiagnosisEdited = 0;
  f.ShowPayorList(settings.ClientTerm + " & Ins. Co. List");
  f.ShowCheckKindButtons();
}

// Any other cell: the edit box (or the diagnosis list) over it, scrolled into the page one
// row at a time.
void OpenEditBoxCell(frame::FrameState& fs, KevraForm& f, EditorState& editor, const clients::ClientList& clients,
                     int16_t mode, const std::string& cell, int rowHeight) {
  // The last number given to PlaceEditorsOnRow uses an integer division: two row heights in modes
  // 0 and 1, one in modes 2 and 3.
  KevraGrid& g = f.scroll_entries;
  if (mode == kEditDeposit) f.ShowOkButton();
  f.HidePayorList();
  if (RecordOrSettings(editor)) {
    f.HideEditBoxForFullLine();
    if (f.DSMbox.shown) f.WaitHoldingKeys([&] { Yield(fs, f); });
  } else {
    f.ShowEditBoxUnfocused();
  }
  // Keep the box on screen one row at a time.
  f.PlaceEditorsOnRow(rowHeight, RowsPerPage(g, editor, rowHeight), (2 - mode / 2) * rowHeight);
  f.SetEditText(cell);
  SetDiagnosisText(f, editor, cell);
  // Has to follow SetDiagnosisText, which marks the cell as edited when the text differs.
  // ChooseEditor then gets false, so that no list line is picked and the mark stays off.
  editor.ForgetCellEdit();
  ChooseEditor(f, editor, clients, false);
}

// The payor's name after the code in a deposit's payor cell, for the headline ("=unknown
// payor" when the code is on no list).
std::string PayorNameSuffix(const KevraForm& f, clients::ClientList& list, frame::Screen& screen, int16_t mode) {
  if (mode != kEditDeposit || f.scroll_entries.col != 2 || f.EdText.text.empty()) return {};
  std::string code = UCase(f.EdText.text);
  // Only the part before a colon is looked up: "ABC: x" gives "ABC".
  if (const int colon = InStr(code, ":"); colon > 0) code = Left(code, colon - 1);
  int16_t index = -1;
  clients::FindClient(list, screen, code, index, 0);
  const auto& names = list.ListLastNames;
  // An index below 1 or past the name table counts as not found.
  const std::string suffix = index >= 1 && static_cast<size_t>(index) < names.size()
                                 ? "=" + names[static_cast<size_t>(index)]
                                 : "=unknown payor";
  return EscapeAmpersands(suffix);
}

// Steps 6 to 13 of opening a cell; false when the commit of the cell left ended the screen.
bool OpenCurrentCell(const GridParts& st) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  EditorState& ed = st.editor;
  const int16_t mode = Mode(st.editor);
  f.BeginCellOpening();
  // EditScreenEntry tests the pending key for Esc on a diagnosis line, so a left-over key must not
  // reach the commit below.
  st.frame.input.ClearPendingKey();
  // A previous row or column of 0 means there is no cell to commit yet.
  if (f.PrevCellRow > 0 && f.PrevCellCol > 0 && !CommitCellLeft(st)) return false;
  ed.ForgetCellEdit();
  const int cellWidth = kGridLineTwips + ColWidth(g, g.col);
  const int rowHeight = kGridRowPitch;
  // Read after the commit, which may have rewritten the cells or moved the rows.
  const std::string cell = g.Cell(g.row, g.col);
  if (mode == kEditDeposit && g.col == 2) {
    OpenPayorCell(st.kevra, st.editor, st.frame.settings, cell, cellWidth);
  } else {
    OpenEditBoxCell(st.frame, st.kevra, st.editor, st.clients, mode, cell, rowHeight);
  }
  if (RecordOrSettings(st.editor)) {
    f.PlaceEditorsAtLeftEdge();
  } else {
    // Adds up the columns before the current one, each with its grid line: for column 2 the widths
    // of columns 0 and 1.
    int left = f.left + kGridLineTwips + 20;
    for (int c = 0; c < g.col; ++c) left += kGridLineTwips + ColWidth(g, c);
    f.PlaceEditBox(left);
  }
  f.SetEditText(cell);
  const std::string suffix = PayorNameSuffix(st.kevra, st.clients, *st.frame.screen, mode);
  if (RecordOrSettings(st.editor) || (mode == kEditDeposit && g.col == 2)) {
    int16_t left = f.PrevCellRow;
    ShowInfoHeadline(st.kevra, st.record, st.clients, st.deposits, left, mode, suffix);
  }
  return true;
}

// Step 4.4 of the Enter handling: the row the Enter moves to.
void EnterRowMove(const GridParts& st) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  deposits::EntryBoxState& box = st.entryBox;
  const int16_t mode = Mode(st.editor);
  const int page = f.PageKeyRows();
  // The pointer counts as in the way when it has moved since the last key and is within 200 of the
  // grid's bottom or 600 of its right edge. Enter then does not step down in a record or the
  // settings.
  const bool moved = f.PointerOverGrid[0] != f.PointerAtLastKey[0] || f.PointerOverGrid[1] != f.PointerAtLastKey[1];
  const bool clear = static_cast<float>(g.height) - f.PointerOverGrid[1] >= 200 &&
                     static_cast<float>(g.left + g.width) - f.PointerOverGrid[0] >= 600;
  // Flags 0 and 4 go down, 1 up, 2 a page up and 3 a page down. With page 10 and row 20, flag 2
  // goes to row 10, and flag 3 to row 30 if the grid has more than 30 rows. In a deposit a case
  // that fits none of these adds a row.
  const int flag = box.BoxKeyFlag;
  const int r = g.row;
  int target = 0;
  int step = 1;
  if (RecordOrSettings(st.editor) && (flag == 0 || flag == 4) && r < g.rows - 1 && (clear || !moved)) {
    target = r + 1;
  } else if (flag == 1 && r > 1) {
    target = r - 1;
    step = -1;
  } else if (flag == 2 && r > page) {
    target = r - page;
    step = -1;
  } else if (flag == 3 && r < g.rows - page) {
    target = r + page;
  } else if (mode == kEditDeposit) {
    // The row is added before the move, since MoveGridCell holds the target within the existing
    // rows.
    deposits::AddCheckRow(f, st.deposits);
    target = r + 1;
  } else {
    f.NotePointerAtKey();
  }
  // The closed settings line is stepped over by the keys.
  if (target > 0 && mode == kEditSettings && target == kSecurityLine) {
    // Goes one row further in the direction of travel, for page jumps too, and stays on r if that
    // would leave the grid.
    const int beyond = target + step;
    target = beyond >= 1 && beyond < g.rows ? beyond : r;
  }
  if (target > 0 && target != r) {
    MoveGridCell(st, target, g.col);
    if (mode == kEditDeposit) g.NumberRow(target);
  }
  box.StartKey();
  f.SetPage(RowsPerPage(g, st.editor, kGridRowPitch), mode == kEditDeposit);
}

}  // namespace

// The commit callback holds its own copy of the parts, so it does not depend on this object
// staying alive. The members are references, so the objects behind them must still exist.
GridParts EditScreenParts::Grid() const {
  return GridParts{frame,   main,   kevra,    entryBox,
                   editor,  clients, record,  deposits,
                   [parts = *this](int16_t& line) { EditScreenEntry(parts, line); }};
}

// The values here and in the two methods below are matched by position, so their order must follow
// the target type.
deposits::KevraParts EditScreenParts::Screen() const {
  return {frame,  main,      kevra,  deposits, entryBox, editor, clients,
          record, statement, unpaid, feeBox,   print,    claimPrint};
}

deposits::PayorParts EditScreenParts::Payor() const {
  return {frame,     main,   grid,   kevra, deposits,   entryBox,        editor, clients, record,
          statement, unpaid, feeBox, print, claimPrint, appointmentEdit, intake, fees};
}

InfoLineParts EditScreenParts::InfoLine() const {
  return {frame, main, grid, clients, record, editor, statement, kevra, intake, fees, entryBox, claimForm, claimPrint};
}

// While the grid is parked, GridClick opens no cell and Enter in the editors moves nothing.
bool GridParked(const KevraGrid& grid) { return grid.left > kParkedLeft; }

// Judged by the grid's current row, not by the line being committed, so the grid must stand on the
// right row before this is asked.
bool OnDiagnosisRow(const EditorState& editor, const clients::ClientList& clients, const KevraGrid& grid) {
  const int r = grid.row;
  return Mode(editor) == kEditClientRecord && !IsInsurer(clients) && r >= 7 && r <= 9;
}

bool OnClosedRow(const EditorState& editor, const KevraGrid& grid) {
  return Mode(editor) == kEditSettings && grid.row == kSecurityLine;
}

// Row and column are held within the grid: row 15 of a 12-row grid becomes 11. A move to the
// current cell raises no change event, so a caller that needs the cell opened calls GridClick as
// well.
void MoveGridCell(const GridParts& st, int row, int col) {
  KevraGrid& g = st.kevra.scroll_entries;
  row = std::clamp(row, 0, std::max(g.rows - 1, 0));
  col = std::clamp(col, 0, std::max(g.cols - 1, 0));
  if (row == g.row && col == g.col) return;
  g.MoveTo(row, col);
  GridRowColChange(st);
}

void GridUserClick(const GridParts& st, int row, int col) {
  // The description and number columns are no editor's: a click there opens the line.
  if (col < 1) col = 1;
  if (row < 1) return;
  MoveGridCell(st, row, col);
  GridClick(st);
}

// False only when the form is not visible. The focus handler runs just when the focus really
// changes, and the focus is moved first, so a nested call returns at once.
bool GiveGridFocus(const GridParts& st) {
  KevraForm& f = st.kevra;
  if (!f.visible) return false;
  if (f.focus == "scroll_entries") return true;
  f.MoveFocus("scroll_entries");
  GridGotFocus(st);
  return true;
}

void GridClick(const GridParts& st) {
  KevraForm& f = st.kevra;
  f.ForgetFirstLine();
  if (f.InputHold > 0) return;
  if (f.InGridClick == 0 && !GridParked(f.scroll_entries)) {
    f.BeginGridClick();
    f.NoteCellOpened();
    // The same cell is not opened twice while the edit box is shown; without the box it is set up
    // again.
    const bool unchanged = f.EditCellRow == f.PrevCellRow && f.EditCellCol == f.PrevCellCol && f.EdText.shown;
    if (!(unchanged || f.GridMoving == 1)) {
      if (!OpenCurrentCell(st)) return;  // the screen is being left: nothing more opens
    }
    f.EndGridClick();
  }
  f.ReturnEditBox();
}

void GridRowColChange(const GridParts& st) {
  KevraForm& f = st.kevra;
  f.ForgetFirstLine();
  // Moves made during a cell change or a quiet grid move open nothing; they just return the edit
  // box. A form that cannot take the focus drops its pending click, and a pending state of 2 opens
  // the cell.
  if (f.InCellChange == 0 && f.GridMoving == 0) {
    f.RunCellChange([&] {
      if (f.scroll_entries.shown && !GiveGridFocus(st)) f.DropPendingClick();
      if (f.ClickPending == 2) GridClick(st);
    });
  }
  f.ReturnEditBox();
}

void GridGotFocus(const GridParts& st) {
  KevraForm& f = st.kevra;
  f.ReturnEditBox();
  st.entryBox.Finish();
  clients::MatchState& matching = st.record.matching;
  if (matching.NameListChanged == 1 || f.GridMoving == 1) return;
  // The mark stands only while the click runs, so it must be taken back afterwards.
  matching.MarkNameQuestionOpen(true);
  GridClick(st);
  f.NoteFocusClick();
  matching.MarkNameQuestionOpen(false);
}

// Keeps the pointer's place at this key; EnterRowMove compares it with the current place to see
// whether the mouse moved since.
void GridKeyDown(KevraForm& f) {
  f.NotePointerAtKey();
  f.ReturnEditBox();
}

void GridMouseMove(KevraForm& form, float x, float y) { form.NotePointerOverGrid(x, y); }

// The way for typed text. Program code calls SetEditText directly, which leaves the cell unmarked.
void EdTextChange(KevraForm& form, EditorState& editor, const std::string& text) {
  form.SetEditText(text);
  editor.NoteCellEdited();
}

void EdTextKeyPress(const GridParts& st, int16_t& key) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  EditorState& ed = st.editor;
  // While input is held or the box is hidden, keys are swallowed; a forced Enter still gets
  // through.
  if ((f.InputHold >= 1 || !f.EdText.shown) && key != kForcedEnter) {
    key = 0;
    return;
  }
  if (key == kForcedEnter) key = kEnter;
  if (ed.EdTextBusy == 1) return;
  // Cleared on the last line of the method, so a return added in between would block the box for
  // good.
  ed.EdTextBusy = 1;
  st.entryBox.TakeKey(key);
  if (key == kEnter && !GridParked(f.scroll_entries) && f.CheckEntryBusy == 0) {
    const int16_t mode = Mode(st.editor);
    st.entryBox.Commit();
    // Enter goes first to the last column and from there to column 1 of the next row: in a deposit
    // from amount to payor, then to the next check's amount. At the check limit the row stays.
    if (g.col != g.cols - 1) {
      f.MoveGridQuietly([&] { MoveGridCell(st, g.row, g.cols - 1); });
    } else {
      f.MoveGridQuietly([&] { MoveGridCell(st, g.row, 1); });
      if (mode == kEditDeposit) deposits::ShowDoneButton(f);
      if (RecordOrSettings(st.editor) || (mode == kEditDeposit && st.deposits.EditEntryCount < st.deposits.CheckLimit))
        EnterRowMove(st);
    }
    GridClick(st);
  }
  if (key == kEnter) key = 0;
  ed.EdTextBusy = 0;
}

void Text1KeyDown(frame::InputMailbox& input, int key) {
  if (key == kEnter) input.PostKeyCode(kEnter);
}

std::string PercentRule(int line, const std::string& text) {
  if (Right(text, 1) != "%") return text;
  const std::string rest = Left(text, Len(text) - 1);
  if (line == kRateLine) return rest;
  if (std::find(std::begin(kShareLines), std::end(kShareLines), line) != std::end(kShareLines))
    return StrNum(Val(rest) / 100);
  return text;
}

void EditScreenEntry(const EditScreenParts& st, int16_t& line) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  EditorState& ed = st.editor;
  const int16_t mode = Mode(st.editor);
  ed.EditCellText = g.Cell(g.row, g.col);
  st.clients.HandOverSlotText(LTrim(f.EdText.text));
  std::string t;
  if (OnDiagnosisRow(st.editor, st.clients, st.kevra.scroll_entries)) {
    t = LTrim(f.DSMbox.text);
    const int16_t flag = st.entryBox.BoxKeyFlag;
    if (flag == 1 || flag == 4) t = ed.EditCellText;
    else if (f.DSMbox.listIndex >= 1 && f.DSMbox.listIndex <= 61 && st.frame.settings.DiagnosisListFile == "DSMCODES")
      t.clear();
    // Going back up leaves the line as it was: the grid moves and nothing is stored.
    if (g.row > 1 && (flag == 1 || st.frame.input.PendingKey == frame::Code(frame::PseudoKey::kEscape))) {
      MoveGridCell(st.Grid(), g.row - 1, g.col);
      st.clients.ForgetSlotText();
      return;
    }
  } else {
    t = LTrim(f.EdText.text);
  }
  if (mode == kEditClientRecord) {
    if (IsInsurer(st.clients)) g.SetRowCount(f.InfoLineLimit + 2);
    t = PercentRule(line, t);
    // Compared before the line is overwritten, so that the record counts as changed only for a
    // real difference. A negative line is taken as 0.
    if (base::GrownLine(st.editor.EditLines, std::max<int>(line, 0)) != t) st.frame.settings.MarkInfoChanged();
    base::GrownLine(st.editor.EditLines, std::max<int>(line, 0)) = t;
    // The rules get a copy of the text; the cell is filled below from EditLines, which holds the
    // line's final state.
    std::string text = t, answer, list;
    int16_t third = 0, scratch = 0;
    ApplyInfoLineEdit(st.InfoLine(), text, line, third, scratch, answer);
    (void)list;
  } else if (mode == kEditSettings) {
    // Line 67 never changes here.
    if (line != kSecurityLine) {
      if (base::GrownLine(st.editor.EditLines, std::max<int>(line, 0)) != t) st.frame.settings.MarkInfoChanged();
      ApplySettingsLineEdit({st.frame, st.editor, st.kevra.scroll_entries, st.record, st.main, st.print, st.clients,
                             st.statement, st.claimPrint},
                            line, t);
    }
  } else if (mode == kEditDeposit) {
    // The check entry keeps the total and writes its own headlines.
    CommitDepositEntry(st, line);
    return;
  }
  // Read back from the working copy because the rules may have changed the line. The closed
  // settings line is then blanked on screen.
  if (mode != kEditDeposit) g.SetText(g.row, g.col, base::GrownLine(st.editor.EditLines, std::max<int>(g.row, 0)));
  if (mode == kEditSettings && g.row == kSecurityLine) g.SetText(g.row, g.col, std::string());
  ShowInfoHeadline(st.kevra, st.record, st.clients, st.deposits, line, mode, "");
  st.clients.ForgetSlotText();
}

}  // namespace record_editor
