// The desktop files of the handheld software on their way through the handheld database, for
// every application (the first byte picks the address book, datebook, memo pad or to-do
// list; the rest is the file): a file that reads is taken into the database and written out
// again as the very bytes the file's own records give, with only what the database keeps
// apart from them changed (its categories without "Unfiled", each index once in ascending
// order, and the name of the file it replaces); the datebook's times go by the database's
// local clock, so of it every appointment and its texts come back. A file that does not read
// is not taken in.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int application = data[0] % 4 + 1;
  const std::string bytes = fuzz::Bytes(data + 1, size - 1);
  const auto& layout = conversion_control::ApplicationLayout(application);
  fuzz::EmptyFolder();
  const std::string folder = fuzz::Folder() + conversion_control::ApplicationFolder(application) + "/";
  KEVRA_REQUIRE(platform::MakeFolders(folder), "the application's folder can be made");
  const std::string dat = folder + conversion_control::ApplicationFileName(application);
  KEVRA_REQUIRE(platform::ReplaceFile(dat, bytes), "the file is written");
  const std::string mdb = fuzz::Folder() + "palmdate.mdb";
  KEVRA_REQUIRE(conversion_control::CreatePilotMDB(mdb) == 0, "the database can be made");
  std::unique_ptr<platform::jet::Database> db;
  KEVRA_REQUIRE(platform::jet::Database::Open(mdb, false, db), "the database opens");
  conversion_control::ConversionContext cx{db.get(), "FUZZ", {}, {}};

  DesktopFile given;
  const bool reads = conversion_control::ReadDesktopFile(bytes, layout, given).result == ReadOutcome::Result::Read;
  const int status = conversion_control::ReadDesktopDat(cx, application, dat);
  if (!reads) {
    KEVRA_REQUIRE(status != 0, "a file that does not read is not taken in");
    return 0;
  }
  if (status != 0) return 0;  // refused for what it holds (told to the user)
  const int written = conversion_control::WriteDesktopDat(cx, application, dat.substr(0, dat.size() - 3) + "NEW");
  KEVRA_REQUIRE(written == 0, "what was taken in can be written");
  std::string out;
  KEVRA_REQUIRE(platform::ReadFileBytes(dat, out), "the written file reads");
  const DesktopFile records = conversion_control::NormalizedDesktopFile(ThroughTheDatabase(given, dat), layout);
  if (application == conversion_control::kDatebook) {
    // The datebook's dates go to the database's local dates and back; its texts are kept.
    DesktopFile back;
    KEVRA_REQUIRE(conversion_control::ReadDesktopFile(out, layout, back).result == ReadOutcome::Result::Read,
                  "the written datebook reads whole");
    KEVRA_REQUIRE(back.records.size() == records.records.size(), "every appointment comes back");
    for (size_t r = 0; r < back.records.size(); ++r) {
      KEVRA_REQUIRE(back.records[r].size() == records.records[r].size(), "an appointment keeps its fields");
      for (size_t f = 0; f < back.records[r].size(); ++f)
        KEVRA_REQUIRE(back.records[r][f].text == records.records[r][f].text, "an appointment keeps its texts");
    }
    return 0;
  }
  std::string expected;
  KEVRA_REQUIRE(conversion_control::WriteDesktopFile(records, layout, expected), "the file's own records can be written");
  KEVRA_REQUIRE(out == expected, "the database gives back the file's records byte for byte");
  return 0;
}
