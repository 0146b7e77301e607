/*
 * Checks what TranslateKey leaves in the input mailbox and the window state for a virtual-key code
 * and its shift bits. A table drives one test body, which plays each row on a fresh state and
 * mailbox, so the order of the rows doesn't matter. Two further tests hold rules that span keys:
 * other keys, plain or shifted, never give the Insert and Delete codes, and navigation codes move
 * with their base.
 */
#include "main_window/key_translation.h"

#include <gtest/gtest.h>

#include "main_window/window_state.h"

namespace {

using main_window::kAlt;
using main_window::kCtrl;
using main_window::kShift;
using main_window::TranslateKey;

// Rows fill these fields by position and nearly all of them are integers, so a field moved or
// inserted here can shift the meaning of the rows without a compile error.
struct KeyCase {
  const char* what;
  int key;          // virtual-key code
  int shift;        // 1 Shift, 2 Ctrl, 4 Alt
  int typing;       // TextEntryActive before the key
  // A nonzero start tells a key that is left alone from one that is cleared: Ctrl+Enter starts and
  // ends at 9, Shift alone goes from 97 to 0.
  int16_t before;   // PendingKey before the key
  int16_t key_out;  // PendingKey after
  int16_t cmd_out;  // PendingCommand after (it starts at 0)
  int16_t marker;   // PressMarker after
};

class KeyTranslationTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslationTable, PostsTheKeyCode) {
  const KeyCase& c = GetParam();
  main_window::WindowState m;
  frame::InputMailbox in;
  in.PostKeyCode(c.before);
  m.TextEntryActive = static_cast<int16_t>(c.typing);
  // No row expects 13, so a marker left unwritten would show: A must bring it to 0 and Page Up to
  // 129.
  m.PressMarker = 13;
  TranslateKey(in, m, c.key, c.shift);
  EXPECT_EQ(in.PendingKey, c.key_out) << c.what;
  EXPECT_EQ(in.PendingCommand, c.cmd_out) << c.what;
  EXPECT_EQ(m.PressMarker, c.marker) << c.what;
  // The raw code is recorded even when the pending key is left alone: Ctrl+Enter keeps PendingKey
  // at 9 but sets KeyRaw to 13.
  EXPECT_EQ(in.KeyRaw, c.key) << c.what;
}

// Several groups are a fixed distance from the virtual-key code: plain letters, function keys and
// keypad operators add 32 (65 to 97, 112 to 144, 106 to 138), navigation keys add 96 (33 to 129),
// and Alt over a letter adds 256 (65 to 321).
const KeyCase kCases[] = {
    // letters
    {"A", 65, 0, 0, 0, 97, 0, 0},
    {"Z", 90, 0, 0, 0, 122, 0, 0},
    {"Shift+A", 65, kShift, 0, 0, 65, 0, 0},
    {"Ctrl+A", 65, kCtrl, 0, 0, 65, 0, 0},
    {"Alt+A", 65, kAlt, 0, 0, 321, 0, 0},
    {"Alt+D", 68, kAlt, 0, 0, 324, 0, 0},
    {"Ctrl+Alt+A leaves the key", 65, kCtrl | kAlt, 0, 7, 7, 0, 0},
    // function keys
    {"F1", 112, 0, 0, 0, 144, 0, 0},
    {"F12", 123, 0, 0, 0, 155, 0, 0},
    {"Shift+F1", 112, kShift, 0, 0, 112, 0, 0},
    {"Ctrl+F1", 112, kCtrl, 0, 0, 112, 0, 0},
    {"Alt+F1", 112, kAlt, 0, 0, 368, 0, 0},
    // navigation: a raw navigation key also posts command -1 and the marker
    {"PgUp", 33, 0, 0, 0, 129, -1, 129},
    {"PgDn", 34, 0, 0, 0, 130, -1, 130},
    {"End", 35, 0, 0, 0, 131, -1, 131},
    {"Home", 36, 0, 0, 0, 132, -1, 132},
    {"Left", 37, 0, 0, 0, 133, -1, 133},
    {"Up", 38, 0, 0, 0, 134, -1, 134},
    {"Right", 39, 0, 0, 0, 135, -1, 135},
    {"Down", 40, 0, 0, 0, 136, -1, 136},
    {"PgDn while typing posts no command", 34, 0, 1, 0, 130, 0, 0},
    {"Shift+PgUp", 33, kShift, 0, 0, 33, 0, 0},
    {"Ctrl+Down leaves the key", 40, kCtrl, 0, 5, 5, 0, 0},
    // plain keys
    {"Enter", 13, 0, 0, 0, 13, 0, 0},
    {"Esc", 27, 0, 0, 0, 27, 0, 0},
    {"Backspace", 8, 0, 0, 0, 8, 0, 0},
    {"Space", 32, 0, 0, 0, 32, 0, 0},
    {"Ctrl+Enter leaves the key", 13, kCtrl, 0, 9, 9, 0, 0},
    // digits
    {"0", 48, 0, 0, 0, 48, 0, 0},
    {"9", 57, 0, 0, 0, 57, 0, 0},
    {"Shift+0", 48, kShift, 0, 0, 48, 0, 0},
    {"Shift+1", 49, kShift, 0, 0, 33, 0, 0},
    {"Shift+9", 57, kShift, 0, 0, 41, 0, 0},
    // punctuation
    {";", 186, 0, 0, 0, 59, 0, 0},
    {"Shift+;", 186, kShift, 0, 0, 58, 0, 0},
    {"=", 187, 0, 0, 0, 61, 0, 0},
    {"Shift+=", 187, kShift, 0, 0, 43, 0, 0},
    {",", 188, 0, 0, 0, 44, 0, 0},
    {"Shift+,", 188, kShift, 0, 0, 60, 0, 0},
    {"-", 189, 0, 0, 0, 45, 0, 0},
    {"Shift+-", 189, kShift, 0, 0, 61, 0, 0},
    {".", 190, 0, 0, 0, 46, 0, 0},
    {"Shift+.", 190, kShift, 0, 0, 62, 0, 0},
    {"/", 191, 0, 0, 0, 47, 0, 0},
    {"Shift+/", 191, kShift, 0, 0, 63, 0, 0},
    {"grave", 192, 0, 0, 0, 192, 0, 0},
    {"Shift+grave", 192, kShift, 0, 0, 64, 0, 0},
    {"[", 219, 0, 0, 0, 219, 0, 0},
    {"'", 222, 0, 0, 0, 39, 0, 0},
    {"Shift+'", 222, kShift, 0, 0, 34, 0, 0},
    // number pad: digits type digits, the operators follow the table
    {"keypad 0", 96, 0, 0, 0, 48, 0, 0},
    {"keypad 1 is not Page Up", 97, 0, 0, 0, 49, 0, 0},
    {"keypad 9", 105, 0, 0, 0, 57, 0, 0},
    {"Shift+keypad 5", 101, kShift, 0, 0, 53, 0, 0},
    {"Ctrl+keypad 1", 97, kCtrl, 0, 0, 97, 0, 0},
    {"Alt+keypad 0", 96, kAlt, 0, 0, 352, 0, 0},
    {"keypad *", 106, 0, 0, 0, 138, 0, 0},
    {"keypad -", 109, 0, 0, 0, 141, 0, 0},
    {"keypad /", 111, 0, 0, 0, 143, 0, 0},
    {"Alt+keypad +", 107, kAlt, 0, 0, 363, 0, 0},
    // Insert and Delete are not "-" and "."
    {"Insert", 45, 0, 0, 0, main_window::kInsertKeyCode, 0, 0},
    {"Delete", 46, 0, 0, 0, main_window::kDeleteKeyCode, 0, 0},
    {"Shift+Delete", 46, kShift, 0, 0, main_window::kDeleteKeyCode, 0, 0},
    {"Ctrl+Delete leaves the key", 46, kCtrl, 0, 4, 4, 0, 0},
    // modifiers alone clear a pending key
    {"Shift alone", 16, kShift, 0, 97, 0, 0, 0},
    {"Ctrl alone", 17, kCtrl, 0, 97, 0, 0, 0},
    {"Alt alone", 18, kAlt, 0, 97, 0, 0, 0},
    // the idle call: no key, nothing pending
    {"idle call", 0, 0, 0, 0, 0, 0, 0},
    {"no key with a key pending clears it", 0, 0, 0, 97, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTable, ::testing::ValuesIn(kCases));

TEST(KeyTranslation, InsertAndDeleteDifferFromEveryTypedCharacter) {
  for (int16_t code : {main_window::kInsertKeyCode, main_window::kDeleteKeyCode}) {
    EXPECT_GE(code, 256);
    for (int k = 1; k < 256; ++k) {
      // Alt isn't covered: Alt+A gives 321, so codes from 256 up don't belong to Insert and Delete
      // alone.
      for (int s : {0, static_cast<int>(kShift)}) {
        // These are Insert and Delete themselves, which do give the two codes.
        if (k == 45 || k == 46) continue;
        main_window::WindowState m;
        frame::InputMailbox in;
        TranslateKey(in, m, k, s);
        EXPECT_NE(in.PendingKey, code) << "key " << k << " shift " << s;
      }
    }
  }
}

TEST(KeyTranslation, NavigationFollowsKeyNavBase) {
  main_window::WindowState m;
  frame::InputMailbox in;
  m.KeyNavBase = 200;
  TranslateKey(in, m, 36, 0);
  // Home (36) is three past Page Up (33), the first navigation key, so it gives 200 + 3; with the
  // starting base the table has 129 and 132.
  EXPECT_EQ(in.PendingKey, 203);
  EXPECT_EQ(in.PendingCommand, -1);
}

}  // namespace
