// The journal of an interrupted restore: whatever it holds, finishing it touches nothing
// outside the practice's data and notes folders, and a journal of today's form that is
// accepted is read as it stands (its entries written again give its lines back).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "backup/restore_transaction.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under `folder` with its bytes, the practice's two folders left out.
std::map<std::string, std::string> Outside(const std::string& folder, const std::vector<std::string>& inside) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string path = it->path().string();
    bool in = false;
    for (const std::string& f : inside) in = in || path.rfind(f, 0) == 0 || path + "/" == f;
    if (in) continue;
    if (it->is_regular_file(ec)) files[path] = testing_support::FileBytes(path);
    else files[path] = "<folder>";
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  const std::string root = fuzz::Folder();
  const std::string practice = root + "KEVRA/", dataFolder = practice + "INFO/", notes = practice + "NOTES/";
  const std::string staging = dataFolder + backup::kStagingFolderName + "/";
  Put(dataFolder + "ABC.pat", "client");
  Put(notes + "ABC.not", "notes");
  Put(practice + "Userdata.kvr", "settings");
  Put(root + "outside/secret", "outside");
  for (const char* name : {"1_ABC.pat", "2_ABC.not", "3_Userdata.kvr", "secret", "x"}) Put(staging + name, name);
  Put(staging + backup::kJournalName, bytes);

  const std::vector<std::string> lines = platform::SplitLines(bytes);
  std::vector<backup::JournalEntry> entries;
  if (backup::ParseJournal(lines, dataFolder, notes, entries)) {
    for (const backup::JournalEntry& e : entries)
      KEVRA_REQUIRE(platform::IsSafeName(e.staged) && platform::IsSafeName(e.target) && (e.where == 'D' || e.where == 'N'),
                    "an accepted journal names files of the practice only");
    if (!lines.empty() && lines.front() == backup::JournalLines({}).front())
      KEVRA_REQUIRE(backup::JournalLines(entries) == lines, "an accepted journal is read as it stands");
  }
  const auto before = Outside(root, {dataFolder, notes});
  (void)backup::FinishInterruptedRestore(dataFolder, notes);
  KEVRA_REQUIRE(Outside(root, {dataFolder, notes}) == before, "nothing outside the practice's folders changes");
  return 0;
}
