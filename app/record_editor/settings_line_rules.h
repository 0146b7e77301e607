// Committing one line of the therapist's settings on the File Edit Screen: the rules that
// normalise the typed text, copy fee lines into the settings in force at once, start the
// colour chooser, the printer interview and the font dialog, prove folders writable, and
// run the two short interviews of lines 53 (default frequency, claim boxes 12 and 13) and 22
// (envelope layout).
#pragma once

#include <string>

#include "frame/colour_scheme.h"

struct AppState;

namespace frame {
struct FrameState;
}  // namespace frame

namespace record_editor {

struct EditorState;

// Runs the settings rules on the text `t` committed for settings line `n` (EditCellText is
// the line's text before the commit) and leaves the result in EditLines(n).
void ApplySettingsLineEdit(AppState& st, int n, std::string t);

// The interviews, on EditLines(53) and EditLines(22) as the rules left them; the questions go
// through frame's dialog box.
void FrequencyAndClaimBoxInterview(frame::FrameState& st, EditorState& editor);
void EnvelopeInterview(frame::FrameState& st, EditorState& editor);

}  // namespace record_editor
