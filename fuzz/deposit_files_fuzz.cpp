// The deposit files of a year: whatever the index and data file hold, every day that loads
// saves into a fresh pair of files from which it loads back the same checks. The input is
// the index (its first 2,196 bytes, or all of it when shorter) followed by the data file.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "deposits/deposit_store.h"
#include "frame/silent_screen.h"
#include "platform/files.h"

namespace {

std::string MakeFolder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/kevra_fuzz_deposits_XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern + "/";
}

// The two folders of the run, removed when the process ends.
struct Folders {
  std::string paths[2] = {MakeFolder(), MakeFolder()};
  ~Folders() {
    std::error_code ec;
    for (const std::string& p : paths) std::filesystem::remove_all(p, ec);
  }
};

const std::string& Folder(int n) {
  static const Folders folders;
  return folders.paths[n];
}

std::vector<deposits::StoredCheck> Load(deposits::DepositStore& s, frame::Screen& screen, const std::string& folder,
                                        int16_t month, int16_t day) {
  int16_t count = 1, year = 2004;
  deposits::LoadDayChecks(s, screen, folder, count, month, day, year);
  std::vector<deposits::StoredCheck> v;
  for (int i = 1; i < count; ++i) v.push_back({s.CheckAmounts[static_cast<size_t>(i)], s.CheckTexts[static_cast<size_t>(i)]});
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min<size_t>(bytes.size(), deposits::kIndexBytes);
  frame::SilentScreen& screen = frame::SilentScreen::Instance();
  const std::string& in = Folder(0);
  const std::string& out = Folder(1);
  if (!platform::ReplaceFile(in + "checks04.dir", bytes.substr(0, split))) std::abort();
  if (!platform::ReplaceFile(in + "checks04.dat", bytes.substr(split))) std::abort();
  std::error_code ec;
  std::filesystem::remove(out + "checks04.dir", ec);
  std::filesystem::remove(out + "checks04.dat", ec);

  deposits::DepositStore read, written;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t d = 1; d <= (m == 2 ? 29 : 31); ++d) {
      const std::vector<deposits::StoredCheck> first = Load(read, screen, in, m, d);
      if (first.empty()) continue;
      std::vector<deposits::StoredCheck> expected;
      bool finite = true;
      for (const auto& c : first) {
        if (!std::isfinite(c.amount)) finite = false;
        // Amounts are stored with 15 significant digits; checks of amount 0 are not stored.
        const double stored = base::Val(base::StrNum(c.amount));
        if (stored != 0) expected.push_back({stored, c.text});
      }
      if (!finite) continue;
      for (size_t i = 0; i < first.size(); ++i) {
        written.CheckAmounts[i + 1] = first[i].amount;
        written.CheckTexts[i + 1] = first[i].text;
      }
      int16_t year = 2004;
      const auto saved = deposits::SaveDayBlock(written, screen, out, 1, m, d, year,
                                                static_cast<int16_t>(first.size() - 1), false);
      if (!saved.io) {
        // Only a block that grew past the day's limit may be refused.
        if (deposits::EncodeDayBlock(expected).size() <= static_cast<size_t>(deposits::kMaxBlockLength)) std::abort();
        continue;
      }
      if (saved.written != !expected.empty()) std::abort();
      // Read back through the store that wrote, and from the files alone.
      if (Load(written, screen, out, m, d) != expected) std::abort();
      deposits::DepositStore fresh;
      if (Load(fresh, screen, out, m, d) != expected) std::abort();
    }
  return 0;
}
