// The deposit's total over its entered checks, and the geometry of the entries grid
// (deposits::KevraGrid) that the deposit menu and the record editor's File Edit Screen lay
// their floating editors over.
#pragma once

#include <string>

namespace deposits {

struct DepositStore;
struct KevraForm;
struct KevraGrid;

// Geometry of the grid in twips: the line between cells and the height of every row.
constexpr int kGridLineTwips = 15;
constexpr int kGridRowTwips = 285;
constexpr int kGridRowPitch = kGridLineTwips + kGridRowTwips;

// Top of row `row` relative to the grid's top, for the grid's top row.
int CellTop(const KevraGrid& grid, int row);

// DepositTotal: the sum of the entered checks' amounts (lines 1 to EditEntryCount), but
// the lines whose text starts with "+".
void RecomputeDepositTotal(DepositStore& deposits);

// Check `line` taken out of the deposit: the count drops by one, the checks after it move up
// one place and the last place of the tables is emptied.
void RemoveCheck(DepositStore& deposits, int line);
// The amount of check `line`; a check given an amount on a row past the count joins the
// deposit now, so that the total, the slip and the save see it before the next row is opened.
void StoreCheckAmount(DepositStore& deposits, int line, double amount);
// The payor text of check `line`, kept in the store where its tables reach and shown in the
// grid's payor column.
void StorePayor(DepositStore& deposits, KevraGrid& grid, int line, const std::string& text);
// A new empty row at the grid's end, a move of the program's own, for the next check, which
// joins the deposit.
void AddCheckRow(KevraForm& form, DepositStore& deposits);
// The line after the last check joins the deposit (an amount was typed on the last line).
void JoinNextLine(DepositStore& deposits);

}  // namespace deposits
