// Stand-in: replaced when the new-client form lands.
// The new-client and new-insurer entry form ClientInfo, until the real form
// exists: it asks through the dialog box for the list line, the address and (for a client)
// the insurer, adds the entry to the list with a unique file name and leaves what the client
// file is made from in NewClientFields. Also the hand-over block.
#pragma once

#include <array>
#include <string>
#include <vector>

struct AppState;

namespace intake_fees {

struct ClientInfoState {
  // The hand-over block: 0 the list index as text (one leading blank), 1 the name as typed,
  // 3 a note text, 13 a prompt caption (the group prompt, or empty).
  std::array<std::string, 14> ClientInfoArgs{};
  // What the form leaves for the client file: 0 the new entry's code, 1 the name line, 2 street,
  // 3 city, state and zip, 29 the insurer's code.
  std::vector<std::string> NewClientFields = std::vector<std::string>(34);
  // The insurer text written into line 5 of a new client file.
  std::string NewClientInsurer;
  // Counts the new entries recorded in SelectedClients while no selection is active.
  int NewEntryCount = 0;
};

// Runs the entry. Only a plain name (ClientInfoArgs 1 not empty, 13 empty) is entered; an
// Escape at the first question adds nothing.
void ClientInfo(AppState& st);


}  // namespace intake_fees
