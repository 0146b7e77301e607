#include "clients/find_client.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "frame/screen.h"

namespace clients {

using namespace base;


namespace {

bool AskInsurer(frame::Screen& screen, const std::string& code) {
  return screen.MessageBox("Is " + code + " an insurance company?", "", frame::kMbYesNo) == frame::kAnswerYes;
}

using Keys = std::vector<LookupKey>;
using Range = std::pair<Keys::const_iterator, Keys::const_iterator>;

// The keys equal to `text`, or with `prefix` the keys that begin with it.
Range KeysOf(const Keys& keys, const std::string& text, bool prefix) {
  const auto first = std::lower_bound(keys.begin(), keys.end(), text,
                                      [](const LookupKey& k, const std::string& t) { return k.key < t; });
  auto last = first;
  while (last != keys.end() && (prefix ? last->key.compare(0, text.size(), text) == 0 : last->key == text)) ++last;
  return {first, last};
}

}  // namespace

// Looks as a pass over entries 1..count would: at each entry first the plain match, which
// ends the search, then the insurer's form, which ends it when the user agrees. Through the
// index that is: the lowest entry with a plain match, and before it, in entry order, the
// entries of the insurer's form.
void FindClient(ClientList& l, frame::Screen& screen, std::string& code, int16_t& index, int16_t fileNamesOnly) {
  // A list the start left for after the week's paint is read before it is searched.
  LoadPendingList(l);
  code = UCase(code);
  index = -1;
  // A lone "." would be a prefix search for nothing, which every entry fits.
  if (code.empty() || code == ".") return;
  ClientLookupIndex& x = l.lookup;
  x.Follow(l.ListLastNames, l.ListFiles);
  const int count = std::min<int>(l.ListCount, static_cast<int>(l.ListLastNames.size()) - 1);
  const bool prefix = code.back() == '.';
  const int j = Len(code) - (prefix ? 1 : 0);
  const std::string head = Left(code, j);
  std::vector<int> asks;
  const auto askInOrder = [&](int& found) {
    std::sort(asks.begin(), asks.end());
    for (const int i : asks)
      if (AskInsurer(screen, code)) {
        code = "@" + code;
        found = i;
        return true;
      }
    return false;
  };

  if (fileNamesOnly != 1) {
    // By last name: equal to the code (or beginning with it before a final "."), else the
    // same behind an "@", which is an insurer's.
    int plain = INT_MAX;
    for (auto [it, end] = KeysOf(x.LastNames(), head, prefix); it != end; ++it)
      if (it->entry <= count) plain = std::min(plain, it->entry);
    asks.clear();
    for (auto [it, end] = KeysOf(x.LastNames(), "@" + head, prefix); it != end; ++it)
      // An entry whose name begins with the code is a plain one, even when it is no match.
      if (it->entry < plain && it->entry <= count && Left(it->key, j) != head) asks.push_back(it->entry);
    int found = -1;
    if (askInOrder(found)) {
      index = static_cast<int16_t>(found);
      return;
    }
    if (plain != INT_MAX) {
      index = static_cast<int16_t>(plain);
      return;
    }
  }
  // By file name: its first eight characters, else an insurer's whole name behind its "@".
  const int files = std::min<int>(count, static_cast<int>(l.ListFiles.size()) - 1);
  int plain = INT_MAX;
  for (auto [it, end] = KeysOf(x.FileHeads(), Left(code, 8), false); it != end; ++it)
    if (it->entry <= files) plain = std::min(plain, it->entry);
  asks.clear();
  for (auto [it, end] = KeysOf(x.InsurerFiles(), code, false); it != end; ++it)
    if (it->entry < plain && it->entry <= files) asks.push_back(it->entry);
  int found = -1;
  if (askInOrder(found)) {
    index = static_cast<int16_t>(found);
    return;
  }
  if (plain != INT_MAX) index = static_cast<int16_t>(plain);
}

std::vector<int> EntriesWithFile(ClientList& l, const std::string& file) {
  ClientLookupIndex& x = l.lookup;
  const int count = std::min<int>(l.ListCount, static_cast<int>(l.ListFiles.size()) - 1);
  std::vector<int> entries;
  if (x.PassOverFiles(l.ListFiles)) {
    for (int i = 1; i <= count; ++i)
      if (l.ListFiles[static_cast<size_t>(i)] == file) entries.push_back(i);
    return entries;
  }
  x.Follow(l.ListLastNames, l.ListFiles);
  // Equal names have equal heads: the head's entries hold every one of them.
  for (auto [it, end] = KeysOf(x.FileHeads(), Left(UCase(Trim(file)), 8), false); it != end; ++it)
    if (it->entry <= count && l.ListFiles[static_cast<size_t>(it->entry)] == file) entries.push_back(it->entry);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace clients
