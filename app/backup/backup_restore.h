// The backup of every user's working files on the way out of the program ("4": the files
// changed in this run; "5": every client file chosen by a question and a month range a year
// wider at each end), into the backup folder of each user under the target of settings
// line 54, with backup.lst naming what was copied and backup.bak keeping the previous list.
#pragma once

#include <string>

#include "backup/backup_call.h"
#include "backup/backup_parts.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace backup {

// "8", "9", "10": RestoreCurrentUser. "4", "5": backs up the main user and then every other user who changed files in this run. When
// anything could not be backed up one message names it before the call returns; the caller
// then ends the program. The caller's user, settings, client list and BackupList are as
// they were afterwards, except that line 54 holds the normalised target.
void BackupRestore(const BackupParts& parts, std::string& choice);

// The restore of the current user's last backup ("9"), previous backup ("10", read as "9"),
// or everything of a wider month range and the backup's client list ("8"). The files it
// accepts are staged and put in place only once the walk is done. A completed restore
// leaves " 0" in `choice`; one declined or impossible keeps the code. The deposit files are
// left closed (DepositYearOpen -3) and BackupList as it was.
void RestoreCurrentUser(const BackupParts& parts, std::string& choice);

// The backup of the current user (its settings just loaded) in the call's working values.
void BackupUser(const BackupParts& parts, BackupCall& call);

// "Which Client files do you want to " + verb + "?" with the five choices of client files;
// the answer "1" .. "5" (Escape is "5", None).
std::string AskWhichClientFiles(frame::FrameState& st, const std::string& verb);

// The message that names what was not backed up; empty when everything was.
std::string NotBackedUpMessage(const BackupCall& call);

}  // namespace backup
