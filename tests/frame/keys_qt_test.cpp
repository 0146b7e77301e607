/*
 * Checks the two steps from a Qt key press to the number a dialog box posts: a Qt key and its
 * modifiers become a virtual key code with a shift mask, and DialogKeyValue turns that pair into
 * the posted value. One table drives both steps and also the QKeyEvent form, so the two ways in
 * cannot drift apart.
 */
#include "frame/keys_qt.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

using frame::DialogKeyValue;
using frame::VirtualKeyFromQt;
using frame::VirtualKeyFromQtKey;

// shift is a sum of bits, 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl while Shift is held gives
// 3.
struct KeyCase {
  const char* name;
  int qtKey;
  Qt::KeyboardModifiers mods;
  int vk;
  int shift;
  int posted;  // what the dialog box posts for it
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Without modifiers, codes 65 to 223 are posted 32 higher, as comma 188 becomes 220, but keypad
// digits post the main digit's code, 101 becoming 53. A modifier pressed alone posts 0, yet posts
// its own code while another is held. Its own bit is set even if Qt has not reported it.
const KeyCase kKeyCases[] = {
    {"F1", Qt::Key_F1, kNone, 112, 0, 144},
    {"F12", Qt::Key_F12, kNone, 123, 0, 155},
    {"Shift+F1", Qt::Key_F1, kShift, 112, 1, 112},
    {"Y", Qt::Key_Y, kNone, 89, 0, 121},
    {"Shift+Y", Qt::Key_Y, kShift, 89, 1, 89},
    {"Ctrl+Y", Qt::Key_Y, kCtrl, 89, 2, 89},
    {"A", Qt::Key_A, kNone, 65, 0, 97},
    {"Z", Qt::Key_Z, kNone, 90, 0, 122},
    {"keypad 5", Qt::Key_5, kPad, 101, 0, 53},
    {"keypad 0", Qt::Key_0, kPad, 96, 0, 48},
    {"keypad 9", Qt::Key_9, kPad, 105, 0, 57},
    {"Shift+keypad 5", Qt::Key_5, kPad | kShift, 101, 1, 101},
    {"main 5", Qt::Key_5, kNone, 53, 0, 53},
    {"Shift+5 (percent)", Qt::Key_Percent, kShift, 53, 1, 53},
    {"Left", Qt::Key_Left, kNone, 37, 0, 37},
    {"Up", Qt::Key_Up, kNone, 38, 0, 38},
    {"Right", Qt::Key_Right, kNone, 39, 0, 39},
    {"Down", Qt::Key_Down, kNone, 40, 0, 40},
    {"keypad Left", Qt::Key_Left, kPad, 37, 0, 37},
    {"Enter", Qt::Key_Return, kNone, 13, 0, 13},
    {"keypad Enter", Qt::Key_Enter, kPad, 13, 0, 13},
    {"Escape", Qt::Key_Escape, kNone, 27, 0, 27},
    {"Space", Qt::Key_Space, kNone, 32, 0, 32},
    {"Tab", Qt::Key_Tab, kNone, 9, 0, 9},
    {"Shift+Tab", Qt::Key_Backtab, kShift, 9, 1, 9},
    {"Delete", Qt::Key_Delete, kNone, 46, 0, 46},
    {"Home", Qt::Key_Home, kNone, 36, 0, 36},
    {"PageDown", Qt::Key_PageDown, kNone, 34, 0, 34},
    {"comma", Qt::Key_Comma, kNone, 188, 0, 220},
    {"Shift+slash (question)", Qt::Key_Question, kShift, 191, 1, 191},
    {"keypad star", Qt::Key_Asterisk, kPad, 106, 0, 138},
    {"keypad minus", Qt::Key_Minus, kPad, 109, 0, 141},
    {"minus", Qt::Key_Minus, kNone, 189, 0, 221},
    {"Ctrl alone", Qt::Key_Control, kCtrl, 17, 2, 0},
    {"Ctrl alone, state not yet reported", Qt::Key_Control, kNone, 17, 2, 0},
    {"Shift alone", Qt::Key_Shift, kShift, 16, 1, 0},
    {"Alt alone", Qt::Key_Alt, kAlt, 18, 4, 0},
    {"Ctrl while Shift is held", Qt::Key_Control, kCtrl | kShift, 17, 3, 17},
    {"Alt while Ctrl is held", Qt::Key_Alt, kAlt | kCtrl, 18, 6, 18},
    {"unknown key", Qt::Key_LaunchMail, kNone, 0, 0, 0},
};

TEST(KeysQt, TableOfKeys) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 shows that the mask is written even when it is 0, as for the unknown key.
    int shift = -1;
    EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.mods, &shift), c.vk);
    EXPECT_EQ(shift, c.shift);
    EXPECT_EQ(DialogKeyValue(c.vk, c.shift), c.posted);
    // The event form reads the same table.
    QKeyEvent ev(QEvent::KeyPress, c.qtKey, c.mods);
    int shift2 = -1;
    EXPECT_EQ(VirtualKeyFromQt(ev, &shift2), c.vk);
    EXPECT_EQ(shift2, c.shift);
  }
}

TEST(KeysQt, PostedValueRanges) {
  // Codes just outside 65..223 are posted unchanged; inside they move up by 32.
  struct { int vk; int posted; } cases[] = {{64, 64}, {65, 97}, {223, 255}, {224, 224}, {95, 127}};
  for (auto c : cases) {
    SCOPED_TRACE(c.vk);
    EXPECT_EQ(DialogKeyValue(c.vk, 0), c.posted);
    // A held modifier turns the move off: 65 is posted as 97 alone but as 65 with Alt.
    EXPECT_EQ(DialogKeyValue(c.vk, frame::kAltMask), c.vk);
  }
}

}  // namespace
