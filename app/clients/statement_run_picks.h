// The statement run's steps on the client list: naming the client whose file it opens,
// crossing off the selected clients it has done, and giving up the selection when it stops.
#pragma once

#include <cstddef>
#include <string>

namespace clients {

struct ClientList;

// The file the run works on is `fileName` (code + ".PAT").
void NameCurrentClientFile(ClientList& l, const std::string& fileName);
// The client code the run looks up is `code`.
void NameCurrentCode(ClientList& l, const std::string& code);
// The selected client at `at` is done: its entry is emptied, the others keep their places.
void CrossOffSelectedClient(ClientList& l, std::size_t at);
// The run stops over the selection: no client counts as selected any more.
void GiveUpSelection(ClientList& l);
// The list holds `count` entries as the client file's opening counted them.
void TakeListCount(ClientList& l, int count);

}  // namespace clients
