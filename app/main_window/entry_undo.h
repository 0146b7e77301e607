// What one typed entry may change, kept so that an entry the user takes back (Cancel at the
// inactive-account question, a cancelled placing) leaves nothing half-made: the month grid
// with the months it holds, and the month, carry-over and client files of the data folder that
// carrying and renumbering the replaced appointment, or placing the new one, may write. A
// file is kept when the entry first changes it (its bytes then, or that it was not there), so
// that the entry costs the same whatever the number of files in the folder.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "calendar_data/month_grid.h"
#include "frame/main_state.h"
#include "platform/files.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace main_window {

class EntryUndo : private platform::ChangeWatch {
 public:
  // Takes the grid and the shown months now, and from now on each watched file before its
  // first change.
  EntryUndo(const frame::FrameState& frameState, const calendar_data::MonthGrid& grid, const frame::WeekView& week);
  // Puts the grid, the shown months and every file changed since back as they were, and
  // removes such files that were made since. False when a file could not be put back
  // (FileError is then set and the user has been told).
  bool Restore(frame::FrameState& frameState, calendar_data::MonthGrid& grid, frame::WeekView& week) const;

  // The files the undo watches: month files, their carry-over files and client files.
  static bool Watched(const std::string& name);

  // How many files were kept so far (the files changed since).
  size_t KeptFiles() const { return files_.size(); }

 private:
  void BeforeChange(const std::string& realPath) override;

  std::string folder_;
  calendar_data::MonthGrid grid_;
  frame::WeekView week_;
  int february_ = 28;
  // Path as found -> its bytes before the first change, or nothing when it was not there.
  std::map<std::string, std::optional<std::string>> files_;
  mutable bool restoring_ = false;  // the undo's own writes are not kept
};

}  // namespace main_window
