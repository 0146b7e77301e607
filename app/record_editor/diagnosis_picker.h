// The diagnosis code picker DSMbox: a text line over an always-shown list of the diagnosis
// code list, on lines 7 to 9 of a client record. A pick of a group heading or a sub-code
// composes a full code text; "?" searches the list; Enter takes the text and moves on.
#pragma once

#include <cstdint>
#include <string>

namespace deposits {
struct KevraForm;
}  // namespace deposits

namespace record_editor {

struct EditorState;
struct GridParts;

// Sets the text line (its change handler runs when the text differs).
void SetDiagnosisText(deposits::KevraForm& form, EditorState& editor, const std::string& text);
// Selects list line `index`: the text line shows it and the pick runs.
void SelectDiagnosisLine(deposits::KevraForm& form, EditorState& editor, int index);

// The list's events: the text line changed by typing, a line picked, a double click, and a
// character (13 Enter, 1311 forced Enter, 27 Esc); the code comes back 0 when consumed. The
// change and the pick work on the form and the editor's state alone; the keys also move the
// grid and take the line.
void DSMboxChange(deposits::KevraForm& form, EditorState& editor, const std::string& text);
void DSMboxClick(deposits::KevraForm& form, EditorState& editor);
void DSMboxDblClick(const GridParts& st);
void DSMboxKeyPress(const GridParts& st, int16_t& key);

// A sub-code's digits written into the ".x" place of its parent line: the line unchanged
// when it holds no ".x" or is too short. Up to two trailing non-digits of the sub-code go.
std::string CompleteSubCode(const std::string& parent, const std::string& subCodeLine);

}  // namespace record_editor
