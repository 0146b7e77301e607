#include "app_state.h"

#include "calendar_data/calendar_time.h"
#include "claims/claim_form_show.h"
#include "clients/find_client.h"
#include "clients/upper_links.h"
#include "base/dates.h"
#include "frame/calendar_view.h"
#include "frame/client_engine.h"
#include "intake_fees/procedure_menu.h"
#include "platform/jet.h"
#include "printing/printer_ready.h"
#include "record_editor/info_line_rules.h"
#include "statements/statement_engine.h"

AppState::AppState() {
  // The handheld database reads the dates of its Date/Time fields with the program's window.
  platform::jet::SetDatePartReader(&base::ReadDateNumbers);
  // The calendar, the print commands and the deposit screen run the statement engine, which
  // stands above them, through frame's hook.
  frame::SetClientEngine(&statements::ProcessClientData);
  // The client file's routines show the claim form and apply an info line's edit, which
  // claims and the record editor (above clients) own, through clients' links.
  clients::ConnectUpperLinks({&claims::hcfaform, &record_editor::ApplyInfoLineEdit});
  links.cursor = &cursorLink;
  links.clients = &clientDirectoryLink;
  links.viewer = &viewerHostLink;
  links.session = &startSessionLink;
  settings.Hooks.userMenuChanged = [this] {
    if (main.View) main.View->RefreshUsersMenu();
  };
}

int16_t ViewerHostLink::EditMode() const { return st_.main.TextEditMode; }
void ViewerHostLink::EndEditMode() { st_.main.TextEditMode = 0; }
int16_t ViewerHostLink::EditFile() const { return st_.main.TextEditFile; }
const std::string& ViewerHostLink::EditPath() const { return st_.main.TextEditPath; }
void ViewerHostLink::ClearEditPath() { st_.main.TextEditPath.clear(); }
bool ViewerHostLink::EndRequested() const { return st_.main.TextEditDirty == 1; }
void ViewerHostLink::SetEndRequested(bool ended) { st_.main.TextEditDirty = ended ? 1 : 0; }
void ViewerHostLink::RequestAbort() { st_.main.AbortRequest = 1; }
const std::string& ViewerHostLink::NotesClient() const { return st_.clients.CurrentClientFile; }
void ViewerHostLink::SetNotesClient(const std::string& code) { st_.clients.CurrentClientFile = code; }
int16_t ViewerHostLink::DepositYear() const { return st_.deposits.DepositYearOpen; }
std::string ViewerHostLink::PrintFont() const { return st_.print.PrintFont; }
void ViewerHostLink::EnsurePrinterReady() { printing::EnsurePrinterReady(st_); }

int16_t StartSessionLink::CurrentUser() const { return st_.main.CurrentUser; }
void StartSessionLink::SetCurrentUser(int16_t user) { st_.main.CurrentUser = user; }
std::string StartSessionLink::BackupDayText() const { return st_.main.BackupDayText; }
int16_t StartSessionLink::SyncMode() const { return st_.sync.SyncMode; }
void StartSessionLink::SetSyncMode(int16_t mode) { st_.sync.SyncMode = mode; }
void StartSessionLink::SetSyncModeSetting(int16_t mode) { st_.sync.SyncModeSetting = mode; }
int16_t StartSessionLink::DemoPromptLeft() const { return st_.main.DemoPromptLeft; }
int16_t StartSessionLink::ReportFlag(int member) const { return st_.main.ReportFlags[member]; }
void StartSessionLink::SetReportFlag(int member, int16_t value) { st_.main.ReportFlags[member] = value; }
int16_t StartSessionLink::ClaimFormInfoMode() const { return st_.main.ClaimFormInfoMode; }
std::pair<int32_t, int32_t> StartSessionLink::LastClaimClick() const {
  return {st_.claimForm.HcfaClickX, st_.claimForm.HcfaClickY};
}
void StartSessionLink::RefreshProcedureMenu() {
  std::string request = intake_fees::kRefreshProcedureCaptions;
  intake_fees::ChooseProcedure(st_, request);
}
