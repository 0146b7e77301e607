/*
 * Checks the print engine end to end: coded text goes in through PrintCodedText, and a recording
 * printer or an in-memory claim file shows what came out. The engine buffers text until a page end
 * arrives or the buffer grows too long, then lays the page out as printer calls, which the helpers
 * turn back into rows of text or search one by one. Settings lines, run switches and printer
 * refusals are set on the shared application state before sending. Tables of cases share one
 * fixture, so their loops put back the state that an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/files.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/print_test_support.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using platform::RecordingPrinter;
using Sends = std::vector<std::string>;

// A character is 0.6 of its point size wide and a point is 20 twips, so 12 * 20 * 6 / 10 gives
// 144. The same rule gives the widths the tests expect for 14 and 9 points.
constexpr int kCell = 144;  // a 12-point character of the recording printer, in twips
constexpr int kLine = 240;  // a line at six lines per inch, in twips

// The pages the recording printer received, each as its rows of text: a row per line of
// 1/6 inch, a character column per 0.1 inch, trailing blanks and leading empty rows dropped.
std::vector<std::string> Pages(const RecordingPrinter& rec) {
  std::vector<std::string> pages;
  std::map<long, std::string> rows;
  auto flush = [&] {
    // A page may be closed by a new page and then at once by the end of the document. The second
    // flush finds no rows and must not add an empty page.
    if (rows.empty()) return;
    std::string page;
    long first = rows.begin()->first, last = rows.rbegin()->first;
    for (long r = first; r <= last; ++r) {
      // A line that got no text between the first and last used rows stays as an empty row, so the
      // vertical gaps of the page are part of the comparison.
      std::string row = rows.count(r) ? rows[r] : std::string();
      while (!row.empty() && row.back() == ' ') row.pop_back();
      page += (r == first ? "" : "\n") + row;
    }
    pages.push_back(page);
    rows.clear();
  };
  for (const auto& c : rec.calls) {
    if (c.op == "text" && !c.text.empty()) {
      // Rounding to the nearest line hides small vertical shifts: a nudge of 12 twips is 0.05 of a
      // line and lands in the same row. Tests of such shifts compare the recorded y values
      // instead.
      std::string& row = rows[std::lround(static_cast<double>(c.y) / kLine)];
      const size_t col = static_cast<size_t>(std::max(0L, std::lround(static_cast<double>(c.x) / kCell)));
      // Pieces may arrive in any order across the row. The row is first widened with blanks, then
      // the piece overwrites its own columns, so a later piece replaces an earlier one where they
      // overlap.
      if (row.size() < col + c.text.size()) row.resize(col + c.text.size(), ' ');
      row.replace(col, c.text.size(), c.text);
    } else if (c.op == "newpage" || c.op == "enddoc") {
      flush();
    } else if (c.op == "killdoc") {
      // A discarded document takes its collected rows with it; pages flushed earlier stay in the
      // result.
      rows.clear();
    }
  }
  flush();
  return pages;
}

// Matches the whole text of a call, not a part of it, and gives the first match or null. The
// pointer leads into rec.calls, so it must not be used after the calls are cleared or the recorder
// is replaced; tests that compare two runs copy the coordinate first.
const RecordingPrinter::Call* FindText(const RecordingPrinter& rec, const std::string& text) {
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text == text) return &c;
  return nullptr;
}

// Gives the position of the first matching call, or rec.calls.size() when there is none. A missing
// call therefore compares as later than every recorded one, which is why callers test against the
// size before they index. Without a text the operation alone decides.
size_t IndexOf(const RecordingPrinter& rec, const std::string& op, const std::string& text = "", size_t from = 0) {
  for (size_t i = from; i < rec.calls.size(); ++i)
    if (rec.calls[i].op == op && (text.empty() || rec.calls[i].text == text)) return i;
  return rec.calls.size();
}

class PrintEngineTest : public ::testing::Test {
 protected:
  testing_support::ScriptedScreen screen;
  AppState st;
  RecordingPrinter rec;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    print_test::SetLetterPage(st);
  }
  void Send(const Sends& texts) {
    // Each string is one call of the engine, and the split matters: "abc\f" in one piece and "\f"
    // after a stored line are different cases of the page end.
    for (const std::string& t : texts) printing::PrintCodedText(st.PrintParts(), t);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : screen.messagesShown) out.push_back(m.text);
    return out;
  }
  bool Shown(const std::string& text) const {
    for (const auto& m : screen.messagesShown)
      if (m.text == text) return true;
    return false;
  }
};

// The page-end text is empty in a new PrintState and exists only after SetPrinterControlChars has
// run.
TEST(PrinterControlChars, PageEndTextIsFormFeed) {
  printing::PrintState ps;
  EXPECT_TRUE(ps.FormFeed.empty());
  printing::SetPrinterControlChars(ps, 7);
  EXPECT_EQ(ps.FormFeed, "\x0c");
}

// What reaches paper for page ends, document ends, control characters, line ends and the
// markup inside a line.
TEST_F(PrintEngineTest, BufferAndMarkupTable) {
  // The control codes are written as hex escapes: \xf9 is 249, \xfc is 252 and \xfd is 253. An
  // escape takes in every hex digit that follows, so the text right after one must not begin with
  // 0 to 9 or a to f.
  struct Case {
    const char* name;
    Sends sends;
    std::vector<std::string> pages;
  };
  // Tab(20) by position goes to 20 cells from the left, so y is at index 20, after x and 19
  // blanks. The column tab and the claim file count from 1 and put it one cell earlier.
  const std::string tab20 = "x" + std::string(19, ' ') + "y";
  // An amount is a dollar sign and a right-aligned number with two decimals: nine characters after
  // one closing bracket, six after two. So [12.5] gives four blanks before 12.50 and [12.5]] gives
  // one; a third bracket is swallowed without changing the width. Markup that is not complete must
  // come out as the characters that were typed. An empty page list means that nothing reaches
  // paper.
  const Case cases[] = {
      {"form feed on an empty buffer", {"\f"}, {}},
      {"document end on an empty buffer", {"\x0b\x0c"}, {}},
      {"text and form feed on an empty buffer", {"abc\f"}, {"abc"}},
      {"form feed on a full buffer", {"L1\r", "\f"}, {"L1"}},
      {"document end on a full buffer", {"L1\r", "\x0b\x0c"}, {"L1"}},
      {"text and form feed on a full buffer", {"L1\r", "abc\f"}, {"L1\nabc"}},
      {"text before a document end", {"L1\r", "abc\x0b\x0c"}, {"L1\nabc"}},
      {"253 discards the page", {"L1\r", "\xfd", "\f"}, {}},
      {"253 then a new page", {"L1\r", "\xfd", "L2\r", "\f"}, {"L2"}},
      {"252 changes nothing", {"L1\r", "\xfc", "\f"}, {"L1"}},
      {"249 is never printed", {"\xf9xyz\r", "L1\r", "\f"}, {"L1"}},
      {"CR LF makes two line ends", {"A\r\nB\r", "\f"}, {"A\n\nB"}},
      {"tab", {"x[Tab(20);y\r", "\f"}, {tab20}},
      {"tab in lower case", {"x[tab(20);y\r", "\f"}, {tab20}},
      {"tab in capitals", {"x[TAB(20);y\r", "\f"}, {tab20}},
      {"a bracket with no room for a tab after it is text", {"x[Tab\r", "\f"}, {"x[Tab"}},
      {"a bracket at the line's end is text", {"x[\r", "\f"}, {"x["}},
      {"a bracket and other letters are text", {"x[Tap(20);y\r", "\f"}, {"x[Tap(20);y"}},
      {"tab without its close prints as text", {"x[Tab(20)y\r", "next\r", "\f"}, {"x[Tab(20)y\nnext"}},
      {"amount width 5", {"[12.5]\r", "\f"}, {"$    12.50"}},
      {"amount width 3", {"[12.5]]\r", "\f"}, {"$ 12.50"}},
      {"amount width 3, third bracket taken in", {"[12.5]]]z\r", "\f"}, {"$ 12.50z"}},
      {"letters are no amount", {"[ab]\r", "\f"}, {"[ab]"}},
      {"no closing bracket", {"[12\r", "\f"}, {"[12"}},
      {"blank is no amount", {"[ ]\r", "\f"}, {"[ ]"}},
      {"dollar sign inside", {"[$12.50]\r", "\f"}, {"$    12.50"}},
      {"thousands comma inside", {"[1,234.00]\r", "\f"}, {"$ 1,234.00"}},
      {"amount after a tab", {"Total[Tab(10);[5]\r", "\f"}, {"Total     $     5.00"}},
      {"a brace without its close is text", {"a{b\r", "\f"}, {"a{b"}},
  };
  for (const Case& c : cases) {
    rec.calls.clear();
    // A new state per case keeps a leftover buffer or an open landscape run from leaking into the
    // next row of the table.
    st.print = printing::PrintState();
    st.print.Device = &rec;
    Send(c.sends);
    EXPECT_EQ(Pages(rec), c.pages) << c.name;
    EXPECT_TRUE(st.print.PageBuffer.empty()) << c.name;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

// Orientation 2 is landscape and 1 is portrait. The page closed by a document end comes out
// landscape, and the following form feed page must be portrait again, which shows that the
// orientation was put back.
TEST_F(PrintEngineTest, DocumentEndOfOneClientPrintsLandscape) {
  Send({"L1\r", "\x0b\x0c"});
  EXPECT_EQ(rec.PageOrientations(), std::vector<int>{2});
  EXPECT_EQ(st.print.LandscapeActive, 0);  // one client: the run closes with its page
  Send({"L2\r", "\f"});
  EXPECT_EQ(rec.PageOrientations(), (std::vector<int>{2, 1}));
}

// A page can end without a page-end code. A buffer of 31000 characters still takes the 311th line
// of 100, but at 31100 the next text forces the page out, and that text goes with it.
TEST_F(PrintEngineTest, ForcedPageEndAndLongPagesAreLaidOutWhole) {
  const std::string line = std::string(99, 'x') + "\r";
  for (int i = 0; i < 311; ++i) printing::PrintCodedText(st.PrintParts(), line);  // 31100 characters
  ASSERT_EQ(st.print.PageBuffer.size(), 31100u);
  EXPECT_EQ(rec.CallCount("text"), 0);
  printing::PrintCodedText(st.PrintParts(), "tenchars10");
  EXPECT_TRUE(st.print.PageBuffer.empty());
  int full = 0;
  // Counting lines of exactly 99 characters shows that none was cut or lost where the buffer was
  // emptied or a sheet ended.
  for (const auto& c : rec.calls) full += c.op == "text" && c.text == std::string(99, 'x');
  EXPECT_EQ(full, 311);
  ASSERT_NE(FindText(rec, "tenchars10"), nullptr);
  EXPECT_GT(IndexOf(rec, "text", "tenchars10"), IndexOf(rec, "newpage"));

  // A job-reset text on a full buffer ends the page but is not printed.
  rec.calls.clear();
  for (int i = 0; i < 311; ++i) printing::PrintCodedText(st.PrintParts(), line);
  printing::PrintCodedText(st.PrintParts(), "\xf9secret");
  EXPECT_TRUE(st.print.PageBuffer.empty());
  // The count exceeds the 311 lines because sheet headings such as "Page 2" are text calls too.
  EXPECT_GT(rec.CallCount("text"), 311);
  for (const auto& c : rec.calls) EXPECT_EQ(c.text.find("secret"), std::string::npos);

  // One text far beyond 32766 characters arriving on an empty buffer.
  rec.calls.clear();
  // 400 lines of 100 characters make one text of 40000. It must be laid out whole, with no line
  // broken at the buffer limit.
  std::string big;
  for (int i = 0; i < 400; ++i) big += line;
  printing::PrintCodedText(st.PrintParts(), big);
  printing::PrintCodedText(st.PrintParts(), "\f");
  full = 0;
  for (const auto& c : rec.calls) full += c.op == "text" && c.text == std::string(99, 'x');
  EXPECT_EQ(full, 400);
}

// The same two lines are printed first without markup to give the plain position of the second
// line. The shift is then measured against it, so the test does not depend on where a page starts.
TEST_F(PrintEngineTest, FontChangeCentresTheRestInItsFontAndMovesLaterLinesDown) {
  Send({"Plain\r", "Next\r", "\f"});
  const int plainNextY = FindText(rec, "Next")->y;
  rec.calls.clear();
  Send({"Hello {14Arial BOLD}World\r", "Next\r", "\f"});
  // The words before the brace do not reach the printer as a piece of their own; only the part
  // after it is looked up and measured.
  EXPECT_EQ(FindText(rec, "Hello "), nullptr);
  const auto* world = FindText(rec, "World");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->size, 14);
  EXPECT_TRUE(world->bold);
  EXPECT_LT(IndexOf(rec, "font", "Arial"), rec.calls.size());
  // Centred on the page: its middle at 4.25 inch from the paper edge, 4 from the printable one.
  const int width = 5 * 14 * 20 * 6 / 10;
  EXPECT_NEAR(world->x + width / 2, 4 * 1440, 1);
  // (14 - 12) / 12 of a line lower.
  EXPECT_EQ(FindText(rec, "Next")->y - plainNextY, kLine * 2 / 12);
  // Font changes last for their line only.
  EXPECT_EQ(FindText(rec, "Next")->size, 12);
  EXPECT_FALSE(FindText(rec, "Next")->bold);
}

// A number alone in braces is twelfths of a line: .6 moves the next line by 240 * 6 / 10 / 12 = 12
// twips. Without a font or style in the braces the line is not centred, so A stays at x 0.
TEST_F(PrintEngineTest, NudgeMovesTheFollowingLinesOnly) {
  Send({"A\r", "B\r", "\f"});
  const int plainB = FindText(rec, "B")->y;
  rec.calls.clear();
  Send({"{.6}A\r", "B\r", "\f"});
  EXPECT_EQ(FindText(rec, "B")->y - plainB, kLine * 6 / 10 / 12);
  EXPECT_EQ(FindText(rec, "A")->x, 0);
}

TEST_F(PrintEngineTest, OverflowStartsASheetHeadedWithItsNumber) {
  struct Case {
    const char* top;
    int firstLineOfSheet2;
  };
  for (const Case& c : {Case{".5", 58}, Case{".25", 57}}) {
    rec.calls.clear();
    st.settings.UserData[20] = c.top;
    for (int i = 1; i <= 60; ++i) printing::PrintCodedText(st.PrintParts(), "L" + std::to_string(i) + "\r");
    printing::PrintCodedText(st.PrintParts(), "\f");
    const size_t firstEnd = IndexOf(rec, "newpage");
    EXPECT_LT(IndexOf(rec, "text", "L" + std::to_string(c.firstLineOfSheet2 - 1)), firstEnd) << c.top;
    EXPECT_GT(IndexOf(rec, "text", "L" + std::to_string(c.firstLineOfSheet2)), firstEnd) << c.top;
    const auto* head = FindText(rec, "Page 2");
    ASSERT_NE(head, nullptr) << c.top;
    EXPECT_EQ(head->x, 1440);
    EXPECT_GT(IndexOf(rec, "text", "Page 2"), firstEnd);
    EXPECT_EQ(rec.PageCount(), 2);
  }
}

TEST_F(PrintEngineTest, PageSizeLineIsNormalisedAndGivesThePage) {
  struct Case {
    std::string line19, line17, want19, want17;
    int lineChars, paperW, paperH;
  };
  const Case cases[] = {
      {"11", "8.5", "8.5 X 11", "11 X 8.5", 65, 12240, 15840},
      {"OMIT", "8.5 X 11", "8.5 X 11", "8.5 X 11", 65, 12240, 15840},
      {"OMIT 8.5 X 11", "8.5 X 11", "8.5 X 11", "8.5 X 11", 65, 12240, 15840},
      {"8.5 X 11 OMIT", "8.5 X 11", "8.5 X 11 OMIT", "8.5 X 11", 65, 12240, 15840},
      {"8.5 X 14 *", "8.5 X 11", "8.5 X 14 *", "8.5 X 11", 65, 12240, 20160},
      {"*", "8.5 x 11", "8.5 X 11 *", "8.5 X 11", 65, 12240, 15840},
      {"11 x 8.5", "8.5 X 11", "11 X 8.5", "8.5 X 11", 90, 15840, 12240},
  };
  for (const Case& c : cases) {
    rec.calls.clear();
    st.settings.UserData[19] = c.line19;
    st.settings.UserData[17] = c.line17;
    Send({"L\r", "\f"});
    EXPECT_EQ(st.settings.UserData[19], c.want19) << c.line19;
    EXPECT_EQ(st.settings.UserData[17], c.want17) << c.line19;
    // The line length follows the paper's width, not its height: 65 characters at 8.5 inches, also
    // on 14-inch paper, and 90 at 11 inches.
    EXPECT_EQ(st.print.LineChars, c.lineChars) << c.line19;
    const size_t at = IndexOf(rec, "pagesize");
    ASSERT_LT(at, rec.calls.size()) << c.line19;
    EXPECT_EQ(rec.calls[at].x, c.paperW) << c.line19;
    EXPECT_EQ(rec.calls[at].y, c.paperH) << c.line19;
  }
}

TEST_F(PrintEngineTest, ScaleFactorsMoveTheTabColumns) {
  struct Case {
    std::string line44, line19;
    int wantX;
  };
  // 30 columns of 0.1 inch times 1.02, and on a page 11 inches wide also times 11 / 8.5.
  for (const Case& c : {Case{"1", "8.5 X 11", 4320}, Case{"1.02", "8.5 X 11", 4406}, Case{"1.02", "11 X 8.5", 5702}}) {
    // Tab(30) is 30 * 144 = 4320 twips. Times 1.02 it is 4406.4, recorded as 4406, and times 11 /
    // 8.5 as well it is 5702.4, recorded as 5702.
    rec.calls.clear();
    st.settings.UserData[44] = c.line44;
    st.settings.UserData[19] = c.line19;
    Send({"x[Tab(30);y\r", "\f"});
    ASSERT_NE(FindText(rec, "y"), nullptr);
    EXPECT_EQ(FindText(rec, "y")->x, c.wantX) << c.line44 << " " << c.line19;
    // The columns are reached by setting the position; a column tab here would mean that the
    // fall-back was taken and the factors bypassed.
    EXPECT_EQ(rec.CallCount("tab"), 0);
  }
}

TEST_F(PrintEngineTest, WithoutPositionsTheColumnTabPlacesTheTextSilently) {
  st.settings.UserData[25] = "1BT";
  Send({"x[Tab(20);y\r", "z\r", "\f"});
  const size_t tab = IndexOf(rec, "tab");
  ASSERT_LT(tab, rec.calls.size());
  // A recorded column tab keeps its column in x2 and its font name in text. Columns count from 1,
  // so column 20 begins after 19 cells, at 2736 twips.
  EXPECT_EQ(rec.calls[tab].x2, 20);
  EXPECT_EQ(rec.calls[tab].text, "Courier New");
  EXPECT_EQ(FindText(rec, "y")->x, 19 * kCell);
  // The printer feeds the lines itself.
  EXPECT_EQ(FindText(rec, "z")->y - FindText(rec, "x")->y, rec.TextHeight("z"));
  EXPECT_TRUE(screen.messagesShown.empty());
}

// With three clients selected the run must stay open over clients 1 and 2 and close with the page
// of client 3, when the run value reaches the selected count. The page sent afterwards shows that
// the printer is back in portrait.
TEST_F(PrintEngineTest, LandscapeRunClosesAtTheLastOfThreeClients) {
  struct Case {
    const char* codes;
    bool opened;  // the run is already in force (with "LS" a document end does not open one)
    Sends first;
  };
  const Case cases[] = {
      {"E", false, {"C1\r", "\x0b\x0c"}},
      {"LS E", true, {"C1\r", "\f"}},
  };
  for (const Case& c : cases) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    st.settings.UserData[25] = c.codes;
    // This case starts inside a run, so the flag and the recorder's orientation are set together;
    // with only one of them the engine and the printer would disagree about the paper.
    if (c.opened) {
      st.print.LandscapeActive = 1;
      rec.SetOrientation(2);
    }
    st.clients.SelectedCount = 3;
    std::vector<int> active;
    st.statement.StatementRunValue = 1;
    Send(c.first);
    active.push_back(st.print.LandscapeActive);
    st.statement.StatementRunValue = 2;
    Send({"C2\r", "\f"});
    active.push_back(st.print.LandscapeActive);
    st.statement.StatementRunValue = 3;
    Send({"C3\r", "\f"});
    active.push_back(st.print.LandscapeActive);
    st.clients.SelectedCount = 0;
    Send({"After\r", "\f"});
    EXPECT_EQ(active, (std::vector<int>{1, 1, 0})) << c.codes;
    EXPECT_EQ(rec.PageOrientations(), (std::vector<int>{2, 2, 2, 1})) << c.codes;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The run is at client 1 of 2, so it would stay open for another page; the 249 text alone has to
// end it, and the code itself must not be printed.
TEST_F(PrintEngineTest, JobResetEndsTheLandscapeRun) {
  st.clients.SelectedCount = 2;
  st.statement.StatementRunValue = 1;
  Send({"C1\r", "\x0b\x0c"});
  ASSERT_EQ(st.print.LandscapeActive, 1);
  Send({"\xf9"});
  EXPECT_EQ(st.print.LandscapeActive, 0);
  st.clients.SelectedCount = 0;
  Send({"Next\r", "\f"});
  EXPECT_EQ(rec.PageOrientations(), (std::vector<int>{2, 1}));
  EXPECT_EQ(FindText(rec, "\xf9"), nullptr);
}

// Every value the printer refuses has its fall-back and, with "E" in the printer codes, its
// message; the two font messages show whatever the codes.
TEST_F(PrintEngineTest, RefusedValuesTable) {
  // The message is compared whole, including the leading blank before 14. The codes in extraCodes
  // are put before "E" and stay in force in both passes.
  struct Case {
    const char* name;
    std::function<void(RecordingPrinter&, AppState&)> arrange;
    Sends sends;
    std::string message;
    bool always;
    std::string extraCodes;
  };
  const Case cases[] = {
      {"base font name", [](RecordingPrinter&, AppState& s) { s.print.PrintFont = "Wingdings"; }, {"L\r", "\f"},
       "Printer error #2", false, ""},
      {"base font size", [](RecordingPrinter& r, AppState&) { r.refusedSizes = {12}; }, {"L\r", "\f"},
       "Printer error #3", false, ""},
      {"italic", [](RecordingPrinter& r, AppState&) { r.refuseItalic = true; }, {"L\r", "\f"}, "Printer error #4",
       false, ""},
      {"bold", [](RecordingPrinter& r, AppState&) { r.refuseBold = true; }, {"L\r", "\f"}, "Printer error #5", false,
       ""},
      {"first line position", [](RecordingPrinter& r, AppState&) { r.refuseY = true; }, {"L\r", "\f"},
       "Vertical spacing printer error #6", false, ""},
      {"next line position", [](RecordingPrinter& r, AppState&) { r.ignoreY = true; }, {"L\r", "M\r", "\f"},
       "Vertical spacing printer error #17", false, ""},
      {"tab up to 1000", [](RecordingPrinter& r, AppState&) { r.refuseX = true; }, {"x[Tab(20);y\r", "\f"},
       "Horizontal positioning printer error #9", false, ""},
      {"tab above 1000", [](RecordingPrinter& r, AppState&) { r.refuseX = true; }, {"x[Tab(1020);y\r", "\f"},
       "Horizontal positioning printer error #8", false, ""},
      {"tab above 2000", [](RecordingPrinter& r, AppState&) { r.refuseX = true; }, {"x[Tab(2020);y\r", "\f"},
       "Horizontal positioning printer error #8", false, ""},
      {"centred text", [](RecordingPrinter& r, AppState&) { r.refuseX = true; }, {"{Arial}Title\r", "\f"},
       "Horizontal positioning printer error #28", false, ""},
      {"landscape", [](RecordingPrinter& r, AppState&) { r.refuseOrientation = true; }, {"L\r", "\x0b\x0c"},
       "Printer error in Landscape Orientation", false, "LS"},
      {"font size in braces", [](RecordingPrinter& r, AppState&) { r.refusedSizes = {14}; }, {"{14Arial}T\r", "\f"},
       " 14 is not accepted as a font size by your printer!", true, ""},
      {"font name in braces", [](RecordingPrinter&, AppState&) {}, {"{Wingdings}T\r", "\f"},
       "Wingdings is not recognized as a font name by your printer!", true, ""},
  };
  // Each case runs once with "E" and once without. A new recorder and a new PrintState undo what
  // the last case arranged, refusals as well as the font name, so arrange has to come after both.
  for (const Case& c : cases) {
    for (bool e : {true, false}) {
      rec = RecordingPrinter();
      st.print = printing::PrintState();
      st.print.Device = &rec;
      screen.messagesShown.clear();
      st.settings.UserData[25] = c.extraCodes + (e ? "E" : "");
      c.arrange(rec, st);
      Send(c.sends);
      const bool want = e || c.always;
      EXPECT_EQ(Shown(c.message), want) << c.name << (e ? " with E" : " without E");
      if (!want) {
        // The streamed part is evaluated only when the check fails, that is when there is at least
        // one message, so front() has an element to give.
        EXPECT_TRUE(screen.messagesShown.empty()) << c.name << ": " << Messages().front();
      }
      // The page still comes out.
      EXPECT_GE(rec.PageCount(), 1) << c.name;
    }
  }
}

// Tab numbers above 1000 and 2000 carry a mode besides the column: 20, 1020 and 2020 all end at
// column 20, but the last one switches to 9 points.
TEST_F(PrintEngineTest, RefusedPositionFallsBackToTheColumnTabOfTheFallbackFont) {
  rec.refuseX = true;
  st.settings.UserData[25] = "";
  Send({"x[Tab(20);y\r", "x[Tab(1020);y\r", "x[Tab(2020);y\r", "\f"});
  std::vector<std::pair<std::string, int>> tabs;
  std::vector<double> sizes;
  for (const auto& c : rec.calls)
    if (c.op == "tab") {
      tabs.push_back({c.text, c.x2});
      sizes.push_back(c.size);
    }
  EXPECT_EQ(tabs, (std::vector<std::pair<std::string, int>>{{"Courier New", 20}, {"Courier New", 20}, {"Courier New", 20}}));
  EXPECT_EQ(sizes, (std::vector<double>{12, 12, 9}));
  // The y of the small-font line is printed in 9 points, at the cell of the 9-point font.
  std::vector<const RecordingPrinter::Call*> ys;
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text == "y") ys.push_back(&c);
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_EQ(ys[0]->x, 19 * kCell);
  // A 9-point cell is 9 * 20 * 6 / 10 = 108 twips, written here as 9 * 12, so column 20 starts at
  // 19 * 108 = 2052 instead of 2736.
  EXPECT_EQ(ys[2]->x, 19 * 9 * 12);
  EXPECT_EQ(ys[2]->size, 9);
}

// Three busy answers are within the engine's patience, a million are not. When it gives up it
// shows the message, sets FileError to 2 and still empties the buffer, so that the lost page
// cannot turn up in front of the next one.
TEST_F(PrintEngineTest, BusyPrinterIsAskedAgainAFewTimesThenThePageIsDropped) {
  struct Case {
    int busy;
    bool printed;
  };
  for (const Case& c : {Case{3, true}, Case{1000000, false}}) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    screen.messagesShown.clear();
    // FileError lives in the application state, not in the print state, so the new PrintState
    // above does not clear it.
    st.ClearFileError();
    rec.busyCalls = c.busy;
    Send({"Busy page\r", "\f"});
    EXPECT_EQ(FindText(rec, "Busy page") != nullptr, c.printed) << c.busy;
    EXPECT_EQ(Shown("The printer stays busy; the page was not printed."), !c.printed) << c.busy;
    EXPECT_EQ(st.FileError, c.printed ? 0 : 2) << c.busy;
    EXPECT_TRUE(st.print.PageBuffer.empty());
    // The next page starts clean once the printer is free.
    rec.busyCalls = 0;
    Send({"Next\r", "\f"});
    // The recorder keeps the first page if that was printed, so only the last page is compared.
    EXPECT_EQ(Pages(rec).back(), "Next") << c.busy;
  }
}

// Two pages are sent to a printer set to fail at the document's end. One message is expected for
// both, and the text of the second must still be sent.
TEST_F(PrintEngineTest, FailedPrinterIsReportedAndTheRunGoesOn) {
  rec.failEndDoc = true;
  st.settings.UserData[25] = "";
  Send({"One\r", "\f", "Two\r", "\f"});
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("did not accept"), std::string::npos);
  EXPECT_NE(FindText(rec, "Two"), nullptr);
  EXPECT_EQ(st.FileError, 2);
}

// A switch that discards the page must also empty the buffer, or First would be printed together
// with Second.
TEST_F(PrintEngineTest, RunSwitchesThatDiscardOrChangeThePage) {
  struct Case {
    const char* name;
    std::function<void(AppState&)> arrange;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"receivables only", [](AppState& s) { s.main.ReceivablesUpdateOnly = 1; }, {"Second"}},
      {"no printer answered", [](AppState& s) { s.tables.PrinterAnswer() = "N"; }, {"Second"}},
      {"upper case", [](AppState& s) { s.claimPrint.PrintUpperCase = 1; }, {"FIRST", "SECOND"}},
  };
  for (const Case& c : cases) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    st.main.ReceivablesUpdateOnly = 0;
    st.tables.PrinterAnswer() = "Y";
    st.claimPrint.PrintUpperCase = 0;
    c.arrange(st);
    Send({"First\r", "\f"});
    EXPECT_TRUE(st.print.PageBuffer.empty()) << c.name;
    // One expected page marks a discarding case: its switch is turned off before the second page,
    // which must then print alone. The upper-case switch stays on for both pages.
    if (c.pages.size() == 1) {
      st.main.ReceivablesUpdateOnly = 0;
      st.tables.PrinterAnswer() = "Y";
    }
    Send({"Second\r", "\f"});
    EXPECT_EQ(Pages(rec), c.pages) << c.name;
  }
}

// The claim file, byte for byte: columns made of blanks, CR LF line ends, form feeds.
TEST_F(PrintEngineTest, ClaimFileTable) {
  std::string lines57, first56;
  for (int i = 1; i <= 57; ++i) lines57 += "L" + std::to_string(i) + "\r";
  for (int i = 1; i <= 56; ++i) first56 += "L" + std::to_string(i) + "\r\n";
  struct Case {
    const char* name;
    Sends sends;
    std::string file;
  };
  const Case cases[] = {
      {"tab, text and amount",
       {"[Tab(40);Total[Tab(50);[125.5]\r", "\f"},
       std::string(39, ' ') + "Total" + std::string(5, ' ') + "$   125.50\r\n\f"},
      {"tab to a passed column", {"abcdef[Tab(3);x[Tab(10);y\r", "\f"}, "abcdefx  y\r\n\f"},
      {"57 lines", {lines57, "\f"}, first56 + "\f\r\n\r\nL57\r\n\f"},
      {"centred text counts columns", {"{Arial}Title\r", "\f"}, std::string(29, ' ') + "Title\r\n\f"},
      {"empty page writes nothing", {"\f"}, ""},
      {"document end is no landscape run", {"A\r", "\x0b\x0c"}, "A\r\n\f"},
  };
  for (const Case& c : cases) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    auto file = std::make_shared<std::ostringstream>();
    // The test keeps its own share of the stream, so it can read the contents after printing
    // whatever the print state does with its pointer.
    st.print.ClaimFile = file;
    st.main.PrintToDisk = 1;
    Send(c.sends);
    EXPECT_EQ(file->str(), c.file) << c.name;
    EXPECT_TRUE(rec.calls.empty()) << c.name << ": nothing goes to paper in a claim-file run";
    EXPECT_EQ(st.print.LandscapeActive, 0) << c.name;
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(PrintEngineTest, ClaimFileThatFailsIsReported) {
  st.main.PrintToDisk = 1;
  auto file = std::make_shared<std::ostringstream>();
  // The bad bit stays set until it is cleared, so the writes of both pages fail, yet one message
  // is expected for the two.
  file->setstate(std::ios::badbit);
  st.print.ClaimFile = file;
  Send({"A\r", "\f", "B\r", "\f"});
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("claim file could not be written"), std::string::npos);
  EXPECT_EQ(st.FileError, 2);
}

// With this printer code columns are made with blanks instead of positions: Tab(6) after ab adds
// three, so c stands in column 6. Bold still works, but no font is chosen for the line.
TEST_F(PrintEngineTest, PlainTextPrinterPadsWithBlanks) {
  st.settings.UserData[25] = "4";
  Send({"ab[Tab(6);c\r", "{BOLD}Mid\r", "\f"});
  const auto pages = Pages(rec);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], "ab   c\n" + std::string(30, ' ') + "Mid");
  EXPECT_TRUE(FindText(rec, "Mid")->bold);
  EXPECT_EQ(rec.CallCount("font"), 1);  // the page set-up's Courier New only
}

// Sets up a whole-form run on top of the plain fixture. The base SetUp has to run first, as it
// links the screen and printer and sets the page; the program folder is then a temporary one of
// the test's own.
class WholeFormTest : public PrintEngineTest {
 protected:
  testing_support::TempFolder dir{"kevra_form"};
  void SetUp() override {
    PrintEngineTest::SetUp();
    st.settings.ProgramFolder = dir.path();
    st.settings.UserData[25] = "*";
    st.claimPrint.WholeFormPrint = 1;
  }
};

// The form is drawn under the data, in its red, from the paper's corner (the margins of
// settings lines 18 and 20 before the printable area); no picture file is needed.
TEST_F(WholeFormTest, TheFormIsDrawnUnderTheData) {
  struct Case {
    std::string templ;
    bool drawn;
    std::string title;
  };
  const Case cases[] = {
      {"CMS1500", true, "APPROVED BY NATIONAL UNIFORM CLAIM COMMITTEE (NUCC) 02/12"},
      {"hcfa", true, "APPROVED OMB-0938-0999 FORM CMS-1500 (08/05)"},
      {"USBH", false, ""},
  };
  for (const Case& c : cases) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    screen.messagesShown.clear();
    st.record.ClientLines[101] = c.templ;
    Send({"Form\r", "\f"});
    EXPECT_TRUE(screen.messagesShown.empty()) << c.templ;
    // The first ink call marks the start of the form. A template without a drawn form must make no
    // ink call at all, and the remaining checks are skipped for it.
    const size_t red = IndexOf(rec, "ink");
    ASSERT_EQ(red < rec.calls.size(), c.drawn) << c.templ;
    if (!c.drawn) continue;
    const size_t title = IndexOf(rec, "text", c.title);
    ASSERT_LT(title, rec.calls.size()) << c.templ;
    EXPECT_LT(title, IndexOf(rec, "text", "Form"));
    // The form's outer frame: its top rule on line 7, a quarter inch in from the paper's edge.
    const double top = std::atof(st.settings.UserData[20].c_str()), left = std::atof(st.settings.UserData[18].c_str());
    bool frame = false;
    for (const auto& call : rec.calls)
      if (call.op == "line" && call.y == call.y2 && call.x == std::lround((0.25 - left) * 1440) &&
          call.y == std::lround((0.24 + 1.0 - top) * 1440))
        frame = true;
    EXPECT_TRUE(frame) << c.templ;
    // Black again for the data.
    size_t last = 0;
    // The last ink call must set colour 0 and come before the data, or the data would print in the
    // form's red.
    for (size_t i = 0; i < rec.calls.size(); ++i)
      if (rec.calls[i].op == "ink") last = i;
    EXPECT_EQ(rec.calls[last].x, 0);
    EXPECT_LT(last, IndexOf(rec, "text", "Form"));
  }
}

// A plain amount is split into one call per character, while the same amount followed by more text
// stays whole, and so does 0.50. After Tab(10) the boxes begin at cell 11: 1584, 1728, 1872 twips
// and so on.
TEST_F(WholeFormTest, DigitGridsPlaceEachCharacterInItsBox) {
  struct Case {
    std::string text;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"125.00", {"1", "2", "5", ".", "0", "0"}},
      {"125.00 X", {"125.00 X"}},
      {"0.50", {"0.50"}},
  };
  for (const Case& c : cases) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    Send({"[Tab(10);" + c.text + "\r", "\f"});
    std::vector<std::string> texts;
    std::vector<int> xs;
    // The sheet heading is left out so that only the data of the line is compared.
    for (const auto& call : rec.calls)
      if (call.op == "text" && !call.text.empty() && call.text != "Page 2") {
        texts.push_back(call.text);
        xs.push_back(call.x);
      }
    EXPECT_EQ(texts, c.calls) << c.text;
    // Box after box from the column after the tab.
    for (size_t i = 0; c.calls.size() > 1 && i < xs.size(); ++i) {
      EXPECT_EQ(xs[i], (11 + static_cast<int>(i)) * kCell) << c.text;
    }
  }
}

}  // namespace

namespace {

// After a small-font tab on a whole HCFA form every later line end pulls the lines a
// quarter of a line closer.
TEST_F(WholeFormTest, SmallFontTabsTightenTheLinesOfAnHcfaForm) {
  // Both runs send the same text and differ only in the template name. The y values are copied out
  // because the next run replaces the recorder.
  auto run = [&](const std::string& templ) {
    rec = RecordingPrinter();
    st.print = printing::PrintState();
    st.print.Device = &rec;
    st.claimPrint.ClaimTemplateName = templ;
    Send({"[Tab(2010);x\r", "a\r", "b\r", "\f"});
    return std::vector<int>{FindText(rec, "a")->y, FindText(rec, "b")->y};
  };
  const std::vector<int> cms = run("CMS1500"), hcfa = run("HCFA");
  // The pull adds up: a is 60 twips higher after one line end, b is 120 higher after two.
  EXPECT_EQ(cms[0] - hcfa[0], kLine / 4);
  EXPECT_EQ(cms[1] - hcfa[1], kLine / 2);
}

// A refused position uses the column tab here as well, but in a whole-form run its font is Times
// New Roman instead of Courier New.
TEST_F(WholeFormTest, FallbackColumnTabUsesTimesNewRoman) {
  rec.refuseX = true;
  Send({"x[Tab(20);y\r", "\f"});
  const size_t tab = IndexOf(rec, "tab");
  ASSERT_LT(tab, rec.calls.size());
  EXPECT_EQ(rec.calls[tab].text, "Times New Roman");
  // The empty job after a page names the whole-form font as well.
  rec.calls.clear();
  Send({"\f"});
  EXPECT_LT(IndexOf(rec, "font", "Times New Roman"), rec.calls.size());
}

}  // namespace

namespace {

// Each printed page ends its own print job: the page's new page is followed at once by the
// end of the document.
TEST_F(PrintEngineTest, EveryPageIsAPrintJobOfItsOwn) {
  Send({"One\r", "\f", "Two\r", "\f", "Three\r", "\x0b\x0c"});
  int inkedPages = 0, jobs = 0;
  for (size_t i = 0; i < rec.calls.size(); ++i) {
    // A new page recorded with x 0 is not counted as a printed page.
    if (rec.calls[i].op != "newpage" || rec.calls[i].x == 0) continue;
    ++inkedPages;
    if (i + 1 < rec.calls.size() && rec.calls[i + 1].op == "enddoc") ++jobs;
  }
  EXPECT_EQ(inkedPages, 3);
  EXPECT_EQ(jobs, 3);
  EXPECT_EQ(rec.PageCount(), 3);
}

}  // namespace

namespace {

// With "LS" a document end turns the printer to landscape for its page without opening a run.
TEST_F(PrintEngineTest, LandscapeWithLsPrintsThePageLandscapeWithoutARun) {
  // The codes hold no "E", so only the orientation and the closed run are under test; the printer
  // accepts the change and no message is due.
  st.settings.UserData[25] = "LS";
  Send({"Wide\r", "\x0b\x0c"});
  EXPECT_EQ(st.print.LandscapeActive, 0);
  EXPECT_EQ(rec.PageOrientations(), std::vector<int>{2});
  EXPECT_TRUE(screen.messagesShown.empty());
}

}  // namespace
