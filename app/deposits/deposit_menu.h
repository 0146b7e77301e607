// The deposit menu's commands on the current deposit: start a new list, add to it or review
// it in the entries grid, print the slip or the list by category, delete a client or insurer
// from the name list, and return to the calendar.
#pragma once

#include <string>

#include "deposits/kevra_parts.h"

namespace frame {
struct MainState;
}  // namespace frame

namespace deposits {

struct DepositStore;
struct KevraForm;

// The end date of a range "a-b" or "a to b" in the deposit's date text; empty for one day.
std::string RangeEnd(const std::string& checkFieldText);

// The click of menu button `index` (0..9), also run by the shortcut labels, the menu keys,
// the form's closing and the demonstration.
void LButtonClick(const KevraParts& p, int index);

// The menu again: buttons and labels shown, Done hidden, the total line (left as it is while
// the calendar window's abort flag is up).
void BackToMenu(KevraForm& f, const DepositStore& d, const frame::MainState& main);

}  // namespace deposits
