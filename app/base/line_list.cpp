/*
 * Bounds-checks signed line numbers and hands out function-static strings where the vector has no
 * such line.
 */
#include "base/line_list.h"

namespace base {

namespace {

// Shared by both writers: a later fallback empties the text an earlier reference still names.
std::string& Scratch() {
  static std::string scratch;
  scratch.clear();
  return scratch;
}

}  // namespace

const std::string& LineOrEmpty(const std::vector<std::string>& lines, int n) {
  static const std::string kEmpty;
  return n >= 0 && static_cast<size_t>(n) < lines.size() ? lines[static_cast<size_t>(n)] : kEmpty;
}

std::string& LineOrScratch(std::vector<std::string>& lines, int n) {
  return n >= 0 && static_cast<size_t>(n) < lines.size() ? lines[static_cast<size_t>(n)] : Scratch();
}

std::string& GrownLine(std::vector<std::string>& lines, int n) {
  if (n < 0) return Scratch();
  // Growth can reallocate, ending references taken earlier.
  if (static_cast<size_t>(n) >= lines.size()) lines.resize(static_cast<size_t>(n) + 1);
  return lines[static_cast<size_t>(n)];
}

}  // namespace base
