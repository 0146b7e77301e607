#include "calendar_data/month_save.h"

#include <string_view>
#include <vector>

#include "calendar_data/calendar_time.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_grid.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/write_failure.h"
#include "base/dates.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

using namespace base;
namespace {


int DaysOf(const frame::FrameState& fs, int month) {
  return month >= 0 && month <= 13 ? fs.tables.MonthDays[static_cast<size_t>(month)] : 0;
}

void WidenBackupRange(CalendarBackupRange& r, int year, int month) {
  const int now = year * 12 + month;
  if (r.EarliestYear == 0 || now <= r.EarliestYear * 12 + r.EarliestMonth) {
    r.EarliestYear = static_cast<int16_t>(year);
    r.EarliestMonth = static_cast<int16_t>(month);
  }
  if (now >= r.LatestYear * 12 + r.LatestMonth) {
    r.LatestYear = static_cast<int16_t>(year);
    r.LatestMonth = static_cast<int16_t>(month);
  }
}

// A slot the saver writes: the loader placed a record there, or the user made one.
bool HoldsRecord(const std::string& note, const int16_t* fields) {
  return fields[kStatus] != 0 || fields[kProcedure] != 0 || fields[kVisit] != 0 || !note.empty();
}

// The text without its trailing blanks.
std::string_view RTrimmed(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The records set aside when the month was loaded: kept in memory since then, or else (a
// month file put together by other means) in the carry-over file. False when that file is
// there but cannot be read: the month must not be saved without them.
platform::IoStatus SetAsideLines(const MonthGrid& g, const std::string& carryPath, std::vector<std::string>& carried) {
  carried.clear();
  if (carryPath.empty()) return platform::IoStatus::Ok();
  const auto kept = g.SetAsideRecords.find(carryPath);
  if (kept != g.SetAsideRecords.end()) {
    carried = kept->second;
    return platform::IoStatus::Ok();
  }
  // One open says both whether there is a carry-over file and what it holds.
  MonthBuffersLease buffers;
  const platform::IoStatus read = platform::ReadRegularFileBytes(carryPath, buffers->bytes);
  // Missing, or not a file: nothing set aside. Any other failure counts only where the file
  // is there to be read.
  if (!read) {
    if (read.error == platform::kErrFileNotFound || !platform::FileExists(carryPath)) return platform::IoStatus::Ok();
    return read;
  }
  platform::SplitLinesInto(buffers->bytes, carried);
  return read;
}

// The month file's bytes into `out`: header, carry-over lines, the records of the saved
// days. Slots without a time are given their row's start time here (the grid keeps it). The
// other month's carry-over lines follow its records instead: there they are the duplicates of
// shown records, and coming first they would take the shown records' places at the next load.
std::string_view BuildMonthBytes(const frame::FrameState& fs, const frame::MainState& m, MonthGrid& g, int16_t which,
                                 const std::vector<std::string>& carried, MonthBuffers& b) {
  MonthBytesWriter out(b.out);
  out.Number(kMonthFileHeader);
  if (which != 3) out.Lines(carried);

  auto rowStart = [&](int row) -> int16_t {
    const auto& s = m.SlotStartTimes;
    return row < static_cast<int>(s.size()) ? base::ToInt16(s[static_cast<size_t>(row)]) : 0;
  };
  auto rowTextTime = [&](int row) -> int16_t {
    const auto& s = m.SlotTimeText;
    return row < static_cast<int>(s.size()) ? TimeTextToHhmm(s[static_cast<size_t>(row)]) : TimeTextToHhmm("");
  };

  if (which == 1 || which == 2) {
    const int shownDays = DaysOf(fs, m.ShownMonth);
    const int first = which == 1 ? 1 : shownDays + 1;
    const int last = which == 1 ? shownDays : shownDays + DaysOf(fs, m.NextMonth);
    const bool emptyIsEmpty = g.EmptySlotText.empty();
    for (int d = first; d <= last && d < kGridDays; ++d) {
      const std::string* texts = g.SlotText.DayRows(d);
      const std::string* notes = g.SlotNote.DayRows(d);
      // The day's fields, row after row (the day checked once, not each of its slots).
      int16_t* fields = g.SlotNums.Fields(d, 0);
      for (int r = 0; r < kGridRows; ++r) {
        const std::string& text = texts[r];
        int16_t* f = fields + r * kSlotFields;
        bool occupied = HoldsRecord(notes[r], f) ||
                        (which == 1 ? (emptyIsEmpty ? !text.empty() : text != g.EmptySlotText)
                                    : !RTrimmed(text).empty());
        if (!occupied) continue;
        if (f[kTime] == 0) f[kTime] = which == 1 ? rowStart(r) : rowTextTime(r);
        out.Record(static_cast<int16_t>(which == 1 ? d : d - shownDays), f[kTime], text, f[kProcedure], f[kStatus],
                   f[kVisit], StoredNoteView(notes[r]));
      }
    }
  } else {
    const int days = g.OtherMonth == 2 ? base::DaysInMonth(2, g.OtherMonthYear) : DaysOf(fs, g.OtherMonth);
    for (int d = 1; d <= days && d < kOtherDays; ++d) {
      const std::string* texts = g.PrevSlotText.DayRows(d);
      const std::string* notes = g.PrevSlotNote.DayRows(d);
      int16_t* fields = g.PrevSlotNums.Fields(d, 0);
      for (int r = 0; r < kGridRows; ++r) {
        const std::string& text = texts[r];
        int16_t* f = fields + r * kSlotFields;
        if (!HoldsRecord(notes[r], f) && text == g.EmptySlotText) continue;
        if (f[kTime] == 0) f[kTime] = rowTextTime(r);
        out.Record(static_cast<int16_t>(d), f[kTime], RTrimmed(text), f[kProcedure], f[kStatus], f[kVisit],
                   StoredNoteView(notes[r]));
      }
    }
    out.Lines(carried);
  }
  return out.Finish();
}

// After a failed write: a read-only or full folder is named once in the run (with what to
// do), then the question whether to try again; a folder already named is not asked about
// again. Returns true to retry.
bool AskRetryAfterFailure(frame::FrameState& fs, const std::string& path, const platform::IoStatus& status, bool& toldBefore) {
  const bool ofFolder = frame::FolderCannotTakeWrites(status);
  toldBefore = ofFolder && frame::FolderToldNotWritable(fs, path);
  if (toldBefore) return false;
  if (ofFolder) frame::TellFolderNotWritable(fs, path, status);
  int16_t clear = 1;
  ClearCalendarPrompts(*fs.screen, clear);
  fs.dialog.SetButtons({"OK", "CANC"});
  const std::string question = ofFolder ? "Press <ENTER> to try again once the folder can be written to, or <CANC> to go on"
                                         : "Insert disk with available storage space and press <ENTER>";
  frame::DialogReply reply = frame::AskDialog(fs, question, "", "", "", 1, "", 0, 20);
  clear = 1;
  ClearCalendarPrompts(*fs.screen, clear);
  // Escape and the "CANC" button (which answers chr(27)) give up; OK or Enter try again.
  return !(reply.answer == base::Chr(27) || reply.answer == "2");
}

}  // namespace

void SaveCalendarFile(frame::FrameState& fs, frame::MainState& m, MonthGrid& g, int16_t which) {
  g.LoadMode = which;
  if (which == 1 || which == 2) {
    g.LoadMonth = which == 1 ? m.ShownMonth : m.NextMonth;
    g.LoadYear = which == 1 ? m.ShownYear : m.NextMonthYear;
    // February's length follows the second half's year; before a second half was ever set
    // up the saved month's own year stands in for it.
    const int febYear = m.NextMonthYear != 0 ? m.NextMonthYear : g.LoadYear;
    frame::SetFebruaryFor(fs.tables, febYear);
  } else if (which == 3) {
    g.LoadMonth = 0;
    g.LoadYear = g.OtherMonthYear;
    // The other-month copy is written unless it is one of the loaded halves (month and year
    // both compared: the same month of another year is another file).
    const bool isShown = g.OtherMonth == m.ShownMonth && g.OtherMonthYear == m.ShownYear;
    const bool isNext = g.OtherMonth == m.NextMonth && g.OtherMonthYear == m.NextMonthYear;
    if (g.OtherMonth == 0 || isShown || isNext) return;
    g.LoadMonth = g.OtherMonth;
  } else {
    return;
  }
  if (g.LoadMonth == 0) return;
  if (g.LoadMonth < 1 || g.LoadMonth > 12) return;

  WidenBackupRange(g.CalendarBackupState, g.LoadYear, g.LoadMonth);

  const int16_t halves = g.LoadedHalves();
  if (!(halves == which || halves == 3 || which == 3)) return;

  const std::string path = MonthFilePath(fs, g.LoadMonth, g.LoadYear);
  const std::string carryPath = CarryOverFilePath(fs, g.LoadMonth, g.LoadYear);
  std::vector<std::string> carried;
  const platform::IoStatus readCarried = SetAsideLines(g, carryPath, carried);
  if (!readCarried) {
    fs.SetFileError(frame::FileErrorCode::kDeviceTimeout);
    fs.screen->MessageBox("The appointments of " + MonthFileStem(fs, g.LoadMonth, g.LoadYear) +
                              " were NOT saved: the appointments set aside in " + carryPath + " cannot be read (" +
                              readCarried.message + "). They are still in the calendar.",
                          frame::kProgramTitle, frame::kMbOk);
    return;
  }
  MonthBuffersLease buffers;
  for (;;) {
    platform::IoStatus status = platform::ReplaceFile(path, BuildMonthBytes(fs, m, g, which, carried, *buffers));
    if (status) break;
    fs.SetFileError(frame::FileErrorCode::kDeviceTimeout);
    bool toldBefore = false;
    if (!AskRetryAfterFailure(fs, path, status, toldBefore)) {
      // A folder named as not writable earlier in the run already said that its files are
      // not saved.
      if (toldBefore) return;
      fs.screen->MessageBox("The appointments of " + MonthFileStem(fs, g.LoadMonth, g.LoadYear) +
                                " were NOT saved (" + status.message + "). They are still in the calendar.",
                            frame::kProgramTitle, frame::kMbOk);
      return;
    }
    fs.ClearFileError();
  }

  if (g.CalendarSaveOnly == 1 || which == 3) return;
  g.SetAsideRecords.erase(carryPath);
  const int shownDays = DaysOf(fs, m.ShownMonth);
  const int first = which == 1 ? 1 : shownDays + 1;
  const int last = which == 1 ? shownDays : shownDays + DaysOf(fs, m.NextMonth);
  EmptyDays(g, first, last);
  int16_t& loaded = g.LoadedHalves();
  if (which == 1)
    loaded = static_cast<int16_t>(loaded - 1);
  else
    loaded = loaded == 2 ? 0 : 1;
}

}  // namespace calendar_data

