// Loading the handheld image from the handheld user's rows of dDATEBOOK: the handheld settings
// of line 67 first, then the link set-up, then every row of the user through the hidden data
// form. Rows too far back and rows without a text are marked deleted (Status "4") instead of
// being loaded; the loaded entries are put in date and time order, of two live appointments
// at one time on one day one may be dropped, and the entries are linked into the list with a
// chain head per month.
#pragma once

#include <cstdint>
#include <string>
#include "frame/settings.h"

#include "handheld_link/month_load_parts.h"
namespace frame {
struct FrameState;
}

namespace handheld_link {

struct HandheldForms;
struct HandheldImage;
struct SyncState;

// Rebuilds the image (or switches the link off); everything it does is in the shared state.
// At the first load of a run the settings are read again. A "No" to the switch-off question
// ends the program: at once at start-up, through the normal save-and-exit path later on.
void LoadHandheldDatebook(const MonthLoadParts& parts);

// A new image from the handheld user's datebook rows as they are now, of at least `capacity`
// entries (an empty one when the database cannot be opened); the settings are not read again.
// It works on frame's state (settings, clock, screen, error flag), the image, the link's state
// (a scan that fails switches the link off) and the hidden data forms.
void RebuildImageFromDatebook(frame::FrameState& fs, HandheldImage& image, SyncState& sync, HandheldForms& forms,
                              int capacity);

// The start time hhmm of the time part of a datebook From text ("2:30:00 PM" gives 1430,
// "12:30:00 PM" 1230, "12:30:00 AM" 30).
int16_t DatebookStartTime(const std::string& timePart);

// Writes "7" into field 6 of settings line 67 where the field holds a value (the link
// switched off); marks the settings for saving when the line changed in place.
void WriteLinkOffChoice(frame::Settings& settings);

// Texts of the load.
extern const char* const kFirstUseMessage;
extern const char* const kDatebookReadError;
extern const char* const kSwitchOffQuestion;

}  // namespace handheld_link
