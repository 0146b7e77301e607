/*
 * Lets a typed entry be rolled back by holding the state from before it. The constructor copies
 * the grid, the shown weeks and February's length at once, while BeforeChange adds a data-folder
 * file only when a change to it is first reported. Restore then puts back memory first and the
 * files after it.
 */
#include "main_window/entry_undo.h"

#include "frame/frame_state.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "frame/screen.h"

namespace main_window {

bool EntryUndo::Watched(const std::string& name) {
  const std::string upper = base::UCase(name);
  if (platform::IsOwnTempFileName(name)) return false;
  for (const char* ext : {".CAL", ".TMP", ".PAT"}) {
    const std::string e(ext);
    // The name must be longer than the extension, so "a.cal" matches but a bare ".CAL" does not.
    if (upper.size() > e.size() && upper.compare(upper.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

EntryUndo::EntryUndo(const frame::FrameState& frameState, const calendar_data::MonthGrid& grid, const frame::WeekView& week)
    : folder_(frameState.settings.DataFolder), grid_(grid), week_(week), february_(frameState.tables.MonthDays[2]) {}

void EntryUndo::BeforeChange(const std::string& realPath) {
  if (restoring_ || folder_.empty() || platform::FolderOf(realPath) != folder_) return;
  // The first copy wins: a second one would hold bytes the entry itself had written.
  if (!Watched(platform::NameOf(realPath)) || files_.count(realPath) > 0) return;
  if (!platform::FileExists(realPath)) {
    files_[realPath] = std::nullopt;
    return;
  }
  // A file there that cannot be read is not kept: it is never taken for one the entry made.
  std::string bytes;
  if (platform::ReadFileBytesAt(realPath, bytes)) files_[realPath] = std::move(bytes);
}

bool EntryUndo::Restore(frame::FrameState& st, calendar_data::MonthGrid& grid, frame::WeekView& week) const {
  grid.PutBack(grid_);
  week.PutBack(week_);
  // The month-length table is shared state outside the grid, so its 28 or 29 is put back
  // separately.
  frame::SetFebruaryDays(st.tables, february_);
  restoring_ = true;
  bool ok = true;
  for (const auto& [path, kept] : files_) {
    const bool there = platform::FileExists(path);
    if (!kept) {
      // Made by the entry: it goes again.
      if (there && !platform::RemoveFile(path)) ok = false;
      continue;
    }
    std::string now;
    // A file already holding the kept bytes is not rewritten; a missing or unreadable one falls
    // through to the replacement.
    if (there && platform::ReadFileBytes(path, now) && now == *kept) continue;
    // A failure is only noted, so the remaining files still get their turn.
    if (!platform::ReplaceFile(path, *kept)) ok = false;
  }
  restoring_ = false;
  if (!ok) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    st.screen->MessageBox("Not every file of the data folder could be put back as it was before the entry.",
                          "Practice KEVRA", frame::kMbOk);
  }
  return ok;
}

}  // namespace main_window
