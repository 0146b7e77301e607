// What the procedure and fee routines share with their callers: the fee text of the last
// procedure entry read and the date that chooses the year's procedure codes.
#pragma once

#include <cstdint>
#include <string>

namespace intake_fees {

// Ends the procedure part of a claim service-line text and separates the parts of list and
// group entries.
inline const std::string PartSeparator = std::string(1, '\xF0');

struct FeeState {
  // In: the visit's fee text, or PartSeparator and a claim service line's procedure field.
  // Out: the fee part that the last ParseProcedureEntry found.
  std::string ProcedureEntryText;
  // Year of the visit being priced. The CPT codes changed in 2013, and a visit keeps the
  // codes of its own year whenever it is billed; 0 prices by today's date.
  int CodeYearOfVisit = 0;

  // The fee text the next procedure routine reads.
  void TakeEntry(const std::string& text) { ProcedureEntryText = text; }
  // Visits are priced with the procedure codes of `year` (0: of today).
  void PriceByYear(int year) { CodeYearOfVisit = year; }
  // The next procedure routine reads a claim service line's procedure field `field` of a
  // visit in `year`.
  void TakeServiceLine(int year, const std::string& field) {
    CodeYearOfVisit = year;
    ProcedureEntryText = PartSeparator + field + PartSeparator;
  }
};

}  // namespace intake_fees
