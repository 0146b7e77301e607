// Shared values of the text viewer that the main window does not hold.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/text.h"

namespace frame {

struct ViewerState {
  // Length of the text when it was last loaded or saved.
  int TextEditSavedLength = 0;
  // File names to back up at the next backup, each followed by chr(200).
  std::string BackupList;

  // Makes `list` the files of the next backup: a user's own list, or the one put back after
  // a walk that went through other users' lists.
  void UseBackupList(std::string list) { BackupList = std::move(list); }
  // A list that was never set becomes chr(200): a list that names no file yet.
  void StartBackupList() {
    if (BackupList.empty()) BackupList = base::Chr(200);
  }
  // A list that starts with chr(200) (an empty first entry) loses it, so a walk starts at a name.
  void DropLeadingBackupMark() {
    if (BackupList.compare(0, 1, base::Chr(200)) == 0) BackupList.erase(0, 1);
  }
  // Names a file for the next backup: appends it and chr(200) unless the list holds it
  // already (in any letter case).
  void AddToBackupList(const std::string& name) {
    const std::string mark = base::Chr(200);
    if (base::UCase(mark + BackupList).find(base::UCase(mark + name + mark)) == std::string::npos)
      BackupList += name + mark;
  }
};

}  // namespace frame
