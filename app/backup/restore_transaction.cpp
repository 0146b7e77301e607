#include "backup/restore_transaction.h"

#include <filesystem>
#include <system_error>

#include "app_state.h"
#include "frame/dialog_box.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace backup {

const char* const kStagingFolderName = "restore.staging";
const char* const kJournalName = "restore.journal";

namespace {

namespace fs = std::filesystem;

// The journal: a first line that marks it as complete at its end, then one staged file and
// its target a line each pair.
constexpr const char* kJournalHead = "KEVRA restore journal";
constexpr const char* kJournalEnd = "end";

// Moves a staged file over its target. Inside one file system a rename replaces it in one
// step; a target on another (a notes folder elsewhere) gets the bytes through a temporary
// file of its own folder and a rename there.
platform::IoStatus MoveOver(const std::string& staged, const std::string& target) {
  std::error_code ec;
  fs::rename(staged, platform::ResolvePath(target), ec);
  if (!ec) return platform::IoStatus::Ok();
  std::string bytes;
  platform::IoStatus read = platform::ReadFileBytes(staged, bytes);
  if (!read) return read;
  platform::IoStatus written = platform::ReplaceFile(target, bytes);
  if (!written) return written;
  return platform::RemoveFile(staged);
}

void RemoveFolder(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

bool RestoreTransaction::Begin(const std::string& dataFolder) {
  folder_ = platform::WithTrailingSlash(dataFolder) + kStagingFolderName + "/";
  targets_.clear();
  staged_.clear();
  RemoveFolder(folder_);
  return static_cast<bool>(platform::MakeFolders(folder_));
}

std::string RestoreTransaction::StagedPath(const std::string& target) {
  const auto it = staged_.find(target);
  if (it != staged_.end()) return it->second;
  const std::string path = folder_ + std::to_string(targets_.size() + 1) + "_" + platform::NameOf(target);
  staged_[target] = path;
  targets_.push_back(target);
  return path;
}

platform::IoStatus RestoreTransaction::Commit(const std::function<platform::IoStatus(int)>& renameFault) {
  // Only what was staged whole goes over its target.
  std::vector<std::string> lines = {kJournalHead};
  for (const std::string& target : targets_) {
    const std::string& staged = staged_[target];
    if (!platform::FileExists(staged)) continue;
    lines.push_back(staged);
    lines.push_back(target);
  }
  lines.push_back(kJournalEnd);
  platform::IoStatus journal = platform::WriteTextLines(folder_ + kJournalName, lines);
  if (!journal) {
    Discard();
    return journal;
  }
  int renamed = 0;
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    if (renameFault) {
      platform::IoStatus fault = renameFault(renamed);
      if (!fault) return fault;
    }
    platform::IoStatus moved = MoveOver(lines[i], lines[i + 1]);
    if (!moved) return moved;
    ++renamed;
  }
  Discard();
  return platform::IoStatus::Ok();
}

void RestoreTransaction::Discard() {
  if (!folder_.empty()) RemoveFolder(folder_);
  targets_.clear();
  staged_.clear();
}

InterruptedRestore FinishInterruptedRestore(const std::string& dataFolder, std::string* failure) {
  const std::string folder = platform::WithTrailingSlash(dataFolder) + kStagingFolderName + "/";
  if (!platform::FolderExists(folder)) return InterruptedRestore::kNone;
  std::vector<std::string> lines;
  const bool complete = platform::FileExists(folder + kJournalName) &&
                        platform::ReadTextLines(folder + kJournalName, lines) && lines.size() >= 2 &&
                        lines.front() == kJournalHead && lines.back() == kJournalEnd;
  if (!complete) {
    // The walk had not ended: nothing of the practice was touched yet.
    RemoveFolder(folder);
    return InterruptedRestore::kDiscarded;
  }
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    // A staged file that is gone was renamed before the stop.
    if (!platform::FileExists(lines[i])) continue;
    platform::IoStatus moved = MoveOver(lines[i], lines[i + 1]);
    if (!moved) {
      if (failure) *failure = moved.message;
      return InterruptedRestore::kFailed;
    }
  }
  RemoveFolder(folder);
  return InterruptedRestore::kCompleted;
}

void FinishInterruptedRestore(AppState& st) {
  std::string failure;
  switch (FinishInterruptedRestore(st.settings.DataFolder, &failure)) {
    case InterruptedRestore::kNone: return;
    case InterruptedRestore::kCompleted:
      frame::Inform(st, "A restore from a backup was interrupted after its files were ready.  It has now been "
                        "completed: every file it restored is in place.");
      return;
    case InterruptedRestore::kDiscarded:
      frame::Inform(st, "A restore from a backup was interrupted before any file was replaced.  Nothing was "
                        "restored; the data files are as they were before it.");
      return;
    case InterruptedRestore::kFailed:
      frame::Inform(st, "A restore from a backup was interrupted and could not be completed: " + failure +
                        ".  The files still to be restored stay in " + st.settings.DataFolder + kStagingFolderName +
                        " and the restore is tried again at the next start.");
      return;
  }
}

}  // namespace backup
