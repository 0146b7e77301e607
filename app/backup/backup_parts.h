// What the backup and the restore work on. A restore that brings back month files reads the
// shown months again and reconciles the week with the handheld, so the parts of the appointment
// routines come first; beyond them the record editor's state, which a load of the client list
// resets, the deposit files, closed for the copies and opened again after a restore, and the
// backup's own state with its copy and rename hooks.
#pragma once

#include "handheld_merge/appointment_parts.h"

namespace clients {
struct ListLoadParts;
}
namespace deposits {
struct DepositStore;
}
namespace record_editor {
struct EditorState;
}

namespace backup {

struct BackupState;

struct BackupParts : handheld_merge::AppointmentParts {
  record_editor::EditorState& editor;
  deposits::DepositStore& deposits;
  BackupState& backup;

  // What a load of the client list works on, of the parts above.
  clients::ListLoadParts ListLoad() const;
};

}  // namespace backup
