// Edit > CMS-1500 on the sample practice's calendar: the receivables check of the slot's
// client runs before the on-screen claim form, insurers go straight to the form, and groups
// get no form at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/client_list_file.h"
#include "main_window/edit_prompt.h"
#include "main_window/loop_test_support.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "support/recording_engine.h"

namespace {

class ClaimFormPath : public main_window_test::StartedCalendar {
 protected:
  void SetUp() override {
    StartedCalendar::SetUp();
    // The statement run prints a line per run, so what the receivables check prints shows.
    engine.Install(st);
    st.print.Device = &printer;
    st.tables.PrinterAnswer() = "Y";
    printing::SetPrinterControlChars(st.print);
    // The claim form's count at every text the run prints.
    // The engine's exit sends chr(253) alone to throw away an unprinted page: that prints nothing.
    st.print.SentTextTap = [this](const std::string& t) {
      if (t != "\xfd") formsAtPrint.push_back(formsShown);
    };
    st.claimForm.RunClaimForm = [this] { ++formsShown; };
  }
  // Edit > CMS-1500 for the slot in `box`.
  void AskForTheClaimForm(int box) {
    Select(box);
    st.main.ClaimFormInfoMode = 1;
    st.input.PostCommand(frame::Command::kClientInfo);
    main_window::EditPrompt(st.PrintCommand(), st.Appointments(), st.window, loop, host);
  }
  int GroupMessages() const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text == "This function is not permitted with groups.";
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i)
      n += screen.DialogText(i).find("This function is not permitted with groups.") != std::string::npos;
    return n;
  }
  platform::RecordingPrinter printer;
  testing_support::RecordingEngine engine;
  std::vector<int> formsAtPrint;
  int formsShown = 0;
};

TEST_F(ClaimFormPath, TheReceivablesCheckComesBeforeTheForm) {
  AskForTheClaimForm(7);  // Monday 9:00, ANDM
  ASSERT_FALSE(formsAtPrint.empty());
  for (int shown : formsAtPrint) EXPECT_EQ(shown, 0);
  EXPECT_EQ(formsShown, 1);
  EXPECT_EQ(st.statement.EngineMode, 9);
  EXPECT_EQ(st.claimPrint.ClaimPostPending, 0);
  EXPECT_EQ(st.main.ReportFlags[2], 0);
  EXPECT_EQ(GroupMessages(), 0);
}

TEST_F(ClaimFormPath, AnInsurerGoesStraightToTheForm) {
  st.grid.SlotText(st.main.WeekStartDay + st.grid.GridDayOffset + 1, 4) = "@BCBSIL";
  AskForTheClaimForm(4 * 7 + 1);  // Tuesday, row 4
  EXPECT_TRUE(formsAtPrint.empty());
  EXPECT_EQ(formsShown, 1);
}

TEST_F(ClaimFormPath, AGroupGetsNoForm) {
  std::vector<std::string> lines;
  const clients::ClientList& l = st.clients;
  for (int i = 1; i <= l.ListCount; ++i) {
    lines.push_back(l.ListEntries[static_cast<size_t>(i)]);
    lines.push_back(l.ListFiles[static_cast<size_t>(i)]);
  }
  lines.push_back("GROUP ANDERSONS, ANDM @S");
  lines.push_back("GP:ANDS");
  clients::LoadClientListLines(st, st.clients, lines);
  st.grid.SlotText(st.main.WeekStartDay + st.grid.GridDayOffset + 1, 4) = "GP:ANDS";
  AskForTheClaimForm(4 * 7 + 1);
  EXPECT_TRUE(formsAtPrint.empty());
  EXPECT_EQ(formsShown, 0);
  EXPECT_GE(GroupMessages(), 1);
}

}  // namespace
