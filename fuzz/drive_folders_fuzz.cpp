// The folders remembered for the backup drives: what a file holds, written and read again,
// is the same.
#include <cstdint>
#include <string>

#include "backup/backup_target.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const backup::DriveFolders read = backup::ParseDriveFolders(fuzz::Bytes(data, size));
  const std::string written = backup::FormatDriveFolders(read);
  KEVRA_REQUIRE(backup::ParseDriveFolders(written) == read, "written folders read back as they were");
  KEVRA_REQUIRE(backup::FormatDriveFolders(backup::ParseDriveFolders(written)) == written, "a written file is stable");
  for (const auto& [drive, folder] : read)
    KEVRA_REQUIRE(drive.size() == 2 && drive[1] == ':' && !folder.empty() && folder[0] == '/' && folder.back() == '/',
                  "a drive and a folder of this system");
  return 0;
}
