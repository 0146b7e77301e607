// What one typed entry may change, kept so that an entry the user takes back (Cancel at the
// inactive-account question, a cancelled placing) leaves nothing half-made: the month grid
// with the months it holds, and the month and client files of the data folder that carrying
// and renumbering the replaced appointment, or placing the new one, may have written.
#pragma once

#include <map>
#include <string>

#include "calendar_data/month_grid.h"
#include "main_window/main_state.h"

struct AppState;

namespace main_window {

class EntryUndo {
 public:
  // Takes the copies now.
  explicit EntryUndo(const AppState& st);
  // Puts the grid, the shown months and every kept file back as they were when the copies
  // were taken, and removes such files that were made since. False when a file could not
  // be put back (FileError is then set and the user has been told).
  bool Restore(AppState& st) const;

  // The files the undo watches: month files, their carry-over files and client files.
  static bool Watched(const std::string& name);

 private:
  std::string folder_;
  calendar_data::MonthGrid grid_;
  WeekView week_;
  int february_ = 28;
  std::map<std::string, std::string> files_;  // name in the data folder -> bytes
};

}  // namespace main_window
