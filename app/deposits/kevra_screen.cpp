/*
 * Runs the deposit screen as plain state: a form of controls, a grid of text cells and flags that
 * handlers set. RunDepositMenu resets the form and starts it, through ShowModal if set, else by
 * calling RunKevra. RunKevra lays out the form once, chooses a path by KevraMode[0], and for the
 * menu shows the buttons and calls WaitForEntry until a closing form, a cancelled error, an end
 * request or mode 0 stops it. Each pass of the wait refreshes, runs posted events and then deals
 * with a key. Handlers report through the form's flags and the input mailbox, so the order of
 * resets, yields and tests matters.
 */
#include "deposits/kevra_screen.h"

#include <algorithm>
#include <utility>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_box_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "base/money.h"
#include "base/text.h"
#include "deposits/kevra_screen_parts.h"
#include "frame/protocol.h"

namespace deposits {

using namespace base;

namespace {

constexpr int16_t kForcedEnter = 1311;  // the wait's own Enter: boxes take it even under InputHold

void Place(KevraControl& c, int left, int top, int width, int height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
}

}  // namespace

// The form as its design lays it out, before the load's set-up.
KevraForm::KevraForm() {
  Place(scroll_entries, 3960, 3000, 1575, 735);
  scroll_entries.Resize(2, 2);
  Place(EdText, 240, 0, 192, 285);
  Place(headline, 9240, 0, 15, 375);
  headline.shown = true;
  static const char* const captions[kMenuButtons] = {"Input Checks",
                                                     "Add checks to Current Deposit",
                                                     "Edit/Review Current Deposit",
                                                     "Print Deposit Slip",
                                                     " Print Sorted by Check Category",
                                                     "Delete Client from List",
                                                     "Save Current Deposit Info",
                                                     "Recall Previous Deposit(s)",
                                                     "Void a Previous Deposit",
                                                     "Return to Calendar Screen (ESC)"};
  for (int i = 0; i < kMenuButtons; ++i) {
    const auto k = static_cast<size_t>(i);
    const int tall = i == 1 ? 415 : i == 9 ? 475 : 375;
    // The left of 20000 is a starting value that ShowMenu replaces with 1040. Tops step by 480, so
    // button 9 starts at 720 + 4320 = 5040 and, being 475 tall, ends at 5515.
    Place(LButton[k], 20000, 720 + 480 * i, 3700, tall);
    LButton[k].caption = captions[i];
    Place(lLabel[k], 0, 0, 1215, 495);
    lLabel[k].caption = "lLabel";
  }
  Place(Total, 20000, 120, 2295, 495);
  Total.caption = "Amount of Current Deposit is $0";
  Total.shown = true;
  static const char* const kinds[6] = {"Client Check", "Client Cash", "Insur. Check",
                                       "Adjustment",   "Ins. Adjust.", "Non-professional Income"};
  static const int lefts[6] = {240, 1560, 3000, 4320, 5760, 7200};
  static const int widths[6] = {1215, 1335, 1215, 1335, 1335, 2775};
  for (size_t i = 0; i < 6; ++i) {
    Place(checktype[i], lefts[i], 6120, widths[i], 615);
    checktype[i].caption = kinds[i];
  }
  Place(checktype[6], 9600, 0, 120, 240);
  // Shown here because LoadLayout gives the focus to item 6 if it is shown.
  checktype[6].shown = true;
  Place(DoneButton, 6960, 6120, 2175, 495);
  DoneButton.caption = "Done";
  Place(CboClients2, 20000, 2880, 2175, 315);
  Place(DSMbox, 240, 1440, 9735, 2820);
  DSMbox.text = "DSM IV:";
  Place(cboDeposit2, 240, 3960, 9735, 1710);
  Place(cbovisitdata, 240, 360, 9735, 360);
  cbovisitdata.text = "Click arrow to open list of visit dates, codes, and fees.";
  Place(cboDeposit3, 240, 3720, 8895, 300);
  cboDeposit3.text = "Click arrow to open list of payments received.";
  Place(cboDates, 20000, 1800, 5300, 315);
  cboDates.text = "cboDates";
  Place(Text1, 3240, 1920, 4095, 375);
  Text1.text = "Text1";
  Place(InsAmts[0], 6120, 6120, 3015, 285);
  InsAmts[0].text = "$";
  Place(InsAmts[1], 4560, 6405, 4815, 285);
  Place(InsQues[0], 1600, 0, 4315, 255);
  InsQues[0].caption = "InsQues";
  Place(InsQues[1], 1605, 0, 2760, 255);
  InsQues[1].caption = "Dates of Service Reimbursed:";
  Place(whotocredit, 3500, 0, 2500, 255);
  whotocredit.caption = "Name or code:";
  Place(nextbutton, 240, 0, 1065, 255);  // tall enough for its caption
  nextbutton.caption = "next";
  Place(backbutton, 240, 0, 1065, 255);
  backbutton.caption = "back";
  Place(cancelbutton, 240, 0, 1065, 255);
  cancelbutton.caption = "cancel";
  Place(statusbox, 240, 720, 9495, 3250);
  Place(Label1, 240, 4800, 8895, 495);
  for (int i = 0; i < kDateLabels; ++i) {
    KevraControl& d = DATELABEL[static_cast<size_t>(i)];
    d.caption = i <= 31 ? std::to_string(i) : i == 32 ? "Previous Month" : i == 33 ? "Different Month" : "Next Month";
  }

}

int FileEditMode(const record_editor::EditorState& editor) { return editor.FileEditMode; }

namespace {

// Records the clearing as a flag; nothing is drawn here.
void ClearSurface(KevraForm& f) { f.surfaceCleared = true; }

void Refresh(KevraForm& f) {
  if (f.Refresh) f.Refresh();
}

// Handles the window's pending events, then runs what they posted.
void YieldAndRun(frame::FrameState& fs, KevraForm& f) {
  fs.screen->YieldEvents();
  RunPostedEvents(f, fs.input);
}

// The wait of one pass; false once the program is to end.
bool WaitStep(KevraForm& f, frame::InputMailbox& input, int ms) {
  // The refresh comes first, so what the last pass changed is on view during the wait. A false
  // from WaitSteps becomes an end request, which the later EndRequested tests also see; with no
  // WaitSteps set the pass goes on without a delay.
  Refresh(f);
  if (f.WaitSteps && !f.WaitSteps(ms)) input.RequestEnd();
  return !input.EndRequested;
}

// --- the wait's grid and fee-box steps

bool OpensFeeBox(int mode, int row) {
  // The same row number means different lines in the two modes: row 48 opens the box in mode 0 but
  // not in mode 1, row 5 the other way round, and row 42 in both. Other modes have no fee box.
  if (mode == 0)
    return row == 29 || row == 67 || (row >= 38 && row <= 46) || row == 48 || (row >= 111 && row <= 116);
  if (mode == 1)
    return (row >= 1 && row <= 9) || (row >= 27 && row <= 35) || row == 37 || row == 42 || row == 57 ||
           (row >= 59 && row <= 64);
  return false;
}

// Opens the fee box for the current line when it calls for it; true when the box failed.
bool OpenFeeBox(frame::FrameState& st, KevraForm& f, EntryBoxState& box, const record_editor::EditorState& editor,
                const clients::ClientRecordState& record, intake_fees::FeeBoxState& feeBox) {
  const int m = FileEditMode(editor);
  const int r = box.GridRow;
  if (!OpensFeeBox(m, r)) return false;
  KevraGrid& g = f.scroll_entries;
  const std::string cell = g.Cell(g.row, g.col);
  // Of the mode 1 rows that get this far, 1 to 9, 42, 57 and 59 to 64 pass the bare cell; 27 to 35
  // and 37 go on to the prompt form.
  if (m == 1 && (r > 58 || r < 10 || r == 57 || r == 42)) {
    box.GridCellText = cell;
  } else if (m == 0 && (r == 29 || r == 67)) {
    box.GridCellText = cell;
    box.GridRow = static_cast<int16_t>(r + kClientRowBase);
  } else {
    const auto& prompts = record.FieldPrompts;
    // The prompt's first seven characters are dropped and at most 100 kept: "1234567Fee" with a
    // cell of "80" gives "Fee@80". A row past the end of the prompts gives an empty prompt, so the
    // text then starts with "@".
    const std::string prompt = r >= 0 && static_cast<size_t>(r) < prompts.size()
                                   ? Mid(prompts[static_cast<size_t>(r)][static_cast<size_t>(m)], 8, 100)
                                   : std::string();
    box.GridCellText = prompt + "@" + cell;
    if (m == 0) box.GridRow = static_cast<int16_t>(r + kClientRowBase);
  }
  // Cleared before the box opens, so that an error left from earlier work is not taken for a
  // failure of this box.
  st.ClearFileError();
  YieldAndRun(st, f);
  if (feeBox.Show) feeBox.Show();
  // The error is used up here and lives on as the return value. WaitForEntry passes it to
  // EdgeStep, where it counts like a pointer near the grid's edge.
  if (st.FileError != frame::Code(frame::FileErrorCode::kNone)) {
    st.ClearFileError();
    return true;
  }
  f.EdText.shown = true;
  // In mode 0 GridRow went out with kClientRowBase added, so the text goes into the cell only if
  // GridRow equals the grid's row once the box is done. The Enter makes the edit box take the text
  // as if it had been typed.
  if (box.GridRow == g.row) {
    f.EdText.text = box.GridCellText;
    f.focus = "EdText";
    if (f.EdTextKeyPress) f.EdTextKeyPress(kEnter);
  }
  return false;
}

void HideCellEditors(KevraForm& f, int fileEditMode) {
  f.DSMbox.shown = false;
  // DSMbox goes in every case. EdText stays when a page direction is set in mode 0 or 1 with the
  // cancel button hidden, so paging does not close the line being edited.
  const bool pageMovedOpenLine =
      !f.cancelbutton.shown && f.PageKeyDirection != 0 && (fileEditMode == 0 || fileEditMode == 1);
  if (!pageMovedOpenLine) f.EdText.shown = false;
}

void TrackScroll(KevraForm& f, int fileEditMode) {
  // One row down counts as a scroll, but up takes two: with GridTopRow at 5, a top row of 6 or 3
  // hides the editors and 4 leaves them. Mode 3 ignores the downward case.
  const int d = f.scroll_entries.topRow - f.GridTopRow;
  if (d > 0 && fileEditMode != 3) {
    HideCellEditors(f, fileEditMode);
    f.GridTopRow = static_cast<int16_t>(f.scroll_entries.topRow);
  } else if (d < -1) {
    HideCellEditors(f, fileEditMode);
  }
}

void EdgeStep(frame::FrameState& fs, KevraForm& f, const record_editor::EditorState& editor, bool feeFailed) {
  KevraGrid& g = f.scroll_entries;
  if (!f.EdText.shown || FileEditMode(editor) >= 2) return;
  const float below = static_cast<float>(g.height) - f.PointerOverGrid[1];
  const float right = static_cast<float>(g.left + g.width) - f.PointerOverGrid[0];
  // The pointer must be near the bottom or right edge but more than 10 short of it: in a grid 5000
  // high, a pointer at 4900 leaves 100 and counts, one at 4995 leaves 5 and does not. A failed fee
  // box counts wherever the pointer is.
  if (!((below > 10 && below < 200) || (right > 10 && right < 600) || feeFailed)) return;
  // A pointer that has not moved since the last key steps nothing, so typing with the mouse
  // resting at the edge does not shift the row. Events are still run below.
  if (f.PointerOverGrid[0] != f.PointerAtLastKey[0] || f.PointerOverGrid[1] != f.PointerAtLastKey[1]) {
    // The last row turns back: of ten rows, row 9 goes to 8. A grid of one row stays where it is.
    if (g.row < g.rows - 1) ++g.row;
    else if (g.row > 0) --g.row;
    if (f.GridClick) f.GridClick();
    f.EdText.shown = false;
  }
  YieldAndRun(fs, f);
}

// When one of these flags ends the wait, h is left unfilled; the caller has to look at the flags
// themselves.
bool WaitEnds(const KevraForm& f, const frame::MainState& main) {
  return main.AbortRequest == 1 || f.SearchRequest == 1 || f.NextRequested == 1 || f.BackRequested == 1 ||
         f.CancelRequested == 1;
}

// Steps 1 to 20 of the load: the layout from the screen's size and the resets.
// Of the program's state the load resets frame's error flag and the calendar window's abort
// flag, empties the deposit store's current deposit and reads the statement engine's mode.
void LoadLayout(frame::FrameState& st, frame::MainState& main, KevraForm& f, DepositStore& d,
                const statements::StatementState& statement) {
  f.loaded = true;
  // Stays 1 until EndOfLoad, so it covers the menu and its waits as well as the layout.
  f.KevraLoadRunning = 1;
  f.InfoLineLimit = 12;
  f.top = 0;
  f.left = 0;
  // Emptied first because the diagnosis loop below appends.
  f.DSMbox.items.clear();
  f.height = static_cast<int>(0.96 * f.screenHeight);
  f.width = f.screenWidth;
  f.cbovisitdata.width = static_cast<int>(0.9 * f.width);
  f.cboDeposit2.width = f.cbovisitdata.width;
  // The margin is six times the left edge: with left at 240, a form 12000 wide leaves 10560.
  // cboDeposit2 then copies both values.
  f.cbovisitdata.width = f.width - 6 * f.cbovisitdata.left;
  f.cboDeposit2.left = f.cbovisitdata.left;
  f.cboDeposit2.width = f.cbovisitdata.width;
  f.scroll_entries.width = f.width - 100;
  f.ClientListWidth = 2175;
  f.CboClients2.width = f.ClientListWidth;
  st.ClearFileError();
  for (size_t i = 0; i < kMenuButtons; ++i) {
    f.lLabel[i].left = 400;
    f.lLabel[i].width = 500;
    f.lLabel[i].top = f.LButton[i].top;
    f.lLabel[i].height = f.LButton[i].height;
  }
  for (KevraControl& c : f.checktype) c.top = f.height - 2 * c.height;
  KevraControl& done = f.DoneButton;
  done.height = f.LButton[1].height;
  // The height is set first because the top depends on it. With the 415 taken from button 1, a
  // form 10000 high puts Done at 10000 - 622 = 9378; the engine test below may lower it to 9585.
  done.top = f.height - static_cast<int>(1.5 * done.height);
  const frame::Settings& s = st.settings;
  // Both the count and the list's real size bound the loop, so a count larger than the list does
  // not read past its end.
  for (int i = 0; i < s.DiagnosisCount && static_cast<size_t>(i) < s.DiagnosisList.size(); ++i)
    f.DSMbox.items.push_back(s.DiagnosisList[static_cast<size_t>(i)]);
  f.InputHold = 0;
  // Parks the grid at the form's right edge, out of view. WaitForEntry tests for a left under 9000
  // before its Escape step.
  f.scroll_entries.left = f.width;
  const int16_t engine = statement.EngineMode;
  if (engine != 14 && engine != 4 && engine != 2) {
    done.top = f.height - done.height;
    done.shown = true;
  }
  f.scroll_entries.height = static_cast<int>(0.8 * f.height);
  f.scroll_entries.top = f.headline.height;
  // Each top builds on the ones before it, so the order matters. In a form 10000 high with boxes
  // 285 tall, InsAmts[1] lands at 9145, whotocredit at 8760 and InsAmts[0] at 8375, which makes
  // rows 385 apart; the labels and buttons then copy these tops.
  f.InsAmts[1].top = f.height - 3 * f.InsAmts[1].height;
  f.whotocredit.top = f.InsAmts[1].top - f.InsAmts[1].height - 100;
  f.InsAmts[0].top = f.InsAmts[1].top - 2 * (f.InsAmts[0].height + 100);
  f.InsQues[0].top = f.InsAmts[0].top;
  f.InsQues[1].top = f.InsAmts[1].top;
  f.cancelbutton.top = f.InsQues[1].top;
  f.nextbutton.top = f.InsQues[0].top;
  f.backbutton.top = f.whotocredit.top;
  f.SearchRequest = 0;
  f.visible = true;
  Refresh(f);
  main.ClearAbortRequest();
  d.DepositTotal = 0;
  if (f.checktype[6].shown) f.focus = "checktype6";
  f.PrevCellRow = 0;
  f.PrevCellCol = 0;
  f.GridMoving = 0;
  f.FormClosing = 0;
  // PrepareEntriesGrid sizes the grid as this count plus one, so 0 gives the heading row alone.
  d.EditEntryCount = 0;
}

// Step 6 of a deposit menu pass: the entries grid, off screen until a command moves it.
void PrepareEntriesGrid(KevraForm& f, int entryCount, const std::string& clientTerm) {
  KevraGrid& g = f.scroll_entries;
  // Resize empties all cells, so the headings are written after it. The widths need g.width, which
  // LoadLayout has already set.
  g.Resize(entryCount + 1, 3);
  g.colWidths = {static_cast<int>(0.05 * g.width), static_cast<int>(0.2 * g.width), static_cast<int>(0.75 * g.width)};
  f.GridMoving = 1;
  g.leftAligned[0][2] = true;
  g.Cell(0, 2) = "  Name code of this " + clientTerm + " or Ins. Co.?  [Comment ':' optional]";
  f.GridMoving = 0;
  g.leftAligned[0][1] = true;
  g.Cell(0, 1) = "  Amount of Check";
  f.EdText.left = g.colWidths[0];
  f.GridEditLeft = static_cast<int16_t>(f.EdText.left);
  f.EdText.top = g.top;
  // -1 keeps WaitForEntry from filling the payor box until a payor is chosen.
  f.PayorListIndex = -1;
  f.keyPreview = true;
  f.EdText.shown = false;
  ClearSurface(f);
}

// Steps 7 to 10: the menu buttons, their shortcut labels, the payor list and the total.
void ShowMenu(KevraForm& f, const frame::Settings& settings, const clients::ClientList& clients,
              const DepositStore& d) {
  // Set before the loop, which reads each button's caption to make its shortcut label.
  f.LButton[4].caption = MenuButtonCaption(4, settings.UserData[49]);
  for (size_t i = 0; i < kMenuButtons; ++i) {
    f.LButton[i].left = 1040;
    f.LButton[i].shown = true;
    f.lLabel[i].left = 400;
    f.lLabel[i].caption = ShortcutLabel(f.LButton[i].caption);
    f.lLabel[i].shown = true;
  }
  f.Total.left = 400;
  // By the first-letter rule both print buttons would show "<P>", and Recall and Return would both
  // show "<R>". These two replacements must follow the loop, which writes every label.
  f.lLabel[4].caption = "<C>";
  f.lLabel[9].caption = "ESC";
  f.checktype[0].shown = false;
  FillPayorList(f, clients);
  f.SurfaceLineCount = 1;
  ClearSurface(f);
  f.Total.caption = DepositTotalLine(d.DepositTotal);
}

void EndOfLoad(frame::FrameState& st, frame::MainState& main, KevraForm& f, const statements::StatementState& statement,
               const record_editor::EditorState& editor) {
  f.InGridClick = 0;
  f.FormClosing = 0;
  // Clears the cancelled code that may have ended the menu, so the caller does not meet it again.
  st.ClearFileError();
  // In other modes a pending abort request stays set after the load ends.
  if (statement.EngineSubMode == 3 || FileEditMode(editor) == 3) main.ClearAbortRequest();
  f.KevraLoadRunning = 0;
  Refresh(f);
}

}  // namespace

// Throws away all cell text and alignment, unlike SetRowCount, which keeps the rows that remain.
// Sizes under 1 become 1, kept columns hold their widths while new ones get 0, and the cursor is
// pulled back inside.
void KevraGrid::Resize(int newRows, int newCols) {
  rows = newRows < 1 ? 1 : newRows;
  cols = newCols < 1 ? 1 : newCols;
  cells.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols)));
  leftAligned.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols)));
  colWidths.resize(static_cast<size_t>(cols));
  if (row >= rows) row = rows - 1;
  if (col >= cols) col = cols - 1;
}

// cells, leftAligned and rows must change together, because Cell checks an index against rows and
// not against the tables themselves.
void KevraGrid::AppendRow() {
  cells.emplace_back(static_cast<size_t>(cols));
  leftAligned.emplace_back(static_cast<size_t>(cols));
  ++rows;
}

// The grid must have a row to remove. The cursor is not pulled back here, as it is in SetRowCount.
void KevraGrid::RemoveLastRow() {
  cells.pop_back();
  leftAligned.pop_back();
  --rows;
}

void KevraGrid::SetRowCount(int newRows) {
  newRows = std::max(newRows, 1);
  cells.resize(static_cast<size_t>(newRows), std::vector<std::string>(static_cast<size_t>(cols)));
  leftAligned.resize(static_cast<size_t>(newRows), std::vector<bool>(static_cast<size_t>(cols)));
  rows = newRows;
  if (row >= newRows) row = newRows - 1;
}

// Widths are whole numbers worked out from the present grid width, 0.05 of 12000 giving 600, so
// they have to be set again after the grid is resized on screen.
void KevraGrid::SetColumnWidths(std::initializer_list<double> fractions) {
  colWidths.clear();
  for (double w : fractions) colWidths.push_back(static_cast<int>(w * width));
}

// Expects r and c of 0 or more. Past the last row or column, Cell drops the text and the test
// below skips the mark, since leftAligned has no such guard of its own.
void KevraGrid::WriteLeftAligned(int r, int c, const std::string& value) {
  Cell(r, c) = value;
  if (r < rows && c < cols) leftAligned[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
}

// An index outside the grid gives one shared spare string, emptied at each such call: reads find
// it empty and writes are lost. Do not keep that reference, as the next outside call clears it.
std::string& KevraGrid::Cell(int r, int c) {
  static std::string outside;
  if (r < 0 || c < 0 || r >= rows || c >= cols) {
    outside.clear();
    return outside;
  }
  return cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

// Completes the cents that the mask leaves short, then pads on the left to 8 characters: a masked
// "5." becomes "    5.00" and "12.5" becomes "   12.50". Longer results are not cut.
std::string FormatMoney8(const std::string& amount, const std::string& format) {
  std::string r = FormatMask(Val(amount), format);
  if (Right(r, 1) == ".") r += "00";
  else if (Len(r) > 1 && Mid(r, Len(r) - 1, 1) == ".") r += "0";
  if (Len(r) < 8) r.insert(0, static_cast<size_t>(8 - Len(r)), ' ');
  return r;
}

// Zero keeps the fixed "$0.00" and skips the mask. Otherwise the cents are filled to two digits:
// "$80" and "$80." both end as "$80.00", and "$80.5" as "$80.50".
std::string DepositTotalLine(double total) {
  std::string amount = "$0.00";
  if (total != 0) {
    amount = FormatMask(total, "$##,###.##");
    if (InStr(amount, ".") == 0) amount += ".00";
    else if (Right(amount, 1) == ".") amount += "00";
    else if (Len(amount) > 1 && Mid(amount, Len(amount) - 1, 1) == ".") amount += "0";
  }
  return "Amount of Current Deposit is " + amount + ".";
}

std::string MenuButtonCaption(int index, const std::string& line49) {
  static const char* const captions[kMenuButtons] = {"Input Checks",
                                                     "Add checks to Current Deposit",
                                                     "Edit/Review Current Deposit",
                                                     "Print Deposit Slip",
                                                     " Print by Category",
                                                     "Delete Client from List",
                                                     "Save Current Deposit Info",
                                                     "Recall Previous Deposit(s)",
                                                     "Void a Previous Deposit",
                                                     "Return to Calendar Screen (ESC)"};
  // An index outside the menu gives an empty caption.
  if (index < 0 || index >= kMenuButtons) return {};
  std::string c = captions[index];
  if (index == 4 && UCase(line49) == "Y") c += "w/o cash";
  return c;
}

// The trim matters for button 4, whose caption starts with a blank: without it the label would be
// "< >".
std::string ShortcutLabel(const std::string& caption) { return "<" + Left(LTrim(caption), 1) + ">"; }

// Buttons 2 and 4 can be applied twice without doubling the marker; 1, 3 and 5 add theirs every
// time. Button 4 turns both "@Name" and "+Name" into "+@Name" and leaves a line with neither
// marker alone. Button 0 adds nothing.
std::string WithKindMarker(int button, const std::string& line) {
  switch (button) {
    case 1:
      return "$" + line;
    case 2:
      return Left(line, 1) == "@" ? line : "@" + line;
    case 3:
      return "+" + line;
    case 4:
      if (Left(line, 1) == "@") return "+" + line;
      if (Left(line, 1) == "+" && Left(line, 2) != "+@") return "+@" + Mid(line, 2, 80);
      return line;
    case 5:
      return "." + line;
    default:
      return line;
  }
}

// Swaps in a newly built form and carries over just the screen size and the handlers, so posted
// events still waiting are dropped with the old state. A handler added to KevraForm must be moved
// here too, or it is lost at the first unload.
void UnloadKevra(KevraForm& form) {
  KevraForm& old = form;
  KevraForm fresh;
  fresh.screenWidth = old.screenWidth;
  fresh.screenHeight = old.screenHeight;
  fresh.EdTextKeyPress = std::move(old.EdTextKeyPress);
  fresh.DSMboxKeyPress = std::move(old.DSMboxKeyPress);
  fresh.GridClick = std::move(old.GridClick);
  fresh.GridGotFocus = std::move(old.GridGotFocus);
  fresh.GridCellPicked = std::move(old.GridCellPicked);
  fresh.EdTextChanged = std::move(old.EdTextChanged);
  fresh.DSMboxChanged = std::move(old.DSMboxChanged);
  fresh.DSMboxPicked = std::move(old.DSMboxPicked);
  fresh.DSMboxDblClick = std::move(old.DSMboxDblClick);
  fresh.FileEditSetup = std::move(old.FileEditSetup);
  fresh.WaitSteps = std::move(old.WaitSteps);
  fresh.ShowModal = std::move(old.ShowModal);
  fresh.Refresh = std::move(old.Refresh);
  fresh.ShowModeless = std::move(old.ShowModeless);
  fresh.HideModeless = std::move(old.HideModeless);
  form = std::move(fresh);
  // Called last, so the handler finds the form already reset.
  if (form.HideModeless) form.HideModeless();
}

void RunKevra(const KevraParts& p) {
  frame::FrameState& st = p.frame;
  KevraForm& f = p.kevra;
  frame::InputMailbox& in = st.input;
  LoadLayout(st, p.main, p.kevra, p.deposits, p.statement);
  bool menuOnly = false;  // the File Edit Screen came back for the deposit menu
  for (;;) {
    if (!menuOnly) {
      ClearSurface(f);
      p.main.ClearAbortRequest();
      const int16_t mode = st.dialog.KevraMode[0];
      const int16_t engine = p.statement.EngineMode;
      // Mode 7 leaves the menu hidden and goes straight to EndOfLoad without waiting, as mode 0
      // does.
      if (mode == 7) {
        if (engine != 2 && engine != 4) f.DoneButton.shown = true;
        for (size_t i = 0; i < kMenuButtons; ++i) f.LButton[i].shown = f.lLabel[i].shown = false;
        f.Total.left = f.width;
        f.checktype[0].shown = false;
        f.visible = true;
        break;
      }
      if (mode == 5) {
        KevraControl& done = f.DoneButton;
        done.top = f.height - static_cast<int>(1.5 * done.height);
        f.checktype[3].top = done.top;
        f.checktype[3].height = done.height;
        done.shown = true;
        // An unset or failing FileEditSetup ends the load. A true goes on to the menu without
        // preparing the entries grid.
        if (!(f.FileEditSetup && f.FileEditSetup())) break;
        menuOnly = true;
      } else if (mode == 0) {
        f.headline.left = f.width + 100;
        f.headline.shown = false;
        if (engine != 14 && engine != 4) f.DoneButton.shown = true;
        f.Total.left = f.width;
        break;
      } else {
        f.visible = true;
        f.caption = "Deposit Menu";
        f.DoneButton.shown = false;
        p.editor.EnterMode(record_editor::kEditDeposit);
        st.dialog.PlaceNextBoxLow();
        // Runs again each time an abort brings the loop back here, so the grid is rebuilt empty
        // from the entry count of that moment.
        PrepareEntriesGrid(f, p.deposits.EditEntryCount, st.settings.ClientTerm);
      }
    }
    menuOnly = false;
    ShowMenu(p.kevra, st.settings, p.clients, p.deposits);
    bool again = false;
    // A wait that ends for another reason than the two tested below, such as an Enter, is started
    // again.
    while (!again) {
      std::string h;
      int16_t hx = 0;
      WaitForEntry(p, h, hx);
      // Tested before the abort, so a closing form or an ending program wins over a return to the
      // menu.
      if (st.dialog.KevraMode[0] == 0 || f.FormClosing == 1 || st.FileError == frame::Code(frame::FileErrorCode::kCancelled) || in.EndRequested) {
        EndOfLoad(st, p.main, p.kevra, p.statement, p.editor);
        return;
      }
      // An abort leads back to the top rather than out: the controls are hidden, and the next
      // outer pass clears the request and chooses by mode again.
      if (p.main.AbortRequest == 1) {
        f.scroll_entries.shown = false;
        f.headline.shown = false;
        f.CboClients2.shown = false;
        for (size_t i = 0; i < 6; ++i) f.checktype[i].shown = false;
        again = true;
      }
    }
  }
  EndOfLoad(st, p.main, p.kevra, p.statement, p.editor);
}

void RunDepositMenu(const KevraParts& p) {
  frame::FrameState& st = p.frame;
  st.dialog.SetKevraFormMode(static_cast<int16_t>(KevraModeWord::kDepositMenu));
  // Unloading before and after gives each run a form with no leftovers. The deposit total is in
  // the deposit store, so unloading does not touch it; LoadLayout is what zeroes it.
  UnloadKevra(p.kevra);
  if (p.kevra.ShowModal) p.kevra.ShowModal();
  else RunKevra(p);
  UnloadKevra(p.kevra);
  st.ClearFileError();
}

void RunPostedEvents(KevraForm& f, const frame::InputMailbox& input) {
  // One key per pass reaches the wait: what the others post is read in the next passes.
  while (!f.posted.empty()) {
    // Taken off the queue before it runs, so the handler may post more events or reset the form
    // without disturbing the one being run.
    auto event = std::move(f.posted.front());
    f.posted.pop_front();
    event();
    // Tested after the event, so one event runs even if a key was already pending at the call.
    if (input.PendingKey != frame::Code(frame::PseudoKey::kNone)) break;
  }
}

// Fills h with a carriage return on one path only, an Enter that no earlier test has stopped;
// every other return leaves h as it was.
void WaitForEntry(const KevraParts& p, std::string& h, int16_t& hx) {
  frame::FrameState& st = p.frame;
  (void)hx;
  KevraForm& f = p.kevra;
  frame::InputMailbox& in = st.input;
  EntryBoxState& box = p.entryBox;
  // Keys and picks from before this wait are dropped, so they cannot end it.
  f.KeyRawGetchar = 0;
  in.ClearPendingKey();
  f.DiagnosisPick.clear();
  f.refedKeyActed = false;
  for (;;) {
    if (st.FileError == frame::Code(frame::FileErrorCode::kCancelled)) return;
    if (!WaitStep(f, in, 100)) return;
    if (st.dialog.DemoMode == 1) {
      DemoReplay(p);
      if (in.EndRequested) return;
    }
    // Set afresh in each pass, which also undoes the shift OpenFeeBox gives it in mode 0.
    box.GridRow = static_cast<int16_t>(f.scroll_entries.row);
    bool feeFailed = false;
    if (f.EdText.shown) feeFailed = OpenFeeBox(st, f, box, p.editor, p.record, p.feeBox);
    YieldAndRun(st, f);
    if (in.EndRequested) return;
    if (f.FormClosing != 1) TrackScroll(f, FileEditMode(p.editor));
    if (st.dialog.KevraMode[0] == 0 || f.FormClosing == 1) return;
    KevraControl& payors = f.CboClients2;
    // Fills an empty payor box from the chosen index. The item's data names the entry in
    // ListFiles; without data the entry is the index plus one, so index 2 reads entry 3. An entry
    // outside the list leaves the box empty.
    if (payors.text.empty() && payors.listIndex < 0 && f.PayorListIndex >= 0) {
      const auto k = static_cast<size_t>(f.PayorListIndex);
      const int entry = k < payors.itemData.size() ? payors.itemData[k] : f.PayorListIndex + 1;
      if (entry >= 0 && static_cast<size_t>(entry) < p.clients.ListFiles.size())
        payors.text = p.clients.ListFiles[static_cast<size_t>(entry)];
    }
    EdgeStep(st, f, p.editor, feeFailed);
    if (st.FileError == frame::Code(frame::FileErrorCode::kCancelled)) return;
    if (in.PendingKey == frame::Code(frame::PseudoKey::kNone)) {
      // A diagnosis pick of three or more characters is turned into an Enter in the mailbox, which
      // the steps below can then hand to DSMbox. The pick is cleared so that it counts once.
      if (Len(f.DiagnosisPick) > 2 && f.DiagnosisPicked > 0 && f.DSMbox.shown) {
        f.KeyRawGetchar = kEnter;
        in.PostKeyCode(kEnter);
        f.DSMbox.text = f.DiagnosisPick;
        f.DiagnosisPicked = 0;
        f.DiagnosisPick.clear();
      } else {
        int16_t key = f.KeyRawGetchar;
        KevraKeyDown(p, key, 0, true);
        f.KeyRawGetchar = key;
      }
    }
    if (f.scroll_entries.left < 9000 && in.PendingKey == frame::Code(frame::PseudoKey::kEscape) && f.DSMbox.shown) f.DSMbox.listIndex = 0;
    // An Enter that BoxKeyAscii already shows is not forced in again. EdText comes first, so with
    // both boxes shown DSMbox does not get it.
    if (f.EdText.shown && box.BoxKeyAscii != kEnter && in.PendingKey == kEnter) {
      ++f.InputHold;
      if (f.EdTextKeyPress) f.EdTextKeyPress(kForcedEnter);
      // The handler may have lowered InputHold itself; the test keeps it from dropping below zero.
      if (f.InputHold > 0) --f.InputHold;
    } else if (f.DSMbox.shown && box.BoxKeyAscii != kEnter && in.PendingKey == kEnter) {
      ++f.InputHold;
      if (f.DSMboxKeyPress) f.DSMboxKeyPress(kForcedEnter);
      if (f.InputHold > 0) f.InputHold = 0;
    }
    // Tested after the forced Enter, because the key handlers may have raised one of these flags.
    if (WaitEnds(f, p.main)) return;
    if (in.PendingKey == frame::Code(frame::PseudoKey::kNone) && f.KeyRawGetchar == 0) continue;
    if (f.KeyRawGetchar == 0) f.KeyRawGetchar = in.PendingKey;
    // Any key but Enter has been dealt with by now, so it is cleared and the wait goes on.
    if (in.PendingKey != kEnter) {
      in.ClearPendingKey();
      continue;
    }
    h = std::string(1, '\r');
    in.NoteLastKey(f.KeyRawGetchar);
    return;
  }
}

}  // namespace deposits
