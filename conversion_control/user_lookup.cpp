/*
 * Finds a user's folder name by scanning the start of the user list for the length-prefixed user
 * name. LookUpDesktopUser gets the list's path from FindBelow, has ReadHead load a bounded part of
 * it, and searches that buffer in memory. No state is kept between calls, so a lookup reads the
 * list afresh.
 */
#include "conversion_control/user_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>

#include "platform/files.h"
#include "platform/paths.h"

namespace conversion_control {

namespace {

bool SameLetters(unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); }

// The first bytes of a file, at most `limit`; false when it cannot be read.
bool ReadHead(const std::string& path, size_t limit, std::string& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.resize(limit);
  size_t done = 0;
  // One read may return fewer bytes than asked for, so reading goes on until the limit or the end
  // of the file.
  while (done < limit) {
    const ssize_t n = ::read(fd, out.data() + done, limit - done);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return true;
}

}  // namespace

std::string FindBelow(const std::string& folder, const std::initializer_list<std::string>& parts) {
  std::string path = folder;
  for (const std::string& part : parts) {
    const std::string found = platform::FindFileNoCase(platform::WithTrailingSlash(path), part);
    path = found.empty() ? platform::JoinPath(path, part) : found;
  }
  return path;
}

int LookUpDesktopUser(const std::string& userName, const std::string& desktopFolder, std::string& userFolder) {
  userFolder.clear();
  if (!platform::FolderExists(desktopFolder)) return kNoDesktopFolder;
  const std::string users = FindBelow(desktopFolder, {"USERS.DAT"});
  if (!platform::FileExists(users)) return kNoDesktopFolder;
  std::string bytes;
  // An unreadable list gives the same status as a missing one.
  if (!ReadHead(users, kUsersExamined, bytes)) return kNoDesktopFolder;
  const size_t n = userName.size();
  // A single length byte cannot express a longer name.
  if (n > 255) return kUserNotListed;
  // Record boundaries are not tracked, so any byte may be the length: for "Ann", 3 A n n 2 X Y
  // matches at p = 0, at = 4, giving "XY".
  for (size_t p = 0; p + 1 + n <= bytes.size(); ++p) {
    if (static_cast<unsigned char>(bytes[p]) != n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i)
      same = SameLetters(static_cast<unsigned char>(bytes[p + 1 + i]), static_cast<unsigned char>(userName[i]));
    if (!same) continue;
    const size_t at = p + 1 + n;
    if (at >= bytes.size()) continue;
    const size_t m = static_cast<unsigned char>(bytes[at]);
    const std::string folder = bytes.substr(at + 1, m);
    // A folder name that would leave the desktop folder is no user's folder.
    if (!platform::IsSafeName(folder)) continue;
    userFolder = folder;
    return kUserFound;
  }
  return kUserNotListed;
}

}  // namespace conversion_control
