// The client list: the entries loaded are the pairs of lines of the file as given (a stray
// empty list line passed over, a last list line without its file name dropped), unscrambled,
// the list line without its leading blanks (an insurer's upper-cased, a comma added to a line
// without comma or blank) and the file name upper-cased. Load -> save at level 0 -> load, and
// -> save at level 2 -> load, give those of them with a last name back, unless the save told
// the user that a line cannot be kept as typed. A list that did not read as text, or did not
// fit, is never written over.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "app_state.h"
#include "as_read.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "clients/client_list_save.h"
#include "clients/list_order.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;  // list line, file name, last name

std::string ListPath() { return fuzz::Folder() + "Clients.lst"; }

// The entries a save writes, in a fixed order; the arrays must follow the sorted combo.
std::vector<Entry> Written(const AppState& st) {
  const auto& l = st.clients;
  KEVRA_REQUIRE(static_cast<int>(l.cboClients.size()) == l.ListCount, "one combo item per entry");
  for (int i = 2; i <= l.ListCount; ++i)
    KEVRA_REQUIRE(!clients::ComboItemLess(l.cboClients[static_cast<size_t>(i - 1)], l.cboClients[static_cast<size_t>(i - 2)]),
                  "the combo is sorted");
  std::vector<Entry> out;
  for (int i = 1; i <= l.ListCount; ++i)
    if (!l.ListLastNames[static_cast<size_t>(i)].empty())
      out.emplace_back(l.ListEntries[static_cast<size_t>(i)], l.ListFiles[static_cast<size_t>(i)],
                       l.ListLastNames[static_cast<size_t>(i)]);
  std::sort(out.begin(), out.end());
  return out;
}

// The entries of `bytes` worked out from its lines alone, in a fixed order; with `named`
// only those with a last name (the text before the first comma, else the first blank).
std::vector<Entry> Expected(const std::string& bytes, bool named) {
  std::vector<std::string> lines = fuzz::LinesOf(bytes);
  std::vector<Entry> out;
  for (size_t i = 0; i < lines.size();) {
    std::string line = fuzz::Unscrambled(lines[i++]);
    if (line.empty()) continue;
    if (i >= lines.size()) break;
    const std::string file = base::UCase(fuzz::Unscrambled(lines[i++]));
    line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
    if (!line.empty() && line[0] == '@') line = base::UCase(line);
    size_t end = line.find(',');
    if (end == std::string::npos) end = line.find(' ');
    if (end == std::string::npos) {
      end = line.size();
      line += ",";
    }
    if (named && end == 0) continue;
    out.emplace_back(line, file, line.substr(0, end));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every entry loaded, in the same order.
std::vector<Entry> Loaded(const AppState& st) {
  const auto& l = st.clients;
  std::vector<Entry> out;
  for (int i = 1; i <= l.ListCount; ++i)
    out.emplace_back(l.ListEntries[static_cast<size_t>(i)], l.ListFiles[static_cast<size_t>(i)],
                     l.ListLastNames[static_cast<size_t>(i)]);
  std::sort(out.begin(), out.end());
  return out;
}

std::string FileBytes() {
  std::string b;
  (void)platform::ReadFileBytes(ListPath(), b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  if (!platform::ReplaceFile(ListPath(), fuzz::Bytes(data, size))) return 0;
  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.DataFolder = fuzz::Folder();
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, ListPath());
  if (st.clients.ListUndecodable || st.clients.ListTruncated) {
    const std::string before = FileBytes();
    clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
    KEVRA_REQUIRE(FileBytes() == before, "a list that did not load whole is not written over");
    return 0;
  }
  const std::string given = fuzz::Bytes(data, size);
  KEVRA_REQUIRE(Loaded(st) == Expected(given, false), "every pair of lines of the file is an entry as given");
  const std::vector<Entry> first = Written(st);
  KEVRA_REQUIRE(first == Expected(given, true), "the entries with a last name are those of the file");
  for (int16_t level : {0, 2}) {
    screen.Clear();
    st.security.SecurityLevel = level;
    st.FileError = 0;
    clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
    if (!screen.messagesShown.empty() || !screen.dialogsAsked.empty() || st.FileError != 0) continue;
    if (first.empty()) continue;  // an empty list writes nothing
    AppState back;
    back.screen = &screen;
    back.settings.DataFolder = fuzz::Folder();
    clients::LoadClientList({back, back.clients, back.sync, back.record, back.editor, back.statement, back.forms}, ListPath());
    KEVRA_REQUIRE(!back.clients.ListUndecodable, "a saved list reads as text");
    KEVRA_REQUIRE(Written(back) == first, "every saved entry reads back unchanged");
  }
  return 0;
}
