// The snapshot a typed entry takes of the data folder so that it can be taken back: whatever
// the folder held and whatever the entry then wrote, made or removed, putting it back leaves
// every month, carry-over and client file exactly as it was before the entry (those made
// since are gone) and every other file as the entry left it.
//
// The input is read as steps of three bytes and a text: what (0 write, 1 remove), which name
// of a small set, the text's length and the text. The steps before the first byte 255 make
// the folder; those after it are the entry.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "app_state.h"
#include "fuzz_support.h"
#include "main_window/entry_undo.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Names that differ in more than their letter case.
const char* const kNames[] = {"MAR05.CAL", "apr05.cal", "MAR05.tmp", "ABC.pat", "@BCBS.PAT", "Clients.lst",
                              "notes.txt", "X.CAL.bak", "checks05.dat", ".pat", "Userdata.kvr", "DEF.Pat"};

bool Watched(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const std::string ext : {".CAL", ".TMP", ".PAT"})
    if (upper.size() > ext.size() && upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0) return true;
  return false;
}

std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(fuzz::Folder())) {
    std::string bytes;
    (void)platform::ReadFileBytes(e.path().string(), bytes);
    files[e.path().filename().string()] = bytes;
  }
  return files;
}

// Runs the steps from `pos` up to a byte 255 (past it on return) or the end.
void RunSteps(const uint8_t* data, size_t size, size_t& pos) {
  while (pos < size) {
    if (data[pos] == 255) {
      ++pos;
      return;
    }
    if (pos + 3 > size) {
      pos = size;
      return;
    }
    const bool remove = data[pos] % 2 == 1;
    const std::string name = kNames[data[pos + 1] % std::size(kNames)];
    const size_t length = std::min<size_t>(data[pos + 2], size - pos - 3);
    const std::string text(reinterpret_cast<const char*>(data + pos + 3), length);
    pos += 3 + length;
    const std::string path = fuzz::Folder() + name;
    if (remove) (void)platform::RemoveFile(path);
    else KEVRA_REQUIRE(platform::ReplaceFile(path, text), "a step's file is written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  size_t pos = 0;
  RunSteps(data, size, pos);
  const std::map<std::string, std::string> before = Files();

  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.DataFolder = fuzz::Folder();
  st.main.ShownMonth = 3;
  st.grid.SlotText(1, 0) = "kept";
  const main_window::EntryUndo undo(st, st.grid, st.main);
  RunSteps(data, size, pos);
  const std::map<std::string, std::string> entry = Files();
  st.main.ShownMonth = 7;
  st.grid.SlotText(1, 0) = "typed";

  KEVRA_REQUIRE(undo.Restore(st, st.grid, st.main), "a folder that can be written is put back");
  KEVRA_REQUIRE(screen.messagesShown.empty() && st.FileError == 0, "a restore that worked says nothing");
  KEVRA_REQUIRE(st.main.ShownMonth == 3 && st.grid.SlotText(1, 0) == "kept", "the grid and the week come back");
  std::map<std::string, std::string> expected;
  for (const auto& [name, bytes] : before)
    if (Watched(name)) expected[name] = bytes;
  for (const auto& [name, bytes] : entry)
    if (!Watched(name)) expected[name] = bytes;
  KEVRA_REQUIRE(Files() == expected, "watched files are as before the entry, the others as it left them");
  return 0;
}
