/*
 * Statement letterheads, signature blocks, single letterhead lines and marked-up report lines are
 * printed here, and the strings that reach the printer are compared piece by piece.
 * PrintStatementHeader comes first on a statement: it settles the alignment and marks in
 * LetterheadPhonePrinted whether the office phone was printed. PrintProviderHeading then takes
 * both and signs with what the letterhead left out. The sent list keeps growing within a test, so
 * it is cleared between the steps that are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/markup_line.h"
#include "printing/print_sends.h"
#include "printing/statement_letterhead.h"

namespace {

using print_test::Crs;
using Sends = std::vector<std::string>;

class LetterheadTest : public ::testing::Test, protected print_test::SendsFixture {
 protected:
  void SetUp() override {
    auto& u = st.settings.UserData;
    u[1] = "Dr. Ann Smith";
    u[2] = "Ph.D.";
    u[3] = "Psychologist";
    u[4] = "12 Main St";
    u[5] = "Town, ST 11111";
    u[6] = "555-1212";
    u[7] = "9 Other Rd";
    u[8] = "Village, ST 22222";
    u[9] = "555-9999";
    u[42] = "N";
  }
  // The alignment is passed by reference, so the value returned is the one the letterhead settled
  // on, or the caller's own if it was left alone.
  int16_t Header(int16_t office = 1, int16_t align = 0) {
    printing::PrintStatementHeader(st.PrintParts(), office, align);
    return align;
  }
  // Takes the alignment that Header returned and gives back the one the signature leaves, for a
  // width of 65 columns.
  int16_t Signature(int16_t align, int16_t office = 1) {
    const int16_t width = 65;
    printing::PrintProviderHeading(st.PrintParts(), width, align, office);
    return align;
  }
};

// The top margin and a preprinted letterhead's height decide the blank lines; a preprinted
// letterhead prints nothing else and leaves the alignment alone.
TEST_F(LetterheadTest, TopSpaceAndPreprintedLetterhead) {
  struct Case {
    const char* top;
    const char* l42;
    int blanks;
    bool letterhead;
  };
  // The blank lines agree with six lines to the inch, up to half an inch: margin .25 leaves 1.5,
  // taken as 2, margin 0 leaves 3 and 0.5 leaves none. A preprinted height of 1.5 adds 9 lines, as
  // many as "Y" does. A height of "0" counts as no preprinted letterhead.
  const Case cases[] = {
      {".25", "N", 2, true}, {"0.5", "N", 0, true}, {"0", "N", 3, true}, {"", "", 3, true},
      {".25", "Y", 2 + 9, false}, {"0.5", "1.5 PER:", 9, false}, {"0", "y", 3 + 9, false},
      {"0", "Yes", 3 + 9, false},  // no height given: as much room as "Y" leaves
      {".25", "0", 2, true},
  };
  for (const Case& c : cases) {
    sent.clear();
    st.settings.UserData[20] = c.top;
    st.settings.UserData[42] = c.l42;
    // 7 stands for an untouched alignment: a printed letterhead turns it into 1, a preprinted one
    // leaves it at 7.
    const int16_t align = Header(1, 7);
    size_t blanks = 0;
    while (blanks < sent.size() && sent[blanks] == "\r") ++blanks;
    SCOPED_TRACE(std::string(c.top) + " / " + c.l42);
    if (c.letterhead) {
      EXPECT_EQ(blanks, static_cast<size_t>(c.blanks));
      ASSERT_LT(blanks, sent.size());
      EXPECT_EQ(sent[blanks], "[Tab( 2);Dr. Ann Smith\r");
      EXPECT_EQ(align, 1);
    } else {
      // Comparing the whole list also proves that nothing follows the blank lines.
      EXPECT_EQ(sent, Sends(static_cast<size_t>(c.blanks), "\r"));
      EXPECT_EQ(align, 7);
    }
  }
}

// The window layouts of line 22 through the letterhead and the signature block.
TEST_F(LetterheadTest, WindowLayoutsPlaceLetterheadAndSignature) {
  auto& u = st.settings.UserData;
  u[20] = "0.5";  // no top blanks

  // In the source "\\\\" is two backslashes. With this layout the letterhead carries the name,
  // titles, address and phone, so the signature has nothing to add and sends just the form feed.
  u[22] = " 3.5\\\\";
  EXPECT_EQ(Header(), 1);
  EXPECT_EQ(sent, (Sends{"[Tab( 2);Dr. Ann Smith\r", "[Tab( 2);Ph.D.\r", "[Tab( 2);Psychologist\r",
                         "[Tab( 2);12 Main St\r", "[Tab( 2);Town, ST 11111\r", "[Tab( 2);555-1212\r", "\r"}));
  EXPECT_EQ(st.print.LetterheadPhonePrinted, 1);
  sent.clear();
  EXPECT_EQ(Signature(1), 1);
  EXPECT_EQ(sent, Sends{"\f"});
  sent.clear();
  u[42] = "1";  // a preprinted height: the name is signed
  Signature(1);
  EXPECT_EQ(sent, (Sends{"[Tab( 38);", "Dr. Ann Smith\r", "\f"}));

  u[42] = "N";
  // The first letterhead set this mark. It is cleared so that the check below shows what the "/"
  // layout does by itself.
  st.print.LetterheadPhonePrinted = 0;
  sent.clear();
  // With "/" the letterhead holds just the name and address. The titles and the phone are left
  // over, and the signature prints them at column 38.
  u[22] = " 3.5/";
  int16_t align = Header();
  EXPECT_EQ(align, 0);
  EXPECT_EQ(sent, (Sends{"[Tab( 7.5);Dr. Ann Smith\r", "[Tab( 7.5);12 Main St\r", "[Tab( 7.5);Town, ST 11111\r", "\r"}));
  EXPECT_EQ(st.print.LetterheadPhonePrinted, 0);
  sent.clear();
  EXPECT_EQ(Signature(align), 1);
  EXPECT_EQ(sent, (Sends{"[Tab( 38);", "Dr. Ann Smith\r", "[Tab( 38);Ph.D.\r", "[Tab( 38);Psychologist\r",
                         "[Tab( 38);555-1212\r", "\f"}));

  sent.clear();
  // The added backslash takes the name out of the letterhead; a blank line keeps its place, so the
  // address does not move up.
  u[22] = " 3.5/\\";
  Header();
  EXPECT_EQ(sent, (Sends{"\r", "[Tab( 7.5);12 Main St\r", "[Tab( 7.5);Town, ST 11111\r", "\r"}));

  sent.clear();
  u[22] = " 3.5*";
  // Alignment 1 goes on to the signature, which puts the titles at column 2 while the name stays
  // at 38. Under "/" the alignment was 0 and the titles stood at 38 too.
  align = Header();
  EXPECT_EQ(align, 1);
  EXPECT_EQ(sent, (Sends{"[Tab( 2);Dr. Ann Smith\r", "[Tab( 2);12 Main St\r", "[Tab( 2);Town, ST 11111\r",
                         "[Tab( 2);555-1212\r", "\r"}));
  sent.clear();
  Signature(align);
  // The titles sign the statement; the phone was in the letterhead.
  EXPECT_EQ(sent, (Sends{"[Tab( 38);", "Dr. Ann Smith\r", "[Tab( 2);Ph.D.\r", "[Tab( 2);Psychologist\r", "\f"}));
}

// The top of a page that is thrown away sends nothing, and leaves the placement and the
// office phone's mark as the printed top leaves them, whichever of the two comes first.
TEST_F(LetterheadTest, ThrownAwayTopLeavesWhatThePrintedOneLeaves) {
  auto& u = st.settings.UserData;
  u[20] = "0.5";
  struct Case {
    const char* l22;
    const char* l42;
  };
  const Case cases[] = {{" 3.5\\\\", "N"}, {" 3.5/", "N"}, {" 3.5/\\", "N"}, {" 3.5*", "N"}, {"", "N"}, {" 3.5/", "Y"}};
  // Both runs use the same state, so each order is tried: what one run leaves behind must not
  // decide the result of the other.
  for (const bool printedFirst : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.l22) + " / " + c.l42 + (printedFirst ? " printed first" : " thrown away first"));
      u[22] = c.l22;
      u[42] = c.l42;
      int16_t printedAlign = 7, droppedAlign = 7;
      int16_t printedPhone = 0, droppedPhone = 0;
      const auto printed = [&] {
        st.print.LetterheadPhonePrinted = 0;
        sent.clear();
        printedAlign = Header(1, 7);
        printedPhone = st.print.LetterheadPhonePrinted;
        // Guards the comparison: if the printed run sent nothing, a match with the dropped one
        // would prove little.
        EXPECT_FALSE(sent.empty());
      };
      const auto dropped = [&] {
        st.print.LetterheadPhonePrinted = 0;
        sent.clear();
        int16_t office = 1;
        // The final false makes this the top that is thrown away: the state is worked out but
        // nothing is sent.
        printing::PrintStatementHeader(st.PrintParts(), office, droppedAlign, false);
        droppedPhone = st.print.LetterheadPhonePrinted;
        EXPECT_TRUE(sent.empty());
      };
      if (printedFirst) {
        printed();
        dropped();
      } else {
        dropped();
        printed();
      }
      EXPECT_EQ(droppedAlign, printedAlign);
      EXPECT_EQ(droppedPhone, printedPhone);
    }
  }
}

TEST_F(LetterheadTest, OfficeNumberChoosesTheAddressLines) {
  st.settings.UserData[20] = "0.5";
  st.settings.UserData[22] = " 3.5\\\\";
  // 0 and 1 mean the first office, while 2, 3 and even -1 select the second.
  for (int16_t office : {2, 3, -1, 0, 1}) {
    sent.clear();
    Header(office);
    const bool second = office != 0 && office != 1;
    SCOPED_TRACE(office);
    // Seven sends are the name, two titles, street, town, phone and a blank line, so index 3 is
    // the street and index 5 the phone.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[3], second ? "[Tab( 2);9 Other Rd\r" : "[Tab( 2);12 Main St\r");
    EXPECT_EQ(sent[5], second ? "[Tab( 2);555-9999\r" : "[Tab( 2);555-1212\r");
  }
  st.settings.UserData[22] = " 3.5/";
  // The headers above left the phone marked as printed, and the signature leaves out a phone so
  // marked.
  st.print.LetterheadPhonePrinted = 0;
  sent.clear();
  Signature(0, 2);
  EXPECT_EQ(sent[4], "[Tab( 38);555-9999\r");
}

// Start column and name length add up to 51: 13 letters start at 38 and 20 at 31. For 60 letters
// that would be -9, so the column is held at 2, and an indent of 5 moves it to 7.
TEST_F(LetterheadTest, SignatureNameColumnFollowsItsLength) {
  st.settings.UserData[22] = " 3.5/";
  st.settings.UserData[1] = std::string(20, 'N');
  Signature(0);
  EXPECT_EQ(sent.at(0), "[Tab( 31);");
  sent.clear();
  st.settings.UserData[1] = std::string(60, 'N');
  Signature(0);
  EXPECT_EQ(sent.at(0), "[Tab( 2);");
  sent.clear();
  st.statement.StatementIndent = 5;
  Signature(0);
  EXPECT_EQ(sent.at(0), "[Tab( 7);");
}

TEST_F(LetterheadTest, FontPartsOfSettingsLines) {
  struct Case {
    const char* line;
    const char* name;
  };
  const Case names[] = {
      {"Ann Smith{14Arial BOLD}", "Ann Smith"},
      {"{14Arial}Ann Smith", "Ann Smith"},
      {" {14Arial}Ann Smith", "Ann Smith"},  // "{" second still leads
      {"Ann Smith", "Ann Smith"},
  };
  for (const Case& c : names) EXPECT_EQ(printing::DisplayFormOfLine(c.line), c.name) << c.line;
  // The displayed text is cut at 100 characters.
  EXPECT_EQ(printing::DisplayFormOfLine(std::string(120, 'a')), std::string(100, 'a'));

  // Where PrintLetterheadLine puts the font part and the text.
  struct Line {
    const char* text;
    int16_t align;
    const char* l22;
    const char* l25;
    const char* sent;
    const char* textAfter;
  };
  // The font part goes out ahead of the text even when it was typed after it, and with alignment 2
  // it is dropped. Column 29 agrees with centering nine letters in 65 columns: (65 - 9) / 2 + 1. A
  // "{" that is never closed becomes a blank, also in the caller's string, which is why "Ann
  // Smith" has two. A null in sent means that nothing is printed, and a null in textAfter that the
  // text is unchanged.
  const Line lines[] = {
      {"Ann Smith{14Arial BOLD}", 1, "", "E", "{14Arial BOLD}Ann Smith\r", nullptr},
      {"{14Arial}Ann Smith", 1, "", "E", "{14Arial}Ann Smith\r", nullptr},
      {"Ann Smith{14Arial}", 1, "", "4", "[Tab( 29);{14Arial}Ann Smith\r", nullptr},
      {"{14Arial}Ann Smith", 0, " 3.5\\\\", "E", "{14Arial}Ann Smith\r", nullptr},
      {"{14Arial}Ann Smith", 0, " 3.5/", "E", "[Tab( 7.5);{14Arial}Ann Smith\r", nullptr},
      {"Ann Smith", 0, " .5@", "E", "[Tab( 2.5);Ann Smith\r", nullptr},
      {"Ann Smith{14Arial}", 2, "", "E", "[Tab( 38);Ann Smith\r", nullptr},
      {"Ann {Smith", 1, "", "E", "[Tab( 2);Ann  Smith\r", "Ann  Smith"},
      {"{14Arial}", 1, "", "E", nullptr, nullptr},  // nothing to show
  };
  // The row with alignment 2 lands at column 38, which is 51 less the 13 letters of this name. The
  // nine letters of its own text would have given 42.
  st.settings.UserData[1] = "Dr. Ann Smith";
  for (const Line& c : lines) {
    sent.clear();
    st.settings.UserData[22] = c.l22;
    st.settings.UserData[25] = c.l25;
    std::string text = c.text;
    const int16_t width = 65;
    printing::PrintLetterheadLine(st.PrintParts(), text, width, c.align);
    SCOPED_TRACE(c.text);
    if (c.sent) EXPECT_EQ(sent, Sends{c.sent});
    else EXPECT_TRUE(sent.empty());
    EXPECT_EQ(text, c.textAfter ? c.textAfter : c.text);
  }
}

// The closing message tells of an error of this heading only.
TEST_F(LetterheadTest, ClosingMessageReportsOnlyItsOwnError) {
  st.settings.UserData[22] = " 3.5\\\\";
  st.print.ErrNumber = 2;
  st.print.ErrText = "an earlier failure";
  // The old error must be neither shown nor cleared.
  Header();
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.print.ErrNumber, 2);

  // A full page buffer forces a page out; with no printer to be had it fails here.
  st.print.ErrNumber = 0;
  st.print.Device = nullptr;
  st.print.PageBuffer = std::string(31001, 'x');
  Header();
  ASSERT_FALSE(screen.messagesShown.empty());
  // Other messages may come before it, so the closing message is looked for at the end of the
  // list.
  const std::string& last = screen.messagesShown.back().text;
  EXPECT_EQ(last.rfind("Error # 2 was generated by KEVRA\r", 0), 0u) << last;
  EXPECT_NE(last.find("No printer"), std::string::npos) << last;
}

// ----- marked-up report lines -----

struct RecordingBox : printing::PreviewBox {
  // One list for all three kinds of call, so that their order can be checked as well as their
  // text.
  std::vector<std::string> calls;
  void TabTo(int column) override { calls.push_back("tab " + std::to_string(column)); }
  void Print(const std::string& text) override { calls.push_back(text); }
  void EndLine() override { calls.push_back("<end>"); }
};

TEST_F(LetterheadTest, MarkupLineToThePrinter) {
  struct Case {
    std::string text;
    Sends sends;
    std::string textAfter;
  };
  const std::string cr = "\r";
  // Text that starts a line gets a tab to column 10, and nine blanks after a line break turn into
  // the same tab. A bracketed number is sent as a separate amount, [12.5] as $12.50, but the
  // caller's string keeps its brackets. An amount at the end is followed by an empty piece, and a
  // "[" without its "]" stays plain text.
  const Case cases[] = {
      {"ABC", {"[Tab(10);ABC", "\r"}, "[Tab(10);ABC"},
      {cr + std::string(9, ' ') + "X", {"\r[Tab(10);X", "\r"}, "\r[Tab(10);X"},
      {"A" + cr + std::string(9, ' ') + "B" + cr + std::string(9, ' ') + "C",
       {"[Tab(10);A\r[Tab(10);B\r[Tab(10);C", "\r"},
       "[Tab(10);A\r[Tab(10);B\r[Tab(10);C"},
      {"Fee [12.5] due", {"[Tab(10);Fee ", "$12.50", " due", "\r"}, "[Tab(10);Fee [12.5] due"},
      {"[0] and [1234.5]", {"[Tab(10);", "$0.00", " and ", "$1,234.50", "", "\r"}, "[Tab(10);[0] and [1234.5]"},
      {"Owed [12.5 and more", {"[Tab(10);Owed [12.5 and more", "\r"}, "[Tab(10);Owed [12.5 and more"},
  };
  for (const Case& c : cases) {
    sent.clear();
    std::string text = c.text;
    const int16_t target = 1;
    printing::PrintMarkupLine(st.PrintParts(), target, text);
    EXPECT_EQ(sent, c.sends) << c.text;
    EXPECT_EQ(text, c.textAfter);
  }
  // Empty text sends nothing, not even the closing line break.
  sent.clear();
  std::string empty;
  printing::PrintMarkupLine(st.PrintParts(), 1, empty);
  EXPECT_TRUE(sent.empty());
}

TEST_F(LetterheadTest, MarkupLineToTheStatusBox) {
  RecordingBox box;
  st.print.StatusBox = &box;
  // Target 0 goes to the status box. The amounts are formatted in the same way, but the blanks
  // after the line break stay as they are and the caller's text is not changed.
  const std::string text0 = " CURRENT = [20]\r         30 days = [5]";
  std::string text = text0;
  printing::PrintMarkupLine(st.PrintParts(), 0, text);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(text, text0);
  EXPECT_EQ(box.calls, (std::vector<std::string>{" CURRENT = ", "$20.00", "\r         30 days = ", "$5.00", "",
                                                 "<end>"}));
  // The box is local to this test and st outlives it, so the pointer is taken back before the box
  // goes.
  st.print.StatusBox = nullptr;
}

}  // namespace
