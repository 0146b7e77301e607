// The index FindClient looks codes up in: the list's last names and file names in the forms
// it compares them, sorted, so that a lookup costs a search instead of a pass over the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clients/list_column.h"

namespace clients {

// One key of a part: its text lies in the part's buffer; `head` is its first eight bytes as
// a number that orders as the bytes do, so that most comparisons are one of numbers.
struct LookupKey {
  uint64_t head = 0;
  uint32_t offset = 0, size = 0;
  int entry = 0;  // the list entry number
};

// The keys of one part sorted by key, then entry number, and the buffer that holds their
// texts one after another.
struct LookupPart {
  std::vector<LookupKey> keys;
  std::string texts;
  std::string_view Text(const LookupKey& k) const { return std::string_view(texts).substr(k.offset, k.size); }
  // The keys equal to `text`, or with `prefix` the keys that begin with it, as [first, last).
  std::pair<size_t, size_t> Find(std::string_view text, bool prefix) const;
};

// The first eight bytes of `key` as a number that orders as the bytes do (a shorter key's
// missing bytes count as 0, below every byte).
uint64_t KeyHead(std::string_view key);

class ClientLookupIndex {
 public:
  // Brings the index up to the columns: a part is made again only when its column changed
  // since it was made (the columns' stamps say so), never because it was read.
  void Follow(const ListColumn& lastNames, const ListColumn& files);

  // Each over the entries of its column (1..size - 1) whose key is not empty; the caller
  // keeps to the entries in use.
  // UCase(Trim(last name)).
  const LookupPart& LastNames() const { return lastNames_; }
  // The first eight characters of UCase(Trim(file name)).
  const LookupPart& FileHeads() const { return fileHeads_; }
  // UCase(Mid(file name, 2, 40)) of the file names that begin with "@".
  const LookupPart& InsurerFiles() const { return insurerFiles_; }

  // Whether a lookup by file name had better pass over the file names than make the index
  // first: while the file names' part is behind them, the first few lookups after a change do
  // (a pass costs a fraction of the sort, and the week's first info line at the start needs
  // one lookup); later ones make the part. False once the part is current.
  bool PassOverFiles(const ListColumn& files);
  static constexpr int kPassesBeforeIndex = 8;

  // How many times a part was made, for the tests that show it is not made again needlessly.
  uint64_t Builds() const { return builds_; }

 private:
  LookupPart lastNames_, fileHeads_, insurerFiles_;
  uint64_t lastNamesStamp_ = 0, filesStamp_ = 0;  // 0: not made yet (stamps start at 1)
  uint64_t passStamp_ = 0;  // the file names' stamp that the passes were counted for
  int passes_ = 0;
  uint64_t builds_ = 0;
};

}  // namespace clients
