// Stand-in: replaced when the statement engine lands.
// Least form of the statement engine ProcessClientData, until the statement engine is built:
// only its record-editor modes, which hand the work to the record check of the client files.
#pragma once

#include <cstdint>

struct AppState;

namespace statements {

// Record-editor modes (2, 5 to 10): OpenClientFile with the mode, FileEditMode as the
// sub-mode and the engine's answer-code word; mode 8 first sets FileEditMode to 0 and then
// applies the edited settings. Other modes do nothing here.
void ProcessClientData(AppState& st, int16_t& mode);

// Whether `mode` is one of the record-editor modes.
bool IsRecordEditorMode(int16_t mode);

}  // namespace statements
