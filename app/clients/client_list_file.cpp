#include "clients/client_list_file.h"

#include "app_state.h"
#include "clients/find_client.h"
#include "clients/list_order.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"

namespace clients {

using namespace base;

using base::InStr;
using base::Left;
using base::LTrim;
using base::Mid;
using base::UCase;

const char* const kDemoSampleCode = "SAMPLE";

std::string ClientListPath(const AppState& st) {
  return st.settings.DataFolder + st.settings.ClientTerm + "s.lst";
}

std::string MakeComboItem(const std::string& listLine, const std::string& fileName) {
  if (Left(listLine, 1) == "@") return listLine + "=" + fileName;
  return " " + LTrim(listLine) + "=" + fileName;
}

void RebuildListArrays(AppState& st) {
  ClientList& l = st.clients;
  for (int i = 1; i <= l.ListCount; ++i) {
    const std::string s = LTrim(l.cboClients[static_cast<size_t>(i - 1)]);
    const int p = InStr(s, "\\");
    const int q = InStr(p + 1, s, "=");
    l.ListFiles[i] = q == 0 ? s : Mid(s, q + 1);
    std::string entry = q == 0 ? std::string() : Left(s, q - 1);
    int end = InStr(entry, ",");
    if (end == 0) end = InStr(entry, " ");
    if (end == 0) {
      end = static_cast<int>(entry.size()) + 1;
      entry += ",";
    }
    l.ListLastNames[i] = Left(entry, end - 1);
    l.ListEntries[i] = entry;
  }
}

namespace {

void SetAsideDemoSample(AppState& st) {
  const std::string folder = st.settings.DataFolder;
  const std::string code = kDemoSampleCode;
  if (!platform::FileExists(folder + code + ".PAT")) st.FileError = 1;
  if (!platform::RenameNoReplace(platform::ResolvePath(folder + code + ".pat"), folder + code + "~.pat"))
    st.FileError = 1;
  std::string find = code;
  int16_t index = -1;
  FindClient(st, find, index, 1);
  if (index > 0 && index <= st.clients.ListCount) st.clients.ListFiles[index] = code + "~";
}

}  // namespace

void LoadClientListLines(AppState& st, const std::vector<std::string>& lines) {
  ClientList& l = st.clients;
  l.cboClients.clear();
  l.ListTruncated = false;

  size_t next = 0;
  while (next < lines.size() && lines[next].empty()) ++next;
  const bool scrambled = next < lines.size() && static_cast<unsigned char>(lines[next][0]) >= 128;
  auto take = [&](std::string& out) {
    if (next >= lines.size()) return false;
    out = lines[next++];
    if (scrambled) frame::DecryptLine(out);
    return true;
  };

  // Slots count the entries with a comma; entries without one stay in the combo but take no
  // slot. The combo is bounded by the arrays (items 0..ListCapacity).
  int slots = 0;
  std::vector<std::string> items;
  while (slots < ListCapacity && static_cast<int>(items.size()) < ListCapacity + 1) {
    std::string listLine, fileName;
    if (!take(listLine)) break;
    if (listLine.empty()) continue;  // a stray empty line: the entries after it still count
    if (Left(listLine, 1) == "@") listLine = UCase(listLine);
    if (!take(fileName)) break;  // a list line without its file name is dropped
    items.push_back(MakeComboItem(listLine, UCase(fileName)));
    if (InStr(listLine, ",") > 0) ++slots;
  }
  for (size_t i = next; i < lines.size(); ++i)
    if (!lines[i].empty()) l.ListTruncated = true;

  SortComboItems(items);
  l.cboClients = std::move(items);
  l.ListCount = static_cast<int>(l.cboClients.size());
  RebuildListArrays(st);

  if (l.ListTruncated) {
    frame::AskDialog(st,
                     "Only the first " + std::to_string(l.ListCount) + " entries were loaded, and the list will not " +
                         "be saved over its file until it is shortened.",
                     "", "",
                     "The " + st.settings.ClientTerm + " list holds more entries than KEVRA can keep (" +
                         std::to_string(ListCapacity) + ").",
                     1, "", 0, 1);
  }
  if (st.dialog.DemoMode == 1) SetAsideDemoSample(st);
}

void LoadClientList(AppState& st, const std::string& path) {
  std::vector<std::string> lines;
  if (path.empty() || !platform::FileExists(path) || !platform::ReadTextLines(platform::ResolvePath(path), lines))
    lines.clear();
  LoadClientListLines(st, lines);
}

}  // namespace clients
