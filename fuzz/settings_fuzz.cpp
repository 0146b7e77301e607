// The settings file: loaded at the opening screen and again at the start of the calendar's
// loop, as a run does, each of lines 1 to 71 holds the line of the file as given (only the
// lines with defaults may differ, and only by their default), every user named after line 71
// is in the Users menu in the file's order, and a save writes those lines and those users
// back; load -> save -> load gives the same settings, and a second save the very bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "as_read.h"
#include "base/text.h"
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
  for (size_t i = 1; i < st.settings.UserMenu.size(); ++i)
    if (!st.settings.UserMenu[i].caption.empty()) s.users.push_back(st.settings.UserMenu[i].caption);
  return s;
}

void Prepare(AppState& st, fuzz::KeepingScreen& screen) {
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  st.clock.SetFixed({2013, 3, 15, 9, 0, 0, 6});
}

bool Load(AppState& st) {
  int16_t mode = frame::kLoadOpeningScreen;
  if (!frame::LoadUserData(st, mode)) return false;
  st.settings.MainSettingsLine = st.settings.UserData[67];
  mode = frame::kLoadLoopStart;
  return frame::LoadUserData(st, mode);
}

std::string FileBytes() {
  std::string b;
  (void)platform::ReadFileBytes(fuzz::Folder() + "Userdata.kvr", b);
  return b;
}

// Whether line `n` as loaded is the file's line `given`, or the default that line takes.
bool AsGiven(int n, const std::string& given, const std::string& loaded) {
  if (loaded == given) return true;
  switch (n) {
    case 39: return given.size() > 10 && loaded == "CMS1500";
    case 68: return given.empty() && loaded == "11";
    case 70: return base::Val(given) == 0 && loaded == "7:00";
    case 71: return base::Val(given) == 0 && loaded == "60";
    default: return false;
  }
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
  const std::vector<std::string> given = fuzz::LinesOf(FileBytes());

  fuzz::KeepingScreen screen;
  AppState st;
  Prepare(st, screen);
  if (!Load(st)) return 0;
  const Snapshot first = Take(st);
  // The older layout keeps its users in lines 68 to 71; line 1 may take a name from the menu,
  // line 26 (the colours) is repaired to its full form, and line 67 is rebuilt from the
  // security and sync values.
  const bool older = given.size() >= 68 && given[67].size() > 6;
  for (int n = 2; n <= 71; ++n) {
    if (n == 12 || n == 26 || n == 67 || (older && n >= 68)) continue;
    const std::string line = static_cast<size_t>(n) <= given.size() ? given[static_cast<size_t>(n - 1)] : "";
    KEVRA_REQUIRE(AsGiven(n, line, first.lines[static_cast<size_t>(n - 1)]), "a settings line is read as the file gives it");
  }
  if (!older) {
    std::vector<std::string> users;
    for (size_t i = 71; i < given.size(); ++i)
      if (!given[i].empty()) users.push_back(given[i]);
    KEVRA_REQUIRE(first.users == users, "every user after line 71 is in the Users menu, in order");
  }
  if (!frame::SaveUserData(st)) return 0;
  const std::string saved = FileBytes();
  const std::vector<std::string> savedLines = fuzz::LinesOf(saved);
  KEVRA_REQUIRE(savedLines.size() >= 71, "a saved file holds every settings line");
  for (int n = 2; n <= 71; ++n)
    if (n != 67)
      KEVRA_REQUIRE(savedLines[static_cast<size_t>(n - 1)] == first.lines[static_cast<size_t>(n - 1)],
                    "a settings line is written as it was read");
  if (!older)
    KEVRA_REQUIRE(std::vector<std::string>(savedLines.begin() + 71, savedLines.end()) == first.users,
                  "the users are written back after line 71");

  AppState again;
  Prepare(again, screen);
  KEVRA_REQUIRE(Load(again), "a saved settings file loads");
  KEVRA_REQUIRE(Take(again) == first, "saved settings load back unchanged");
  KEVRA_REQUIRE(frame::SaveUserData(again), "loaded settings save again");
  KEVRA_REQUIRE(FileBytes() == saved, "settings saved twice are written the same");
  return 0;
}
