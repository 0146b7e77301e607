// Least form of the default-procedure lookup of the fees subsystem, enough for the settings
// load and save; the fees subsystem's own module replaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace intake_fees {

// proc := 1; the first of settings lines 27..37 holding "*" gives line - 26 (line 37 counts
// as line 36); when none does, the first of lines 59..64 with "*" gives line - 48.
void FindDefaultProcedure(const std::vector<std::string>& userData, int16_t& proc);

}  // namespace intake_fees
