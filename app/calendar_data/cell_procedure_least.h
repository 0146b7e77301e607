// Stand-in: replaced when the slot procedure description lands.
// The procedure text of the appointment under the calendar cursor, as the printouts name it.
// Least form: the procedure table's text of the slot's procedure number, "C.P.T. " before a
// code, the settings name of a user procedure the table gives nothing for, "non-clinical"
// for an entry beginning with "." and "Cancel/NoShow" for a cancelled one.
#pragma once

#include <string>

struct AppState;

namespace calendar_data {

void DescribeCellProcedure(AppState& st, std::string& text);

}  // namespace calendar_data
