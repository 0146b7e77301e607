// Stand-in: replaced when the File Edit Screen lands.
#include "record_editor/file_edit_screen_least.h"

#include "app_state.h"
#include "base/text.h"
#include "clients/client_record.h"

namespace record_editor {

using namespace base;

namespace {

constexpr int kRecordRows = 118;   // lines with a prompt in a client record
constexpr int kSettingsRows = 71;
constexpr int kSecurityLine = 67;
constexpr int kListLast = 3001;

// A line without a usable prompt is labelled with its number, so no row comes out unlabelled.
std::string PromptOf(const AppState& st, int line, int set) {
  const auto& p = st.record.FieldPrompts;
  if (line < 0 || static_cast<size_t>(line) >= p.size()) return " Line" + StrNum(line);
  std::string text = p[static_cast<size_t>(line)][static_cast<size_t>(set)];
  return text.empty() ? " Line" + StrNum(line) : text;
}

// Growing to 3002 elements makes every index from 0 to kListLast valid, which the loops below rely
// on.
std::vector<std::string>& Lines(AppState& st) {
  auto& el = st.editor.EditLines;
  if (el.size() < static_cast<size_t>(kListLast + 1)) el.resize(kListLast + 1);
  return el;
}

}  // namespace

void SplitSecurityField(const std::string& line67, std::string& shown, std::string& security) {
  // With "a,b,c,d,e,f,g,h" the seventh comma is at position 14: shown gets "a,b,c,d,e,f,g" and
  // security gets ",h". The comma stays with security, so joining the two restores the line.
  int comma = 0;
  for (int k = 0; k < 7; ++k) {
    comma = InStr(comma + 1, line67, ",");
    if (comma == 0) {
      shown = line67;
      security.clear();
      return;
    }
  }
  // Since shown is written before line67 is read again, the two must not be the same string.
  shown = Left(line67, comma - 1);
  security = Mid(line67, comma);
}

std::vector<FileEditRow> FileEditRows(AppState& st, int16_t subMode) {
  auto& el = Lines(st);
  std::vector<FileEditRow> rows;
  if (subMode == kEditSettings) {
    const auto& ud = st.settings.UserData;
    // Working lines beyond the end of the settings keep what they held.
    for (int n = 1; n <= kSettingsRows && static_cast<size_t>(n) < ud.size(); ++n) el[static_cast<size_t>(n)] = ud[static_cast<size_t>(n)];
    for (int n = 1; n <= kSettingsRows; ++n) {
      std::string value = el[static_cast<size_t>(n)];
      if (n == kSecurityLine) {
        std::string security;
        SplitSecurityField(el[static_cast<size_t>(n)], value, security);
      }
      rows.push_back({n, PromptOf(st, n, clients::kSettingsPromptSet), value});
    }
    return rows;
  }
  if (subMode == kEditClientRecord) {
    const bool insurer = Left(st.clients.CurrentClientFile, 1) == "@";
    const int last = insurer ? st.settings.InfoLineLimit : kRecordRows;
    for (int n = 1; n <= last; ++n) rows.push_back({n, PromptOf(st, n, clients::kClientPromptSet), el[static_cast<size_t>(n)]});
    return rows;
  }
  // Scanning to the end finds the last filled line, so blank lines in between keep their rows and
  // numbers; an empty list gives no rows.
  int last = 0;
  for (int n = 1; n <= kListLast; ++n)
    if (!el[static_cast<size_t>(n)].empty()) last = n;
  for (int n = 1; n <= last; ++n) rows.push_back({n, " Line" + StrNum(n), el[static_cast<size_t>(n)]});
  return rows;
}

void KeepFileEditRows(AppState& st, int16_t subMode, const std::vector<FileEditRow>& rows) {
  auto& el = Lines(st);
  for (const FileEditRow& r : rows) {
    if (r.line < 1 || r.line > kListLast) continue;
    std::string value = r.value;
    if (subMode == kEditSettings && r.line == kSecurityLine) {
      std::string shownOld, security, shownNew, ignored;
      SplitSecurityField(el[static_cast<size_t>(r.line)], shownOld, security);
      // Only the sync fields can be typed here: a security field typed into the row is
      // dropped, and the level and digest stay what the Security dialog made them.
      SplitSecurityField(value, shownNew, ignored);
      value = shownNew + security;
    }
    if (el[static_cast<size_t>(r.line)] != value) {
      el[static_cast<size_t>(r.line)] = value;
      st.settings.InfoChanged = 1;
    }
  }
}

void ToggleLineNumber(AppState& st, std::string& list, const std::string& item) {
  const std::string t = Trim(item);
  if (t.empty()) {
    list = clients::kDefaultEditLineList;
    return;
  }
  const bool remove = Left(t, 1) == "-";
  const std::string number = StrNumNoBlank(Val(remove ? Mid(t, 2) : t));
  // The added blank lets the last number match like the others, while 5 is not found in 15.
  const std::string padded = list + " ";
  const int at = InStr(padded, " " + number + " ");
  if (remove) {
    if (at == 0) return;
    // Removing 5 from " 5 12" keeps the blank before it and resumes at "12", leaving " 12" after
    // trimming.
    list = Left(padded, at) + Mid(padded, at + Len(number) + 2);
    list = RTrim(list);
    if (!list.empty() && list[0] != ' ') list = " " + list;
  } else {
    // Duplicates and items that evaluate to zero leave the list and InfoChanged alone.
    if (at > 0 || number == "0") return;
    list += " " + number;
  }
  st.settings.InfoChanged = 1;
}

}  // namespace record_editor
