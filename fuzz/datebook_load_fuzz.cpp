// The handheld image loaded from datebook rows: the image keeps its invariants, and loading
// the same datebook again (after the first load marked its old, empty and doubled rows
// deleted) gives the same live entries in the same order and marks nothing more.
//
// Input: rows separated by line feeds, each "user<TAB>status<TAB>from<TAB>text<TAB>note";
// the first character of the user field chooses the user ('a' AnnP, 'A' annp, else Bob).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "conversion_control/schema.h"
#include "fuzz_support.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "platform/jet.h"

namespace {

using Live = std::tuple<std::string, std::string, handheld_link::ImageNums>;

std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == by) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

const std::string& Template() {
  static const std::string path = [] {
    const std::string p = fuzz::Folder() + "../kevra_fuzz_datebook_" + std::to_string(::getpid()) + ".mdb";
    static_cast<void>(conversion_control::CreatePilotMDB(p));
    return p;
  }();
  return path;
}

// One load over a fresh state; the live entries in list order.
std::vector<Live> Load(const std::string& folder, std::string& line67) {
  auto st = std::make_unique<AppState>();
  fuzz::KeepingScreen screen;
  st->screen = &screen;
  st->settings.DataFolder = folder;
  st->settings.ProgramFolder = folder;
  base::InitTextTables(st->tables);
  st->clock.SetFixed(base::DateTime{2024, 3, 15, 10, 0, 0, 6});
  st->main.TodayText = "03-15-2024";
  st->main.HandheldBaseYear2 = 24;
  st->settings.SyncModeAtStart = 1;
  st->sync.HandheldUserFolder = "AnnP";
  st->settings.UserData[67] = line67;
  st->tables.StartPassCount() = "1";
  // The database is the one this run prepared: the handheld desktop set-up is not run.
  st->sync.LinkSetUp = [](const handheld_link::MonthLoadParts& s, int16_t& status) {
    status = 0;
    if (s.sync.HandheldUserFolder.empty()) s.sync.SyncMode = 0;
  };
  handheld_link::LoadHandheldDatebook(st->MonthLoad());
  KEVRA_REQUIRE(st->sync.SyncMode == 1, "a datebook with rows keeps the link on");
  KEVRA_REQUIRE(handheld_link::CheckHandheldImage(st->image, true).empty(), "the image's invariants");
  std::vector<Live> live;
  const auto& im = st->image;
  if (im.HandheldLastEntry < 0) return live;
  for (int e = im.HandheldCurrentEntry, steps = 0; e >= 0 && steps <= im.HandheldLastEntry; ++steps) {
    const auto& n = im.HandheldNums[static_cast<size_t>(e)];
    if (!handheld_link::IsDead(im, e))
      live.emplace_back(im.HandheldText[static_cast<size_t>(e)][0], im.HandheldText[static_cast<size_t>(e)][1], n);
    e = n[handheld_link::kImageNext];
  }
  for (auto& [text, note, n] : live) {
    n[handheld_link::kImagePrev] = n[handheld_link::kImageNext] = 0;
    static_cast<void>(text);
    static_cast<void>(note);
  }
  return live;
}

std::vector<std::string> Statuses(const std::string& path) {
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  std::vector<std::string> out;
  if (!platform::jet::Database::Open(path, false, db) || !db->OpenRecordset("dDATEBOOK", rs)) return out;
  for (int p = 0; p < rs->RecordCount(); ++p)
    if (rs->SetAbsolutePosition(p)) out.push_back(rs->Text("Status"));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  fuzz::EmptyFolder();
  const std::string folder = fuzz::Folder();
  const std::string path = folder + handheld_link::kHandheldDatabaseName;
  std::filesystem::copy_file(Template(), path, std::filesystem::copy_options::overwrite_existing);
  int added = 0;
  {
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    if (!platform::jet::Database::Open(path, false, db) || !db->OpenRecordset("dDATEBOOK", rs)) return 0;
    for (const std::string& line : Split(fuzz::Bytes(data, size), '\n')) {
      if (added >= 64) break;
      std::vector<std::string> f = Split(line, '\t');
      f.resize(5);
      const std::string user = f[0].empty() ? "Bob" : f[0][0] == 'a' ? "AnnP" : f[0][0] == 'A' ? "annp" : "Bob";
      if (!rs->AddNew()) return 0;
      if (!rs->Set("User", user) || !rs->Set("Status", f[1].empty() ? "1" : f[1]) || !rs->Set("From", f[2]) ||
          !rs->Set("Text", f[3]) || !rs->Set("Note", f[4]) || !rs->Update()) {
        rs->CancelUpdate();
        continue;
      }
      ++added;
    }
  }
  if (added == 0) return 0;
  std::string line67 = "x, 2, 2,Ann P,/palm/, 1,,0123,";
  const std::vector<Live> first = Load(folder, line67);
  const std::vector<std::string> marked = Statuses(path);
  const std::vector<Live> second = Load(folder, line67);
  KEVRA_REQUIRE(first == second, "a second load gives the same live entries in the same order");
  KEVRA_REQUIRE(Statuses(path) == marked, "a second load marks no further row");
  return 0;
}
