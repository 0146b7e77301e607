// The per-line checks of a client or insurer record: after one line of the working copy
// EditLines was edited (on the File Edit Screen or on the on-screen claim form), or when the
// record preparation pulls the primary carrier in ("setcw"), the line is normalised, the
// lines that depend on it are kept in step, the user is asked where a change has
// consequences, and what changed is drawn again on the screen that is open.
#pragma once

#include <cstdint>
#include <string>

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace claims {
struct ClaimFormState;
struct ClaimPrintState;
}  // namespace claims

namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients

namespace deposits {
struct EntryBoxState;
struct KevraForm;
struct KevraGrid;
}  // namespace deposits

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace intake_fees {
struct ClientInfoState;
struct FeeState;
}  // namespace intake_fees

namespace statements {
struct StatementState;
}  // namespace statements

namespace record_editor {

class ClaimFormShare;
struct EditorState;

// Where a record line is drawn again: the claim form the checks talk to (looked up anew at
// each use, ClaimForm in claim_form_share.h), else the File Edit Screen's grid.
struct LineShown {
  EditorState& editor;
  frame::MainState& main;             // the info-mode flag of the claim form while it is closed
  claims::ClaimFormState& claimForm;  // its tables and insurer while it is closed
  deposits::KevraGrid& grid;
  ClaimFormShare& Form() const;
};

// The parts of the state the checks of a line read and write: the record and its working
// copy, the places a line is shown, and, for a carrier line, what the name matching and the
// first visit's procedure reach.
struct InfoLineParts {
  frame::FrameState& frame;  // the screen, the settings, the tables, the error flag
  frame::MainState& main;    // the calendar cursor and the claim form's info mode
  calendar_data::MonthGrid& grid;  // the first visit's procedure a carrier's fees may set
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  EditorState& editor;
  statements::StatementState& statement;  // the engine's client code
  deposits::KevraForm& kevra;             // the File Edit Screen's grid
  intake_fees::ClientInfoState& intake;   // the new-client form's hand-over block
  const intake_fees::FeeState& fees;      // of the new-client form
  deposits::EntryBoxState& entryBox;      // of the new-client form
  claims::ClaimFormState& claimForm;
  claims::ClaimPrintState& claimPrint;    // the claim template rule marks its form changed
};

// The record preparation's text: fill the primary carrier's address and fees without a screen.
inline const char* const kSetCarrierCommand = "setcw";

// Runs the checks for `line`, whose new text the caller has already stored in EditLines;
// `text` is that text (or kSetCarrierCommand) and becomes the new EditCellText; it comes back
// empty after an edit of a carrier line. `third` is not used. `answer` receives the message
// box's answer of the financial-history and full-amount questions (6 Yes, 7 No, 2 Cancel)
// and is left alone otherwise. `requiredLines` is a required-line list changed by the link
// rules (the callers pass a list of their own that starts empty).
void ApplyInfoLineEdit(const InfoLineParts& st, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                       std::string& requiredLines);

// Draws record line `line` again where it is shown: its claim form fields while the record is
// edited on the claim form, else its grid row when the grid shows the whole record (more
// than 18 rows). Line 0 draws nothing.
void RefreshInfoLine(const LineShown& shown, int line);

}  // namespace record_editor
