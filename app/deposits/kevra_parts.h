// The parts of the program's state that the Kevra screen works on: its wait, the handlers of
// its keys, buttons and window events, the demonstration's replay and the deposit menu's
// commands. The form, the deposit store and the entry box are the deposits' own; the others
// are those the screen reads or writes of the subsystems around it.
#pragma once

namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace clients {
struct ClientList;
struct ClientRecordState;
struct UnpaidVisitsState;
}  // namespace clients
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace intake_fees {
struct FeeBoxState;
}  // namespace intake_fees
namespace printing {
struct PrintState;
}  // namespace printing
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace deposits {

struct DepositStore;
struct EntryBoxState;
struct KevraForm;

struct KevraParts {
  frame::FrameState& frame;  // the screen, the input mailbox, the dialog and demonstration, the error flag
  frame::MainState& main;    // the abort flag, the list pick, the entries' dirty mark, the report flags
  KevraForm& kevra;
  DepositStore& deposits;
  EntryBoxState& entryBox;
  record_editor::EditorState& editor;  // the sub-mode the screen runs in
  clients::ClientList& clients;        // the payor list's entries; a deleted entry leaves it
  clients::ClientRecordState& record;  // the line prompts the fee box shows
  statements::StatementState& statement;  // the engine's mode, which shapes the load
  clients::UnpaidVisitsState& unpaid;     // the scan for unpaid insurance visits
  intake_fees::FeeBoxState& feeBox;       // the fee box a line opens
  printing::PrintState& print;            // the deposit list printed from the menu
  claims::ClaimPrintState& claimPrint;    // a whole-form print blocks the menu
};

}  // namespace deposits
