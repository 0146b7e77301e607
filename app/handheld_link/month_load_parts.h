// The parts of the program's state one load of a month file works on. The loader stands above
// the handheld link (the link's settings form sends months to the handheld through it), so the
// link names the parts here and the loader takes them as they are.
#pragma once

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace calendar_data {
struct MonthGrid;
}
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
struct MergeState;
}

namespace handheld_link {

struct HandheldImage;
struct SyncState;
struct HandheldForms;

// frame's state (settings, tables, screen, error flag), the main window's state (shown month,
// slot times), the grid, the image, the link's state and the hidden data forms; the parts a
// slot's handheld note is built from (the client list and record, the fee state, and what it
// only reads of the statement engine and the claim printer); and what the merge with the
// image keeps across its calls.
struct MonthLoadParts {
  frame::FrameState& frame;
  frame::MainState& main;
  calendar_data::MonthGrid& grid;
  HandheldImage& image;
  SyncState& sync;
  HandheldForms& forms;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  intake_fees::FeeState& fees;
  const statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
  handheld_merge::MergeState& merge;
};

}  // namespace handheld_link
