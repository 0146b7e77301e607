#include "backup/restore_transaction.h"

#include <filesystem>
#include <system_error>

#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace backup {

const char* const kStagingFolderName = "restore.staging";
const char* const kFinishedFolderName = "restore.finished";
const char* const kJournalName = "restore.journal";

namespace {

namespace fs = std::filesystem;

// The journal: a first line that marks it as complete at its end, then one line per staged
// file: its name in the staging folder, the folder of its target and the target's name,
// separated by tabs (a safe name holds no control character).
constexpr const char* kJournalHead = "KEVRA restore journal 2";
// The older form: a staged file's whole path and its target's whole path, a line each.
constexpr const char* kOldJournalHead = "KEVRA restore journal";
constexpr const char* kJournalEnd = "end";

// Moves a staged file over its target. Inside one file system a rename replaces it in one
// step; a target on another (a notes folder elsewhere) gets the bytes through a temporary
// file of its own folder and a rename there.
platform::IoStatus MoveOver(const std::string& staged, const std::string& target) {
  std::error_code ec;
  fs::rename(staged, target, ec);
  if (!ec) return platform::IoStatus::Ok();
  std::string bytes;
  platform::IoStatus read = platform::ReadFileBytes(staged, bytes);
  if (!read) return read;
  platform::IoStatus written = platform::ReplaceFile(target, bytes);
  if (!written) return written;
  return platform::RemoveFile(staged);
}

// A folder of the restore (staging or finished) goes with its journal last: while the journal
// is there, what the folder stands for is still known.
void RemoveFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path journal = fs::path(folder) / kJournalName;
  if (fs::is_directory(fs::symlink_status(folder, ec))) {
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().filename() != kJournalName) fs::remove_all(e.path(), ec);
    fs::remove(journal, ec);
  }
  fs::remove_all(folder, ec);
}

std::string FolderPath(const std::string& folder) {
  return folder.empty() ? std::string() : platform::WithTrailingSlash(platform::ResolvePath(folder));
}

bool IsRealFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(fs::path(path), ec));
}

bool IsRealFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(fs::path(path), ec));
}

bool Refuse(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

// An older journal's whole paths as names: a staged file directly in some practice's staging
// folder, its target directly in that practice's data folder, or in today's data or notes
// folder.
bool MapOldEntry(const std::string& stagedPath, const std::string& targetPath, const std::string& dataFolder,
                 const std::string& notesFolder, JournalEntry& entry, std::string* reason) {
  const std::string stagingTail = std::string("/") + kStagingFolderName + "/";
  const std::string stagedFolder = platform::FolderOf(stagedPath);
  entry.staged = platform::NameOf(stagedPath);
  if (stagedPath.empty() || stagedPath[0] != '/' || stagedFolder.size() < stagingTail.size() ||
      stagedFolder.compare(stagedFolder.size() - stagingTail.size(), stagingTail.size(), stagingTail) != 0 ||
      !platform::IsSafeName(entry.staged))
    return Refuse(reason, "it names a file outside its staging folder (" + stagedPath + ")");
  const std::string oldData = stagedFolder.substr(0, stagedFolder.size() - stagingTail.size() + 1);
  const std::string targetFolder = platform::FolderOf(targetPath);
  entry.target = platform::NameOf(targetPath);
  if (targetPath.empty() || targetPath[0] != '/' || !platform::IsSafeName(entry.target))
    return Refuse(reason, "it names a file outside the practice (" + targetPath + ")");
  // The old notes folder stood to the old data folder as today's notes folder stands to today's.
  std::string oldNotes;
  if (!notesFolder.empty() && !dataFolder.empty()) {
    const fs::path rel = fs::path(notesFolder).lexically_relative(dataFolder);
    if (!rel.empty()) oldNotes = platform::WithTrailingSlash((fs::path(oldData) / rel).lexically_normal().string());
  }
  if (targetFolder == oldData || targetFolder == dataFolder) {
    entry.where = 'D';
  } else if (!notesFolder.empty() && (targetFolder == notesFolder || targetFolder == oldNotes)) {
    entry.where = 'N';
  } else {
    return Refuse(reason, "it names a file outside the practice (" + targetPath + ")");
  }
  return true;
}

}  // namespace

std::vector<std::string> JournalLines(const std::vector<JournalEntry>& entries) {
  std::vector<std::string> lines = {kJournalHead};
  for (const JournalEntry& e : entries) lines.push_back(e.staged + '\t' + e.where + '\t' + e.target);
  lines.push_back(kJournalEnd);
  return lines;
}

bool ParseJournal(const std::vector<std::string>& lines, const std::string& dataFolder, const std::string& notesFolder,
                  std::vector<JournalEntry>& entries, std::string* reason) {
  entries.clear();
  if (lines.size() < 2 || lines.back() != kJournalEnd) return Refuse(reason, "it is not whole");
  const std::string data = dataFolder.empty() ? std::string() : platform::WithTrailingSlash(dataFolder);
  const std::string notes = notesFolder.empty() ? std::string() : platform::WithTrailingSlash(notesFolder);
  if (lines.front() == kJournalHead) {
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t tab1 = line.find('\t');
      const size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
      if (tab2 != tab1 + 2) return Refuse(reason, "its line " + std::to_string(i + 1) + " is not a staged file");
      JournalEntry e;
      e.staged = line.substr(0, tab1);
      e.where = line[tab1 + 1];
      e.target = line.substr(tab2 + 1);
      if (!platform::IsSafeName(e.staged) || !platform::IsSafeName(e.target) || (e.where != 'D' && e.where != 'N') ||
          e.staged == kJournalName)
        return Refuse(reason, "its line " + std::to_string(i + 1) + " names a file outside the practice (" + line + ")");
      if (e.where == 'N' && notes.empty()) return Refuse(reason, "it names a notes file and no notes folder is set");
      entries.push_back(std::move(e));
    }
    return true;
  }
  if (lines.front() == kOldJournalHead) {
    if ((lines.size() - 2) % 2 != 0) return Refuse(reason, "it is not whole");
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
      JournalEntry e;
      if (!MapOldEntry(lines[i], lines[i + 1], data, notes, e, reason)) return false;
      if (e.staged == kJournalName) return Refuse(reason, "it names itself as a staged file");
      entries.push_back(std::move(e));
    }
    return true;
  }
  return Refuse(reason, "it is not a restore journal");
}

bool RestoreTransaction::Begin(const std::string& dataFolder, const std::string& notesFolder) {
  data_ = FolderPath(dataFolder);
  notes_ = FolderPath(notesFolder);
  folder_ = data_ + kStagingFolderName + "/";
  targets_.clear();
  staged_.clear();
  placed_.clear();
  pending_ = false;
  // A finished folder left by a stop at the very end holds nothing of worth.
  RemoveFolder(data_ + kFinishedFolderName + "/");
  std::error_code ec;
  if (fs::exists(fs::symlink_status(fs::path(folder_.substr(0, folder_.size() - 1)), ec))) {
    folder_.clear();
    return false;
  }
  return static_cast<bool>(platform::MakeFolders(folder_));
}

std::string RestoreTransaction::StagedPath(const std::string& target) {
  const auto it = staged_.find(target);
  if (it != staged_.end()) return folder_ + it->second;
  if (folder_.empty()) return {};
  const std::string resolved = platform::ResolvePath(target);
  const std::string folder = platform::FolderOf(resolved);
  Target t{'D', platform::NameOf(resolved)};
  if (folder == data_) t.where = 'D';
  else if (!notes_.empty() && folder == notes_) t.where = 'N';
  else return {};
  if (!platform::IsSafeName(t.name)) return {};
  const std::string name = std::to_string(targets_.size() + 1) + "_" + t.name;
  if (!platform::IsSafeName(name)) return {};
  staged_[target] = name;
  placed_[target] = t;
  targets_.push_back(target);
  return folder_ + name;
}

platform::IoStatus RestoreTransaction::Commit(const std::function<platform::IoStatus(int)>& renameFault) {
  pending_ = false;
  // Only what was staged whole goes over its target.
  std::vector<JournalEntry> entries;
  for (const std::string& target : targets_) {
    const std::string& staged = staged_[target];
    if (!platform::FileExists(folder_ + staged)) continue;
    const Target& t = placed_[target];
    entries.push_back({staged, t.where, t.name});
  }
  platform::IoStatus journal = platform::WriteTextLines(folder_ + kJournalName, JournalLines(entries));
  if (!journal) {
    Discard();
    return journal;
  }
  pending_ = true;
  int renamed = 0;
  for (const JournalEntry& e : entries) {
    if (renameFault) {
      platform::IoStatus fault = renameFault(renamed);
      if (!fault) return fault;
    }
    platform::IoStatus moved = MoveOver(folder_ + e.staged, platform::ResolvePath((e.where == 'D' ? data_ : notes_) + e.target));
    if (!moved) return moved;
    ++renamed;
  }
  pending_ = false;
  // Every file is in place: the folder takes the finished name in one step, so a stop from
  // here on is never read as a restore that did nothing.
  const std::string finished = data_ + kFinishedFolderName + "/";
  RemoveFolder(finished);
  std::error_code ec;
  fs::rename(folder_.substr(0, folder_.size() - 1), finished.substr(0, finished.size() - 1), ec);
  RemoveFolder(ec ? folder_ : finished);
  targets_.clear();
  staged_.clear();
  placed_.clear();
  return platform::IoStatus::Ok();
}

void RestoreTransaction::Discard() {
  if (!folder_.empty()) RemoveFolder(folder_);
  targets_.clear();
  staged_.clear();
  placed_.clear();
}

InterruptedRestore FinishInterruptedRestore(const std::string& dataFolder, const std::string& notesFolder,
                                            std::string* failure) {
  const std::string data = FolderPath(dataFolder);
  const std::string notes = FolderPath(notesFolder);
  const std::string folder = data + kStagingFolderName + "/";
  const std::string finished = data + kFinishedFolderName + "/";
  std::error_code ec;
  const bool finishedThere = fs::exists(fs::symlink_status(fs::path(data + kFinishedFolderName), ec));
  const bool stagingThere = fs::exists(fs::symlink_status(fs::path(data + kStagingFolderName), ec));
  if (!stagingThere) {
    if (!finishedThere) return InterruptedRestore::kNone;
    // Stopped while the folder of a restore that was done was being removed.
    RemoveFolder(finished);
    return InterruptedRestore::kCompleted;
  }
  if (finishedThere) RemoveFolder(finished);
  if (!IsRealFolder(data + kStagingFolderName)) {
    if (failure) *failure = data + kStagingFolderName + " is not a folder";
    return InterruptedRestore::kFailed;
  }
  std::vector<std::string> lines;
  const bool written = IsRealFile(folder + kJournalName) && platform::ReadTextLines(folder + kJournalName, lines) &&
                       lines.size() >= 2 && lines.back() == kJournalEnd;
  if (!written) {
    // The walk had not ended: nothing of the practice was touched yet.
    RemoveFolder(folder);
    return InterruptedRestore::kDiscarded;
  }
  std::vector<JournalEntry> entries;
  std::string reason;
  if (!ParseJournal(lines, data, notes, entries, &reason)) {
    if (failure) *failure = "its journal was refused: " + reason;
    return InterruptedRestore::kFailed;
  }
  for (const JournalEntry& e : entries) {
    const std::string staged = folder + e.staged;
    // A staged file that is gone was renamed before the stop.
    if (!platform::FileExists(staged)) continue;
    if (!IsRealFile(staged)) {
      if (failure) *failure = "its journal was refused: " + staged + " is not a file";
      return InterruptedRestore::kFailed;
    }
  }
  for (const JournalEntry& e : entries) {
    const std::string staged = folder + e.staged;
    if (!IsRealFile(staged)) continue;
    platform::IoStatus moved = MoveOver(staged, platform::ResolvePath((e.where == 'D' ? data : notes) + e.target));
    if (!moved) {
      if (failure) *failure = moved.message;
      return InterruptedRestore::kFailed;
    }
  }
  fs::rename(data + kStagingFolderName, data + kFinishedFolderName, ec);
  RemoveFolder(ec ? folder : finished);
  return InterruptedRestore::kCompleted;
}

void FinishInterruptedRestore(frame::FrameState& st) {
  std::string failure;
  const frame::Settings& s = st.settings;
  switch (FinishInterruptedRestore(s.DataFolder, s.NotesFolder, &failure)) {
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
                        ".  The files still to be restored stay in " + platform::WithTrailingSlash(s.DataFolder) +
                        kStagingFolderName + " and the restore is tried again at the next start.");
      return;
  }
}

bool BeginRestore(frame::FrameState& st, RestoreTransaction& tx) {
  const frame::Settings& s = st.settings;
  FinishInterruptedRestore(st);
  if (tx.Begin(s.DataFolder, s.NotesFolder)) return true;
  const std::string staging = platform::WithTrailingSlash(s.DataFolder) + kStagingFolderName;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(fs::path(staging), ec)))
    frame::Inform(st, "Nothing was restored: the files of an earlier restore that could not be completed are still in " +
                          staging + ".");
  else
    frame::Inform(st, "Nothing was restored: the folder " + staging + " for the restored files could not be made.");
  return false;
}

void TellCommitFailure(frame::FrameState& st, const RestoreTransaction& tx, const platform::IoStatus& committed) {
  if (tx.Pending())
    frame::Inform(st, "The restored files could not all be put in place: " + committed.message +
                          ".  The rest is put in place when KEVRA starts again.");
  else
    frame::Inform(st, "Nothing was restored: " + committed.message +
                          ".  The data files are as they were before the restore.");
}

}  // namespace backup
