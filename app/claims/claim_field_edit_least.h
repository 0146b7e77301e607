// Stand-in: replaced when editing the on-screen claim form lands.
// The field editor of the on-screen claim form in its least form: it shows the answer box
// over the picked field with the value the field shows, waits for the user and stores
// nothing.
#pragma once

#include <cstdint>

struct AppState;

namespace claims {

class ClaimWindow;

void EditHcfaField(AppState& st, ClaimWindow& window, int16_t& field);

}  // namespace claims
