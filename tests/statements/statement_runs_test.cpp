// The questions at the start of a run (update, which clients, copies), the run over the
// selection with its skips and its abort, and the end of a run (totals, the wait after a single
// statement, envelopes and labels).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "statements/run_end.h"
#include "statements/statement_engine.h"
#include "statements/statement_runs.h"
#include "statements/statement_surface.h"
#include "support/statement_engine_support.h"
#include "support/app_fixture.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Typed;

const std::string kEsc(1, '\x1b');
using Record = std::map<int, std::string>;

Record Client(const std::string& name, const std::string& sorted, const std::string& carrier) {
  return {{1, name},      {2, "1 Main St"},  {3, "Town, ST 00000"}, {5, "0.2"},  {10, "1"},
          {11, "2/28/2005"}, {14, sorted},  {15, "100"},            {16, "2/15/05"}, {17, "Self"},
          {18, "0"},      {29, carrier},     {38, "$90>70"},         {39, "$80"},  {53, "1/5/2004"}};
}

class Runs : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.settings.ProgramFolder = folder;
    st.settings.ClientTerm = "Client";
    st.settings.UserData[0] = folder;
    base::InitTextTables(st.tables);
    testing_support::PlayFormSteps(st, form, &formWaits);
    st.appointmentEdit.FeeAskDone = 1;
    testing_support::ShowMarch2005(st);
    st.print.SentTextTap = [this](const std::string& t) { sent += t; };
  }

  void SetList(const std::vector<std::string>& codes) { testing_support::ListClients(st, codes); }
  void Select(const std::vector<std::string>& codes) {
    st.clients.SelectedCount = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) st.clients.SelectedClients[i] = codes[i];
  }
  void WriteClient(const std::string& code, const Record& record) {
    std::vector<std::string> lines(189);
    for (const auto& [n, v] : record) lines[static_cast<size_t>(n == 0 ? 188 : n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".PAT", lines));
  }
  void AnswerPeriod(const std::string& start, const std::string& end) {
    testing_support::AnswerPeriod(form, start, end);
  }
  int16_t Run(int16_t mode, const std::string& code = "") { return testing_support::RunEngine(st, mode, code); }
  statements::RunQuestionParts Questions() {
    return {st, st.main, st.statement, st.claimPrint, st.print, st.clients, st.kevra};
  }
  statements::RunEndParts RunEnd() { return {st.Statements(), st.main, st.unpaid}; }
  size_t Count(const std::string& part) const {
    size_t n = 0;
    for (size_t p = sent.find(part); p != std::string::npos; p = sent.find(part, p + 1)) ++n;
    return n;
  }
  bool Shown(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool Asked(const std::string& part) const {
    for (const auto& d : screen.dialogsAsked)
      if ((d.line1 + d.line2 + d.line3 + d.line4).find(part) != std::string::npos) return true;
    return false;
  }

  std::deque<std::function<void(AppState&)>> form;
  int formWaits = 0;
  std::string sent;
};

// --- the run questions

TEST_F(Runs, CopiesAnswers) {
  struct Case {
    const char* what;
    std::vector<DialogAnswer> dialog;
    std::vector<std::string> typed;
    int16_t copies;
    size_t refusals;
  };
  const std::vector<Case> cases = {
      {"Yes", {Button(1)}, {}, 2, 0},
      {"typed Y", {Typed("y")}, {}, 2, 0},
      {"typed 1", {Typed("1")}, {}, 1, 0},
      {"No", {Button(2)}, {}, 1, 0},
      {"More than two, 5", {Button(3)}, {"5"}, 5, 0},
      {"More than two, nothing", {Button(3)}, {""}, 1, 0},
      {"More than two, too many", {Button(3)}, {"100000", "0", "abc", "3"}, 3, 3},
      {"too many at the box", {Typed("100000"), Button(2)}, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.statement.StatementCopyCount = 0;
    screen.dialogAnswers.assign(c.dialog.begin(), c.dialog.end());
    screen.inputAnswers.assign(c.typed.begin(), c.typed.end());
    screen.messagesShown.clear();
    ASSERT_TRUE(statements::AskCopies(Questions(), 14));
    EXPECT_EQ(st.statement.StatementCopyCount, c.copies);
    EXPECT_EQ(screen.messagesShown.size(), c.refusals);
    EXPECT_TRUE(screen.dialogAnswers.empty());
    EXPECT_TRUE(screen.inputAnswers.empty());
  }
  for (const DialogAnswer& a : {Button(4), Escape()}) {
    st.statement.StatementCopyCount = 0;
    screen.dialogAnswers = {a};
    EXPECT_FALSE(statements::AskCopies(Questions(), 14));
    EXPECT_EQ(st.statement.StatementCopyCount, 0);
  }
  // Asked once in a run, and never in a receivables run.
  screen.dialogsAsked.clear();
  st.statement.StatementCopyCount = 3;
  EXPECT_TRUE(statements::AskCopies(Questions(), 14));
  st.statement.StatementCopyCount = 0;
  EXPECT_TRUE(statements::AskCopies(Questions(), 13));
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(Runs, ReceivablesUpdateOnlyAsksNothing) {
  st.main.ReceivablesUpdateOnly = 1;
  statements::RunQuestionValues v;
  v.subMode = 13;
  v.AllClientsAnswer = "A";
  ASSERT_TRUE(statements::AskRunQuestions(Questions(), v));
  EXPECT_EQ(v.UpdateAnswer, "Y");
  ASSERT_TRUE(statements::AskCopies(Questions(), 14));
  EXPECT_EQ(st.statement.StatementCopyCount, 1);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(Runs, WhichClients) {
  struct Case {
    const char* what;
    std::vector<DialogAnswer> answers;
    bool goesOn;
    std::string letter;
  };
  const std::vector<Case> cases = {
      {"1", {Typed("1")}, true, "A"},       {"2", {Button(2)}, true, "B"},   {"3", {Typed("3")}, true, "C"},
      {"Enter", {Typed("\r")}, true, "C"},  {"4", {Button(4)}, false, ""},   {"Esc", {Escape()}, false, ""},
      {"other asks again", {Typed("9"), Typed("1")}, true, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.ClearFileError();
    screen.dialogAnswers = {Button(2)};  // the update question: No
    screen.dialogAnswers.insert(screen.dialogAnswers.end(), c.answers.begin(), c.answers.end());
    screen.dialogsAsked.clear();
    statements::RunQuestionValues v;
    v.subMode = 13;
    EXPECT_EQ(statements::AskRunQuestions(Questions(), v), c.goesOn);
    EXPECT_EQ(st.FileError, c.goesOn ? 0 : 7);
    EXPECT_EQ(v.UpdateAnswer, "N");
    EXPECT_EQ(v.AllClientsAnswer, c.letter);
    EXPECT_TRUE(screen.dialogAnswers.empty());
    ASSERT_GE(screen.dialogsAsked.size(), 2u);
    EXPECT_EQ(screen.dialogsAsked[0].line2, "Do you wish to update Client billing and $ info? (Y/N) [Default = N] ");
    EXPECT_EQ(screen.dialogsAsked[1].line2, "Do you wish to print all Clients, only those with activity");
  }
  // The billing report takes "2" and "N" without asking.
  st.ClearFileError();
  screen.dialogsAsked.clear();
  st.print.BillingReportMode = 1;
  statements::RunQuestionValues v;
  v.subMode = 13;
  ASSERT_TRUE(statements::AskRunQuestions(Questions(), v));
  EXPECT_EQ(v.AllClientsAnswer, "B");
  EXPECT_EQ(v.UpdateAnswer, "N");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(Runs, UpdateBillingDataWithNewStandardFees) {
  st.settings.UserData[27] = "90";
  screen.dialogAnswers = {Button(1), Typed("y"), Typed("  $85")};
  EXPECT_EQ(statements::AskUpdateBillingData(Questions(), 14), "Y");
  EXPECT_EQ(st.statement.UpdateBillingAnswer, 1);
  EXPECT_EQ(st.statement.PreviousStandardFee, "85");
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[2].answer, " 90");  // the current standard fee is offered
  // Enter is "N"; the Cancel button stops the run.
  screen.dialogAnswers = {Typed("\r")};
  EXPECT_EQ(statements::AskUpdateBillingData(Questions(), 14), "N");
  screen.dialogAnswers = {Button(3)};
  EXPECT_EQ(statements::AskUpdateBillingData(Questions(), 14), kEsc);
}

// --- the run over the selection

// An insurer's code, a missing file, a client of another insurer and one of the insurer the
// run is restricted to: only the last is printed; the skipped leave the selection, the
// insurer's code stays.
TEST_F(Runs, SkipsLeaveTheSelection) {
  SetList({"@INS1", "GONE", "OTHER", "SMITH"});
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  WriteClient("OTHER", Client("Olga Other", "Other, Olga", "@INS2"));
  Select({"@INS1", "GONE", "OTHER", "SMITH"});
  st.statement.PrintRunText = "@INS1";
  st.tables.PrinterAnswer() = "Y";
  screen.dialogAnswers = {Button(2), Typed("3"), Button(2), Typed("\r")};
  AnswerPeriod("3/1/2005", "3/31/05");
  Run(14);
  EXPECT_EQ(Count("John Smith"), 1u) << sent;
  EXPECT_EQ(Count("Olga Other"), 0u) << sent;
  EXPECT_EQ(Count("@INS1"), 0u) << sent;
  const auto& sel = st.clients.SelectedClients;
  EXPECT_EQ(sel[0], "@INS1");
  EXPECT_EQ(sel[1], "");
  EXPECT_EQ(sel[2], "");
  EXPECT_EQ(sel[3], "SMITH");
  EXPECT_TRUE(Asked("SELECT: address envelopes, print labels or neither."));
  EXPECT_FALSE(Shown("not available"));
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

// Over the selection the form is drawn once per client, each time telling which client of
// the selection the run is at, besides the redraws of the waits for the period's answers;
// once the run is over the form no longer tells a position and draws at once again.
TEST_F(Runs, TheFormIsDrawnOncePerClientWithTheRunsPosition) {
  SetList({"SMITH", "@INS1", "JONES", "OTHER"});
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  WriteClient("JONES", Client("Jim Jones", "Jones, Jim", "@INS1"));
  WriteClient("OTHER", Client("Olga Other", "Other, Olga", "@INS2"));
  st.tables.PrinterAnswer() = "Y";
  std::vector<std::string> drawn;
  st.kevra.Refresh = [&drawn] { drawn.push_back(statements::CurrentRunDisplay().progress); };
  // The receivables report: update No, all clients, the totals' copy; each client's period.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);  // a second run starts afresh
    Select({"SMITH", "@INS1", "JONES", "OTHER"});
    drawn.clear();
    sent.clear();
    formWaits = 0;
    form.clear();
    screen.dialogAnswers = {Button(2), Typed("1"), Typed("Y")};
    for (int i = 0; i < 3; ++i) AnswerPeriod("3/1/2005", "3/31/05");
    Run(13);
    EXPECT_NE(sent.find("Olga Other"), std::string::npos) << sent;
    // Each position of the selection in its turn, the insurer's too, up to the last.
    std::vector<std::string> positions;
    for (const std::string& p : drawn)
      if (!p.empty() && (positions.empty() || positions.back() != p)) positions.push_back(p);
    const std::vector<std::string> expected = {"Client 1 of 4", "Client 2 of 4", "Client 3 of 4", "Client 4 of 4"};
    EXPECT_EQ(positions, expected);
    // Once per client, and at the run's start, at its end and once it is over, besides the
    // waits (each draws the form first).
    EXPECT_LE(drawn.size(), 4u + 3u + static_cast<size_t>(formWaits)) << drawn.size() << " draws";
    EXPECT_TRUE(statements::CurrentRunDisplay().progress.empty());
    EXPECT_FALSE(statements::CurrentRunDisplay().deferred);
  }
}

// The Done button pressed while the first client prints: Abort sends a form feed, prints no
// further client and ends with the report's totals; Retry and Ignore go on.
TEST_F(Runs, AbortBetweenClients) {
  struct Case {
    const char* what;
    int answer;
    bool second;
  };
  const std::vector<Case> cases = {
      {"Retry", frame::kAnswerRetry, true},
      {"Ignore", frame::kAnswerIgnore, true},
      {"Abort", frame::kAnswerAbort, false},
  };
  SetList({"SMITH", "JONES"});
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  WriteClient("JONES", Client("Jim Jones", "Jones, Jim", "@INS1"));
  st.tables.PrinterAnswer() = "Y";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select({"SMITH", "JONES"});
    sent.clear();
    bool pressed = false;
    st.print.SentTextTap = [&](const std::string& t) {
      sent += t;
      if (!pressed && sent.find("John Smith") != std::string::npos) {
        pressed = true;
        deposits::DoneButtonClick(st.kevra, st.main, st);
        st.kevra.PrintStopRequest = 1;
      }
    };
    screen.dialogAnswers = {Button(2), Typed("1"), Typed("Y")};  // update No, all, print the totals
    screen.messageAnswers = {c.answer};
    screen.messagesShown.clear();
    form.clear();
    AnswerPeriod("3/1/2005", "3/31/05");
    AnswerPeriod("3/1/2005", "3/31/05");
    Run(13);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Shown("Click <IGNORE> to continue printing, or <ABORT> to stop printing"));
    EXPECT_EQ(sent.find("Jim Jones") != std::string::npos, c.second) << sent;
    // The run's end: the totals offer their copy (an abort still standing declines it).
    EXPECT_TRUE(Asked("print a copy of this report"));
    const size_t totals = sent.find("Total Receivables:  ");
    EXPECT_EQ(totals != std::string::npos, c.second) << sent;
    if (!c.second) {
      EXPECT_NE(sent.find(st.print.FormFeed, sent.find("John Smith")), std::string::npos);
    }
    EXPECT_EQ(st.statement.EngineBusy, 0);
  }
}

// Statements for all with the client files updated: each client's file is written once in
// the run (one temporary file, one rename), and holds the update.
TEST_F(Runs, AnUpdatingRunWritesEachClientFileOnce) {
  struct Writes : platform::ChangeWatch {
    std::map<std::string, int> count;
    void BeforeChange(const std::string& real) override { ++count[platform::NameOf(real)]; }
  };
  const std::vector<std::string> codes = {"SMITH", "JONES", "OTHER"};
  SetList(codes);
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  WriteClient("JONES", Client("Jim Jones", "Jones, Jim", "@INS1"));
  WriteClient("OTHER", Client("Olga Other", "Other, Olga", "@INS2"));
  st.tables.PrinterAnswer() = "Y";
  Select(codes);
  // Update Yes (no new standard fees), all clients, one copy, no envelopes.
  screen.dialogAnswers = {Button(1), Typed("N"), Typed("1"), Button(2), Typed("\r")};
  for (size_t i = 0; i < codes.size(); ++i) AnswerPeriod("3/1/2005", "3/31/05");
  Writes writes;
  Run(14);
  EXPECT_EQ(Count("John Smith"), 1u) << sent;
  EXPECT_EQ(Count("Olga Other"), 1u) << sent;
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(writes.count[code + ".PAT"], 1);
    std::vector<std::string> stored;
    ASSERT_TRUE(platform::ReadTextLines(folder + code + ".PAT", stored));
    ASSERT_GE(stored.size(), 16u);
    EXPECT_EQ(base::Trim(stored[10]), "03/31/05") << "the update was written";
  }
  // No other client file was written (the year's deposit files are made where missing).
  for (const auto& [name, n] : writes.count) {
    if (name.size() <= 4 || base::UCase(name.substr(name.size() - 4)) != ".PAT") continue;
    EXPECT_NE(std::find(codes.begin(), codes.end(), name.substr(0, name.size() - 4)), codes.end()) << name;
  }
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

// Statements for all without the update: a file in the older 111-line layout is written
// once, converted, before its statement; a file in the current layout is not written.
TEST_F(Runs, ARunWithoutTheUpdateWritesOnlyTheConversionOfTheOlderLayout) {
  struct Writes : platform::ChangeWatch {
    std::map<std::string, int> count;
    void BeforeChange(const std::string& real) override { ++count[platform::NameOf(real)]; }
  };
  SetList({"SMITH", "OLDER"});
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  {
    // The older layout: 111 lines, the last one the record's element 0.
    std::vector<std::string> lines(111);
    for (const auto& [n, v] : Client("Olga Older", "Older, Olga", "@INS1"))
      if (n >= 1 && n <= 110) lines[static_cast<size_t>(n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + "OLDER.PAT", lines));
  }
  std::vector<std::string> smithBefore;
  ASSERT_TRUE(platform::ReadTextLines(folder + "SMITH.PAT", smithBefore));
  st.tables.PrinterAnswer() = "Y";
  Select({"SMITH", "OLDER"});
  // Update No, all clients, one copy, no envelopes.
  screen.dialogAnswers = {Button(2), Typed("1"), Button(2), Typed("\r")};
  for (int i = 0; i < 2; ++i) AnswerPeriod("3/1/2005", "3/31/05");
  Writes writes;
  Run(14);
  EXPECT_EQ(Count("John Smith"), 1u) << sent;
  EXPECT_EQ(Count("Olga Older"), 1u) << sent;
  EXPECT_EQ(writes.count["SMITH.PAT"], 0);
  EXPECT_EQ(writes.count["OLDER.PAT"], 1);
  std::vector<std::string> smith, older;
  ASSERT_TRUE(platform::ReadTextLines(folder + "SMITH.PAT", smith));
  EXPECT_EQ(smith, smithBefore);
  ASSERT_TRUE(platform::ReadTextLines(folder + "OLDER.PAT", older));
  EXPECT_EQ(older.size(), 189u) << "converted to the current layout";
  ASSERT_GE(older.size(), 11u);
  EXPECT_EQ(older[0], "Olga Older");
  EXPECT_EQ(base::Trim(older[10]), "2/28/2005") << "not updated";
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

// A run over the selection finds each client's file whatever the letter case of its name in
// the data folder, tells of the one that is missing, and goes on with the next, each client
// from its own file.
TEST_F(Runs, ARunOverTheSelectionReadsEachClientsOwnFile) {
  const std::vector<std::string> codes = {"SMITH", "JONES", "OTHER", "GREEN"};
  SetList(codes);
  {
    std::vector<std::string> lines(189);
    for (const auto& [n, v] : Client("John Smith", "Smith, John", "@INS1")) lines[static_cast<size_t>(n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + "smith.pat", lines));
  }
  // JONES has no file.
  WriteClient("OTHER", Client("Olga Other", "Other, Olga", "@INS2"));
  WriteClient("GREEN", Client("Gail Green", "Green, Gail", "@INS1"));
  st.tables.PrinterAnswer() = "Y";
  Select(codes);
  screen.dialogAnswers = {Button(2), Typed("1"), Typed("Y")};  // update No, all, print the totals
  for (int i = 0; i < 3; ++i) AnswerPeriod("3/1/2005", "3/31/05");
  Run(13);
  const size_t smith = sent.find("Status for SMITH (John Smith)");
  const size_t jones = sent.find("File for 'JONES' not found on disk.");
  const size_t other = sent.find("Status for OTHER (Olga Other)");
  const size_t green = sent.find("Status for GREEN (Gail Green)");
  ASSERT_NE(smith, std::string::npos) << sent;
  ASSERT_NE(jones, std::string::npos) << sent;
  ASSERT_NE(other, std::string::npos) << sent;
  ASSERT_NE(green, std::string::npos) << sent;
  EXPECT_LT(smith, jones);
  EXPECT_LT(jones, other);
  EXPECT_LT(other, green);
  EXPECT_EQ(Count("Status for "), 3u) << sent;
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

// Two copies of a single statement print it twice with the same amount due.
TEST_F(Runs, CopiesOfASingleStatement) {
  SetList({"SMITH"});
  WriteClient("SMITH", Client("John Smith", "Smith, John", "@INS1"));
  st.tables.PrinterAnswer() = "Y";
  screen.dialogAnswers = {Button(1), Typed("N"), Button(1), Typed("\r")};
  AnswerPeriod("3/1/2005", "3/31/05");
  form.push_back([](AppState& s) { deposits::CheckTypeClick(KevraPartsOf(s), 5); });  // Do NOT Update File
  form.push_back([](AppState& s) { s.input.PostKeyCode(13); });         // the key after the statement
  Run(3, "SMITH");
  EXPECT_EQ(Count("STATEMENT"), 2u) << sent;
  const std::string due = "AMOUNT NOW DUE FROM CLIENT:  ";
  const size_t first = sent.find(due), second = sent.rfind(due);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(first, second);
  EXPECT_EQ(sent.substr(first, 45), sent.substr(second, 45));
  EXPECT_FALSE(Shown("not available"));
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

}  // namespace

namespace {

// --- the end of a run

TEST_F(Runs, EnvelopeAnswers) {
  struct Case {
    const char* what;
    DialogAnswer answer;
    std::string kind;
  };
  const std::vector<Case> cases = {
      {"1", Typed("1"), "E"},     {"2", Button(2), "L"},  {"e", Typed("e"), "E"}, {"3", Button(3), ""},
      {"Esc", Escape(), ""},      {"Enter", Typed("\r"), ""}, {"other", Typed("x"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.clients.SelectedCount = 3;
    screen.dialogAnswers = {c.answer};
    screen.dialogsAsked.clear();
    statements::RunEndValues v;
    v.subMode = 14;
    EXPECT_EQ(statements::EndOfRun(RunEnd(), v), c.kind);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].layout, 330);
    // The selection stays for the addresses, else it is used up.
    EXPECT_EQ(st.clients.SelectedCount, c.kind.empty() ? 0 : 3);
  }
  // Claim forms to a disk file never offer envelopes.
  st.main.PrintToDisk = 1;
  st.claimPrint.WholeFormPrint = 1;
  screen.dialogsAsked.clear();
  statements::RunEndValues v;
  v.subMode = 14;
  EXPECT_EQ(statements::EndOfRun(RunEnd(), v), "");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// After a single statement the form stays until the user presses a key, the Done button or
// closes it; the run's own end mark does not end the wait.
TEST_F(Runs, SingleStatementWaitsForTheUser) {
  struct Case {
    const char* what;
    std::function<void(AppState&)> user;
  };
  const std::vector<Case> cases = {
      {"key", [](AppState& s) { s.input.PostKeyCode(65); }},
      // Keys pressed on the form: Enter, which the form passes on only for a typed payor name.
      {"Enter on the form", [](AppState& s) {
         int16_t key = 13;
         deposits::KevraKeyDown(KevraPartsOf(s), key, 0);
       }},
      {"a letter on the form", [](AppState& s) {
         int16_t key = 65;
         deposits::KevraKeyDown(KevraPartsOf(s), key, 0);
       }},
      {"Done", [](AppState& s) { deposits::DoneButtonClick(s.kevra, s.main, s); }},
      {"closed", [](AppState& s) { deposits::KevraUnloadEvent(KevraPartsOf(s)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.main.RequestAbort();  // the loop's own mark after its last client
    st.kevra.FormClosing = 0;
    st.ClearFileError();
    st.input.ClearPendingKey();
    form = {[](AppState&) {}, [](AppState&) {}, c.user};
    formWaits = 0;
    statements::RunEndValues v;
    v.subMode = 3;
    statements::EndOfRun(RunEnd(), v);
    EXPECT_EQ(formWaits, 3);
    EXPECT_TRUE(form.empty());
  }
  // Over the selection nobody waits.
  st.clients.SelectedCount = 2;
  form = {[](AppState&) {}};
  formWaits = 0;
  statements::RunEndValues v;
  v.subMode = 3;
  statements::EndOfRun(RunEnd(), v);
  EXPECT_EQ(formWaits, 0);
}

// The receivables totals end their page, for one client with nothing selected too.
TEST_F(Runs, ReceivablesTotalsEndTheirPage) {
  st.tables.PrinterAnswer() = "Y";
  for (int16_t selected : {0, 2}) {
    SCOPED_TRACE(selected);
    sent.clear();
    st.clients.SelectedCount = selected;
    screen.dialogAnswers = {Typed("Y")};  // print a copy of the report
    statements::RunEndValues v;
    v.subMode = 11;
    statements::EndOfRun(RunEnd(), v);
    const size_t totals = sent.find("Total Receivables:  ");
    ASSERT_NE(totals, std::string::npos) << sent;
    EXPECT_NE(sent.find(st.print.FormFeed, totals), std::string::npos);
  }
}

}  // namespace
