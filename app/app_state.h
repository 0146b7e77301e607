// Everything the program shares between its subsystems, one owner per part. Procedures that
// work on shared state take AppState& (or the one part they need); a test builds a fresh one
// over a temporary program folder.
#pragma once

#include "backup/backup_state.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/client_directory_link.h"
#include "clients/info_line_rules.h"
#include "clients/name_entry_parts.h"
#include "frame/frame_state.h"
#include "claims/claim_form_state.h"
#include "claims/claim_print_state.h"
#include "claims/edi_state.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/calendar_cursor_link.h"
#include "statements/statement_parts.h"
#include "statements/statement_state.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_parts.h"
#include "deposits/kevra_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/appointment_parts.h"
#include "handheld_merge/month_merge.h"
#include "handheld_merge/write_back_parts.h"
#include "intake_fees/client_info_state.h"
#include "intake_fees/fee_box_state.h"
#include "intake_fees/fee_state.h"
#include "main_window/window_parts.h"
#include "main_window/window_state.h"
#include "frame/main_state.h"
#include "frame/start_session.h"
#include "frame/viewer_host.h"
#include "printing/print_command.h"
#include "printing/print_sink.h"
#include "record_editor/editor_state.h"

// The text viewer's host and the start-up session that frame reaches (frame/viewer_host.h,
// frame/start_session.h). Each gathers fields of several subsystems (the calendar window, the
// client list, the deposits, the printer, the handheld link, the claim form), so they are
// implemented here, where the program's state is put together.
struct AppState;

class ViewerHostLink final : public frame::ViewerHost {
 public:
  explicit ViewerHostLink(AppState& st) : st_(st) {}
  ViewerHostLink(const ViewerHostLink&) = delete;
  // A state that is copied keeps the link to its own parts.
  ViewerHostLink& operator=(const ViewerHostLink&) { return *this; }

  int16_t EditMode() const override;
  void EndEditMode() override;
  int16_t EditFile() const override;
  const std::string& EditPath() const override;
  void ClearEditPath() override;
  bool EndRequested() const override;
  void SetEndRequested(bool ended) override;
  void RequestAbort() override;
  const std::string& NotesClient() const override;
  void SetNotesClient(const std::string& code) override;
  int16_t DepositYear() const override;
  std::string PrintFont() const override;
  void EnsurePrinterReady() override;

 private:
  AppState& st_;
};

// The print-code interpreter, the printer check and the statement engine as frame's routines
// reach them (frame/print_link.h, frame/client_engine.h), and the record editor's info line
// rules as the client record's routines reach them (clients/info_line_rules.h).
class UpperServicesLink final : public frame::PrintHost,
                                public frame::ClientEngineHost,
                                public clients::InfoLineRules {
 public:
  explicit UpperServicesLink(AppState& st) : st_(st) {}
  UpperServicesLink(const UpperServicesLink&) = delete;
  UpperServicesLink& operator=(const UpperServicesLink&) { return *this; }

  void PrintCodedText(const std::string& text) override;
  void EnsurePrinterReady(std::string& command, int16_t& code) override;
  void RunClientEngine(int16_t& mode) override;
  void ApplyInfoLineEdit(std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                         std::string& requiredLines) override;

 private:
  AppState& st_;
};

class StartSessionLink final : public frame::StartSession {
 public:
  explicit StartSessionLink(AppState& st) : st_(st) {}
  StartSessionLink(const StartSessionLink&) = delete;
  StartSessionLink& operator=(const StartSessionLink&) { return *this; }

  int16_t CurrentUser() const override;
  void SetCurrentUser(int16_t user) override;
  std::string BackupDayText() const override;
  int16_t SyncMode() const override;
  void SetSyncMode(int16_t mode) override;
  void SetSyncModeSetting(int16_t mode) override;
  int16_t DemoPromptLeft() const override;
  int16_t ReportFlag(int member) const override;
  void SetReportFlag(int member, int16_t value) override;
  int16_t ClaimFormInfoMode() const override;
  std::pair<int32_t, int32_t> LastClaimClick() const override;
  void RefreshProcedureMenu() override;

 private:
  AppState& st_;
};

// The client list's lookup of a typed name as the appointment routines reach it
// (handheld_merge/appointment_parts.h): it asks through the state's dialog and may add a client.
class TypedNameLookupLink final : public handheld_merge::TypedNameLookup {
 public:
  explicit TypedNameLookupLink(AppState& st) : st_(st) {}
  TypedNameLookupLink(const TypedNameLookupLink&) = delete;
  TypedNameLookupLink& operator=(const TypedNameLookupLink&) { return *this; }

  void FindNameInList(int16_t& index, std::string& text) override;

 private:
  AppState& st_;
};

// The parts frame owns (clock, screen, FileError, tables, settings, dialog, security, colours,
// month pick, viewer) come from frame::FrameState; the services frame calls above it are the
// links at the end, which frame's links are set to.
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
  main_window::WindowState window;  // the calendar window's own state

  // The parts a month load, a slot's write to the handheld, the appointment routines and the
  // appointment engine work on, for the callers that hold the whole state.
  handheld_link::MonthLoadParts MonthLoad() {
    return {*this, main, grid, image, sync, forms, clients, record, fees, statement, claimPrint, merge};
  }
  handheld_merge::WriteBackParts WriteBack() { return handheld_merge::WriteBackOf(MonthLoad()); }
  handheld_merge::AppointmentParts Appointments() {
    return {MonthLoad(), engine, appointmentEdit, intake, statement, typedNameLookupLink};
  }
  calendar_data::EngineParts Engine() { return {Appointments(), editBlock, entryBox, feeBox}; }
  clients::NameEntryParts NameEntry() {
    return {*this, main, grid, clients, record, editor, statement, kevra, intake, fees, entryBox};
  }
  statements::StatementParts Statements() {
    return {*this,     main,   grid,  clients,  record,   print, claimPrint, appointmentEdit,
            statement, unpaid, kevra, deposits, entryBox, fees,  editor,     MonthLoad()};
  }
  // The parts the print-code interpreter works on.
  printing::PrintParts PrintParts() { return {*this, print, main, clients, record, statement, claimPrint}; }
  // The parts a print command works on.
  printing::PrintCommandParts PrintCommand() {
    return {*this, main, grid, clients, record, editor, statement, kevra, intake, fees, entryBox, print, claimPrint};
  }
  // The parts the Kevra screen and the deposit menu work on.
  deposits::KevraParts Kevra() {
    return {*this,  main,      kevra,  deposits, entryBox, editor, clients,
            record, statement, unpaid, feeBox,   print,    claimPrint};
  }
  // The engine's parts and the calendar window's own state.
  main_window::WindowParts Window() { return {Engine(), window}; }

  // What frame reaches of the parts above (a copy keeps its own, pointing at its own parts).
  calendar_data::CalendarCursorLink cursorLink{main, tables};
  clients::ClientDirectoryLink clientDirectoryLink{*this, clients, record, main};
  ViewerHostLink viewerHostLink{*this};
  StartSessionLink startSessionLink{*this};
  UpperServicesLink upperServicesLink{*this};
  TypedNameLookupLink typedNameLookupLink{*this};
};
