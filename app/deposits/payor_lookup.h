// The payor of a check typed into the deposit grid: its kind from its first characters, its
// lookup and crediting, the portion entry of an insurance check, and the payor question that
// asks again through the payor list or the edit box.
#pragma once

#include <cstdint>
#include <string>

namespace deposits {

struct PayorParts;

// The ask flag that makes the payor question follow even a recognised payor.
constexpr int16_t kAskPayorAlways = -9999;

// The entry text of a check typed without a payor.
std::string NoPayorComment(const std::string& clientTerm);
// Whether an entry text is an insurance check ("@" but not "@" and two blanks, or "+@").
bool IsInsuranceEntry(const std::string& text);

// jent (out): the grid's current row, the check's index; sij (in/out): the payor text as typed
// (upper-cased by the caller), out the entry text; jjz (in/out): the payor note; jz: 0, or
// kAskPayorAlways. The row's text in CheckTexts receives the upper-cased entry text.
void ProcCheckNam(const PayorParts& st, int16_t& jent, std::string& sij, std::string& jjz, int16_t jz);

}  // namespace deposits
