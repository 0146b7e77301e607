// Frame reaches the subsystems above it only through the interfaces of frame::FrameState's
// links. Every AppState, the running program's among them, must set each to its own
// implementation; a link left unset would crash frame, and one left with another state's
// implementation would make frame read and write that state's fields.
#include "app_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "calendar_data/placing.h"
#include "calendar_data/time_slots.h"
#include "calendar_data/visit_numbering.h"
#include "claims/claim_form_show.h"
#include "clients/client_list_file.h"
#include "clients/upper_links.h"
#include "frame/client_engine.h"
#include "handheld_link/upper_links.h"
#include "handheld_merge/upper_links.h"
#include "intake_fees/client_info_state.h"
#include "intake_fees/coverage.h"
#include "intake_fees/default_fees.h"
#include "printing/print_sink.h"
#include "statements/statement_engine.h"
#include "frame/protocol.h"
#include "support/scripted_screen.h"

namespace {

const std::string kTenClients = std::string(KEVRA_FIXTURES) + "/client_files/ten_clients.lst";

// Writes distinct values into the fields behind the links and checks each link reads them,
// then writes through each link and checks the owner's field changed.
void ExpectLinksReachTheirOwners(AppState& st) {
  ASSERT_NE(st.links.cursor, nullptr);
  ASSERT_NE(st.links.clients, nullptr);
  ASSERT_NE(st.links.viewer, nullptr);
  ASSERT_NE(st.links.session, nullptr);
  ASSERT_NE(st.links.print, nullptr);
  ASSERT_NE(st.links.engine, nullptr);
  // The client record's preparation reaches the record editor's info line rules through the
  // record's links, which run on this state's own parts.
  ASSERT_EQ(st.record.links.infoLineRules, &st.upperServicesLink);

  st.main.ShownMonth = 3;
  st.main.ShownYear = 2022;
  st.main.CursorDay = 33;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2023;
  const frame::CalendarCursor::Position p = st.links.cursor->CursorPosition();
  EXPECT_EQ(p.shownMonth, 3);
  EXPECT_EQ(p.shownYear, 2022);
  EXPECT_EQ(p.day, 33);
  EXPECT_EQ(p.nextMonth, 4);
  EXPECT_EQ(p.nextMonthYear, 2023);
  st.links.cursor->SetSlotsPerDay(12);
  EXPECT_EQ(st.main.SlotsPerDay, 12);

  frame::ClientDirectory& directory = *st.links.clients;
  st.clients.cboClients = {"ANN=AA", "BOB=BB"};
  EXPECT_EQ(&directory.Items(), &st.clients.cboClients);
  st.clients.EditListIndex = 5;
  EXPECT_EQ(directory.EditListIndex(), 5);
  directory.SetEditListIndex(2);
  EXPECT_EQ(st.clients.EditListIndex, 2);
  st.main.ListPick = -1;
  directory.Pick(1, true);  // a double click picks the row and leaves the clicked row
  EXPECT_EQ(st.clients.PickedListIndex, 1);
  EXPECT_EQ(st.main.ListPick, -1);
  directory.Pick(0, false);
  EXPECT_EQ(st.clients.PickedListIndex, 0);
  EXPECT_EQ(st.main.ListPick, 0);
  st.record.ClientLines.assign(3, "x");
  EXPECT_EQ(&directory.ClientLines(), &st.record.ClientLines);
  directory.ClearClientLines();
  EXPECT_EQ(st.record.ClientLines, std::vector<std::string>(190));

  frame::ViewerHost& viewer = *st.links.viewer;
  st.main.TextEditMode = 2;
  st.main.TextEditFile = 1;
  st.main.TextEditPath = "LIST.TXT";
  st.deposits.DepositYearOpen = 2021;
  st.print.PrintFont = "Arial";
  st.clients.CurrentClientFile = "smith";
  EXPECT_EQ(viewer.EditMode(), 2);
  EXPECT_EQ(viewer.EditFile(), 1);
  EXPECT_EQ(viewer.EditPath(), "LIST.TXT");
  EXPECT_EQ(viewer.DepositYear(), 2021);
  EXPECT_EQ(viewer.PrintFont(), "Arial");
  EXPECT_EQ(viewer.NotesClient(), "smith");
  viewer.SetNotesClient("SMITH");
  EXPECT_EQ(st.clients.CurrentClientFile, "SMITH");
  viewer.EndEditMode();
  EXPECT_EQ(st.main.TextEditMode, 0);
  viewer.ClearEditPath();
  EXPECT_TRUE(st.main.TextEditPath.empty());
  st.main.TextEditDirty = 0;
  EXPECT_FALSE(viewer.EndRequested());
  viewer.SetEndRequested(true);
  EXPECT_EQ(st.main.TextEditDirty, 1);
  EXPECT_TRUE(viewer.EndRequested());
  viewer.SetEndRequested(false);
  EXPECT_EQ(st.main.TextEditDirty, 0);
  st.main.ClearAbortRequest();
  viewer.RequestAbort();
  EXPECT_EQ(st.main.AbortRequest, 1);

  frame::StartSession& session = *st.links.session;
  st.main.CurrentUser = 3;
  st.main.BackupDayText = "07";
  st.main.DemoPromptLeft = 2400;
  st.main.ClaimFormInfoMode = 1;
  st.claimForm.HcfaClickX = 1440;
  st.claimForm.HcfaClickY = 720;
  EXPECT_EQ(session.CurrentUser(), 3);
  EXPECT_EQ(session.BackupDayText(), "07");
  EXPECT_EQ(session.DemoPromptLeft(), 2400);
  EXPECT_EQ(session.ClaimFormInfoMode(), 1);
  EXPECT_EQ(session.LastClaimClick(), std::make_pair(int32_t{1440}, int32_t{720}));
  session.SetCurrentUser(0);
  EXPECT_EQ(st.main.CurrentUser, 0);
  session.SetSyncMode(2);
  EXPECT_EQ(st.sync.SyncMode, 2);
  EXPECT_EQ(session.SyncMode(), 2);
  session.SetSyncModeSetting(1);
  EXPECT_EQ(st.sync.SyncModeSetting, 1);
  for (int member : {frame::kFlagQuickStatus, frame::kFlagQuickSummary, frame::kFlagThird, frame::kFlagTotalsOnly}) {
    session.SetReportFlag(member, static_cast<int16_t>(10 + member));
    EXPECT_EQ(st.main.ReportFlags[member], 10 + member);
    EXPECT_EQ(session.ReportFlag(member), 10 + member);
  }

  // The print host hands coded text to the state's own print-code interpreter, whose tap sees
  // each text it is given.
  std::vector<std::string> sent;
  st.print.SentTextTap = [&sent](const std::string& text) { sent.push_back(text); };
  st.links.print->PrintCodedText("x");
  st.print.SentTextTap = nullptr;
  EXPECT_EQ(sent, std::vector<std::string>{"x"});

  // The engine host runs the state's own statement engine (its stand-in sees the run).
  AppState* ran = nullptr;
  int16_t ranMode = 0;
  st.statement.EngineDouble = [&ran, &ranMode](AppState& s, int16_t& mode) {
    ran = &s;
    ranMode = mode;
    mode = 5;
  };
  int16_t mode = frame::kFeeQueryMode;
  st.links.engine->RunClientEngine(mode);
  st.statement.EngineDouble = nullptr;
  EXPECT_EQ(ran, &st);
  EXPECT_EQ(ranMode, frame::kFeeQueryMode);
  EXPECT_EQ(mode, 5);
}

TEST(FrameLinks, EveryLinkReachesItsOwnersFields) {
  AppState st;
  ExpectLinksReachTheirOwners(st);
}

TEST(FrameLinks, ACopiedOrAssignedStateKeepsItsOwnLinks) {
  AppState first;
  first.input.PostKeyCode(27);
  first.clients.CurrentClientFile = "SMITH.PAT";
  AppState copy(first);
  AppState assigned;
  assigned = first;
  for (AppState* st : {&copy, &assigned}) {
    EXPECT_EQ(st->input.PendingKey, 27);  // the parts are copied
    EXPECT_EQ(st->links.viewer->NotesClient(), "SMITH.PAT");
    ExpectLinksReachTheirOwners(*st);
  }
  // Writing through the copies' links left the first state alone.
  EXPECT_EQ(first.clients.CurrentClientFile, "SMITH.PAT");
  EXPECT_EQ(first.main.SlotsPerDay, 17);
}

TEST(FrameLinks, ServicesReachTheirSubsystems) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  // The lower subsystems reach the ones above them through links they own: the client files
  // the claim form, the info line rules and intake and fees, the handheld link the month
  // files, the handheld merge the appointment engine.
  clients::ConnectUpperLinks({});
  handheld_link::ConnectUpperLinks({});
  handheld_merge::ConnectUpperLinks({});
  {
    const AppState made;
    const clients::UpperLinks clientLinks = clients::ConnectedUpperLinks();
    EXPECT_EQ(clientLinks.showClaimForm, &claims::hcfaform);
    EXPECT_EQ(clientLinks.clientInfo, &intake_fees::ClientInfo);
    EXPECT_EQ(clientLinks.formatCoverage, &intake_fees::FormatCoverage);
    EXPECT_EQ(clientLinks.applyDefaultFees, &intake_fees::ApplyDefaultFees);
    const handheld_link::UpperLinks linkLinks = handheld_link::ConnectedUpperLinks();
    EXPECT_EQ(linkLinks.buildTimeSlots, &calendar_data::BuildTimeSlots);
    EXPECT_EQ(linkLinks.loadCalendarFile, &calendar_data::LoadCalendarFile);
    EXPECT_EQ(linkLinks.saveCalendarFile, &calendar_data::SaveCalendarFile);
    const handheld_merge::UpperLinks mergeLinks = handheld_merge::ConnectedUpperLinks();
    EXPECT_EQ(mergeLinks.placeAppointments, &calendar_data::PlaceAppointments);
    EXPECT_EQ(mergeLinks.findPreviousVisitInGrid, &calendar_data::FindPreviousVisitInGrid);
    EXPECT_EQ(mergeLinks.renumberFollowingVisits, &calendar_data::RenumberFollowingVisits);
  }

  // The dialog box's list search finds a client by its code in the loaded list.
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, kTenClients);
  ASSERT_EQ(st.clients.ListCount, 10);
  const int16_t index = st.links.clients->FindClient("mj");
  ASSERT_GE(index, 1);
  EXPECT_EQ(st.clients.ListFiles[index], "MJ");
  EXPECT_EQ(st.links.clients->FindClient("ZZZ"), -1);

  // The appointment routines look a typed code up in the same list, through the state's own
  // lookup: a copy's lookup reaches the copy's list, not the list of the state it came from.
  auto lookUp = [](AppState& s, std::string typed) {
    int16_t at = 0;
    s.Appointments().names.FindNameInList(at, typed);
    return at >= 1 && at <= s.clients.ListCount ? s.clients.ListFiles[at] : std::string();
  };
  EXPECT_EQ(lookUp(st, "mj"), "MJ");
  AppState copy(st);
  st.clients.ListCount = 0;
  EXPECT_EQ(lookUp(copy, "mj"), "MJ");
  st = copy;

  // The month picker's date is the calendar's cursor day, past the shown month's end too.
  base::InitTextTables(st.tables);
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2022;
  st.main.NextMonth = 4;
  st.main.CursorDay = 15;
  const std::string inMonth = st.links.cursor->CursorDateText();
  st.main.CursorDay = 33;  // 2 April
  const std::string nextMonth = st.links.cursor->CursorDateText();
  EXPECT_NE(inMonth.find("3/15/"), std::string::npos) << inMonth;
  EXPECT_NE(nextMonth.find("4/2/"), std::string::npos) << nextMonth;
}

}  // namespace
