// Client files: the record read holds each line of the file as given, unscrambled, in its
// element (line 189, the last line of a file of 133 lines or more, or line 111 of the older
// layout, being element 0); read -> save at level 0 -> read, and -> save at level 2 -> read,
// give the record as the save left it, unless the save told the user that a line cannot be
// kept as typed. A file that did not read as text is never written over.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "as_read.h"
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
  clients::ReadClientFile(st, st.clients, st.record, st.editor, result, spare, status, lineCount, text1, text2);
  return st.record.ClientLines;
}

// False when the save told the user something (a line not kept, or nothing written).
bool Save(AppState& st, fuzz::KeepingScreen& screen) {
  screen.Clear();
  int16_t mode = record_editor::kQuickMode, m = 0, d = 0, y = 0;
  std::string a, b;
  st.FileError = 0;
  clients::SaveClientFile(st, st.clients, st.record, st.editor, st.statement, mode, m, d, y, a, b);
  return screen.messagesShown.empty() && screen.dialogsAsked.empty() && st.FileError == 0;
}

// The record a read of `bytes` must give, worked out from the file's lines alone.
std::vector<std::string> Expected(const std::string& bytes) {
  std::vector<std::string> lines = fuzz::LinesOf(bytes);
  for (std::string& l : lines) l = fuzz::Unscrambled(l);
  std::vector<std::string> rec(190);
  const size_t n = lines.size();
  if (n == 111) {
    for (size_t i = 1; i <= 110; ++i) rec[i] = lines[i - 1];
    rec[0] = lines[110];
  } else if (n <= 132) {
    for (size_t i = 1; i <= n; ++i) rec[i] = lines[i - 1];
  } else {
    const size_t last = n < 189 ? n : 189;
    for (size_t i = 1; i < last; ++i) rec[i] = lines[i - 1];
    rec[0] = lines[last - 1];
  }
  return rec;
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
  KEVRA_REQUIRE(first == Expected(fuzz::Bytes(data, size)), "every line of the file is read into its element");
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
