#include "calendar_data/month_load.h"

#include <string>
#include <vector>

#include "calendar_data/month_file.h"
#include "calendar_data/month_loader.h"
#include "calendar_data/month_save.h"
#include "calendar_data/other_month.h"
#include "handheld_merge/month_merge.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace calendar_data {

void MonthLoader::Run() {
  // The handheld rows the merge writes reach palmdate.mdb in one write at the end of the load.
  handheld_link::DatebookBatch batch(forms_, fs_.FileError);
  SettleLoadMonth();
  HandheldRange();
  PrepareTables();
  ReadMonth(FindMonthFiles());
  if (deleteAtOnce_) SaveDeletedAtOnce();
  AddRestOfChain();
  if (mode_ == 3 || mode_ == 4) g_.OtherMonthYear = g_.LoadYear;
  if (!GridMode()) {
    RecordMonthState();
    return;
  }
  FinishGridHalf(batch);
}

void MonthLoader::SettleLoadMonth() {
  auto& m = main_;
  if (mode_ == 2) {
    g_.LoadMonth = static_cast<int16_t>(m.ShownMonth + 1);
    m.NextMonthFollowsShown();
    if (g_.LoadMonth == 13) {
      g_.LoadMonth = 1;
      g_.LoadYear = static_cast<int16_t>(m.ShownYear + 1);
    }
    offset_ = DaysOf(m.ShownMonth);
  }
  if (g_.LoadMonth >= 13) {
    g_.LoadMonth = 1;
    g_.LoadYear = static_cast<int16_t>(m.ShownYear + 1);
    // A month past December is January: so is the next month, whose year is left as it was.
    m.HoldNextMonth(1, m.NextMonthYear);
  }
}

void MonthLoader::PrepareTables() {
  // The appointments found missing on the handheld are gathered afresh for each first half;
  // a week back keeps what the load of the month before found.
  if (mode_ == 1 && g_.MonthLoadSyncState >= 1 &&
      fs_.input.PendingCommand != frame::Code(frame::Command::kBackOneWeek)) {
    merge_.ForgetMissing();
  }
  if (mode_ == 3 || mode_ == 4)
    ClearOtherMonth(g_);
  else
    frame::SetFebruaryDays(fs_.tables, (g_.LoadYear % 4 == 0 && g_.LoadMonth < 5) ? 29 : 28);
}

std::string MonthLoader::FindMonthFiles() {
  path_ = MonthFilePath(fs_, g_.LoadMonth, g_.LoadYear);
  carryPath_ = CarryOverFilePath(fs_, g_.LoadMonth, g_.LoadYear);
  // The month and its carry-over file lie in one folder: its listing is asked once for both.
  std::string realPath = path_;
  bool carryFound = false;
  if (!path_.empty() && !carryPath_.empty() && platform::FolderOf(carryPath_) == platform::FolderOf(path_)) {
    const std::vector<std::string> found = platform::FindFilesNoCase(
        platform::FolderOf(path_), {platform::NameOf(path_), platform::NameOf(carryPath_)});
    if (!found[0].empty()) realPath = found[0];
    carryFound = !found[1].empty();
  } else {
    if (!path_.empty()) realPath = platform::ResolvePath(path_);
    carryFound = !carryPath_.empty() &&
                 !platform::FindFileNoCase(platform::FolderOf(carryPath_), platform::NameOf(carryPath_)).empty();
  }
  // Removing the carry-over file is tidying only: its records were taken when it was written.
  // The folder's listing says whether there is one.
  if (carryFound) static_cast<void>(platform::RemoveFile(carryPath_));
  fs_.ClearFileError();
  return realPath;
}

void MonthLoader::ReadMonth(const std::string& realPath) {
  MonthBuffersLease buffers;
  const bool fileRead = !path_.empty() && platform::ReadRegularFileBytesAt(realPath, buffers->bytes);
  HandheldProbe(fileRead, fileRead ? buffers->bytes.size() : 0);
  if (current_ >= 0 && sync_.SyncMode == 1 && N(current_)[handheld_link::kImageTime] < firstSlotTime_)
    WalkChain(false);
  if (!fileRead) {
    fs_.SetFileError(frame::FileErrorCode::kDeviceTimeout);
  } else {
    PlaceRecords(buffers->bytes);
    if (!carried_.empty()) WriteCarryOverFile();
  }
  // What this load set aside is what the next save of the month writes back, whether or not
  // the carry-over file could be written (or an old one removed).
  if (!carryPath_.empty()) g_.SetAsideRecords[carryPath_] = carried_;
}

void MonthLoader::PlaceRecords(const std::string& bytes) {
  // The records are read straight from the bytes, not a string per line.
  MonthBytesReader reader(bytes);
  MonthRecordText t;
  MonthRecord r;
  OpenFreeSlots();
  while (reader.Next(t)) {
    if (PlaceFreeSlotRecord(t)) continue;
    t.CopyTo(r);
    PlaceRecord(r);
    // A question on the way may have let anything change.
    rows_.fill(RowOfTime{});
    OpenFreeSlots();
  }
}

void MonthLoader::WriteCarryOverFile() {
  platform::IoStatus s = platform::WriteTextLines(carryPath_, carried_);
  if (s) return;
  fs_.SetFileError(frame::FileErrorCode::kDeviceTimeout);
  fs_.screen->MessageBox("The appointments that cannot be shown could not be set aside in " + carryPath_ + " (" +
                             s.message + "). KEVRA keeps them and writes them back into " + path_ +
                             " when the month is saved.",
                         frame::kProgramTitle, frame::kMbOk);
}

void MonthLoader::SaveDeletedAtOnce() {
  const int16_t keptMonth = g_.LoadMonth, keptYear = g_.LoadYear;
  g_.CalendarSaveOnly = 1;
  SaveCalendarFile(fs_, main_, g_, offset_ == 0 ? 1 : 2);
  g_.CalendarSaveOnly = 0;
  g_.LoadMonth = keptMonth;
  g_.LoadYear = keptYear;
}

void MonthLoader::FinishGridHalf(handheld_link::DatebookBatch& batch) {
  auto& m = main_;
  if (mode_ == 1) {
    m.HoldShownMonth(g_.LoadMonth, g_.LoadYear);
  } else {
    m.HoldNextMonth(g_.LoadMonth, g_.LoadYear);
    frame::SetFebruaryDays(fs_.tables, m.NextMonthYear % 4 == 0 ? 29 : 28);
  }

  WriteHolidays();
  RecordMonthState();

  int16_t& loaded = g_.LoadedHalves();
  if (loaded == 0)
    loaded = mode_;
  else if (loaded != mode_)
    loaded = 3;

  if (quitAfterLoad_) {
    // The conversion control reads the database on the way out.
    batch.End();
    if (main_.SaveAndExit)
      main_.SaveAndExit();
    else
      fs_.input.RequestEnd();
  }
}

void LoadCalendarFile(const handheld_link::MonthLoadParts& parts, int16_t which) {
  KeepOtherMonthChanges(parts.frame, parts.main, parts.grid, which);
  MonthLoader loader(handheld_merge::WriteBackOf(parts), parts.merge, which);
  loader.Run();
  if (which == 3 || which == 4) NoteOtherMonthLoaded(parts.grid, parts.main);
}

}  // namespace calendar_data
