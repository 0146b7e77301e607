// Two small printouts of the print commands: the day sheet (the appointments of the cursor
// day, each followed by the receivables of its client) and the paper test marks.
#pragma once

#include <string>

#include "printing/print_parts.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace statements {
struct StatementState;
}
namespace claims {
struct ClaimPrintState;
}
namespace calendar_data {
struct MonthGrid;
}
namespace intake_fees {
struct FeeState;
}

namespace printing {

struct PrintState;

// What the day sheet works on: the print interpreter's parts (which it writes: the selection,
// the statement engine's mode and client, the claim print's whole-form switch, the report
// switches), the grid it reads the cursor day from, and the fee state through which a slot's
// procedure is read.
struct DaySheetParts {
  frame::FrameState& frame;
  frame::MainState& main;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  statements::StatementState& statement;
  PrintState& print;
  claims::ClaimPrintState& claimPrint;
  const calendar_data::MonthGrid& grid;
  intake_fees::FeeState& fees;
};

// Prints "Appointment sheet for m/d/yyyy", a row per appointment of the cursor day (time,
// procedure and, for a client, the engine's receivables for that client; a group gives a row
// per member) and a page end. Leaves the selection at the last row's client, the report
// switches at 0 and `command` empty.
void PrintDaySheet(const DaySheetParts& parts, std::string& command);

// Prints "*" in the first and "." in the 79th column on a page of its own and says so;
// `command` becomes "U".
void PrintTestMarks(const PrintParts& parts, std::string& command);

}  // namespace printing
