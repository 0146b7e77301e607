// Find Appointments, Select Client and Unselect Client from the cursor slot, and the client
// line of the cursor slot's client that the info views show.
#pragma once

#include <string>

#include "main_window/loop_state.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace clients {
struct ClientList;
struct EntryServices;
}  // namespace clients

namespace frame {
struct FrameState;
struct Screen;
struct MainState;
}  // namespace frame

namespace main_window {

class KeyReaderHost;

// A slot text as a client code: a final "/" is dropped; otherwise everything from the first
// "/C" on (a cancelled appointment).
std::string CodeCut(const std::string& text);

// F9 and commands 702, 703 (the selection toggle) and 710 (Find Appointments); continues at
// kTop. The toggle resolves the cursor slot's client through services.selectSlotClient.
LoopEntry FindOrSelectClient(frame::FrameState& st, frame::MainState& main, const calendar_data::MonthGrid& grid,
                             clients::ClientList& list, const clients::EntryServices& services, KeyReaderHost& host);

// The lines of the matching appointments of the months around ShownMonth, newest month
// first, or "NO MATCHES FOUND". False (and nothing searched) when the user gave no search
// text or cancelled.
bool FindAppointmentLines(frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& g,
                          const clients::ClientList& c, std::string& result);
// Finds them and shows them in a scrollable box.
void FindAppointments(frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& g,
                      const clients::ClientList& c, KeyReaderHost& host);

// The cursor slot's client line of the list on prompt line 0 (nothing when no entry has
// the slot's code).
void ShowSlotClientLine(clients::ClientList& list, frame::Screen& screen, const frame::MainState& main,
                        const calendar_data::MonthGrid& grid);

}  // namespace main_window
