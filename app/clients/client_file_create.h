// The client file made from a new client's details (NewClientFields) after the client has
// been added to the list.
#pragma once

#include <string_view>

#include "clients/name_entry_parts.h"

namespace clients {

// Line 19 of a record built from a new client's details holds this mark until the record is
// prepared and saved for its first statement.
constexpr unsigned char kNewRecordMark = 252;

// Whether a line 19 as read is the new-record mark. A reader that unscrambles every line
// turns the mark into chr(156), so that form counts too; every test of the mark goes through
// here.
bool IsNewRecordMark(std::string_view line);

// Builds the record of the client named by NewClientFields 0 (its file name stem) from the
// fields, the client's list entry and the carrier of field 29 ("@" put in front; a carrier
// the list does not have is resolved with the user, and a cancelled choice keeps it as
// typed), prepares it with command "3" and writes DataFolder + code + ".pat" (189 lines,
// scrambled copies from security level 2). Nothing is written for an empty code, an insurer
// ("@" first), a code that cannot be a file name (told) or a client that is not listed. The
// record current before (ClientLines) is back on every path. CurrentCode and EngineClientCode
// are set to the new code once it is known to be a file name (the preparation sets
// EngineClientCode to the cursor slot's text when it applies the carrier). A failed write leaves any old file whole, sets
// FileError to 1 and is reported.
void CreateClientFileFromRecord(const NameEntryParts& parts);

}  // namespace clients
