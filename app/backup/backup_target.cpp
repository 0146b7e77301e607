/*
 * Turns the backup target from the settings into folders of this system. The target is normalised
 * first; the result is either a bare drive, whose folder comes from the drive list file or the
 * folder dialog, or a folder text mapped to a path. A user's own folder below it is made in two
 * steps: UserBackupPart cuts and cleans the text with backslashes, PartAsPath turns it into a
 * relative path. KnownBackupFolders chains these steps without asking anything. The drive list is
 * read from disk at each use, so no state is held between calls.
 */
#include "backup/backup_target.h"

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace backup {

using base::LTrim;
using base::Right;
using base::UCase;

const char* const kDriveFoldersFile = "backupdrives.lst";

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsBareDrive(const std::string& target, std::string* drive) {
  const bool bare = (target.size() == 2 || (target.size() == 3 && target[2] == '\\')) && IsLetter(target[0]) &&
                    target[1] == ':';
  if (bare && drive) *drive = UCase(target.substr(0, 2));
  return bare;
}

std::string NormaliseBackupTarget(const std::string& target, const std::string& dataFolderText,
                                  const std::string& dataFolderPath, const std::string& programFolder) {
  std::string t = LTrim(target);
  if (t.empty()) t = "A:";
  const std::string last = Right(t, 1);
  if (last != "\\" && last != ":") {
    // A colon marks a path on a drive, so "C:\BACK" becomes "C:\BACK\". Text with neither a colon
    // nor a leading slash keeps only its first character as a drive: "b" becomes "b:".
    if (t.find(':') != std::string::npos) t += "\\";
    else if (t[0] == '/') t = platform::WithTrailingSlash(t);
    else t = t.substr(0, 1) + ":";
  }
  if (!IsBareDrive(t)) {
    // Compared as text and then as a mapped path, since one folder can be written in two ways. A
    // backup into the data folder would copy the files onto themselves.
    if (UCase(t) == UCase(dataFolderText) || UCase(t) == UCase(dataFolderText + "\\")) return "A:";
    if (!dataFolderPath.empty() && platform::MapFolderText(t, programFolder) == dataFolderPath) return "A:";
  }
  return t;
}

std::string TargetFolderPath(const std::string& target, const std::string& programFolder) {
  if (IsBareDrive(target)) return {};
  return platform::MapFolderText(target, programFolder);
}

std::string UserBackupPart(const std::string& dataFolderText) {
  const std::string upper = UCase(dataFolderText);
  // Searched in the upper-case copy but cut from the original, which keeps its case:
  // "C:\X\Info\JOHN B" gives "Info\JOHNB\".
  size_t at = upper.find("\\INFO");
  if (at == std::string::npos) at = upper.find("/INFO");
  std::string part;
  if (at != std::string::npos) {
    part = dataFolderText.substr(at + 1);
  } else {
    part = dataFolderText;
    if (part.size() >= 2 && part[1] == ':' && IsLetter(part[0])) part = part.substr(2);
    while (!part.empty() && (part[0] == '\\' || part[0] == '/')) part.erase(0, 1);
  }
  std::string out;
  for (char c : part)
    if (c != ' ') out += c == '/' ? '\\' : c;
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

DriveFolders ParseDriveFolders(const std::string& bytes) {
  DriveFolders out;
  for (const std::string& line : platform::SplitLines(bytes)) {
    // The shortest line taken is "A:=/". Other lines are passed over here and so disappear when
    // RememberDriveFolder next writes the file.
    if (line.size() < 4 || !IsLetter(line[0]) || line[1] != ':' || line[2] != '=' || line[3] != '/') continue;
    out[UCase(line.substr(0, 2))] = platform::WithTrailingSlash(line.substr(3));
  }
  return out;
}

std::string FormatDriveFolders(const DriveFolders& folders) {
  std::vector<std::string> lines;
  for (const auto& [drive, folder] : folders) {
    // A folder that holds a line end could not be read back as one line.
    if (folder.find_first_of("\r\n") != std::string::npos) continue;
    lines.push_back(drive + "=" + folder);
  }
  return platform::JoinLinesCrLf(lines);
}

DriveFolders ReadDriveFolders(const std::string& programFolder) {
  std::string bytes;
  if (!platform::ReadFileBytes(programFolder + kDriveFoldersFile, bytes)) return {};
  return ParseDriveFolders(bytes);
}

bool RememberDriveFolder(const std::string& programFolder, const std::string& drive, const std::string& folder) {
  // The whole file is rewritten, so the list is read first to keep the folders of the other
  // drives.
  DriveFolders folders = ReadDriveFolders(programFolder);
  folders[drive] = folder;
  return static_cast<bool>(platform::ReplaceFile(programFolder + kDriveFoldersFile, FormatDriveFolders(folders)));
}

std::string ChooseDriveFolder(frame::FrameState& st, const std::string& drive, const std::string& title) {
  const frame::Settings& s = st.settings;
  const DriveFolders known = ReadDriveFolders(s.ProgramFolder);
  const auto it = known.find(drive);
  std::string folder = it != known.end() ? it->second : std::string();
  for (;;) {
    std::string picked = folder;
    if (!st.screen->ChooseFolder(title, picked)) return {};
    picked = platform::WithTrailingSlash(picked);
    if (picked != s.DataFolder && picked != platform::WithTrailingSlash(s.ProgramFolder) && picked[0] == '/') {
      (void)RememberDriveFolder(s.ProgramFolder, drive, picked);
      return picked;
    }
    frame::Inform(st, "The backup can not go into the program's own folder or the data folder.  Choose another "
                      "folder to stand for " + drive + ".");
    // The dialog opens again at the refused folder; only a cancel or an accepted folder ends the
    // loop.
    folder = picked;
  }
}

std::string PartAsPath(const std::string& part) {
  std::string out;
  size_t start = 0;
  while (start < part.size()) {
    size_t end = part.find('\\', start);
    if (end == std::string::npos) end = part.size();
    const std::string component = part.substr(start, end - start);
    if (!component.empty()) {
      // One bad component empties the whole result, so a caller does not get a path cut short at
      // the wrong folder. Empty components from doubled separators are dropped.
      if (!platform::IsSafeName(component)) return {};
      out += component + "/";
    }
    start = end + 1;
  }
  return out;
}

std::vector<std::string> KnownBackupFolders(const std::string& target, const std::string& dataFolderText,
                                            const std::string& dataFolderPath, const std::string& programFolder,
                                            bool mainUser) {
  const std::string normalised = NormaliseBackupTarget(target, dataFolderText, dataFolderPath, programFolder);
  std::string drive, base;
  if (IsBareDrive(normalised, &drive)) {
    const DriveFolders known = ReadDriveFolders(programFolder);
    const auto it = known.find(drive);
    if (it != known.end()) base = it->second;
  } else {
    base = TargetFolderPath(normalised, programFolder);
  }
  if (base.empty()) return {};
  base = platform::WithTrailingSlash(base);
  if (mainUser) return {base};
  const std::string below = PartAsPath(UserBackupPart(dataFolderText));
  // Without a usable part below the target, only the target folder itself is known.
  if (below.empty()) return {base};
  return {base, base + below, base + below + "NOTES/"};
}

}  // namespace backup
