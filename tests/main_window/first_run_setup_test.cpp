/*
 * Runs the first-run set-up against a recording printer and a scripted screen, and checks what it
 * leaves in the application state. The fixture makes the set-up pending and fills in the printer
 * and user data it reads; each test then changes at most the condition it is about. The pending
 * flag decides whether a call does anything, so tests that call twice or loop look at it again.
 */
#include "main_window/first_run_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

// A new installation's main user: the set-up is pending, the printer records, and every
// question of the calibration and the user data is left with Escape.
class FirstRun : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_first_run"};
  testing_support::ScriptedScreen screen;
  platform::RecordingPrinter rec;
  // Declared after the screen and the printer, so it is destroyed before them; it holds plain
  // pointers to both.
  AppState st;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    st.settings.ProgramFolder = dir.path();
    st.settings.DataFolder = dir.path();
    base::InitTextTables(st.tables);
    printing::SetPrinterControlChars(st.print);
    st.tables.PrinterAnswer() = "Y";
    auto& u = st.settings.UserData;
    u[18] = ".25";
    u[19] = "8.5 X 11";
    u[20] = ".25";
    u[25] = "0";
    u[44] = "1";
    u[45] = "1";
    st.window.FirstRunPending = 1;
    st.clients.ListCount = 3;
    // A stock of answers, not an expected count: no test checks how many are used.
    for (int i = 0; i < 40; ++i) screen.dialogAnswers.push_back(testing_support::Escape());
  }
  // The set-up shows other messages too, so only those with exactly this text are counted.
  int FirstRunMessages() const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text == main_window::kFirstRunMessage;
    return n;
  }
};

TEST_F(FirstRun, RunsOnceForTheMainUserWithCourierNewOnThePrinter) {
  main_window::FirstRunSetup(
      {st, st.main, st.window, st.print, st.clients, st.record, st.statement, st.claimPrint, st.editor, st.engine});
  EXPECT_EQ(FirstRunMessages(), 1);
  EXPECT_EQ(st.window.FirstRunPending, 0);
  EXPECT_EQ(st.print.PrintFont, "Courier New");
  EXPECT_EQ(st.print.PrintFontSize, 12);
  EXPECT_GT(st.print.PrintStep[0], 0.0);
  EXPECT_GT(rec.CallCount("box"), 0);  // the calibration page went to the printer
  EXPECT_EQ(st.clients.ListCount, 0);
  EXPECT_EQ(st.settings.UserDataChanged, 1);

  // Set-up is done: a second call shows and changes nothing.
  st.clients.ListCount = 3;
  // The client count was put back to 3 because a second run would clear it to 0 again.
  main_window::FirstRunSetup(
      {st, st.main, st.window, st.print, st.clients, st.record, st.statement, st.claimPrint, st.editor, st.engine});
  EXPECT_EQ(FirstRunMessages(), 1);
  EXPECT_EQ(st.clients.ListCount, 3);
}

TEST_F(FirstRun, APrinterWithoutCourierNewGetsArial) {
  // The recorder keeps its font names in lower case, so the name must be erased in that form.
  rec.installedFonts.erase("courier new");
  main_window::FirstRunSetup(
      {st, st.main, st.window, st.print, st.clients, st.record, st.statement, st.claimPrint, st.editor, st.engine});
  EXPECT_EQ(st.print.PrintFont, "Arial");
  EXPECT_EQ(st.print.PrintFontSize, 12);
}

// Each case sets both the user and the demonstration mode, so just one of them blocks the set-up
// at a time. The flag has to stay 1: a blocked call must not use up the pending set-up.
TEST_F(FirstRun, NeitherAnotherUserNorTheDemonstrationRunsIt) {
  struct Case { const char* name; int16_t user; int16_t demo; };
  for (const Case c : {Case{"second user", 1, 0}, Case{"demonstration", 0, 1}}) {
    SCOPED_TRACE(c.name);
    st.main.CurrentUser = c.user;
    st.dialog.DemoMode = c.demo;
    st.window.FirstRunPending = 1;
    main_window::FirstRunSetup(
        {st, st.main, st.window, st.print, st.clients, st.record, st.statement, st.claimPrint, st.editor, st.engine});
    EXPECT_EQ(FirstRunMessages(), 0);
    EXPECT_EQ(st.window.FirstRunPending, 1);
    EXPECT_EQ(st.clients.ListCount, 3);
    EXPECT_EQ(rec.calls.size(), 0u);
  }
}

}  // namespace
