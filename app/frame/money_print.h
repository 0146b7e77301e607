// Money printed into report columns, the time-slot lookup of the calendar rows, and clearing
// the calendar's prompt lines.
#pragma once

#include <cstdint>

struct AppState;

namespace frame {

// Prints one money field: on paper through PrintCodedText for width codes above 20 when the
// printer answer (FieldLinks(1)) is not "N", else in the preview box. Does nothing while
// BillingReportMode is 1. amount is rounded to cents and width reduced in place.
void PrintMoneyColumn(AppState& app, double& amount, int16_t& width, const int16_t& column);

// The start time (hhmm) of the appointment row that holds the time; slot = the row index
// (-1 before the first row, SlotsPerDay + 1 after the last).
int16_t FindTimeSlot(AppState& app, const int16_t& time, int16_t& slot);

// Clears the calendar's first prompt line and beeps unless silent is not 0.
void ClearPromptAndBeep(AppState& app, const int16_t& silent);

}  // namespace frame
