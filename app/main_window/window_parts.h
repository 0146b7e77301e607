// The engine's parts and the calendar window's own state beside them: what the week display,
// the typed entry and the ways into and out of the calendar work on.
#pragma once

#include "calendar_data/appointment_engine.h"

namespace main_window {

struct WindowState;

struct WindowParts : calendar_data::EngineParts {
  WindowState& window;
};

}  // namespace main_window
