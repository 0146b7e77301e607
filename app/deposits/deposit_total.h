// The deposit's total over its entered checks, and the geometry of the entries grid
// (deposits::KevraGrid) that the deposit menu and the record editor's File Edit Screen lay
// their floating editors over.
#pragma once

namespace deposits {

struct DepositStore;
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

}  // namespace deposits
