#include "app_state.h"

#include "calendar_data/calendar_time.h"
#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "calendar_data/placing.h"
#include "calendar_data/time_slots.h"
#include "calendar_data/visit_numbering.h"
#include "claims/claim_form_show.h"
#include "clients/client_matching.h"
#include "clients/find_client.h"
#include "clients/upper_links.h"
#include "base/dates.h"
#include "frame/calendar_view.h"
#include "frame/client_engine.h"
#include "frame/print_link.h"
#include "handheld_link/upper_links.h"
#include "handheld_merge/upper_links.h"
#include "intake_fees/client_info_state.h"
#include "intake_fees/coverage.h"
#include "intake_fees/default_fees.h"
#include "intake_fees/procedure_menu.h"
#include "platform/jet.h"
#include "printing/print_sink.h"
#include "printing/printer_ready.h"
#include "record_editor/info_line_rules.h"
#include "statements/statement_engine.h"

AppState::AppState() {
  // The handheld database reads the dates of its Date/Time fields with the program's window.
  platform::jet::SetDatePartReader(&base::ReadDateNumbers);
  // The client file's routines show the claim form, run the client information form, show a
  // copay's display form and carry changed default fees, which claims and intake and fees
  // (above clients) own, through clients' links.
  clients::ConnectUpperLinks(
      {&claims::hcfaform, &intake_fees::ClientInfo, &intake_fees::FormatCoverage, &intake_fees::ApplyDefaultFees});
  // The handheld link rebuilds the calendar's time rows and loads and saves month files,
  // which stand on it, through its links.
  handheld_link::ConnectUpperLinks(
      {&calendar_data::BuildTimeSlots, &calendar_data::LoadCalendarFile, &calendar_data::SaveCalendarFile});
  // The week's reconciling with the handheld places entries and numbers visits through the
  // appointment engine, which stands on the handheld merge.
  handheld_merge::ConnectUpperLinks({&calendar_data::PlaceAppointments, &calendar_data::FindPreviousVisitInGrid,
                                     &calendar_data::RenumberFollowingVisits});
  links.cursor = &cursorLink;
  links.clients = &clientDirectoryLink;
  links.viewer = &viewerHostLink;
  links.session = &startSessionLink;
  // The calendar and the client files print through the print-code interpreter, and the
  // calendar, the print commands and the deposit screen run the statement engine, which stand
  // above them, through frame's print and engine hosts.
  links.print = &upperServicesLink;
  links.engine = &upperServicesLink;
  // The client record's preparation applies the primary carrier through the record editor's
  // info line rules, which stand above clients.
  record.links.infoLineRules = &upperServicesLink;
  settings.Hooks.userMenuChanged = [this] {
    if (main.View) main.View->RefreshUsersMenu();
  };
}

void TypedNameLookupLink::FindNameInList(int16_t& index, std::string& text) {
  clients::FindNameInList(st_.NameEntry(), index, text);
}

int16_t ViewerHostLink::EditMode() const { return st_.main.TextEditMode; }
void ViewerHostLink::EndEditMode() { st_.main.TextEditMode = 0; }
int16_t ViewerHostLink::EditFile() const { return st_.main.TextEditFile; }
const std::string& ViewerHostLink::EditPath() const { return st_.main.TextEditPath; }
void ViewerHostLink::ClearEditPath() { st_.main.TextEditPath.clear(); }
bool ViewerHostLink::EndRequested() const { return st_.main.TextEditDirty == 1; }
void ViewerHostLink::SetEndRequested(bool ended) { st_.main.TextEditDirty = ended ? 1 : 0; }
void ViewerHostLink::RequestAbort() { st_.main.RequestAbort(); }
const std::string& ViewerHostLink::NotesClient() const { return st_.clients.CurrentClientFile; }
void ViewerHostLink::SetNotesClient(const std::string& code) { st_.clients.CurrentClientFile = code; }
int16_t ViewerHostLink::DepositYear() const { return st_.deposits.DepositYearOpen; }
std::string ViewerHostLink::PrintFont() const { return st_.print.PrintFont; }
void ViewerHostLink::EnsurePrinterReady() { printing::EnsurePrinterReady(st_.PrintParts()); }

void UpperServicesLink::PrintCodedText(const std::string& text) {
  printing::PrintCodedText(st_.PrintParts(), text);
}
void UpperServicesLink::EnsurePrinterReady(std::string& command, int16_t& code) {
  printing::EnsurePrinterReady(st_.PrintParts(), command, code);
}
void UpperServicesLink::RunClientEngine(int16_t& mode) { statements::ProcessClientData(st_, mode); }
void UpperServicesLink::ApplyInfoLineEdit(std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                                          std::string& requiredLines) {
  record_editor::ApplyInfoLineEdit({st_, st_.main, st_.grid, st_.clients, st_.record, st_.editor, st_.statement,
                                    st_.kevra, st_.intake, st_.fees, st_.entryBox, st_.claimForm, st_.claimPrint},
                                   text, line, third, answer, requiredLines);
}

int16_t StartSessionLink::CurrentUser() const { return st_.main.CurrentUser; }
void StartSessionLink::SetCurrentUser(int16_t user) { st_.main.CurrentUser = user; }
std::string StartSessionLink::BackupDayText() const { return st_.main.BackupDayText; }
int16_t StartSessionLink::SyncMode() const { return st_.sync.SyncMode; }
void StartSessionLink::SetSyncMode(int16_t mode) { st_.sync.SyncMode = mode; }
void StartSessionLink::SetSyncModeSetting(int16_t mode) { st_.sync.SyncModeSetting = mode; }
int16_t StartSessionLink::DemoPromptLeft() const { return st_.main.DemoPromptLeft; }
int16_t StartSessionLink::ReportFlag(int member) const { return st_.main.ReportFlags[member]; }
void StartSessionLink::SetReportFlag(int member, int16_t value) { st_.main.SetReportFlag(member, value); }
int16_t StartSessionLink::ClaimFormInfoMode() const { return st_.main.ClaimFormInfoMode; }
std::pair<int32_t, int32_t> StartSessionLink::LastClaimClick() const {
  return {st_.claimForm.HcfaClickX, st_.claimForm.HcfaClickY};
}
void StartSessionLink::RefreshProcedureMenu() {
  std::string request = intake_fees::kRefreshProcedureCaptions;
  intake_fees::ChooseProcedure(st_, st_.main, st_.entryBox, st_.feeBox, request);
}
