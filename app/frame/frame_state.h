// The part of the shared state that frame owns, and the services of the subsystems above it
// that frame's routines call. Frame may include only base and platform, so those are reached
// through interfaces that frame declares (calendar_cursor.h, client_directory.h, viewer_host.h,
// start_session.h, print_link.h, client_engine.h); AppState (app/app_state.cpp) sets each to its implementation when it is
// built. Copying a state copies its parts and leaves its links with its own implementations.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/dates.h"
#include "base/text_tables.h"
#include "frame/calendar_cursor.h"
#include "frame/client_engine.h"
#include "frame/client_directory.h"
#include "frame/colour_state.h"
#include "frame/dialog_state.h"
#include "frame/input_mailbox.h"
#include "frame/month_pick_result.h"
#include "frame/print_link.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/security_state.h"
#include "frame/settings.h"
#include "frame/silent_screen.h"
#include "frame/start_session.h"
#include "frame/viewer_host.h"
#include "frame/viewer_state.h"

namespace frame {

// The services of the subsystems above frame that frame's routines call, one small interface
// each. AppState sets every one when it is built (a test checks that none is left unset); a
// copied or assigned state keeps its own.
struct FrameLinks {
  FrameLinks() = default;
  FrameLinks(const FrameLinks&) {}
  FrameLinks& operator=(const FrameLinks&) { return *this; }
  CalendarCursor* cursor = nullptr;
  ClientDirectory* clients = nullptr;
  ViewerHost* viewer = nullptr;
  StartSession* session = nullptr;
  PrintHost* print = nullptr;
  ClientEngineHost* engine = nullptr;
};

// While it lives, the text tables' filler mark is `mark` (" " lets the handheld image search
// run, "" keeps it off); the mark it replaced comes back when it ends, on every way out.
class FillerMarkScope {
 public:
  FillerMarkScope(base::TextTables& tables, std::string mark) : tables_(tables), kept_(tables.FillerMark) {
    tables_.FillerMark = std::move(mark);
  }
  ~FillerMarkScope() { tables_.FillerMark = kept_; }
  FillerMarkScope(const FillerMarkScope&) = delete;
  FillerMarkScope& operator=(const FillerMarkScope&) = delete;

 private:
  base::TextTables& tables_;
  std::string kept_;
};

// February's length in the month tables: 29 days in a leap `year` (base::DaysInMonth), else 28.
inline void SetFebruaryFor(base::TextTables& tables, int year) { tables.MonthDays[2] = base::DaysInMonth(2, year); }
// February's length in the month tables as a count of days the caller kept or worked out.
inline void SetFebruaryDays(base::TextTables& tables, int days) { tables.MonthDays[2] = days; }
// Names the date whose week the calendar shows when it next shows a week.
inline void SetWeekToShow(base::TextTables& tables, std::string date) { tables.StartWeekDate() = std::move(date); }

// Remembers the answer to the printer question: "Y" a printer answers, "N" print nothing.
inline void SetPrinterAnswer(base::TextTables& tables, std::string answer) { tables.PrinterAnswer() = std::move(answer); }

struct FrameState {
  base::Clock clock;
  // Never null: a silent screen until the program sets its windows (tests set a scripted one).
  Screen* screen = &SilentScreen::Instance();
  int FileError = Code(FileErrorCode::kNone);  // the shared error flag of the procedures' handlers
  // Sets the flag to one of the program's own named failures.
  void SetFileError(FileErrorCode error) { FileError = Code(error); }
  // Sets the flag to a number as it stands: a platform error number, or a value kept and put back.
  void SetFileErrorNumber(int number) { FileError = number; }
  // Clears the flag: the last procedure trapped no error.
  void ClearFileError() { FileError = Code(FileErrorCode::kNone); }
  // The folders already named to the user as not writable in this run (frame/write_failure.h):
  // each cause is told once, not at every file that meets it.
  std::vector<std::string> FoldersToldNotWritable;

  base::TextTables tables;
  Settings settings;
  InputMailbox input;  // keys and commands posted by the windows, read by the waits
  DialogState dialog;
  SecurityState security;
  ColourState colours;
  MonthPickResult monthPick;
  ViewerState viewer;

  FrameLinks links;
};

// While it lives the program's screen is `screen` (a window's own, over the one before); the
// screen it replaced comes back when it ends.
class ScreenScope {
 public:
  ScreenScope(FrameState& st, Screen& screen) : st_(st), kept_(st.screen) { st_.screen = &screen; }
  ~ScreenScope() { st_.screen = kept_; }
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

 private:
  FrameState& st_;
  Screen* kept_;
};

}  // namespace frame
