// Stand-in: replaced when backup and restore lands.
#include "backup/backup_restore_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace backup {

const char* const kNoBackupMade = "No backup was made: backing up data files is not available in this version yet.";

void BackupRestore(AppState& st, std::string& /*choice*/) {
  st.screen->MessageBox(kNoBackupMade, "Practice KEVRA", frame::kMbOk);
}

}  // namespace backup
