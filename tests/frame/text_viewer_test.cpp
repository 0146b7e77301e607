/*
 * Tests the viewer's logic without a window: the tests open a viewer, change its text member as a
 * user would, and check the file bytes, the dialogs asked and the shared state. Mode, file choice
 * and client name in that state decide which file Open takes, so they are set before it. Load
 * brings existing notes into the text, while Save and Append carry the text back to disk. Dialog
 * answers have to be queued before the call that asks. Ending the viewer shows as TextEditDirty
 * going to 1, which a test must clear before it opens another one.
 */
#include "frame/text_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app_state.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "platform/recording_printer.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DialogAnswer;
using testing_support::ScriptedScreen;

DialogAnswer Yes() { return {"Y", 0, 0}; }
DialogAnswer No() { return {"N", 0, 0}; }
// Character 27 is Escape, and the last number repeats its code; the viewer takes this answer as a
// wish to stay.
DialogAnswer Cancel() { return {std::string(1, '\x1b'), 1, 27}; }
DialogAnswer Ok() { return {std::string(1, '\r'), 0, 1}; }

// Program, data and notes folders are kept apart here, so a test shows which of them a file is
// looked up in.
struct ViewerFixture : testing_support::AppFixture {
  const std::string root = temp.path() + "viewer";

  void SetUp() override {
    base::InitTextTables(st.tables);
    fs::create_directories(root + "/prog");
    fs::create_directories(root + "/data");
    fs::create_directories(root + "/notes");
    st.settings.ProgramFolder = root + "/prog/";
    st.settings.DataFolder = root + "/data/";
    st.settings.NotesFolder = root + "/notes/";
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2004;
    // The next month is part of the state because the cursor day may run past the end of the shown
    // month.
    st.main.NextMonth = 4;
    st.main.NextMonthYear = 2004;
    st.main.CursorDay = 5;
    // Lower case on purpose: Save turns the name into capitals and Append does not, which the
    // tests below can tell apart.
    st.clients.CurrentClientFile = "jones";
  }

  std::string Read(const std::string& path) {
    std::string b;
    // EXPECT is used because ASSERT needs a function returning void; after a failed read the
    // caller goes on with whatever b holds.
    EXPECT_TRUE(platform::ReadFileBytes(path, b).ok) << path;
    return b;
  }
  // A failing ASSERT leaves this helper, not the test that called it, so the test still runs on.
  void Write(const std::string& path, const std::string& bytes) { ASSERT_TRUE(platform::ReplaceFile(path, bytes).ok); }
  std::string NotesPath() { return root + "/notes/jones.NOT"; }
};

TEST_F(ViewerFixture, MissingNotesShowSaveWithTheStamp) {
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  EXPECT_EQ(v.kind(), frame::ViewerKind::Notes);
  EXPECT_EQ(v.caption(), "jones");
  EXPECT_TRUE(v.menus().save);
  EXPECT_FALSE(v.menus().append);
  EXPECT_EQ(v.text, " 3/5/04: ");
  EXPECT_FALSE(v.IsUnsaved());  // only the stamp: nothing typed yet

  v.text += "first visit went well";
  EXPECT_TRUE(v.IsUnsaved());
  ASSERT_TRUE(v.Save());
  // Save adds the missing line end, and the file is still found under the lower-case name although
  // the client name in the state becomes JONES.
  EXPECT_EQ(Read(NotesPath()), " 3/5/04: first visit went well\r\n");
  EXPECT_EQ(st.clients.CurrentClientFile, "JONES");
  // Each name in the backup list is closed by the byte C8, which parts it from the next one.
  EXPECT_EQ(st.viewer.BackupList, std::string("JONES") + '\xc8');
  EXPECT_FALSE(v.IsUnsaved());
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ViewerFixture, StampOfACursorDayInTheNextMonth) {
  st.main.CursorDay = 33;  // March has 31 days
  frame::TextViewer v(st);
  // Day 33 of a month with 31 days is day 2 of the next, so NextMonth and NextMonthYear supply the
  // rest of the stamp.
  EXPECT_EQ(v.DateStamp(), " 4/2/04: ");
  st.main.ShownMonth = 12;
  st.main.ShownYear = 2009;
  st.main.NextMonth = 1;
  st.main.NextMonthYear = 2010;
  st.main.CursorDay = 31;
  // Day 31 still lies within December, so the stamp keeps 2009 although NextMonthYear already says
  // 2010.
  EXPECT_EQ(v.DateStamp(), " 12/31/09: ");
}

TEST_F(ViewerFixture, ExistingNotesAppend) {
  Write(NotesPath(), " 3/1/04: old note\r\n");
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  EXPECT_FALSE(v.menus().save);
  // With notes on disk but not loaded, Save would replace text the user has not seen, so the menu
  // offers Append instead.
  EXPECT_TRUE(v.menus().append);
  EXPECT_EQ(v.text, " 3/5/04: ");  // the notes themselves are not loaded
  v.text += "new note\r\nsecond line";
  ASSERT_TRUE(v.Append());
  // Append empties the text, so a second Append without new typing cannot write the same note
  // twice.
  EXPECT_EQ(v.text, "");
  EXPECT_EQ(Read(NotesPath()), " 3/1/04: old note\r\n 3/5/04: new note\r\nsecond line\r\n");
  EXPECT_EQ(st.viewer.BackupList, std::string("jones") + '\xc8');
  // Appending again does not list the name twice.
  v.text = "more";
  ASSERT_TRUE(v.Append());
  EXPECT_EQ(st.viewer.BackupList, std::string("jones") + '\xc8');
}

TEST_F(ViewerFixture, LoadSkipsLeadingEmptyLinesOnly) {
  Write(NotesPath(), "\r\n\r\nfirst\r\n\r\nsecond\r\n");
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.Load();
  // The two empty lines at the top are dropped, while the one between the words stays.
  EXPECT_EQ(v.text, "first\r\n\r\nsecond\r\n");
  // After Load the text holds the whole file, so the menu changes from Append to Save.
  EXPECT_TRUE(v.menus().save);
  EXPECT_FALSE(v.menus().append);
  // The length counts line ends as two characters: 7 for first, 2 for the empty line and 8 for
  // second make 17.
  EXPECT_EQ(st.viewer.TextEditSavedLength, 17);
}

TEST_F(ViewerFixture, BareLineFeedsJoinWithBlanks) {
  Write(NotesPath(), "one\ntwo\nthree\n");
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.Load();
  // Without a CR in front, a line feed does not end a line; it becomes a blank, even the last one,
  // hence the blank after three.
  EXPECT_EQ(v.text, "one two three ");
}

// Builds notes of exactly size bytes. Numbered lines of 32 bytes are added until size is reached,
// then the text is cut to size - 2 and closed with CR LF. For 30,000 that means 938 lines or
// 30,016 bytes, cut to 29,998 and ended. The size must be at least 2.
std::string BigNotes(int size) {
  std::string s;
  int n = 0;
  while (static_cast<int>(s.size()) < size) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "note line %06d of the client", n++);
    s += buf;
    s += "\r\n";
  }
  s.resize(static_cast<size_t>(size - 2));
  return s + "\r\n";
}

TEST_F(ViewerFixture, FortyThousandCharactersOpenPartiallyAndRefuseToSave) {
  const std::string file = BigNotes(40000);
  Write(NotesPath(), file);
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  // Yes accepts the partial view that the dialog offers for a file over the limit.
  screen.dialogAnswers = {Yes()};
  v.Load();
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.DialogText(0).find("is too big to work with this editor."), std::string::npos);
  EXPECT_TRUE(v.viewOnly());
  const std::string warning =
      "WARNING: Because this file is longer than 30,000 characters, only the last 30,000 characters are being "
      "displayed!  To view the whole file, use your word processing software to locate and OPEN the following "
      "file: " + NotesPath() + ". \r\n\r\n";
  // The text is longer than warning and tail together, so the two ends are compared separately and
  // what lies between them is left open.
  ASSERT_GT(v.text.size(), warning.size() + 30000);
  EXPECT_EQ(v.text.substr(0, warning.size()), warning);
  EXPECT_EQ(v.text.substr(v.text.size() - 30000), file.substr(file.size() - 30000));

  screen.dialogAnswers = {Ok()};
  v.text += "x";
  // Save refuses before it comes to an overwrite question: one more dialog is shown, and the full
  // 40,000 bytes stay on disk.
  EXPECT_FALSE(v.Save());
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].line1, "This is only a partial file.  It can not be saved, or part of it would be lost.");
  EXPECT_EQ(Read(NotesPath()), file);
}

TEST_F(ViewerFixture, TooBigAnsweredNoLeavesTheText) {
  // Exactly 30,000 bytes already brings up the question, so the limit itself counts as too big.
  Write(NotesPath(), BigNotes(30000));
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  screen.dialogAnswers = {No()};
  v.Load();
  // Answering No leaves the stamp from Open in place and the viewer editable, as if Load had not
  // been chosen.
  EXPECT_EQ(v.text, " 3/5/04: ");
  EXPECT_FALSE(v.viewOnly());
}

TEST_F(ViewerFixture, AlmostTooBigWarnsHowMuchMayBeAdded) {
  Write(NotesPath(), BigNotes(29500));
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  screen.dialogAnswers = {Ok()};
  v.Load();
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const std::string& msg = screen.dialogsAsked[0].line1;
  EXPECT_NE(msg.find("is almost too big"), std::string::npos);
  // The room left is counted up to 32,000, not to the 30,000 at which a file is refused: 29,500 +
  // 2,500 = 32,000.
  EXPECT_NE(msg.find("You may only insert 2500 more characters to it!"), std::string::npos);
  EXPECT_FALSE(v.viewOnly());
}

// Pairs a security level with whether the saved lines must come out scrambled.
struct LevelCase {
  int level;
  bool scrambled;
};

class ViewerLevelTest : public ViewerFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ViewerLevelTest, SavedNotesReadBackAsTyped) {
  st.security.SecurityLevel = static_cast<int16_t>(GetParam().level);
  // An empty line, leading blanks and signs such as %, braces and ~ are there because they are
  // easily lost or changed by trimming, formatting or scrambling.
  const std::string typed = " 3/5/04: talked about work\r\n\r\n  indented line, 100% {ok} ~";
  {
    frame::TextViewer v(st);
    ASSERT_TRUE(v.Open());
    v.text = typed;
    ASSERT_TRUE(v.Save());
    // From level 3 on the text leaves the screen once it is saved.
    EXPECT_EQ(v.text.empty(), GetParam().level >= 3);
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(NotesPath(), lines).ok);
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) {
    // Empty lines are left out of the check, so it makes no demand on how they are stored.
    if (l.empty()) continue;
    EXPECT_EQ(frame::IsScrambledLine(l), GetParam().scrambled) << l;
  }
  if (!GetParam().scrambled) {
    EXPECT_EQ(Read(NotesPath()), typed + "\r\n");
  }

  // A second viewer starts without the first one's text, so what it shows must have come from the
  // file. The comparison has one more line end because Save closed the last line.
  frame::TextViewer again(st);
  ASSERT_TRUE(again.Open());
  again.Load();
  EXPECT_EQ(again.text, typed + "\r\n");
}

// Levels 3 and 4 lie on either side of the border: 3 clears the text after saving but still writes
// it plain, 4 does both.
INSTANTIATE_TEST_SUITE_P(Levels, ViewerLevelTest,
                         ::testing::Values(LevelCase{0, false}, LevelCase{2, false}, LevelCase{3, false},
                                           LevelCase{4, true}));

TEST_F(ViewerFixture, ScrambledFileIsReadAtAnyLevel) {
  std::string a = "secret one", b = "secret two";
  frame::EncryptLine(4, a);
  frame::EncryptLine(4, b);
  Write(NotesPath(), a + "\r\n" + b + "\r\n");
  // The notes are scrambled but the level is 0, so reading has to go by the lines themselves and
  // not by the current level.
  st.security.SecurityLevel = 0;
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.Load();
  EXPECT_EQ(v.text, "secret one\r\nsecret two\r\n");
}

TEST_F(ViewerFixture, SameLengthChangeIsUnsaved) {
  Write(NotesPath(), "abcdef\r\n");
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.Load();
  EXPECT_FALSE(v.IsUnsaved());
  // The length stays the same, so comparing lengths alone would miss this change and the edit
  // could be lost without a question.
  v.text[0] = 'X';
  EXPECT_TRUE(v.IsUnsaved());

  screen.dialogAnswers = {Cancel()};
  // Cancel makes Quit return false and keeps the text, and TextEditDirty stays 0, so the viewer
  // goes on.
  EXPECT_FALSE(v.Quit());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Text has not been saved.  Save it now? ");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 4);
  EXPECT_EQ(v.text, "Xbcdef\r\n");
  EXPECT_EQ(st.main.TextEditDirty, 0);

  screen.dialogAnswers = {No()};
  EXPECT_TRUE(v.Quit());
  EXPECT_EQ(v.text, "");
  // Despite its name, TextEditDirty at 1 marks a viewer that is to end; here it is set although
  // the change was thrown away.
  EXPECT_EQ(st.main.TextEditDirty, 1);
  EXPECT_EQ(Read(NotesPath()), "abcdef\r\n");
}

TEST_F(ViewerFixture, QuitYesSavesOrAppends) {
  // Notes file missing: Save is shown, so Yes saves.
  {
    frame::TextViewer v(st);
    ASSERT_TRUE(v.Open());
    v.text += "saved on quit";
    screen.dialogAnswers = {Yes()};
    // Quit follows the menu: it saves while Save is shown and appends while Append is shown, so
    // Yes cannot overwrite notes that were not loaded.
    EXPECT_TRUE(v.Quit());
    EXPECT_EQ(Read(NotesPath()), " 3/5/04: saved on quit\r\n");
  }
  // Now it exists: Append is shown, so Yes appends.
  st.main.TextEditDirty = 0;
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.text += "appended on quit";
  screen.dialogAnswers = {Yes()};
  EXPECT_TRUE(v.Quit());
  EXPECT_EQ(Read(NotesPath()), " 3/5/04: saved on quit\r\n 3/5/04: appended on quit\r\n");
  // Quit raised the end flag; TakeEndRequest reports it and puts it back to 0, so one request is
  // not seen twice.
  EXPECT_TRUE(v.TakeEndRequest());
  EXPECT_EQ(st.main.TextEditDirty, 0);
}

TEST_F(ViewerFixture, ClosingWithUnsavedTextAsksFirst) {
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.text += "typed";
  screen.dialogAnswers = {Cancel()};
  EXPECT_FALSE(v.CloseWindow());
  EXPECT_EQ(v.text, " 3/5/04: typed");
  EXPECT_EQ(st.main.TextEditDirty, 0);
  screen.dialogAnswers = {Yes()};
  EXPECT_TRUE(v.CloseWindow());
  EXPECT_EQ(Read(NotesPath()), " 3/5/04: typed\r\n");
  EXPECT_EQ(st.main.TextEditDirty, 1);
  // FileError is 7 here although the note was written, so a value other than 0 is not by itself a
  // sign of a failed save.
  EXPECT_EQ(st.FileError, 7);
}

TEST_F(ViewerFixture, SaveOverAnExistingFileAsks) {
  Write(NotesPath(), "old\r\n");
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.Load();
  // Changed after Load, so Save is the way to write and has to ask before it replaces the old
  // notes.
  v.text = "new\r\n";
  screen.dialogAnswers = {No()};
  EXPECT_FALSE(v.Save());
  EXPECT_EQ(screen.dialogsAsked.back().line1, "This file already exists.  It will be overwritten.");
  EXPECT_EQ(Read(NotesPath()), "old\r\n");
  screen.dialogAnswers = {Yes()};
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(Read(NotesPath()), "new\r\n");
}

// Loaded and saved again and again, notes stay as they were: no empty line grows at the end.
TEST_F(ViewerFixture, LoadAndSaveKeepTheFile) {
  for (const std::string file : {"one\r\n", "one\r\n\r\ntwo\r\n", "last line without its end"}) {
    SCOPED_TRACE(file);
    Write(NotesPath(), file);
    for (int round = 1; round <= 3; ++round) {
      // A fresh viewer in each round takes its text from disk, so a line end added by one save
      // would add up over the three rounds.
      frame::TextViewer v(st);
      ASSERT_TRUE(v.Open());
      v.Load();
      screen.dialogAnswers = {Yes()};
      ASSERT_TRUE(v.Save());
    }
    // The last sample gains one line end on its first save and must not gain another in rounds two
    // and three.
    const std::string expected = file.ends_with("\r\n") ? file : file + "\r\n";
    EXPECT_EQ(Read(NotesPath()), expected);
  }
}

TEST_F(ViewerFixture, FailedSaveKeepsTheText) {
  // A folder in the notes file's place: the write cannot replace it.
  fs::create_directories(NotesPath());
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  EXPECT_TRUE(v.menus().save);
  v.text += "must not be lost";
  // The answers in order: Ok to the message of the failed Save, Yes to the question asked by Quit,
  // and Ok to the message when that save fails too.
  screen.dialogAnswers = {Ok(), Yes(), Ok()};
  EXPECT_FALSE(v.Save());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.dialogsAsked[0].line1.find("could not be written"), std::string::npos);
  EXPECT_EQ(v.text, " 3/5/04: must not be lost");
  EXPECT_TRUE(v.IsUnsaved());
  // The name goes onto the backup list after a successful write, so a failed one must leave the
  // list empty.
  EXPECT_TRUE(st.viewer.BackupList.empty());
  EXPECT_NE(st.FileError, 0);
  EXPECT_FALSE(v.Quit());  // Yes, but the save failed: the viewer stays with the text
  EXPECT_EQ(v.text, " 3/5/04: must not be lost");
  EXPECT_EQ(st.main.TextEditDirty, 0);
  EXPECT_TRUE(fs::is_directory(NotesPath()));
}

// Mode 0 takes the file name from clientFile and mode -1 from listPath, so each row fills the
// field its mode reads; name becomes the test's own name.
struct BadNameCase {
  const char* name;
  int16_t mode;
  std::string clientFile, listPath;
};

class ViewerBadNameTest : public ViewerFixture, public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(ViewerBadNameTest, RefusesNamesThatLeaveTheFolder) {
  st.main.TextEditMode = GetParam().mode;
  st.clients.CurrentClientFile = GetParam().clientFile;
  st.main.TextEditPath = GetParam().listPath;
  frame::TextViewer v(st);
  screen.dialogAnswers = {Ok()};
  EXPECT_FALSE(v.Open());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.dialogsAsked[0].line1.find("cannot be used as a file name"), std::string::npos);
  v.text = "something";
  // After a refused Open there is no file to write to, so the text does not count as unsaved and
  // both ways of writing return false.
  EXPECT_FALSE(v.IsUnsaved());
  EXPECT_FALSE(v.Save());
  EXPECT_FALSE(v.Append());
  EXPECT_TRUE(fs::is_empty(root + "/notes"));
  EXPECT_TRUE(fs::is_empty(root + "/data"));
  // This is where "../x" would have landed, one level above the notes folder.
  EXPECT_FALSE(fs::exists(root + "/x.NOT"));
}

INSTANTIATE_TEST_SUITE_P(Names, ViewerBadNameTest,
                         ::testing::Values(BadNameCase{"NotesParent", 0, "../x", ""},
                                           BadNameCase{"NotesSlash", 0, "a/b", ""},
                                           BadNameCase{"NotesEmpty", 0, "", ""},
                                           BadNameCase{"ListParent", -1, "", "../x"},
                                           BadNameCase{"ListBackslash", -1, "", "a\\b"},
                                           BadNameCase{"ListDrive", -1, "", "c:holidays"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ViewerFixture, HolidayListFoundWhateverItsCase) {
  Write(root + "/prog/holidays", "1/1/2004 New Year\r\n");
  // Mode -1 without a list path stands for the holiday list in the program folder.
  st.main.TextEditMode = -1;
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  EXPECT_EQ(v.kind(), frame::ViewerKind::HolidayList);
  EXPECT_EQ(v.caption(), "HOLIDAYS");
  EXPECT_EQ(v.text, "1/1/2004 New Year\r\n");
  EXPECT_TRUE(v.menus().save);
  EXPECT_FALSE(v.menus().append);
  EXPECT_FALSE(v.menus().newItem);
  EXPECT_FALSE(v.menus().load);
  v.text += "12/25/2004 Christmas";
  ASSERT_TRUE(v.Save());  // no overwrite question for the lists
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // Saving goes to the file that was found, in its own spelling; a second HOLIDAYS beside it would
  // leave two lists.
  EXPECT_EQ(Read(root + "/prog/holidays"), "1/1/2004 New Year\r\n12/25/2004 Christmas\r\n");
  EXPECT_FALSE(fs::exists(root + "/prog/HOLIDAYS"));
  EXPECT_TRUE(st.viewer.BackupList.empty());
}

TEST_F(ViewerFixture, MissingOtherListCanBeCreated) {
  st.main.TextEditMode = -1;
  // A list path given with mode -1 is looked up in the data folder, not in the program folder.
  st.main.TextEditPath = "REFERRAL.LST";
  frame::TextViewer v(st);
  screen.dialogAnswers = {Yes()};
  ASSERT_TRUE(v.Open());
  EXPECT_EQ(screen.dialogsAsked[0].line1,
            "This file, " + root + "/data/REFERRAL.LST, was not found.  Do you want to create a new one?");
  // Yes creates the empty file during Open, before anything is typed or saved.
  EXPECT_TRUE(fs::exists(root + "/data/REFERRAL.LST"));
  EXPECT_EQ(v.text, "");
  v.Quit();
  // Quit clears the path; left in place, it would send the next opening in mode -1 to this list
  // again.
  EXPECT_EQ(st.main.TextEditPath, "");

  st.main.TextEditPath = "OTHER.LST";
  st.main.TextEditDirty = 0;
  frame::TextViewer w(st);
  screen.dialogAnswers = {No()};
  w.Open();
  // No sets AbortRequest as well as the end flag, and nothing is created.
  EXPECT_EQ(st.main.AbortRequest, 1);
  EXPECT_EQ(st.main.TextEditDirty, 1);
  EXPECT_FALSE(fs::exists(root + "/data/OTHER.LST"));
}

TEST_F(ViewerFixture, ViewOnlyKinds) {
  std::string scrambled = "filed claim for JONES";
  frame::EncryptLine(3, scrambled);
  Write(root + "/prog/E-RECORD.TXT", scrambled + "\r\n");
  st.security.SecurityLevel = 3;
  st.main.TextEditMode = 1;
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  EXPECT_EQ(v.caption(), "Electronic CMS-1500 Filing Record");
  EXPECT_EQ(v.text, "filed claim for JONES\r\n");
  EXPECT_TRUE(v.viewOnly());
  EXPECT_EQ(v.menus().quitCaption, "Quit Viewer");
  // A view-only kind loses everything that could change the file and keeps printing.
  EXPECT_FALSE(v.menus().save || v.menus().append || v.menus().newItem || v.menus().load || v.menus().edit);
  EXPECT_TRUE(v.menus().print);
  v.text = "changed";
  EXPECT_FALSE(v.IsUnsaved());
  // Save returns false without a dialog here, unlike the partial notes file, which explains its
  // refusal.
  EXPECT_FALSE(v.Save());
  EXPECT_TRUE(screen.dialogsAsked.empty());
  v.Finish();
  // Finish puts the mode back to 0, so the next viewer opens notes unless a caller chooses
  // otherwise.
  EXPECT_EQ(st.main.TextEditMode, 0);

  st.main.TextEditMode = 2;
  frame::TextViewer claim(st);
  Write(root + "/prog/E-HCFA.TXT", "CLAIM DATA\r\n");
  ASSERT_TRUE(claim.Open());
  EXPECT_TRUE(claim.claimFont());
  EXPECT_EQ(claim.caption(), "E-HCFA file waiting to be transmitted");
}

TEST_F(ViewerFixture, MissingDepositReportEndsTheViewer) {
  st.main.TextEditFile = 1;
  st.deposits.DepositYearOpen = 2004;
  frame::TextViewer v(st);
  screen.dialogAnswers = {Ok()};
  EXPECT_FALSE(v.Open());
  // The extension is the year's last two digits with the zero kept: 2004 gives 04.
  EXPECT_EQ(v.caption(), "DEPOSITS.04");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "This file, " + root + "/data/DEPOSITS.04, was not found.");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 2);
  // A missing report cannot be created from here, unlike a missing list: the user is told, the
  // load counts as failed and the viewer ends.
  EXPECT_TRUE(v.loadFailed());
  EXPECT_EQ(st.main.TextEditDirty, 1);
  EXPECT_EQ(st.FileError, 53);
}

TEST_F(ViewerFixture, NewAsksAboutUnsavedTextThenStamps) {
  frame::TextViewer v(st);
  ASSERT_TRUE(v.Open());
  v.text += "draft";
  screen.dialogAnswers = {Cancel()};
  v.New();
  EXPECT_EQ(v.text, " 3/5/04: draft");
  screen.dialogAnswers = {No()};
  v.New();
  EXPECT_EQ(v.text, " 3/5/04: ");
  EXPECT_FALSE(v.menus().save);
  // New switches to Append even though no notes file exists yet, so the fresh entry is added and
  // not saved over anything.
  EXPECT_TRUE(v.menus().append);
  EXPECT_FALSE(fs::exists(NotesPath()));
}

// Printing goes through a recording printer here; the PDF itself is checked in the form tests.
struct PrintFixture : ViewerFixture {
  platform::RecordingPrinter printer{10000, 15000};  // lines up to 8,500 twips: 70 characters
  // Built before SetUp has filled the state, which is why Open waits until ViewerFixture::SetUp is
  // done.
  frame::TextViewer v{st};
  void SetUp() override {
    ViewerFixture::SetUp();
    ASSERT_TRUE(v.Open());
    st.tables.PrinterAnswer() = "Y";
    st.print.PrintFont = "Courier New";
    // Differs from the print font, so a test can see both the switch and the return.
    printer.SetFontName("Arial");
  }
};

TEST_F(PrintFixture, WrapsAtBlanksWithinTheWidth) {
  std::string words;
  // Each word takes 6 characters with its blank. Eleven words need 65 and twelve need 71, so at 70
  // characters the 40 words fall into three lines of 11 and one of 7.
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";
  v.text = "Title line\r\n" + words + "\r\nend";
  ASSERT_TRUE(v.Print(printer));
  auto lines = printer.PrintedLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), "Title line");
  EXPECT_EQ(lines.back(), "end");
  std::string joined;
  // The title and the closing line are left out, so the loop runs over the wrapped paragraph
  // alone.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_LE(printer.TextWidth(lines[i]), 8500) << lines[i];
    if (i + 2 < lines.size()) {  // every line but the paragraph's last is full
      EXPECT_GT(printer.TextWidth(lines[i] + " word0"), 8500) << "line " << i << " could hold another word";
    }
    joined += lines[i] + " ";
  }
  // The blank at each break is dropped and put back by the loop. The paragraph's last line keeps
  // its own trailing blank, so joined ends with one more than words.
  EXPECT_EQ(joined, words + " ");
  // The text's font is the print font; the printer's own font comes back afterwards.
  EXPECT_EQ(printer.calls[1].op, "font");
  EXPECT_EQ(printer.calls[1].text, "Courier New");
  EXPECT_EQ(printer.FontName(), "Arial");
  EXPECT_EQ(printer.CallCount("enddoc"), 1);
  EXPECT_EQ(printer.PageCount(), 1);
}

TEST_F(PrintFixture, TextWithoutBreaksIsOneLine) {
  v.text = std::string(120, 'x');
  ASSERT_TRUE(v.Print(printer));
  // With no blank to break at, 120 characters stay on one line although 70 fit: text is not cut
  // inside a word.
  EXPECT_EQ(printer.PrintedLines(), std::vector<std::string>{std::string(120, 'x')});
}

TEST_F(PrintFixture, OverlongWordGetsALineOfItsOwn) {
  v.text = "short " + std::string(100, 'y') + " tail words";
  ASSERT_TRUE(v.Print(printer));
  // The break comes before and after the long word, and the blanks at both breaks are not printed.
  EXPECT_EQ(printer.PrintedLines(), (std::vector<std::string>{"short", std::string(100, 'y'), "tail words"}));
}

TEST_F(PrintFixture, LongTextRunsOntoMorePages) {
  v.text.clear();
  for (int i = 0; i < 130; ++i) v.text += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(v.Print(printer));
  // 131 lines (the last one empty); 15,000 twips hold 62 lines of 240.
  EXPECT_EQ(printer.PageCount(), 3);
  for (const auto& c : printer.calls)
    if (c.op == "text") {
      // y is the top of a line, so its 240 twips of height must fit above the lower edge too.
      EXPECT_LE(c.y + 240, 15000);
    }
}

TEST_F(PrintFixture, NoPrinterPrintsNothing) {
  // A stored N stops printing without a question; an empty answer asks, and the reply is kept for
  // later calls, as the next two parts show.
  st.tables.PrinterAnswer() = "N";
  v.text = "note";
  EXPECT_FALSE(v.Print(printer));
  EXPECT_EQ(printer.CallCount("text"), 0);
  EXPECT_EQ(printer.CallCount("enddoc"), 0);

  st.tables.PrinterAnswer() = "";
  screen.dialogAnswers = {No()};
  EXPECT_FALSE(v.Print(printer));
  EXPECT_EQ(screen.dialogsAsked.back().line1, "Is there a printer turned on and connected to your computer");
  EXPECT_EQ(st.tables.PrinterAnswer(), "N");
  EXPECT_EQ(printer.CallCount("text"), 0);

  st.tables.PrinterAnswer() = "";
  screen.dialogAnswers = {Yes()};
  EXPECT_TRUE(v.Print(printer));
  EXPECT_EQ(st.tables.PrinterAnswer(), "Y");
  EXPECT_EQ(printer.PrintedLines(), std::vector<std::string>{"note"});
}

TEST_F(PrintFixture, PrinterFailureIsReported) {
  // The failure comes when the document is closed, after the text went out, so Print must check
  // that step before it reports success.
  printer.failEndDoc = true;
  v.text = "note";
  screen.dialogAnswers = {Ok()};
  EXPECT_FALSE(v.Print(printer));
  ASSERT_FALSE(screen.dialogsAsked.empty());
  EXPECT_NE(screen.dialogsAsked.back().line1.find("could not be printed"), std::string::npos);
}

}  // namespace
