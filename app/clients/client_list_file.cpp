#include "clients/client_list_file.h"

#include <algorithm>

#include "app_state.h"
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
  if (!platform::FileExists(folder + code + ".PAT")) st.FileError = frame::Code(frame::FileErrorCode::kFailed);
  if (!platform::RenameNoReplace(platform::ResolvePath(folder + code + ".pat"), folder + code + "~.pat"))
    st.FileError = frame::Code(frame::FileErrorCode::kFailed);
  std::string find = code;
  int16_t index = -1;
  FindClient(l, *st.screen, find, index, 1);
  if (index > 0 && index <= l.ListCount) l.ListFiles.Set(index, code + "~");
}

}  // namespace

void LoadClientListLines(frame::FrameState& st, ClientList& l, const std::vector<std::string>& lines) {
  l.cboClients.clear();
  l.ListTruncated = false;
  l.ListUndecodable = false;

  // Every line stands alone: a scrambled list may hold plain lines (names the cipher cannot
  // carry) anywhere, the first one included.
  size_t next = 0;
  auto take = [&](std::string& out) {
    if (next >= lines.size()) return false;
    if (frame::FailsToDecode(lines[next])) l.ListUndecodable = true;
    out = lines[next++];
    frame::DecryptLine(out);
    return true;
  };

  // Slots count the entries with a comma; entries without one stay in the combo but take no
  // slot. The combo is bounded by the arrays (items 0..ListCapacity).
  struct Loaded {
    std::string item, line, file;
  };
  int slots = 0;
  std::vector<Loaded> entries;
  std::string listLine, fileName;
  while (slots < ListCapacity && static_cast<int>(entries.size()) < ListCapacity + 1) {
    if (!take(listLine)) break;
    if (listLine.empty()) continue;  // a stray empty line: the entries after it still count
    // The entry keeps its line without the leading blanks, and so does the file once saved:
    // an "@" behind blanks makes an insurer's entry now, as it will after the next save.
    const size_t lead = std::min(listLine.find_first_not_of(' '), listLine.size());
    const bool insurer = lead < listLine.size() && listLine[lead] == '@';
    Loaded e;
    e.line = insurer ? UCase(std::string_view(listLine).substr(lead)) : listLine.substr(lead);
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
  for (size_t i = next; i < lines.size(); ++i)
    if (!lines[i].empty()) l.ListTruncated = true;

  // A list the program saved is in order already; only one that is not is sorted. The sort
  // folds each item once and moves positions only; equal items keep the order they were read
  // in, as a stable sort by CompareComboItems leaves them.
  const auto less = [](const Loaded& a, const Loaded& b) { return ComboItemLess(a.item, b.item); };
  if (!std::is_sorted(entries.begin(), entries.end(), less)) {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const Loaded& e : entries) keys.push_back(FoldedComboKey(e.item));
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (const int c = keys[a].compare(keys[b]); c != 0) return c < 0;
      if (const int c = entries[a].item.compare(entries[b].item); c != 0) return c < 0;
      return a < b;
    });
    std::vector<Loaded> sorted;
    sorted.reserve(entries.size());
    for (const size_t i : order) sorted.push_back(std::move(entries[i]));
    entries.swap(sorted);
  }
  l.ListCount = static_cast<int>(entries.size());
  l.cboClients.reserve(entries.size());
  for (int i = 1; i <= l.ListCount; ++i) {
    Loaded& e = entries[static_cast<size_t>(i - 1)];
    StoreListEntry(l, i, std::move(e.line), std::move(e.file));
    l.cboClients.push_back(std::move(e.item));
  }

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
  l.combo->ReplaceItems();
}

void LoadClientList(AppState& st, const std::string& path) {
  std::vector<std::string> lines;
  if (path.empty() || !platform::FileExists(path) || !platform::ReadTextLines(platform::ResolvePath(path), lines))
    lines.clear();
  LoadClientListLines(st, st.clients, lines);
  // What was changed in the handheld's address book comes back into the list.
  if (st.sync.SyncMode == 1 && platform::FileExists(st.settings.DataFolder + handheld_link::kHandheldDatabaseName)) {
    MergeAddressBookChanges(st, st.clients, st.sync, st.record, st.editor, st.statement,
                            handheld_link::UsePilotDataM(st.forms, st.settings));
    st.clients.combo->ReloadItems();
  }
}

}  // namespace clients
