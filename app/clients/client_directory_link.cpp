#include "clients/client_directory_link.h"

#include "app_state.h"
#include "clients/find_client.h"

namespace clients {

const std::vector<std::string>& ClientDirectoryLink::Items() const { return st_.clients.cboClients; }

int16_t ClientDirectoryLink::FindClient(const std::string& text) {
  std::string code = text;
  int16_t index = -1;
  clients::FindClient(st_.clients, *st_.screen, code, index, 1);
  return index;
}

int16_t ClientDirectoryLink::EditListIndex() const { return st_.clients.EditListIndex; }

void ClientDirectoryLink::SetEditListIndex(int16_t row) { st_.clients.EditListIndex = row; }

void ClientDirectoryLink::Pick(int16_t row, bool doubleClick) {
  st_.clients.PickedListIndex = row;
  // The calendar reads a single click's row as the one the user pointed at.
  if (!doubleClick) st_.main.ListPick = row;
}

const std::vector<std::string>& ClientDirectoryLink::ClientLines() const { return st_.record.ClientLines; }

void ClientDirectoryLink::ClearClientLines() { st_.record.ClientLines.assign(190, std::string()); }

}  // namespace clients
