// Settings line 67: what a line holds, rebuilt and read again, is the same (field 8 of no
// password reads back as no digest), and a rebuilt line rebuilds to the same values.
#include <cstdint>
#include <string>

#include "frame/hotsync_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line = fuzz::Bytes(data, size);
  const frame::HotsyncValues v = frame::ParseHotsyncLine(line);
  const std::string rebuilt = frame::RebuildHotsyncLine(line, v);
  const frame::HotsyncValues again = frame::ParseHotsyncLine(rebuilt);
  for (size_t k = 1; k <= 7; ++k) KEVRA_REQUIRE(again.fields[k] == v.fields[k], "fields 1 to 7 as they were");
  const int16_t level = v.level >= 0 && v.level <= 4 ? v.level : 0;
  KEVRA_REQUIRE(again.level == level, "the level, or the one in force");
  KEVRA_REQUIRE(again.digest == v.digest || (v.digest == -1 && again.digest == 0), "the digest");
  const frame::HotsyncValues third = frame::ParseHotsyncLine(frame::RebuildHotsyncLine(rebuilt, again));
  KEVRA_REQUIRE(third.fields == again.fields && third.level == again.level && third.digest == again.digest,
                "a rebuilt line rebuilds to the same values");
  return 0;
}
