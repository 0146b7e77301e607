// The working routines of the backup and the restore: the walks over a backup list, the
// client list and a range of months; the copy of one file with its notes file; the questions
// that guard a restore against replacing newer or larger files and against losing
// appointments; backup.lst; the prompt for a further disk and the handling of failed copies.
// On a backup the source is the data folder and the destination the user's backup folder; on
// a restore the other way round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backup/backup_call.h"
#include "backup/backup_parts.h"
#include "calendar_data/month_file.h"
#include "base/text_tables.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace backup {

struct BackupState;

// The entries of BackupList (choices "4" and "9") or of call.list (choices "5" and "8"),
// each handed to CopyBackupFile.
void WalkBackupList(const BackupParts& parts, BackupCall& call);

// Copies one file (a bare code is code + ".pat") from the source folder to the destination
// folder, through a temporary file and a rename, with its notes file for a client file.
Step CopyBackupFile(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                    const std::string& name);

// The month files of the range, first to last, in order.
void CopyMonthRange(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                    int16_t firstYear, int16_t firstMonth, int16_t lastYear, int16_t lastMonth);

// The month file's name: "MAR04.CAL".
std::string BackupMonthName(const base::TextTables& tables, int16_t month, int16_t year);

// On a restore, whether the month file from the backup may replace the one in the data
// folder; on a backup always true.
bool CheckMonthFileLoss(frame::FrameState& st, const frame::MainState& main, BackupCall& call,
                        const std::string& fileName);

// The next record of a month file's lines (the header value skipped); false at the end.
bool ReadMonthRecord(calendar_data::MonthFileReader& file, calendar_data::MonthRecord& record);

// The question about one appointment of the existing month file that the backup's copy
// lacks. The answer as the box gave it.
std::string AskAppointmentLoss(frame::FrameState& st, const BackupCall& call, const std::string& fileName,
                               const calendar_data::MonthRecord& existing);

// "checks" + yy + ".dat", then its ".dir" unless the ".dat" was left out.
Step CopyDepositYear(frame::FrameState& st, const frame::MainState& main, BackupState& backup, BackupCall& call,
                     int16_t year);

// Asks for a further disk (for a drive, a further folder) and opens a new backup.lst on
// it. False when the user cancelled: the rest of this user is passed over.
bool AskForBackupDisk(frame::FrameState& st, const frame::MainState& main, BackupCall& call,
                      const std::string& message);

// Creates backup.lst in the backup folder with its date line. False when it could not be
// written.
bool OpenBackupList(const frame::FrameState& st, const frame::MainState& main, BackupCall& call);

// "03-04-2004 at 17:45:10".
std::string BackupListDateLine(const frame::FrameState& st, const frame::MainState& main);

// A file's length and last change as the replace questions show and compare them.
struct FileStamp {
  bool exists = false;
  int64_t length = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // hour 0..23
  std::string DatePart() const;  // "3/4/2004 " (with its blank)
  std::string TimePart() const;  // "5:45:10 PM"
};
FileStamp StampOf(const std::string& path);

// Whether a file changed at `source` is older than one changed at `dest`: the day first, then
// morning before afternoon, then the hour (modulo 12) and the minute; seconds do not count.
bool IsOlder(const FileStamp& source, const FileStamp& dest);

extern const char* const kAnotherDisk;
extern const char* const kDiskPromptTail;

}  // namespace backup
