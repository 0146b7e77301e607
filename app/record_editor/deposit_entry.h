// The commit of one cell of the deposit grid: an amount stores the check's amount or, as 0,
// deletes the check; a payor has the check's payor identified and credited. Both keep the
// deposit's total and its headline up to date.
#pragma once

#include <cstdint>
#include <string>

#include "deposits/deposit_total.h"

namespace record_editor {

struct EditScreenParts;

// The amount typed in the amount cell: a leading "$" and every thousands comma dropped.
double TypedCheckAmount(const std::string& text);
// The deposit total: every check 1..EditEntryCount whose text does not begin with "+".
using deposits::RecomputeDepositTotal;
// The amount cell of a check as the grid shows it ('85.00', '1,250.50'); empty for 0.
std::string CheckAmountCell(double amount);

// Commits the grid's current cell (column 1 amount, column 2 payor) as check `line`.
void CommitDepositEntry(const EditScreenParts& st, int16_t& line);

}  // namespace record_editor
