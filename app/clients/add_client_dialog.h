// The Add Client items of the calendar window's menus (Edit > Add Client and CMS-1500 > Add
// Client, both Ctrl+A): they ask for a name or code, look it up and hand a new one to the
// new-client interview. They do their work themselves, inside whatever wait is running.
#pragma once

#include "clients/name_entry_parts.h"

namespace clients {

// Asks "Input the <term>'s last name or the <term> code ..." with the buttons "OK (<term>)",
// "Insurance Co." and "CANC". "Insurance Co." puts one "@" before the code; Escape and "CANC"
// change nothing; a listed code is told; a code that cannot be a file name is told and
// nothing is added; a new one goes through the unlisted-name question to the interview,
// which adds the entry and its file.
void AddClientFromMenu(const NameEntryParts& parts);

}  // namespace clients
