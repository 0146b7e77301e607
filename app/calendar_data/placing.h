// Placing the text typed into a slot of the weekly calendar: a client code, a name, an
// abbreviation or a "." entry becomes an appointment of the month grid with its time,
// status and frequency code, procedure, visit number and note.
#pragma once

#include <cstdint>
#include <string>

#include "handheld_merge/appointment_parts.h"

namespace calendar_data {

// Results of PlaceAppointments in its mode word.
inline constexpr int16_t kPlaced = 0;        // the appointment was placed
inline constexpr int16_t kPlaceAgain = 2;    // the user chose not to place it here
inline constexpr int16_t kSelectAgain = 3;   // nothing was resolved: select boxOut again

// day: grid day index; row 0..16; column 1..7 (the box is row x 7 + column - 1). mode in:
// 1 = the caller already wrote a "." entry's text into the slot (only the numbers are set),
// 0 = resolve the typed text in CurrentCode. mode out: kPlaced, kPlaceAgain (the slot is
// as it was before the entry) or kSelectAgain (the old entry is back and boxOut names the
// box to select). oldText: the slot's text before the entry, right-trimmed.
void PlaceAppointments(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& column,
                       int16_t& mode, int16_t& boxOut, std::string& oldText);

}  // namespace calendar_data
