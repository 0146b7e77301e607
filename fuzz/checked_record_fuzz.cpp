// The record check's reader of client, insurer and list files into the working copy: what it
// reads, stored the way the client-file writer stores a record (lines 1..188, then element 0;
// a list line by line), reads back the same. Lines that no stored form can keep as typed are
// the writer's to tell, and are left out of the property.
#include <cstdint>
#include <string>
#include <vector>

#include "clients/client_file_open.h"
#include "clients/client_record.h"
#include "frame/line_cipher.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

constexpr int kRecordLast = clients::kClientFileLines;

// The working copy as the check leaves it after reading (the elements the file did not fill
// emptied up to 189).
std::vector<std::string> Checked(const std::vector<std::string>& lines, bool insurer, int16_t subMode, int& n) {
  std::vector<std::string> el(3002, "stale");
  n = clients::ReadCheckedLines(lines, insurer, subMode, el);
  for (int k = n; k <= kRecordLast; ++k) el[static_cast<size_t>(k)].clear();
  return el;
}

bool Stored(std::string& line) { return frame::StoreLine(0, line); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = platform::SplitLines(fuzz::Bytes(data, size));
  for (bool insurer : {false, true}) {
    int n = 0;
    const std::vector<std::string> first = Checked(lines, insurer, clients::kSubRecord, n);
    KEVRA_REQUIRE(n >= 1 && n <= kRecordLast, "the read ends inside the record");
    std::vector<std::string> file;
    bool kept = true;
    for (int k = 1; k <= kRecordLast; ++k) {
      std::string line = first[static_cast<size_t>(k == kRecordLast ? 0 : k)];
      kept = Stored(line) && kept;
      file.push_back(line);
    }
    if (!kept) continue;
    int again = 0;
    const std::vector<std::string> back = Checked(file, insurer, clients::kSubRecord, again);
    for (int k = 0; k <= kRecordLast; ++k)
      KEVRA_REQUIRE(back[static_cast<size_t>(k)] == first[static_cast<size_t>(k)], "a stored record reads back the same");
  }
  int n = 0;
  const std::vector<std::string> list = Checked(lines, false, clients::kSubListFile, n);
  std::vector<std::string> file;
  for (int k = 1; k < n; ++k) {
    std::string line = list[static_cast<size_t>(k)];
    if (!Stored(line)) return 0;
    file.push_back(line);
  }
  int again = 0;
  const std::vector<std::string> back = Checked(file, false, clients::kSubListFile, again);
  KEVRA_REQUIRE(again == n, "a stored list reads back to the same length");
  for (int k = 1; k < n; ++k)
    KEVRA_REQUIRE(back[static_cast<size_t>(k)] == list[static_cast<size_t>(k)], "a stored list reads back the same");
  return 0;
}
