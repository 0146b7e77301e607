// The settings file: load -> save -> load gives the settings of the first load (lines 1 to
// 71 and the Users menu), and a second save writes the very bytes of the first.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/settings_file.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

struct Snapshot {
  std::vector<std::string> lines;
  std::vector<std::string> users;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const AppState& st) {
  Snapshot s;
  s.lines.assign(st.settings.UserData.begin() + 1, st.settings.UserData.begin() + 72);
  for (const auto& item : st.settings.UserMenu) s.users.push_back(item.caption);
  return s;
}

void Prepare(AppState& st, fuzz::KeepingScreen& screen) {
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  st.clock.SetFixed({2013, 3, 15, 9, 0, 0, 6});
}

bool Load(AppState& st) {
  int16_t mode = frame::kLoadOpeningScreen;
  return frame::LoadUserData(st, mode);
}

std::string FileBytes() {
  std::string b;
  (void)platform::ReadFileBytes(fuzz::Folder() + "Userdata.kvr", b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  (void)platform::MakeFolders(fuzz::Folder() + "INFO/");
  std::vector<std::string> lines = platform::SplitLines(fuzz::Bytes(data, size));
  // The data folder is the one folder the load proves by writing to it; a fuzzed one would
  // only lead to the question that asks for another.
  if (lines.size() < 12) lines.resize(12);
  lines[11] = fuzz::Folder() + "INFO/";
  if (!platform::WriteTextLines(fuzz::Folder() + "Userdata.kvr", lines)) return 0;

  fuzz::KeepingScreen screen;
  AppState st;
  Prepare(st, screen);
  if (!Load(st)) return 0;
  const Snapshot first = Take(st);
  if (!frame::SaveUserData(st)) return 0;
  const std::string saved = FileBytes();

  AppState again;
  Prepare(again, screen);
  KEVRA_REQUIRE(Load(again), "a saved settings file loads");
  KEVRA_REQUIRE(Take(again) == first, "saved settings load back unchanged");
  KEVRA_REQUIRE(frame::SaveUserData(again), "loaded settings save again");
  KEVRA_REQUIRE(FileBytes() == saved, "settings saved twice are written the same");
  return 0;
}
