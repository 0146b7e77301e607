// A restore never half-overwrites the practice: every file it accepts is first copied into
// a staging folder inside the data folder while nothing else changes; when the walk is done
// a journal naming each staged file and its target is written and flushed, the staged files
// are renamed over their targets, and the journal goes. A start after an interruption
// completes a journal that was written and discards a staging folder that has none.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/errors.h"

struct AppState;

namespace backup {

extern const char* const kStagingFolderName;  // inside the data folder
extern const char* const kJournalName;        // inside the staging folder

class RestoreTransaction {
 public:
  // Starts over an empty staging folder in `dataFolder`. False when it could not be made.
  bool Begin(const std::string& dataFolder);
  // Where the copy meant for `target` is staged (the same place each time for one target).
  std::string StagedPath(const std::string& target);
  // The journal, then the renames, then the journal removed. `renameFault`, when set, is
  // asked before each rename (with the number of renames so far) and a failed status stands
  // for the rename's own failure. Returns the first failure; the journal then stays, so the
  // next start finishes the renames.
  platform::IoStatus Commit(const std::function<platform::IoStatus(int)>& renameFault = {});
  // Removes the staging folder and everything staged.
  void Discard();
  bool Empty() const { return targets_.empty(); }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::vector<std::string> targets_;
  std::map<std::string, std::string> staged_;  // target -> staged path
};

// What a start found of an interrupted restore.
enum class InterruptedRestore { kNone, kCompleted, kDiscarded, kFailed };

// Looks for an unfinished restore in `dataFolder`: completes its journal or discards a
// staging folder without one.
InterruptedRestore FinishInterruptedRestore(const std::string& dataFolder, std::string* failure = nullptr);
// The same at start-up, telling the user what was done.
void FinishInterruptedRestore(AppState& st);

}  // namespace backup
