// The one wait of the program. Every place that waits for the user (the dialog box, the
// viewers, the pickers, the key readers, the calendar loop) blocks here, in a local event
// loop over the Qt event loop, as a modal dialog does: it sleeps until an event arrives,
// re-checks what it waits for once the events are handled, and never polls.
#pragma once

#include <functional>

namespace platform {

// Blocks until `ready()` is true, the program is quitting, or `timeoutMs` milliseconds have
// passed (-1: no time limit). `ready` is checked first, then each time the events that
// arrived are handled. Deferred deletions of objects handled inside the wait are done.
// True when `ready()` became true; false when the wait ended because of the quit flag or its
// time. `ready` may have an effect (take what it found): it is not evaluated again once true.
bool WaitUntil(const std::function<bool()>& ready, int timeoutMs = -1);

// The program-wide quit flag. Setting it ends every running wait, innermost first, and every
// later wait returns false at once; the application's own quit (QCoreApplication::quit or
// exit) sets it too.
void RequestQuit();
bool QuitRequested();
// Clears the flag (a test that quit on purpose starts the next one afresh).
void ClearQuitRequest();

// How many waits are running now, nested inside each other.
int WaitDepth();

// Handles the window events already pending, then returns. Not for event handlers: a handler
// posts its key or command and returns.
void Yield();

}  // namespace platform
