/*
 * Compares combo items in two passes, folded letters first and raw bytes as the tie-break, and
 * builds both the sort and the insert position on that one comparison.
 */
#include "clients/list_order.h"

#include <algorithm>

namespace clients {

namespace {

inline int Folded(char c) {
  // Without the unsigned cast, bytes from 128 up could turn negative and sort before the letters.
  int code = static_cast<unsigned char>(c);
  return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

}  // namespace

int CompareComboItems(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = Folded(a[i]) - Folded(b[i]);
    if (d != 0) return d;
  }
  // Length decides before letter case does: "abc" comes before "ABCD".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (d != 0) return d;
  }
  return 0;
}

std::string FoldedComboKey(std::string_view item) {
  std::string key(item);
  for (char& c : key) c = static_cast<char>(Folded(c));
  return key;
}

void SortComboItems(std::vector<std::string>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return ComboItemLess(a, b); });
}

size_t ComboInsertPosition(const std::vector<std::string>& items, std::string_view item) {
  // Needs items already in combo order; an equal item goes in after its twins.
  auto it = std::upper_bound(items.begin(), items.end(), item, [](std::string_view v, const std::string& e) {
    return ComboItemLess(v, e);
  });
  return static_cast<size_t>(it - items.begin());
}

}  // namespace clients
