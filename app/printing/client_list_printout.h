// Which entries of the client list a job covers: printed as the client list (Print > Client
// List) or made the selection of clients (Special > Select All).
#pragma once

#include <cstdint>
#include <string>

namespace clients {
struct ClientList;
}

namespace printing {

struct PrintParts;

enum class ListChoiceMode { kPrintout, kSelection };

// Asks which entries to take (eight buttons) and prints each taken entry's file code in ten
// columns and its name part, or puts the taken file codes into SelectedClients. Groups are
// never taken; insurers only for choice 6. Cancel leaves chr(27) in `command`; `code` becomes
// 0. The caller ends the printout's page. `l` is the list the parts' printing reads, written
// here for the selection.
void ChooseListEntries(const PrintParts& parts, clients::ClientList& l, ListChoiceMode mode, std::string& command,
                       int16_t& code);

}  // namespace printing
