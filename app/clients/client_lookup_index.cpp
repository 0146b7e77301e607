#include "clients/client_lookup_index.h"

#include <algorithm>

#include "base/text.h"

namespace clients {

namespace {

// Keys come in entry order. The empty keys of the unused entries, most of a list that is
// far from full, sort first in that same order, so only the others need sorting.
void SortKeys(std::vector<LookupKey>& keys) {
  const auto others =
      std::stable_partition(keys.begin(), keys.end(), [](const LookupKey& k) { return k.key.empty(); });
  std::sort(others, keys.end(), [](const LookupKey& a, const LookupKey& b) {
    const int c = a.key.compare(b.key);
    return c != 0 ? c < 0 : a.entry < b.entry;
  });
}

}  // namespace

bool ClientLookupIndex::PassOverFiles(const ListColumn& files) {
  if (filesStamp_ == files.Stamp()) return false;
  if (passStamp_ != files.Stamp()) {
    passStamp_ = files.Stamp();
    passes_ = 0;
  }
  return ++passes_ <= kPassesBeforeIndex;
}

void ClientLookupIndex::Follow(const ListColumn& lastNames, const ListColumn& files) {
  if (lastNamesStamp_ != lastNames.Stamp()) {
    lastNames_.clear();
    lastNames_.reserve(lastNames.size());
    for (size_t i = 1; i < lastNames.size(); ++i)
      lastNames_.push_back({base::UCase(base::Trim(lastNames[i])), static_cast<int>(i)});
    SortKeys(lastNames_);
    lastNamesStamp_ = lastNames.Stamp();
    ++builds_;
  }
  if (filesStamp_ != files.Stamp()) {
    fileHeads_.clear();
    insurerFiles_.clear();
    fileHeads_.reserve(files.size());
    for (size_t i = 1; i < files.size(); ++i) {
      const std::string& f = files[i];
      fileHeads_.push_back({base::Left(base::UCase(base::Trim(f)), 8), static_cast<int>(i)});
      if (!f.empty() && f[0] == '@') insurerFiles_.push_back({base::UCase(base::Mid(f, 2, 40)), static_cast<int>(i)});
    }
    SortKeys(fileHeads_);
    SortKeys(insurerFiles_);
    filesStamp_ = files.Stamp();
    ++builds_;
  }
}

}  // namespace clients
