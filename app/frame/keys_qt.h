// The one translation from Qt key events to the Windows virtual-key codes and the Shift/Ctrl/
// Alt state that every key reader of the program works with. No key reader looks at Qt key
// numbers itself.
#pragma once

#include <Qt>

class QKeyEvent;

namespace frame {

// Bits of the modifier state, as the key readers test them.
enum KeyShiftBits : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// A few virtual-key codes the readers name.
enum VirtualKeys : int {
  kVkBack = 8, kVkTab = 9, kVkClear = 12, kVkReturn = 13, kVkShift = 16, kVkControl = 17,
  kVkMenu = 18, kVkPause = 19, kVkCapital = 20, kVkEscape = 27, kVkSpace = 32, kVkPrior = 33,
  kVkNext = 34, kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39,
  kVkDown = 40, kVkSnapshot = 44, kVkInsert = 45, kVkDelete = 46, kVkNumpad0 = 96,
  kVkNumpad9 = 105, kVkMultiply = 106, kVkAdd = 107, kVkSubtract = 109, kVkDecimal = 110,
  kVkDivide = 111, kVkF1 = 112, kVkF24 = 135, kVkNumLock = 144, kVkScroll = 145
};

// The virtual-key code of a key (0 for a key the program does not know). `shiftState`, when
// given, receives the modifier bits; pressing Shift, Ctrl or Alt itself counts that key as
// held, whatever the window system reported.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, int* shiftState = nullptr);
int VirtualKeyFromQt(const QKeyEvent& event, int* shiftState = nullptr);

// The value the dialog box posts for a key-down: 0 for Shift, Ctrl or Alt pressed alone,
// the digit's character for a number-pad digit, code + 32 for codes 65 to 223 without any
// modifier (lower-case letters; F1 gives 144), else the code itself.
int DialogKeyValue(int virtualKey, int shiftState);

}  // namespace frame
