// Typed slot entry: the common tail of most dispatcher passes, which enters the text typed for
// the selected slot (a client code, name, couple, group or "." entry) into the month grid and
// has it placed as an appointment; the commit of a text typed straight into a box that was
// left; and the display after an entry.
//
// An entry the user takes back (Cancel at the inactive-account question, or a cancelled
// placing) is taken back whole: the grid and every month or client file that the entry wrote
// are as they were before it.
#pragma once

#include <string>

#include "main_window/loop_state.h"

namespace calendar_data {
struct EngineParts;
}  // namespace calendar_data
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace main_window {

class KeyReaderHost;
struct WindowParts;
struct WindowState;

// The rules a typed text goes through before the lookup: a leading digit 1 to 9 empties it;
// unless it begins with ".", every blank goes, the part after each blank cut to 20
// characters; the first " and " becomes " & " and the first "+" becomes "&".
std::string NormaliseTypedText(std::string text);
// Whether a normalised text is an entry at all: not empty, not a lone carriage return, and
// beginning with "." or a character from ":" up.
bool IsEntryText(const std::string& text);
// The note of a slot that takes the "." entry `text`: the characters past the tenth go in
// front of the note's first ".."; without ".." the note becomes empty.
std::string NoteForDotEntry(const std::string& note, const std::string& text);

// The common tail; continues at kRepass.
LoopEntry TypedSlotEntry(const WindowParts& parts, record_editor::EditorState& editor,
                         claims::ClaimPrintState& claimPrint, LoopState& loop, KeyReaderHost& host);
// Redraws the selected cell and shows its information; continues at kTop.
LoopEntry AfterEntryDisplay(const calendar_data::EngineParts& parts, LoopState& loop);
// Once a dispatcher pass: takes the text of the box that was just left. Sets
// loop.BoxEditCommitted to 1 when it differs from its slot, so that the tail enters it.
void CommitSlotBox(const handheld_merge::AppointmentParts& parts, WindowState& window, LoopState& loop);

}  // namespace main_window
