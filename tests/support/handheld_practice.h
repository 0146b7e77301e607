// A copy of the sample practice whose settings name the fixture desktop user Bob (desktop
// folder "c:\palm", below the program folder), with palmdate.mdb made by an earlier run, so
// that this run merges the months it loads. Today is Monday 3 June 2024: Bob's datebook holds
// "JKL 7" on that day.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "handheld_link/conversion_link.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace testing_support {

struct HandheldPractice {
  std::string folder;    // the program folder
  std::string data;      // the data folder
  std::string desktop;   // the Palm Desktop folder
  std::string datebook;  // Bob's DATEBOOK.DAT
  std::string mdb() const { return data + "palmdate.mdb"; }
};

inline constexpr const char* kHandheldLine67 = ", 2, 2,Bob,c:\\palm,5,,0-1,";

// False when a step failed. `registered` false leaves the control unregistered (the database
// is made while it is registered, then the registration is removed).
inline bool PrepareHandheldPractice(const std::string& folder, const std::string& controlLibrary, bool registered,
                                    HandheldPractice& out) {
  namespace fs = std::filesystem;
  out.folder = folder;
  out.data = folder + "INFO/";
  out.desktop = folder + "palm/";
  out.datebook = out.desktop + "Bob/DATEBOOK/DATEBOOK.DAT";
  if (!SeedSamplePractice(folder)) return false;
  std::error_code ec;
  fs::copy(std::string(KEVRA_FIXTURES) + "/conversion_control/desktop", out.desktop, fs::copy_options::recursive, ec);
  if (ec) return false;
  for (const auto& e : fs::recursive_directory_iterator(out.desktop))
    if (e.path().extension() == ".hex") fs::remove(e.path());
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(folder + "Userdata.kvr", lines) || lines.size() < 67) return false;
  lines[66] = kHandheldLine67;
  if (!platform::WriteTextLines(folder + "Userdata.kvr", lines)) return false;
  if (!platform::RegisterControlLibrary(folder, controlLibrary)) return false;
  {
    AppState st;
    ScriptedScreen screen;
    st.screen = &screen;
    st.settings.ProgramFolder = folder;
    if (!handheld_link::CreateConversionControl(st, st.sync, st.main)) return false;
    if (handheld_link::CreatePilotMDB(st.sync, out.mdb()) != 0) return false;
  }
  if (!registered &&
      !platform::WriteControlRegistration(folder, handheld_link::kConversionControlName, std::string()))
    return false;
  return true;
}

// The state the opening screen leaves for the calendar: the link asked for at start.
inline void StartOnJune3(AppState& st, const std::string& folder) {
  st.settings.ProgramFolder = folder;
  st.clock.SetFixed(base::DateTime{2024, 6, 3, 9, 0, 0, 2});
  base::InitTextTables(st.tables);
  st.tables.StartWeekDate() = "06/03/2024";
  st.sync.SyncMode = 1;
  st.sync.SyncModeSetting = 1;
  st.settings.SyncModeAtStart = 1;
}

// Every file below `folder` with its bytes.
inline std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[e.path().string()] = FileBytes(e.path().string());
  return out;
}

}  // namespace testing_support
