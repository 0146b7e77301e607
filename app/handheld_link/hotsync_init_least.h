// Stand-in: replaced when the handheld link's start-up set-up lands.
// The link set-up that brings palmdate.mdb up to date from the handheld desktop files before
// the image is loaded. Least form: the database and the settings are left as they are; only
// a link without a known handheld user folder is switched off, as the set-up would.
#pragma once

#include <cstdint>

struct AppState;

namespace handheld_link::least {

// status is a scratch word the loader does not read. SyncMode becomes 0 when no handheld
// user folder is known; everything else stays.
void InitHotsync(AppState& st, int16_t& status);

}  // namespace handheld_link::least
