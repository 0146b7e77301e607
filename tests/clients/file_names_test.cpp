/*
 * Tests how client file names are made unique, how a client's files follow a changed code, and how
 * files are retired to backups, using real files and a scripted screen. SetList fills the client
 * list, Write puts .pat files in the data folder and .not files in the notes folder, and the
 * function under test gets the list and a position in it. Results are read from the list, the disk
 * and the recorded dialogs. Dialog answers must be queued before the call. The three operations
 * build on each other: a rename can number the new code first and can retire a file that stands in
 * its way.
 */
#include "clients/file_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Escape;
using testing_support::Typed;

// One row of the client list: the text shown, the file name without its extension, and the last
// name. SetList spreads the three over the list's parallel arrays.
struct Entry {
  std::string line, file, last;
};

class FileNamesTest : public testing_support::AppFixture {
 protected:
  // Ends in a slash, as folder must too, because paths are made by plain joining: notes +
  // "OLDC.not".
  std::string notes;

  void SetUp() override {
    notes = folder + "notes/";
    std::filesystem::create_directory(notes);
    st.settings.NotesFolder = notes;
  }

  // The list counts from 1, hence i + 1. Rows past the new count are not cleared, so after a
  // longer list its old rows remain and ListCount alone marks the end.
  void SetList(const std::vector<Entry>& entries) {
    auto& l = st.clients;
    l.ListCount = static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      l.ListEntries[i + 1] = entries[i].line;
      l.ListFiles.Set(i + 1, entries[i].file);
      l.ListLastNames.Set(i + 1, entries[i].last);
    }
  }
  // A list of the other entries' file names, then the entry being made unique last.
  int16_t ListWithOthers(const std::vector<std::string>& others, const Entry& subject) {
    std::vector<Entry> all;
    for (const std::string& f : others) all.push_back({"Other, A\\" + f, f, "Other"});
    all.push_back(subject);
    SetList(all);
    // With counting from 1, the size is also the position of the last entry: two others put the
    // subject at 3.
    return static_cast<int16_t>(all.size());
  }
  // Each line is stored with CR LF after it, which is why {"a note"} reads back as "a note\r\n". A
  // failed ASSERT here leaves this helper, not the calling test.
  void Write(const std::string& path, const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(path, lines));
  }
  std::string Read(const std::string& path) {
    std::string b;
    static_cast<void>(platform::ReadFileBytes(path, b));  // a missing file reads as empty
    return b;
  }
  // Numbered("SMITJ", 2, 4) gives SMITJ, SMITJ2, SMITJ3 and SMITJ4; withPlain = false leaves out
  // the bare stem.
  static std::vector<std::string> Numbered(const std::string& stem, int from, int to, bool withPlain = true) {
    std::vector<std::string> v;
    if (withPlain) v.push_back(stem);
    for (int k = from; k <= to; ++k) v.push_back(stem + std::to_string(k));
    return v;
  }
};

// A 0 does not start a number but may continue one: "A0B" has none and stays whole, while "O10"
// gives 10. What follows the digits belongs to neither result, so "SMITH2A" gives 2 and "SMITH".
// Four digits at most are taken: "X123456" gives 1234.
TEST(NumberOfText, ScanStopsAtACommaOrTheFirstDigitOneToNine) {
  struct Case {
    const char* text;
    int number;
    const char* stem;
  } cases[] = {{"SMITJ12", 12, "SMITJ"}, {"SMITH2A", 2, "SMITH"}, {"O10", 10, "O"},      {"Smith, John", 0, "Smith"},
               {"SMITJ", 0, "SMITJ"},    {"A0B", 0, "A0B"},       {"X123456", 1234, "X"}, {"", 0, ""}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a result of 0 must really have been written.
    int n = -1;
    std::string stem;
    clients::NumberOfText(c.text, n, stem);
    EXPECT_EQ(n, c.number) << c.text;
    EXPECT_EQ(stem, c.stem) << c.text;
  }
}

// Numbers grow by their last digit, and a final 9 turns into 10: SMITJ9 leads to SMITJ10, but
// SMITJ19 leads to SMITJ110, not SMITJ20. A name that already has eight characters gives up its
// last one for the digit, so SMITHJON becomes SMITHJO2. The result is true both when a free name
// was found and when there was no clash.
TEST_F(FileNamesTest, NumberingTakesTheNextFreeName) {
  struct Case {
    std::vector<std::string> others;
    Entry subject;
    std::string file, line;
  } cases[] = {
      {{"SMITJ"}, {"Smith, John", "SMITJ", "Smith"}, "SMITJ2", "Smith, John"},
      {{"SMITJ", "SMITJ2"}, {"Smith, John", "SMITJ", "Smith"}, "SMITJ3", "Smith, John"},
      {Numbered("SMITJ", 2, 9), {"Smith, John", "SMITJ", "Smith"}, "SMITJ10", "Smith, John"},
      {Numbered("SMITJ", 2, 19), {"Smith, John", "SMITJ", "Smith"}, "SMITJ110", "Smith, John"},
      {Numbered("ROBERT", 2, 9), {"Robert, Al", "ROBERT", "Robert"}, "ROBERT10", "Robert, Al"},
      {{"SMITHJON"}, {"Smith, Jon", "SMITHJON", "Smith"}, "SMITHJO2", "Smith, Jon"},
      // The last name's number is used, not the next free one.
      {{"SMITJ", "SMITJ3"}, {"Smith2, John", "SMITJ", "Smith2"}, "SMITJ2", "Smith2, John"},
      {{"SMITJ", "SMITJ2"}, {"Smith2, John", "SMITJ", "Smith2"}, "SMITJ3", "Smith2, John"},
      // An entry ending in a mark shows its file part, which follows the numbering.
      {{"SMITJ"}, {"Smith, John\\SMITJ*", "SMITJ", "Smith"}, "SMITJ2", "Smith, John\\SMITJ2*"},
      {{"SMITJ", "SMITJ2"}, {"Smith, John\\SMITJ**", "SMITJ", "Smith"}, "SMITJ3", "Smith, John\\SMITJ3**"},
      // Without a final mark the shown file part is left alone.
      {{"SMITJ"}, {"Smith, John\\SMITJ", "SMITJ", "Smith"}, "SMITJ2", "Smith, John\\SMITJ"},
      // An entry without a comma is rebuilt first.
      {{"SMITJ"}, {"Smith", "SMITJ", "Smith"}, "SMITJ2", "Smith,?\\SMITJ"},
      // A carry after a one-character name part never gives ":".
      {{"O9"}, {"O, X", "O9", "O"}, "O10", "O, X"},
      // No clash: nothing changes.
      {{"JONEB"}, {"Smith, John", "SMITJ", "Smith"}, "SMITJ", "Smith, John"},
  };
  for (const Case& c : cases) {
    int16_t n = ListWithOthers(c.others, c.subject);
    EXPECT_TRUE(clients::MakeUniqueFileNames(st, st.clients, n)) << c.subject.file;
    EXPECT_EQ(st.clients.ListFiles[n], c.file) << c.subject.line << " among " << c.others.size();
    EXPECT_EQ(st.clients.ListEntries[n], c.line) << c.subject.line;
    // The entries already in the list keep their names; the subject alone gives way.
    for (size_t k = 0; k < c.others.size(); ++k) EXPECT_EQ(st.clients.ListFiles[k + 1], c.others[k]);
  }
  EXPECT_EQ(screen.messagesShown.size(), 0u);
}

// There are no other entries and so no clash, which shows that the last name is tidied even when
// the file name needs no change.
TEST_F(FileNamesTest, ALastNameIsCutAtItsCommaOnlyWhenItCarriesNoNumber) {
  int16_t n = ListWithOthers({}, {"Smith,John", "SMITJ", "Smith,John"});
  EXPECT_TRUE(clients::MakeUniqueFileNames(st, st.clients, n));
  EXPECT_EQ(st.clients.ListLastNames[n], "Smith");
}

// With eight characters kept, the carry can lead back into names already tried. After ROBERT19
// comes ROBERT110, cut to ROBERT11; after SMITJ119 comes SMITJ1110, cut to SMITJ111. Both are in
// the list, so without a stop the search would go round forever.
TEST_F(FileNamesTest, NumberingThatComesBackToATriedNameStopsAndPutsTheEntryBack) {
  struct Case {
    std::vector<std::string> others;
    Entry subject;
  } cases[] = {
      {Numbered("ROBERT", 2, 19), {"Robert, Al\\ROBERT*", "ROBERT", "Robert"}},
      {[] {
         // Follows the path of the numbering: 2 to 19, then the jump to 110, up to 119.
         auto v = Numbered("SMITJ", 2, 19);
         for (int k = 110; k <= 119; ++k) v.push_back("SMITJ" + std::to_string(k));
         return v;
       }(),
       {"Smith, John", "SMITJ", "Smith"}},
  };
  for (const Case& c : cases) {
    screen.messagesShown.clear();
    int16_t n = ListWithOthers(c.others, c.subject);
    EXPECT_FALSE(clients::MakeUniqueFileNames(st, st.clients, n));
    EXPECT_EQ(st.clients.ListFiles[n], c.subject.file);
    // The first case ends in a mark, so its shown file part follows the numbering and has to be
    // put back as well.
    EXPECT_EQ(st.clients.ListEntries[n], c.subject.line);
    EXPECT_EQ(screen.messagesShown.size(), 1u);
  }
}

TEST_F(FileNamesTest, RenameMovesClientAndNotesFiles) {
  Write(folder + "OLDC.pat", {"Old client"});
  Write(notes + "OLDC.not", {"a note"});
  // The list holds the new code before the call; the old one reaches the function through its own
  // argument.
  SetList({{"Newman, Carl", "NEWC", "Newman"}});
  std::string old = "OLDC";
  int16_t i = 1;
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_FALSE(platform::FileExists(folder + "OLDC.pat"));
  EXPECT_EQ(Read(folder + "NEWC.pat"), "Old client\r\n");
  EXPECT_EQ(Read(notes + "NEWC.not"), "a note\r\n");
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// A client without a notes file is an ordinary case, not a failed rename.
TEST_F(FileNamesTest, RenameWithMissingNotesOrUnchangedNameAsksNothing) {
  Write(folder + "OLDC.pat", {"Old client"});
  SetList({{"Newman, Carl", "NEWC", "Newman"}});
  std::string old = "OLDC";
  int16_t i = 1;
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_TRUE(platform::FileExists(folder + "NEWC.pat"));
  // Old and new code are now equal, so the NEWC.pat on disk is the client's own file and must not
  // count as a clash.
  std::string same = "NEWC";
  clients::RenameClientFiles(st, st.clients, same, i);
  EXPECT_TRUE(platform::FileExists(folder + "NEWC.pat"));
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(FileNamesTest, RenameOntoAnExistingFileFailsAndEscapeRestoresTheOldCode) {
  Write(folder + "OLDC.pat", {"Old client"});
  Write(folder + "NEWC.pat", {"Someone else"});
  SetList({{"Newman, Carl\\NEWC*", "NEWC", "Newman"}});
  screen.dialogAnswers.push_back(Escape());
  std::string old = "OLDC";
  int16_t i = 1;
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_EQ(st.FileError, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // The dialog's lines are numbered from the bottom: the message reads from line4 down to line1.
  const auto& d = screen.dialogsAsked[0];
  EXPECT_EQ(d.line4, "OLDC.PAT is the data file for this Client. It cannot be renamed to");
  EXPECT_EQ(d.line3, "NEWC.PAT because a file already exists with this name, or ");
  EXPECT_EQ(d.line2, "OLDC.PAT could not be found.  Press <ENTER> or click <OK> to procede anyway or");
  EXPECT_EQ(d.line1, "press <ESC>  or click <CANC> to return to the original code.");
  EXPECT_EQ(d.kind, 1001);
  EXPECT_EQ(d.layout, 2);
  EXPECT_EQ(st.clients.ListFiles[1], "OLDC");
  EXPECT_EQ(st.clients.ListEntries[1], "Newman, Carl\\NEWC*");
  EXPECT_EQ(Read(folder + "OLDC.pat"), "Old client\r\n");
  EXPECT_EQ(Read(folder + "NEWC.pat"), "Someone else\r\n");
  EXPECT_EQ(screen.beeps, 1);
}

// Enter accepts the new code in the list. The file that held the name is retired under the client
// name found inside it, so "Newman, Carl" gives Newma-C plus the suffix 0, and its contents are
// not lost.
TEST_F(FileNamesTest, RenameProceedingAnywayMovesTheOtherFileAside) {
  Write(folder + "OLDC.pat", {"Old client"});
  std::vector<std::string> other(14);
  other[0] = "Carl Newman";
  other[13] = "Newman, Carl";
  Write(folder + "NEWC.pat", other);
  SetList({{"Newman, Carl", "NEWC", "Newman"}});
  screen.dialogAnswers.push_back(Typed("x"));  // any other answer asks again
  screen.dialogAnswers.push_back(Typed(std::string(1, '\r')));
  std::string old = "OLDC";
  int16_t i = 1;
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(st.clients.ListFiles[1], "NEWC");
  EXPECT_FALSE(platform::FileExists(folder + "NEWC.pat"));
  EXPECT_TRUE(platform::FileExists(folder + "Newma-C0.pbk"));
  EXPECT_EQ(Read(folder + "OLDC.pat"), "Old client\r\n");
}

// The base is the last name cut to five characters, a "-" and the first initial, so "Smith, John
// A" gives Smith-J. Suffix 0 is on disk already, so both the data and the notes file get 1.
TEST_F(FileNamesTest, RetireTakesTheFirstFreeSuffixAndRecordsTheArchives) {
  std::vector<std::string> lines(20);
  lines[13] = "Smith, John A";
  Write(folder + "SMITJ.pat", lines);
  Write(notes + "SMITJ.not", {"notes"});
  Write(folder + "Smith-J0.pbk", {"older archive"});
  SetList({{"Smith, John", "SMITJ", "Smith"}});
  int16_t i = 1;
  std::string base;
  clients::RetireClientFiles(st, st.clients, i, base);
  EXPECT_EQ(base, "Smith-J");
  EXPECT_FALSE(platform::FileExists(folder + "SMITJ.pat"));
  EXPECT_TRUE(platform::FileExists(folder + "Smith-J1.pbk"));
  EXPECT_TRUE(platform::FileExists(notes + "Smith-J1.nbk"));
  EXPECT_EQ(Read(folder + "Smith-J0.pbk"), "older archive\r\n");
  // Each name in BackupList is followed by this character, the last one included.
  const std::string m = base::Chr(200);
  EXPECT_EQ(st.viewer.BackupList, "Smith-J1.nbk" + m + "Smith-J1.pbk" + m);
  // Again with a name that differs only in case already listed: never twice.
  Write(folder + "SMITJ.pat", lines);
  st.viewer.BackupList = "SMITH-J2.PBK" + m;
  clients::RetireClientFiles(st, st.clients, i, base);
  // Suffixes 0 and 1 are on disk by now, so this run takes 2. Being listed does not make a suffix
  // taken; a file on disk does.
  EXPECT_TRUE(platform::FileExists(folder + "Smith-J2.pbk"));
  EXPECT_EQ(st.viewer.BackupList, "SMITH-J2.PBK" + m);
}

// For a code starting with "@" the name is the first line, otherwise the fourteenth, or the last
// line of a shorter file. Short last names are filled up with "-" to five characters: "Doe, Jane"
// gives Doe-- then -J. A single word such as "Jones" has no initial and is used as it is.
TEST_F(FileNamesTest, RetireReadsTheNameLineByKindAndLength) {
  struct Case {
    std::string file;
    std::vector<std::string> lines;
    bool scramble;
    std::string base;
  } cases[] = {
      {"@BLUEC", {"Blue Cross", "street"}, false, "Blue--C"},
      {"JONEB", {"Bob Jones", "", "Jones"}, false, "Jones"},  // shorter than 14 lines: the last one
      {"OBRIP", std::vector<std::string>(13, "x"), false, "x"},
      {"DOEJA", [] {
         std::vector<std::string> v(14);
         v[13] = "Doe, Jane";
         return v;
       }(),
       true, "Doe---J"},
      {"EMPTY", std::vector<std::string>(14), false, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    // The name has to come out the same whether the stored lines are encrypted or plain.
    if (c.scramble)
      for (auto& l : lines) frame::EncryptLine(2, l);
    Write(folder + c.file + ".pat", lines);
    SetList({{"Name, X", c.file, "Name"}});
    int16_t i = 1;
    // A start value that no case expects proves that base is written even when the result is
    // empty.
    std::string base = "unchanged";
    clients::RetireClientFiles(st, st.clients, i, base);
    EXPECT_EQ(base, c.base) << c.file;
    if (!c.base.empty()) {
      EXPECT_TRUE(platform::FileExists(folder + c.base + "0.pbk")) << c.file;
    }
  }
  SetList({{"Name, X", "NOFILE", "Name"}});
  int16_t i = 1;
  std::string base = "unchanged";
  clients::RetireClientFiles(st, st.clients, i, base);
  // An empty base covers both a file that does not exist and one whose name line is empty; a
  // single blank, tested below, means that no suffix was free.
  EXPECT_EQ(base, "");
}

// Suffixes run by character code from "0" to "Z". Past 9 come ":" (58), ";" (59) and so on, and
// the four characters ":", "<", ">" and "?" are left out.
TEST_F(FileNamesTest, RetirePassesOverSuffixesAFileNameCannotHoldAndNeverOverwrites) {
  std::vector<std::string> lines(14);
  lines[13] = "Smith, John";
  Write(folder + "SMITJ.pat", lines);
  for (char c = '0'; c <= '9'; ++c) Write(folder + "Smith-J" + std::string(1, c) + ".pbk", {std::string(1, c)});
  SetList({{"Smith, John", "SMITJ", "Smith"}});
  int16_t i = 1;
  std::string base;
  clients::RetireClientFiles(st, st.clients, i, base);
  EXPECT_EQ(base, "Smith-J");
  EXPECT_TRUE(platform::FileExists(folder + "Smith-J;.pbk"));  // ":" (58) is passed over
  EXPECT_FALSE(platform::FileExists(folder + "Smith-J:.pbk"));

  // Every suffix taken: the file stays and the caller learns it.
  Write(folder + "SMITJ.pat", lines);
  // Fills exactly the suffixes the search may use, so that none is left.
  for (int c = '0'; c <= 'Z'; ++c)
    if (c != ':' && c != '<' && c != '>' && c != '?')
      Write(folder + "Smith-J" + std::string(1, static_cast<char>(c)) + ".pbk", {"taken"});
  clients::RetireClientFiles(st, st.clients, i, base);
  EXPECT_EQ(base, " ");
  EXPECT_EQ(st.FileError, 27);
  EXPECT_TRUE(platform::FileExists(folder + "SMITJ.pat"));
  EXPECT_EQ(Read(folder + "Smith-JZ.pbk"), "taken\r\n");
}

}  // namespace

namespace {

// Enter asks to go ahead, but the file in the way cannot be retired. The rename then has to fall
// back to the old code, or the list entry would point at another client's data.
TEST_F(FileNamesTest, RenameThatCannotMoveTheOtherFileAsideKeepsTheOldCode) {
  Write(folder + "OLDC.pat", {"Old client"});
  std::vector<std::string> other(14);
  other[13] = "Newman, Carl";
  Write(folder + "NEWC.pat", other);
  for (int c = '0'; c <= 'Z'; ++c) Write(folder + "Newma-C" + std::string(1, static_cast<char>(c)) + ".pbk", {"t"});
  SetList({{"Newman, Carl", "NEWC", "Newman"}});
  screen.dialogAnswers.push_back(Typed(std::string(1, '\r')));
  std::string old = "OLDC";
  int16_t i = 1;
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_EQ(st.clients.ListFiles[1], "OLDC");
  EXPECT_EQ(Read(folder + "NEWC.pat"), platform::JoinLinesCrLf(other));
  EXPECT_TRUE(platform::FileExists(folder + "OLDC.pat"));
  EXPECT_EQ(screen.messagesShown.size(), 1u);
}

// The new code is numbered before any file moves. ROBERT clashes and its numbering runs back into
// tried names, so the entry returns to ROBEA and ROBEA.pat stays where it is.
TEST_F(FileNamesTest, RenameWhoseNewCodeCannotBeNumberedKeepsTheOldCode) {
  std::vector<Entry> list;
  for (const std::string& f : Numbered("ROBERT", 2, 19)) list.push_back({"Other, A\\" + f, f, "Other"});
  list.push_back({"Robert, Al", "ROBERT", "Robert"});
  SetList(list);
  Write(folder + "ROBEA.pat", {"Al"});
  std::string old = "ROBEA";
  // Nineteen others (ROBERT and ROBERT2 to ROBERT19) put the renamed client at position 20.
  int16_t i = static_cast<int16_t>(list.size());
  clients::RenameClientFiles(st, st.clients, old, i);
  EXPECT_EQ(st.clients.ListFiles[i], "ROBEA");
  EXPECT_TRUE(platform::FileExists(folder + "ROBEA.pat"));
}

}  // namespace
