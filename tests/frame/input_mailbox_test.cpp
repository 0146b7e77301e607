// The mailbox's wake: a menu item acting while the loop waits wakes the reader, and a typed key
// that already waits is not lost to it.
#include <gtest/gtest.h>

#include "frame/input_mailbox.h"
#include "frame/protocol.h"

namespace {

using frame::Code;
using frame::PseudoKey;

TEST(InputMailbox, WakeKeepsATypedKeyAndReplacesNothingOrAPseudoKey) {
  struct Case { const char* what; int16_t before, after; };
  const Case kCases[] = {
      {"nothing posted", Code(PseudoKey::kNone), Code(PseudoKey::kWake)},
      {"a wake already posted", Code(PseudoKey::kWake), Code(PseudoKey::kWake)},
      {"Enter", Code(PseudoKey::kEnter), Code(PseudoKey::kEnter)},
      {"a typed letter", 'A', 'A'},
      {"the highest key code kept", 256, 256},
      {"the first pseudo key above the keys", Code(PseudoKey::kQuitListEdit), Code(PseudoKey::kWake)},
      {"a drop", Code(PseudoKey::kDrop), Code(PseudoKey::kWake)},
  };
  for (const Case& c : kCases) {
    frame::InputMailbox in;
    in.PostKeyCode(c.before);
    in.PostCommand(frame::Command::kMainUser);
    in.Wake();
    EXPECT_EQ(in.PendingKey, c.after) << c.what;
    EXPECT_EQ(in.PendingCommand, 902) << c.what << ": the command stays";
  }
}

}  // namespace
