// How a reader must give back the lines of a text file, written out here on their own so
// that a property can compare what a reader took with the bytes it was given: lines end at
// CR LF, LF or CR (a last line without its end counts), and a line counts as scrambled when
// its first character after the leading blanks is a control character, a blank or a code of
// 128 or more, each code of 128 or more then standing for itself less 96.
#pragma once

#include <string>
#include <vector>

namespace fuzz {

inline std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string Unscrambled(std::string line) {
  size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  if (first == line.size()) return line;
  const unsigned char c = static_cast<unsigned char>(line[first]);
  if (c > 32 && c < 128) return line;
  for (char& ch : line)
    if (static_cast<unsigned char>(ch) >= 128) ch = static_cast<char>(static_cast<unsigned char>(ch) - 96);
  return line;
}

}  // namespace fuzz
