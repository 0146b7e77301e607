// The set-up of a new installation, run once when the main user starts without a client
// list: what comes next, the printer font, the print-scaling calibration page and the
// questions about the practice.
#pragma once

namespace calendar_data {
struct EngineWords;
}  // namespace calendar_data
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace printing {
struct PrintState;
}  // namespace printing
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace main_window {

struct WindowState;

extern const char* const kFirstRunMessage;

// What the set-up works on: the print engine's parts (the font it sets and the calibration
// page it prints), the claim print's and record editor's lines the calibration interview
// sets, the engine word that runs the questions about the practice, and the client list it
// leaves to be read again.
struct FirstRunParts {
  frame::FrameState& frame;
  frame::MainState& main;
  WindowState& window;  // the first-run mark the set-up clears
  printing::PrintState& print;
  clients::ClientList& clients;
  const clients::ClientRecordState& record;
  const statements::StatementState& statement;
  claims::ClaimPrintState& claimPrint;
  record_editor::EditorState& editor;
  calendar_data::EngineWords& engine;
};

// Runs only while FirstRunPending is 1, outside the demonstration and for the main user;
// then clears FirstRunPending, so it runs once.
void FirstRunSetup(const FirstRunParts& parts);

}  // namespace main_window
