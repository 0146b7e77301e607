// Shared values of the text viewer that the main window does not hold.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

struct ViewerState {
  // Length of the text when it was last loaded or saved.
  int TextEditSavedLength = 0;
  // File names to back up at the next backup, each followed by chr(200).
  std::string BackupList;
};

}  // namespace frame
