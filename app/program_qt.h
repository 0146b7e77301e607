// Starts the program's windows for the given options; returns the exit code.
#pragma once

#include <functional>

#include "frame/command_line.h"

struct AppState;

namespace program {

// `connect` joins the subsystems above frame to the hooks frame owns; it runs once, on the
// fresh state, before anything else.
int RunProgram(int argc, char** argv, const frame::StartOptions& options,
               const std::function<void(AppState&)>& connect = {});

}  // namespace program
