// Waiting for the user without spinning: every wait blocks in the Qt event loop.
#pragma once

namespace platform {

// Handles the window events that are pending, then returns.
void Yield();
// Blocks in the event loop until an event arrives or `ms` milliseconds have passed.
void WaitSteps(int ms);

}  // namespace platform
