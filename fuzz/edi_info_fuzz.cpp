// The EDI provider file: what a read takes, written in the 400-line layout and read again,
// gives the same tables and the same text; a file of 400 lines or more is written back as
// its first 400 lines, byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include "claims/edi_table.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  claims::EdiTables read;
  const bool whole = claims::TakeEdiFileText(read, bytes);
  for (const std::string& value : read.table)
    KEVRA_REQUIRE(value.find_first_of("\r\n") == std::string::npos, "a value is one line");
  for (const std::string& value : read.numbers)
    KEVRA_REQUIRE(value.find_first_of("\r\n") == std::string::npos, "a number is one line");
  const std::string written = claims::EdiFileText(read);
  const std::vector<std::string> lines = platform::SplitLines(bytes);
  KEVRA_REQUIRE(whole == (lines.size() >= static_cast<size_t>(claims::kEdiFileLines)), "a whole file is told apart");
  if (whole) {
    const std::vector<std::string> first(lines.begin(), lines.begin() + claims::kEdiFileLines);
    KEVRA_REQUIRE(written == platform::JoinLinesCrLf(first), "a whole file is written back as its 400 lines");
  }
  claims::EdiTables again;
  KEVRA_REQUIRE(claims::TakeEdiFileText(again, written), "the written file is whole");
  KEVRA_REQUIRE(again == read, "the tables read back unchanged");
  KEVRA_REQUIRE(claims::EdiFileText(again) == written, "the text is written again the same");
  return 0;
}
