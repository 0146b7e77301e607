// Stand-in: replaced when the print commands lands.
// The print command dispatcher as the calendar calls it. Least form: "^" (and command 707)
// puts every client of the list into the selected-client set; any other request says that
// printing from the calendar is not available yet and comes back as chr(27), as a cancelled
// printer question does.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace printing {

void PrintCommand(AppState& st, std::string& text, int16_t& code);

}  // namespace printing
