/*
 * Maps one key press and its shift state to a pending key code in the input mailbox. The shifted
 * or unshifted table posts a first code, then the letter, number-pad and Insert/Delete steps may
 * post over it, so the last matching step decides the result.
 */
#include "main_window/key_translation.h"

#include "main_window/window_state.h"
#include "frame/protocol.h"

namespace main_window {

namespace {

constexpr int kVkShift = 16, kVkControl = 17, kVkMenu = 18;
constexpr int kVkInsert = 45, kVkDelete = 46;
constexpr int kVkNumpad0 = 96, kVkNumpad9 = 105;

bool IsModifierAlone(int k, int s) {
  return (s == kShift && k == kVkShift) || (s == kCtrl && k == kVkControl) || (s == kAlt && k == kVkMenu);
}

}  // namespace

void TranslateKey(frame::InputMailbox& in, WindowState& w, int k, int s) {
  in.NoteRawKey(k);
  w.PressMarker = 0;
  // The key reader calls with key 0 and no shift when nothing is pending; the raw code and press
  // mark are reset, but no key is posted.
  if (k == 0 && s == 0 && in.PendingKey == frame::Code(frame::PseudoKey::kNone)) return;

  if (IsModifierAlone(k, s)) {
    in.ClearPendingKey();
  } else if (s == kShift) {
    // With Shift, 188 becomes 60 ("<") and 49 becomes 33 ("!").
    if (k == 187) in.PostKeyCode(43);
    else if (k == 186 || (k >= 188 && k <= 192)) in.PostKeyCode(static_cast<int16_t>(k - 128));
    else if (k >= 49 && k <= 59) in.PostKeyCode(static_cast<int16_t>(k - 16));
    else if (k == 222) in.PostKeyCode(34);
    else in.PostKeyCode(static_cast<int16_t>(k));
  } else if (s == 0) {
    if (k >= 33 && k <= 43) {
      // Offsets count from KeyNavBase: a base of 129 would turn 37 into 133 and 39 into 135, the
      // codes the key reader treats as Left and Right.
      in.PostKeyCode(static_cast<int16_t>(k - 33 + w.KeyNavBase));
      if (w.TextEntryActive == 0) {
        in.PostCommand(frame::Command::kNavigate);
        w.PressMarker = in.PendingKey;
      }
    } else if (k >= 188 && k <= 191) {
      in.PostKeyCode(static_cast<int16_t>(k - 144));
    } else if (k == 186) {
      in.PostKeyCode(59);
    } else if (k == 187) {
      in.PostKeyCode(61);
    } else if (k == 222) {
      in.PostKeyCode(39);
    } else {
      in.PostKeyCode(static_cast<int16_t>(k));
    }
  }

  // Key 65 becomes 97 alone, 65 with Ctrl and 321 with Alt; with Shift it keeps the 65 posted
  // above.
  if (k >= 65 && k <= 159) {
    if (s == 0) in.PostKeyCode(static_cast<int16_t>(k + 32));
    else if (s == kCtrl) in.PostKeyCode(static_cast<int16_t>(k));
    else if (s == kAlt) in.PostKeyCode(static_cast<int16_t>(k + 256));
  }

  // A number-pad digit (NumLock on) types its digit, with or without Shift; it must not
  // act as Page Up, End or an arrow key.
  if ((s == 0 || s == kShift) && k >= kVkNumpad0 && k <= kVkNumpad9) {
    // Must follow the letter step, which has posted an unshifted 97 as 129; here it becomes 49,
    // the digit 1.
    in.PostKeyCode(static_cast<int16_t>('0' + (k - kVkNumpad0)));
  }
  // Insert and Delete get codes of their own instead of the "-" and "." characters.
  if ((s == 0 || s == kShift) && (k == kVkInsert || k == kVkDelete)) {
    in.PostKeyCode(k == kVkInsert ? kInsertKeyCode : kDeleteKeyCode);
  }
}

}  // namespace main_window
