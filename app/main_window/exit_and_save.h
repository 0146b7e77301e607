// How the calendar's data leave memory at the user's request and every way out of the
// program: File > Save, the exit question in its three forms (Save & Exit, the jump to a
// typed week, Escape), the save of the shown months before the calendar leaves the week, the
// jump to a typed week, the exit sequence, and the question of a closed window.
#pragma once

#include <string>
#include <vector>

#include "main_window/exit_parts.h"
#include "main_window/loop_state.h"
#include "base/text_tables.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace clients {
struct ClientList;
}  // namespace clients

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace handheld_link {
struct HandheldForms;
struct SyncState;
}  // namespace handheld_link

namespace main_window {

// What File > Save writes: the resident months (through frame's state, the main window's
// state and the grid), the settings, and the client list, whose save goes through the
// handheld link's state and data forms.
struct SaveParts {
  frame::FrameState& frame;
  frame::MainState& main;
  calendar_data::MonthGrid& grid;
  clients::ClientList& clients;
  handheld_link::SyncState& sync;
  handheld_link::HandheldForms& forms;
};

// File > Save: the two resident months are written and kept in memory, then the settings
// when they changed and the client list. The shown week does not change.
void CalSave(const SaveParts& parts);

// The exit question. `answer` is the pre-filled date of the jump form (the date the calendar
// started with). Returns kExitOrJump with loop.StayOnWeek = 1 when the user stays on the
// week (the caller finishes); otherwise the entry the loop continues at.
LoopEntry ExitDialog(const ExitParts& parts, LoopState& loop, std::string& answer);

// Writes the resident months (and the other month) and keeps them in memory. False when one
// could not be written: the user has been told and nothing left memory.
bool SaveShownMonths(frame::FrameState& st, frame::MainState& main, calendar_data::MonthGrid& grid);

// The datebook written back to the handheld (with the address book too from the window's
// question and the user switch); a failure is reported and the caller goes on.
void WriteHandheldBack(frame::FrameState& st, frame::MainState& main, handheld_link::SyncState& sync,
                       handheld_link::HandheldForms& forms, bool addressBookToo);

// Adds 1 to the restart counter kept as text.
void RaiseRestartCount(base::TextTables& tables);

// The exit sequence after the months were saved (`monthsSaved` false: one was not). Returns
// kEnd, or kTop when something was not saved and the user chose to go back to the week.
LoopEntry ExitProgram(const ExitParts& parts, LoopState& loop, const std::string& answer, bool monthsSaved);

// The exit sequence that a load starts when the user chose to leave (frame's SaveAndExit):
// the shown months are saved, then ExitProgram runs as after the "3" answer.
void SaveAndExit(const ExitParts& parts);

// What the question of a closed window came to.
enum class CloseOutcome {
  kEnd,      // the program ends (the window goes)
  kRecover,  // cancelled: everything was written; the loop builds the calendar again
  kStay,     // the window stays as it is: cancelled with a month unsaved, or not ended after a failed save
};

// The window's own close handler: the shorter exit question and what follows it.
CloseOutcome WindowUnload(const ExitParts& parts);

// The texts of the exit questions.
extern const char* const kHotsyncRestart;
extern const char* const kPalmWriteError;

}  // namespace main_window
