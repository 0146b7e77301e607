// The line cipher: a line that EncryptLine reports as carried unscrambles to itself, and a
// line a writer stores (StoreLine true) reads back as typed and is never taken for a line
// scrambled another way.
#include <cstdint>
#include <string>

#include "frame/line_cipher.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int16_t level = static_cast<int16_t>(data[0] % 5);
  std::string line = fuzz::Bytes(data + 1, size - 1);
  // A line of a text file holds no line end.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';

  std::string scrambled = line;
  if (frame::EncryptLine(level, scrambled)) {
    KEVRA_REQUIRE(frame::ReadsBackAs(scrambled, line), "a carried line unscrambles to itself");
  }
  std::string stored = line;
  if (frame::StoreLine(level, stored)) {
    KEVRA_REQUIRE(frame::ReadsBackAs(stored, line), "a stored line reads back as typed");
    KEVRA_REQUIRE(!frame::FailsToDecode(stored), "a stored line decodes to text");
    if (level >= 2 && stored != line) {
      KEVRA_REQUIRE(frame::IsScrambledLine(stored), "a scrambled line is recognised");
    }
  }
  // Unscrambling never fails and a plain line stays as it is.
  std::string plain = line;
  frame::DecryptLine(plain);
  if (!frame::IsScrambledLine(line)) {
    KEVRA_REQUIRE(plain == line, "a plain line is left untouched");
  }
  return 0;
}
