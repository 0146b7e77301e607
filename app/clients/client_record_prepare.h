// Bringing a client record as read into the state that statements, receivables and claim
// forms expect: practice defaults in empty lines, older layouts converted, the primary
// insurer's address and fees, names and phones from the client list, placeholder texts in
// the free fields.
#pragma once

#include <cstdint>
#include <string>

#include "clients/name_entry_parts.h"

namespace clients {

// command:
//   "1"  ClientLines, full default filling
//   "2"  EditLines (copied into ClientLines and back), full default filling
//   "3"  ClientLines, full default filling only while fee lines 38..45 are all empty
//   "4"  EditLines (copied in and back), no full default filling
// prepared comes back 1 when the full default filling ran, else 0. An insurer's record ("@"
// file) is never touched. lineCount is handed to the record editor's line check unused.
// Only empty lines are filled; a line holding blanks counts as set. Name, street and city of
// a record that holds only its header are never cleared. An insurer code that cannot be a
// file name is told and not opened.
void PrepareClientRecord(const RecordPrepareParts& parts, std::string& command, int16_t& lineCount, int16_t& prepared);

// The text of a settings line without its font choice in braces (in front of the
// text or behind it), at most 100 characters.
std::string WithoutFont(const std::string& text);

}  // namespace clients
