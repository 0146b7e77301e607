// What the Kevra screen's files share among themselves: the key values its wait and handlers
// post, the captions they test, and the replay step of the wait.
#pragma once

#include <cstdint>

#include "deposits/kevra_parts.h"

namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace deposits {

inline constexpr int16_t kEnter = 13;
inline constexpr const char* kUpdateNo = "Do NOT Update File";
inline constexpr const char* kAbortPrinting = "Abort printing";

// The File Edit Screen's mode (editor.FileEditMode); 3 the deposit menu.
int FileEditMode(const record_editor::EditorState& editor);

// One line of the demonstration script, run in a pass of the wait (kevra_demo.cpp).
void DemoReplay(const KevraParts& p);

}  // namespace deposits
