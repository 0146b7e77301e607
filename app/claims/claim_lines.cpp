#include "claims/claim_lines.h"

namespace claims {

namespace {

// The table the last owner on this thread gave back, its texts all empty. The flag, which
// has nothing to destroy, tells a table given back while the thread ends that the slot is
// gone already.
struct SpareTable {
  std::unique_ptr<VisitTexts::Table> table;
  ~SpareTable();
};
thread_local bool spareGone = false;
thread_local SpareTable spare;
SpareTable::~SpareTable() { spareGone = true; }

}  // namespace

VisitTexts::VisitTexts(const VisitTexts& other) : used_(other.used_) {
  if (other.table_) table_ = std::make_unique<Table>(*other.table_);
}

VisitTexts& VisitTexts::operator=(const VisitTexts& other) {
  if (this == &other) return *this;
  if (!other.table_) {
    GiveBack();
    return *this;
  }
  if (!table_) Take();
  *table_ = *other.table_;
  used_ = other.used_;
  return *this;
}

VisitTexts& VisitTexts::operator=(VisitTexts&& other) noexcept {
  if (this == &other) return *this;
  GiveBack();
  table_ = std::move(other.table_);
  used_ = other.used_;
  other.used_ = 0;
  return *this;
}

void VisitTexts::Take() {
  if (!spareGone && spare.table) table_ = std::move(spare.table);
  else table_ = std::make_unique<Table>();
  used_ = 0;
}

void VisitTexts::GiveBack() noexcept {
  if (!table_) return;
  for (std::size_t i = 0; i < used_; ++i) (*table_)[i].clear();
  used_ = 0;
  if (!spareGone && !spare.table) spare.table = std::move(table_);
  else table_.reset();
}

const std::string& VisitTexts::Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace claims
