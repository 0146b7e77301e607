// The fee box over the shared variables: how it opens on the entry-box value and row that the
// caller set, what each pass of its wait and each of its events does, and how it closes. The
// window (fee_box_form.h) calls these; a logic test can drive a whole box through them.
//
// Protocol: the caller sets GridCellText and GridRow (for row -1 also FileEditMode), opens the
// box with FormFocusFlag, BoxKeyFlag and AbortRequest at 0 and reads GridCellText, BoxKeyFlag
// and PendingKey when it returns. FileEditMode is the caller's again on every way out.
#pragma once

#include <string>

#include "intake_fees/fee_box.h"
#include "frame/screen.h"

namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace deposits {
struct EntryBoxState;
}
namespace frame {
struct FrameState;
struct InputMailbox;
struct MainState;
}  // namespace frame
namespace printing {
struct PrintState;
}
namespace record_editor {
struct EditorState;
}

namespace intake_fees {

struct FeeBoxState;

// Opening: the row code is normalised (GridRow loses the 1000 of a client-record row),
// FileEditMode becomes the row's set, the value is laid out over the controls. Insurer
// selection looks the value up in the client list first (which may ask whether it names an
// insurance company) and tells when the found place lies outside the insurer list.
void OpenFeeBox(frame::Screen& screen, clients::ClientList& clientList, const clients::ClientRecordState& record,
                deposits::EntryBoxState& entryBox, record_editor::EditorState& editor, frame::MainState& main,
                FeeBox& box);

// One pass of the wait: the value is built from the controls and its "$" signs become
// blanks. True when the wait is over (finished, given up, a moving key, or AbortRequest 1).
bool FeeBoxPass(const deposits::EntryBoxState& entryBox, const frame::MainState& main, FeeBox& box);

// Closing once the wait is over. False when the box is to wait again: print appearance names
// a font that the printer refuses (the user has been told). Otherwise GridCellText gets the
// result (its starting value when the box was given up) and FileEditMode the caller's value.
bool CloseFeeBox(frame::FrameState& st, deposits::EntryBoxState& entryBox, record_editor::EditorState& editor,
                 frame::MainState& main, printing::PrintState& print, const FeeBoxState& feeBox, FeeBox& box);

// Whether the program's printer takes the font name; a name it takes stays set on it.
bool PrinterTakesFont(printing::PrintState& print, const std::string& name);

// Events of the form.
void FeeBoxKeyDown(deposits::EntryBoxState& entryBox, frame::InputMailbox& input, FeeBoxState& feeBox,
                   const record_editor::EditorState& editor, FeeBox& box, FeeKeyPlace place, int virtualKey, int shift);
void FeeBoxFinished(deposits::EntryBoxState& entryBox);  // Done, or the form lost the focus
void FeeBoxGivenUp(deposits::EntryBoxState& entryBox);   // its window was closed
void FeeBoxFontHelp(frame::Screen& screen, FeeBox& box);
void InsurerBoxEdited(record_editor::EditorState& editor);  // the user changed its text
void InsurerBoxClicked(clients::ClientList& clientList, frame::MainState& main, FeeBox& box, int index);
void InsurerBoxDoubleClicked(clients::ClientList& clientList, deposits::EntryBoxState& entryBox,
                             frame::InputMailbox& input, FeeBox& box, int index);

}  // namespace intake_fees
