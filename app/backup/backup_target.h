// Where a user's backup goes: the target of settings line 54 as the backup normalises it, a
// bare drive ("A:") standing for a folder the user picks and the program remembers per drive,
// and the user's own backup folder under it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace frame {
struct FrameState;
}  // namespace frame

namespace backup {

// Leading blanks go; empty is "A:"; a target ending in neither "\" nor ":" gets "\" when it
// holds a ":", stays a folder (with its trailing "/") when it is a folder of this system, and
// is read as a drive letter ("B" is "B:") otherwise. A target that is the data folder
// (`dataFolderText` as line 12 writes it, or `dataFolderPath` once mapped) is "A:".
std::string NormaliseBackupTarget(const std::string& target, const std::string& dataFolderText,
                                  const std::string& dataFolderPath, const std::string& programFolder);

// "A:", "b:", "B:\": a drive letter alone; the drive as "B:" in `drive`.
bool IsBareDrive(const std::string& target, std::string* drive = nullptr);

// The folder of this system a normalised folder target names (empty for a bare drive).
std::string TargetFolderPath(const std::string& target, const std::string& programFolder);

// The part of a user's data folder from its "INFO" component on ("INFO\JOHN\"), blanks
// removed and ending in "\"; the whole folder (drive and leading separators cut) without one.
std::string UserBackupPart(const std::string& dataFolderText);

// The backup folder's part below the target (UserBackupPart) as a folder of this system
// ending in "/"; empty when one of its components could not be a folder name.
std::string PartAsPath(const std::string& part);

// The folders a backup of a user writes, as far as they are known without asking: the target
// folder (for a drive, the folder remembered for it), and for a user other than the main one
// his own folder below it and its notes folder. Empty when none is known.
std::vector<std::string> KnownBackupFolders(const std::string& target, const std::string& dataFolderText,
                                            const std::string& dataFolderPath, const std::string& programFolder,
                                            bool mainUser);

// The folders remembered for the drives, by drive ("A:"), in the program folder's file
// kDriveFoldersFile: one line per drive, the drive, "=" and the folder.
extern const char* const kDriveFoldersFile;
using DriveFolders = std::map<std::string, std::string>;
DriveFolders ParseDriveFolders(const std::string& bytes);
std::string FormatDriveFolders(const DriveFolders& folders);
DriveFolders ReadDriveFolders(const std::string& programFolder);
// False when the file could not be written (the folder is then used for this run only).
bool RememberDriveFolder(const std::string& programFolder, const std::string& drive, const std::string& folder);

// The folder that stands for `drive`: the folder dialog titled `title`, starting at the
// folder remembered for it, until a folder other than the data and program folders is
// chosen; it is remembered. Empty when the user cancelled.
std::string ChooseDriveFolder(frame::FrameState& st, const std::string& drive, const std::string& title);

}  // namespace backup
