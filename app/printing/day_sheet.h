// Two small printouts of the print commands: the day sheet (the appointments of the cursor
// day, each followed by the receivables of its client) and the paper test marks.
#pragma once

#include <string>

#include "printing/print_parts.h"

struct AppState;

namespace printing {

// Prints "Appointment sheet for m/d/yyyy", a row per appointment of the cursor day (time,
// procedure and, for a client, the engine's receivables for that client; a group gives a row
// per member) and a page end. Leaves the selection at the last row's client, the report
// switches at 0 and `command` empty.
void PrintDaySheet(AppState& st, std::string& command);

// Prints "*" in the first and "." in the 79th column on a page of its own and says so;
// `command` becomes "U".
void PrintTestMarks(const PrintParts& parts, std::string& command);

}  // namespace printing
