// The print-scaling test program's settings reader: what it keeps of a file, written back as
// the file's lines, reads back unchanged; it fills lines 1 to 71 only and never changes the
// file.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "scaling_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  const std::string path = fuzz::Folder() + "Userdata.kvr";
  const std::string bytes = fuzz::Bytes(data, size);
  if (!platform::ReplaceFile(path, bytes)) return 0;
  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  KEVRA_REQUIRE(printer_tests::LoadTestSettings(st), "a settings file is read");
  std::string after;
  KEVRA_REQUIRE(platform::ReadFileBytes(path, after) && after == bytes, "the file is not changed");
  const auto& u = st.settings.UserData;
  for (size_t n = 72; n < u.size(); ++n) KEVRA_REQUIRE(u[n].empty(), "only lines 1 to 71 are filled");
  KEVRA_REQUIRE(u[0].empty(), "line 0 is not read");

  const std::vector<std::string> kept(u.begin() + 1, u.begin() + 72);
  KEVRA_REQUIRE(platform::WriteTextLines(path, kept), "the lines are written");
  AppState again;
  again.screen = &screen;
  again.settings.ProgramFolder = fuzz::Folder();
  KEVRA_REQUIRE(printer_tests::LoadTestSettings(again), "the written file is read");
  KEVRA_REQUIRE(std::vector<std::string>(again.settings.UserData.begin() + 1, again.settings.UserData.begin() + 72) == kept,
                "the lines read back unchanged");
  return 0;
}
