// Taking over an existing client or insurer file whose stem is the typed name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/date_entry.h"
#include "frame/line_cipher.h"
#include "intake_fees/client_info.h"
#include "intake_fees/client_info_fixture.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/scripted_screen.h"

namespace {

using intake_fees::ClientInfoEntry;
using testing_support::Escape;
using testing_support::Typed;

// Tests put a .pat file into the data folder, queue the answer to the coming question and then
// open the entry form on the file's stem. The question is asked while the form opens, so file and
// answer must both be in place before Open. A yes copies the stored lines into the entry boxes and
// leaves an Enter pending for the loop's first turn; other answers keep the form as it was laid
// out. The remaining cases pin down when no question may appear.
class TakeOverTest : public testing_support::ClientInfoTest {
 protected:
  // A client file of 23 lines with the given name line 14 and copay line 5.
  std::vector<std::string> ClientFile(const std::string& line14, const std::string& line5) {
    std::vector<std::string> l(23);
    l[0] = "John A Smith";
    l[1] = "9 Oak Lane";
    l[2] = "Salem, OR 97301";
    l[4] = line5;
    l[9] = "2";
    l[10] = "1/31/05";
    l[13] = line14;
    l[14] = "75.00";
    l[17] = "12.50";
    l[21] = "555-3333";
    l[22] = "555-4444";
    return l;
  }
  // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
  // runs on, so later failures may merely follow from an unwritten file.
  void Write(const std::string& stem, const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(folder + stem + ".pat", lines));
  }
};

// Follows one yes from the question to the finished entry. The lower-case "y" is taken as "Y", and
// the key left pending by the load is what makes the single LoopTurn below finish the form.
TEST_F(TakeOverTest, YesFillsTheFormFromTheHeaderAndFinishesAtOnce) {
  Write("SMITJ", ClientFile("SMITH, JOHN A", "20 +$100 deductible"));
  screen.dialogAnswers = {Typed("y")};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITJ");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const frame::DialogArgs& q = screen.dialogsAsked[0];
  EXPECT_EQ(q.line3, "Is this Client  'SMITH, JOHN A'? (Y/N)");
  EXPECT_EQ(q.line1, " ");
  EXPECT_EQ(q.line4, " ");
  EXPECT_EQ(q.kind, 1001);
  EXPECT_EQ(q.layout, 3);
  EXPECT_EQ(e.TakeOverAnswer, "Y");
  EXPECT_EQ(st.input.PendingKey, 13);  // kept by the rule after showing: Done runs at once
  EXPECT_FALSE(e.c.UseLast2.visible);
  EXPECT_EQ(e.ProposedCode, "SMITJ");
  EXPECT_EQ(e.c.entryBoxes[1].text, "Smith");
  // The line is split at the comma and the blank after it is kept. "JOHN A" becomes "John a"
  // because only the first letter of the first-name part stays a capital.
  EXPECT_EQ(e.c.entryBoxes[0].text, " John a");
  EXPECT_EQ(e.c.entryBoxes[2].text, "555-3333");
  EXPECT_EQ(e.c.entryBoxes[3].text, "555-4444");
  EXPECT_EQ(e.c.entryBoxes[4].text, "9 Oak Lane");
  EXPECT_EQ(e.c.entryBoxes[5].text, "Salem, OR 97301");
  // The expected date goes through the same FixDateEntry routine as the box, so the test does not
  // depend on how that routine writes a date.
  std::string opening = "1/31/05";
  frame::FixDateEntry(st, opening);
  EXPECT_EQ(e.c.entryBoxes[6].text, opening);
  EXPECT_EQ(e.c.entryBoxes[7].text, "75.00");
  // "20 +$100 deductible" is cut at the plus sign. The copay keeps its trailing blank as "20 ",
  // while the other part loses its dollar sign and wording and becomes " 100" in box 10.
  EXPECT_EQ(e.c.entryBoxes[8].text, "20 ");
  EXPECT_EQ(e.c.entryBoxes[10].text, " 100");
  EXPECT_EQ(e.c.entryBoxes[9].text, "12.50");
  EXPECT_TRUE(e.c.entryBoxes[9].visible);  // copay 20: the insurer fields show
  EXPECT_TRUE(e.c.insurcotext.visible);
  EXPECT_FALSE(e.c.checkoffice1.value);
  EXPECT_EQ(st.intake.FacilityCode, "2");

  // The loop's first turn runs Done; the file is listed again and left as it was.
  const std::vector<std::string> before = ReadLines(folder + "SMITJ.pat");
  EXPECT_TRUE(e.LoopTurn());
  EXPECT_EQ(e.EntryState, 1);
  EXPECT_EQ(ReadLines(folder + "SMITJ.pat"), before);
  EXPECT_TRUE(st.intake.NewClientFields[29].empty());  // nothing for the caller to write
  bool listed = false;
  // ListFiles is read from 1 up to and including ListCount, so index 0 is not a list entry.
  for (int i = 1; i <= st.clients.ListCount; ++i) listed |= st.clients.ListFiles[i] == "SMITJ";
  EXPECT_TRUE(listed);
}

// Last names get a capital at the start of each word, as in "Van Dyke". The first-name part starts
// right after the comma: "MC DONALD,RAY" gives "Ray" without a blank, and "LEE,   " gives three
// blanks rather than an empty box.
TEST_F(TakeOverTest, NamesAreSplitAndCapitalised) {
  struct Case {
    std::string line14, last, first;
  } cases[] = {
      {"SMITH, JOHN A", "Smith", " John a"},
      {"VAN DYKE, ANN", "Van Dyke", " Ann"},
      {"MC DONALD,RAY", "Mc Donald", "Ray"},
      {"LEE,   ", "Lee", "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line14);
    // The same stem is rewritten for each name, and a new entry is built so that no box text
    // carries over from the case before.
    Write("OLDC", ClientFile(c.line14, "1"));
    screen.dialogAnswers = {Typed("Y")};
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "OLDC");
    EXPECT_EQ(e.c.entryBoxes[1].text, c.last);
    EXPECT_EQ(e.c.entryBoxes[0].text, c.first);
    EXPECT_FALSE(e.c.insurcotext.visible);  // copay 1
  }
}

// With no plus sign there is nothing to split. ".5" stays unchanged in box 8, and box 10 shows
// "$0.00", the value a new form starts with.
TEST_F(TakeOverTest, CopayLineWithoutPlusGoesWholeIntoTheCopayBox) {
  Write("OLDC", ClientFile("SMITH, JOHN", ".5"));
  screen.dialogAnswers = {Typed("Y")};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "OLDC");
  EXPECT_EQ(e.c.entryBoxes[8].text, ".5");
  EXPECT_EQ(e.c.entryBoxes[10].text, "$0.00");
}

TEST_F(TakeOverTest, EncipheredFileIsShownInPlainText) {
  std::vector<std::string> lines = ClientFile("SMITH, JOHN A", "20 +$100 deductible");
  std::vector<std::string> stored = lines;
  for (std::string& l : stored) frame::EncryptLine(2, l);
  ASSERT_TRUE(frame::IsScrambledLine(stored[17]));
  Write("SMITJ", stored);
  screen.dialogAnswers = {Typed("Y")};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITJ");
  EXPECT_EQ(screen.dialogsAsked.at(0).line3, "Is this Client  'SMITH, JOHN A'? (Y/N)");
  EXPECT_EQ(e.c.entryBoxes[9].text, "12.50");
  EXPECT_EQ(e.c.entryBoxes[4].text, "9 Oak Lane");
  EXPECT_EQ(e.c.entryBoxes[1].text, "Smith");
}

TEST_F(TakeOverTest, NoEscapeOrAnyOtherAnswerLeavesTheFormAsLaidOut) {
  Write("SMITJ", ClientFile("SMITH, JOHN A", "20 +$100 deductible"));
  // Typed("maybe") stands for input that is neither Y nor N; like Escape it ends up as "N" in
  // TakeOverAnswer.
  for (const testing_support::DialogAnswer& a : {Typed("N"), Escape(), Typed("maybe")}) {
    SCOPED_TRACE(a.answer);
    screen.dialogAnswers = {a};
    ClientInfoEntry fresh(testing_support::ClientInfoPartsOf(st));
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    // This form finds no file and so asks nothing, which leaves the one queued answer for the
    // second form.
    Open(fresh, "SMITK");  // no file: the form as laid out
    Open(e, "SMITJ");
    EXPECT_EQ(e.TakeOverAnswer, "N");
    EXPECT_EQ(st.input.PendingKey, 0);
    EXPECT_TRUE(e.c.UseLast2.visible);
    EXPECT_EQ(e.CoverageText, fresh.CoverageText);
    // Boxes 0 and 1 are left out because they take the typed names, and SMITJ and SMITK differ.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(e.c.entryBoxes[i].text, fresh.c.entryBoxes[i].text) << i;
    EXPECT_EQ(e.ProposedCode, "SMITJ");
  }
}

TEST_F(TakeOverTest, NameLineOneIsShownWhenLineFourteenIsEmpty) {
  Write("OLDC", ClientFile("", "1"));
  screen.dialogAnswers = {Typed("N")};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "OLDC");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Is this Client  'JOHN A SMITH'? (Y/N)");
}

TEST_F(TakeOverTest, InsurerFileIsReadToLineThree) {
  Write("@HARB", {"Harbor Mutual", "1 Harbor Way", "Port, ME", "", "20 +$5", "", "", "", "", "1", "", "", "",
                  "SHOULD, NOT", "", "", "", "9"});
  st.settings.ClientTerm = "Patient";
  screen.dialogAnswers = {Typed("Y")};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "@HARB");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Is this insurance company  'HARBOR MUTUAL'? (Y/N)");
  EXPECT_EQ(e.c.entryBoxes[4].text, "1 Harbor Way");
  EXPECT_EQ(e.c.entryBoxes[5].text, "Port, ME");
  EXPECT_EQ(e.c.entryBoxes[0].text, "");  // Done asks for the company's full name
  EXPECT_EQ(e.c.entryBoxes[9].text, "");
  EXPECT_FALSE(e.c.insurcotext.visible);
}

TEST_F(TakeOverTest, NothingIsAskedInTheDemonstrationOrForAnUnusableFile) {
  Write("SMITJ", ClientFile("SMITH, JOHN A", "1"));
  Write("EMPTY", {"", "2 Elm"});
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "X.pat", {"Outside, Ann"}));
  std::filesystem::create_directory(folder + "inner");
  // The data folder moves one level down, so X.pat lies outside it and a stem such as "../X"
  // points out of the folder.
  st.settings.DataFolder = folder + "inner/";
  // SMITJ has a usable file here too, so in its case demonstration mode is what keeps the question
  // away.
  ASSERT_TRUE(platform::WriteTextLines(folder + "inner/SMITJ.pat", ClientFile("SMITH, JOHN A", "1")));
  ASSERT_TRUE(platform::WriteTextLines(folder + "inner/EMPTY.pat", {"", "2 Elm"}));
  struct Case {
    std::string stem;
    int demo;
  } cases[] = {{"SMITJ", 1}, {"EMPTY", 0}, {"NOFILE", 0}, {"../X", 0}, {"..", 0}, {"A:B", 0}, {"A\\B", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    st.dialog.DemoMode = static_cast<int16_t>(c.demo);
    // An old error number is planted so that the NOFILE case can show that looking for an absent
    // file leaves FileError at 0.
    st.SetFileErrorNumber(5);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, c.stem);
    // The list of questions is not emptied between cases, so a question asked in one case also
    // fails the ones after it.
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_TRUE(e.c.UseLast2.visible);
    EXPECT_EQ(e.c.entryBoxes[4].text, "");
    EXPECT_EQ(st.input.PendingKey, 0);
    if (c.stem == "NOFILE") {
      EXPECT_EQ(st.FileError, 0);
    }
  }
  st.dialog.DemoMode = 0;
}

}  // namespace
