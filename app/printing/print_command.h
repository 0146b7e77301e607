// The one entry through which printing starts: the Print menu's commands, the claim form's
// commands that print to the claim file, the print key and the screens that only want the
// printer check. It makes sure the printer is ready, prepares the claim file of a disk run,
// settles which clients the run covers and hands the run to the statement engine; the client
// list, the day sheet and the test marks it prints itself, calendar printing it hands back.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_parts.h"

namespace calendar_data {
struct MonthGrid;
}
namespace clients {
struct ClientList;
struct ClientRecordState;
struct NameEntryParts;
}  // namespace clients
namespace deposits {
struct EntryBoxState;
struct KevraForm;
}  // namespace deposits
namespace frame {
struct Screen;
}
namespace intake_fees {
struct ClientInfoState;
struct FeeState;
}  // namespace intake_fees
namespace record_editor {
struct EditorState;
}

namespace printing {

struct PrintState;
struct DaySheetParts;

// What a print command works on: frame's screen, questions, mailbox and error flag, the main
// window's report switches and cursor, the grid the cursor's appointment is read from, the
// client list's selection, the statement engine's mode and client, the print and claim print
// state, and the parts through which a typed client name is matched (and a new client added)
// and the day sheet is printed.
struct PrintCommandParts {
  frame::FrameState& frame;
  frame::MainState& main;
  const calendar_data::MonthGrid& grid;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  record_editor::EditorState& editor;
  statements::StatementState& statement;
  deposits::KevraForm& kevra;
  intake_fees::ClientInfoState& intake;
  intake_fees::FeeState& fees;
  deposits::EntryBoxState& entryBox;
  PrintState& print;
  claims::ClaimPrintState& claimPrint;

  PrintParts Print() const { return {frame, print, main, clients, record, statement, claimPrint}; }
  clients::NameEntryParts Names() const;
  DaySheetParts DaySheet() const;
};

// `command` in: "*" (the printer check only), "^" (Select All), or empty (the command comes
// from PendingCommand, or is asked for when that is 0). Out: what the caller does next: "C",
// "W", "4", "1" (calendar printing), "U" (show the week again), "704", chr(27) after a
// cancelled question, the last answer, or empty. `command` is also the answer field of every
// question asked meanwhile; `code` the answer code of the last one.
void PrintCommand(const PrintCommandParts& parts, std::string& command, int16_t& code);

// Puts the members of the group whose code `command` holds ("GP:..") into SelectedClients
// from element 0 on: the comma-separated codes of the group's list line up to its "@" marks
// or its "\" code part. SelectedCount is the number of members (0 for no such group).
void ExpandGroupSelection(clients::ClientList& l, frame::Screen& screen, std::string& command);

// Cuts a cancellation mark off an appointment text: a "/" after the first character followed
// by the beginning of "/CANC" (in any case) up to the end. True when a mark was cut.
bool CutCancellationMark(std::string& entry);

}  // namespace printing
