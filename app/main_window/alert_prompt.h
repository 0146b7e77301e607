// Setting, changing and removing the alert of the selected appointment from the calendar:
// F5 and Special > Set/Edit Alert (701), Special > Cancel Alert (705).
#pragma once

#include <string>

#include "main_window/loop_state.h"

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace main_window {

// The answer the alert question starts from, and the message of the alert kept apart, out of
// a slot's note: the target of its alert without the leading "#", or nothing without one.
struct AlertDefault {
  std::string target;
  std::string message;
  bool kept = false;  // the note holds an alert whose message goes with a new target
};
AlertDefault AlertDefaultFromNote(const std::string& note);

// Setting an alert is for the last scheduled appointment of its client only; an alert that
// is there can be removed from any appointment. Continues at kShowSlotInfo.
LoopEntry AlertPrompt(const handheld_merge::AppointmentParts& parts, LoopState& loop);

}  // namespace main_window
