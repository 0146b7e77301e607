// What the calendar's start and its restart pass work on: the parts of a month load, the
// appointment engine and the week display with the window's own state, and beside them what
// only the start fills in or opens (the printer's control codes, the EDI provider tables, the
// client-list reader's tables, the deposit files of the week's year).
#pragma once

#include "main_window/window_parts.h"

namespace claims {
struct ClaimPrintState;
struct EdiTables;
}  // namespace claims
namespace deposits {
struct DepositStore;
}  // namespace deposits
namespace printing {
struct PrintState;
}  // namespace printing
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace main_window {

struct StartParts : WindowParts {
  printing::PrintState& print;
  claims::ClaimPrintState& claimPrint;  // what the first run's set-up writes of the claim print
  claims::EdiTables& edi;               // the user's EDI provider information
  record_editor::EditorState& editor;   // the tables a client-list load fills in
  deposits::DepositStore& deposits;     // the deposit files of the week's year
};

}  // namespace main_window
