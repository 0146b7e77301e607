// A client's notes file loaded into the text viewer and saved again: a file in the form the
// viewer writes (CR LF after every line, no empty line first, no bare line feed, not
// scrambled, small enough to edit) comes back byte for byte; any other file is saved in
// that form and then stays as it is through the next load and save.
#include <cstdint>
#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "frame/text_viewer.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

// Loads the notes into a viewer and saves them over the file; false when the viewer
// would not save them (a file too big to edit, for one).
bool LoadAndSave(AppState& st, testing_support::ScriptedScreen& screen) {
  frame::TextViewer v(st);
  if (!v.Open()) return false;
  v.Load();
  screen.dialogAnswers = {{"Y", 0, 0}, {"Y", 0, 0}, {"Y", 0, 0}};
  return v.Save();
}

bool InTheViewersForm(const std::string& bytes) {
  if (bytes.empty() || bytes.size() >= 29000) return false;
  if (bytes.compare(0, 2, "\r\n") == 0 || static_cast<unsigned char>(bytes[0]) >= 128) return false;
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  const std::string root = fuzz::Folder();
  for (const char* f : {"prog", "data", "notes"}) (void)platform::MakeFolders(root + f + "/");
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.ProgramFolder = root + "prog/";
  st.settings.DataFolder = root + "data/";
  st.settings.NotesFolder = root + "notes/";
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2004;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2004;
  st.main.CursorDay = 5;
  st.clients.CurrentClientFile = "jones";
  const std::string path = root + "notes/jones.NOT";
  KEVRA_REQUIRE(platform::ReplaceFile(path, bytes), "the notes are written");

  if (!LoadAndSave(st, screen)) return 0;
  std::string once;
  KEVRA_REQUIRE(platform::ReadFileBytes(path, once), "the saved notes read");
  if (InTheViewersForm(bytes)) KEVRA_REQUIRE(once == bytes, "notes in the viewer's form come back as they were");
  // A saved text whose first character is above 127 reads as scrambled next time: the
  // viewer tells scrambled notes by their first character alone.
  if (!once.empty() && static_cast<unsigned char>(once[0]) >= 128) return 0;
  st.clients.CurrentClientFile = "jones";
  if (!LoadAndSave(st, screen)) return 0;
  std::string twice;
  KEVRA_REQUIRE(platform::ReadFileBytes(path, twice), "the saved notes read again");
  KEVRA_REQUIRE(twice == once, "saved notes stay as they are through the next load and save");
  return 0;
}
