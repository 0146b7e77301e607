// The key and command mailbox: what the window's event handlers post and the waits read.
// Handlers only post here and return; the reader of the moment takes what was posted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "frame/protocol.h"

namespace frame {

// One key press as the window received it: the Windows virtual-key code and the
// Shift/Ctrl/Alt state (1, 2, 4). Each reader turns it into its own key code.
struct KeyPress {
  int virtualKey = 0;
  int shift = 0;
};

struct InputMailbox {
  int16_t PendingKey = 0;      // key code posted by handlers, consumed by the key readers
  int16_t PendingCommand = 0;  // menu number x 100 + item
  int32_t KeyRaw = 0;          // raw virtual-key code of the last key taken from the queue
  int32_t LastKeyCode = 0;     // first key code the last wait received
  bool EndRequested = false;   // the program is to end (the user, the demonstration, a failed start)
  int ExitStatus = 0;          // what the program returns when it ends: 1 after a start that could not go on

  // The posts every subsystem makes into the mailbox. A post replaces what waited before it,
  // as the handlers always did; the readers take it and clear it.
  // Posts a named pseudo key (a wake, Enter for what is no key, a click, a drop, ...).
  void PostPseudoKey(PseudoKey key) { PendingKey = Code(key); }
  // Posts a key code as the readers see it: a typed character or a key reader's own code.
  void PostKeyCode(int16_t code) { PendingKey = code; }
  // Takes back a posted key: no key waits.
  void ClearPendingKey() { PendingKey = Code(PseudoKey::kNone); }
  // Posts a named command for the calendar loop.
  void PostCommand(Command command) { PendingCommand = Code(command); }
  // Posts a command by its number (menu number x 100 + item), as menus and scripts carry it.
  void PostCommandCode(int16_t code) { PendingCommand = code; }
  // Takes back a posted command: no command waits.
  void ClearPendingCommand() { PendingCommand = Code(Command::kNone); }
  // Asks every wait to unwind and the program to end.
  void RequestEnd() { EndRequested = true; }
  // Withdraws a request to end, so the waits go on (a test that runs a second wait).
  void ClearEndRequest() { EndRequested = false; }
  // Records the key code that ended a reader's wait, for the callers that ask what ended it.
  void NoteLastKey(int32_t code) { LastKeyCode = code; }
  // Records the raw virtual-key code of the key a reader took from the queue (0: none yet).
  void NoteRawKey(int32_t code) { KeyRaw = code; }

  // Key presses that no reader has taken yet, oldest first. Two keys typed while the reader
  // was busy are both read, in order, instead of the second taking the first one's place.
  std::deque<KeyPress> Keys;
  static constexpr std::size_t kMaxKeys = 32;

  // Queues a key press; false (the key is dropped) when the queue is full.
  bool PostKey(int virtualKey, int shift) {
    if (Keys.size() >= kMaxKeys) return false;
    Keys.push_back({virtualKey, shift});
    return true;
  }
  // Takes the oldest queued key press; false when none waits.
  bool TakeKey(KeyPress& key) {
    if (Keys.empty()) return false;
    key = Keys.front();
    Keys.pop_front();
    return true;
  }
  bool HasKeys() const { return !Keys.empty(); }
  // Wakes the reader of the moment without a key of its own (a menu item acting while the loop
  // waits); a typed key that already waits is kept.
  void Wake() {
    if (PendingKey == Code(PseudoKey::kNone) || PendingKey > 256) PendingKey = Code(PseudoKey::kWake);
  }
};

}  // namespace frame
