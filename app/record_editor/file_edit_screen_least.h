// Stand-in: replaced when the File Edit Screen lands.
// Least form of the File Edit Screen (the full-screen form in its editing mode) and of its
// line list, until the record editor is built: a plain table of the working lines, each with
// its prompt and value, that the user may change and then keep (OK) or drop (Cancel).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AppState;

namespace record_editor {

// One row of the table: the working line it stands for, its prompt and its value as shown.
struct FileEditRow {
  int line = 0;
  std::string prompt;
  std::string value;
};

// The rows the screen shows for a sub-mode (0 record, 1 settings, 3 deposit entry list):
// a client record its lines 1..118, an insurer's file its lines 1..InfoLineLimit, the settings
// lines 1..71 (the settings sub-mode first fills the working lines from the settings, as the
// screen does when it loads), a list its lines up to the last that is not empty. Settings
// line 67 shows its sync fields only: its security field (the level and the password digest
// after the seventh comma) is never shown.
std::vector<FileEditRow> FileEditRows(AppState& st, int16_t subMode);

// OK: the rows' values go back into the working lines; settings line 67 keeps its security
// field as it was, whatever the row holds. InfoChanged becomes 1 when a value changed.
void KeepFileEditRows(AppState& st, int16_t subMode, const std::vector<FileEditRow>& rows);

// Settings line 67 split at its seventh comma: the part shown and the security field kept
// aside ("" when the line has fewer than seven commas).
void SplitSecurityField(const std::string& line67, std::string& shown, std::string& security);

// Adds the line number `item` to the blank-separated list, or removes it when `item` begins
// with "-"; an empty item sets the list to the default line list and changes nothing else. A
// real change sets InfoChanged to 1.
void ToggleLineNumber(AppState& st, std::string& list, const std::string& item);

}  // namespace record_editor
