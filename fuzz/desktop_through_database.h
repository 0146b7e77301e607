// What the handheld database gives back of a desktop file that went through it: its
// categories without "Unfiled", each index once, in ascending order, and the name of the file
// it replaces. Shared by the desktop-file fuzz targets.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "conversion_control/desktop_file.h"
#include "conversion_control/schema.h"

namespace fuzz_support {

inline conversion_control::DesktopFile ThroughTheDatabase(conversion_control::DesktopFile f,
                                                          const std::string& datPath) {
  std::vector<conversion_control::CategoryEntry> kept;
  for (const auto& c : f.categories) {
    bool seen = c.index == 0;
    for (const auto& k : kept) seen = seen || k.index == c.index;
    if (!seen) kept.push_back(c);
  }
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  f.categories = kept;
  f.fileName.clear();
  for (char c : datPath) f.fileName += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

}  // namespace fuzz_support
