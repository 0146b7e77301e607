// Everything the program shares between its subsystems, one owner per part. Procedures that
// work on shared state take AppState& (or the one part they need); a test builds a fresh one
// over a temporary program folder.
#pragma once

#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "claims/claim_click_least.h"
#include "statements/statement_figures_least.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/kevra_items_least.h"
#include "handheld_link/sync_state.h"
#include "intake_fees/client_info_least.h"
#include "main_window/main_state.h"
#include "printing/print_sink.h"
#include "record_editor/record_editor_least.h"

// The parts frame owns (clock, screen, FileError, tables, settings, dialog, security, colours,
// month pick, viewer) come from frame::FrameState; its links are pointed at the fields here.
struct AppState : frame::FrameState {
  AppState();
  AppState(const AppState& other) : AppState() { *this = other; }
  AppState& operator=(const AppState&) = default;

  main_window::MainState main;
  clients::ClientList clients;
  clients::ClientRecordState record;
  calendar_data::MonthGrid grid;
  printing::PrintState print;
  claims::ClaimClickState claimClick;
  statements::StatementState statement;
  clients::UnpaidVisitsState unpaid;
  deposits::KevraItems kevra;
  handheld_link::SyncState sync;
  intake_fees::ClientInfoState intake;
  record_editor::EditorState editor;
};
