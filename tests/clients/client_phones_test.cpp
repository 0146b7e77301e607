/*
 * Checks how a client list line is split for the editor, how two phone numbers are compared, and
 * how numbers changed in the list reach the client's own file. The first two are direct calls run
 * over tables. The last uses a fixture with a two-entry list in st.clients and real .pat files,
 * where scripted answers take the user's place. A row there writes the file, runs
 * UpdateClientPhones, then compares the messages shown and the file read back.
 */
#include "clients/client_phones.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

TEST(ShowClientEntry, SplitsAnItemIntoTheEditorFields) {
  struct Case {
    std::string item;
    // Positions count from 1: "Smith, Mary, 555-1234" has 21 characters, so the '@' behind it is
    // 22. An '@' after the backslash belongs to the code and gives 0. Without an '=' eqPos is one
    // past the end, 11 for the ten characters of "Doe, Jane*".
    int atPos, eqPos;
    std::string combo, text1, caption, head, mark;
  } cases[] = {
      {"Smith, Mary, 555-1234@S\\SMITJ=SMITJ", 22, 30, "SMITJ", "Smith, Mary, 555-1234", "Names && Phone Nos.:", "", ""},
      {"Smith, Mary\\@AETNA=SMITJ", 0, 19, "SMITJ", "Smith, Mary", "Names && Phone Nos.:", "", ""},
      {"GROUP SMITH, SMITJ, SMITM\\GP:SMITH=GP:SMITH", 0, 35, "GP:SMITH", " SMITJ, SMITM", "Group members:",
       "GROUP SMITH,", base::Chr(240)},
      {"group smith\\GP:SMITH=GP:SMITH", 0, 21, "GP:SMITH", "group smith", "Group members:", "", ""},
      {"Doe, Jane*", 0, 11, "", "Doe, Jane", "Names && Phone Nos.:", "", ""},
  };
  for (const Case& c : cases) {
    AppState st;
    // A head left by a group shown earlier has to be cleared when the next item has none.
    st.clients.listEditor.GroupEntryHead = "stale";
    std::string item = c.item;
    // No row expects -5, so a position the call fails to set is noticed.
    int16_t at = -5, eq = -5;
    clients::ShowClientEntry(st.clients.listEditor, item, at, eq);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(at, c.atPos) << c.item;
    EXPECT_EQ(eq, c.eqPos) << c.item;
    const auto& f = st.clients.listEditor;
    EXPECT_EQ(f.comboText, c.combo) << c.item;
    EXPECT_EQ(f.text1, c.text1) << c.item;
    EXPECT_EQ(f.caption, c.caption) << c.item;
    EXPECT_EQ(f.GroupEntryHead, c.head) << c.item;
    EXPECT_EQ(f.GroupEntryMark, c.mark) << c.item;
  }
}

// Leading blanks do not count. Where the numbers then differ in length, the accepted rows have a
// longer one with exactly four more characters, as "617-" before "555-1234"; "(617) " adds six and
// makes them different.
TEST(SamePhoneNumber, ComparesByTheTailRule) {
  struct Case {
    const char* n;
    const char* o;
    bool same;
  } cases[] = {{"555-1234", "617-555-1234", true},   {"555-1234", "(617) 555-1234", false},
               {"617-555-1234", "555-1234", true},   {" 555-1234", "555-1234", true},
               {"555-1234", "", false},              {"", "", true},
               {"555-1235", "555-1234", false},      {"1234", "555-1234", true}, {"1234", "55-555-1234", false}};
  for (const Case& c : cases) EXPECT_EQ(clients::SamePhoneNumber(c.n, c.o), c.same) << c.n << " / " << c.o;
}

// Entry 1 is a client, entry 2 an insurer with '@' before its file name. The arrays run in
// parallel from index 1, so an entry added here needs all three and a higher ListCount.
class ClientPhonesTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    auto& l = st.clients;
    l.ListCount = 2;
    l.ListFiles.Set(1, "SMITJ");
    l.ListEntries[1] = "Smith, John";
    l.ListLastNames.Set(1, "Smith");
    l.ListFiles.Set(2, "@BLUEC");
    l.ListEntries[2] = "@BLUE CROSS";
    l.ListLastNames.Set(2, "@BLUE");
  }

  void WriteClient(const std::string& file, const std::string& home, const std::string& work) {
    std::vector<std::string> lines(189);
    lines[0] = "John Smith";
    lines[21] = home;
    lines[22] = work;
    ASSERT_TRUE(platform::WriteTextLines(folder + file + ".pat", lines));
  }
  std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    static_cast<void>(platform::ReadTextLines(folder + file + ".pat", lines));  // a missing file has no lines
    return lines;
  }
};

// One question covers both numbers. Row 2 asks nothing, because 555-1234 matches 617-555-1234 by
// the tail rule. A new number is written with the blank that followed its comma in the list line,
// which also explains the double blanks in the questions.
TEST_F(ClientPhonesTest, AsksAboutChangedNumbersAndWritesThemOnYes) {
  struct Case {
    std::string home, work, listLine;
    std::string question;  // "" = nothing asked
    std::string newHome, newWork;
  } cases[] = {
      {"555-1234", "555-9999", "Smith, John, 555-1234, 555-8888\\SMITJ",
       "Would you like to change the work telephone number from 555-9999 to  555-8888 in  the information file for "
       "SMITJ?",
       "555-1234", " 555-8888"},
      {"617-555-1234", "555-8888", "Smith, John, 555-1234, 555-8888\\SMITJ", "", "617-555-1234", "555-8888"},
      {"555-0000", "", "Smith, John, 555-1234, 555-8888\\SMITJ",
       "Would you like to change the home telephone number from 555-0000 to  555-1234 and set the work phone number "
       "as  555-8888 in  the information file for SMITJ?",
       " 555-1234", " 555-8888"},
      {"", "555-7777", "Smith, John, 555-1234, 555-8888@I\\SMITJ",
       "Would you like to change the home telephone number from <undefined> to  555-1234 and the work number from "
       "555-7777 to  555-8888 in  the information file for SMITJ?",
       " 555-1234", " 555-8888"},
      // A home number ended by the code: the code is never offered as a work number.
      {"555-1234", "555-7777", "Smith, John, 555-1234\\SMITHJON", "", "555-1234", "555-7777"},
      // A home field of fewer than 6 characters asks nothing.
      {"555-0000", "", "Smith, John, 5551, 555-8888\\SMITJ", "", "555-0000", ""},
  };
  for (const Case& c : cases) {
    WriteClient("SMITJ", c.home, c.work);
    screen.messagesShown.clear();
    screen.messageAnswers = {frame::kAnswerYes};
    // Set to a known value because the update must hand the edit mode back unchanged, as checked
    // at the end of the row.
    st.editor.FileEditMode = 2;
    int16_t index = 1;
    std::string line = c.listLine;
    clients::UpdateClientPhones(st, st.clients, st.record, st.editor, st.statement, index, line);
    EXPECT_EQ(st.clients.CurrentClientFile, "SMITJ.pat");
    if (c.question.empty()) {
      // The streamed text is evaluated only when the check fails, and then there is a message for
      // at(0) to return.
      EXPECT_TRUE(screen.messagesShown.empty()) << c.listLine << ": " << screen.messagesShown.at(0).text;
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u) << c.listLine;
      EXPECT_EQ(screen.messagesShown[0].text, c.question);
      EXPECT_EQ(screen.messagesShown[0].title, "KEVRA");
      EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);
    }
    const auto lines = Lines("SMITJ");
    // Lines gives an empty vector for a missing file, so the size must hold before elements 21 and
    // 22 are used.
    ASSERT_EQ(lines.size(), 189u);
    EXPECT_EQ(lines[21], c.newHome) << c.listLine;
    EXPECT_EQ(lines[22], c.newWork) << c.listLine;
    EXPECT_EQ(lines[0], "John Smith");
    EXPECT_EQ(st.editor.FileEditMode, 2);
  }
}

// The message list is not cleared between the three parts, so a count that stays at 1 shows that
// the insurer and the missing file asked nothing.
TEST_F(ClientPhonesTest, NoLeavesTheFileAndInsurersAndMissingFilesAskNothing) {
  WriteClient("SMITJ", "(617) 555-1234", "");
  screen.messageAnswers = {frame::kAnswerNo};
  int16_t index = 1;
  std::string line = "Smith, John, 555-1234\\SMITJ";
  clients::UpdateClientPhones(st, st.clients, st.record, st.editor, st.statement, index, line);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(Lines("SMITJ")[21], "(617) 555-1234");

  std::vector<std::string> insurer(30, "x");
  ASSERT_TRUE(platform::WriteTextLines(folder + "@BLUEC.pat", insurer));
  index = 2;
  line = "@BLUE CROSS, 800-555-1234, 800-555-9999";
  clients::UpdateClientPhones(st, st.clients, st.record, st.editor, st.statement, index, line);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(Lines("@BLUEC"), insurer);

  std::filesystem::remove(folder + "SMITJ.pat");
  index = 1;
  line = "Smith, John, 555-1234, 555-8888\\SMITJ";
  clients::UpdateClientPhones(st, st.clients, st.record, st.editor, st.statement, index, line);
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_FALSE(platform::FileExists(folder + "SMITJ.pat"));
}

}  // namespace
