/*
 * Turns a Qt key number and its modifiers into a virtual-key code and a Shift/Ctrl/Alt mask, by
 * arithmetic for letters, digits and function keys and by table for the rest. DialogKeyValue then
 * maps such a code and mask to the value a dialog posts. Nothing is kept between calls.
 */
#include "frame/keys_qt.h"

#include <QKeyEvent>

namespace frame {

namespace {

struct KeyPair {
  int qt;
  int vk;
};

// Keys that are not characters.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, kVkBack},   {Qt::Key_Tab, kVkTab},         {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Clear, kVkClear},      {Qt::Key_Return, kVkReturn},   {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Shift, kVkShift},      {Qt::Key_Control, kVkControl}, {Qt::Key_Alt, kVkMenu},
    {Qt::Key_AltGr, kVkMenu},       {Qt::Key_Pause, kVkPause},     {Qt::Key_CapsLock, kVkCapital},
    {Qt::Key_Escape, kVkEscape},    {Qt::Key_Space, kVkSpace},     {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext},    {Qt::Key_End, kVkEnd},         {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},        {Qt::Key_Up, kVkUp},           {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},        {Qt::Key_Print, kVkSnapshot},  {Qt::Key_Insert, kVkInsert},
    {Qt::Key_Delete, kVkDelete},    {Qt::Key_NumLock, kVkNumLock}, {Qt::Key_ScrollLock, kVkScroll},
    {Qt::Key_Meta, 91},             {Qt::Key_Super_L, 91},         {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},             {Qt::Key_Help, 47},            {Qt::Key_SysReq, kVkSnapshot},
};

// Character keys of the main keyboard, by the character they give unshifted and shifted
// (US layout, as the program's key readers expect).
constexpr KeyPair kCharKeys[] = {
    {'0', 48}, {')', 48}, {'1', 49}, {'!', 49}, {'2', 50}, {'@', 50}, {'3', 51}, {'#', 51},
    {'4', 52}, {'$', 52}, {'5', 53}, {'%', 53}, {'6', 54}, {'^', 54}, {'7', 55}, {'&', 55},
    {'8', 56}, {'*', 56}, {'9', 57}, {'(', 57}, {';', 186}, {':', 186}, {'=', 187}, {'+', 187},
    {',', 188}, {'<', 188}, {'-', 189}, {'_', 189}, {'.', 190}, {'>', 190}, {'/', 191}, {'?', 191},
    {'`', 192}, {'~', 192}, {'[', 219}, {'{', 219}, {'\\', 220}, {'|', 220}, {']', 221}, {'}', 221},
    {'\'', 222}, {'"', 222},
};

// The number pad, when Qt marks the key as coming from it.
constexpr KeyPair kPadKeys[] = {
    {'*', kVkMultiply}, {'+', kVkAdd}, {'-', kVkSubtract}, {'.', kVkDecimal}, {',', kVkDecimal},
    {'/', kVkDivide},
};

// Linear search in which the first match wins; 0 can mean "not found" because no table holds it as
// a code.
int Lookup(const KeyPair* table, size_t n, int key) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].qt == key) return table[i].vk;
  return 0;
}

}  // namespace

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, int* shiftState) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= kAltMask;
  // The press of a modifier key itself: some window systems report the state from before
  // the press.
  if (qtKey == Qt::Key_Shift) shift |= kShiftMask;
  if (qtKey == Qt::Key_Control) shift |= kCtrlMask;
  if (qtKey == Qt::Key_Alt || qtKey == Qt::Key_AltGr) shift |= kAltMask;
  // Qt reports Shift+Tab as a key of its own, which the table maps to plain Tab, so the Shift bit
  // is what tells the two apart.
  if (qtKey == Qt::Key_Backtab) shift |= kShiftMask;
  if (shiftState) *shiftState = shift;

  const bool pad = (modifiers & Qt::KeypadModifier) != 0;
  int vk = 0;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    vk = 65 + (qtKey - Qt::Key_A);
  } else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    // The keypad flag decides the code: 5 gives 96 + 5 = 101 on the pad and 48 + 5 = 53 on the
    // main row.
    vk = pad ? kVkNumpad0 + (qtKey - Qt::Key_0) : 48 + (qtKey - Qt::Key_0);
  } else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // Qt numbers the function keys in sequence, as the virtual-key codes do: F3 gives 112 + 2 =
    // 114.
    vk = kVkF1 + (qtKey - Qt::Key_F1);
  } else if (pad && (vk = Lookup(kPadKeys, std::size(kPadKeys), qtKey)) != 0) {
    // found on the number pad
  } else if (qtKey > 32 && qtKey < 127) {
    // The pad table has to be tried before this one: "+" is 107 there but 187 here. A pad key
    // missing from that table, such as "=", leaves vk at 0 and still gets its code here or below.
    vk = Lookup(kCharKeys, std::size(kCharKeys), qtKey);
  } else {
    // The space (32) is kept out of the character range above, so it is found here with the keys
    // that have no character.
    vk = Lookup(kNamedKeys, std::size(kNamedKeys), qtKey);
  }
  return vk;
}

int VirtualKeyFromQt(const QKeyEvent& event, int* shiftState) {
  return VirtualKeyFromQtKey(event.key(), event.modifiers(), shiftState);
}

int DialogKeyValue(int virtualKey, int shiftState) {
  const int held = shiftState & (kShiftMask | kCtrlMask | kAltMask);
  // The mask must be exactly the key's own bit. Ctrl pressed while Shift is down has mask 3, so it
  // is not dropped and returns 17.
  if ((virtualKey == kVkControl && held == kCtrlMask) || (virtualKey == kVkShift && held == kShiftMask) ||
      (virtualKey == kVkMenu && held == kAltMask))
    return 0;
  if (held == 0) {
    // Pad digits must be taken first, since 96 to 105 also lie in the range below: pad 5 (101)
    // becomes 53, the character "5", instead of 133.
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad9) return 48 + (virtualKey - kVkNumpad0);
    // A (65) becomes 97, "a". The shift covers punctuation codes too, so 188 for the comma key
    // becomes 220.
    if (virtualKey >= 65 && virtualKey <= 223) return virtualKey + 32;
  }
  return virtualKey;
}

}  // namespace frame
