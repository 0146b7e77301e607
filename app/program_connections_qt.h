// What the program connects at start-up: the hooks that frame owns, set to the subsystems
// above it.
#pragma once

struct AppState;

void ConnectSubsystems(AppState& st);
