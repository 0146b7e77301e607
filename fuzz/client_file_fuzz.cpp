// Client files: read -> save at level 0 -> read, and -> save at level 2 -> read, give the
// record as the save left it, unless the save told the user that a line cannot be kept as
// typed. A file that did not read as text is never written over.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_file.h"
#include "clients/client_file_save.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

const char* const kFile = "FUZZ.pat";

std::vector<std::string> Read(AppState& st) {
  int16_t result = 0, spare = 0, status = 0, lineCount = 0;
  std::string text1, text2;
  st.clients.CurrentClientFile = kFile;
  clients::ReadClientFile(st, result, spare, status, lineCount, text1, text2);
  return st.record.ClientLines;
}

// False when the save told the user something (a line not kept, or nothing written).
bool Save(AppState& st, fuzz::KeepingScreen& screen) {
  screen.Clear();
  int16_t mode = record_editor::kQuickMode, m = 0, d = 0, y = 0;
  std::string a, b;
  st.FileError = 0;
  clients::SaveClientFile(st, mode, m, d, y, a, b);
  return screen.messagesShown.empty() && screen.dialogsAsked.empty() && st.FileError == 0;
}

std::string FileBytes() {
  std::string b;
  (void)platform::ReadFileBytes(fuzz::Folder() + kFile, b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  if (!platform::ReplaceFile(fuzz::Folder() + kFile, fuzz::Bytes(data, size))) return 0;
  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.DataFolder = fuzz::Folder();

  const std::vector<std::string> first = Read(st);
  if (!st.record.UndecodableFiles.empty()) {
    const std::string before = FileBytes();
    Save(st, screen);
    KEVRA_REQUIRE(FileBytes() == before, "a file that does not read as text is not written over");
    return 0;
  }
  for (int16_t level : {0, 2}) {
    AppState again;
    again.screen = &screen;
    again.settings.DataFolder = fuzz::Folder();
    again.security.SecurityLevel = level;
    again.record.ClientLines = first;
    again.clients.CurrentClientFile = kFile;
    if (!Save(again, screen)) continue;
    // The save may complete the record (a missing deposit date taken from the statement
    // date): what it leaves in memory is what must come back.
    const std::vector<std::string> saved = again.record.ClientLines;
    const std::vector<std::string> back = Read(again);
    KEVRA_REQUIRE(again.record.UndecodableFiles.empty(), "a saved file reads as text");
    KEVRA_REQUIRE(back == saved, "a saved record reads back unchanged");
  }
  return 0;
}
