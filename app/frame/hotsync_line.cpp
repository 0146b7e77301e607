#include "frame/hotsync_line.h"

#include "base/text.h"
#include "frame/password.h"

namespace frame {

using namespace base;

int NthComma(std::string_view line67, int n) {
  int pos = 0;
  for (int k = 0; k < n; ++k) {
    pos = InStr(pos + 1, line67, ",");
    if (pos == 0) return 0;
  }
  return pos;
}

std::array<int, 9> HotsyncCommas(std::string_view line67) {
  std::array<int, 9> c{};
  for (int k = 1; k <= 8; ++k) {
    c[static_cast<size_t>(k)] = InStr(c[static_cast<size_t>(k - 1)] + 1, line67, ",");
    // Going on from 0 would search from position 1 again and find the first comma a second time.
    if (c[static_cast<size_t>(k)] == 0) break;
  }
  return c;
}

bool HotsyncField(std::string_view line67, int k, std::string& out) {
  out.clear();
  if (k < 1 || k > 8) return false;
  const std::array<int, 9> c = HotsyncCommas(line67);
  const int from = c[static_cast<size_t>(k - 1)];
  if (k > 1 && from == 0) return false;
  const int to = c[static_cast<size_t>(k)];
  // In "a,bc,d" field 2 lies between commas at 2 and 5: 5 - 2 - 1 = 2 characters from position 3,
  // "bc".
  out = to > 0 ? Mid(line67, from + 1, to - from - 1) : Mid(line67, from + 1);
  return true;
}

HotsyncValues ParseHotsyncLine(std::string_view line67) {
  HotsyncValues v;
  for (int k = 1; k <= 7; ++k) HotsyncField(line67, k, v.fields[static_cast<size_t>(k)]);
  if (!ReadSecurityField(line67, v.level, v.digest)) {
    v.level = 0;
    v.digest = 0;
  }
  return v;
}

std::string RebuildHotsyncLine(std::string_view oldLine, const HotsyncValues& values) {
  std::string line;
  for (int k = 1; k <= 7; ++k) line += values.fields[static_cast<size_t>(k)] + ",";

  int16_t oldLevel = 0;
  int32_t oldDigest = 0;
  const bool oldField = ReadSecurityField(oldLine, oldLevel, oldDigest);
  int16_t level = values.level;
  if (level < 0 || level > 4) level = oldField && oldLevel >= 0 && oldLevel <= 4 ? oldLevel : 0;
  // An out-of-range level has already become the old one here, so it too can keep the old text.
  if (oldField && values.digest == -1 && level == oldLevel && oldDigest == -1) {
    std::string kept;
    HotsyncField(oldLine, 8, kept);
    return line + kept + ",";
  }
  return line + SecurityFieldText(level, values.digest) + ",";
}

}  // namespace frame
