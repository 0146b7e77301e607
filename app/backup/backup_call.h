// The working values of one call of the backup or restore, shared by the user walk and the
// file walks and copies it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clients/client_list.h"

namespace backup {
class RestoreTransaction;
}  // namespace backup

namespace backup {

// What a copy or a question did to the walk it runs in.
enum class Step {
  kGoOn,     // the file was copied or passed over; the walk goes on
  kEndWalk,  // a question or a failure ended the walk
};

// The all-files answer of the replace questions.
enum class AnswerForAll { kNone, kYes, kNo };

struct BackupCall {
  std::string choice;     // "4", "5" (backup), "8", "9" (restore)
  bool restore = false;
  bool mainUser = true;

  // The user's backup folder as the settings write it ("A:", "C:\KEVRA\BACKUP\INFO\JOHN\")
  // and as a folder of this system (trailing "/").
  std::string backupText;
  std::string backupPath;
  std::string driveText;  // the bare drive the target names ("A:"), empty for a folder
  std::string targetText; // the normalised target (settings line 54)

  // Source and destination of the copies, folders of this system with their trailing "/".
  std::string sourceFolder, destFolder;
  std::string notesFolder;  // the user's notes folder

  bool checkReplacements = false;
  AnswerForAll answerForAll = AnswerForAll::kNone;
  bool stopCopying = false;
  std::string passedOverFolder;
  bool leftOut = false;
  bool userPassedOver = false;  // a cancelled disk prompt: the rest of this user goes
  std::string clientAnswer;     // "1" .. "5", empty when not asked
  bool quietPathMessage = false;

  // The months to copy (month 0: none), the same for every user of the call.
  int16_t firstYear = 0, firstMonth = 0, lastYear = 0, lastMonth = 0;

  // The client list the walks of choices "5" and "8" go over.
  const clients::ClientList* list = nullptr;

  // On a restore, where the accepted files are staged until the walk is done (none: the
  // copies go straight to their targets).
  RestoreTransaction* tx = nullptr;

  // The open backup.lst of a backup: its lines so far; each line is on disk once listed.
  std::vector<std::string> listLines;
  bool listOpen = false;
  std::string lastHandled;  // the name the walk handled last

  // What was not backed up, one text each, for the message before the program ends.
  std::vector<std::string> notBackedUp;
};

}  // namespace backup
