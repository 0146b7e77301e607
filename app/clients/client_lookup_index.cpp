#include "clients/client_lookup_index.h"

#include <algorithm>
#include <cstdint>

namespace clients {

uint64_t KeyHead(std::string_view key) {
  uint64_t head = 0;
  const size_t n = key.size() < 8 ? key.size() : 8;
  for (size_t i = 0; i < 8; ++i)
    head = (head << 8) | (i < n ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

namespace {

// Whether key `a` of `part` comes before the text `b` whose head is `bHead`.
bool KeyBefore(const LookupPart& part, const LookupKey& a, uint64_t bHead, std::string_view b) {
  if (a.head != bHead) return a.head < bHead;
  return part.Text(a) < b;
}

// Builds a part: keys added in entry order, one buffer for their texts, upper-cased as they
// are copied in; an empty key is left out (no lookup asks for one).
class PartMaker {
 public:
  explicit PartMaker(LookupPart& part) : part_(part) {
    part_.keys.clear();
    part_.texts.clear();
  }
  void Add(std::string_view text, int entry) {
    if (text.empty()) return;
    const size_t at = part_.texts.size();
    part_.texts.append(text);
    for (size_t i = at; i < part_.texts.size(); ++i) {
      char& c = part_.texts[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    part_.keys.push_back({KeyHead(std::string_view(part_.texts).substr(at)), static_cast<uint32_t>(at),
                          static_cast<uint32_t>(text.size()), entry});
  }
  // Sorts by key, then entry number. Most keys differ in their heads; only those that agree
  // in them are compared whole.
  void Finish() {
    const LookupPart& p = part_;
    std::sort(part_.keys.begin(), part_.keys.end(), [&p](const LookupKey& a, const LookupKey& b) {
      if (a.head != b.head) return a.head < b.head;
      const int c = p.Text(a).compare(p.Text(b));
      return c != 0 ? c < 0 : a.entry < b.entry;
    });
  }

 private:
  LookupPart& part_;
};

std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::pair<size_t, size_t> LookupPart::Find(std::string_view text, bool prefix) const {
  const uint64_t head = KeyHead(text);
  const auto first = std::lower_bound(keys.begin(), keys.end(), text, [&](const LookupKey& k, std::string_view t) {
    return KeyBefore(*this, k, head, t);
  });
  auto last = first;
  while (last != keys.end() && (prefix ? Text(*last).substr(0, text.size()) == text : Text(*last) == text)) ++last;
  return {static_cast<size_t>(first - keys.begin()), static_cast<size_t>(last - keys.begin())};
}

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
    PartMaker made(lastNames_);
    for (size_t i = 1; i < lastNames.size(); ++i) made.Add(Trimmed(lastNames[i]), static_cast<int>(i));
    made.Finish();
    lastNamesStamp_ = lastNames.Stamp();
    ++builds_;
  }
  if (filesStamp_ != files.Stamp()) {
    PartMaker heads(fileHeads_), insurers(insurerFiles_);
    for (size_t i = 1; i < files.size(); ++i) {
      const std::string& f = files[i];
      if (f.empty()) continue;
      heads.Add(Trimmed(f).substr(0, 8), static_cast<int>(i));
      if (f[0] == '@') insurers.Add(std::string_view(f).substr(1, 40), static_cast<int>(i));
    }
    heads.Finish();
    insurers.Finish();
    filesStamp_ = files.Stamp();
    ++builds_;
  }
}

}  // namespace clients
