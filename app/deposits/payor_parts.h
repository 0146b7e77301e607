// The parts of the program's state that crediting a check's payor works on: the Kevra screen's
// own (its wait and the payor question run there), and those the name matching, the client
// file's read and the portion dialogue reach of the subsystems around it.
#pragma once

#include "deposits/kevra_parts.h"

namespace calendar_data {
struct AppointmentEditState;
struct MonthGrid;
}  // namespace calendar_data
namespace intake_fees {
struct ClientInfoState;
struct FeeState;
}  // namespace intake_fees

namespace deposits {

struct PayorParts {
  frame::FrameState& frame;  // the screen, the input mailbox, the dialog, the settings, the error flag
  frame::MainState& main;    // the abort flag and the list pick
  const calendar_data::MonthGrid& grid;  // the cursor slot the name matching reads
  KevraForm& kevra;
  DepositStore& deposits;
  EntryBoxState& entryBox;
  record_editor::EditorState& editor;  // the cell's text as its commit began
  clients::ClientList& clients;        // the payor's code and entry, the list the code is found in
  clients::ClientRecordState& record;  // the client file read for a missing address
  statements::StatementState& statement;
  clients::UnpaidVisitsState& unpaid;
  intake_fees::FeeBoxState& feeBox;
  printing::PrintState& print;
  claims::ClaimPrintState& claimPrint;
  calendar_data::AppointmentEditState& appointmentEdit;  // the client file's read
  intake_fees::ClientInfoState& intake;                  // the new-client form and the insurers' fields
  const intake_fees::FeeState& fees;                     // of the new-client form

  // The Kevra screen's parts, for its wait.
  KevraParts Screen() const {
    return {frame, main, kevra, deposits, entryBox, editor, clients, record, statement, unpaid, feeBox, print,
            claimPrint};
  }
};

}  // namespace deposits
