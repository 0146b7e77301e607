// Client files and the client list read back as they were saved: lines scrambled or left
// plain one by one, names that hold the list's separators, files scrambled in another way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_file.h"
#include "clients/client_file_save.h"
#include "clients/client_list_file.h"
#include "clients/client_list_save.h"
#include "clients/list_entries.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

// Scrambles like another build whose shift wraps around 256: printable characters move up
// by `offset`, everything else stays.
std::string ScrambleWithOffset(const std::string& line, int offset) {
  std::string out = line;
  for (char& c : out) {
    const int code = static_cast<unsigned char>(c);
    // With offset 180 a blank becomes 212 and 'J' 254, while 'S' goes from 83 to 263 and wraps to
    // 7, so one line can hold both high and low bytes. With offset 128 nothing wraps, as 126 gives
    // 254.
    if (code >= 32 && code < 127) c = static_cast<char>((code + offset) % 256);
  }
  return out;
}

// The client helpers take the state as an argument so that a test can save with one AppState and
// read with a fresh one. What the second holds can then have come only from the file.
class ReadbackTest : public testing_support::AppFixture {
 protected:
  std::string Bytes(const std::string& name) {
    std::string b;
    // EXPECT is used because ASSERT cannot stand in a method that returns a value.
    EXPECT_TRUE(platform::ReadFileBytes(folder + name, b));
    return b;
  }
  // The out values are dropped; the tests look at what the read leaves in the state and at the
  // messages on the screen.
  void ReadClient(AppState& s, const std::string& clientFile) {
    int16_t result = 0, spare = 0, status = 0, lineCount = 0;
    std::string text1, text2;
    s.clients.CurrentClientFile = clientFile;
    clients::ReadClientFile(s, s.clients, s.record, s.editor, result, spare, status, lineCount, text1, text2);
  }
  // Saves under the name in CurrentClientFile, which the test or an earlier ReadClient on the same
  // state must have set.
  void SaveClient(AppState& s) {
    int16_t mode = record_editor::kQuickMode, m = 0, d = 0, y = 0;
    std::string a, b;
    clients::SaveClientFile(s, s.clients, s.record, s.editor, s.statement, mode, m, d, y, a, b);
  }
};

struct FileCase {
  const char* what;
  // Goes to the saving state alone. The reading state gets no level, so the read has to tell
  // scrambled lines from plain ones by the lines themselves.
  int16_t level;
  std::vector<std::string> lines;  // lines 1.. of the record
  size_t messages;                 // "cannot be kept as typed" messages of the save
  bool readsBack;                  // every line comes back as typed
};

// An accent inside a line survives at both levels, but a line that begins with one does not read
// back, and the save says so. The message comes once per save, not per line: two such lines still
// give 1.
TEST_F(ReadbackTest, ClientFileSavedAndReadGivesTheLinesBack) {
  // Some literals are split because a hex escape takes in all hex digits that follow: without the
  // split, the 'e' of "ez" or the 'c' of "cole" would become part of the character code.
  const std::vector<FileCase> cases = {
      {"accented name at level 2", 2, {"Jos\xe9 N\xfa\xf1" "ez", "12 Main St", "Springfield", "Mr."}, 0, true},
      {"accented names on many lines", 2, {"Jos\xe9", "Caf\xe9 Street", "M\xfcnchen", "Sr."}, 0, true},
      {"accented name at level 0", 0, {"Jos\xe9 N\xfa\xf1" "ez", "12 Main St"}, 0, true},
      {"leading accent at level 2", 2, {"\xc9milie Dubois", "12 Main St"}, 1, false},
      {"leading accent at level 0", 0, {"\xc9milie Dubois", "12 Main St"}, 1, false},
      {"two leading accents, one message", 2, {"\xc9milie Dubois", "\xc9" "cole Street"}, 1, false},
      {"leading tab at level 0 reads back", 0, {"\tindented", "x"}, 0, true},
      {"control character in the name at level 2", 2, {"Smith\x01 John", "x"}, 0, true},
      {"leading control character at level 2", 2, {"\x02Smith", "x"}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = c.level;
    // Record lines count from 1, so c.lines[0] goes to ClientLines[1].
    for (size_t n = 0; n < c.lines.size(); ++n) a.record.ClientLines[n + 1] = c.lines[n];
    a.clients.CurrentClientFile = "JOSE.pat";
    screen.messagesShown.clear();
    SaveClient(a);
    EXPECT_EQ(screen.messagesShown.size(), c.messages);
    // Holds for the rows with a message too: a line that cannot be kept is reported, yet the save
    // itself goes through.
    EXPECT_EQ(a.FileError, 0);

    AppState b;
    b.screen = &screen;
    b.settings.DataFolder = folder;
    ReadClient(b, "JOSE.pat");
    bool same = true;
    // Collected into one flag, since the rows with a leading accent are expected to differ.
    for (size_t n = 0; n < c.lines.size(); ++n) same = same && b.record.ClientLines[n + 1] == c.lines[n];
    EXPECT_EQ(same, c.readsBack);
    EXPECT_TRUE(b.record.UndecodableFiles.empty());
    for (int n = static_cast<int>(c.lines.size()) + 1; n <= 188; ++n) {
      // The user fee lines are left out, so the test says nothing about what they hold after a
      // read; the other lines past the typed ones must come back empty.
      if (n < clients::kFirstUserFeeLine || n > clients::kLastUserFeeLine) {
        EXPECT_EQ(b.record.ClientLines[static_cast<size_t>(n)], "") << n;
      }
    }
  }
}

TEST_F(ReadbackTest, ClientFilesOfEarlierVersionsReadAsBefore) {
  // Level 0 wrote every line plain; level 2 scrambled every line of plain ASCII.
  for (int16_t level : {0, 2}) {
    std::vector<std::string> stored = {"Smith, John", "12 Main St", "", "  indented", "Springfield"};
    for (auto& line : stored) {
      if (level >= 2) {
        // Has to succeed for the empty line as well, which then reads back as empty.
        ASSERT_TRUE(frame::EncryptLine(level, line));
      }
    }
    ASSERT_TRUE(platform::WriteTextLines(folder + "OLD.pat", stored));
    ReadClient(st, "OLD.pat");
    EXPECT_EQ(st.record.ClientLines[1], "Smith, John") << level;
    EXPECT_EQ(st.record.ClientLines[2], "12 Main St") << level;
    EXPECT_EQ(st.record.ClientLines[3], "") << level;
    EXPECT_EQ(st.record.ClientLines[4], "  indented") << level;
    EXPECT_EQ(st.record.ClientLines[5], "Springfield") << level;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The refusal to save rests on what the read found, so one state does both. Reading the file must
// give one message; saving must then give another, set FileError and leave the stored bytes as
// they were.
TEST_F(ReadbackTest, ClientFileScrambledAnotherWayIsToldAndNeverWrittenOver) {
  for (int offset : {128, 180}) {
    SCOPED_TRACE(offset);
    std::vector<std::string> lines = {"Smith, John", "12 Main St"};
    lines.resize(14);
    lines[13] = "Smith, John A";
    for (auto& l : lines) l = ScrambleWithOffset(l, offset);
    ASSERT_TRUE(platform::WriteTextLines(folder + "SMIJ.pat", lines));
    // Taken before the read, so a change made by either the read or the save would show in the
    // comparison.
    const std::string before = Bytes("SMIJ.pat");
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = 2;
    screen.messagesShown.clear();
    ReadClient(a, "SMIJ.pat");
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("does not read as text"), std::string::npos);
    screen.messagesShown.clear();
    SaveClient(a);
    EXPECT_EQ(a.FileError, 1);
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("did not read as text"), std::string::npos);
    EXPECT_EQ(Bytes("SMIJ.pat"), before);

    // Once the file reads as text again it may be saved.
    ASSERT_TRUE(platform::WriteTextLines(folder + "SMIJ.pat", {"Smith, John"}));
    // The file has to be read again before the save: this second read is what lifts the refusal
    // for this name.
    ReadClient(a, "SMIJ.pat");
    // Drops what the refused save left, so that the 0 expected below speaks for the new save.
    a.ClearFileError();
    SaveClient(a);
    EXPECT_EQ(a.FileError, 0);
  }
}

struct ListCase {
  const char* what;
  int16_t level;
  // Lines come in pairs, the entry first and its file name second.
  std::vector<std::string> lines;      // the list file as stored
  std::vector<std::string> wantFiles;  // ListFiles 1.. after loading
};

// Loading changes the order and the text: "Moss" before "Lee" comes out as LEEA, MOSA, and "@acme"
// is upper-cased and placed behind the clients. For this reason the second load is compared with
// the first one and not with the stored lines.
TEST_F(ReadbackTest, ListLinesKeepTheirEntriesThroughLoadAndSave) {
  const std::vector<ListCase> cases = {
      {"'=' in the names", 0, {"Lee, Ann =school", "LEEA", "Moss, Al", "MOSA"}, {"LEEA", "MOSA"}},
      {"'=' in the names and a code", 0, {"Lee, Ann =school\\LEEA", "LEEA"}, {"LEEA"}},
      {"'\\' in the file name", 0, {"Moss, Al", "MO\\SA", "Lee, Ann", "LEEA"}, {"LEEA", "MO\\SA"}},
      {"'=' after the code", 0, {"Lee, Ann\\LEEA=x", "LEEA"}, {"LEEA"}},
      {"blanks before an insurer's '@'", 0, {"  @acme, 800", "@acme", "Moss, Al", "MOSA"}, {"MOSA", "@ACME"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(platform::WriteTextLines(folder + "Clients.lst", c.lines));
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = c.level;
    clients::LoadClientList({a, a.clients, a.sync, a.record, a.editor, a.statement, a.forms}, clients::ClientListPath(a.settings));
    // The count must match before the names are compared, as the loop below takes its range from
    // wantFiles.
    ASSERT_EQ(a.clients.ListCount, static_cast<int>(c.wantFiles.size()));
    for (size_t i = 0; i < c.wantFiles.size(); ++i) EXPECT_EQ(a.clients.ListFiles[i + 1], c.wantFiles[i]);
    clients::SaveClientList(a, a.clients, a.sync, a.forms, a.main);
    AppState b;
    b.settings.DataFolder = folder;
    clients::LoadClientList({b, b.clients, b.sync, b.record, b.editor, b.statement, b.forms}, clients::ClientListPath(b.settings));
    ASSERT_EQ(b.clients.ListCount, a.clients.ListCount);
    for (int i = 1; i <= a.clients.ListCount; ++i) {
      EXPECT_EQ(b.clients.ListEntries[i], a.clients.ListEntries[i]);
      EXPECT_EQ(b.clients.ListFiles[i], a.clients.ListFiles[i]);
    }
  }
}

// The entries are already in order, Lee before Moss, so loading has nothing to move and the saved
// file can be compared byte for byte.
TEST_F(ReadbackTest, SortedListWithSeparatorsIsWrittenBackByteForByte) {
  const std::vector<std::string> lines = {"Lee, Ann =school", "LEEA", "Moss, Al", "MO\\SA"};
  ASSERT_TRUE(platform::WriteTextLines(folder + "Clients.lst", lines));
  const std::string before = Bytes("Clients.lst");
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, clients::ClientListPath(st.settings));
  clients::SaveClientList(st, st.clients, st.sync, st.forms, st.main);
  EXPECT_EQ(Bytes("Clients.lst"), before);
}

TEST_F(ReadbackTest, AccentedListEntriesSurviveEveryLevel) {
  const std::vector<std::string> lines = {"Acosta, Jos\xe9", "ACOSJ", "Brown, Bob", "BROWB", "N\xfa\xf1" "ez, Ana",
                                          "NUNEA", "Young, Yan", "YOUNY"};
  for (int16_t level : {0, 2, 4}) {
    SCOPED_TRACE(level);
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = level;
    // Takes the lines straight from memory, so the file loaded into the second state is entirely
    // the work of the save at this level.
    clients::LoadClientListLines(a, a.clients, lines);
    screen.messagesShown.clear();
    clients::SaveClientList(a, a.clients, a.sync, a.forms, a.main);
    EXPECT_TRUE(screen.messagesShown.empty());
    AppState b;
    b.settings.DataFolder = folder;
    clients::LoadClientList({b, b.clients, b.sync, b.record, b.editor, b.statement, b.forms}, clients::ClientListPath(b.settings));
    // Eight lines make four entries.
    ASSERT_EQ(b.clients.ListCount, 4);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(b.clients.ListEntries[i], a.clients.ListEntries[i]) << i;
      EXPECT_EQ(b.clients.ListFiles[i], a.clients.ListFiles[i]) << i;
    }
  }
}

// Two of the three entries begin with an accent, yet one message is expected for the whole save,
// at level 0 as well as at level 2.
TEST_F(ReadbackTest, ListLineThatCannotBeKeptIsToldOncePerSave) {
  for (int16_t level : {0, 2}) {
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = level;
    // As typed into the list (a stored line beginning so would not even load as typed).
    const std::vector<std::string> typed = {"\xc9milie, Dubois", "\xc9" "cole, Ann", "Brown, Bob"};
    auto& l = a.clients;
    // The list is filled by hand, so the count and the three parallel arrays have to be set
    // together; the last name is the text before the comma.
    l.ListCount = 3;
    for (int i = 1; i <= 3; ++i) {
      l.ListEntries[i] = typed[static_cast<size_t>(i - 1)];
      l.ListLastNames.Set(i, l.ListEntries[i].substr(0, l.ListEntries[i].find(',')));
      l.ListFiles.Set(i, "F" + std::to_string(i));
    }
    screen.messagesShown.clear();
    clients::SaveClientList(a, a.clients, a.sync, a.forms, a.main);
    ASSERT_EQ(screen.messagesShown.size(), 1u) << level;
    EXPECT_NE(screen.messagesShown[0].text.find("cannot be kept as typed"), std::string::npos);
  }
}

// The load marks the list as undecodable and tells the user through a dialog, not through a
// message as for a client file. The save that follows must see the mark, set FileError and leave
// the file alone, or the scrambled list would be lost.
TEST_F(ReadbackTest, ListScrambledAnotherWayIsToldAndItsBytesSurviveTheExitSave) {
  for (int offset : {128, 180}) {
    SCOPED_TRACE(offset);
    std::vector<std::string> lines = {"Adams, Ann", "ADAA", "Smith, John", "SMIJ"};
    for (auto& l : lines) {
      l = ScrambleWithOffset(l, offset);
      // Guards the test data: with offset 180 a 'V' would become 10 and a 'Y' 13, and such a byte
      // would break the stored line in two. Names added here must avoid them.
      ASSERT_EQ(l.find_first_of("\r\n"), std::string::npos);
    }
    ASSERT_TRUE(platform::WriteTextLines(folder + "Clients.lst", lines));
    const std::string before = Bytes("Clients.lst");
    AppState a;
    a.screen = &screen;
    a.settings.DataFolder = folder;
    a.security.SecurityLevel = 2;
    screen.dialogsAsked.clear();
    clients::LoadClientList({a, a.clients, a.sync, a.record, a.editor, a.statement, a.forms}, clients::ClientListPath(a.settings));
    EXPECT_TRUE(a.clients.ListUndecodable);
    // Stops here if nothing was asked, since DialogText(0) needs a first dialog.
    ASSERT_FALSE(screen.dialogsAsked.empty());
    EXPECT_NE(screen.DialogText(0).find("does not read as text"), std::string::npos);
    clients::SaveClientList(a, a.clients, a.sync, a.forms, a.main);  // as the exit does
    EXPECT_EQ(a.FileError, 1);
    EXPECT_EQ(Bytes("Clients.lst"), before);
  }
}

// An '=' is removed in both modes. With keepCodeMark the first backslash stays as the mark before
// the code and later ones go, so "Lee\Ann\LEEA=" gives "Lee\AnnLEEA"; without it the backslashes
// go as well.
TEST(WithoutListSeparators, RemovesWhatWouldMoveTheBoundaries) {
  struct Case {
    const char* typed;
    bool keepCodeMark;
    const char* want;
  } cases[] = {
      {"Lee, Ann =school", true, "Lee, Ann school"},
      {"Lee, Ann\\LEEA", true, "Lee, Ann\\LEEA"},
      {"Lee\\Ann\\LEEA=", true, "Lee\\AnnLEEA"},
      {"GROUP\\TUESDAY=", false, "GROUPTUESDAY"},
      {"plain", false, "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(clients::WithoutListSeparators(c.typed, c.keepCodeMark), c.want) << c.typed;
}

// A control character alone is no failure: "\x01John" has no shifted byte and passes, while the
// same \x01 beside a shifted byte fails. With offset 180 "Smith, John" fails, its blank having
// become 212, but "Smith" alone ends up wholly below 128 and cannot be told from typed text.
TEST(LineCipher, FailsToDecodeOnlyForScrambledLinesThatGiveNoText) {
  struct Case {
    std::string stored;
    bool fails;
  } cases[] = {
      {"Smith, John", false},                          // plain
      {"", false},
      {"\xb3\xcd\xc9\xd4\xc8", false},                 // ours: "Smith"
      {"\tJohn", false},                               // counts as scrambled, a tab is text
      {"\x01John", false},                             // nothing shifted: as typed
      {"\x01\xaa", true},                              // unscrambles to a control character
      {"\xa1\xe1", true},                              // unscrambles to "A" and an undefined code
      {"\xdf", true},                                  // unscrambles to DEL
      {ScrambleWithOffset("Smith, John", 180), true},
      {ScrambleWithOffset("Smith", 180), false},  // nothing of 128 or more: it reads as typed
  };
  for (const auto& c : cases) EXPECT_EQ(frame::FailsToDecode(c.stored), c.fails) << c.stored;
}

}  // namespace
