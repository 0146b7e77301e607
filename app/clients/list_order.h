// The one order of the client combo cboClients. Every place that sorts the combo, inserts
// into it or searches it by order uses these, so the arrays that follow the combo
// (entry i = item i - 1) stay in step with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clients {

// Compares two combo items: without regard to ASCII letter case, byte by byte as unsigned
// codes, a shorter text first when it is the start of the longer. The leading blank of
// client items counts, so clients sort before "@" insurers. Items that differ only in
// letter case are ordered by their bytes, so the order never depends on insertion.
// Negative, 0 or positive like strcmp.
int CompareComboItems(std::string_view a, std::string_view b);
inline bool ComboItemLess(std::string_view a, std::string_view b) { return CompareComboItems(a, b) < 0; }

// The key CompareComboItems orders by first: the item with its ASCII capitals made small.
// CompareComboItems(a, b) < 0 exactly when the key of a sorts before the key of b as plain
// unsigned bytes (std::string's order), or the keys are equal and a sorts before b so. A sort
// of many items folds each once instead of at every comparison.
std::string FoldedComboKey(std::string_view item);

// Sorts the items into combo order; equal items keep their order.
void SortComboItems(std::vector<std::string>& items);

// Index (0-based) at which a sorted combo takes a new item: after every item that does not
// sort after it.
size_t ComboInsertPosition(const std::vector<std::string>& items, std::string_view item);

}  // namespace clients
