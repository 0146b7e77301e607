// What the new-client and new-insurer entry form shares with the routines around it: the
// hand-over block that opens it, the new-client record it leaves behind, and the form itself
// as the list routines reach it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace clients {
struct ClientList;
struct MatchState;
}  // namespace clients
namespace deposits {
struct EntryBoxState;
}  // namespace deposits
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace intake_fees {

struct ClientInfoState;
struct FeeState;

// What the entry form reads and writes: frame's screen, keys, dialog and settings, the client
// list it adds to, the series step its Done leaves, its own hand-over block and record, the
// code year of the insurer layout's fee captions, the key fields its insurer list shares
// with the entry box, whether the File Edit Screen is open (PageDown is its key there), and
// the statement engine's client code, which becomes the new client's file name.
struct ClientInfoParts {
  frame::FrameState& frame;
  frame::MainState& main;  // the row picked in the insurer list
  clients::ClientList& clients;
  clients::MatchState& matching;
  ClientInfoState& intake;
  const FeeState& fees;
  deposits::EntryBoxState& entryBox;
  const record_editor::EditorState& editor;
  statements::StatementState& statement;
};

// The entry form as AddNameToList opens it. The program sets the real window; a state that
// has none uses a form without a window, which abandons the entry (the answer that changes
// nothing), so logic never tests for it.
struct ClientInfoForm {
  virtual ~ClientInfoForm() = default;
  // Runs the whole entry modally: the form's load (layout, first values, the offer to take over
  // an existing file), its entry loop until Done or EXIT ends it, and the close checks.
  // Returns EntryState: 1 when Done ended the entry, 100 when it was abandoned.
  virtual int16_t RunEntry(const ClientInfoParts& parts) = 0;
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

  // A new entry begins: whatever an earlier one left is forgotten (no insurer, an empty
  // new-client record).
  void StartNewEntry() {
    NewClientInsurer.clear();
    NewClientFields.assign(34, "");
  }
  // The hand-over block for the form: the list index `listIndex` (shown after one blank),
  // the name as typed, a note and a prompt caption; the rest empty.
  void HandOver(int listIndex, const std::string& name, const std::string& note, const std::string& prompt) {
    ClientInfoArgs.fill("");
    ClientInfoArgs[0] = " " + std::to_string(listIndex);
    ClientInfoArgs[1] = name;
    ClientInfoArgs[3] = note;
    ClientInfoArgs[13] = prompt;
  }
  // The number of the next new entry recorded while no selection is active.
  int NextEntryNumber() { return ++NewEntryCount; }
  // The insurer code of the new client.
  void NoteInsurer(const std::string& code) { NewClientInsurer = code; }

  // No insurer header read yet: the client file's reader fills line 1 when the client has
  // an insurer.
  void ForgetInsurerRead() { NewClientFields[1].clear(); }
  // The record as the insurer header's reader fills it: room for `lines` lines, no insurer
  // read yet.
  std::vector<std::string>& StartInsurerHeader(size_t lines) {
    if (NewClientFields.size() < lines) NewClientFields.resize(lines);
    ForgetInsurerRead();
    return NewClientFields;
  }
  // The client's primary and secondary carrier codes as the statement engine read them.
  void NoteCarriers(const std::string& primary, const std::string& secondary) {
    NewClientFields[35] = primary;
    NewClientFields[36] = secondary;
  }
  // Nothing read of a client file yet: no insurer header and no carriers.
  void ForgetClientRead() {
    ForgetInsurerRead();
    NewClientFields[35].clear();
    NewClientFields[36].clear();
  }
  // The procedure code the user chose for the placed client's first visit (line 14), empty
  // when none was chosen.
  const std::string& FirstVisitChoice() const { return NewClientFields[kFirstVisitLine]; }
  void ChooseFirstVisit(const std::string& code) { FirstVisitLine() = code; }
  void ForgetFirstVisit() { FirstVisitLine().clear(); }

 private:
  static constexpr size_t kFirstVisitLine = 14;
  std::string& FirstVisitLine() {
    if (NewClientFields.size() <= kFirstVisitLine) NewClientFields.resize(kFirstVisitLine + 1);
    return NewClientFields[kFirstVisitLine];
  }
};

// Opens the entry form over the hand-over block and runs it (ClientInfoForm::RunEntry).
int16_t ClientInfo(const ClientInfoParts& parts);

}  // namespace intake_fees
