// The registry of control libraries (controls.reg), whose paths go to dlopen: whatever the
// file holds, the path read for a name is the rest of the first line that begins with that
// name and "=", as the file gives it; a registration written over it keeps every other
// line of the file as it stood and reads back itself.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/registration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  const std::string folder = fuzz::Folder();
  const std::string file = folder + platform::kRegistryFileName;
  KEVRA_REQUIRE(platform::ReplaceFile(file, bytes), "the registry is written");
  const std::vector<std::string> lines = platform::SplitLines(bytes);

  // A name taken from the file itself, and one it does not hold.
  std::vector<std::string> names = {"Sorvan10", "Other"};
  if (!lines.empty())
    if (const size_t eq = lines[0].find('='); eq != std::string::npos && eq > 0) names.push_back(lines[0].substr(0, eq));
  for (const std::string& name : names) {
    std::string expected;
    for (const std::string& line : lines)
      if (line.compare(0, name.size() + 1, name + "=") == 0) {
        expected = line.substr(name.size() + 1);
        break;
      }
    KEVRA_REQUIRE(platform::RegisteredControl(folder, name) == expected, "the path is the file's own");
  }

  const std::string name = names.back();
  const std::string path = "/opt/kevra/lib" + std::to_string(size) + ".so";
  if (!platform::WriteControlRegistration(folder, name, path)) return 0;
  KEVRA_REQUIRE(platform::RegisteredControl(folder, name) == path, "a registration reads back");
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!line.empty() && line.compare(0, name.size() + 1, name + "=") != 0) kept.push_back(line);
  std::vector<std::string> now;
  KEVRA_REQUIRE(platform::ReadTextLines(file, now), "the registry reads");
  kept.push_back(name + "=" + path);
  KEVRA_REQUIRE(now == kept, "every other line stays as it was");
  return 0;
}
