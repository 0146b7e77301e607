// Stand-in: replaced when backup and restore lands.
// The backup of the data files changed in this run ("4") or of every active client's files
// as well ("5"), as the exit asks for it. Least form: no backup is made, and the user is told
// so, so that an exit with a backup answer ends as "EXIT program" does.
#pragma once

#include <string>

struct AppState;

namespace backup {

extern const char* const kNoBackupMade;

void BackupRestore(AppState& st, std::string& choice);

}  // namespace backup
