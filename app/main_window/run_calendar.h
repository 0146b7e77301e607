// The calendar's command loop: it starts the calendar (the week of the program's week-date
// argument, left in StartWeekDate by the start-up) and then runs pass after pass: the menus
// that follow the selected slot, the wait for a key or command, and the dispatcher, until the
// program is to end. Each entry returns the entry the loop runs next.
#pragma once

#include <cstdint>

#include "main_window/loop_state.h"

struct AppState;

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
struct HandheldImage;
struct SyncState;
}  // namespace handheld_link

namespace main_window {

class KeyReaderHost;

// Runs until the program is to end (st.input.EndRequested), the exit ends it, or the start
// could not go on.
void RunCalendar(AppState& st, KeyReaderHost& host, int16_t& weekStartDay, int16_t& cursorColumn);

// Runs one entry of the loop and returns the next (kEnd when the program is to end).
LoopEntry RunLoopEntry(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry entry);

// Runs entries from `entry` until the program is to end.
void RunLoopFrom(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry entry);

// The menu states that follow the cursor slot: the phone, printer and selection items
// (refreshAll) and the vacation, time marks, info and handheld items.
void RefreshSlotMenus(const frame::FrameState& st, const frame::MainState& main, const calendar_data::MonthGrid& grid,
                      const clients::ClientList& clients, const handheld_link::SyncState& sync,
                      const handheld_link::HandheldImage& image, bool refreshAll);

}  // namespace main_window
