// A file that could not be written because its folder is read-only or its disk is full: the
// user is told once per folder and cause, in the system's own terms, with what to do; the
// other files of that folder that meet the same cause are not announced again (their data
// stays in memory, as the callers keep it).
#pragma once

#include <string>

#include "platform/errors.h"

namespace frame {

struct FrameState;

// Whether the failure is of the folder (no permission, a read-only file system, no space).
bool FolderCannotTakeWrites(const platform::IoStatus& status);

// The message for `file` in `folder` failing with `status`.
std::string NotWritableMessage(const std::string& folder, const std::string& file, const platform::IoStatus& status);

// For a failure of the folder: shows the message the first time this folder fails in the run
// and returns true; false when it was already told (nothing is shown) or when the failure is
// of another kind (the caller reports that itself).
bool TellFolderNotWritable(FrameState& st, const std::string& path, const platform::IoStatus& status);

// Whether this folder was already told as not writable in this run.
bool FolderToldNotWritable(const FrameState& st, const std::string& path);

}  // namespace frame
