// A table of a fixed number of elements, read and written as a std::vector, whose elements
// are made when they are first used rather than when the table is built. The program's state
// holds several tables of thousands of texts (the client list's arrays, the record editor's
// lines, the deposit screen's checks, the diagnosis codes) that a start which only shows the
// week never uses, or uses only the first few of: built up front, each costs the start the
// writing of every one of its pages.
//
// Until its first use a table is `size()` default elements that are not made yet. Reaching
// element i makes the elements up to i, in storage set aside for the whole table at the first
// use, so that the elements already made never move: a reference taken from the table is
// always one into its real storage. Everything else that sees the elements together (the
// vector, the iterators, a comparison) makes them all.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace base {

template <class T>
class FixedTable {
 public:
  using value_type = T;
  using size_type = size_t;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  explicit FixedTable(size_t size = 0) : unmade_(size) {}
  // A copy sets aside room for the whole table as well, so that its own elements stay put.
  FixedTable(const FixedTable& o) : unmade_(o.unmade_) {
    if (unmade_ != 0 && !o.cells_.empty()) cells_.reserve(unmade_);
    cells_.insert(cells_.end(), o.cells_.begin(), o.cells_.end());
  }
  FixedTable& operator=(const FixedTable& o) {
    if (this == &o) return *this;
    if (o.unmade_ == 0) {
      cells_ = o.cells_;
      unmade_ = 0;
      return *this;
    }
    FixedTable copy(o);
    *this = std::move(copy);
    return *this;
  }
  FixedTable(FixedTable&& o) noexcept : cells_(std::move(o.cells_)), unmade_(o.unmade_) {
    o.cells_.clear();
    o.unmade_ = 0;
  }
  FixedTable& operator=(FixedTable&& o) noexcept {
    if (this != &o) {
      cells_ = std::move(o.cells_);
      unmade_ = o.unmade_;
      o.cells_.clear();
      o.unmade_ = 0;
    }
    return *this;
  }
  FixedTable& operator=(const std::vector<T>& cells) {
    cells_ = cells;
    unmade_ = 0;
    return *this;
  }
  FixedTable& operator=(std::vector<T>&& cells) {
    cells_ = std::move(cells);
    unmade_ = 0;
    return *this;
  }

  // The elements as a vector, for the routines that take one.
  std::vector<T>& Cells() {
    Make();
    return cells_;
  }
  const std::vector<T>& Cells() const {
    Make();
    return cells_;
  }
  operator std::vector<T>&() { return Cells(); }
  operator const std::vector<T>&() const { return Cells(); }

  // While some elements are unmade, unmade_ is the table's whole size and cells_ the elements
  // made so far.
  size_t size() const { return unmade_ != 0 ? unmade_ : cells_.size(); }
  bool empty() const { return size() == 0; }

  T& operator[](size_t i) {
    Reach(i + 1);
    return cells_[i];
  }
  const T& operator[](size_t i) const {
    Reach(i + 1);
    return cells_[i];
  }
  T& front() { return Cells().front(); }
  const T& front() const { return Cells().front(); }
  T& back() { return Cells().back(); }
  const T& back() const { return Cells().back(); }
  T* data() { return Cells().data(); }
  const T* data() const { return Cells().data(); }
  iterator begin() { return Cells().begin(); }
  iterator end() { return Cells().end(); }
  const_iterator begin() const { return Cells().begin(); }
  const_iterator end() const { return Cells().end(); }

  void assign(size_t count, const T& value) {
    unmade_ = 0;
    cells_.assign(count, value);
  }
  template <class It>
  void assign(It first, It last) {
    unmade_ = 0;
    cells_.assign(first, last);
  }
  void resize(size_t count) { Cells().resize(count); }
  void resize(size_t count, const T& value) { Cells().resize(count, value); }
  void clear() {
    unmade_ = 0;
    cells_.clear();
  }
  void push_back(const T& value) { Cells().push_back(value); }
  void push_back(T&& value) { Cells().push_back(std::move(value)); }

  // Every element becomes a default one again; the unmade ones are already.
  void ClearEach() {
    for (T& cell : cells_) cell = T();
  }

  friend bool operator==(const FixedTable& a, const FixedTable& b) { return a.Cells() == b.Cells(); }

 private:
  // The elements before `count` are made (all of them once count reaches the size).
  void Reach(size_t count) const {
    if (unmade_ == 0 || count <= cells_.size()) return;
    if (cells_.capacity() < unmade_) cells_.reserve(unmade_);
    if (count >= unmade_) {
      Make();
      return;
    }
    cells_.resize(count);
  }
  void Make() const {
    if (unmade_ == 0) return;
    if (cells_.capacity() < unmade_) cells_.reserve(unmade_);
    cells_.resize(unmade_);
    unmade_ = 0;
  }

  mutable std::vector<T> cells_;
  mutable size_t unmade_ = 0;  // the table's size while some elements are unmade, else 0
};

}  // namespace base
