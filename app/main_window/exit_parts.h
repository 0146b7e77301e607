// What the ways out of the program work on: the exit question and the jump to a typed week,
// the exit sequence, the close of the window, and the switch of user, which leaves the
// calendar for one user as an exit does before it starts it for the next.
#pragma once

#include "main_window/window_parts.h"

namespace backup {
struct BackupParts;
struct BackupState;
}  // namespace backup
namespace claims {
struct ClaimPrintState;
struct EdiTables;
}  // namespace claims
namespace deposits {
struct DepositStore;
}
namespace printing {
struct PrintState;
}
namespace record_editor {
struct EditorState;
}

namespace main_window {

struct SaveParts;

// The engine's parts (a move that waits for its target slot is put back before the months
// are saved; the months, the settings and the client list are written through frame's
// state, the grid and the handheld link) with the window's own state (the close marks),
// and what the backup on the way out works on beyond them: the record editor's state, the
// deposit files and the backup's own state.
struct ExitParts : WindowParts {
  record_editor::EditorState& editor;
  deposits::DepositStore& deposits;
  backup::BackupState& backup;

  // What the saves on the way out write, of the parts above.
  SaveParts Save() const;
  // What the backup on the way out works on, of the parts above.
  backup::BackupParts Backup() const;
};

// The switch of user: the ways out's parts, and what reading the chosen user's client list
// and claim providers changes: the print state, the claim printer's state and the provider
// tables.
struct UserSwitchParts : ExitParts {
  printing::PrintState& print;
  claims::ClaimPrintState& claimPrint;
  claims::EdiTables& ediTables;
};

}  // namespace main_window
