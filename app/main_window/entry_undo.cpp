#include "main_window/entry_undo.h"

#include <filesystem>
#include <system_error>

#include "app_state.h"
#include "base/text.h"
#include "frame/screen.h"
#include "platform/files.h"

namespace main_window {

namespace {

namespace fs = std::filesystem;

// The names of the watched files in the folder now.
std::map<std::string, bool> WatchedNames(const std::string& folder) {
  std::map<std::string, bool> names;
  std::error_code ec;
  if (folder.empty()) return names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (EntryUndo::Watched(name)) names[name] = true;
  }
  return names;
}

}  // namespace

bool EntryUndo::Watched(const std::string& name) {
  const std::string upper = base::UCase(name);
  if (platform::IsOwnTempFileName(name)) return false;
  for (const char* ext : {".CAL", ".TMP", ".PAT"}) {
    const std::string e(ext);
    if (upper.size() > e.size() && upper.compare(upper.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

EntryUndo::EntryUndo(const AppState& st)
    : folder_(st.settings.DataFolder),
      grid_(st.grid),
      week_(static_cast<const WeekView&>(st.main)),
      february_(st.tables.MonthDays[2]) {
  for (const auto& [name, unused] : WatchedNames(folder_)) {
    (void)unused;
    std::string bytes;
    if (platform::ReadFileBytes(folder_ + name, bytes)) files_[name] = std::move(bytes);
  }
}

bool EntryUndo::Restore(AppState& st) const {
  st.grid = grid_;
  static_cast<WeekView&>(st.main) = week_;
  st.tables.MonthDays[2] = february_;
  bool ok = true;
  for (const auto& [name, unused] : WatchedNames(folder_)) {
    (void)unused;
    const std::string path = folder_ + name;
    const auto kept = files_.find(name);
    if (kept == files_.end()) {
      // Made by the entry: it goes again.
      if (!platform::RemoveFile(path)) ok = false;
      continue;
    }
    std::string now;
    if (platform::ReadFileBytes(path, now) && now == kept->second) continue;
    if (!platform::ReplaceFile(path, kept->second)) ok = false;
  }
  for (const auto& [name, bytes] : files_) {
    if (platform::FileExists(folder_ + name)) continue;
    if (!platform::ReplaceFile(folder_ + name, bytes)) ok = false;
  }
  if (!ok) {
    st.FileError = 1;
    st.screen->MessageBox("Not every file of the data folder could be put back as it was before the entry.",
                          "Practice KEVRA", frame::kMbOk);
  }
  return ok;
}

}  // namespace main_window
