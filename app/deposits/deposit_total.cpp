#include "deposits/deposit_total.h"

#include <string_view>

#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"

namespace deposits {

int CellTop(const KevraGrid& g, int row) {
  // The grid's top row itself lies one pitch down, at 300 twips; the row after it at 600.
  return (row - g.topRow + 1) * kGridRowPitch;
}

void RecomputeDepositTotal(DepositStore& deposits) {
  DepositStore& d = deposits;
  double total = 0;
  // The size test matters because AddCheckRow and JoinNextLine raise the count without a bound.
  for (int i = 1; i <= d.EditEntryCount && static_cast<size_t>(i) < d.CheckAmounts.size(); ++i) {
    const std::string_view t = d.CheckTexts[static_cast<size_t>(i)].view();
    if (!t.empty() && t[0] == '+') continue;
    total += d.CheckAmounts[static_cast<size_t>(i)];
  }
  d.DepositTotal = total;
}

void RemoveCheck(DepositStore& deposits, int line) {
  DepositStore& d = deposits;
  --d.EditEntryCount;
  const int limit = d.CheckLimit;
  // With a limit of 3000 the last pass copies entry 3000 into 2999, within the 3002 slots.
  for (int i = line; i < limit; ++i) {
    d.CheckTexts[static_cast<size_t>(i)] = d.CheckTexts[static_cast<size_t>(i) + 1];
    d.CheckAmounts[static_cast<size_t>(i)] = d.CheckAmounts[static_cast<size_t>(i) + 1];
  }
  d.CheckTexts[static_cast<size_t>(limit)] = "";
  d.CheckAmounts[static_cast<size_t>(limit)] = 0;
}

void StoreCheckAmount(DepositStore& deposits, int line, double amount) {
  DepositStore& d = deposits;
  d.CheckAmounts[static_cast<size_t>(line)] = amount;
  if (amount != 0 && d.EditEntryCount < line) d.EditEntryCount = line;
}

void StorePayor(DepositStore& deposits, KevraGrid& grid, int line, const std::string& text) {
  auto& texts = deposits.CheckTexts;
  if (static_cast<size_t>(line) < texts.size()) texts[static_cast<size_t>(line)] = text;
  grid.SetText(line, 2, text);
}

void AddCheckRow(KevraForm& form, DepositStore& deposits) {
  form.MoveGridQuietly([&] {
    form.scroll_entries.AppendRow();
    ++deposits.EditEntryCount;
  });
}

void JoinNextLine(DepositStore& deposits) { ++deposits.EditEntryCount; }

}  // namespace deposits
