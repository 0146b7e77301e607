#pragma once

// Outside command-line tools some tests use to look at what the program wrote
// (for example pdftotext on a printed page).

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_support {

// Whether `tool` can be found on PATH.
inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns all it writes to standard output ("" when it cannot be started).
inline std::string RunTool(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

}  // namespace testing_support
