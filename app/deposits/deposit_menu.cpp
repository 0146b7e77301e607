/*
 * Runs the deposit menu's buttons against the current list of checks. A click passes a few guards,
 * hides the menu, and goes to a command that either puts the grid and its edit box on the form or
 * finishes and brings the menu back. Starting and reopening a list meet in one grid set-up, which
 * reads the entry count, so the store must be up to date before it. Commands that would throw away
 * unsaved entries ask about saving first, and when that question fails the menu returns with the
 * entries kept.
 */
#include "deposits/deposit_menu.h"

#include <algorithm>

#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/list_entries.h"
#include "deposits/deposit_store.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "base/money.h"
#include "base/text.h"
#include "deposits/deposit_recall.h"
#include "deposits/deposit_save.h"
#include "deposits/deposit_slip.h"
#include "deposits/deposit_total.h"
#include "deposits/kevra_screen.h"
#include "frame/protocol.h"
#include "printing/print_parts.h"
#include "printing/printer_ready.h"
#include "base/text_tables.h"

namespace deposits {

using namespace base;

namespace {

constexpr int kMenuLeft = 1040;
constexpr int kLabelLeft = 400;
constexpr uint32_t kWindowColour = 0;  // the system's window colour

std::string& PrinterReady(base::TextTables& tables) { return tables.PrinterAnswer(); }

// Every command hides the menu first.
void HideMenu(KevraForm& kevra) {
  KevraForm& f = kevra;
  // A left edge at the form's width puts the control just outside the visible area; BackToMenu
  // moves the total back in.
  f.CboClients2.left = f.width;
  f.LButton[5].backColour = kWindowColour;
  f.PayorListIndex = -1;
  for (size_t i = 0; i < kMenuButtons; ++i) f.LButton[i].shown = f.lLabel[i].shown = false;
  f.DoneButton.shown = true;
  f.Total.left = f.width;
  f.surfaceLines.clear();
  f.surfaceCleared = true;
}

void TotalLine(KevraForm& form, const DepositStore& deposits, const frame::MainState& main) {
  if (main.AbortRequest != 1) form.Total.caption = DepositTotalLine(deposits.DepositTotal);
}

// The name list loses the entry that item `item` of the payor list names.
void DeleteListEntry(KevraForm& kevra, clients::ClientList& clientList, int item) {
  KevraControl& list = kevra.CboClients2;
  clients::ClientList& l = clientList;
  // itemData maps a row of the payor list to its 1-based entry in the name list; without it the
  // row number plus one serves. With itemData 3, 1, 2 and item 1, entry 1 goes: the row is erased,
  // leaving 3, 2, and the renumbering turns that into 2, 1.
  const int entry = static_cast<size_t>(item) < list.itemData.size() ? list.itemData[static_cast<size_t>(item)]
                                                                      : item + 1;
  if (entry < 1 || entry > l.ListCount) return;
  if (static_cast<size_t>(item) < list.items.size()) {
    list.items.erase(list.items.begin() + item);
    if (static_cast<size_t>(item) < list.itemData.size()) list.itemData.erase(list.itemData.begin() + item);
  }
  // The payor list numbers entries; those after the one removed move down by one.
  for (int& n : list.itemData)
    if (n > entry) --n;
  list.listIndex = -1;
  clients::DeleteListEntry(l, entry);
}

// What the list commands work on: frame's state (the dialog, the pending key, the screen, the
// settings and tables, the error flag), the calendar window's ChecksDirty and abort flag, the
// form, the deposit store, the entry box's key, and the record editor's diagnosis flag that a
// fresh edit box clears.
struct ListParts {
  frame::FrameState& fs;
  frame::MainState& main;
  KevraForm& f;
  DepositStore& d;
  EntryBoxState& entryBox;
  record_editor::EditorState& editor;
};

// The end of buttons 0, 1 and 2: the grid over the list with the edit box on its last row.
void SetUpGrid(const ListParts& p, bool fromPreview) {
  KevraForm& f = p.f;
  KevraGrid& g = f.scroll_entries;
  DepositStore& d = p.d;
  if (!fromPreview) {
    // Row 0 is the heading, so three entries need four rows; an empty list still gets one row to
    // type in. The edit box opens on the last entry, row 3 in this case.
    const int rows = std::max(d.EditEntryCount + 1, 2);
    if (g.rows != rows) {
      g.cells.resize(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(g.cols)));
      g.leftAligned.resize(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(g.cols)));
      g.rows = rows;
    }
    g.topRow = 1;
    g.row = d.EditEntryCount > 0 ? d.EditEntryCount : 1;
  }
  g.left = 0;
  g.top = 315;
  g.width = f.width - 100;
  g.shown = true;
  f.EdText.top = 560;
  f.DSMbox.top = 560;
  f.keyPreview = true;
  f.headline.left = 0;
  f.headline.width = f.width;
  f.headline.height = g.top;
  f.headline.shown = true;
  for (size_t i = 1; i <= 5; ++i) f.checktype[i].shown = false;
  KevraControl& ok = f.checktype[0];
  ok.caption = "OK";
  ok.height = f.DoneButton.height;
  ok.top = f.height - static_cast<int>(1.5 * ok.height);
  ok.shown = true;
  f.DoneButton.top = ok.top;
  f.DoneButton.shown = true;
  p.fs.dialog.PlaceNextBoxLow();
  // GridMoving stays 1 while the current cell, its remembered copies and the edit box are brought
  // to the same place.
  f.GridMoving = 1;
  g.col = 1;
  f.PrevCellCol = static_cast<int16_t>(g.col);
  f.PrevCellRow = static_cast<int16_t>(g.row);
  f.EditCellRow = static_cast<int16_t>(g.row);
  f.EditCellCol = static_cast<int16_t>(g.col);
  f.EdText.top = g.top + CellTop(g, g.row);
  f.EdText.width = g.colWidths.size() > 1 ? g.colWidths[1] : f.EdText.width;
  // The box lies over column 1: past the grid's outer line, the width of column 0 and the line
  // after it.
  int left = f.left + kGridLineTwips + 20;
  if (!g.colWidths.empty()) left += kGridLineTwips + g.colWidths[0];
  f.EdText.left = left;
  f.GridEditLeft = static_cast<int16_t>(left);
  f.EdText.text = g.Cell(g.row, 1);
  f.EdText.shown = true;
  f.focus = "EdText";
  // The counter changes even when focus already named this control.
  ++f.focusGiven;
  f.DSMbox.shown = false;
  p.entryBox.BoxKeyAscii = 0;
  // A key still waiting from the menu would otherwise be left over for the fresh edit box.
  p.fs.input.ClearPendingKey();
  f.GridMoving = 0;
  p.editor.ForgetCellEdit();
  TotalLine(f, d, p.main);
}

// Empties the table and the grid, then hands over to SetUpGrid, which with a count of 0 cuts the
// grid to the heading and one row. The list counts as dirty at once, before anything is typed.
void StartNewList(const ListParts& p, const std::string& rangeEnd) {
  KevraForm& f = p.f;
  DepositStore& d = p.d;
  d.DepositTotal = 0;
  d.EditEntryCount = 0;
  // OpenList refuses to continue a list while this is above 0, so a new list has to reset it.
  d.CheckLimitWarned = 0;
  d.CheckAmounts[0] = 0;
  d.CheckAmounts[1] = 0;
  for (int k = 1; k <= d.CheckLimit && static_cast<size_t>(k) < d.CheckTexts.size(); ++k) {
    d.CheckTexts[static_cast<size_t>(k)].clear();
    d.CheckAmounts[static_cast<size_t>(k)] = 0;
  }
  f.PrevCellRow = 0;
  f.PrevCellCol = 0;
  f.EdText.text.clear();
  if (!rangeEnd.empty()) f.CheckFieldText = rangeEnd;
  frame::MarkChecksDirty(p.main);
  KevraGrid& g = f.scroll_entries;
  for (int r = 1; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) g.Cell(r, c).clear();
  g.Cell(1, 0) = StrNum(1);
  SetUpGrid(p, false);
}

// The amount of a stored check as the opened list shows it: the money field without its "$";
// the empty entry after the checks stays blank.
std::string ListAmountCell(const base::TextTables& tables, double amount) {
  if (amount == 0) return {};
  int16_t width = 5;
  const std::string money = MoneyField(tables, amount, width);
  return Left(money, 1) == "$" ? Mid(money, 2) : money;
}

void OpenList(const ListParts& p, const std::string& rangeEnd) {
  KevraForm& f = p.f;
  DepositStore& d = p.d;
  frame::FrameState& st = p.fs;
  KevraGrid& g = f.scroll_entries;
  if (d.EditEntryCount <= 0) {
    StartNewList(p, rangeEnd);
    return;
  }
  f.PrevCellRow = 0;
  f.PrevCellCol = 0;
  if (d.CheckLimitWarned > 0) {
    // A list loaded only in part cannot be added to or reviewed: a new list starts, so that
    // no entry hidden beyond the shown rows is written over.
    st.screen->Beep();
    st.screen->MessageBox("New Check List:", "", frame::kMbOk);
    if (p.main.ChecksDirty == 1 && !AskSaveChanges(st, p.main, f, p.d)) {
      BackToMenu(f, p.d, p.main);
      return;
    }
    StartNewList(p, rangeEnd);
    return;
  }
  while (d.EditEntryCount > 1 && d.CheckAmounts[static_cast<size_t>(d.EditEntryCount - 1)] == 0) --d.EditEntryCount;
  // The loop above leaves at most one empty entry after the last check: with 40 and 25 in slots 1
  // and 2 and a count of 4, slot 3 is 0, so the count drops to 3, and slot 2 then stops it. The
  // minimum keeps the index of the last row inside the amounts table.
  const int count = std::min<int>(d.EditEntryCount, static_cast<int>(d.CheckAmounts.size()) - 1);
  const int rows = std::max(count + 1, 2);
  // assign, unlike resize, drops the old cell text, so the headings have to be written again.
  g.cells.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(g.cols)));
  g.leftAligned.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(g.cols)));
  g.rows = rows;
  g.leftAligned[0][1] = g.leftAligned[0][2] = true;
  g.Cell(0, 1) = "  Amount of Check";
  g.Cell(0, 2) = "  Name code of this " + st.settings.ClientTerm + " or Ins. Co.?  [Comment ':' optional]";
  f.GridMoving = 1;
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<size_t>(i);
    g.Cell(i, 0) = StrNum(i);
    g.Cell(i, 1) = ListAmountCell(st.tables, d.CheckAmounts[k]);
    g.Cell(i, 2) = std::string(d.CheckTexts[k].view());
  }
  f.GridMoving = 0;
  // The total is worked out before SetUpGrid, which shows it in the total line.
  RecomputeDepositTotal(d);
  SetUpGrid(p, false);
}

void ReturnToCalendar(const ListParts& p, const std::string& rangeEnd) {
  KevraForm& f = p.f;
  frame::FrameState& st = p.fs;
  // Entries that could not be offered for saving keep the deposit screen, unless the
  // program is ending.
  if (p.main.ChecksDirty == 1 && !AskSaveChanges(st, p.main, f, p.d) && !st.input.EndRequested) {
    BackToMenu(f, p.d, p.main);
    return;
  }
  p.d.DepositTotal = 0;
  f.headline.left = f.width + 100;
  f.headline.shown = false;
  for (size_t i = 0; i < kMenuButtons; ++i) f.LButton[i].shown = f.lLabel[i].shown = false;
  f.DoneButton.shown = true;
  f.Total.left = f.width;
  f.checktype[0].shown = false;
  st.dialog.SetKevraFormMode(static_cast<int16_t>(KevraModeWord::kBare));
  if (!rangeEnd.empty()) f.CheckFieldText = rangeEnd;
  f.FormClosing = 1;
  st.ClearFileError();
}

// EnsurePrinterReady may change the printer answer, so it is read again afterwards. An answer that
// is neither Y nor N prints nothing and gives no message here; the menu comes back in each case.
void Print(const KevraParts& p, int index) {
  frame::FrameState& st = p.frame;
  const printing::PrintParts out{st, p.print, p.main, p.clients, p.record, p.statement, p.claimPrint};
  if (PrinterReady(st.tables) != "Y") printing::EnsurePrinterReady(out);
  if (PrinterReady(st.tables) == "N") {
    st.screen->MessageBox("Print Function Disabled", "", frame::kMbOk);
    p.kevra.surfaceCleared = true;
  } else if (PrinterReady(st.tables) == "Y") {
    PrintDepositList(out, p.deposits, p.kevra, index == 3 ? "P" : "T");
  }
  BackToMenu(p.kevra, p.deposits, p.main);
}

}  // namespace

// For "1/5/2024 to 1/9/2024", "to" is found at 10, the end would begin at 12, and the one blank
// there is skipped, which gives "1/9/2024". The hyphen is tried only when there is no "to". A text
// that begins with "-" therefore also counts as a range.
std::string RangeEnd(const std::string& checkFieldText) {
  int p = InStr(checkFieldText, "to");
  int separator = 2;
  if (p == 0) {
    p = InStr(checkFieldText, "-");
    separator = 1;
  }
  if (p <= 0) return {};
  int from = p + separator;
  if (Mid(checkFieldText, from, 1) == " ") ++from;
  return Mid(checkFieldText, from, 80);
}

void BackToMenu(KevraForm& f, const DepositStore& d, const frame::MainState& main) {
  for (size_t i = 0; i < kMenuButtons; ++i) {
    f.LButton[i].shown = f.lLabel[i].shown = true;
    f.LButton[i].left = kMenuLeft;
  }
  f.Total.left = kLabelLeft;
  f.DoneButton.shown = false;
  f.surfaceCleared = true;
  TotalLine(f, d, main);
}

void LButtonClick(const KevraParts& p, int index) {
  frame::FrameState& st = p.frame;
  KevraForm& f = p.kevra;
  if (index < 0 || index >= kMenuButtons) return;
  // Keys and shortcut labels come through here as well, so a command whose button is hidden has to
  // be refused at this point.
  if (p.editor.FileEditMode != record_editor::kEditDeposit || !f.LButton[static_cast<size_t>(index)].shown) return;
  if (p.claimPrint.WholeFormPrint == 1) {
    st.ClearFileError();
    return;
  }
  // While checktype[4] reads "Update File", a click sets the entry action to committed and runs no
  // menu command.
  if (f.checktype[4].caption == "Update File") {
    p.entryBox.EntryAction = kEntryCommitted;
    return;
  }
  // Taken before the command runs, because commands may overwrite CheckFieldText with this end
  // date.
  const std::string rangeEnd = RangeEnd(f.CheckFieldText);
  f.RememberedDateText.clear();
  KevraControl& remove = f.LButton[5];
  remove.caption = "Delete " + st.settings.ClientTerm + " from List";
  remove.backColour = kWindowColour;
  if (MenuOnScreen(f)) {
    remove.shown = true;
    f.CboClients2.shown = false;
  }
  bool deleted = false;
  if (index == 5) {
    KevraControl& list = f.CboClients2;
    // Deleting takes two passes. With no choice made yet, the name list takes the button's place
    // and the click ends here with the menu still up; the pass with a chosen index removes that
    // entry.
    if (f.PayorListIndex == -1) {
      list.left = kMenuLeft;
      list.top = remove.top;
      list.width = f.ClientListWidth;
      list.text = "Select " + Left(st.settings.ClientTerm, 3) + ". to del.";
      list.listIndex = -1;
      remove.shown = false;
      list.shown = true;
      f.focus = "CboClients2";
      ++f.focusGiven;
      st.ClearFileError();
      return;
    }
    DeleteListEntry(f, p.clients, f.PayorListIndex);
    list.left = f.width;
    if (MenuOnScreen(f)) {
      remove.shown = true;
      f.EdText.text.clear();
    }
    f.PayorListIndex = -1;
    deleted = true;
  }
  HideMenu(p.kevra);
  const ListParts parts{st, p.main, p.kevra, p.deposits, p.entryBox, p.editor};
  // Button 5 never gets to the switch: it has either returned or set deleted.
  if (deleted) {
    st.screen->Beep();
    BackToMenu(p.kevra, p.deposits, p.main);
  } else {
    switch (index) {
      case 0:
        if (p.main.ChecksDirty == 1 && p.deposits.EditEntryCount > 0 &&
            !AskSaveChanges(st, p.main, p.kevra, p.deposits)) {
          BackToMenu(p.kevra, p.deposits, p.main);
          break;
        }
        StartNewList(parts, rangeEnd);
        break;
      case 1:
        frame::MarkChecksDirty(p.main);
        // Here the end date replaces a range even when the list is merely reopened. Button 2
        // leaves that to OpenList, which uses the end date just when it starts a new list, so a
        // reviewed range keeps its date text.
        if (!rangeEnd.empty()) f.CheckFieldText = rangeEnd;
        OpenList(parts, rangeEnd);
        break;
      case 2:
        frame::MarkChecksDirty(p.main);
        OpenList(parts, rangeEnd);
        break;
      case 3:
      case 4:
        Print(p, index);
        break;
      case 6:
        st.dialog.ClearDepositDate();
        (void)SaveCurrentDeposit(st, p.main, p.kevra, p.deposits);
        BackToMenu(p.kevra, p.deposits, p.main);
        break;
      case 7:
      case 8:
        RecallOrVoid(st, p.main, p.kevra, p.deposits);
        BackToMenu(p.kevra, p.deposits, p.main);
        break;
      case 9:
        ReturnToCalendar(parts, rangeEnd);
        return;
      default:
        st.screen->Beep();
        BackToMenu(p.kevra, p.deposits, p.main);
        break;
    }
  }
  // The key that answered the command's last question (an Escape that cancelled it) is spent:
  // the menu waits for a key of its own, instead of taking that one as its next command.
  st.input.ClearPendingKey();
  st.ClearFileError();
}

}  // namespace deposits
