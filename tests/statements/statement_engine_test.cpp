// The statement engine over client files of a temporary data folder: the mode decoding and the
// common exit, loading the client (conversion, dates, the missing-file dialog, the edit
// question), the billing history and carrier questions, the fee queries and the summary on
// the statement form.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "deposits/kevra_screen.h"
#include "intake_fees/procedure_fee.h"
#include "platform/files.h"
#include "statements/statement_engine.h"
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

// A client with a complete billing history.
Record Complete() {
  return {{1, "John Smith"},  {2, "1 Main St"},  {3, "Town, ST 00000"}, {5, "0.2"},      {7, "300.4"},
          {10, "1"},          {11, "2/28/2005"}, {14, "Smith, John"},   {15, "100"},      {16, "2/15/05"},
          {17, "Self"},       {18, "0"},         {38, "$90>70"},        {39, "$80"},      {53, "1/5/2004"}};
}

class Engine : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.settings.ProgramFolder = folder;
    st.settings.ClientTerm = "Client";
    st.settings.UserData[0] = folder;
    base::InitTextTables(st.tables);
    // The form's waits take the scripted steps; once none is left the form is closed, which
    // ends the wait as a closed window does.
    testing_support::PlayFormSteps(st, form, &formWaits);
    st.appointmentEdit.FeeAskDone = 1;
    // The copies question was answered earlier in the same print command (one copy).
    st.statement.StatementCopyCount = 1;
    SetList({{"SMITH, JOHN\\SMITH", "SMITH"}, {"GONE, GUS\\GONE", "GONE"}, {"EMPTY, EVE\\EMPTY", "EMPTY"}});
  }

  void SetList(const std::vector<std::pair<std::string, std::string>>& entries) {
    clients::ClientList& l = st.clients;
    l.ListCount = 0;
    for (const auto& [entry, file] : entries) {
      ++l.ListCount;
      const size_t i = static_cast<size_t>(l.ListCount);
      l.ListEntries[i] = entry;
      l.ListFiles.Set(i, file);
      l.ListLastNames.Set(i, entry.substr(0, entry.find(',')));
    }
  }

  // Writes a client file: lines 1..188, then line 189 (element 0).
  void WriteClient(const std::string& code, const Record& record, const std::string& ext = ".PAT") {
    std::vector<std::string> lines(189);
    for (const auto& [n, v] : record) lines[static_cast<size_t>(n == 0 ? 188 : n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ext, lines));
  }
  void CopyFixture(const std::string& name, const std::string& as) {
    std::ifstream in(std::string(KEVRA_FIXTURES) + "/statements/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::ofstream out(folder + as, std::ios::binary);
    out << in.rdbuf();
  }

  // The questions of a run's start and end are the run tests'; here they are answered "No",
  // "Print all" and "neither" and left out of what was asked.
  int16_t Statement(const std::string& code, int16_t mode = 3) {
    st.statement.EngineClientCode = code;
    const bool claims = mode >= 20;
    const int16_t sub = claims ? static_cast<int16_t>(mode - 20) : mode;
    if ((sub == 13 || sub == 14) && !(claims && sub == 14)) screen.dialogAnswers.push_front(Typed("1"));
    if (claims || sub == 13 || sub == 14) screen.dialogAnswers.push_front(Button(2));
    int16_t m = mode;
    statements::ProcessClientData(st, m);
    auto& asked = screen.dialogsAsked;
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [](const frame::DialogArgs& d) {
                                 return d.layout == 330 || base::Left(d.line2, 34) == "Do you wish to update Client billi" ||
                                        base::Left(d.line2, 25) == "Do you wish to print all ";
                               }),
                asked.end());
    return m;
  }

  // The state every path of the engine leaves behind.
  void ExpectCleanExit() {
    EXPECT_EQ(st.statement.EngineBusy, 0);
    EXPECT_EQ(st.FileError, 0);
    EXPECT_EQ(st.main.AbortRequest, 0);
    EXPECT_TRUE(st.print.PageBuffer.empty());
    EXPECT_FALSE(st.kevra.loaded);
  }

  std::string L(int n) const { return st.record.ClientLines[static_cast<size_t>(n)]; }
  std::vector<std::string> FileLines(const std::string& name) const {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(folder + name, lines).ok);
    return lines;
  }
  std::string Asked(size_t n) const { return base::Trim(screen.DialogText(n)); }
  // The run went on past the confirmation into the statement period.
  bool ReachedPeriod() const { return formWaits > 0; }
  // The period's answers on the form: the start date, then the end date.
  void AnswerPeriod(const std::string& start, const std::string& end) {
    testing_support::AnswerPeriod(form, start, end);
  }
  std::deque<std::function<void(AppState&)>> form;
  int formWaits = 0;
  bool NotAvailableShown() const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find("not available") != std::string::npos) return true;
    return false;
  }
};

// --- modes

TEST(EngineModes, DecodeTable) {
  struct Case {
    int16_t in, mode, wholeForm, scroll, copies;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 1, 0},   {1, 1, 0, 1, 0},   {3, 3, 0, 1, 0},   {4, 4, 0, 1, 0},   {7, 7, 0, 1, 0},
      {9, 9, 0, 1, 0},   {10, 10, 0, 1, 0}, {11, 11, 0, 1, 0}, {13, 13, 0, 1, 0}, {14, 14, 0, 1, 0},
      {23, 3, 1, 1, 0},  {34, 14, 1, 1, 0}, {37, 7, 0, 1, 1},  {39, 9, 0, 1, 2},  {46, 26, 1, 1, 0},
      {57, 7, 0, 1, 0},  {67, 7, 0, 2, 0},  {47, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const statements::DecodedMode d = statements::DecodeEngineMode(c.in);
    EXPECT_EQ(d.mode, c.mode) << c.in;
    EXPECT_EQ(d.wholeFormPrint, c.wholeForm) << c.in;
    EXPECT_EQ(d.editorScroll, c.scroll) << c.in;
    EXPECT_EQ(d.copiesQuestionMode, c.copies) << c.in;
  }
}

TEST_F(Engine, EveryModeLeavesThroughTheCommonExit) {
  // No client and no selection: the runs find nobody and end; the editor modes find no screen.
  struct Case {
    int16_t in, result, wholeForm;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},   {1, 1, 0},   {3, 0, 0},   {4, 4, 0},   {11, 11, 0}, {13, 13, 0}, {14, 14, 0},
      {23, 0, 1},  {34, 14, 1}, {46, 0, 1},  {97, -1, 0}, {99, -1, 0}, {37, 7, 0},  {57, 2001, 0},
      {7, 2001, 0}, {39, 9, 0}, {10, 10, 0}, {9, 9, 0},
  };
  st.editor.RunFileEditScreen = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    st.statement.EngineClientCode.clear();
    st.clients.SelectedCount = 0;
    st.clients.CurrentClientFile = "NOBODY.PAT";
    st.statement.EngineAnswerCode = statements::kPrintKey;  // the editor ends with the print key
    st.print.PageBuffer = "left over";
    int16_t mode = c.in;
    statements::ProcessClientData(st, mode);
    EXPECT_EQ(mode, c.result);
    if (c.in != 97 && c.in != 99) {
      EXPECT_EQ(st.claimPrint.WholeFormPrint, c.wholeForm);
      ExpectCleanExit();
    } else {
      EXPECT_EQ(st.statement.EngineBusy, 0);
      EXPECT_EQ(st.FileError, 0);
    }
  }
}

TEST_F(Engine, EnvelopeModeGivesBackThePageSize) {
  st.settings.UserData[19] = "8.5 X 14";
  st.settings.UserData[21] = "l";
  int16_t mode = 1;
  statements::ProcessClientData(st, mode);
  EXPECT_EQ(st.settings.UserData[19], "8.5 X 14");
  EXPECT_EQ(st.settings.UserData[21], "L");
  ExpectCleanExit();
}

// --- loading the client

TEST_F(Engine, OlderRecordIsConvertedAndSaved) {
  CopyFixture("older111.pat", "OLDER.pat");
  SetList({{"OLDER, JANE\\OLDER", "OLDER"}});
  screen.dialogAnswers = {Typed("N")};
  Statement("OLDER");
  const std::vector<std::string> saved = FileLines("OLDER.pat");
  ASSERT_EQ(saved.size(), 189u);  // written in the full layout
  EXPECT_EQ(saved[0], "Jane Older");
  EXPECT_EQ(saved[10], "1/31/2005");
  ExpectCleanExit();
}

TEST_F(Engine, ThreeLineDateAndOfficeSuffix) {
  CopyFixture("threeline.pat", "DATES.PAT");
  SetList({{"DATES, TOM\\DATES", "DATES"}});
  screen.dialogAnswers = {Typed("N"), Typed("Y")};
  Statement("DATES");
  EXPECT_EQ(L(11).substr(0, 6), "03/31/");
  EXPECT_EQ(st.statement.ClientLineSuffix, ":x");
  EXPECT_EQ(st.statement.Year, 2004);
  EXPECT_TRUE(ReachedPeriod());  // the run goes on to the statement period
  ExpectCleanExit();
}

TEST_F(Engine, InsurerFileStopsAfterItsHeader) {
  CopyFixture("@INS1.pat", "@INS1.pat");
  st.clients.CurrentClientFile = "@INS1";
  int16_t mode = statements::kLoadClientMode;
  statements::ProcessClientData(st, mode);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(L(1), "First Insurance");
  EXPECT_EQ(L(25), "");  // an insurer is read only to line 19
}

TEST_F(Engine, EditQuestionYesHandsTheRecordToTheEditor) {
  WriteClient("SMITH", Complete());
  screen.dialogAnswers = {Typed("Y")};
  Statement("SMITH");
  EXPECT_EQ(st.statement.StatementsPending, 1);
  EXPECT_EQ(st.statement.EngineMark, "!");
  for (int n = 0; n <= 189; ++n) EXPECT_EQ(st.editor.EditLines[static_cast<size_t>(n)], L(n)) << n;
  EXPECT_NE(Asked(0).find("SMITH.PAT: Do you want to edit data for this Client? (Y/N) Default = 'N'"),
            std::string::npos);
  EXPECT_FALSE(ReachedPeriod());
  ExpectCleanExit();

  // The run after the edit takes the edited lines and asks nothing again.
  st.editor.EditLines[2] = "9 New Road";
  screen.dialogsAsked.clear();
  Statement("SMITH");
  EXPECT_EQ(L(2), "9 New Road");
  EXPECT_EQ(st.statement.StatementsPending, 0);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);  // only "Is this Correct?"
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Is this Correct?");
}

TEST_F(Engine, EscapeAtTheEditQuestionEndsTheRun) {
  WriteClient("SMITH", Complete());
  st.clients.SelectedCount = 1;
  st.clients.SelectedClients[0] = "SMITH";
  screen.dialogAnswers = {Escape()};
  Statement("SMITH");
  EXPECT_EQ(st.clients.SelectedCount, 0);
  EXPECT_EQ(st.statement.StatementsPending, 0);
  EXPECT_FALSE(ReachedPeriod());
  ExpectCleanExit();
}

TEST_F(Engine, MissingFileAnswers) {
  struct Case {
    const char* what;
    std::vector<DialogAnswer> answers;
    size_t dialogs;       // missing-file dialogs shown
    bool created;         // the file exists afterwards
  };
  const std::vector<Case> cases = {
      {"SKIP", {Button(1)}, 1, false},
      {"Enter retries", {Typed(""), Button(1)}, 2, false},
      {"Retry", {Button(2), Button(1)}, 2, false},
      {"Create", {Button(3)}, 1, true},
      {"? retries", {Typed("?"), Button(1)}, 2, false},
      {"other asks again", {Typed("x"), Button(1)}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)platform::RemoveFile(folder + "GONE.PAT");
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    screen.dialogAnswers.push_back(Escape());  // the edit question of a created file
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    Statement("GONE");
    size_t missing = 0;
    for (const auto& d : screen.dialogsAsked)
      if (d.line1 == "No data file for GONE has been found.") ++missing;
    EXPECT_EQ(missing, c.dialogs);
    ASSERT_FALSE(screen.messagesShown.empty());
    EXPECT_EQ(screen.messagesShown[0].text, "GONE: File for 'GONE' not found on disk.");
    EXPECT_EQ(!platform::FindFileNoCase(folder, "GONE.PAT").empty(), c.created);
    ExpectCleanExit();
  }
  // A code that is not in the list offers no "Create".
  screen.dialogAnswers = {Button(1)};
  screen.dialogsAsked.clear();
  Statement("STRAY");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "STRAY is also not on your Client list.");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 20);
}

TEST_F(Engine, ReceivablesReportPrintsMissingFilesAndInsufficientData) {
  WriteClient("EMPTY", {{1, "Eve Empty"}, {14, "Empty, Eve"}, {16, "1/1/05"}, {38, "$90"}});
  st.clients.SelectedCount = 2;
  st.clients.SelectedClients[0] = "GONE";
  st.clients.SelectedClients[1] = "EMPTY";
  st.tables.PrinterAnswer() = "Y";
  st.main.SetReportFlag(4, 1);  // keeps the page buffer, which the report would print at its end
  Statement("", 13);
  EXPECT_NE(st.print.PageBuffer.find(": File for 'GONE' not found on disk."), std::string::npos);
  EXPECT_NE(st.print.PageBuffer.find("EMPTY.PAT: Insufficient data for this Client."), std::string::npos);
  bool onScreen = false;
  for (const auto& m : screen.messagesShown) onScreen |= m.text == "Empty, Eve:  Insufficient data for this Client.";
  EXPECT_TRUE(onScreen);
  // Nothing is asked for the clients of a run over the selection; only the report's totals
  // offer their copy.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE((screen.dialogsAsked[0].line1 + screen.dialogsAsked[0].line2).find("print a copy of this report"),
            std::string::npos);
  EXPECT_EQ(st.clients.SelectedClients[0], "");  // skipped clients leave the selection
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

TEST_F(Engine, CodeThatCannotBeAFileNameReadsNothing) {
  WriteClient("SMITH", Complete());
  Statement("../X");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_NE(screen.messagesShown[0].text.find("cannot be the name of a client file"), std::string::npos);
  EXPECT_TRUE(L(1).empty());
  ExpectCleanExit();
}

// --- billing history

TEST_F(Engine, BeginDateIsTheDayBeforeTheTypedOne) {
  Record r = Complete();
  r.erase(11);
  WriteClient("SMITH", r);
  // Line 11 has no year: the year question alone.
  screen.dialogAnswers = {Typed("N"), Typed("2005")};
  Statement("SMITH");
  ASSERT_GE(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].line3, "Year of last date of service on last statement was ");
  for (size_t i = 2; i < screen.dialogsAsked.size(); ++i)
    EXPECT_EQ(screen.dialogsAsked[i].line3.find("balance"), std::string::npos);
}

TEST_F(Engine, HistoryQuestionsFillTheRecord) {
  // Line 11 empty with the year on line 13: the balance and the begin date are asked; the
  // begin date "4/1" is too short and asked again.
  Record r = Complete();
  r[11] = "";
  r[13] = "2005";
  r.erase(15);
  WriteClient("SMITH", r);
  screen.dialogAnswers = {Typed("N"), Typed("12.5"), Typed("4/1"), Typed("4/1/2005")};
  Statement("SMITH", 11);
  std::vector<std::string> asked;
  for (size_t i = 1; i < screen.dialogsAsked.size(); ++i) asked.push_back(screen.dialogsAsked[i].line3);
  EXPECT_EQ(asked, (std::vector<std::string>{"Current balance owed = ", "Enter date to begin this billing (mm/dd/yyyy): ",
                                             "Enter date to begin this billing (mm/dd/yyyy): "}));
  EXPECT_EQ(L(11), "3/31/2005");
  EXPECT_EQ(L(15), " 12.5");  // a receivables line keeps the typed balance, so the data check passes
  EXPECT_FALSE(std::any_of(screen.messagesShown.begin(), screen.messagesShown.end(), [](const auto& m) {
    return m.text.find("Insufficient data") != std::string::npos;
  }));
  EXPECT_TRUE(ReachedPeriod());

  // Line 16 empty: the deposit date, with the year typed.
  r = Complete();
  r.erase(16);
  WriteClient("SMITH", r);
  screen.dialogAnswers = {Typed("N"), Typed("03/15/06"), Typed("Y")};
  screen.dialogsAsked.clear();
  Statement("SMITH");
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[1].line3, "Date of last deposit on last statement (mm/dd/yy)?");
  EXPECT_EQ(L(16), "3/15/06");
}

TEST_F(Engine, InterruptedBeginDateStoresNothing) {
  Record r = Complete();
  r[11] = "";
  r[13] = "2005";
  WriteClient("SMITH", r);
  screen.dialogAnswers = {Typed("N"), Escape()};
  Statement("SMITH", 11);
  EXPECT_EQ(L(11), "");
  bool refused = false;
  for (const auto& m : screen.messagesShown) refused |= m.text == "Smith, John:  Insufficient data for this Client.";
  EXPECT_TRUE(refused);
}

TEST_F(Engine, AllClientDefaultOfAJanuaryScanIsDecember) {
  Record r = Complete();
  r.erase(11);
  r.erase(15);
  WriteClient("SMITH", r);
  st.statement.ScanEntryEnd = 5;  // the deposit-scan memory holds a scan from January
  st.statement.ScanFromMonth = 1;
  st.statement.ScanDataFolder = st.settings.DataFolder;  // of this data folder
  st.clients.SelectedCount = 1;
  st.clients.SelectedClients[0] = "SMITH";
  Statement("", 14);
  EXPECT_EQ(L(11).substr(0, 3), "12/");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// --- confirming the client and the style

TEST(StatementLayout, ClassicOrChronological) {
  struct Case {
    int16_t style;
    const char* line19;
    const char* line42;
    int16_t omit;
    bool classic;
  };
  const std::vector<Case> cases = {
      {0, "8.5 X 11", "", 0, false}, {0, "*8.5 X 11", "", 0, true}, {0, "8.5 X 11", "pay", 0, true},
      {0, "8.5 X 11", "", 1, true},  {1, "8.5 X 11", "", 0, true},  {2, "*8.5 X 11", "PAY", 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(statements::UsesClassicLayout(c.style, c.line19, c.line42, c.omit), c.classic)
        << c.style << " " << c.line19 << " " << c.line42 << " " << c.omit;
}

TEST_F(Engine, ConfirmationOffersTheOtherStyle) {
  WriteClient("SMITH", Complete());
  struct Case {
    const char* what;
    std::string line19;
    int16_t style;
    int reply;  // to "Make ... the default style"
    std::string fifth, wantLine19;
    statements::StatementStyle wantStyle;
  };
  using S = statements::StatementStyle;
  const std::vector<Case> cases = {
      {"to classic, Yes", "8.5 X 11", 0, frame::kAnswerYes, "Use Classic Statement Style", "8.5 X 11*", S::kClassic},
      {"to chrono, Yes", "*8.5 X 11", 0, frame::kAnswerYes, "Use Chron Statement Style", "8.5 X 11", S::kChronological},
      {"two stars keep one", "**8.5 X 11", 0, frame::kAnswerYes, "Use Chron Statement Style", "*8.5 X 11",
       S::kChronological},
      {"to chrono, No", "*8.5 X 11", 0, frame::kAnswerNo, "Use Chron Statement Style", "*8.5 X 11", S::kChronological},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.settings.UserData[19] = c.line19;
    st.statement.StyleChoice = static_cast<S>(c.style);
    screen.dialogAnswers = {Typed("N"), Button(5), Typed("Y")};
    screen.messageAnswers = {c.reply};
    screen.dialogsAsked.clear();
    Statement("SMITH");
    ASSERT_GE(screen.dialogsAsked.size(), 3u);
    EXPECT_EQ(screen.dialogsAsked[1].line2, "Is this Correct?");
    EXPECT_EQ(screen.dialogsAsked[1].line4, "Client: Smith, John");
    EXPECT_EQ(screen.dialogsAsked[1].layout, 150);
    EXPECT_EQ(st.dialog.DialogCaptions[5], c.wantStyle == S::kClassic ? "Use Chron Statement Style"
                                                                      : "Use Classic Statement Style");
    EXPECT_EQ(st.settings.UserData[19], c.wantLine19);
    EXPECT_EQ(st.statement.StyleChoice, c.wantStyle);
    EXPECT_TRUE(ReachedPeriod());
  }
  // The style chosen stays for the program run: the next statement offers the other one.
  st.settings.UserData[19] = "8.5 X 11";
  st.statement.StyleChoice = S::kAsSettings;
  screen.dialogAnswers = {Typed("N"), Button(5), Typed("Y"), Typed("N"), Escape()};
  screen.messageAnswers = {frame::kAnswerNo};
  Statement("SMITH");
  EXPECT_EQ(st.dialog.DialogCaptions[5], "Use Chron Statement Style");
  EXPECT_EQ(st.statement.StyleChoice, S::kClassic);
}

TEST_F(Engine, ConfirmationAnswers) {
  WriteClient("SMITH", Complete());
  struct Case {
    const char* what;
    std::vector<DialogAnswer> answers;
    bool goesOn;  // the statement body is reached
    size_t asked;
  };
  const std::vector<Case> cases = {
      {"Yes", {Typed("N"), Button(1)}, true, 2},
      {"Enter", {Typed("N"), Typed("")}, true, 2},
      {"No", {Typed("N"), Typed("N")}, false, 2},
      {"Escape", {Typed("N"), Escape()}, false, 2},
      {"Cancel declines", {Typed("N"), Button(3)}, false, 2},
      {"Q", {Typed("N"), Typed("q"), Typed("")}, true, 3},
      {"other asks again", {Typed("N"), Typed("z"), Typed("Y")}, true, 3},
      {"omit payments", {Typed("N"), Button(4), Typed("Y")}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    Statement("SMITH");
    EXPECT_EQ(ReachedPeriod(), c.goesOn);
    formWaits = 0;
    EXPECT_EQ(screen.dialogsAsked.size(), c.asked);
  }
  // After "Omit payment list" the question says so and offers only Yes, No and Cancel.
  EXPECT_EQ(screen.dialogsAsked[2].line3, "Payment list omitted.");
  EXPECT_EQ(screen.dialogsAsked[2].layout, 130);
  // A claim-form run never offers the options.
  screen.dialogAnswers = {Typed("N"), Typed("Y")};
  screen.dialogsAsked.clear();
  Statement("SMITH", 23);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].layout, 130);
}

// --- carriers

TEST_F(Engine, CarrierChoice) {
  struct Case {
    const char* what;
    const char* primary;
    const char* secondary;
    std::vector<DialogAnswer> answers;
    int16_t sub;
    statements::CarrierLines want;
    size_t asked;
  };
  const std::vector<Case> cases = {
      {"primary", "@INS1", "@INS2", {Button(1)}, 3, {1, 29, 99, 101}, 1},
      {"secondary", "@INS1", "@INS2", {Button(2)}, 3, {2, 67, 100, 102}, 1},
      {"both", "@INS1", "@INS2", {Button(3)}, 3, {3, 29, 99, 101}, 1},
      {"Enter is both", "@INS1", "@INS2", {Typed("")}, 3, {3, 29, 99, 101}, 1},
      {"closed is neither", "@INS1", "@INS2", {Escape()}, 3, {4, 29, 99, 101}, 1},
      {"all clients: both", "@INS1", "@INS2", {}, 14, {3, 29, 99, 101}, 0},
      {"lone @", "@", "", {}, 3, {0, 29, 99, 101}, 0},
      {"secondary only", "", "@INS2", {}, 3, {2, 67, 100, 102}, 0},
      {"primary only", "@INS1", "", {}, 3, {1, 29, 99, 101}, 0},
  };
  st.claimPrint.WholeFormPrint = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.record.ClientLines[29] = c.primary;
    st.record.ClientLines[67] = c.secondary;
    st.editor.EditLines[12] = "Misc. placeholder";
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    screen.dialogsAsked.clear();
    const statements::CarrierLines got = statements::ChooseCarrier(st.Statements(), c.sub);
    EXPECT_EQ(got.choice, c.want.choice);
    EXPECT_EQ(got.carrierLine, c.want.carrierLine);
    EXPECT_EQ(got.lastBilledLine, c.want.lastBilledLine);
    EXPECT_EQ(got.templateLine, c.want.templateLine);
    EXPECT_EQ(screen.dialogsAsked.size(), c.asked);
    EXPECT_EQ(st.editor.EditLines[12], "");
  }
}

TEST_F(Engine, NeitherCarrierEndsTheClaimRun) {
  Record r = Complete();
  r[29] = "@INS1";
  r[67] = "@INS2";
  WriteClient("SMITH", r);
  screen.dialogAnswers = {Typed("N"), Button(4)};
  Statement("SMITH", 23);
  EXPECT_EQ(Asked(1).find("Which carrier do you wish to bill?") != std::string::npos, true);
  EXPECT_FALSE(ReachedPeriod());
  ExpectCleanExit();
}

TEST_F(Engine, UnnamedInsurerReadsThisClientsCopay) {
  // A client who pays all himself (line 5 = 1) needs no insurer on a claim run over all.
  Record r = Complete();
  r[5] = "1";
  WriteClient("SMITH", r);
  st.clients.SelectedCount = 1;
  st.clients.SelectedClients[0] = "SMITH";
  Statement("", 34);
  EXPECT_EQ(L(29), "");
  // A single claim form always gets the placeholder.
  screen.dialogAnswers = {Typed("N")};
  st.clients.SelectedCount = 0;
  Statement("SMITH", 23);
  EXPECT_EQ(L(29), "@Unnamed Ins");
}

// --- fee queries

class FeeModes : public Engine {
 protected:
  void SetUp() override {
    Engine::SetUp();
    Record r = Complete();
    r[48] = "90003";
    WriteClient("SMITH", r);
    st.main.CursorDay = 3;
    st.main.CursorSlot = 2;
  }
  float Fee(const std::string& text, int16_t procedure, int16_t& mode, const std::string& note = "") {
    st.grid.SlotText(3, 2) = text;
    st.grid.SlotNote(3, 2) = note;
    st.grid.SlotNums(3, 2, calendar_data::kProcedure) = procedure;
    st.statement.FeeResult = 123;  // a stale value
    mode = statements::kFeeQueryMode;
    statements::ProcessClientData(st, mode);
    return st.statement.FeeResult;
  }
};

TEST_F(FeeModes, SlotTexts) {
  struct Case {
    std::string text;
    int16_t procedure;
    float fee;
    int16_t mode;
  };
  const std::vector<Case> cases = {
      {"SMITH", 1, 7000, 1},            // the adjusted fee of line 38
      {"SMITH X", 2, 8000, 1},          // cut at the blank
      {"SMITH/C", 4500, 4500.05f, 1},   // a charged cancellation: 45.0005 dollars
      {"SMITH/CANC", 4500, 4500.05f, 1},
      {"SMITH/CANCX", 4500, 0, -1},     // no cancellation, and no file of that name
      {"NOBODY", 1, 0, -1},
      {"../SMITH", 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int16_t mode = 0;
    EXPECT_FLOAT_EQ(Fee(c.text, c.procedure, mode), c.fee);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(st.statement.SlotFeeCents, st.statement.FeeResult);
    EXPECT_EQ(st.statement.EngineBusy, 0);
    EXPECT_EQ(st.FileError, 0);
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(FeeModes, ProcedureNineAndTheOtherProcedure) {
  int16_t mode = 0;
  // Procedure 9 is never a cancellation by marker: its field is no charge.
  EXPECT_NE(Fee("SMITH/CANC", 9, mode), 9.0005f * 100);
  // Line 48 names procedure 3 as the client's other procedure: priced as procedure 10.
  st.record.ClientLines[48] = "90003";
  double fee = 0, adjusted = 0, share = 0;
  intake_fees::FeeCache a{}, b{};
  intake_fees::GetProcedureFee({st, st.record, st.fees, st.statement, st.claimPrint}, st.clients, st.appointmentEdit,
                               10, 0, fee, adjusted, a, b, 0, share);
  const float asTen = static_cast<float>(adjusted * 100);
  EXPECT_FLOAT_EQ(Fee("SMITH", 3, mode), asTen);
  // A charged cancellation with that number keeps its charge (not 0.10).
  EXPECT_FLOAT_EQ(Fee("SMITH/C", 3, mode), static_cast<float>((3 / 100.0 + 0.0005) * 100));
  EXPECT_FLOAT_EQ(Fee("SMITH", 3, mode, "x \xFA CANCELLED - CHARGE"), static_cast<float>((3 / 100.0 + 0.0005) * 100));
}

TEST_F(FeeModes, LoadingANamedClientAsksNothing) {
  st.appointmentEdit.FeeAskDone = 0;
  Record r = Complete();
  r[38] = "?";
  WriteClient("SMITH", r);
  st.clients.CurrentClientFile = "SMITH";
  int16_t mode = statements::kLoadClientMode;
  st.statement.FeeResult = 55;
  statements::ProcessClientData(st, mode);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(L(1), "John Smith");
  EXPECT_EQ(st.statement.FeeResult, 0);
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_TRUE(screen.inputsAsked.empty());
}

TEST_F(FeeModes, MissingFileLeavesTheRecordAlone) {
  st.record.ClientLines[1] = "Kept Name";
  int16_t mode = 0;
  EXPECT_EQ(Fee("NOBODY", 1, mode), 0);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(L(1), "Kept Name");
  EXPECT_TRUE(screen.messagesShown.empty());
}

// A screen that, at the first question, makes a fee query as a drop on the calendar would.
class NestingScreen : public testing_support::ScriptedScreen {
 public:
  AppState* st = nullptr;
  int16_t nestedMode = 0;
  float nestedFee = -1;
  void RunDialogBox(frame::DialogArgs& args) override {
    if (st != nullptr && nestedFee < 0) {
      nestedMode = statements::kFeeQueryMode;
      statements::ProcessClientData(*st, nestedMode);
      nestedFee = st->statement.FeeResult;
    }
    ScriptedScreen::RunDialogBox(args);
  }
};

TEST_F(FeeModes, QueryInsideARunningStatementIsRefused) {
  NestingScreen nesting;
  nesting.st = &st;
  nesting.dialogAnswers = {Typed("N")};
  st.screen = &nesting;
  st.grid.SlotText(3, 2) = "SMITH";
  st.grid.SlotNums(3, 2, calendar_data::kProcedure) = 1;
  Statement("SMITH");
  EXPECT_EQ(nesting.nestedMode, -1);
  EXPECT_EQ(nesting.nestedFee, 0);
  EXPECT_EQ(nesting.beeps >= 1, true);
  EXPECT_EQ(st.clients.CurrentClientFile, "SMITH.PAT");  // the running call's client is kept
  st.screen = &screen;
  ExpectCleanExit();
}

// --- the summary

TEST_F(Engine, ClientSummaryLines) {
  auto& c = st.record.ClientLines;
  c[14] = "Smith, John";
  c[53] = "1/5/2004";
  c[2] = "1 Main St";
  c[3] = "Town, ST 00000";
  c[38] = "90";
  c[5] = "0.2";
  c[11] = "2/28/2005";
  c[99] = "2/1/2005";
  c[15] = "abc";
  c[7] = "300.4";
  c[16] = "2/15/05";
  c[29] = "";
  c[18] = "1234.5";
  c[67] = "@INS2";
  c[100] = "1/1/2005";
  c[10] = "2";
  c[17] = "Self";
  double balance = 12.345;
  int16_t unused = 0;
  statements::ShowClientSummary(st.Statements(), balance, unused);
  const std::vector<std::string> want = {
      "",
      "1: Name = Smith, John                  First seen: 1/5/2004",
      "2: Street = 1 Main St",
      "3: City, state and zip = Town, ST 00000",
      "4: Fee for 45 min. psych. = $90        Copay: 0.2",
      "5: Client's portion (copay) = 0.2",
      "6: Day last billed =2/28/2005          Last billing to primary insur. Co. = 2/1/2005",
      "7: Client balance (from last statement) = $      0.00",
      "8: Primary diagnosis = 300.4",
      "9: Date of last check deposit considered in balances = 2/15/05",
      "10: Primary insurance Co. = none",
      "11: Current balance owed by primary insurance Co. = $  1,234.50",
      "12: Secondary insurance Co. = @INS2",
      "13: Last date billed to secondary insurance Co. = 1/1/2005",
      "14: Office code = 2",
      "15: billing address = Self",
  };
  EXPECT_EQ(st.kevra.surfaceLines, want);
  EXPECT_DOUBLE_EQ(balance, 12.35);
}

}  // namespace

// --- the statement body

// A single statement runs from the confirmation through the period, the heading, the visit
// lines and the totals to the closing block: the summary, the update question (Update File
// writes the period's end and the balance) and the remittance stub.
TEST_F(Engine, SingleStatementRunsThroughTheClosingBlock) {
  Record r = Complete();
  r[29] = "@INS1";
  WriteClient("SMITH", r);
  testing_support::ShowMarch2005(st);
  st.tables.PrinterAnswer() = "Y";
  std::vector<std::string> sent;
  st.print.SentTextTap = [&](const std::string& t) { sent.push_back(t); };
  screen.dialogAnswers = {Typed("N"), Button(1)};
  AnswerPeriod("3/1/2005", "3/31/05");
  bool asked = false;
  form.push_back([&asked](AppState& s) {
    asked = s.kevra.checktype[4].caption == "Update File" && s.kevra.focus == "checktype5";
    deposits::CheckTypeClick(KevraPartsOf(s), 4);
  });
  Statement("SMITH");
  EXPECT_TRUE(form.empty());
  EXPECT_TRUE(asked);
  std::string all;
  for (const auto& t : sent) all += t;
  EXPECT_NE(all.find("STATEMENT"), std::string::npos) << all;
  EXPECT_NE(all.find("3/1/05 Through 3/31/05"), std::string::npos) << all;
  EXPECT_NE(all.find("No services provided from 03/01/05 through 3/31/05."), std::string::npos) << all;
  const size_t summary = all.find("SUMMARY:"), due = all.find("AMOUNT NOW DUE FROM CLIENT:  ");
  EXPECT_NE(summary, std::string::npos) << all;
  EXPECT_NE(due, std::string::npos) << all;
  EXPECT_LT(summary, due);
  for (const auto& m : screen.messagesShown) EXPECT_EQ(m.text.find("not available"), std::string::npos) << m.text;
  const std::vector<std::string> file = FileLines("SMITH.PAT");
  ASSERT_EQ(file.size(), 189u);
  EXPECT_EQ(file[10], "03/31/05");
  EXPECT_DOUBLE_EQ(base::Val(file[14]), 100);  // nothing billed, nothing paid: the balance stands
  ExpectCleanExit();
}

// Each client's line 6 decides whether the diagnosis is printed: "Y" prints it, an empty line
// after a client with "Y" prints none.
TEST_F(Engine, DiagnosisFlagStartsAfreshForEachClient) {
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2005;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2005;
  st.tables.StartWeekDate() = "03/14/2005";
  st.tables.PrinterAnswer() = "Y";
  std::string all;
  st.print.SentTextTap = [&](const std::string& t) { all += t; };
  Record r = Complete();
  r[6] = "Y";
  WriteClient("SMITH", r);
  r[6] = "";
  r[1] = "Gus Gone";
  r[14] = "Gone, Gus";
  WriteClient("GONE", r);
  for (const char* code : {"SMITH", "GONE"}) {
    SCOPED_TRACE(code);
    all.clear();
    screen.dialogAnswers = {Typed("N"), Button(1)};
    AnswerPeriod("3/1/2005", "3/31/05");
    Statement(code);
    EXPECT_EQ(all.find("DIAGNOSIS:  300.4") != std::string::npos, std::string(code) == "SMITH") << all;
  }
}

// After a call that read its deposits day by day (the span too long for a scan), or for
// another data folder, the scan memory names no months, so the next statement scans again.
TEST_F(Engine, DayByDayReadingLeavesNoScanMemory) {
  st.statement.ScanDataFolder = st.settings.DataFolder;
  st.statement.DepositScanSkipped = 1;
  st.statement.ScanFromMonth = 1;
  st.statement.ScanThroughMonth = 3;
  st.statement.ScanEntryEnd = 2;
  Statement("");
  EXPECT_EQ(st.statement.ScanFromMonth, 0);
  EXPECT_EQ(st.statement.ScanThroughMonth, 0);
  // A call after a full scan keeps the memory.
  st.statement.ScanFromMonth = 1;
  st.statement.ScanThroughMonth = 3;
  Statement("");
  EXPECT_EQ(st.statement.ScanFromMonth, 1);
  EXPECT_EQ(st.statement.ScanThroughMonth, 3);
  // Another user's data folder: the tables hold the other user's deposits.
  st.settings.DataFolder = folder + "other/";
  Statement("");
  EXPECT_EQ(st.statement.ScanFromMonth, 0);
  EXPECT_EQ(st.statement.ScanThroughMonth, 0);
}
