/*
 * Checks the scripted demonstration, from reading its key file to running it on a copied data
 * folder. DemoScript hands out the file's lines in order, and DialogDemoStep takes one line and
 * turns it into a posted key, a menu command, typed text, a pause or a prompt; its result tells
 * the dialog whether to go on, end its cycle or end the program. Around this, StartDemonstration
 * points the settings at a copy of the sample data, and EndDemonstration deletes the copy and puts
 * the user's folders back. The steps share AppState, above all DemoMode, PendingKey and
 * EndRequested.
 */
#include "frame/demo_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_state.h"
#include "base/text_tables.h"
#include "frame/settings_file.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using frame::DemoStep;

using testing_support::TempFolder;

// Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the bytes are on disk before the caller opens the file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(DemoScriptFile, ReadsLinesInOrderAndStopsAtTheEnd) {
  TempFolder dir;
  // The content mixes CR LF with a bare LF, holds an empty line and ends without a line end. The
  // empty line must come back as a line of its own, since to the demonstration it means Enter.
  WriteFile(dir.path() + "DEMOKEYS", "#0\r\n~Smith\n\r\ny");
  frame::DemoScript s;
  ASSERT_TRUE(s.Open(dir.path() + "Demokeys"));  // found whatever its letter case
  std::string line;
  const std::vector<std::string> expected = {"#0", "~Smith", "", "y"};
  for (const std::string& e : expected) {
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, e);
  }
  EXPECT_FALSE(s.ReadLine(line));
  EXPECT_TRUE(s.AtEnd());
  EXPECT_FALSE(frame::DemoScript().Open(dir.path() + "missing"));
}

// One script line with the user's scripted replies and the state expected afterwards. The
// answerText of a row counts only when answerBox is true; without a box the text must stay as it
// was.
struct LineCase {
  const char* name;
  std::string line;
  bool answerBox;
  std::vector<int> messageAnswers;      // pause messages
  std::vector<std::string> inputAnswers;  // prompt boxes
  DemoStep step;
  int16_t pendingKey, firstKey, demoMode;
  size_t pauses, prompts;
  std::string answerText;
  int16_t pendingCommand;
  // 9 is the value set before the step, so a 9 here means the step must leave that flag alone.
  std::vector<int16_t> flags;  // members 1..4
  int promptHeight;
  std::string promptText;
};

TEST(DemoScriptStep, TableOfLines) {
  const int ok = frame::kAnswerOk, cancel = frame::kAnswerCancel;
  // The form of the line decides what happens. A number sign is followed by a key code, or by 321,
  // 322, 323 or 335 for a menu step; a tilde types the rest of the line; one or two characters
  // post the first one, so 3x posts 51, the code of 3; longer text is shown as a prompt. Prompt
  // text for a numbered step starts at the fifth character, which is why its leading space is
  // kept. An empty reply to a prompt ends the program before any key is posted, whereas Cancel at
  // a pause leaves the 13 already posted.
  const std::vector<LineCase> cases = {
      {"#0 lets the user answer", "#0", false, {}, {}, DemoStep::kEndCycle, 0, 0, -1, 0, 0, "", 0, {9, 9, 9, 9}, 0, ""},
      {"#13 posts Enter", "#13", false, {}, {}, DemoStep::kGoOn, 13, 0, 1, 0, 0, "", 0, {9, 9, 9, 9}, 0, ""},
      {"# number rounded", "#40.4", false, {}, {}, DemoStep::kGoOn, 40, 0, 1, 0, 0, "", 0, {9, 9, 9, 9}, 0, ""},
      {"#321", "#321", false, {}, {}, DemoStep::kGoOn, 13, 0, 1, 0, 0, "", 502, {1, 0, 1, 0}, 0, ""},
      {"#322 (prompt from the fifth character)", "#322 Statements next", false, {}, {"go"}, DemoStep::kGoOn, 13, 0, 1, 0, 1, "", 515, {0, 0, 0, 0}, 100, " Statements next"},
      {"#322 empty reply ends", "#322 Statements", false, {}, {""}, DemoStep::kEndProgram, 0, 0, 1, 0, 1, "", 0, {9, 9, 9, 9}, 100, " Statements"},
      {"#323", "#323", false, {}, {}, DemoStep::kGoOn, 13, 0, 1, 0, 0, "", 503, {1, 0, 9, 0}, 0, ""},
      {"#335", "#335 The Print menu", false, {}, {"ok"}, DemoStep::kGoOn, 13, 0, 1, 0, 1, "", 0, {9, 9, 9, 9}, 2200, " The Print menu"},
      {"~ types into the answer box", "~Smith", true, {ok}, {}, DemoStep::kGoOn, 13, 0, 1, 1, 0, "Smith", 0, {9, 9, 9, 9}, 0, ""},
      {"~ without an answer box", "~Smith", false, {ok}, {}, DemoStep::kGoOn, 13, 0, 1, 1, 0, "old", 0, {9, 9, 9, 9}, 0, ""},
      {"~ then Cancel ends", "~Smith", true, {cancel}, {}, DemoStep::kEndProgram, 13, 0, 1, 1, 0, "Smith", 0, {9, 9, 9, 9}, 0, ""},
      {"~ keeps 80 characters", "~" + std::string(90, 'n'), true, {ok}, {}, DemoStep::kGoOn, 13, 0, 1, 1, 0, std::string(80, 'n'), 0, {9, 9, 9, 9}, 0, ""},
      {"empty line is Enter", "", false, {ok}, {}, DemoStep::kGoOn, 13, 13, 1, 1, 0, "old", 0, {9, 9, 9, 9}, 0, ""},
      {"empty line, Cancel", "", false, {cancel}, {}, DemoStep::kEndProgram, 13, 13, 1, 1, 0, "old", 0, {9, 9, 9, 9}, 0, ""},
      {"y posts 121", "y", false, {}, {}, DemoStep::kGoOn, 121, 121, 1, 0, 0, "old", 0, {9, 9, 9, 9}, 0, ""},
      {"two characters: the first", "3x", false, {}, {}, DemoStep::kGoOn, 51, 51, 1, 0, 0, "old", 0, {9, 9, 9, 9}, 0, ""},
      {"a longer line is a prompt", "Now the calendar", false, {}, {"x"}, DemoStep::kGoOn, 13, 13, 1, 0, 1, "old", 0, {9, 9, 9, 9}, 100, "Now the calendar"},
      {"a prompt with an empty reply ends", "Now the calendar", false, {}, {""}, DemoStep::kEndProgram, 0, 0, 1, 0, 1, "old", 0, {9, 9, 9, 9}, 100, "Now the calendar"},
  };
  // Each row gets its own folder, state and screen, so no posted key or flag carries over to the
  // next row.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteFile(dir.path() + "Demokeys", c.line + "\r\n");
    AppState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    for (int a : c.messageAnswers) screen.messageAnswers.push_back(a);
    for (const std::string& a : c.inputAnswers) screen.inputAnswers.push_back(a);
    // 1 means the demonstration is running. The line #0 changes it to -1, and a script that has
    // run out changes it to 0.
    st.dialog.DemoMode = 1;
    st.main.DemoPromptLeft = 700;
    for (int i = 1; i <= 4; ++i) st.main.SetReportFlag(i, 9);
    ASSERT_TRUE(st.dialog.Script.Open(dir.path() + "Demokeys"));
    std::string text = "old";
    // Starts at 0 because only lines that stand for a plain key or a prompt fill in the first key;
    // the number sign and tilde lines leave it.
    int16_t first = 0;
    frame::DemoBoxContext box;
    box.answerBoxShown = c.answerBox;
    box.answerText = &text;
    box.firstKey = &first;
    int menuShown = 0;
    // Counts only the calls that switch the menu on, so switching it off again does not disturb
    // the expected count of 1.
    box.showPrintMenu = [&](bool on) { menuShown += on ? 1 : 0; };
    DemoStep step = frame::DialogDemoStep(st, box);
    EXPECT_EQ(step, c.step);
    // The returned step and the program-wide flag must agree, since code outside the dialog can
    // see only the flag.
    EXPECT_EQ(st.input.EndRequested, c.step == DemoStep::kEndProgram);
    EXPECT_EQ(st.input.PendingKey, c.pendingKey);
    EXPECT_EQ(first, c.firstKey);
    EXPECT_EQ(st.dialog.DemoMode, c.demoMode);
    ASSERT_EQ(screen.messagesShown.size(), c.pauses);
    for (const auto& m : screen.messagesShown) {
      EXPECT_EQ(m.text, "Press <ENTER> or click <OK> to continue.");
      EXPECT_EQ(m.title, "Automated KEVRA Demo");
      EXPECT_EQ(m.buttons, frame::kMbOkCancel);
    }
    ASSERT_EQ(screen.inputsAsked.size(), c.prompts);
    if (c.prompts) {
      EXPECT_EQ(screen.inputsAsked[0].prompt, c.promptText);
      EXPECT_EQ(screen.inputsAsked[0].title, "Automated KEVRA Demo");
      EXPECT_EQ(screen.inputsAsked[0].defaultText, "Press ENTER or click OK to Continue.");
      EXPECT_EQ(screen.inputsAsked[0].x, 700);
      EXPECT_EQ(screen.inputsAsked[0].y, c.promptHeight);
    }
    EXPECT_EQ(text, c.answerBox ? c.answerText : std::string("old"));
    EXPECT_EQ(st.input.PendingCommand, c.pendingCommand);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(st.main.ReportFlags[i], c.flags[i - 1]) << "member " << i;
    EXPECT_EQ(menuShown, c.line.rfind("#335", 0) == 0 ? 1 : 0);
    EXPECT_EQ(screen.unexpected, 0);
  }
}

// Once the program is ending, no reader shows another step: the boxes answer as Cancel.
TEST(DemoScriptStep, AnEndingProgramShowsNoMoreBoxes) {
  TempFolder dir;
  WriteFile(dir.path() + "Demokeys", "A step that is not to be shown.\r\n\r\n");
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  ASSERT_TRUE(st.dialog.Script.Open(dir.path() + "Demokeys"));
  st.dialog.DemoMode = 1;
  // The end is requested while the script still holds an unread line, so the absence of boxes is
  // due to this request and not to an exhausted script.
  st.input.RequestEnd();
  EXPECT_FALSE(frame::DemoPrompt(st, "a prompt", 100));
  EXPECT_FALSE(frame::DemoPause(st));
  frame::DemoBoxContext box;
  EXPECT_EQ(frame::DialogDemoStep(st, box), DemoStep::kEndProgram);
  EXPECT_TRUE(screen.inputsAsked.empty());
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(screen.unexpected, 0);
}

// No script is opened, which counts as having run out. The dialog goes on with no key posted and
// the user answers it, while the program itself keeps running.
TEST(DemoScriptStep, RunningOutHandsTheBoxToTheUser) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  st.dialog.DemoMode = 1;
  frame::DemoBoxContext box;
  EXPECT_EQ(frame::DialogDemoStep(st, box), DemoStep::kGoOn);
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_EQ(st.input.PendingKey, 0);
  EXPECT_FALSE(st.input.EndRequested);
}

// Three separate folders let the checks tell the sample, the user's data and the copy apart. A
// file that exists only in the sample must turn up in the copy, and deleting it there must not
// reach the sample.
TEST(Demonstration, RunsOnACopyAndLeavesTheUsersDataAlone) {
  TempFolder program, sample, user;
  WriteFile(program.path() + "Demokeys", "#0\r\n");
  WriteFile(sample.path() + "SMITH.PAT", "sample line\r\n");
  WriteFile(user.path() + "JONES.PAT", "user's own\r\n");
  AppState st;
  st.settings.ProgramFolder = program.path();
  st.settings.DataFolder = user.path();
  st.settings.NotesFolder = user.path();
  st.settings.UserData[0] = user.path();
  std::string message;
  ASSERT_TRUE(frame::StartDemonstration(st, sample.path(), &message)) << message;
  // The path is taken now because the folder is looked for again by name after EndDemonstration
  // has removed it.
  const std::string copy = st.dialog.DemoFolder;
  EXPECT_EQ(st.settings.DataFolder, copy);
  EXPECT_EQ(st.settings.NotesFolder, copy);
  EXPECT_NE(copy, user.path());
  EXPECT_NE(copy, sample.path());
  EXPECT_TRUE(platform::FileExists(copy + "SMITH.PAT"));
  EXPECT_EQ(st.dialog.DemoMode, 1);
  EXPECT_TRUE(st.dialog.Script.IsOpen());
  // What the demonstration does to its files stays in the copy.
  ASSERT_TRUE(platform::RemoveFile(copy + "SMITH.PAT"));
  // A second start has to fail before it saves the current folders. They already point at the
  // copy, and saving them would lose the user's own folders for the restore below.
  EXPECT_FALSE(frame::StartDemonstration(st, sample.path(), &message));  // one at a time

  frame::EndDemonstration(st);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(st.settings.DataFolder, user.path());
  EXPECT_EQ(st.settings.UserData[0], user.path());
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_FALSE(st.dialog.Script.IsOpen());
  EXPECT_TRUE(platform::FileExists(sample.path() + "SMITH.PAT"));
  EXPECT_TRUE(platform::FileExists(user.path() + "JONES.PAT"));
}

// The calendar's loop reads the settings again when it starts; a run that then wrote the
// user's client and deposit files would break the promise of working on a copy.
TEST(Demonstration, ReadingTheSettingsAgainKeepsTheCopy) {
  // The settings file on disk names the user's folder throughout; only the settings in memory are
  // redirected. LoadUserData therefore has to put the copy's path back over what it has just read
  // for as long as the demonstration runs.
  TempFolder program, sample, user;
  WriteFile(program.path() + "Demokeys", "#0\r\n");
  WriteFile(sample.path() + "SMITH.PAT", "sample line\r\n");
  std::vector<std::string> settings(71, "");
  settings[11] = user.path();  // line 12: the data folder
  settings[55] = user.path();  // line 56: the notes folder
  ASSERT_TRUE(platform::WriteTextLines(program.path() + "Userdata.kvr", settings));
  testing_support::ScriptedScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = program.path();
  base::InitTextTables(st.tables);
  int16_t mode = frame::kLoadLoopStart;
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  ASSERT_EQ(st.settings.DataFolder, user.path());
  std::string message;
  ASSERT_TRUE(frame::StartDemonstration(st, sample.path(), &message)) << message;
  const std::string copy = st.dialog.DemoFolder;
  // Both kinds of reading are tried, and UserData[0] is checked along with the two folder fields
  // because it holds a data path too.
  for (int16_t again : {frame::kLoadLoopStart, frame::kLoadOpeningScreen}) {
    mode = again;
    ASSERT_TRUE(frame::LoadUserData(st, mode));
    EXPECT_EQ(st.settings.DataFolder, copy) << "mode " << again;
    EXPECT_EQ(st.settings.NotesFolder, copy) << "mode " << again;
    EXPECT_EQ(st.settings.UserData[0], copy) << "mode " << again;
  }
  frame::EndDemonstration(st);
  EXPECT_EQ(st.settings.DataFolder, user.path());
  // One more reading after the end shows that the redirection has stopped and that the file still
  // names the user's folders.
  mode = frame::kLoadLoopStart;
  ASSERT_TRUE(frame::LoadUserData(st, mode));
  EXPECT_EQ(st.settings.DataFolder, user.path());
  EXPECT_EQ(st.settings.NotesFolder, user.path());
}

// The sample folder is fine but the program folder has no key file. The start must then report the
// missing file by name and leave the data folder, DemoMode and DemoFolder as they were, so the
// caller has nothing to undo.
TEST(Demonstration, FailsCleanlyWithoutAScript) {
  TempFolder program, sample;
  WriteFile(sample.path() + "SMITH.PAT", "x\r\n");
  AppState st;
  st.settings.ProgramFolder = program.path();
  st.settings.DataFolder = "/keep/";
  std::string message;
  EXPECT_FALSE(frame::StartDemonstration(st, sample.path(), &message));
  EXPECT_NE(message.find("Demokeys"), std::string::npos);
  EXPECT_EQ(st.settings.DataFolder, "/keep/");
  EXPECT_EQ(st.dialog.DemoMode, 0);
  EXPECT_TRUE(st.dialog.DemoFolder.empty());
  EXPECT_FALSE(frame::StartDemonstration(st, program.path() + "none", &message));
}

}  // namespace
