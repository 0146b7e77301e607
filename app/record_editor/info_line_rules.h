// The per-line checks of a client or insurer record: after one line of the working copy
// EditLines was edited (on the File Edit Screen or on the on-screen claim form), or when the
// record preparation pulls the primary carrier in ("setcw"), the line is normalised, the
// lines that depend on it are kept in step, the user is asked where a change has
// consequences, and what changed is drawn again on the screen that is open.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace frame {
struct MainState;
}  // namespace frame

namespace claims {
struct ClaimFormState;
}  // namespace claims

namespace deposits {
struct KevraGrid;
}  // namespace deposits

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

// The record preparation's text: fill the primary carrier's address and fees without a screen.
inline const char* const kSetCarrierCommand = "setcw";

// Runs the checks for `line`, whose new text the caller has already stored in EditLines;
// `text` is that text (or kSetCarrierCommand) and becomes the new EditCellText; it comes back
// empty after an edit of a carrier line. `third` is not used. `answer` receives the message
// box's answer of the financial-history and full-amount questions (6 Yes, 7 No, 2 Cancel)
// and is left alone otherwise. `requiredLines` is a required-line list changed by the link
// rules (the callers pass a list of their own that starts empty).
void ApplyInfoLineEdit(AppState& st, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                       std::string& requiredLines);

// Draws record line `line` again where it is shown: its claim form fields while the record is
// edited on the claim form, else its grid row when the grid shows the whole record (more
// than 18 rows). Line 0 draws nothing.
void RefreshInfoLine(const LineShown& shown, int line);

}  // namespace record_editor
