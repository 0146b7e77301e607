#include "clients/find_client.h"

#include <algorithm>
#include <climits>
#include <string_view>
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

// Calls `each(key)` for the keys of `part` equal to `text`, or with `prefix` those that
// begin with it.
template <class Each>
void ForKeys(const LookupPart& part, std::string_view text, bool prefix, Each&& each) {
  const auto [first, last] = part.Find(text, prefix);
  for (size_t k = first; k < last; ++k) each(part.keys[k]);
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
    const LookupPart& names = x.LastNames();
    ForKeys(names, head, prefix, [&](const LookupKey& k) {
      if (k.entry <= count) plain = std::min(plain, k.entry);
    });
    asks.clear();
    ForKeys(names, "@" + head, prefix, [&](const LookupKey& k) {
      // An entry whose name begins with the code is a plain one, even when it is no match.
      if (k.entry < plain && k.entry <= count && names.Text(k).substr(0, head.size()) != head) asks.push_back(k.entry);
    });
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
  ForKeys(x.FileHeads(), std::string_view(code).substr(0, 8), false, [&](const LookupKey& k) {
    if (k.entry <= files) plain = std::min(plain, k.entry);
  });
  asks.clear();
  ForKeys(x.InsurerFiles(), code, false, [&](const LookupKey& k) {
    if (k.entry < plain && k.entry <= files) asks.push_back(k.entry);
  });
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
  // Equal names have equal heads: the head's entries hold every one of them. A blank name
  // has no key in the index and is found by a pass.
  const std::string fileHead = Left(UCase(Trim(file)), 8);
  if (fileHead.empty()) {
    for (int i = 1; i <= count; ++i)
      if (l.ListFiles[static_cast<size_t>(i)] == file) entries.push_back(i);
    return entries;
  }
  ForKeys(x.FileHeads(), fileHead, false, [&](const LookupKey& k) {
    if (k.entry <= count && l.ListFiles[static_cast<size_t>(k.entry)] == file) entries.push_back(k.entry);
  });
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace clients
