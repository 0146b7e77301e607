/*
 * Derives the key by cutting first and trimming second, so blanks exposed by the cut go too.
 */
#include "base/handheld_user_key.h"

namespace base {

std::string HandheldUserKey(const std::string& folderName) {
  std::string key = folderName.substr(0, 8);
  const size_t first = key.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return key.substr(first, key.find_last_not_of(' ') - first + 1);
}

}  // namespace base
