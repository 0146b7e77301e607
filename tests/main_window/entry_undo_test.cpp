/*
 * Checks that an undo object puts the data folder and the calendar's state back as they were when
 * it was made. It is constructed before the changes, takes note of watched files as they change,
 * and Restore writes the old bytes back, removes files that are new and resets the state. The
 * tests change files through the platform functions and compare the whole folder by name and
 * content. They also mark the limits: other kinds of file, other folders, changes before the undo
 * exists and changes after it is gone are not its concern.
 */
#include "main_window/entry_undo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

// The parts of the program's state these tests use: frame's own, the month grid and the calendar's
// main state.
struct TestState : frame::FrameState {
  calendar_data::MonthGrid grid;
  frame::MainState main;
};

namespace fs = std::filesystem;
using main_window::EntryUndo;
using testing_support::TempFolder;

// Every file of the folder with its bytes.
std::map<std::string, std::string> Folder(const std::string& path) {
  // Since the names are the keys, comparing two of these maps shows a file added, removed, renamed
  // or rewritten in one step.
  std::map<std::string, std::string> all;
  for (const auto& e : fs::directory_iterator(path)) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(e.path().string(), bytes));
    all[e.path().filename().string()] = bytes;
  }
  return all;
}

class EntryUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st.screen = &screen;
    // The undo watches the folder named here, so this must be set before a test constructs one.
    st.settings.DataFolder = folder.path();
    for (const auto& [name, bytes] : std::map<std::string, std::string>{{"MAR26.CAL", "march\r\n"},
                                                                        {"APR26.CAL", "april\r\n"},
                                                                        {"MAR26.TMP", "carried\r\n"},
                                                                        {"ANN.PAT", "ann\r\n"},
                                                                        {"Bob.pat", "bob\r\n"},
                                                                        {"Notes.txt", "not watched\r\n"}})
      ASSERT_TRUE(platform::ReplaceFile(folder.path() + name, bytes));
    // Taken once all files are written, this is the state each restore is measured against.
    before = Folder(folder.path());
  }

  TempFolder folder;
  testing_support::ScriptedScreen screen;
  TestState st;
  std::map<std::string, std::string> before;
};

// Each way a file of the folder changes; the undo puts the folder back as it was.
TEST_F(EntryUndoTest, PutsBackEveryWatchedFileTheEntryChanged) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and get the folder as an
    // argument. They return void because ASSERT_TRUE leaves by a bare return; that ends only the
    // lambda, not the test.
    void (*change)(const std::string& folder);
  };
  const Case cases[] = {
      {"a month replaced", [](const std::string& f) { ASSERT_TRUE(platform::ReplaceFile(f + "MAR26.CAL", "x")); }},
      {"a client file in another case",
       [](const std::string& f) { ASSERT_TRUE(platform::WriteTextLines(f + "bob.PAT", {"changed"})); }},
      {"a carry-over file removed", [](const std::string& f) { ASSERT_TRUE(platform::RemoveFile(f + "MAR26.TMP")); }},
      {"a month made", [](const std::string& f) { ASSERT_TRUE(platform::ReplaceFile(f + "MAY26.CAL", "new")); }},
      {"a month renamed over another",
       [](const std::string& f) { ASSERT_TRUE(platform::RenameReplacing(f + "APR26.CAL", f + "MAR26.CAL")); }},
      {"a carry-over file renamed to a new name",
       [](const std::string& f) { ASSERT_TRUE(platform::RenameNoReplace(f + "MAR26.TMP", f + "APR26.TMP")); }},
      {"a client file written twice", [](const std::string& f) {
         // Two writes in a row: the undo must bring back "ann" from before the first write, not
         // "one" from before the second.
         ASSERT_TRUE(platform::ReplaceFile(f + "ANN.PAT", "one"));
         ASSERT_TRUE(platform::ReplaceFile(f + "ANN.PAT", "two"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The undo must exist before the change is made. Each pass has its own, and since the pass
    // ends with the folder restored, the next case starts from the same files.
    EntryUndo undo(st, st.grid, st.main);
    c.change(folder.path());
    // Without this check a change that did nothing would make the restore look right.
    EXPECT_NE(Folder(folder.path()), before);
    EXPECT_TRUE(undo.Restore(st, st.grid, st.main));
    EXPECT_EQ(Folder(folder.path()), before);
    EXPECT_EQ(st.FileError, 0);
  }
}

TEST_F(EntryUndoTest, KeepsOnlyTheFilesChangedWhileItLives) {
  // Two hundred more client files show that the number of kept files follows the changes, not the
  // size of the folder.
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(platform::ReplaceFile(folder.path() + "C" + std::to_string(i) + ".PAT", "client\r\n"));
  // A change before the undo is not the entry's.
  ASSERT_TRUE(platform::ReplaceFile(folder.path() + "APR26.CAL", "before the entry"));
  const auto start = Folder(folder.path());
  {
    // The inner block ends the undo's life before the later change further down.
    EntryUndo undo(st, st.grid, st.main);
    EXPECT_EQ(undo.KeptFiles(), 0u);
    ASSERT_TRUE(platform::ReplaceFile(folder.path() + "MAR26.CAL", "placed"));
    ASSERT_TRUE(platform::ReplaceFile(folder.path() + "C7.PAT", "renumbered"));
    ASSERT_TRUE(platform::ReplaceFile(folder.path() + "Notes.txt", "not the undo's"));
    // Three files were written but two count: MAR26.CAL and C7.PAT are watched, Notes.txt is not.
    EXPECT_EQ(undo.KeptFiles(), 2u);
    EXPECT_TRUE(undo.Restore(st, st.grid, st.main));
    // The restored folder is the one from the undo's start, so APR26.CAL keeps "before the entry",
    // and only the unwatched file keeps its new text.
    auto expected = start;
    expected["Notes.txt"] = "not the undo's";
    EXPECT_EQ(Folder(folder.path()), expected);
  }
  // Once the undo is gone nothing watches: a later change stays.
  ASSERT_TRUE(platform::ReplaceFile(folder.path() + "MAR26.CAL", "later"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(folder.path() + "MAR26.CAL", bytes));
  EXPECT_EQ(bytes, "later");
}

TEST_F(EntryUndoTest, FilesOfAnotherFolderAreLeftAlone) {
  TempFolder other;
  // The name equals that of a watched month on purpose: the folder has to match as well as the
  // name.
  ASSERT_TRUE(platform::ReplaceFile(other.path() + "MAR26.CAL", "other"));
  EntryUndo undo(st, st.grid, st.main);
  ASSERT_TRUE(platform::ReplaceFile(other.path() + "MAR26.CAL", "changed elsewhere"));
  EXPECT_EQ(undo.KeptFiles(), 0u);
  EXPECT_TRUE(undo.Restore(st, st.grid, st.main));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(other.path() + "MAR26.CAL", bytes));
  EXPECT_EQ(bytes, "changed elsewhere");
}

// A file of the folder that cannot be read, and that the entry never touched, is still there
// after the undo: only the files the entry changed are put back or taken away.
TEST_F(EntryUndoTest, AFileThatCannotBeReadIsNeverTakenForOneTheEntryMade) {
  // The folder and March are opened to other users, because the entry below runs as an ordinary
  // user and must be able to replace files here. April gets no permissions at all. Root would read
  // it regardless, hence the change of user.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod((folder.path() + "MAR26.CAL").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((folder.path() + "APR26.CAL").c_str(), 0), 0);
  const std::string path = folder.path();
  // The steps report through the returned bool, so one failed step makes the whole run false.
  EXPECT_TRUE(testing_support::AsOrdinaryUser([this, &path] {
    EntryUndo undo(st, st.grid, st.main);
    if (!platform::ReplaceFile(path + "MAR26.CAL", "placed")) return false;
    if (!undo.Restore(st, st.grid, st.main)) return false;
    std::string bytes;
    return platform::FileExists(path + "APR26.CAL") && platform::ReadFileBytes(path + "MAR26.CAL", bytes) &&
           bytes == "march\r\n";
  }));
  EXPECT_TRUE(fs::exists(folder.path() + "APR26.CAL"));
}

// The length of February is restored along with the shown month and year. The grid numbers the
// second month's days on from the first month's length, so a wrong length would shift every day of
// the second month.
TEST_F(EntryUndoTest, GridAndShownMonthsComeBack) {
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2026;
  st.tables.MonthDays[2] = 28;
  EntryUndo undo(st, st.grid, st.main);
  st.main.ShownMonth = 4;
  st.tables.MonthDays[2] = 29;
  EXPECT_TRUE(undo.Restore(st, st.grid, st.main));
  EXPECT_EQ(st.main.ShownMonth, 3);
  EXPECT_EQ(st.main.ShownYear, 2026);
  EXPECT_EQ(st.tables.MonthDays[2], 28);
}

}  // namespace
