/*
 * Turns a write that failed for lack of permission or disk space into one message box per folder.
 * TellFolderNotWritable passes over other failures, looks the folder up in the list kept on
 * FrameState, and adds it there when it is new.
 */
#include "frame/write_failure.h"

#include <algorithm>

#include "frame/frame_state.h"

namespace frame {

namespace {

// Keeps the closing slash: "/data/a.txt" gives "/data/", and a bare "a.txt" gives "./". The result
// is the key of the told list, so folders are matched as plain text.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool FolderCannotTakeWrites(const platform::IoStatus& status) {
  return !status && (status.error == platform::kErrPermissionDenied || status.error == platform::kErrDiskFull);
}

std::string NotWritableMessage(const std::string& folder, const std::string& file, const platform::IoStatus& status) {
  if (status.error == platform::kErrDiskFull)
    return "The disk of the folder " + folder + " is full: " + file +
           " and the other files there cannot be saved; until they are, the changes are not on disk. "
           "Free some space on that disk (see 'df -h' or the file manager) and save again.";
  // Any status other than a full disk ends here, so FolderCannotTakeWrites has to be checked
  // first.
  return "The folder " + folder + " or its files are read-only: " + file +
         " and the other files there cannot be saved; until they are, the changes are not on disk. "
         "Give yourself write permission on the folder and its files (for example: chmod -R u+w '" +
         folder + "'), or move the practice to a folder you can write to, and save again.";
}

bool FolderToldNotWritable(const FrameState& st, const std::string& path) {
  const std::string folder = FolderOf(path);
  const auto& told = st.FoldersToldNotWritable;
  return std::find(told.begin(), told.end(), folder) != told.end();
}

bool TellFolderNotWritable(FrameState& st, const std::string& path, const platform::IoStatus& status) {
  if (!FolderCannotTakeWrites(status)) return false;
  if (FolderToldNotWritable(st, path)) return false;
  const std::string folder = FolderOf(path);
  // Recorded before the box opens, so a further failure in this folder meanwhile is not announced
  // again.
  st.FoldersToldNotWritable.push_back(folder);
  st.screen->MessageBox(NotWritableMessage(folder, NameOf(path), status), "KEVRA",
                        kMbOk | static_cast<int>(kMbIconExclamation));
  return true;
}

}  // namespace frame
