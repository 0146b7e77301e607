// The procedure of the appointment under the cursor in words a reader of the calendar
// understands: the billing code, a user procedure's name, the text of a procedure that is
// not in the client's table, or that the visit was non-clinical or cancelled.
#pragma once

#include <string>

struct AppState;

namespace calendar_data {

// Whether an entry text carries a cancellation mark: its first "/" is followed (trailing
// blanks removed) by nothing or by C, CA, CAN or CANC.
bool IsCancelledEntry(const std::string& entry);

// text := the description of the slot at CursorDay, CursorSlot: "non-clinical" (procedure
// 99), "Cancel/NoShow" (a cancelled entry), "" (procedure 0), the text kept in the note for
// procedure -1, otherwise what ParseProcedureEntry gives for the number ("C.P.T. " before a
// code above 90000; a user procedure without a text is named from the settings).
void DescribeCellProcedure(AppState& st, std::string& text);

}  // namespace calendar_data
