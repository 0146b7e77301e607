// Frame reaches the fields and services of the subsystems above it only through the links of
// frame::FrameState. Every AppState, the running program's among them, must point each link at
// its owner; a link left unset or pointing elsewhere would make frame read a stale value.
#include "app_state.h"

#include <gtest/gtest.h>

#include <string>

#include "claims/claim_form_show.h"
#include "clients/client_list_file.h"
#include "clients/upper_links.h"
#include "frame/client_engine.h"
#include "record_editor/info_line_rules.h"
#include "statements/statement_engine.h"
#include "support/scripted_screen.h"

namespace {

const std::string kTenClients = std::string(KEVRA_FIXTURES) + "/client_files/ten_clients.lst";

// Each pointer link and the field it must point at, of one state.
struct FieldLink {
  const char* name;
  const void* link;
  const void* owner;
};

std::vector<FieldLink> FieldLinksOf(const AppState& st) {
  return {
      {"TextEditDirty", st.viewerLinks.TextEditDirty, &st.main.TextEditDirty},
      {"TextEditMode", st.viewerLinks.TextEditMode, &st.main.TextEditMode},
      {"TextEditFile", st.viewerLinks.TextEditFile, &st.main.TextEditFile},
      {"TextEditPath", st.viewerLinks.TextEditPath, &st.main.TextEditPath},
      {"AbortRequest", st.viewerLinks.AbortRequest, &st.main.AbortRequest},
      {"CurrentClientFile", st.viewerLinks.CurrentClientFile, &st.clients.CurrentClientFile},
      {"DepositYearOpen", st.viewerLinks.DepositYearOpen, &st.deposits.DepositYearOpen},
      {"PrintFont", st.viewerLinks.PrintFont, &st.print.PrintFont},
      {"ShownMonth", st.viewerLinks.ShownMonth, &st.main.ShownMonth},
      {"ShownYear", st.viewerLinks.ShownYear, &st.main.ShownYear},
      {"CursorDay", st.viewerLinks.CursorDay, &st.main.CursorDay},
      {"NextMonth", st.viewerLinks.NextMonth, &st.main.NextMonth},
      {"NextMonthYear", st.viewerLinks.NextMonthYear, &st.main.NextMonthYear},
      {"Items", st.clientList.Items, &st.clients.cboClients},
      {"PickedListIndex", st.clientList.PickedListIndex, &st.clients.PickedListIndex},
      {"ListPick", st.clientList.ListPick, &st.main.ListPick},
      {"EditListIndex", st.clientList.EditListIndex, &st.clients.EditListIndex},
      {"CurrentUser", st.start.CurrentUser, &st.main.CurrentUser},
      {"BackupDayText", st.start.BackupDayText, &st.main.BackupDayText},
      {"SlotsPerDay", st.start.SlotsPerDay, &st.main.SlotsPerDay},
      {"ClientLines", st.start.ClientLines, &st.record.ClientLines},
      {"SyncMode", st.start.SyncMode, &st.sync.SyncMode},
      {"SyncModeSetting", st.start.SyncModeSetting, &st.sync.SyncModeSetting},
      {"DemoPromptLeft", st.start.DemoPromptLeft, &st.main.DemoPromptLeft},
      {"ReportFlags", st.start.ReportFlags, &st.main.ReportFlags[0]},
      {"ClaimFormInfoMode", st.start.ClaimFormInfoMode, &st.main.ClaimFormInfoMode},
      {"HcfaClickX", st.start.HcfaClickX, &st.claimForm.HcfaClickX},
      {"HcfaClickY", st.start.HcfaClickY, &st.claimForm.HcfaClickY},
  };
}

TEST(FrameLinks, EveryFieldLinkPointsAtItsOwner) {
  AppState st;
  for (const FieldLink& f : FieldLinksOf(st)) EXPECT_EQ(f.link, f.owner) << f.name;
}

TEST(FrameLinks, ACopiedOrAssignedStateKeepsItsOwnLinks) {
  AppState first;
  first.input.PendingKey = 27;
  first.clients.CurrentClientFile = "SMITH.PAT";
  AppState copy(first);
  AppState assigned;
  assigned = first;
  for (AppState* st : {&copy, &assigned}) {
    EXPECT_EQ(st->input.PendingKey, 27);  // the parts are copied
    EXPECT_EQ(*st->viewerLinks.CurrentClientFile, "SMITH.PAT");
    for (const FieldLink& f : FieldLinksOf(*st)) EXPECT_EQ(f.link, f.owner) << f.name;
  }
}

TEST(FrameLinks, ServicesReachTheirSubsystems) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  ASSERT_TRUE(st.clientList.FindClient);
  ASSERT_TRUE(st.start.CursorDateText);
  ASSERT_TRUE(st.viewerLinks.EnsurePrinterReady);
  ASSERT_TRUE(st.start.RefreshProcedureMenu);
  // The subsystems below the statement engine reach it through frame's hook.
  // So do the client file's routines reach the claim form and the info line rules.
  frame::SetClientEngine(nullptr);
  clients::ConnectUpperLinks({});
  const AppState made;
  EXPECT_EQ(frame::ConnectedClientEngine(), &statements::ProcessClientData);
  EXPECT_EQ(clients::ConnectedUpperLinks().showClaimForm, &claims::hcfaform);
  EXPECT_EQ(clients::ConnectedUpperLinks().applyInfoLineEdit, &record_editor::ApplyInfoLineEdit);

  // The dialog box's list search finds a client by its code in the loaded list.
  clients::LoadClientList(st, kTenClients);
  ASSERT_EQ(st.clients.ListCount, 10);
  const int16_t index = st.clientList.FindClient("mj");
  ASSERT_GE(index, 1);
  EXPECT_EQ(st.clients.ListFiles[index], "MJ");
  EXPECT_EQ(st.clientList.FindClient("ZZZ"), -1);

  // The month picker's date is the calendar's cursor day, past the shown month's end too.
  base::InitTextTables(st.tables);
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2022;
  st.main.NextMonth = 4;
  st.main.CursorDay = 15;
  const std::string inMonth = st.start.CursorDateText();
  st.main.CursorDay = 33;  // 2 April
  const std::string nextMonth = st.start.CursorDateText();
  EXPECT_NE(inMonth.find("3/15/"), std::string::npos) << inMonth;
  EXPECT_NE(nextMonth.find("4/2/"), std::string::npos) << nextMonth;
}

}  // namespace
