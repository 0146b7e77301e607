/*
 * Inserts a name into the combo list at its sort place and then has the list arrays rebuilt to
 * match. On success text returns as the upper-case code; an empty name or a full list leaves text
 * and index as they were.
 */
#include "clients/add_name_least.h"

#include "app_state.h"
#include "clients/client_list_file.h"
#include "clients/list_entries.h"
#include "clients/list_order.h"
#include "frame/text.h"

namespace clients {

void AddNameToList(AppState& st, std::string& text, int16_t& index) {
  if (text.empty()) return;
  ClientList& l = st.clients;
  if (l.ListCount >= ListCapacity || static_cast<int>(l.cboClients.size()) >= ListCapacity) {
    if (st.screen)
      st.screen->MessageBox("The " + st.settings.ClientTerm + " list is full; " + text + " was not added.", "KEVRA",
                            frame::kMbOk);
    return;
  }
  std::string code;
  MakeListCode(text, code);
  code = frame::UCase(code);
  if (code.empty()) code = frame::UCase(frame::Trim(text));
  const std::string item = MakeComboItem(text, code);
  const size_t at = ComboInsertPosition(l.cboClients, item);
  l.cboClients.insert(l.cboClients.begin() + static_cast<std::ptrdiff_t>(at), item);
  l.ListCount = static_cast<int>(l.cboClients.size());
  RebuildListArrays(st);
  // Combo positions count from 0 and list indexes from 1: an insertion at the front returns 1.
  index = static_cast<int16_t>(at + 1);
  text = code;
}

}  // namespace clients
