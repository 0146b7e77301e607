// Committing one line of the therapist's settings on the File Edit Screen: the rules that
// normalise the typed text, copy fee lines into the settings in force at once, start the
// colour chooser, the printer interview and the font dialog, prove folders writable, and
// run the two short interviews of lines 53 (default frequency, claim boxes 12 and 13) and 22
// (envelope layout).
#pragma once

#include <string>

#include "frame/colour_scheme.h"

namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace deposits {
struct KevraGrid;
}  // namespace deposits
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace printing {
struct PrintState;
}  // namespace printing
namespace statements {
struct StatementState;
}  // namespace statements

namespace record_editor {

struct EditorState;

// What the settings rules work on: frame's settings, screen and dialog; the working copy; the
// grid rows a rule redraws; the line prompts; and for the printer interview of line 25 the
// print-code interpreter's parts and the claim print's switches, which it sets.
struct SettingsLineParts {
  frame::FrameState& frame;
  EditorState& editor;
  deposits::KevraGrid& grid;
  const clients::ClientRecordState& record;
  const frame::MainState& main;  // the current user, whose menu entry an empty name disables
  printing::PrintState& print;
  const clients::ClientList& clients;
  const statements::StatementState& statement;
  claims::ClaimPrintState& claimPrint;
};

// Runs the settings rules on the text `t` committed for settings line `n` (EditCellText is
// the line's text before the commit) and leaves the result in EditLines(n).
void ApplySettingsLineEdit(const SettingsLineParts& p, int n, std::string t);

// The interviews, on EditLines(53) and EditLines(22) as the rules left them; the questions go
// through frame's dialog box.
void FrequencyAndClaimBoxInterview(frame::FrameState& st, EditorState& editor);
void EnvelopeInterview(frame::FrameState& st, EditorState& editor);

}  // namespace record_editor
