// The desktop files of the handheld software: the first byte picks the application (address
// book, datebook, memo pad, to-do list), the rest is the file. Whatever a read takes in,
// written back and read again gives the same file, as the writer normalises it; for the memo
// pad the same holds on the way through the handheld database.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>

#include "conversion_control/desktop_file.h"
#include "conversion_control/desktop_store.h"
#include "conversion_control/schema.h"
#include "desktop_through_database.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

using conversion_control::DesktopFile;
using conversion_control::ReadOutcome;

using fuzz_support::ThroughTheDatabase;

// Puts the same bytes the caller parsed into `first` through the database and back to a file, then
// compares that file with what `first` should have become on the way.
void DatabaseRoundTrip(const std::string& bytes, const DesktopFile& first) {
  const auto& layout = conversion_control::ApplicationLayout(conversion_control::kMemoPad);
  const std::string folder = fuzz::Folder() + "MEMOPAD/";
  KEVRA_REQUIRE(platform::MakeFolders(folder), "the memo folder can be made");
  const std::string dat = folder + "MEMOPAD.DAT";
  if (!platform::ReplaceFile(dat, bytes)) return;
  const std::string mdb = fuzz::Folder() + "palmdate.mdb";
  KEVRA_REQUIRE(conversion_control::CreatePilotMDB(mdb) == 0, "the database can be made");
  std::unique_ptr<platform::jet::Database> db;
  KEVRA_REQUIRE(platform::jet::Database::Open(mdb, false, db), "the database opens");
  conversion_control::ConversionContext cx{db.get(), "FUZZ", {}, {}};
  // A nonzero status ends the check without a failure, so the database route may refuse a file
  // that the direct read accepted.
  if (conversion_control::ReadDesktopDat(cx, conversion_control::kMemoPad, dat) != 0) return;
  // The path passed ends in MEMOPAD.NEW, but the result is read below from MEMOPAD.DAT, so the
  // check relies on the write replacing the .DAT file.
  KEVRA_REQUIRE(conversion_control::WriteDesktopDat(cx, conversion_control::kMemoPad, folder + "MEMOPAD.NEW") == 0,
                "what was read can be written");
  std::string written;
  KEVRA_REQUIRE(platform::ReadFileBytes(dat, written), "the written file reads");
  DesktopFile again;
  KEVRA_REQUIRE(conversion_control::ReadDesktopFile(written, layout, again).result == ReadOutcome::Result::Read,
                "the written file reads whole");
  // `first` is taken through the database's own changes and then the writer's normalising, because
  // either may make the result differ from the plain parse.
  KEVRA_REQUIRE(again == conversion_control::NormalizedDesktopFile(ThroughTheDatabase(first, dat), layout),
                "the memo pad comes back through the database unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no application to pick, and size - 1 below would wrap round.
  if (size == 0) return 0;
  // Every byte value gives an application from 1 to 4; a byte of 6, for example, gives 6 % 4 + 1 =
  // 3.
  const int application = data[0] % 4 + 1;
  const std::string bytes = fuzz::Bytes(data + 1, size - 1);
  const auto& layout = conversion_control::ApplicationLayout(application);
  DesktopFile first;
  if (conversion_control::ReadDesktopFile(bytes, layout, first).result != ReadOutcome::Result::Read) return 0;
  std::string written;
  KEVRA_REQUIRE(conversion_control::WriteDesktopFile(first, layout, written), "what was read can be written");
  DesktopFile again;
  KEVRA_REQUIRE(conversion_control::ReadDesktopFile(written, layout, again).result == ReadOutcome::Result::Read,
                "the written file reads whole");
  KEVRA_REQUIRE(again == conversion_control::NormalizedDesktopFile(first, layout), "the file comes back unchanged");
  std::string twice;
  // `again` is already in normalised form, so a second write has nothing left to change and must
  // match byte for byte.
  KEVRA_REQUIRE(conversion_control::WriteDesktopFile(again, layout, twice) && twice == written,
                "writing again gives the same bytes");
  // The checks above work in memory alone; this one needs the folder emptied first, as the process
  // may run many inputs.
  if (application == conversion_control::kMemoPad) {
    fuzz::EmptyFolder();
    DatabaseRoundTrip(bytes, first);
  }
  return 0;
}
