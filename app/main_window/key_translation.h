// Turns a key-down of the calendar window (Windows virtual-key code and Shift/Ctrl/Alt
// state) into the key code the command loop reads from PendingKey.
#pragma once

#include <cstdint>

#include "frame/input_mailbox.h"

namespace main_window {

struct WindowState;

// Shift-state bits as the key handler receives them.
enum ShiftState : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// Codes of the Insert and Delete keys. They must not look like the "-" and "." characters
// (45 and 46), which type into a box; like the Alt codes they lie above 256.
constexpr int16_t kInsertKeyCode = 45 + 256;
constexpr int16_t kDeleteKeyCode = 46 + 256;

// The window's key-down handler: records the raw code in KeyRaw, clears PressMarker and
// posts the translated key into PendingKey (navigation keys outside typing also post
// PendingCommand -1 and PressMarker). Keys the table leaves alone keep PendingKey as it was.
void TranslateKey(frame::InputMailbox& in, WindowState& window, int virtualKey, int shiftState);

}  // namespace main_window
