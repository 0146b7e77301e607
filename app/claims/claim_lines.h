// The claim lines the statement engine fills for one claim form from its walk over the
// period's visits, and the engine's visit tables the claim printer reads with them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace claims {

inline constexpr int kClaimLinesPerForm = 12;  // a form holds lines 1 to 12; line 13 ends it
inline constexpr int kClaimLineBound = 13;     // the line tables run 0 to 13
inline constexpr int kClaimDayBound = 14;      // the day table one further, for the line after the last
inline constexpr int kClaimVisitCount = 210;   // the visit table's last index

using VisitFloats = std::array<float, kClaimVisitCount + 1>;
using VisitNumbers = std::array<int16_t, kClaimVisitCount + 1>;

// A text for each visit of the table, all empty at first. A statement's visit table is made
// afresh for every client of a run, and only a few of its couple of hundred texts are ever
// written: the texts are taken, at the first use, from the table the previous owner on this
// thread gave back, and a table given back has only the texts it handed out emptied.
class VisitTexts {
 public:
  using Table = std::array<std::string, kClaimVisitCount + 1>;

  VisitTexts() = default;
  VisitTexts(const VisitTexts& other);
  VisitTexts(VisitTexts&& other) noexcept : table_(std::move(other.table_)), used_(other.used_) { other.used_ = 0; }
  VisitTexts& operator=(const VisitTexts& other);
  VisitTexts& operator=(VisitTexts&& other) noexcept;
  ~VisitTexts() { GiveBack(); }

  std::string& operator[](std::size_t i) {
    if (!table_) Take();
    if (i >= used_) used_ = i + 1;
    return (*table_)[i];
  }
  const std::string& operator[](std::size_t i) const { return table_ ? (*table_)[i] : Empty(); }

 private:
  void Take();
  void GiveBack() noexcept;
  static const std::string& Empty();

  std::unique_ptr<Table> table_;  // none until a text is first asked for
  std::size_t used_ = 0;          // the texts below this one may have been written
};

struct ClaimLineTables {
  // Per claim line n: the visit's month (single precision, as the engine keeps it), year,
  // time as hhmm, and the client's share of its fee (1 = the whole fee).
  std::array<float, kClaimLineBound + 1> ClaimLineMonth{};
  std::array<int16_t, kClaimLineBound + 1> ClaimLineYear{};
  std::array<int16_t, kClaimLineBound + 1> ClaimLineTime{};
  std::array<float, kClaimLineBound + 1> ClaimLineCopayShare{};
  // The day of month as the walk gave it (a blank, then the digits); "0" for a line without
  // a visit, which ends the form.
  std::array<std::string, kClaimDayBound + 1> ClaimLineDay{};
  // The engine's visit order as the walk handed the visits out (entry n is the visit of
  // claim line n) and each visit's procedure number (6 = a hospital visit), as they stood
  // when the form was handed to the printer.
  VisitNumbers VisitIndex{};
  VisitNumbers VisitProcedure{};
};

}  // namespace claims
