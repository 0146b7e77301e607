// The parts of the program's state a statement, receivables or claim-form run works on below
// the engine's top: frame's (settings, tables, the screen, the error flag), the main window's
// switches, the month grid and the month load that fills it, the client list and record, the
// print-code interpreter's, the claim print's, the appointment editor's procedure scratch, the
// statement's own part, the unpaid-visit marks, the statement form and the deposits, the entry
// box, the fee tables and the record editor's mode. The members carry the names the whole state
// gives them, so a routine reads `st.record` whichever it was handed.
#pragma once

#include "handheld_link/month_load_parts.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace calendar_data {
struct MonthGrid;
struct AppointmentEditState;
}  // namespace calendar_data
namespace clients {
struct ClientList;
struct ClientRecordState;
struct UnpaidVisitsState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace deposits {
struct KevraForm;
struct DepositStore;
struct EntryBoxState;
}  // namespace deposits
namespace intake_fees {
struct FeeState;
}  // namespace intake_fees
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace printing {
struct PrintState;
struct PrintParts;
}  // namespace printing

namespace statements {

struct StatementState;

struct StatementParts {
  frame::FrameState& frame;
  frame::MainState& main;
  calendar_data::MonthGrid& grid;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  printing::PrintState& print;
  claims::ClaimPrintState& claimPrint;
  calendar_data::AppointmentEditState& appointmentEdit;
  StatementState& statement;
  clients::UnpaidVisitsState& unpaid;
  deposits::KevraForm& kevra;
  deposits::DepositStore& deposits;
  deposits::EntryBoxState& entryBox;
  intake_fees::FeeState& fees;
  record_editor::EditorState& editor;
  handheld_link::MonthLoadParts monthLoad;

  // Frame's part, for the routines that take only it.
  operator frame::FrameState&() const { return frame; }
  // The print-code interpreter's parts among them.
  printing::PrintParts Print() const;
};

}  // namespace statements
