// Stand-in: replaced when the handheld datebook loading lands.
// The loading of the handheld image: the handheld link is not built yet, so
// loading it switches the link off.
#pragma once

struct AppState;

namespace handheld_link {

// Sets SyncMode to 0 (the link cannot be used) and loads nothing.
void LoadHandheldDatebook(AppState& st);

}  // namespace handheld_link
