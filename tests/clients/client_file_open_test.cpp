/*
 * Opens client files in a temporary folder with a scripted screen, and checks the working lines,
 * the files written back and the questions asked. CurrentClientFile and the mode decide what is
 * opened; the lines are read into EditLines, gaps are filled or asked about, the edit screen
 * callback runs, and the result is saved. Settings take the same path under their own sub-mode.
 * The last two tests drive the reading steps alone, one with a loader that fails on demand and one
 * with lines made in memory.
 */
#include "clients/client_file_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "platform/files.h"
#include "statements/statement_engine.h"
#include "support/client_parts.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Escape;
using testing_support::Typed;
using Lines = std::map<int, std::string>;

const std::string kDateQuestion = "Enter a date preceding the first visit of this Client (mm/dd/yyyy)";

class OpenClientFileTest : public ::testing::Test {
 protected:
  AppState st;
  testing_support::ScriptedScreen screen;
  testing_support::TempFolder temp{"kevra_open"};
  std::vector<int16_t> screensShown;  // sub-modes the File Edit Screen was shown for
  int16_t subMode = 0, passThrough = 0, spare = 0, answerCode = 0;

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.settings.DataFolder = temp.path();
    st.settings.ProgramFolder = temp.path();
    st.settings.UserData[27] = "90";
    st.settings.UserData[59] = "Group@$55";
    clients::LoadClientListLines(st, st.clients, {"Evans, Paul\\EVAP", "EVAP", "Smith, John\\SMITJ", "SMITJ"});
    // Stands in for the edit screen and returns at once, so the lines are saved as they were read
    // and filled, unless a test puts in a callback that edits them.
    st.editor.RunFileEditScreen = [this](int16_t sub) { screensShown.push_back(sub); };
  }
  void Open(int16_t mode) {
    int16_t s6 = 0, s7 = 0;
    clients::OpenClientFile(testing_support::NameEntryPartsOf(st), st.sync, st.claimForm, mode, subMode, passThrough,
                            spare, answerCode, s6, s7);
  }
  // Line numbers count from 1 and must not go beyond count, since they index the vector directly.
  // Lines left out are written empty.
  void WriteFile(const std::string& name, int count, const Lines& lines) {
    std::vector<std::string> text(static_cast<size_t>(count));
    for (const auto& [n, v] : lines) text[static_cast<size_t>(n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(temp.path() + name, text));
  }
  std::vector<std::string> Stored(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(temp.path() + name, lines)) << name;
    return lines;
  }
  size_t DateQuestions() const {
    size_t n = 0;
    for (const auto& d : screen.dialogsAsked) n += d.line2 == kDateQuestion;
    return n;
  }
};

TEST_F(OpenClientFileTest, AGroupAndAnEscapedChoiceReadNothing) {
  st.editor.EditLines[1] = "kept";
  st.clients.CurrentClientFile = "GP:FAMILY";
  Open(clients::kOpenCheckCurrent);
  EXPECT_TRUE(screen.dialogsAsked.empty());

  // Mode 5 lets the user choose; the empty slot's question is escaped.
  st.clients.CurrentClientFile = "SMITJ.pat";
  screen.dialogAnswers = {Escape()};
  Open(clients::kOpenChooseRecord);
  EXPECT_EQ(st.clients.CurrentClientFile, "");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.editor.EditLines[1], "kept");
  EXPECT_TRUE(screensShown.empty());
}

TEST_F(OpenClientFileTest, ACancelledEntryOpensTheFileOfItsCode) {
  WriteFile("EVAP.pat", 189, {{1, "Paul Evans"}, {11, "04/30/10"}, {14, "Evans, Paul"}, {16, "4/30/2010"}, {38, "80"},
                              {189, " 1 2 3"}});
  // The code in front of the slash names the file to open, and CurrentClientFile is rewritten to
  // match.
  st.clients.CurrentClientFile = "EVAP/C";
  subMode = 0;
  Open(clients::kOpenWithSubMode);
  EXPECT_EQ(st.clients.CurrentClientFile, "EVAP.pat");
  EXPECT_EQ(st.editor.EditLines[1], "Paul Evans");
  EXPECT_EQ(st.editor.EditLines[0], " 1 2 3");
  EXPECT_EQ(st.editor.EditLines[112], "");  // settings line 60 has no default fee
  EXPECT_EQ(st.editor.EditLines[111], "55");
  EXPECT_EQ(screensShown, std::vector<int16_t>{0});
  EXPECT_EQ(st.record.ClientLines[1], "Paul Evans");  // the save copies the working lines
  EXPECT_EQ(Stored("EVAP.pat").size(), 189u);
  EXPECT_EQ(answerCode, 0);
}

TEST_F(OpenClientFileTest, AMissingFileIsOfferedToTheInterview) {
  struct Case {
    const char* what;
    // Answers are used in this order. The X case needs two, because an unknown key beeps and
    // brings the question up again, while N, Enter, an empty answer and Escape all mean no.
    std::vector<testing_support::DialogAnswer> answers;
    bool created;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"No", {{"N", 0, 3}}, false, 0},
      {"lower-case no", {{"n", 0, 3}}, false, 0},
      {"Enter", {{"", 13, 13}}, false, 0},
      {"an empty answer", {{"", 0, 3}}, false, 0},
      {"Escape", {Escape()}, false, 0},
      {"another key asks again", {{"X", 0, 3}, {"N", 0, 3}}, false, 1},
      // Yes runs the interview of the listed entry: balance, street, city.
      {"Yes", {{"Y", 0, 3}, Typed("0"), Typed("1 Elm St"), Typed("Salem, MA 01970"), Typed("01/02/2010")}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(temp.path() + "SMITJ.pat");
    screen.dialogsAsked.clear();
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    screen.inputAnswers = {"01/03/2010"};
    screen.beeps = 0;
    screensShown.clear();
    st.editor.EditLines.assign(3002, "");
    st.editor.EditLines[5] = "untouched";
    st.clients.CurrentClientFile = "SMITJ.pat";
    st.clients.CurrentCode = "SMITJ";
    subMode = 0;
    Open(clients::kOpenWithSubMode);
    ASSERT_GE(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line3, "No data file for SMITJ has been found.");
    EXPECT_EQ(screen.dialogsAsked[0].line2, "Do you wish to create a data file for this Client? (Y/N)");
    EXPECT_EQ(screen.beeps, c.beeps);
    EXPECT_EQ(platform::FileExists(temp.path() + "SMITJ.pat"), c.created);
    if (!c.created) {
      EXPECT_EQ(st.editor.EditLines[5], "untouched");
      EXPECT_TRUE(screensShown.empty());
    } else {
      EXPECT_EQ(screensShown, std::vector<int16_t>{0});
      EXPECT_EQ(st.editor.EditLines[2], "1 Elm St");
    }
  }
}

TEST_F(OpenClientFileTest, TheClaimFormTakesTheScreensPlaceWhenAsked) {
  WriteFile("EVAP.pat", 189, {{1, "Paul Evans"}, {11, "04/30/10"}, {14, "Evans, Paul"}, {16, "4/30/2010"}, {38, "80"}});
  for (int16_t onClaimForm : {0, 1}) {
    SCOPED_TRACE(onClaimForm);
    screensShown.clear();
    int formsShown = 0;
    // The callback holds a reference to this round's counter, so it has to be set again in each
    // round before Open.
    st.claimForm.RunClaimForm = [&formsShown] { ++formsShown; };
    st.main.ClaimFormInfoMode = onClaimForm;
    st.clients.CurrentClientFile = "EVAP.pat";
    Open(clients::kOpenCheckCurrent);
    EXPECT_EQ(formsShown, onClaimForm);
    EXPECT_EQ(screensShown.size(), onClaimForm == 1 ? 0u : 1u);
  }
}

TEST_F(OpenClientFileTest, AnUnlistedCodeIsAskedToBeAdded) {
  st.clients.CurrentClientFile = "NOONE.pat";
  st.clients.CurrentCode = "NOONE";
  // An answer of no ends it at one question; the offer to create a data file does not follow.
  screen.dialogAnswers = {{"N", 0, 3}};
  Open(clients::kOpenWithSubMode);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2,
            "NOONE is also not on your Client list.  Do you wish to add this Client?");
}

TEST_F(OpenClientFileTest, AShortHeaderBecomesANewRecord) {
  struct Case {
    const char* what;
    int count;
    std::string line16;
    bool asked;
  };
  for (const Case& c : std::vector<Case>{
           {"12 lines", 12, "", true}, {"18 lines, date 0", 18, "0", true}, {"18 lines, a date", 18, "1/2/2010", false}}) {
    SCOPED_TRACE(c.what);
    // The title would be cleared by a preparation that did not see line 17 at "0".
    Lines lines = {{1, "John Smith"}, {4, "Mr."}};
    if (!c.asked) lines[11] = "01/01/10";
    if (c.count >= 16) lines[16] = c.line16;
    WriteFile("SMITJ.pat", c.count, lines);
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {Typed("3/4/2009")};
    st.clients.CurrentClientFile = "SMITJ.pat";
    Open(clients::kOpenCheckCurrent);
    const auto& el = st.editor.EditLines;
    EXPECT_EQ(DateQuestions(), c.asked ? 1u : 0u);
    EXPECT_EQ(el[4], "Mr.");
    EXPECT_EQ(el[38], "90");  // the practice's standard fee: the full default filling ran
    if (c.asked) {
      EXPECT_EQ(el[11], "3/4/2009");
      EXPECT_EQ(el[16], "3/4/2009");
    } else {
      EXPECT_EQ(el[16], "1/2/2010");
    }
    EXPECT_EQ(Stored("SMITJ.pat")[15], c.asked ? "3/4/2009" : "1/2/2010");  // line 16 of the file
  }
}

TEST_F(OpenClientFileTest, TheOlderLayoutGetsItsDateInOneLine) {
  WriteFile("SMITJ.pat", 111, {{1, "John Smith"}, {11, "6"}, {12, "30"}, {13, "98"}, {38, "80"}, {111, " 1 5"}});
  st.clients.CurrentClientFile = "SMITJ.pat";
  Open(clients::kOpenCheckCurrent);
  const auto& el = st.editor.EditLines;
  EXPECT_EQ(el[11], "06/30/98");
  EXPECT_EQ(el[12], "");
  EXPECT_EQ(el[13], "Misc. Info #2!");
  EXPECT_EQ(el[0], " 1 5");
  EXPECT_EQ(el[111], "55");
  const auto stored = Stored("SMITJ.pat");
  ASSERT_EQ(stored.size(), 189u);
  EXPECT_EQ(stored[10], "06/30/98");
  EXPECT_EQ(stored[188], " 1 5");
  EXPECT_EQ(st.statement.Year, 1998);
}

// With the engine mark set, the edited lines go into the record on either answer, and only Y also
// writes the file. No file is there at the start of a round, so finding one proves the save.
TEST_F(OpenClientFileTest, DuringAStatementNoKeepsTheChangesForItOnly) {
  for (const std::string answer : {"N", "Y"}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove(temp.path() + "SMITJ.pat");
    st.statement.EngineMark = "!";
    st.clients.CurrentClientFile = "SMITJ.pat";
    st.record.ClientLines.assign(190, "");
    st.record.ClientLines[1] = "John Smith";
    st.editor.EditLines.assign(3002, "");
    for (int n : {1, 11, 14, 16}) st.editor.EditLines[static_cast<size_t>(n)] = st.record.ClientLines[static_cast<size_t>(n)];
    st.editor.EditLines[1] = "John Smith";
    st.editor.EditLines[11] = "04/30/10";
    st.editor.EditLines[15] = "12.345";
    st.editor.EditLines[22] = "555-1234";  // the edit made on the screen
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {{"X", 0, 3}, {answer, 0, 3}};
    Open(clients::kOpenCheckCurrent);
    EXPECT_EQ(screen.dialogsAsked.size(), 2u);  // any other answer asks again
    EXPECT_EQ(screen.dialogsAsked.back().line2, "Do you wish to save these changes for the future? (Y/N) ");
    EXPECT_EQ(st.record.ClientLines[22], "555-1234");
    EXPECT_EQ(platform::FileExists(temp.path() + "SMITJ.pat"), answer == "Y");
    if (answer == "Y") {
      EXPECT_EQ(st.record.ClientLines[15], " 12.35");  // the derived balance, rounded to cents
      EXPECT_DOUBLE_EQ(st.statement.Balance, 12.35);
    }
  }
}

TEST_F(OpenClientFileTest, ARecordBuiltWithoutReadingAsksForTheDateOnce) {
  st.SetFileErrorNumber(clients::kBuildNewRecord);
  st.clients.CurrentClientFile = "NEWC.pat";
  st.editor.EditLines[40] = "stale";
  screen.dialogAnswers = {Typed("5/6/2011")};
  Open(clients::kOpenCheckCurrent);
  EXPECT_EQ(DateQuestions(), 1u);
  EXPECT_EQ(st.editor.EditLines[16], "5/6/2011");
  EXPECT_EQ(st.editor.EditLines[40], "");
  EXPECT_EQ(st.editor.EditLines[38], "90");
  EXPECT_EQ(st.statement.Month, 5);
  EXPECT_EQ(st.statement.Day, 6);
}

TEST_F(OpenClientFileTest, ANameThatCannotBeAFileNameOpensNothing) {
  // The four names contain a path to the parent folder, a colon, a backslash and a control
  // character. Each is refused with one dialog, and the edit screen is not shown.
  for (const std::string& name : std::vector<std::string>{"../ESCAPE.pat", "A:B.pat", "SUB\\X.pat",
                                                          std::string("BAD") + '\x01' + ".pat"}) {
    SCOPED_TRACE(name);
    screen.dialogsAsked.clear();
    st.clients.CurrentClientFile = name;
    Open(clients::kOpenCheckCurrent);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_NE(screen.DialogText(0).find("cannot be a file name"), std::string::npos);
    EXPECT_EQ(st.FileError, 1);
    EXPECT_TRUE(screensShown.empty());
  }
}

TEST_F(OpenClientFileTest, AnInsurerFileReadsToLineTwentyWithLineThirteenEmptied) {
  Lines lines;
  for (int n = 1; n <= 25; ++n) lines[n] = "L" + std::to_string(n);
  WriteFile("@BLUEC.pat", 25, lines);
  st.clients.CurrentClientFile = "@BLUEC.pat";
  st.settings.ClientTerm = "Patient";
  st.record.FieldPrompts[1][0] = "          Patient's name";
  Open(clients::kOpenCheckCurrent);
  const auto& el = st.editor.EditLines;
  EXPECT_EQ(el[12], "L12");
  EXPECT_EQ(el[13], "");
  EXPECT_EQ(el[19], "L19");
  EXPECT_EQ(el[20], "");
  EXPECT_EQ(DateQuestions(), 0u);
  // The prompt starts with ten blanks; the client word after them gives way to nine characters for
  // the insurer.
  EXPECT_EQ(st.record.FieldPrompts[1][0].substr(10, 9), "Ins Co's ");
}

TEST_F(OpenClientFileTest, TheSettingsSubModeAppliesAndSavesTheSettings) {
  st.sync.SyncMode = 1;
  st.security.SecurityLevel = 2;
  st.security.PasswordDigest = 4321;
  st.settings.UserData[67] = "a,1,2,user,/palm,1,s7,2 4321,";
  st.settings.UserData[0] = "/data";
  // The screen edits line 67 (sync switched off, and a security field typed as well) and
  // line 43.
  st.editor.RunFileEditScreen = [this](int16_t sub) {
    screensShown.push_back(sub);
    st.editor.EditLines[67] = "a,1,2,new,/palm2,7,s7,0 0,";
    st.editor.EditLines[43] = "1";
    st.editor.EditLines[65] = "$Thanks";
  };
  Open(6);
  EXPECT_EQ(subMode, 1);
  EXPECT_EQ(screensShown, std::vector<int16_t>{1});
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_EQ(st.settings.HandheldUser, "new");
  EXPECT_EQ(st.settings.PalmFolder, "/palm2");
  EXPECT_EQ(st.settings.SyncTransferChoice, "7");
  EXPECT_EQ(st.security.SecurityLevel, 2);
  EXPECT_EQ(st.security.PasswordDigest, 4321);
  const std::string& line67 = st.settings.UserData[67];
  EXPECT_NE(line67.find(",new,/palm2,7,s7,"), std::string::npos) << line67;
  EXPECT_EQ(line67.find("0 0"), std::string::npos) << line67;
  EXPECT_EQ(st.settings.UserData[65], "Thanks");
  EXPECT_EQ(st.settings.ClientTerm, "Patient");
  // A data folder without a final slash gets one.
  EXPECT_EQ(st.settings.UserData[0], "/data/");
  EXPECT_TRUE(platform::FileExists(temp.path() + "Userdata.kvr"));
}

TEST_F(OpenClientFileTest, SettingsLeftAloneOnTheScreenStayAsTheyWere) {
  st.settings.UserData[1] = "Dr. Ann Lee";
  st.settings.UserData[27] = "90";
  // With no callback set, the settings go to the working lines and come back unedited, so a
  // difference could only come from the transfer itself.
  st.editor.RunFileEditScreen = nullptr;  // nothing shown, nothing typed
  Open(6);
  EXPECT_EQ(st.settings.UserData[1], "Dr. Ann Lee");
  EXPECT_EQ(st.settings.UserData[27], "90");
}

TEST_F(OpenClientFileTest, TheEngineModesReachTheRecordCheck) {
  // Mode 8 applies the working lines without a screen; the other record-editor modes open.
  st.editor.FileEditMode = 1;
  st.editor.EditLines[1] = "Dr. Lee";
  int16_t mode = 8;
  statements::ProcessClientData(st, mode);
  EXPECT_EQ(st.editor.FileEditMode, 0);
  EXPECT_EQ(st.settings.UserData[1], "Dr. Lee");
  EXPECT_TRUE(screensShown.empty());

  st.statement.EngineAnswerCode = 7;
  st.clients.CurrentClientFile = "SMITJ.pat";
  st.clients.CurrentCode = "SMITJ";
  screen.dialogAnswers = {{"N", 0, 3}};
  mode = 2;
  statements::ProcessClientData(st, mode);
  // The client's file does not exist, so mode 2 leads to the question about creating it.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].code, 7);  // the engine's answer-code word goes in as the code

  for (int16_t other : {0, 1, 3, 4, 11, 99}) EXPECT_FALSE(statements::IsRecordEditorMode(other)) << other;
}

// A disk that is not ready is tried again five times without a question, and the sixth failure is
// reported. The missing path and the lack of paper put a question: Retry leads to another attempt,
// Cancel ends it. The permission error ends at once. A failed read sets FileError and leaves the
// lines empty.
TEST(ReadLinesForCheck, RetriesAndReportsReadErrors) {
  struct Case {
    const char* what;
    std::vector<int> errors;  // the errors of the attempts before one that reads
    std::vector<int> answers; // the answers to "Out of paper!" / "Path not Found!"
    bool read;
    int attempts;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"disk not ready five times", std::vector<int>(5, platform::kErrDiskNotReady), {}, true, 6, ""},
      {"disk not ready six times", std::vector<int>(6, platform::kErrDiskNotReady), {}, false, 6, "error # 71 in line # 11"},
      {"path not found, retried", {platform::kErrPathNotFound}, {frame::kAnswerRetry}, true, 2, "Path not Found!"},
      {"out of paper, cancelled", {platform::kErrOutOfPaper}, {frame::kAnswerCancel}, false, 1, "Out of paper!"},
      {"another error", {platform::kErrPermissionDenied}, {}, false, 1, "error # 70 in line # 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    screen.messageAnswers.assign(c.answers.begin(), c.answers.end());
    int attempts = 0;
    const clients::ClientFileLoader load = [&](std::vector<std::string>& lines) {
      // Attempt k fails with error k, and once the list is used up the load succeeds. With six
      // errors a seventh attempt would therefore read, so the expected failure proves the limit.
      const size_t k = static_cast<size_t>(attempts++);
      if (k < c.errors.size()) return platform::IoStatus::Fail(c.errors[k], "failed");
      lines = {"John Smith"};
      return platform::IoStatus::Ok();
    };
    std::vector<std::string> lines;
    int16_t answerCode = 0;
    EXPECT_EQ(clients::ReadLinesForCheck(st, load, lines, answerCode), c.read);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(lines.empty(), !c.read);
    EXPECT_EQ(st.FileError, c.read ? 0 : 1);
    if (c.message.empty()) {
      EXPECT_TRUE(screen.messagesShown.empty());
    } else {
      ASSERT_FALSE(screen.messagesShown.empty());
      EXPECT_EQ(screen.messagesShown[0].text, c.message);
    }
    if (!c.answers.empty()) {
      EXPECT_EQ(answerCode, c.answers.back());
    }
  }
}

// The result is the number of the line where reading stopped: one past the end for a 12-line file,
// 20 for the long insurer file, at most 189 for a client. In client files of 111 lines or more the
// last line read goes to index 0; the 12-line file and the insurers get an empty index 0. Sub-mode
// 2 has none of these limits: 200 lines give 201, and index 0 is left alone.
TEST(ReadCheckedLines, FollowsTheClientFileRules) {
  auto numbered = [](int count) {
    std::vector<std::string> v;
    for (int n = 1; n <= count; ++n) v.push_back("L" + std::to_string(n));
    return v;
  };
  struct Case {
    int count;
    bool insurer;
    int16_t subMode;
    int wantN;
    std::string want0;
  };
  for (const Case& c : std::vector<Case>{{12, false, 0, 13, ""},
                                         {111, false, 0, 111, "L111"},
                                         {150, false, 0, 150, "L150"},
                                         {189, false, 0, 189, "L189"},
                                         {195, false, 0, 189, "L189"},
                                         {25, true, 0, 20, ""},
                                         {12, true, 0, 13, ""},
                                         {200, false, 2, 201, "x"}}) {
    SCOPED_TRACE(c.count);
    // Filling with x tells a line that was emptied from one that was not touched.
    std::vector<std::string> el(3002, "x");
    EXPECT_EQ(clients::ReadCheckedLines(numbered(c.count), c.insurer, c.subMode, el), c.wantN);
    EXPECT_EQ(el[0], c.want0);
    if (c.subMode == 2) {
      EXPECT_EQ(el[200], "L200");
    }
    if (c.count == 111) {
      EXPECT_EQ(el[111], "");
    }
    if (c.insurer) {
      EXPECT_EQ(el[13], "");
    }
  }
}

}  // namespace
