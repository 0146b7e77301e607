/*
 * Drives the print command with the codes and letters a user can send, then checks the text it
 * hands back, the questions it asks and the runs it gives the statement engine. Run posts a code
 * and returns the command text, such as "U" after an engine run, "\x1b" after Cancel, or a letter
 * left to the caller. The cursor's slot and the selection decide whom a run is for. Recorded calls
 * and dialogs pile up within a test, so a step clears what the next one should not see.
 */
#include "printing/print_command.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "printing/print_command_fixture.h"

namespace {

using testing_support::Escape;
using Strings = std::vector<std::string>;

class PrintCommandTest : public print_test::PrintCommandFixture {};

// The part after the last slash is cut only when it is a beginning of "CANC", in capitals or small
// letters, and something stands before the slash. An empty part counts too. So "AB/CD/CA" loses
// "/CA" but keeps "/CD", while "CANCEL" is longer than the mark and stays.
TEST(CancellationMark, OnlyTheBeginningOfCancCounts) {
  struct Case { const char* in; const char* out; bool cut; };
  const Case cases[] = {{"ABC/C", "ABC", true},     {"ABC/canc", "ABC", true}, {"ABC/", "ABC", true},
                        {"ABC/X", "ABC/X", false},  {"AB/CD", "AB/CD", false}, {"/C", "/C", false},
                        {"AB/CD/CA", "AB/CD", true}, {"ABC/CANCEL", "ABC/CANCEL", false}};
  for (const Case& c : cases) {
    std::string e = c.in;
    EXPECT_EQ(printing::CutCancellationMark(e), c.cut) << c.in;
    EXPECT_EQ(e, c.out) << c.in;
  }
}

TEST_F(PrintCommandTest, TheCursorAppointmentChoosesTheClient) {
  struct Case { const char* cursor; int selectedBefore; const char* client; };
  const Case cases[] = {
      {"ABC/C", 0, "ABC"},          // a cancelled appointment's client
      {"ABC/X", 0, "ABC/X"},        // "/X" is no cancellation: the text is taken whole
      {"DOE  ", 1, "DOE"},          // the cursor's client replaces a single selected one
  };
  for (const Case& c : cases) {
    engine.calls.clear();
    // With a count of 0, the BAKER stored next is not selected. The third case sets the count to 1
    // and still gets DOE, without its trailing blanks.
    st.clients.SelectedCount = c.selectedBefore;
    st.clients.SelectedClients[0] = "BAKER";
    Cursor(c.cursor);
    EXPECT_EQ(Run(502), "U") << c.cursor;
    ASSERT_EQ(Modes(), std::vector<int16_t>{3}) << c.cursor;
    EXPECT_EQ(engine.calls[0].clientCode, c.client) << c.cursor;
    EXPECT_EQ(Selection(), Strings{c.client}) << c.cursor;
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // The printer is not cleared between cases, so all three runs stand here.
  EXPECT_EQ(Printed(), "mode 3 ABC|mode 3 ABC/X|mode 3 DOE|");
}

TEST_F(PrintCommandTest, AnInsurerAtTheCursorRunsOverItsClientsExceptForEnvelopes) {
  Cursor("@INS1");
  EXPECT_EQ(Run(504), "U");
  ASSERT_EQ(Modes(), std::vector<int16_t>{13});
  EXPECT_EQ(engine.calls[0].runText, "@INS1");
  // The fixture's seven list lines less the group and the insurer leave five clients, the closed
  // one included.
  EXPECT_EQ(engine.calls[0].selection.size(), 5u);  // no designation question
  EXPECT_EQ(Printed(), "Clients with @INS1 insurance.|mode 13 5 clients|");

  engine.calls.clear();
  st.clients.SelectedCount = 0;
  // Under code 509 the same insurer gets one run for itself, with no run text, instead of a run
  // over its clients.
  EXPECT_EQ(Run(509), "U");
  ASSERT_EQ(Modes(), std::vector<int16_t>{1});
  EXPECT_EQ(engine.calls[0].clientCode, "@INS1");
  EXPECT_EQ(engine.calls[0].runText, "");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(PrintCommandTest, WithThePrinterNotConnectedOnlyTheStatusRuns) {
  st.tables.PrinterAnswer() = "N";
  Cursor("ABC");
  // Statements: a beep, the not-connected prompt; its first button runs the $ status.
  screen.dialogAnswers.push_back(Says("1"));
  // With a connected printer code 502 runs mode 3; here button "1" puts the mode 11 status run in
  // its place.
  EXPECT_EQ(Run(502), "U");
  EXPECT_EQ(screen.beeps, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(Asked(0), "Printer was previously indicated to be 'NOT CONNECTED'");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 130);
  EXPECT_EQ(st.dialog.DialogCaptions[2], "printer is now connected");
  EXPECT_EQ(Modes(), std::vector<int16_t>{11});

  // The second button marks the printer connected and prints nothing.
  engine.calls.clear();
  screen.dialogAnswers.push_back(Says("2"));
  EXPECT_EQ(Run(502), "");
  EXPECT_EQ(st.tables.PrinterAnswer(), "Y");
  EXPECT_TRUE(Modes().empty());

  // A form to disk passes the gate.
  st.tables.PrinterAnswer() = "N";
  st.main.PrintToDisk = 1;
  const size_t asked = screen.dialogsAsked.size();
  EXPECT_EQ(Run(503), "U");
  EXPECT_EQ(Modes(), std::vector<int16_t>{23});
  EXPECT_EQ(engine.calls[0].toDisk, 1);
  EXPECT_EQ(screen.dialogsAsked.size(), asked + 1);  // only the note about the new claim file
  EXPECT_FALSE(st.print.ClaimFile);                  // the run closed it
}

TEST_F(PrintCommandTest, ThePrintKeyAsksForACommandLetter) {
  Cursor("ABC");
  screen.dialogAnswers.push_back(Says("s"));
  // Code 0 names no command, so a letter is asked for; the small "s" leads to the same mode 3 run
  // as code 502.
  EXPECT_EQ(Run(0), "U");
  EXPECT_EQ(Modes(), std::vector<int16_t>{3});
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(Asked(0).find("Press <C> to print calendar"), std::string::npos);
  EXPECT_NE(Asked(0).find("<F> to fill out insur. form"), std::string::npos);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "Client $ status");
  EXPECT_EQ(st.dialog.DialogCaptions[2], "Cancel");

  struct Case { testing_support::DialogAnswer answer; const char* result; };
  const Case cases[] = {{Says("c"), "C"}, {Says("W"), "W"}, {Escape(), "\x1b"}, {Says("Z"), ""}};
  for (const Case& c : cases) {
    screen.dialogAnswers.push_back(c.answer);
    EXPECT_EQ(Run(0), c.result);
  }
  EXPECT_EQ(screen.beeps, 1);  // the letter that is no command
}

TEST_F(PrintCommandTest, CodesThatNoRowTakesEndTheCommandWithABeep) {
  Cursor("ABC");
  for (int16_t code : {500, 516, 520}) EXPECT_EQ(Run(code), "") << code;
  EXPECT_EQ(screen.beeps, 3);
  EXPECT_TRUE(Modes().empty());
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(PrintCommandTest, CalendarCodesComeBackToTheCaller) {
  struct Case { int16_t code; const char* result; };
  for (const Case& c : {Case{506, "W"}, Case{507, "1"}, Case{508, "4"}}) EXPECT_EQ(Run(c.code), c.result);
  // Code 704 comes back as its own digits and clears this selection of three on the way, with no
  // engine run.
  st.clients.SelectedCount = 3;
  EXPECT_EQ(Run(704), "704");
  EXPECT_EQ(st.clients.SelectedCount, 0);
  EXPECT_TRUE(Modes().empty());
}

TEST_F(PrintCommandTest, StatementsForAllByTheDesignationAnswers) {
  struct Case { const char* first; const char* second; Strings selected; };
  // CLOSED, marked "**", comes in only when the second answer is "N"; NOPRINT's single "*" does
  // not close an account. DOE's "@S" stands behind a backslash and is not taken as a designation.
  // "N" to the first question skips the second and takes the insurer as well, but neither the
  // group nor the closed account.
  const Case cases[] = {
      {"Y", "Y", {"ABC", "NOPRINT"}},
      {"Y", "N", {"ABC", "CLOSED", "NOPRINT"}},
      {"N", nullptr, {"ABC", "BAKER", "DOE", "NOPRINT", "@INS1"}},
  };
  for (const Case& c : cases) {
    engine.calls.clear();
    screen.dialogsAsked.clear();
    screen.dialogAnswers.push_back(Says(c.first));
    if (c.second) screen.dialogAnswers.push_back(Says(c.second));
    EXPECT_EQ(Run(511), "U");
    ASSERT_EQ(Modes(), std::vector<int16_t>{14}) << c.first;
    EXPECT_EQ(Selection(), c.selected) << c.first << (c.second ? c.second : "");
    EXPECT_EQ(Asked(0), "Process ONLY Clients designated to receive statements? (Y/N)");
    if (c.second) {
      EXPECT_EQ(Asked(1), "Process ONLY active Clients (whose accounts are NOT closed)? (Y/N)");
    }
  }
  EXPECT_EQ(screen.beeps, 0);

  // An answer that is no button is asked again; Cancel ends the command.
  engine.calls.clear();
  // Two answers serve one question: "X" costs a beep and a second asking, then Escape ends it.
  screen.dialogAnswers.push_back(Says("X"));
  screen.dialogAnswers.push_back(Escape());
  EXPECT_EQ(Run(512), "\x1b");
  EXPECT_EQ(screen.beeps, 1);
  EXPECT_TRUE(Modes().empty());
}

TEST_F(PrintCommandTest, ReceivablesForAll) {
  st.main.CursorDay = 5;
  screen.dialogAnswers.push_back(Says("Y"));
  EXPECT_EQ(Run(513), "U");
  ASSERT_EQ(Modes(), std::vector<int16_t>{13});
  // The engine sees the flag as 1 during the run; it must be 0 afterwards, or the next command
  // would inherit it.
  EXPECT_EQ(engine.calls[0].insuranceRun, 1);
  EXPECT_EQ(st.statement.InsuranceRunFlag, 0);
  // The date joins the shown month 3, the cursor day 5 and the last two digits of 2026.
  EXPECT_EQ(Printed(), "Receiveables report as of 3/5/26|mode 13 5 clients|");

  // From the billing report: no question and no heading.
  engine.calls.clear();
  printer.calls.clear();
  screen.dialogsAsked.clear();
  st.print.BillingReportMode = 1;
  EXPECT_EQ(Run(513), "U");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  ASSERT_EQ(Modes(), std::vector<int16_t>{13});
  EXPECT_EQ(engine.calls[0].billingReport, 1);
  EXPECT_EQ(engine.calls[0].insuranceRun, 0);
  EXPECT_EQ(Printed(), "mode 13 5 clients|");
}

TEST_F(PrintCommandTest, PendingWorkGetsItsFollowUpAndTheRunAgain) {
  Cursor("ABC");
  st.statement.StatementsPending = 1;
  st.statement.StatementCopyCount = 2;
  st.claimPrint.WholeFormPrint = 1;
  EXPECT_EQ(Run(502), "U");
  // Mode 3 runs, mode 9 follows for the pending work, then mode 3 runs again for the same client.
  // The copy count and the whole-form mark must end at 0 so that they do not carry over.
  EXPECT_EQ(Modes(), (std::vector<int16_t>{3, 9, 3}));
  EXPECT_EQ(Selection(2), Strings{"ABC"});
  EXPECT_EQ(st.statement.StatementCopyCount, 0);
  EXPECT_EQ(st.claimPrint.WholeFormPrint, 0);
}

TEST_F(PrintCommandTest, AGroupAtTheCursorRunsForItsMembers) {
  Cursor("GP:SMITHS");
  EXPECT_EQ(Run(502), "U");
  ASSERT_EQ(Modes(), std::vector<int16_t>{3});
  // The members come from the group's list entry, "GROUP SMITHS, ABC, BAKER", and share one run,
  // whereas the day sheet makes one for each member.
  EXPECT_EQ(Selection(), (Strings{"ABC", "BAKER"}));
}

TEST_F(PrintCommandTest, AnEmptySlotAsksForTheClient) {
  Cursor("");
  st.clients.SelectedCount = 0;
  // The question offers this file without its extension, as 'DOE'. The typed "baker" wins over the
  // offer and reaches the engine as BAKER.
  st.clients.CurrentClientFile = "DOE.PAT";
  screen.dialogAnswers.push_back(testing_support::Typed("baker"));
  EXPECT_EQ(Run(504), "U");
  ASSERT_GE(screen.dialogsAsked.size(), 1u);
  const std::string asked = Asked(0);
  EXPECT_NE(asked.find("Empty Client appointment slot selected. Select from pull-down list or input Client code:"),
            std::string::npos);
  EXPECT_NE(asked.find("to accept 'DOE' as your choice."), std::string::npos);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 27);
  ASSERT_EQ(Modes(), std::vector<int16_t>{11});
  EXPECT_EQ(engine.calls[0].clientCode, "BAKER");

  // Cancel empties the selection and ends the command.
  engine.calls.clear();
  st.clients.SelectedCount = 0;
  // Selection and typed text are emptied so that nothing from the first answer can stand in for a
  // client.
  st.record.matching.ListEditText.clear();
  screen.dialogAnswers.push_back(Escape());
  EXPECT_EQ(Run(504), "\x1b");
  EXPECT_EQ(st.clients.SelectedCount, 0);
  EXPECT_TRUE(Modes().empty());
}

TEST_F(PrintCommandTest, TheClaimFormWithNoClientEndsWithAMessage) {
  Cursor("");
  st.clients.SelectedCount = 0;
  st.clients.CurrentClientFile.clear();
  // With this flag set, and no client at the cursor, in the selection or as current file, the
  // command shows one message and ends where the test above gets a question.
  st.claimPrint.PrintFromClaimForm = 1;
  EXPECT_EQ(Run(503), "");
  EXPECT_TRUE(Modes().empty());
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("No Client could be found for this claim form"), std::string::npos);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PrintCommandTest, ThePrinterCheckAloneAndTheDisablePrinterCode) {
  st.tables.PrinterAnswer() = "Y";
  // PrintCommand is called directly because Run always passes 0 as the code. With the printer
  // marked connected, the check asks nothing and clears the "*".
  std::string c = "*";
  int16_t code = 31001;
  printing::PrintCommand(st.PrintCommand(), c, code);
  EXPECT_EQ(c, "");
  EXPECT_TRUE(screen.dialogsAsked.empty());

  // Code 514 asks even though the printer is marked connected, and the "N" becomes its new state.
  screen.dialogAnswers.push_back(Says("N"));
  EXPECT_EQ(Run(514), "");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.tables.PrinterAnswer(), "N");
}

TEST_F(PrintCommandTest, TestMarksAndTheClientList) {
  screen.dialogAnswers.push_back(Says("1"));
  EXPECT_EQ(Run(505), "U");
  EXPECT_EQ(Asked(0), "A pair of marking characters has been sent to the printer.");
  // The line is 1 + 77 + 1 = 79 characters long, with a mark at each end.
  EXPECT_EQ(Printed(), "*" + std::string(77, ' ') + ".|");

  printer.calls.clear();
  // Answer "2" keeps NOPRINT but drops CLOSED, as in the list-choice tests. BAKER gets five blanks
  // to fill its ten columns, and its text stops before "@I".
  screen.dialogAnswers.push_back(Says("2"));
  EXPECT_EQ(Run(501), "");
  // Open accounts before the insurers, groups left out: the code in ten columns, the name part.
  EXPECT_EQ(Printed(), "ABC       ABLE, ANN 555-0100 |BAKER     BAKER, BO |DOE       DOE, JO 555\\|NOPRINT   NOPRINT, NED |");
  EXPECT_EQ(printer.PageCount(), 1);
}

}  // namespace
