// The exchange file read back as a deposit: whatever the bytes, a file that reads as a
// deposit is written again from its entries and date, and that file reads as the same
// entries and date; no entry text holds a line end or a NUL byte, and every entry but the
// last has an amount.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "deposits/qif_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr int kLimit = 50;
  const deposits::QifDeposit first = deposits::ReadQifDeposit(bytes, kLimit);
  if (!first.ok) {
    KEVRA_REQUIRE(!first.reason.empty() && first.entries.empty(), "a refused file has a reason and no entry");
    return 0;
  }
  KEVRA_REQUIRE(!first.entries.empty(), "a deposit read has an entry");
  for (size_t i = 0; i < first.entries.size(); ++i) {
    const deposits::QifEntry& e = first.entries[i];
    KEVRA_REQUIRE(e.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "entry text is one line");
    KEVRA_REQUIRE(i + 1 == first.entries.size() || e.amount != 0, "only the last entry may lack an amount");
  }
  const std::string written = deposits::WriteQifDeposit(first.entries, first.date);
  const deposits::QifDeposit again = deposits::ReadQifDeposit(written, kLimit);
  KEVRA_REQUIRE(again.ok, "the written file reads");
  KEVRA_REQUIRE(again.entries == first.entries, "the written file reads as the same entries");
  KEVRA_REQUIRE(again.date == first.date, "the written file reads as the same date");
  return 0;
}
