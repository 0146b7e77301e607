#include <cstdio>
#include <string>
#include <vector>

#include "frame/command_line.h"
#include "program_connections_qt.h"
#include "program_qt.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  frame::StartOptions options = frame::ParseCommandLine(args);
  if (options.help) {
    std::fputs(frame::kUsageText, stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "kevrac: %s\n\n%s", options.error.c_str(), frame::kUsageText);
    return 2;
  }
  return program::RunProgram(argc, argv, options, ConnectSubsystems);
}
