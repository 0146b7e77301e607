/*
 * One-assignment setters on the client list that leave related fields untouched.
 */
#include "clients/statement_run_picks.h"

#include "clients/client_list.h"

namespace clients {

void NameCurrentClientFile(ClientList& l, const std::string& fileName) { l.CurrentClientFile = fileName; }

void NameCurrentCode(ClientList& l, const std::string& code) { l.CurrentCode = code; }

// SelectedCount stays, so emptied places still count.
void CrossOffSelectedClient(ClientList& l, std::size_t at) { l.SelectedClients[at].clear(); }

// The texts in SelectedClients remain; just the count drops.
void GiveUpSelection(ClientList& l) { l.SelectedCount = 0; }

void TakeListCount(ClientList& l, int count) { l.ListCount = count; }

}  // namespace clients
