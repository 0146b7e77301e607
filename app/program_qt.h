// Starts the program's windows for the given options; returns the exit code.
#pragma once

#include "frame/command_line.h"

namespace program {

int RunProgram(int argc, char** argv, const frame::StartOptions& options);

}  // namespace program
