// File > "&Restore Backup File(s)": the choice between files picked in the system's file
// dialog, the last or the previous backup, and everything; the copies go through one restore
// transaction, and what the program holds of the restored kinds (client list, deposit files,
// the loaded months) is read again afterwards.
#pragma once

#include <string>

#include "backup/backup_parts.h"
#include "frame/screen.h"
#include "frame/settings.h"

namespace clients {
struct ClientList;
}
namespace frame {
struct FrameState;
}

namespace backup {

// The menu item's work, run inside whatever wait the command loop is in. The loop sees the
// result through the shared client list, grid and deposit files, and RedisplayWeek.
void RestoreBackupFiles(const BackupParts& parts);

// How the file dialog opens: on the backup target, with the file kinds to pick from.
frame::FileOpenRequest RestoreFileRequest(const frame::Settings& settings);

// Empties the month grid and loads the shown month and the one after it again; the loop then
// shows the week again.
void ReloadCalendarMonths(const handheld_merge::AppointmentParts& parts);

// The client code a client file without a usable one is restored under, asked until one is
// free: not in the list, no client file of that name, no hyphen as second character, and fit
// to be a file name. Upper case; empty when the user gave none (the file is then skipped).
std::string AskNewClientCode(frame::FrameState& st, clients::ClientList& clients);

}  // namespace backup
