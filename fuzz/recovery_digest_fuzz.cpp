// The installation's recovery digest: whatever the file holds, a digest taken from it is one
// of a set password (300 or more); a first line of decimal digits alone (leading blanks
// allowed) gives its number, up to the largest digest, exactly when it is 300 or more; a
// first line that does not begin with a number gives none, whatever the lines after it say.
#include <cstdint>
#include <limits>
#include <string>

#include "app_state.h"
#include "as_read.h"
#include "frame/password.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  KEVRA_REQUIRE(platform::ReplaceFile(fuzz::Folder() + frame::kRecoveryDigestFile, bytes), "the file is written");
  AppState st;
  st.settings.ProgramFolder = fuzz::Folder();
  st.security.RecoveryDigest = 12345;  // a digest from before must not survive the load
  frame::LoadRecoveryDigest(st);
  const auto& digest = st.security.RecoveryDigest;
  if (digest) KEVRA_REQUIRE(*digest >= 300, "a digest is one of a set password");

  const std::vector<std::string> lines = fuzz::LinesOf(bytes);
  const std::string first = lines.empty() ? std::string() : lines[0];
  const size_t start = first.find_first_not_of(" \t");
  const std::string number = start == std::string::npos ? std::string() : first.substr(start);
  if (number.empty() || std::string("0123456789+-.&").find(number[0]) == std::string::npos) {
    KEVRA_REQUIRE(!digest, "a first line without a number gives no digest");
    return 0;
  }
  if (number.find_first_not_of("0123456789") != std::string::npos) return 0;
  // The digits as a number, held at the largest digest.
  const int64_t most = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (char c : number) value = std::min<int64_t>(most + 1, value * 10 + (c - '0'));
  if (value < 300) {
    KEVRA_REQUIRE(!digest, "a number below 300 is no digest");
  } else {
    KEVRA_REQUIRE(digest && *digest == std::min(value, most), "the digits of the first line are the digest");
  }
  return 0;
}
