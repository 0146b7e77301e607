// Dates as the user types them: shaping a typed date and the day before and after one.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// Normalises a typed date (or a range d1\d2, or a comparison request d1\\d2) in place.
// A first character "/", "^", "#", "|", "_" or "~" chooses the output form. A tail from the
// first ":" (else ",") and a note from a run of two blanks at position 6 or later are kept.
// A shape that cannot be a date becomes empty; one that can be retyped is asked for again
// through the input box. An empty result beeps while the claim form's info is edited.
void FixDateEntry(FrameState& app, std::string& text);

// The day before: " 2/29/2004" for 3/1/2004 (month right-aligned in two characters, day
// without leading zero). A text without "/" or shorter than 6 characters is left alone.
void PreviousDayText(FrameState& app, std::string& text);

// The day after, normalised to mm/dd/yyyy.
void NextDayText(FrameState& app, std::string& text);

}  // namespace frame
