/*
 * Copies one user's files to the backup or back, driven by the list of changed files, the client
 * list, a range of months or a deposit year. A file first passes the replace question and, for
 * calendar files on a restore, a check for lost appointments; then it is copied, and on a backup
 * its name goes into backup.lst. The BackupCall is the shared state: it holds the folders, the
 * list lines, the answers given for all files and the flags that stop the copying, so an answer to
 * one file steers the files after it. Its leftOut flag speaks for the last file tried and keeps a
 * ".DIR" file from being copied without its data file. A backup replaces its targets at once,
 * while a restore with a transaction only stages them.
 */
#include "backup/backup_walks.h"

#include <sys/stat.h>

#include <ctime>

#include "backup/backup_state.h"
#include "backup/backup_target.h"
#include "backup/restore_transaction.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "clients/client_list.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "handheld_merge/week_reconcile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "base/text_tables.h"

namespace backup {

using base::Chr;
using base::Left;
using base::Right;
using base::StrNum;
using base::StrNumNoBlank;
using base::UCase;
using calendar_data::MonthFileReader;
using calendar_data::MonthRecord;

const char* const kAnotherDisk = "Insert another formatted disk into your first floppy drive";
const char* const kDiskPromptTail = "and click <OK>.  If you do not have such a disk, click <CANC>.";

namespace {

// Ends each entry of BackupList; WalkBackupList splits the list on it.
const std::string kSeparator = Chr(200);

bool EndsWithNoCase(const std::string& s, const std::string& tail) { return UCase(Right(s, static_cast<int>(tail.size()))) == UCase(tail); }

// Two digits with a leading zero, for 0 to 99: 7 gives "07".
std::string Two(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// The system's words for the error numbers the copies report.
std::string ErrorText(const platform::IoStatus& status) {
  switch (status.error) {
    case platform::kErrDiskFull: return ". Disk full";
    case platform::kErrDiskNotReady: return ". Disk not ready";
    case 67: return ". Too many files";
    case platform::kErrPathNotFound: return ". Path not found";
    case platform::kErrFileNotFound: return ". File not found";
    case platform::kErrPermissionDenied: return ". Permission denied";
    default: return ". " + status.message;
  }
}

// One copy, whole or not at all: the bytes go to a temporary file beside the target that is
// renamed over it, so a failed copy leaves the older copy as it was.
// On a restore in a transaction the copy is staged instead; the target stays as it is until
// the walk is done.
platform::IoStatus CopyWhole(const BackupState& backup, const BackupCall& call, const std::string& from, const std::string& to) {
  // The hook is asked before the disk is touched; when it reports success, the real copy still
  // follows.
  if (backup.CopyFault) {
    platform::IoStatus fault = backup.CopyFault(from, to);
    if (!fault) return fault;
  }
  const std::string source = platform::ResolvePath(from);
  if (!platform::FileExists(source)) return platform::IoStatus::Fail(platform::kErrFileNotFound, source);
  // Tested apart from the write so that a missing folder comes back as "path not found", which the
  // callers treat differently from a full disk.
  if (!platform::FolderExists(platform::FolderOf(to)))
    return platform::IoStatus::Fail(platform::kErrPathNotFound, platform::FolderOf(to));
  std::string bytes;
  platform::IoStatus read = platform::ReadFileBytes(source, bytes);
  if (!read) return read;
  if (!call.restore || !call.tx) return platform::ReplaceFile(to, bytes);
  const std::string staged = call.tx->StagedPath(to);
  if (staged.empty()) return platform::IoStatus::Fail(platform::kErrPathNotFound, to);
  return platform::ReplaceFile(staged, bytes);
}

// The notes folder on the backup side.
std::string BackupNotesFolder(const BackupCall& call) {
  // The main user's notes lie beside his other files on the backup; another user's have their own
  // folder.
  return call.mainUser ? call.backupPath : call.backupPath + "NOTES/";
}

// The name as backup.lst lists it.
std::string ListedName(const BackupCall& call, const std::string& fileName) {
  // The prefix tells the users' entries apart in one list. WalkBackupList strips it again when it
  // reads an entry of the same user.
  return call.mainUser ? fileName : call.backupText + fileName;
}

void AddListLine(BackupCall& call, const std::string& fileName) {
  if (!call.listOpen) return;
  call.listLines.push_back(ListedName(call, fileName));
  // The whole list is written after each copied file, so the list on the disk names what has been
  // copied so far even if the run ends midway.
  if (!platform::WriteTextLines(call.backupPath + "backup.lst", call.listLines))
    call.notBackedUp.push_back("the list of the files copied to " + call.backupPath);
}

void NotBackedUp(BackupCall& call, const std::string& what) {
  // A restore has no list of files not backed up; its failures are told to the user on the spot.
  if (!call.restore) call.notBackedUp.push_back(what);
}

// kPassOver means that there is no source file; kDecline means that the user keeps the existing
// file, which the callers record in leftOut. kEndWalk ends the walk in progress.
enum class Verdict { kCopy, kPassOver, kDecline, kEndWalk };

// The replace question of a restore; `month` chooses the month walk's form.
Verdict ReplaceCheck(frame::FrameState& st, BackupCall& call, const std::string& sourceFolder,
                     const std::string& destFolder, const std::string& fileName, bool month) {
  const FileStamp source = StampOf(sourceFolder + fileName);
  const FileStamp dest = StampOf(destFolder + fileName);
  // The order matters: without a source there is nothing to copy, and without a target nothing can
  // be lost, so neither case asks a question.
  if (!source.exists) return Verdict::kPassOver;
  if (!dest.exists) return Verdict::kCopy;
  const bool older = IsOlder(source, dest);
  // The month walk goes by age alone, since CheckMonthFileLoss then compares the entries
  // themselves. Elsewhere a shorter source is also questioned: 900 bytes over 1200 asks even when
  // the dates are equal.
  const bool shorter = !month && source.length < dest.length;
  if (!older && !shorter) return Verdict::kCopy;
  // The answers for all files count only here, after the comparison, so "No (All)" still lets
  // through files that are neither older nor shorter.
  if (call.answerForAll == AnswerForAll::kYes) return Verdict::kCopy;
  if (call.answerForAll == AnswerForAll::kNo) return Verdict::kDecline;
  auto text = [&](const std::string& folder, const FileStamp& s) {
    std::string t = folder + fileName;
    if (!month) t += " is" + StrNum(static_cast<double>(s.length)) + " bytes in length and";
    return t + " was last modified on " + s.DatePart() + " at " + s.TimePart() + ".";
  };
  std::string line2;
  if (month) line2 = "You are about to replace a newer file with an older one.  ";
  else if (older)
    line2 = std::string("You are about to replace a newer ") + (shorter ? "and larger " : "") + "file with an older " +
            (shorter ? "and smaller " : "") + "one. ";
  else line2 = "You are about to replace a larger file with a smaller one.  ";
  st.dialog.SetButtons({"Yes", "No", "Yes (All)", "No (All)", month ? "Quit Restoring Calendar Files" : "Quit Restore"});
  const frame::DialogReply r = frame::AskDialog(st, "Are you sure you want to do this? ", line2, text(destFolder, dest),
                                                text(sourceFolder, source) + "   ", 1001, "", 0, 250);
  if (r.answer == "Y") return Verdict::kCopy;
  if (r.answer == "N") return Verdict::kDecline;
  // The buttons after Yes and No answer with their position: "3" and "4" are the answers for all
  // files, "5" is the quit button.
  if (r.answer == "3") {
    call.answerForAll = AnswerForAll::kYes;
    return Verdict::kCopy;
  }
  if (r.answer == "4") {
    call.answerForAll = AnswerForAll::kNo;
    return Verdict::kDecline;
  }
  if (r.answer == "5" || r.answer == Chr(27)) return Verdict::kEndWalk;
  return Verdict::kCopy;
}

// The new-disk sequence after RETRY on a full disk: another folder (for a drive, the folder
// that stands for the next disk), a fresh backup.lst on it, and the word about restoring.
bool NewDisk(frame::FrameState& st, const frame::MainState& main, BackupCall& call) {
  const std::string title = "Insert another (empty) disk for the backup and choose its folder";
  for (;;) {
    std::string base;
    if (!call.driveText.empty()) {
      base = ChooseDriveFolder(st, call.driveText, title);
    } else {
      // A folder target has no drive to remember a folder for, so the dialog starts at the present
      // backup folder.
      base = call.backupPath;
      if (!st.screen->ChooseFolder(title, base)) base.clear();
    }
    if (base.empty()) return false;
    base = platform::WithTrailingSlash(base);
    std::string path = base;
    if (!call.mainUser) {
      path = base;
      std::string part = UserBackupPart(st.settings.UserData[12]);
      for (char& c : part)
        if (c == '\\') c = '/';
      path += part;
      (void)platform::MakeFolders(path);
      (void)platform::MakeFolders(path + "NOTES/");
    }
    call.backupPath = path;
    call.destFolder = path;
    // A backup.lst marks a disk that already holds a backup. Any answer but Yes goes back to the
    // choice of a folder.
    if (platform::FileExists(path + "backup.lst")) {
      const int answer = st.screen->MessageBox(
          "This disk already has data on it. Do you want to overwrite this disk? (If not, replace it with another and "
          "then click 'No'.) ",
          frame::kShortTitle, frame::kMbYesNo);
      if (answer != frame::kAnswerYes) continue;
    }
    // Starts the list afresh with its date line, so each disk lists only the files copied to it. A
    // folder where the list can't be written is refused and another is asked for.
    if (!OpenBackupList(st, main, call)) continue;
    st.screen->MessageBox(
        "When restoring from these disks, you will need to run RESTORE from each disk separately and each time "
        "select 'RESTORE FILES FROM LAST BACKUP' in order to restore all files. ",
        frame::kShortTitle, frame::kMbOk);
    return true;
  }
}

}  // namespace

std::string FileStamp::DatePart() const {
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " ";
}

std::string FileStamp::TimePart() const {
  // Hour 0 reads as 12 AM and hour 12 as 12 PM; 13:05:09 gives "1:05:09 PM".
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(h12) + ":" + Two(minute) + ":" + Two(second) + (hour >= 12 ? " PM" : " AM");
}

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  struct stat info {};
  const std::string resolved = platform::ResolvePath(path);
  // A path that can't be read or is not a regular file, such as a folder, gives a stamp with
  // exists unset.
  if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return s;
  std::tm tm{};
  const time_t t = info.st_mtime;
  localtime_r(&t, &tm);
  s.exists = true;
  s.length = static_cast<int64_t>(info.st_size);
  s.year = tm.tm_year + 1900;
  s.month = tm.tm_mon + 1;
  s.day = tm.tm_mday;
  s.hour = tm.tm_hour;
  s.minute = tm.tm_min;
  s.second = tm.tm_sec;
  return s;
}

bool IsOlder(const FileStamp& source, const FileStamp& dest) {
  // The date becomes one number, so that 7 March 2024 is 20240307 and compares in calendar order.
  const long sd = source.year * 10000L + source.month * 100L + source.day;
  const long dd = dest.year * 10000L + dest.month * 100L + dest.day;
  if (sd != dd) return sd < dd;
  const bool sourcePm = source.hour >= 12, destPm = dest.hour >= 12;
  if (sourcePm != destPm) return destPm;
  // Within the same half of the day, 12 counts as 0, which puts 12:30 PM before 1:00 PM. Seconds
  // are left out: two files saved in the same minute are not older than one another.
  if (source.hour % 12 != dest.hour % 12) return source.hour % 12 < dest.hour % 12;
  return source.minute < dest.minute;
}

std::string BackupListDateLine(const frame::FrameState& st, const frame::MainState& main) {
  const base::DateTime now = st.clock.Now();
  return main.TodayText + " at " + Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second);
}

bool OpenBackupList(const frame::FrameState& st, const frame::MainState& main, BackupCall& call) {
  // Drops the lines of an earlier disk. When the write fails, listOpen stays unset and AddListLine
  // adds nothing.
  call.listLines = {BackupListDateLine(st, main)};
  call.listOpen = static_cast<bool>(platform::WriteTextLines(call.backupPath + "backup.lst", call.listLines));
  return call.listOpen;
}

bool AskForBackupDisk(frame::FrameState& st, const frame::MainState& main, BackupCall& call,
                      const std::string& message) {
  st.screen->SetPrompt(1, "");
  const frame::DialogReply r = frame::AskDialog(st, "", "", kDiskPromptTail, message, 1001, "", 0, 2);
  // OK comes back with the layout unchanged (2); only Cancel or Escape pass the disk over.
  bool cancelled = frame::Cancelled(r);
  // For a drive, OK is followed by the folder dialog, and a cancel there counts as cancelling the
  // prompt. For a folder target, OK keeps the folder in use.
  if (!cancelled && !call.driveText.empty()) {
    const std::string base = ChooseDriveFolder(st, call.driveText, message + " " + kDiskPromptTail);
    if (base.empty()) {
      cancelled = true;
    } else if (call.mainUser) {
      call.backupPath = base;
    } else {
      std::string part = UserBackupPart(st.settings.UserData[12]);
      for (char& c : part)
        if (c == '\\') c = '/';
      call.backupPath = base + part;
    }
    // On a restore the destination is the user's own data, so only a backup moves it to the new
    // disk.
    if (!cancelled && !call.restore) call.destFolder = call.backupPath;
  }
  if (cancelled) {
    // CopyMonthRange looks at this flag before each month and ends the range.
    call.userPassedOver = true;
    NotBackedUp(call, "the rest of the files of " + st.settings.DataFolder + " (the disk prompt was cancelled)");
    return false;
  }
  st.screen->SetPrompt(1, "");
  // Only users other than the main one have folders below the target. If they can't be made, the
  // next copy reports the missing path.
  if (!call.mainUser) {
    (void)platform::MakeFolders(call.backupPath);
    (void)platform::MakeFolders(call.backupPath + "NOTES/");
  }
  (void)OpenBackupList(st, main, call);
  return true;
}

Step CopyBackupFile(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                    const std::string& name) {
  // Reset for each file, because the caller reads it afterwards to decide about the ".DIR" file
  // that belongs to this one. kGoOn alone does not mean that the file was copied.
  call.leftOut = false;
  // A name without a dot is a client file: "ABC" gives "ABC.pat" with the notes "ABC.not". A full
  // name keeps its extension, and its notes name is cut at the first dot.
  const size_t dot = name.find('.');
  const std::string fileName = dot == std::string::npos ? name + ".pat" : name;
  const std::string notesName = dot == std::string::npos ? name + ".not" : name.substr(0, dot + 1) + "not";
  // The names come from lists, so one that could not be a plain file name is refused before it is
  // joined to a folder. It is recorded on a restore too.
  if (!platform::IsSafeName(fileName)) {
    call.leftOut = true;
    call.notBackedUp.push_back("\"" + fileName + "\" (not a file name)");
    return Step::kGoOn;
  }
  // Archived notes files live in the notes folder, not in the data folder.
  std::string from = call.sourceFolder, to = call.destFolder;
  if (EndsWithNoCase(fileName, ".nbk")) {
    from = call.restore ? BackupNotesFolder(call) : call.notesFolder;
    to = call.restore ? call.notesFolder : BackupNotesFolder(call);
  }
  // This question comes before the look into a calendar file, so a file the user declines is not
  // asked about twice.
  if (call.checkReplacements) {
    const Verdict v = ReplaceCheck(st, call, from, to, fileName, false);
    if (v == Verdict::kEndWalk) return Step::kEndWalk;
    if (v == Verdict::kPassOver) return Step::kGoOn;
    if (v == Verdict::kDecline) {
      call.leftOut = true;
      return Step::kGoOn;
    }
  }
  // A calendar file reached through the list gets the same check for lost appointments as one in
  // the month walk.
  if (call.restore && EndsWithNoCase(fileName, ".CAL") && !CheckMonthFileLoss(st, main, call, fileName)) {
    call.leftOut = true;
    return Step::kGoOn;
  }
  st.screen->YieldEvents();
  // After a stop, or once the user has chosen to skip this target folder, the file is only
  // recorded. The walk goes on so that the remaining files are named as well.
  if (call.stopCopying || (!call.passedOverFolder.empty() && to == call.passedOverFolder)) {
    NotBackedUp(call, from + fileName);
    return Step::kGoOn;
  }
  for (;;) {
    const platform::IoStatus copied = CopyWhole(backup, call, from + fileName, to + fileName);
    if (copied) {
      // A client file takes its notes file along when there is one. Only the client file is listed
      // in backup.lst; a restore finds the notes again by the same derived name.
      if (EndsWithNoCase(fileName, ".PAT")) {
        const std::string notesFrom = call.restore ? BackupNotesFolder(call) : call.notesFolder;
        const std::string notesTo = call.restore ? call.notesFolder : BackupNotesFolder(call);
        if (platform::FileExists(notesFrom + notesName)) (void)CopyWhole(backup, call, notesFrom + notesName, notesTo + notesName);
      }
      if (!call.restore) AddListLine(call, fileName);
      return Step::kGoOn;
    }
    const std::string head = "Error writing file, '" + from + fileName + "' to '" + to + fileName + "'  " +
                             ErrorText(copied) + ".";
    // A restore offers no retry: it reports the file, marks it as left out and goes on with the
    // next.
    if (call.restore) {
      st.screen->MessageBox("There was an error copying '" + from + fileName + "' to '" + to + fileName +
                                "'! Check to make sure it is on the backup disk and that there is space on the "
                                "hard disk for it.",
                            frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
      call.leftOut = true;
      return Step::kGoOn;
    }
    const int e = copied.error;
    // These errors concern the disk as a whole, so RETRY means going on with another disk instead
    // of trying the same one again.
    if (e == platform::kErrDiskFull || e == platform::kErrDiskNotReady || e == 67) {
      const int answer = st.screen->MessageBox(
          head + "  Click <ABORT> to copy no further files or insert another (empty) disk and click <RETRY> to go on.",
          frame::kShortTitle, frame::kMbAbortRetryIgnore);
      if (answer == frame::kAnswerRetry) {
        if (NewDisk(st, main, call)) {
          // NewDisk has changed the folders in the call; without this the retry would still write
          // to the old disk.
          to = EndsWithNoCase(fileName, ".nbk") ? BackupNotesFolder(call) : call.destFolder;
          continue;
        }
      }
      if (answer == frame::kAnswerIgnore) {
        NotBackedUp(call, from + fileName);
        return Step::kGoOn;
      }
      // Reached by ABORT and also by RETRY when no new folder was chosen.
      call.stopCopying = true;
      NotBackedUp(call, from + fileName + " and every file after it (the copying was stopped)");
      return Step::kGoOn;
    }
    const std::string tail = e == platform::kErrPathNotFound
                                 ? "skip all files from this path and go on to backup the other files."
                                 : "go on to backup the next file.";
    const int answer = st.screen->MessageBox(
        head + " This file has not been copied.  Click <ABORT> to copy no further files, RETRY to attempt to copy "
               "this file again, or IGNORE to " + tail,
        frame::kShortTitle, frame::kMbAbortRetryIgnore);
    if (answer == frame::kAnswerRetry) continue;
    if (answer == frame::kAnswerIgnore) {
      // Remembers the folder, so the later files meant for it are passed over without showing this
      // message again.
      if (e == platform::kErrPathNotFound) call.passedOverFolder = to;
      NotBackedUp(call, from + fileName);
      return Step::kGoOn;
    }
    // The flag outlives this walk: a later walk with the same call records its files without
    // copying them.
    call.stopCopying = true;
    NotBackedUp(call, from + fileName + " and every file after it (the copying was stopped)");
    return Step::kEndWalk;
  }
}

void WalkBackupList(const BackupParts& parts, BackupCall& call) {
  frame::FrameState& st = parts.frame;
  auto handle = [&](const std::string& name) -> bool {
    // A ".DIR" file follows its data file in the list. If the data file was left out, the ".DIR"
    // must be too, or the two would no longer match.
    if (EndsWithNoCase(name, ".DIR") && call.leftOut) return true;
    if (call.restore && call.sourceFolder == call.backupPath && call.mainUser)
      st.screen->SetPrompt(1, "Restoring: " + call.sourceFolder + name + " to " + call.destFolder + name + ".");
    // Noted before the copy; after the walk it tells whether the last file was a calendar file.
    call.lastHandled = name;
    return CopyBackupFile(st, parts.main, parts.backup, call, name) == Step::kGoOn;
  };
  if (call.choice == "4" || call.choice == "9") {
    st.viewer.DropLeadingBackupMark();
    const std::string& list = st.viewer.BackupList;
    size_t pos = 0;
    bool ended = false;
    for (;;) {
      const size_t next = list.find(kSeparator, pos);
      // An entry counts only when a separator follows it, so text after the last separator is not
      // read.
      if (next == std::string::npos) break;
      std::string entry = list.substr(pos, next - pos);
      pos = next + kSeparator.size();
      // An empty entry is no file; the entries after it still are.
      if (entry.empty()) continue;
      // An entry with a folder belongs to a user other than the main one. With backupText
      // "INFO\JOHN\", the entry "INFO\JOHN\ABC.PAT" is taken as "ABC.PAT", in any case of letters;
      // the main user skips such entries. An entry without a folder is handled for whichever user
      // the call is for.
      const size_t slash = entry.find_first_of("\\/");
      if (slash != std::string::npos) {
        if (call.mainUser || UCase(Left(entry, base::Len(call.backupText))) != UCase(call.backupText)) continue;
        entry = entry.substr(call.backupText.size());
        // The rest after the prefix must be a plain name. Setting leftOut also holds back a ".DIR"
        // entry that follows.
        if (!platform::IsSafeName(entry)) {
          call.leftOut = true;
          call.notBackedUp.push_back("\"" + entry + "\" (not a file name)");
          continue;
        }
      }
      if (!handle(entry)) {
        ended = true;
        break;
      }
    }
    // Only a restore that ran through the whole list and ended on a calendar file brings the week
    // in line with the handheld.
    if (!ended && call.restore && EndsWithNoCase(call.lastHandled, "CAL")) {
      frame::RequestReconcile(parts.main);
      int16_t month = parts.main.NextMonth, result = 0;
      handheld_merge::ReconcileWeekWithHandheld(parts, month, result);
    }
    return;
  }
  if (!call.list) return;
  const clients::ClientList& list = *call.list;
  // The entries count from 1, and the same index in ListFiles gives the file of a line.
  for (int i = 1; i <= list.ListCount; ++i) {
    const std::string& line = list.ListEntries[static_cast<size_t>(i)];
    const std::string& file = list.ListFiles[static_cast<size_t>(i)];
    if (UCase(Left(line, 5)) == "GROUP") continue;
    // Answers "1" and "3" leave out lines ending in "**", and "1" and "2" leave out files starting
    // with "@". So "@ABC" is skipped for "2" but copied for "3" if its line has no "**"; "4"
    // applies neither test.
    if (Right(line, 2) == "**" && (call.clientAnswer == "1" || call.clientAnswer == "3")) continue;
    if (Left(file, 1) == "@" && (call.clientAnswer == "1" || call.clientAnswer == "2")) continue;
    if (file.empty()) continue;
    if (!handle(file)) return;
  }
}

std::string BackupMonthName(const base::TextTables& tables, int16_t month, int16_t year) {
  // The month must be 1 to 12, as it indexes the table. The added zero serves years of one digit:
  // 5 gives "05", and 2005 gives "05" as well.
  return tables.MonthAbbr[static_cast<size_t>(month)] + Right("0" + StrNumNoBlank(year), 2) + ".CAL";
}

void CopyMonthRange(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                    int16_t firstYear, int16_t firstMonth, int16_t lastYear, int16_t lastMonth) {
  st.screen->YieldEvents();
  if (firstYear * 12 + firstMonth < lastYear * 12 + lastMonth)
    st.screen->SetPrompt(1, st.screen->Prompt(1) + " to " + StrNum(lastMonth) + "/" + StrNum(lastYear) + " from " +
                                call.sourceFolder + ".");
  // Keeps the table of month names from being read outside its twelve months.
  if (firstMonth < 1 || firstMonth > 12 || lastMonth < 1 || lastMonth > 12) return;
  int16_t year = firstYear, month = firstMonth;
  // Year and month are compared as one count: December 2023 is 24288 and January 2024 is 24289. A
  // range whose end lies before its start copies nothing.
  for (; year * 12 + month <= lastYear * 12 + lastMonth; month == 12 ? (month = 1, ++year) : ++month) {
    if (call.userPassedOver) return;
    const std::string fileName = BackupMonthName(st.tables, month, year);
    call.leftOut = false;
    if (call.restore && call.checkReplacements) {
      const Verdict v = ReplaceCheck(st, call, call.sourceFolder, call.destFolder, fileName, true);
      if (v == Verdict::kEndWalk) return;
      if (v == Verdict::kPassOver) continue;
      if (v == Verdict::kDecline) {
        call.leftOut = true;
        continue;
      }
    }
    if (call.restore) st.screen->SetPrompt(1, "Restoring calendar data for " + fileName);
    else
      st.screen->SetPrompt(1, "Backing up calendar data for " + st.tables.MonthAbbr[static_cast<size_t>(month)] +
                                  ", " + StrNum(year) + " from " + call.sourceFolder + ".");
    if (call.restore && !CheckMonthFileLoss(st, main, call, fileName)) {
      call.leftOut = true;
      continue;
    }
    // Each remaining month is still recorded by name, though not copied.
    if (call.stopCopying) {
      NotBackedUp(call, call.sourceFolder + fileName);
      continue;
    }
    // Tries the same month again after a new disk. The folders are read from the call in each
    // round, so a changed destination takes effect.
    for (;;) {
      st.screen->YieldEvents();
      const platform::IoStatus copied = CopyWhole(backup, call, call.sourceFolder + fileName, call.destFolder + fileName);
      if (copied) {
        if (!call.restore) AddListLine(call, fileName);
        break;
      }
      // A range may well hold months without a file, so this is shown in the prompt line and not
      // counted as a failure.
      if (copied.error == platform::kErrFileNotFound) {
        st.screen->SetPrompt(1, call.sourceFolder + fileName + " file not found.");
        break;
      }
      if (copied.error == platform::kErrPathNotFound) {
        const std::string text = call.sourceFolder + fileName + " is not a legal path or path does not exist.";
        st.screen->SetPrompt(1, text);
        NotBackedUp(call, call.sourceFolder + fileName);
        // CANCEL only silences the message; the later months are still tried and recorded.
        if (!call.quietPathMessage &&
            st.screen->MessageBox(text + "  Click <OK> to go on or <CANCEL> to skip this message in the future.", frame::kShortTitle,
                                  frame::kMbOkCancel) == frame::kAnswerCancel)
          call.quietPathMessage = true;
        break;
      }
      st.screen->MessageBox("Error writing file, '" + call.sourceFolder + fileName + "' to '" + call.destFolder +
                                fileName + "'  " + ErrorText(copied) + ".",
                            frame::kShortTitle, frame::kMbOk);
      if (call.restore) {
        call.leftOut = true;
        break;
      }
      // OK goes round again with the same month, while a cancel gives up the rest of the range.
      if (!AskForBackupDisk(st, main, call, kAnotherDisk)) return;
    }
  }
}

bool ReadMonthRecord(MonthFileReader& file, MonthRecord& record) { return file.Next(record); }

// Names the entry that would be lost and returns the raw answer; CheckMonthFileLoss decides what
// it means. A status above 999 is shown as a vacation in place of its text.
std::string AskAppointmentLoss(frame::FrameState& st, const BackupCall& call, const std::string& fileName,
                               const MonthRecord& existing) {
  int16_t time = existing.time;
  const std::string when = calendar_data::HhmmToTimeText(time);
  st.dialog.SetButtons({"Yes", "No", "Yes (All)"});
  const frame::DialogReply r = frame::AskDialog(
      st, "Are you sure you want to do this? ",
      "You are about to lose appointment data by replacing this calendar file!  ",
      "for " + (existing.status > 999 ? std::string("vacation") : existing.text) + " that is not contained in " +
          call.sourceFolder + fileName + ".",
      call.destFolder + fileName + ", a calendar file being replaced, contains an entry on " + Left(fileName, 3) +
          StrNum(existing.day) + " at " + when,
      1001, "", 0, 230);
  return r.answer;
}

// True lets the existing month file be replaced. The two files are walked side by side, which
// needs both to be in order of day and time slot, and each existing entry without a partner in the
// backup is put to the user.
bool CheckMonthFileLoss(frame::FrameState& st, const frame::MainState& main, BackupCall& call,
                        const std::string& fileName) {
  if (!call.restore) return true;
  const std::string destPath = platform::ResolvePath(call.destFolder + fileName);
  if (!platform::FileExists(destPath)) return true;
  std::string sourceBytes, destBytes;
  const std::string sourcePath = platform::ResolvePath(call.sourceFolder + fileName);
  if (!platform::FileExists(sourcePath) || !platform::ReadFileBytes(sourcePath, sourceBytes)) {
    st.screen->MessageBox("There was an error locating the file, " + call.sourceFolder + fileName + ", on '" +
                              call.targetText + "'!",
                          frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
    return false;
  }
  if (!platform::ReadFileBytes(destPath, destBytes)) return false;
  // An empty backup file alone does not end the check: every entry of the existing file is then
  // without a partner.
  if (sourceBytes.empty() && destBytes.empty()) return true;
  const std::vector<std::string> sourceLines = platform::SplitLines(sourceBytes);
  const std::vector<std::string> destLines = platform::SplitLines(destBytes);
  MonthFileReader source(sourceLines), dest(destLines);
  MonthRecord s, e;
  bool haveS = ReadMonthRecord(source, s);
  bool haveE = ReadMonthRecord(dest, e);
  const std::vector<int>& starts = main.SlotStartTimes;
  const int slots = main.SlotsPerDay;
  // Times are compared by their slot in the day's schedule, so two times that fall into one slot
  // count as the same place.
  auto slotOf = [&](const MonthRecord& r) {
    int16_t slot = 0;
    (void)calendar_data::FindTimeSlot(starts, slots, r.time, slot);
    return slot;
  };
  // An appointment of the existing file that the backup lacks: "Yes (All)" lets the file
  // go, No and Escape keep it, any other answer asks about the next one.
  enum class Reply { kNext, kYes, kNo };
  auto ask = [&](const MonthRecord& r) {
    const std::string a = AskAppointmentLoss(st, call, fileName, r);
    if (a == "3") return Reply::kYes;
    if (a == "N" || a == "n" || a == "2" || a == Chr(27)) return Reply::kNo;
    return Reply::kNext;
  };
  // With backup days 3 and 5 and existing days 3, 4 and 5 in one slot, the 3s pair off, the 4 is
  // asked about because the backup already stands at 5, and the 5s pair off.
  while (haveE) {
    if (haveS) {
      const int16_t sSlot = slotOf(s), eSlot = slotOf(e);
      // Only day and slot are compared; a different text in the same slot raises no question.
      if (s.day == e.day && sSlot == eSlot) {
        haveS = ReadMonthRecord(source, s);
        haveE = ReadMonthRecord(dest, e);
        continue;
      }
      // This entry is only in the backup, so replacing the file loses nothing by it.
      if (s.day < e.day || (s.day == e.day && sSlot < eSlot)) {
        haveS = ReadMonthRecord(source, s);
        continue;
      }
    }
    // The backup is at its end or already past this entry, so no partner can follow.
    const Reply r = ask(e);
    if (r == Reply::kYes) return true;
    if (r == Reply::kNo) return false;
    haveE = ReadMonthRecord(dest, e);
  }
  return true;
}

Step CopyDepositYear(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                     int16_t year) {
  // The last two digits name the files: 2024 gives "checks24.dat" and "checks24.dir".
  const std::string yy = Right(StrNumNoBlank(year), 2);
  if (CopyBackupFile(st, main, backup, call, "checks" + yy + ".dat") == Step::kEndWalk) return Step::kEndWalk;
  // The two files belong together, so a data file that was left out keeps its ".dir" file back as
  // well.
  if (call.leftOut) return Step::kGoOn;
  return CopyBackupFile(st, main, backup, call, "checks" + yy + ".dir");
}

}  // namespace backup
