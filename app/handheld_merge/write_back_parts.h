// The parts of the program's state that writing calendar slots to the handheld works on. A
// write changes the slot in the grid, the image entry and (with the handheld link) the
// entry's datebook row through the hidden data form, sets frame's error flag when the row
// fails and tells a full image on the screen; the note it builds for the row looks the
// client up in the client list and reads the slot's procedure through the fee tables.
#pragma once

#include "handheld_link/month_load_parts.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace calendar_data {
struct MonthGrid;
}
namespace handheld_link {
struct HandheldImage;
struct SyncState;
struct HandheldForms;
}  // namespace handheld_link
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace intake_fees {
struct FeeState;
}
namespace statements {
struct StatementState;
}
namespace claims {
struct ClaimPrintState;
}

namespace handheld_merge {

// What a slot's handheld note is built from: the slot in the grid, the client's information
// in the client list (the lookup may tell the screen), and the procedure's text, which the
// procedure reading takes from frame's state, the client's record and the fee state, and
// only reads of the statement engine and the claim printer.
struct NoteParts {
  frame::FrameState& frame;
  const calendar_data::MonthGrid& grid;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  intake_fees::FeeState& fees;
  const statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
};

// What a write of a slot to the handheld works on: frame's state (settings, tables, screen,
// error flag), the main window's state (slot start times, shown month, today), the grid, the
// image, the link's state, the hidden data forms, and the parts its note is built from.
struct WriteBackParts {
  frame::FrameState& frame;
  frame::MainState& main;
  calendar_data::MonthGrid& grid;
  handheld_link::HandheldImage& image;
  handheld_link::SyncState& sync;
  handheld_link::HandheldForms& forms;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  intake_fees::FeeState& fees;
  const statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;

  NoteParts Note() const { return {frame, grid, clients, record, fees, statement, claimPrint}; }
};

// The write's parts of a month load's.
inline WriteBackParts WriteBackOf(const handheld_link::MonthLoadParts& p) {
  return {p.frame, p.main, p.grid, p.image, p.sync, p.forms, p.clients, p.record, p.fees, p.statement, p.claimPrint};
}

}  // namespace handheld_merge
