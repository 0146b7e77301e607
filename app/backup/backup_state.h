// What the backup keeps in the program's state beyond one call: the hook through which a
// test makes a copy fail as a full or missing disk would.
#pragma once

#include <functional>
#include <string>

#include "platform/errors.h"

namespace backup {

struct BackupState {
  // Asked before each copy to the backup or back from it; a failed status stands for the
  // copy's own failure. Unset: every copy is tried for real.
  std::function<platform::IoStatus(const std::string& from, const std::string& to)> CopyFault;
  // Asked before each rename of a restore's staged file over its target, with the number of
  // renames done; a failed status stands for the rename's failure.
  std::function<platform::IoStatus(int renamed)> RenameFault;
};

}  // namespace backup
