// Turning a typed code into a client or insurer of the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct Screen;
}

namespace clients {

struct ClientList;

// Looks `code` up among the list entries 1..ListCount: by last name (unless fileNamesOnly
// is 1), then by file name. `code` is upper-cased in place and gets an "@" in front when the
// user agrees, asked on `screen`, that it names an insurance company. index = the entry
// number, or -1 (also for an empty code and for a lone ".", which would otherwise fit every
// last name).
void FindClient(ClientList& list, frame::Screen& screen, std::string& code, int16_t& index, int16_t fileNamesOnly);

// The entries 1..ListCount whose file name is `file` exactly (letter case and blanks as
// they stand), in list order; found through FindClient's index, or by a pass over the file
// names while the index is behind them (ClientLookupIndex::PassOverFiles).
std::vector<int> EntriesWithFile(ClientList& list, const std::string& file);

}  // namespace clients
