/*
 * Answers the dialog box and code lists straight from the shared client list and open record,
 * keeping no copy, so a change made through it shows wherever those are used.
 */
#include "clients/client_directory_link.h"

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"

namespace clients {

const std::vector<std::string>& ClientDirectoryLink::Items() const { return list_.cboClients; }

int16_t ClientDirectoryLink::FindClient(const std::string& text) {
  // The search may rewrite the code it is given, so it works on a copy.
  std::string code = text;
  int16_t index = -1;
  clients::FindClient(list_, *frame_.screen, code, index, 1);
  return index;
}

int16_t ClientDirectoryLink::EditListIndex() const { return list_.EditListIndex; }

void ClientDirectoryLink::SetEditListIndex(int16_t row) { list_.EditListIndex = row; }

void ClientDirectoryLink::Pick(int16_t row, bool doubleClick) {
  // A double click is stored here too, but does not reach the main window.
  list_.PickedListIndex = row;
  // The calendar reads a single click's row as the one the user pointed at.
  if (!doubleClick) frame::PickListRow(main_, row);
}

const std::vector<std::string>& ClientDirectoryLink::ClientLines() const { return record_.ClientLines; }

// Leaves elements 0 to 189 present but empty, so indexing a line stays valid.
void ClientDirectoryLink::ClearClientLines() { record_.ClientLines.assign(190, std::string()); }

}  // namespace clients
