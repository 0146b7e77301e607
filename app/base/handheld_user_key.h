// The user key of the handheld database: every table keeps each desktop user's rows apart by
// it. Both the conversion control and the program's handheld link take it from here.
#pragma once

#include <string>

namespace base {

// The first 8 characters of the user's desktop folder name, without blanks at either end.
// Paths use the whole folder name; only the key is cut.
std::string HandheldUserKey(const std::string& folderName);

}  // namespace base
