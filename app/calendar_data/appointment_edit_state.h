// What the appointment editor keeps between its calls and shares with the fee lookup.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace calendar_data {

struct AppointmentEditState {
  // 1 = a missing fee is not asked for and counts as 0 (set by the appointment editor and
  // the check entry, which price visits without the user at hand).
  int16_t FeeAskDone = 0;
  // Prices the visits that follow without asking for a missing fee (true), or asks again.
  void PriceWithoutAsking(bool on) { FeeAskDone = on ? 1 : 0; }
  // The move buffer: elements 0..5 buffer A (the SlotNums fields of the slot last lifted into
  // it), 6..11 buffer B, 12 the status a move target had before the drop. The command loop
  // reads element 9 (buffer B's status): remainder 4 on division by 10 marks a move that
  // completes as a reschedule.
  std::array<int16_t, 14> MoveSlotNums{};
  // Element 0 buffer A's entry text, 1 its note; 6 and 7 the same for buffer B.
  std::array<std::string, 14> MoveSlotTexts{};
  // Set by the receivables line printer after it showed its totals on the status line: the
  // next slot information request only clears it, so that the totals stay on screen.
  int16_t SlotInfoSuppressed = 0;
  // True while an editor call or a placement runs (it may wait in a dialog, and a drop can
  // start another call meanwhile, which is refused).
  bool EditorBusy = false;
  // The lift of a waiting move, kept from the pick-up to the drop: whether one waits, the
  // month shown at the lift (MoveLiftMonth of MoveLiftYear), the lift's grid day index and
  // row, and the visit number the appointment had.
  bool MoveLifted = false;
  int16_t MoveLiftMonth = 0, MoveLiftYear = 0, MoveLiftDay = 0, MoveLiftRow = 0, MoveLiftVisit = 0;
  // Set when the command loop checked the drop target before it changed anything.
  bool DropChecked = false;
};

}  // namespace calendar_data
