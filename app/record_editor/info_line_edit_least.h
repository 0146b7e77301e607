// Stand-in: replaced when the File Edit Screen lands.
// The record editor's line checks that the record preparation calls, until the
// File Edit Screen's own line checks exist.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace record_editor {

// Applies one edited line of EditLines. Only the command "setcw" with line 29 is handled
// here: the primary carrier becomes capitals with one leading "@" and, when the client list
// has it, its mailing address (NewClientFields 2 and 3, the header of the carrier's file just
// read by the caller) goes into lines 30 and 31. NewClientFields 14 is emptied and nothing is
// asked. lineCount, mode and value are not used.
void ApplyInfoLineEdit(AppState& st, std::string& command, int16_t& line, int16_t& lineCount, int16_t& mode,
                       std::string& value);


}  // namespace record_editor
