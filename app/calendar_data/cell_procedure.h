// The procedure of the appointment under the cursor in words a reader of the calendar
// understands: the billing code, a user procedure's name, the text of a procedure that is
// not in the client's table, or that the visit was non-clinical or cancelled.
#pragma once

#include <string>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}
namespace intake_fees {
struct FeeState;
}
namespace statements {
struct StatementState;
}
namespace claims {
struct ClaimPrintState;
}

namespace calendar_data {

struct MonthGrid;

// What the description reads: the cursor of the main window's state and the grid's slot; a
// numbered procedure is read the way the fee tables read it, from frame's state, the client's
// record, the fee state and the claim printer, with the statement engine's sub-mode set for
// that reading.
struct CellProcedureParts {
  const frame::MainState& main;
  const MonthGrid& grid;
  frame::FrameState& frame;
  clients::ClientRecordState& record;
  intake_fees::FeeState& fees;
  statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
};

// Whether an entry text carries a cancellation mark: its first "/" is followed (trailing
// blanks removed) by nothing or by C, CA, CAN or CANC.
bool IsCancelledEntry(const std::string& entry);

// text := the description of the slot at CursorDay, CursorSlot: "non-clinical" (procedure
// 99), "Cancel/NoShow" (a cancelled entry), "" (procedure 0), the text kept in the note for
// procedure -1, otherwise what ParseProcedureEntry gives for the number ("C.P.T. " before a
// code above 90000; a user procedure without a text is named from the settings).
void DescribeCellProcedure(const CellProcedureParts& parts, std::string& text);

}  // namespace calendar_data
