// Reading what a user or a caller has for the procedure of a visit into the procedure text
// that statements, claim forms and the calendar print.
#pragma once

#include <string>

struct AppState;

namespace intake_fees {

// entry: a procedure number 1 to 16 (optionally "@" or "@@" after it), a CPT code, a
// three-digit shorthand ("834" for 90834), a description, "-" for the claim service line in
// ProcedureEntryText, or a number followed by "!". Returns the procedure text (at most 23
// characters) and leaves it in entry; ProcedureEntryText becomes the fee part found.
// The codes are those of CodeYear; the visit length in the client's fee picks the variant.
// While the statement engine bills, a user procedure without a fee is asked for once; the
// answer becomes the client's fee, and an Escape leaves the fee missing.
// Settings line 24 is kept upper-cased without leading blanks.
std::string ParseProcedureEntry(AppState& st, std::string& entry);

}  // namespace intake_fees
