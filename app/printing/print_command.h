// The one entry through which printing starts: the Print menu's commands, the claim form's
// commands that print to the claim file, the print key and the screens that only want the
// printer check. It makes sure the printer is ready, prepares the claim file of a disk run,
// settles which clients the run covers and hands the run to the statement engine; the client
// list, the day sheet and the test marks it prints itself, calendar printing it hands back.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace clients {
struct ClientList;
}
namespace frame {
struct Screen;
}

namespace printing {

// `command` in: "*" (the printer check only), "^" (Select All), or empty (the command comes
// from PendingCommand, or is asked for when that is 0). Out: what the caller does next: "C",
// "W", "4", "1" (calendar printing), "U" (show the week again), "704", chr(27) after a
// cancelled question, the last answer, or empty. `command` is also the answer field of every
// question asked meanwhile; `code` the answer code of the last one.
void PrintCommand(AppState& st, std::string& command, int16_t& code);

// Puts the members of the group whose code `command` holds ("GP:..") into SelectedClients
// from element 0 on: the comma-separated codes of the group's list line up to its "@" marks
// or its "\" code part. SelectedCount is the number of members (0 for no such group).
void ExpandGroupSelection(clients::ClientList& l, frame::Screen& screen, std::string& command);

// Cuts a cancellation mark off an appointment text: a "/" after the first character followed
// by the beginning of "/CANC" (in any case) up to the end. True when a mark was cut.
bool CutCancellationMark(std::string& entry);

}  // namespace printing
