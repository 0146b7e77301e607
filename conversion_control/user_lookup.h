// The desktop software's user list USERS.DAT and the paths of a user's files.
#pragma once

#include <initializer_list>
#include <string>

namespace conversion_control {

// Statuses of the lookup (returned as decimal text by the control's method).
constexpr int kUserFound = 0;
constexpr int kUserNotListed = 10;
constexpr int kNoDesktopFolder = 35;

// Only the first 32,767 bytes of USERS.DAT are searched.
constexpr size_t kUsersExamined = 32767;

// Looks up `userName` (letter case ignored) in `desktopFolder`/USERS.DAT: a length byte n
// and the n bytes of the name, directly followed by the folder name in the same form. A hit
// counts only when its folder name can be a path component; otherwise the search goes on.
// `userFolder` is empty unless the result is 0. 35: no such folder or no USERS.DAT in it.
int LookUpDesktopUser(const std::string& userName, const std::string& desktopFolder, std::string& userFolder);

// The existing file below `folder` along `parts` (each found whatever its letter case), or
// the path as spelt where a part does not exist.
std::string FindBelow(const std::string& folder, const std::initializer_list<std::string>& parts);

}  // namespace conversion_control
