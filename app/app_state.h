// Everything the program shares between its subsystems, one owner per part. Procedures that
// work on shared state take AppState& (or the one part they need); a test builds a fresh one
// over a temporary program folder.
#pragma once

#include "backup/backup_state.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "claims/claim_form_state.h"
#include "claims/claim_print_state.h"
#include "claims/edi_state.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/appointment_engine.h"
#include "statements/statement_state.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/month_merge.h"
#include "intake_fees/client_info_state.h"
#include "intake_fees/fee_box_state.h"
#include "intake_fees/fee_state.h"
#include "frame/main_state.h"
#include "printing/print_sink.h"
#include "record_editor/editor_state.h"

// The parts frame owns (clock, screen, FileError, tables, settings, dialog, security, colours,
// month pick, viewer) come from frame::FrameState; its links are pointed at the fields here.
struct AppState : frame::FrameState {
  AppState();
  AppState(const AppState& other) : AppState() { *this = other; }
  AppState& operator=(const AppState&) = default;

  frame::MainState main;
  clients::ClientList clients;
  clients::ClientRecordState record;
  calendar_data::MonthGrid grid;
  calendar_data::EngineWords engine;
  printing::PrintState print;
  claims::ClaimFormState claimForm;
  claims::ClaimPrintState claimPrint;
  claims::EdiState edi;  // the EDI provider tables and their screen
  calendar_data::AppointmentEditState appointmentEdit;
  calendar_data::AppointmentEditBlock editBlock;  // what the calendar keeps for the appointment editor
  statements::StatementState statement;
  clients::UnpaidVisitsState unpaid;
  deposits::KevraForm kevra;
  deposits::DepositStore deposits;
  deposits::EntryBoxState entryBox;
  handheld_link::SyncState sync;
  handheld_link::HandheldImage image;
  handheld_link::HandheldForms forms;  // the hidden data forms pilotdata and pilotdatam
  handheld_merge::MergeState merge;
  intake_fees::ClientInfoState intake;
  intake_fees::FeeState fees;
  intake_fees::FeeBoxState feeBox;
  record_editor::EditorState editor;
  backup::BackupState backup;
};
