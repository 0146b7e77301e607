// Stand-in: replaced when the fee box's entry-box handshake state lands.
// The entry-box hand-over variables of the full-screen form and the fee box: the keys that
// the client form's insurer list posts for the entry-box waits.
#pragma once

#include <cstdint>

namespace deposits {

struct EntryBoxKeys {
  int16_t EntryAction = 0;    // 5 = Enter or a moving key in a list or entry box
  int16_t BoxKeyAscii = 0;    // the last character typed in an entry box; moving keys set 0
  int16_t BoxKeyFlag = 0;     // 1 Up, 2 Page Up, 3 Page Down pressed in an entry box
  int16_t FormFocusFlag = 0;  // 1 an entry form is finished or one of its boxes took the focus
};

}  // namespace deposits
