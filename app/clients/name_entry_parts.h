// What the routines that turn a typed name into an entry of the client list work on, with
// those they reach: a name that fits no entry is asked about and added through the
// new-client form, whose record becomes the new client's file once it is prepared.
#pragma once

#include "intake_fees/client_info_state.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data
namespace deposits {
struct EntryBoxState;
struct KevraForm;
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

namespace clients {

struct ClientList;
struct ClientRecordState;

// What the preparation of a client record reads and writes: frame's settings and screen, the
// calendar's shown month and cursor slot (an older record's date, the engine's client code
// when the carrier is applied), the list's entry of the client, the record and the working
// copy EditLines, the statement engine's client code and line suffix, and the new-client
// record that the primary insurer's header is read into.
struct RecordPrepareParts {
  frame::FrameState& frame;
  const frame::MainState& main;
  const calendar_data::MonthGrid& grid;
  ClientList& list;
  ClientRecordState& record;
  record_editor::EditorState& editor;
  statements::StatementState& statement;
  intake_fees::ClientInfoState& intake;
};

struct NameEntryParts {
  frame::FrameState& frame;
  frame::MainState& main;                 // the cursor slot and the list pick
  const calendar_data::MonthGrid& grid;   // the cursor slot's text and note
  ClientList& list;
  ClientRecordState& record;
  record_editor::EditorState& editor;     // the working copy and the diagnosis mark
  statements::StatementState& statement;  // the engine's client code
  deposits::KevraForm& kevra;             // a name picked while the deposit screen loads
  intake_fees::ClientInfoState& intake;   // the new-client form's hand-over block and record
  const intake_fees::FeeState& fees;      // of the new-client form
  deposits::EntryBoxState& entryBox;      // of the new-client form

  // The parts of the new-client form and of the record preparation.
  intake_fees::ClientInfoParts ClientInfo() const;
  RecordPrepareParts Prepare() const { return {frame, main, grid, list, record, editor, statement, intake}; }
};

}  // namespace clients
