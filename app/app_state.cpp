#include "app_state.h"

#include "calendar_data/calendar_time.h"
#include "claims/claim_form_show.h"
#include "clients/find_client.h"
#include "clients/upper_links.h"
#include "base/dates.h"
#include "intake_fees/procedure_menu.h"
#include "frame/calendar_view.h"
#include "frame/client_engine.h"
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
  viewerLinks.TextEditDirty = &main.TextEditDirty;
  viewerLinks.TextEditMode = &main.TextEditMode;
  viewerLinks.TextEditFile = &main.TextEditFile;
  viewerLinks.TextEditPath = &main.TextEditPath;
  viewerLinks.AbortRequest = &main.AbortRequest;
  viewerLinks.CurrentClientFile = &clients.CurrentClientFile;
  viewerLinks.DepositYearOpen = &deposits.DepositYearOpen;
  viewerLinks.PrintFont = &print.PrintFont;
  viewerLinks.ShownMonth = &main.ShownMonth;
  viewerLinks.ShownYear = &main.ShownYear;
  viewerLinks.CursorDay = &main.CursorDay;
  viewerLinks.NextMonth = &main.NextMonth;
  viewerLinks.NextMonthYear = &main.NextMonthYear;
  viewerLinks.EnsurePrinterReady = [this] { printing::EnsurePrinterReady(*this); };

  clientList.Items = &clients.cboClients;
  clientList.PickedListIndex = &clients.PickedListIndex;
  clientList.ListPick = &main.ListPick;
  clientList.EditListIndex = &clients.EditListIndex;
  clientList.FindClient = [this](const std::string& text) {
    std::string code = text;
    int16_t index = -1;
    clients::FindClient(*this, code, index, 1);
    return index;
  };

  start.CurrentUser = &main.CurrentUser;
  start.BackupDayText = &main.BackupDayText;
  start.SlotsPerDay = &main.SlotsPerDay;
  start.ClientLines = &record.ClientLines;
  start.SyncMode = &sync.SyncMode;
  start.SyncModeSetting = &sync.SyncModeSetting;
  start.DemoPromptLeft = &main.DemoPromptLeft;
  start.ReportFlags = main.ReportFlags;
  start.ClaimFormInfoMode = &main.ClaimFormInfoMode;
  start.HcfaClickX = &claimForm.HcfaClickX;
  start.HcfaClickY = &claimForm.HcfaClickY;
  start.CursorDateText = [this] {
    std::string text;
    calendar_data::CursorDateText(*this, text);
    return text;
  };
  settings.Hooks.userMenuChanged = [this] {
    if (main.View) main.View->RefreshUsersMenu();
  };
  start.RefreshProcedureMenu = [this] {
    std::string request = intake_fees::kRefreshProcedureCaptions;
    intake_fees::ChooseProcedure(*this, request);
  };
}
