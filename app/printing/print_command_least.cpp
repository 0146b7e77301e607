// Stand-in: replaced when the print commands lands.
#include "printing/print_command_least.h"

#include "app_state.h"
#include "base/text.h"
#include "frame/not_available.h"

namespace printing {

void PrintCommand(AppState& st, std::string& text, int16_t& /*code*/) {
  clients::ClientList& l = st.clients;
  if (text == "^" || st.input.PendingCommand == 707) {
    l.SelectedCount = 0;
    // The list counts from 1, the selected set from 0; once ListCapacity names are in, the
    // remaining entries are left out without a message.
    for (int i = 1; i <= l.ListCount && l.SelectedCount < clients::ListCapacity; ++i) {
      const std::string& file = l.ListFiles[static_cast<size_t>(i)];
      // Skipped entries leave no gap: files A, empty, B fill slots 0 and 1.
      if (file.empty()) continue;
      l.SelectedClients[static_cast<size_t>(l.SelectedCount)] = base::UCase(file);
      ++l.SelectedCount;
    }
    text.clear();
    return;
  }
  frame::SayNotAvailable(st, "Printing from the calendar");
  text = base::Chr(27);
}

}  // namespace printing
