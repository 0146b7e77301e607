// The calendar's start: the one-time set-up of the shared tables, the restart pass that
// every new date, user or repaired window goes through (the week date, the time slots, the
// settings and client list of the first pass, the deposit files of the week's year), the
// client-list reader, and the loading of the two months that hold the shown week with the
// steps up to the first week display.
#pragma once

#include <cstdint>
#include <string>

namespace calendar_data {
struct EngineParts;
struct EngineWords;
struct MonthGrid;
}
namespace claims {
struct ClaimPrintState;
}
namespace clients {
struct ClientList;
struct ClientRecordState;
}
namespace frame {
struct FrameState;
struct MainState;
struct Settings;
}
namespace handheld_link {
struct HandheldForms;
struct SyncState;
}
namespace handheld_merge {
struct AppointmentParts;
}
namespace printing {
struct PrintState;
}
namespace record_editor {
struct EditorState;
}
namespace statements {
struct StatementState;
}

namespace main_window {

struct StartParts;
struct WindowParts;
struct WindowState;

enum class PassResult {
  kShown,    // the week is shown; the command loop takes over
  kRestart,  // continue at the restart point
  kEnd,      // the program is to end
};

// The first entry's set-up; `commandLine` is the program's week-date argument as typed.
void CalendarFirstEntry(const StartParts& parts, const std::string& commandLine);
// One pass of the restart point, up to and including the week display.
PassResult RestartPass(const StartParts& parts);
// The first entry and the restart passes until the week is shown. False when the program is
// to end instead.
bool StartCalendar(const StartParts& parts, const std::string& commandLine);

// The month that the first grid half gets for a week's Monday: the Monday's own month when it
// falls after the 15th, else the month before.
void FirstMonthOfWeek(int weekMonth, int weekStartDay, int weekYear, int16_t& month, int16_t& year);

// Loads the two months of the shown week, sets the cursor, the key tables and the menu
// captions, shows the start-up alert list once, and shows the week.
PassResult LoadWeekMonths(const WindowParts& parts, printing::PrintState& print);
// Empties both grid halves and the other month (slot times stay) and names no month.
void ClearMonthGrid(calendar_data::MonthGrid& g, frame::MainState& m);
// Loads the month of LoadMode, LoadMonth, LoadYear into its half.
void ReloadMonthSub(const handheld_merge::AppointmentParts& parts);
// The menu captions that carry the client term.
void SetTermMenuCaptions(const frame::Settings& s, clients::ClientList& c, const frame::MainState& m);

// Opens and loads the client list of the data folder and term: asks for the folder when it
// does not exist, falls back to the patient list, and rebuilds missing file names. A missing
// list runs the first-run set-up first. False when the user gave up the folder question
// (nothing was loaded).
// What the client-list reader works on: the list and what its load fills in (the record's
// fields, the editor's and statement engine's tables, the handheld's hidden forms), and what
// the first run's set-up writes when there is no list yet.
struct ClientListStartParts {
  frame::FrameState& frame;
  frame::MainState& main;
  WindowState& window;  // the list reader's marks
  printing::PrintState& print;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  statements::StatementState& statement;
  claims::ClaimPrintState& claimPrint;
  record_editor::EditorState& editor;
  calendar_data::EngineWords& engine;
  const handheld_link::SyncState& sync;
  handheld_link::HandheldForms& forms;
};
bool ReadClientListSub(const ClientListStartParts& parts);
// The list the start left for after the week's first paint is read, and the selected box's
// line written again with it; nothing when the list is in already.
void LoadListAfterFirstPaint(const calendar_data::EngineParts& parts);
// Temporary files of saves that were killed, in the folders the program writes for the
// current user (program, data and notes folders, his backup folders and the handheld desktop
// folders), go at start-up and at a switch of user once they are older than this. Only files
// named as the safe replacement names its temporary files are taken.
constexpr int kLeftoverTempAgeSeconds = 60;
void RemoveLeftoverTempFiles(const frame::Settings& s, const frame::MainState& m);

// Gives every client-list entry its file-name code again, unique within the list.
void RebuildListFileNames(frame::FrameState& st, clients::ClientList& c);

}  // namespace main_window
