// A restore never half-overwrites the practice: every file it accepts is first copied into
// a staging folder inside the data folder while nothing else changes; when the walk is done
// a journal naming each staged file and its target is written and flushed, the staged files
// are renamed over their targets, the staging folder is renamed to a finished folder and
// removed, its journal last. A start after an interruption completes a journal that was
// written and discards a staging folder that has none.
//
// The journal names files only by their names: a staged file by its name in the staging
// folder, a target by its name in the data folder or the notes folder. So a practice moved or
// copied to another folder after an interruption is finished where it is now, and a journal
// can never reach a file outside the practice.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace backup {

extern const char* const kStagingFolderName;   // inside the data folder
extern const char* const kFinishedFolderName;  // the staging folder once every file is in place
extern const char* const kJournalName;         // inside the staging folder

class RestoreTransaction {
 public:
  // Starts over a new staging folder in `dataFolder`; the targets are files of it or of
  // `notesFolder`. False when it could not be made, or when a staging folder of an earlier
  // restore is still there (it is never removed here: FinishInterruptedRestore deals with it).
  bool Begin(const std::string& dataFolder, const std::string& notesFolder);
  // Where the copy meant for `target` is staged (the same place each time for one target);
  // empty for a target that is not a file of the data or the notes folder.
  std::string StagedPath(const std::string& target);
  // The journal, then the renames, then the staging folder removed. `renameFault`, when set,
  // is asked before each rename (with the number of renames so far) and a failed status stands
  // for the rename's own failure. Returns the first failure; Pending() then tells whether the
  // journal stays (the next start finishes the renames) or nothing was replaced at all.
  platform::IoStatus Commit(const std::function<platform::IoStatus(int)>& renameFault = {});
  // Removes the staging folder and everything staged.
  void Discard();
  bool Empty() const { return targets_.empty(); }
  // After a failed Commit: true when the journal was written, so the files not yet in place
  // are put there at the next start; false when the staging folder was discarded.
  bool Pending() const { return pending_; }
  const std::string& Folder() const { return folder_; }

 private:
  struct Target {
    char where;        // 'D' the data folder, 'N' the notes folder
    std::string name;  // its name there
  };
  std::string folder_, data_, notes_;
  std::vector<std::string> targets_;
  std::map<std::string, std::string> staged_;  // target -> staged name
  std::map<std::string, Target> placed_;       // target -> where it goes
  bool pending_ = false;
};

// What a start found of an interrupted restore.
enum class InterruptedRestore { kNone, kCompleted, kDiscarded, kFailed };

// Looks for an unfinished restore in `dataFolder` (its targets in `dataFolder` and
// `notesFolder`): completes its journal or discards a staging folder without one. A journal
// that names anything but a file of these two folders is refused whole, nothing touched.
InterruptedRestore FinishInterruptedRestore(const std::string& dataFolder, const std::string& notesFolder,
                                            std::string* failure = nullptr);
// The same for the current user's folders, telling the user what was done.
void FinishInterruptedRestore(frame::FrameState& st);

// A restore's start for the current user: an earlier restore cut off in his data folder is
// finished or undone first (and the user told), then the staging folder is made. False, the
// user told why, when nothing can be restored.
bool BeginRestore(frame::FrameState& st, RestoreTransaction& tx);
// Tells the user of a failed Commit what became of the restore.
void TellCommitFailure(frame::FrameState& st, const RestoreTransaction& tx, const platform::IoStatus& committed);

// A journal's entries: the staged file's name in the staging folder, the target's folder
// ('D' data, 'N' notes) and its name there. Parsing is pure so that it can be checked apart.
struct JournalEntry {
  std::string staged;
  char where = 'D';
  std::string target;
  bool operator==(const JournalEntry&) const = default;
};
std::vector<std::string> JournalLines(const std::vector<JournalEntry>& entries);
// False, with a reason, for a journal that is not whole or names anything unsafe. The older
// form with whole paths is read when each path lies in the practice: a staged file directly in
// a staging folder, a target directly in the data folder that staging folder belongs to, in
// `dataFolder` or in `notesFolder`.
bool ParseJournal(const std::vector<std::string>& lines, const std::string& dataFolder, const std::string& notesFolder,
                  std::vector<JournalEntry>& entries, std::string* reason = nullptr);

}  // namespace backup
