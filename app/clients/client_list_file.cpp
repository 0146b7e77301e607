#include "clients/client_list_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "handheld_link/sync_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "clients/address_book.h"
#include "frame/protocol.h"
#include "handheld_link/pilot_data.h"
#include "clients/find_client.h"
#include "clients/list_order.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"
#include "frame/settings.h"

namespace clients {

using namespace base;


const char* const kDemoSampleCode = "SAMPLE";

std::string ClientListPath(const frame::Settings& settings) {
  return settings.DataFolder + settings.ClientTerm + "s.lst";
}

std::string MakeComboItem(const std::string& listLine, const std::string& fileName) {
  if (Left(listLine, 1) == "@") return listLine + "=" + fileName;
  return " " + LTrim(listLine) + "=" + fileName;
}

size_t ComboItemSeparator(const std::string& item) {
  const size_t eq = item.rfind('=');
  return eq == std::string::npos ? 0 : eq + 1;
}

void StoreListEntry(ClientList& l, int i, std::string listLine, std::string fileName) {
  std::string& entry = listLine;
  size_t end = entry.find(',');
  if (end == std::string::npos) end = entry.find(' ');
  if (end == std::string::npos) {
    end = entry.size();
    entry += ",";
  }
  l.ListFiles.Set(static_cast<size_t>(i), std::move(fileName));
  l.ListLastNames.Set(static_cast<size_t>(i), entry.substr(0, end));
  l.ListEntries[static_cast<size_t>(i)] = std::move(entry);
}

void RebuildListArrays(ClientList& l) {
  const int count = std::min(l.ListCount, static_cast<int>(l.cboClients.size()));
  for (int i = 1; i <= count; ++i) {
    const std::string s = LTrim(l.cboClients[static_cast<size_t>(i - 1)]);
    // The list line ends at the last "=", as the list file reader splits it (names may hold
    // "=", file names never do); the last name at the first comma, else the first blank.
    int e = static_cast<int>(ComboItemSeparator(s));
    if (e == 0) e = Len(s) + 1;
    int c = InStr(s, ",");
    if (c == 0) c = InStr(s, " ");
    if (c == 0) c = Len(s) + 1;
    l.ListFiles.Set(static_cast<size_t>(i), Mid(s, e + 1, 200));
    l.ListEntries[static_cast<size_t>(i)] = Left(s, e - 1);
    l.ListLastNames.Set(static_cast<size_t>(i), Left(s, c - 1));
  }
}

namespace {

void SetAsideDemoSample(frame::FrameState& st, ClientList& l) {
  const std::string folder = st.settings.DataFolder;
  const std::string code = kDemoSampleCode;
  if (!platform::FileExists(folder + code + ".PAT")) st.SetFileError(frame::FileErrorCode::kFailed);
  if (!platform::RenameNoReplace(platform::ResolvePath(folder + code + ".pat"), folder + code + "~.pat"))
    st.SetFileError(frame::FileErrorCode::kFailed);
  std::string find = code;
  int16_t index = -1;
  FindClient(l, *st.screen, find, index, 1);
  if (index > 0 && index <= l.ListCount) l.ListFiles.Set(index, code + "~");
}

}  // namespace

namespace {

// An item's place in the sort: its first eight folded bytes as a number, the first byte
// highest and a shorter item filled with zero bytes, and where its whole folded key lies in
// the keys' one buffer. Items whose numbers differ are ordered by them as CompareComboItems
// orders them; only ties compare the rest of the keys.
struct SortKey {
  uint64_t head = 0;
  uint32_t offset = 0, size = 0, index = 0;
};

// `size` bytes from `in` to `out` with the ASCII capitals made small, in a loop the compiler
// can run many bytes at a time.
void FoldBytes(const char* in, size_t size, char* out) {
  const auto* from = reinterpret_cast<const unsigned char*>(in);
  auto* to = reinterpret_cast<unsigned char*>(out);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = from[i];
    to[i] = static_cast<unsigned char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
  }
}

// The entries of a list whose lines `nextLine` hands out one at a time, as views that stay
// valid until the next call.
template <class NextLine>
void LoadEntries(ClientList& l, NextLine&& nextLine) {
  // A list read now stands in for one that still waited to be read.
  l.pendingLoad = nullptr;
  l.cboClients.clear();
  l.ListTruncated = false;
  l.ListUndecodable = false;

  // Every line stands alone: a scrambled list may hold plain lines (names the cipher cannot
  // carry) anywhere, the first one included. A plain line is used where it lies; only a
  // scrambled one is copied to be unscrambled, so a line taken is read before the next take.
  std::string plain;
  auto take = [&](std::string_view& out) {
    if (!nextLine(out)) return false;
    if (frame::FailsToDecode(out)) l.ListUndecodable = true;
    if (frame::IsScrambledLine(out)) {
      plain.assign(out);
      frame::DecryptLine(plain);
      out = plain;
    }
    return true;
  };

  // Slots count the entries with a comma; entries without one stay in the combo but take no
  // slot. The combo is bounded by the arrays (items 0..ListCapacity).
  struct Loaded {
    std::string item, line, file;
  };
  int slots = 0;
  std::vector<Loaded> entries;
  entries.reserve(ListCapacity + 1);
  std::string_view listLine, fileName;
  while (slots < ListCapacity && static_cast<int>(entries.size()) < ListCapacity + 1) {
    if (!take(listLine)) break;
    if (listLine.empty()) continue;  // a stray empty line: the entries after it still count
    // The entry keeps its line without the leading blanks, and so does the file once saved:
    // an "@" behind blanks makes an insurer's entry now, as it will after the next save.
    const size_t lead = std::min(listLine.find_first_not_of(' '), listLine.size());
    const bool insurer = lead < listLine.size() && listLine[lead] == '@';
    Loaded e;
    e.line = insurer ? UCase(listLine.substr(lead)) : std::string(listLine.substr(lead));
    if (!take(fileName)) break;  // a list line without its file name is dropped
    e.file = UCase(fileName);
    // The combo item as MakeComboItem makes it: an insurer's line begins with its "@" now.
    e.item.reserve(e.line.size() + e.file.size() + 2);
    if (!insurer) e.item += ' ';
    e.item += e.line;
    e.item += '=';
    e.item += e.file;
    if (e.line.find(',') != std::string::npos) ++slots;
    // The arrays take the pair as read, not the combo item taken apart again: a "=" in the
    // names or a "\" in the file name must not move the boundary between them.
    entries.push_back(std::move(e));
  }
  for (std::string_view rest; nextLine(rest);)
    if (!rest.empty()) l.ListTruncated = true;

  // A list the program saved is in order already; only one that is not is sorted. The sort
  // moves positions only, by the folded keys and then the items' bytes; equal items keep the
  // order they were read in, as a stable sort by CompareComboItems leaves them.
  const auto less = [](const Loaded& a, const Loaded& b) { return ComboItemLess(a.item, b.item); };
  std::vector<uint32_t> positions;  // entry i of the list is entries[positions[i - 1]]; empty: in order
  if (!std::is_sorted(entries.begin(), entries.end(), less)) {
    // Every item folded once, all into one buffer.
    size_t total = 0;
    for (const Loaded& e : entries) total += e.item.size();
    std::string folded(total, '\0');
    std::vector<SortKey> order(entries.size());
    size_t at = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string& item = entries[i].item;
      SortKey& k = order[i];
      k.offset = static_cast<uint32_t>(at);
      k.size = static_cast<uint32_t>(item.size());
      k.index = static_cast<uint32_t>(i);
      char* out = folded.data() + at;
      FoldBytes(item.data(), item.size(), out);
      for (size_t j = 0; j < 8; ++j) k.head = (k.head << 8) | (j < item.size() ? static_cast<unsigned char>(out[j]) : 0u);
      at += item.size();
    }
    std::sort(order.begin(), order.end(), [&](const SortKey& a, const SortKey& b) {
      if (a.head != b.head) return a.head < b.head;
      const std::string_view ka(folded.data() + a.offset, a.size), kb(folded.data() + b.offset, b.size);
      if (const int c = ka.compare(kb); c != 0) return c < 0;
      if (const int c = entries[a.index].item.compare(entries[b.index].item); c != 0) return c < 0;
      return a.index < b.index;
    });
    positions.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) positions[i] = order[i].index;
  }
  l.ListCount = static_cast<int>(entries.size());
  l.cboClients.reserve(entries.size());
  for (int i = 1; i <= l.ListCount; ++i) {
    const size_t from = positions.empty() ? static_cast<size_t>(i - 1) : positions[static_cast<size_t>(i - 1)];
    Loaded& e = entries[from];
    StoreListEntry(l, i, std::move(e.line), std::move(e.file));
    l.cboClients.push_back(std::move(e.item));
  }
}

// What follows the entries' load: the notices about a list that cannot be kept whole, the
// demonstration's sample set aside, the combo's items.
void FinishListLoad(frame::FrameState& st, ClientList& l, ComboFill fill = ComboFill::kReplace) {
  if (l.ListUndecodable) {
    // A list scrambled in some other way reads as garbage; saving would write that garbage
    // over the only copy of the real list.
    st.screen->Beep();
    frame::AskDialog(st, "KEVRA will not save over it. Restore the list from a backup.", "", "",
                     "The " + st.settings.ClientTerm + " list " + st.settings.ClientTerm +
                         "s.lst does not read as text: it was scrambled in another way.",
                     1, "", 0, 1);
  }
  if (l.ListTruncated) {
    frame::AskDialog(st,
                     "Only the first " + std::to_string(l.ListCount) + " entries were loaded, and the list will not " +
                         "be saved over its file until it is shortened.",
                     "", "",
                     "The " + st.settings.ClientTerm + " list holds more entries than KEVRA can keep (" +
                         std::to_string(ListCapacity) + ").",
                     1, "", 0, 1);
  }
  if (st.dialog.DemoMode == 1) SetAsideDemoSample(st, l);
  if (fill == ComboFill::kKeepShown)
    l.combo->AddLateItems();
  else
    l.combo->ReplaceItems();
}

}  // namespace

void LoadClientListLines(frame::FrameState& st, ClientList& l, const std::vector<std::string>& lines) {
  size_t next = 0;
  LoadEntries(l, [&](std::string_view& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
  });
  FinishListLoad(st, l);
}

void LoadClientListBytes(frame::FrameState& st, ClientList& l, std::string_view bytes, ComboFill fill) {
  size_t pos = 0;
  LoadEntries(l, [&](std::string_view& line) { return platform::NextLine(bytes, pos, line); });
  FinishListLoad(st, l, fill);
}

bool ListBytesHoldEntries(std::string_view bytes) {
  // As LoadEntries counts them: empty lines are passed over, and a line counts once a line
  // (its file name) follows it.
  size_t pos = 0;
  std::string_view line;
  while (platform::NextLine(bytes, pos, line))
    if (!line.empty()) return platform::NextLine(bytes, pos, line);
  return false;
}

bool ListLoadPending(const ClientList& l) { return static_cast<bool>(l.pendingLoad); }

void LoadPendingList(ClientList& l) {
  if (!l.pendingLoad) return;
  // Taken out first: the load itself asks whether one is pending.
  const std::function<void()> load = std::move(l.pendingLoad);
  l.pendingLoad = nullptr;
  load();
}

void LoadClientListApart(const ListLoadParts& parts, const std::string& path, ClientList& into) {
  const ClientList working = parts.list;
  LoadClientList(parts, path);
  into = parts.list;
  parts.list = working;
}

void LoadClientList(const ListLoadParts& parts, const std::string& path) {
  frame::FrameState& st = parts.frame;
  // The lines are taken from the file's bytes where they lie: no string per line.
  std::string bytes;
  if (path.empty() || !platform::FileExists(path) || !platform::ReadFileBytesAt(platform::ResolvePath(path), bytes))
    bytes.clear();
  LoadClientListBytes(st, parts.list, bytes);
  // What was changed in the handheld's address book comes back into the list.
  if (parts.sync.SyncMode == 1 && platform::FileExists(st.settings.DataFolder + handheld_link::kHandheldDatabaseName)) {
    MergeAddressBookChanges(st, parts.list, parts.sync, parts.record, parts.editor, parts.statement,
                            handheld_link::UsePilotDataM(parts.forms, st.settings));
    parts.list.combo->ReloadItems();
  }
}

}  // namespace clients
