#include "clients/client_lookup_index.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/text.h"

namespace clients {

namespace {

// The first eight bytes of a key as a number that orders as the bytes do (a shorter key's
// missing bytes count as 0, below every byte): two keys whose numbers differ compare as
// their numbers.
uint64_t HeadOf(const std::string& key) {
  uint64_t head = 0;
  const size_t n = key.size() < 8 ? key.size() : 8;
  for (size_t i = 0; i < 8; ++i)
    head = (head << 8) | (i < n ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

// The keys of one part while it is made: those of the unused entries (empty, most of a list
// that is far from full) apart from the others, each in entry order.
struct KeysMade {
  std::vector<LookupKey> empty, others;
  void Add(std::string key, int entry) { (key.empty() ? empty : others).push_back({std::move(key), entry}); }
  // The part: the empty keys first in entry order (already sorted), then the others sorted
  // by key, then entry number.
  // The others are sorted by their places, not moved about while sorted: they are in entry
  // order, so the lower place of two equal keys is the lower entry number. Each place is
  // sorted with the first eight bytes of its key as one number, in the order the bytes
  // compare: most keys (the file names' heads are eight bytes at most) differ there, and
  // only those that agree in them are compared whole.
  void Into(std::vector<LookupKey>& keys) {
    struct Place {
      uint64_t head;
      uint32_t at;
    };
    std::vector<Place> order(others.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = {HeadOf(others[i].key), i};
    std::sort(order.begin(), order.end(), [this](const Place& a, const Place& b) {
      if (a.head != b.head) return a.head < b.head;
      const int c = others[a.at].key.compare(others[b.at].key);
      return c != 0 ? c < 0 : a.at < b.at;
    });
    keys.clear();
    keys.reserve(empty.size() + others.size());
    std::move(empty.begin(), empty.end(), std::back_inserter(keys));
    for (const Place& p : order) keys.push_back(std::move(others[p.at]));
  }
};

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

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
    KeysMade made;
    made.empty.reserve(lastNames.size());
    for (size_t i = 1; i < lastNames.size(); ++i) {
      const std::string& name = lastNames[i];
      made.Add(Blank(name) ? std::string() : base::UCase(base::Trim(name)), static_cast<int>(i));
    }
    made.Into(lastNames_);
    lastNamesStamp_ = lastNames.Stamp();
    ++builds_;
  }
  if (filesStamp_ != files.Stamp()) {
    KeysMade heads, insurers;
    heads.empty.reserve(files.size());
    for (size_t i = 1; i < files.size(); ++i) {
      const std::string& f = files[i];
      heads.Add(Blank(f) ? std::string() : base::Left(base::UCase(base::Trim(f)), 8), static_cast<int>(i));
      if (!f.empty() && f[0] == '@') insurers.Add(base::UCase(base::Mid(f, 2, 40)), static_cast<int>(i));
    }
    heads.Into(fileHeads_);
    insurers.Into(insurerFiles_);
    filesStamp_ = files.Stamp();
    ++builds_;
  }
}

}  // namespace clients
