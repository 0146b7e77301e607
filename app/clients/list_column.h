// A column of the client list (file names, last names) whose every change is counted, so
// that what is derived from it, the lookup index, knows exactly when it is out of date.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_table.h"

namespace clients {

// Elements are read with [] and changed only through Set, Clear and Resize: no reference
// that could change an element ever leaves the column, so no change can pass unseen. Each
// change takes a stamp never given before (in any column), so equal stamps mean equal
// contents, also across copies.
class ListColumn {
 public:
  explicit ListColumn(size_t size = 0) : cells_(size), stamp_(NewStamp()) {}
  ListColumn(std::initializer_list<std::string> cells) : stamp_(NewStamp()) { cells_ = std::vector<std::string>(cells); }
  ListColumn(const ListColumn&) = default;
  ListColumn& operator=(const ListColumn&) = default;
  ListColumn(ListColumn&& o) noexcept : cells_(std::move(o.cells_)), stamp_(o.stamp_) { o.stamp_ = NewStamp(); }
  ListColumn& operator=(ListColumn&& o) noexcept {
    if (this != &o) {
      cells_ = std::move(o.cells_);
      stamp_ = o.stamp_;
      o.stamp_ = NewStamp();
    }
    return *this;
  }

  const std::string& operator[](size_t i) const { return cells_[i]; }
  size_t size() const { return cells_.size(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

  // Setting an element to the text it holds is no change.
  void Set(size_t i, std::string text) {
    std::string& cell = cells_[i];
    if (cell == text) return;
    cell = std::move(text);
    stamp_ = NewStamp();
  }
  void Clear(size_t i) { Set(i, std::string()); }
  void Resize(size_t size) {
    if (size == cells_.size()) return;
    cells_.resize(size);
    stamp_ = NewStamp();
  }

  // Changes whenever the contents change.
  uint64_t Stamp() const { return stamp_; }

 private:
  static uint64_t NewStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  base::FixedTable<std::string> cells_;  // made when the column is first used
  uint64_t stamp_;
};

}  // namespace clients
