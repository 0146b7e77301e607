// What the fee box keeps while the program runs, and how the logic opens it.
#pragma once

#include <cstdint>
#include <functional>

namespace intake_fees {

struct FeeBoxState {
  // The insurer list's position when Up or Down was last pressed in it; it outlives the box,
  // so that a box opened later compares against the last key of an earlier one.
  int16_t ListIndexAtKey = 0;
  // Shows the fee box over the entry-box variables (deposits::EntryBoxState) and returns when
  // it has closed and is gone. Set by the program to the window when it starts; while unset
  // the box is not shown and the entry-box value stays as the caller set it.
  std::function<void()> Show;
};

}  // namespace intake_fees
