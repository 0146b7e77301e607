// The command loop's entry points and the values its passes keep. Every operation ends by
// naming the entry the loop continues at; the loop runs that entry next, so no operation
// calls another entry and the stack never grows.
#pragma once

#include <cstdint>
#include <string>

namespace main_window {

enum class LoopEntry {
  kTop,               // a full pass: pending command and stale key dropped
  kRepass,            // a pass that keeps the pending command and key
  kRefreshMenus,      // the menu states, then the yield and the wait
  kClearAndWait,      // command, key and key code cleared, then kRefreshMenus
  kShowSlotInfo,      // the cursor slot's information, then kTop
  kAfterWeekMove,     // the week move and display, then kShowSlotInfo
  kDispatch,          // the dispatcher from its first pre-step
  kDispatchFromKey,   // the dispatcher from the step that takes the key (no commit check)
  kKeyChain,          // the dispatcher's table again from its first row
  kTypedSlotEntry,    // the entry of the typed text into the selected slot
  kAfterEntryDisplay, // the display that follows an entry
  kShowWeek,          // the week display, then kTop
  kExitOrJump,        // the exit question or the jump to another week
  kPrintLink,         // the print commands of the calendar
  kRecovery,          // the window built again after a closed window's exit was cancelled
  kHandheldWriteBack, // the handheld write-back, then kRestart
  kRestart,           // the restart point: months loaded again and the week shown
  kEnd,               // the program ends
};

// Locals of the calendar procedure that its passes share.
struct LoopState {
  int16_t LoopKeyCode = -99;    // key code of the pass; -99 while it has taken no key
  int16_t LoopKeyAscii = 0;     // code of the first character of TypedSlotText
  int16_t FocusTarget = 0;      // the box about to take the focus
  int16_t BoxEditCommitted = 0; // 1: a box's typed text must be entered before the command
  int16_t BoxTextTaken = 0;     // 1: TypedSlotText holds the text of the box just left
  int16_t StayOnWeek = 0;       // 1: the exit question chose to stay on the shown week
  int16_t RowRun = 0;           // the dispatcher table's row of the last pass (0: none)
  std::string LastJumpDate;     // the last week date the exit question accepted
  std::string KeptPrompts[2];   // prompt lines 0 and 1 as a pass began (the week's picture print puts them back)
};

}  // namespace main_window
