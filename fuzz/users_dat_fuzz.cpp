// The desktop software's user list USERS.DAT: whatever it holds, a user found has a folder
// that is a safe name and stands in the file right after his name as the file gives it; a
// user listed after whatever the file holds (within the part that is searched) is found with
// his own folder unless his name stood earlier.
#include <cctype>
#include <cstdint>
#include <string>

#include "conversion_control/user_lookup.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

std::string Record(const std::string& name, const std::string& folder) {
  return std::string(1, static_cast<char>(name.size())) + name + std::string(1, static_cast<char>(folder.size())) + folder;
}

bool StandsAfterName(const std::string& bytes, const std::string& name, const std::string& folder) {
  for (size_t p = 0; p + 2 + name.size() + folder.size() <= bytes.size(); ++p) {
    if (static_cast<unsigned char>(bytes[p]) != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(bytes[p + 1 + i])) == std::toupper(static_cast<unsigned char>(name[i]));
    const size_t at = p + 1 + name.size();
    if (same && static_cast<unsigned char>(bytes[at]) == folder.size() && bytes.compare(at + 1, folder.size(), folder) == 0)
      return true;
  }
  return false;
}

// Whether the file lists `name` anywhere, whatever follows it.
bool Lists(const std::string& bytes, const std::string& name) {
  for (size_t p = 0; p + 1 + name.size() <= bytes.size(); ++p) {
    if (static_cast<unsigned char>(bytes[p]) != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(bytes[p + 1 + i])) == std::toupper(static_cast<unsigned char>(name[i]));
    if (same) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string given = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  const std::string folder = fuzz::Folder();
  const std::string bytes = given + Record("Zq Xavier", "ZqXavier");
  KEVRA_REQUIRE(platform::ReplaceFile(folder + "USERS.DAT", bytes), "the list is written");
  // A name from the file itself, when it starts with a record, and the one added.
  std::string fromFile;
  if (!given.empty() && static_cast<unsigned char>(given[0]) + 1u <= given.size())
    fromFile = given.substr(1, static_cast<unsigned char>(given[0]));
  for (const std::string& name : {fromFile, std::string("zq xavier")}) {
    if (name.empty()) continue;
    std::string userFolder;
    const int status = conversion_control::LookUpDesktopUser(name, folder, userFolder);
    KEVRA_REQUIRE(status == conversion_control::kUserFound || status == conversion_control::kUserNotListed,
                  "a list that is there is read");
    if (status != conversion_control::kUserFound) {
      KEVRA_REQUIRE(userFolder.empty(), "no folder without a user");
      continue;
    }
    KEVRA_REQUIRE(platform::IsSafeName(userFolder), "a user's folder stays in the desktop folder");
    KEVRA_REQUIRE(StandsAfterName(bytes.substr(0, conversion_control::kUsersExamined), name, userFolder),
                  "the folder is the one the file gives after the name");
  }
  std::string userFolder;
  const int status = conversion_control::LookUpDesktopUser("zq xavier", folder, userFolder);
  if (bytes.size() <= conversion_control::kUsersExamined && !Lists(given, "zq xavier"))
    KEVRA_REQUIRE(status == conversion_control::kUserFound && userFolder == "ZqXavier", "the user listed last is found");
  return 0;
}
