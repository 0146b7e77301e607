// The client record of the default-fee update: whatever a file holds, a record that the
// writer accepts reads back unchanged from the bytes written, and the update changes no
// line but the fee lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "intake_fees/default_fees.h"
#include "platform/files.h"

namespace {

bool IsFeeLine(size_t n) { return (n >= 38 && n <= 48) || (n >= 111 && n <= 116); }

frame::Settings ChangedDefaults() {
  frame::Settings s;
  for (int n = 27; n <= 37; ++n) {
    s.UserDataCopy[static_cast<size_t>(n)] = "80";
    s.UserData[static_cast<size_t>(n)] = n % 2 ? "90" : "90*";
  }
  for (int n = 59; n <= 64; ++n) {
    s.UserDataCopy[static_cast<size_t>(n)] = "Proc@0";
    s.UserData[static_cast<size_t>(n)] = "Proc@45";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> record = intake_fees::RecordFromFileLines(platform::SplitLines(bytes));
  if (record.size() != 190) std::abort();

  for (int16_t level : {int16_t{0}, int16_t{2}}) {
    std::vector<std::string> lines;
    if (!intake_fees::FileLinesFromRecord(record, level, lines)) continue;
    if (lines.size() != 189) std::abort();
    const std::vector<std::string> back =
        intake_fees::RecordFromFileLines(platform::SplitLines(platform::JoinLinesCrLf(lines)));
    if (back != record) std::abort();
  }

  static const frame::Settings defaults = ChangedDefaults();
  std::vector<std::string> updated = record;
  intake_fees::UpdateFeeLines(defaults, updated);
  if (updated.size() != record.size()) std::abort();
  for (size_t n = 0; n < record.size(); ++n)
    if (!IsFeeLine(n) && updated[n] != record[n]) std::abort();
  return 0;
}
