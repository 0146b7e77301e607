// What the new-client and new-insurer entry form shares with the routines around it: the
// hand-over block that opens it, the new-client record it leaves behind, and the form itself
// as the list routines reach it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AppState;

namespace intake_fees {

// The entry form as AddNameToList opens it. The program sets the real window; a state that
// has none uses a form without a window, which abandons the entry (the answer that changes
// nothing), so logic never tests for it.
struct ClientInfoForm {
  virtual ~ClientInfoForm() = default;
  // Runs the whole entry modally: the form's load (layout, first values, the offer to take over
  // an existing file), its entry loop until Done or EXIT ends it, and the close checks.
  // Returns EntryState: 1 when Done ended the entry, 100 when it was abandoned.
  virtual int16_t RunEntry(AppState& st) = 0;
};

// The windowless form of a state that has no window.
ClientInfoForm& HeadlessClientInfoForm();

struct ClientInfoState {
  // The hand-over block: 0 the list index as text (one leading blank), 1 the name as typed,
  // 3 a note text, 13 a prompt caption (the group prompt, or empty). The form writes 1 back
  // when the new entry sorts last.
  std::array<std::string, 14> ClientInfoArgs{};
  // The new-client record the form leaves: element 0 the file name, element n the text of
  // line n of the new client file.
  std::vector<std::string> NewClientFields = std::vector<std::string>(37);
  // The insurer code of the new client.
  std::string NewClientInsurer;
  // Counts the new entries recorded in SelectedClients while no selection is active.
  int NewEntryCount = 0;
  // "1" services at the primary office, "2" at the other; line 10 of a new client file.
  std::string FacilityCode = "1";
  // The entry form; never null.
  ClientInfoForm* form = &HeadlessClientInfoForm();
};

// Opens the entry form over the hand-over block and runs it (ClientInfoForm::RunEntry).
int16_t ClientInfo(AppState& st);

}  // namespace intake_fees
