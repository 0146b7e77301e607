// The list of a backup, backup.lst: whatever it holds, restoring the last backup of a small
// practice changes nothing outside its data and notes folders; every file of those folders
// that changes takes the bytes of the backup's file of its name, and only when the list (from
// its second line on) names that file or its client code; a list whose first line is empty
// restores nothing; and a list that names only files the backup holds restores each of them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_state.h"
#include "as_read.h"
#include "backup/backup_restore.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "fuzz_support.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file and folder under `folder` (its path from there) with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    files[it->path().string().substr(folder.size())] =
        it->is_regular_file(ec) ? testing_support::FileBytes(it->path().string()) : "<folder>";
  return files;
}

// What the backup holds: name -> bytes (the notes file stands beside the client file).
const std::map<std::string, std::string> kBackup = {
    {"ABC.pat", "client file from the backup"}, {"ABC.not", "notes from the backup"},
    {"XYZ.pat", "another client from the backup"}, {"Clients.lst", "Able, Bea\r\nABC\r\nXavier, Yul\r\nXYZ\r\n"},
    {"checks04.dat", "deposits from the backup"}};

void Settings(const std::string& root) {
  std::vector<std::string> lines(71);
  for (size_t n = 0; n < lines.size(); ++n) lines[n] = "L" + std::to_string(n + 1);
  lines[0] = "Main Practice";
  lines[11] = "C:\\KEVRA\\INFO\\";
  lines[42] = "2";
  lines[53] = "C:\\KEVRA\\BACKUP";
  lines[55] = "C:\\KEVRA\\NOTES\\";
  lines[66] = "";
  KEVRA_REQUIRE(platform::WriteTextLines(root + "Userdata.kvr", lines), "the settings are written");
}

// Whether a list line from the second on names `name` (a client file's notes by its code).
bool Listed(const std::vector<std::string>& lines, const std::string& name) {
  const std::string upper = base::UCase(name);
  const bool notes = upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".NOT") == 0;
  const std::string code = notes ? upper.substr(0, upper.size() - 4) : std::string();
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string l = base::UCase(lines[i]);
    if (notes ? (l == code || l == code + ".PAT") : (l == upper || l + ".PAT" == upper)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  const std::string root = fuzz::Folder();
  const std::string info = root + "INFO/", notes = root + "NOTES/", backupFolder = root + "BACKUP/";
  Settings(root);
  Put(root + "ICD9CODE", "");
  Put(root + "holidays", "");
  Put(info + "ABC.pat", "client file now");
  Put(info + "Clients.lst", "Able, Bea\r\nABC\r\n");
  Put(notes + "ABC.not", "notes now");
  Put(root + "outside/secret", "outside");
  for (const auto& [name, b] : kBackup) Put(backupFolder + name, b);
  Put(backupFolder + "backup.lst", bytes);

  testing_support::ScriptedScreen screen;
  screen.messageAnswers = {frame::kAnswerYes, frame::kAnswerNo};  // restore, and ask before nothing
  AppState st;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.ProgramFolder = root;
  st.settings.DataFolder = info;
  st.clock.SetFixed({2004, 3, 4, 17, 45, 10, 5});
  st.main.TodayText = "03-04-2004";
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2004;
  calendar_data::BuildTimeSlotTables(st.main, "7:00", 60);

  const std::map<std::string, std::string> before = Files(root);
  std::string choice = "9";
  backup::RestoreCurrentUser({st.Appointments(), st.editor, st.deposits, st.backup}, choice);
  const std::map<std::string, std::string> after = Files(root);

  const std::vector<std::string> lines = fuzz::LinesOf(bytes);
  for (const auto& [path, b] : before) {
    const bool inside = path.rfind("INFO/", 0) == 0 || path.rfind("NOTES/", 0) == 0;
    KEVRA_REQUIRE(after.count(path) == 1, "no file is removed");
    if (!inside) KEVRA_REQUIRE(after.at(path) == b, "nothing outside the data and notes folders changes");
  }
  for (const auto& [path, b] : after) {
    const auto was = before.find(path);
    if (was != before.end() && was->second == b) continue;
    KEVRA_REQUIRE(path.rfind("INFO/", 0) == 0 || path.rfind("NOTES/", 0) == 0, "nothing is made outside the practice");
    const std::string name = path.substr(path.find('/') + 1);
    KEVRA_REQUIRE(name.find('/') == std::string::npos, "nothing is left below the data or notes folder");
    const auto from = kBackup.find(name);
    KEVRA_REQUIRE(from != kBackup.end() && from->second == b, "a changed file has the backup's bytes");
    KEVRA_REQUIRE(!lines.empty() && !lines[0].empty() && Listed(lines, name), "a changed file is one the list names");
  }
  // A list of the backup's own files, each named as it stands, restores every one.
  bool own = lines.size() >= 2 && !lines[0].empty();
  for (size_t i = 1; i < lines.size() && own; ++i) own = lines[i].empty() || kBackup.count(lines[i]) == 1;
  if (own)
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const std::string at = lines[i] == "ABC.not" ? notes + "ABC.not" : info + lines[i];
      KEVRA_REQUIRE(testing_support::FileBytes(at) == kBackup.at(lines[i]), "every listed file of the backup is restored");
    }
  return 0;
}
