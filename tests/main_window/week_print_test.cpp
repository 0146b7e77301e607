/*
 * Prints the shown week as a page of text or as a picture of the window and checks what reaches
 * the printer. A test writes the records of January 2009 into a month file, loads and shows the
 * week of the 5th, queues the answer to the graphic-or-text question and calls ShowWeek. The text
 * page is read back from the strings gathered in `sent`, the picture from the fake view, and the
 * document calls from the recording printer. The answer has to be queued before ShowWeek runs,
 * because the question is asked inside that call.
 */
#include "main_window/week_print.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "main_window/fake_calendar_view.h"
#include "main_window/loop_state.h"
#include "main_window/main_window_test_support.h"
#include "main_window/week_display.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"

namespace {

using main_window_test::FakeCalendarView;
using main_window_test::MonthFile;
using main_window_test::Rec;
using testing_support::Button;
using testing_support::Escape;

const std::string kCr = "\r";

class WeekPrint : public main_window_test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.print.Device = &printer;
    st.tables.PrinterAnswer() = "Y";
    printing::SetPrinterControlChars(st.print);
    // The strings arrive in print order. A cell's tab stop is part of its string, and a row's line
    // end is a string of its own, while the title carries its line end with it.
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
  }
  // The week of Monday 5 January 2009 from the month file text of January.
  void LoadJanuary(const std::string& records) {
    // Without records no month file is written, so the empty week is also the case of a missing
    // file. The file has to be in place before LoadWindow.
    if (!records.empty()) Write("JAN09.CAL", MonthFile(records));
    LoadWindow(1, 2009);
    ShowMonday(1, 5, 2009, 1);
  }
  // The print of the shown week, answering the question with `answer`.
  bool PrintWeek(testing_support::DialogAnswer answer) {
    screen.dialogAnswers.push_back(answer);
    // The value 1 makes ShowWeek print the week; the tests check that it is back at 0 afterwards,
    // even when the question is escaped.
    st.main.WeekImageShown = 1;
    return main_window::ShowWeek(st.Window(), st.print, &loop);
  }
  // The strings of one printed row r: its time and the seven cells.
  std::vector<std::string> Row(size_t r) const {
    // Ten strings come before the rows: the title, the time heading, seven weekdays and a line
    // end. A row has nine: time, seven cells, line end. Row 3 thus starts at 10 + 3 * 9 = 37, and
    // its Monday cell is string 38. The rows must have been printed before this is called, since
    // the range is not checked here.
    const size_t start = 10 + r * 9;
    return {sent.begin() + static_cast<long>(start), sent.begin() + static_cast<long>(start + 9)};
  }

  FakeCalendarView view;
  platform::RecordingPrinter printer;
  main_window::LoopState loop;
  std::vector<std::string> sent;
};

TEST_F(WeekPrint, EmptyWeekPrintsTitleHeadingTimesAndTheCount) {
  LoadJanuary("");
  ASSERT_TRUE(PrintWeek(Button(2)));
  const std::vector<std::string> head = {"Calendar for the Week of Monday, JAN 5, 2009\r",
                                         "[Tab( 1);Time",    "[Tab( 7);Mon 5",  "[Tab( 18);Tues 6",
                                         "[Tab( 29);Wed 7",  "[Tab( 40);Thurs 8", "[Tab( 51);Fri 9",
                                         "[Tab( 62);Sat 10", "[Tab( 73);Sun 11", kCr};
  // 10 + 153 + 3 = 166 strings. The check stops the test on a wrong size, because the iterators
  // below rely on it.
  ASSERT_EQ(sent.size(), head.size() + 17 * 9 + 3);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 10), head);
  const std::vector<std::string> times = {"7:00",  "8:00",  "9:00",  "10:00", "11:00", "12:00p",
                                          "1:00p", "2:00p", "3:00p", "4:00p", "5:00p", "6:00p",
                                          "7:00p", "8:00p", "9:00p", "10:00p", "11:00p"};
  for (size_t r = 0; r < 17; ++r) {
    const std::vector<std::string> row = {"[Tab( 1);" + times[r], "[Tab( 7);",  "[Tab( 18);", "[Tab( 29);",
                                          "[Tab( 40);",           "[Tab( 51);", "[Tab( 62);", "[Tab( 73);"};
    std::vector<std::string> got = Row(r);
    ASSERT_EQ(got.back(), kCr) << "row " << r;
    got.pop_back();
    EXPECT_EQ(got, row) << "row " << r;
  }
  // After the rows come a blank line, the count and a form feed that ends the page.
  const std::vector<std::string> tail(sent.end() - 3, sent.end());
  EXPECT_EQ(tail, (std::vector<std::string>{kCr, " 0 clinical appts. scheduled for this week.", "\x0c"}));
  EXPECT_EQ(st.main.WeekImageShown, 0);
  EXPECT_TRUE(printer.CallCount("text") > 0);
  EXPECT_TRUE(view.pictures.empty());
}

TEST_F(WeekPrint, CellsOfTheTextPage) {
  // Monday 10:30 in a 60-minute grid; Tuesday a vacation; Wednesday a long text at noon.
  LoadJanuary(Rec(5, 1030, "SMITHJONESY") + Rec(6, 900, "Vacation", 1, 1000) +
              Rec(7, 1200, "AVERYLONGCLIENTTEXT"));
  const std::string keptBox = "KEPT";
  view.At(4, 0).text = keptBox;  // the text page leaves the boxes' texts as they were
  ASSERT_TRUE(PrintWeek(Button(2)));
  // Row 3 (10:00): the late start marked, cut to 9 characters; the rows below carry it.
  EXPECT_EQ(Row(3)[1], "[Tab( 7);*SMITHJONE");
  // Row 0 is 7:00, so row 2 is 9:00, before the appointment, and stays blank; rows 4 to 16 hold
  // the mark alone.
  EXPECT_EQ(Row(2)[1], "[Tab( 7);");
  for (size_t r = 4; r < 17; ++r) EXPECT_EQ(Row(r)[1], "[Tab( 7);*") << "row " << r;
  EXPECT_EQ(Row(2)[2], "[Tab( 18);Vacation");
  EXPECT_EQ(Row(5)[0], "[Tab( 1);12:00p");
  // An appointment that starts on the row's own time has no mark and is not cut, though its text
  // is 19 characters long.
  EXPECT_EQ(Row(5)[3], "[Tab( 29);AVERYLONGCLIENTTEXT");
  EXPECT_EQ(Row(4)[3], "[Tab( 29);");
  // Three records are loaded, but the vacation is not counted.
  EXPECT_EQ(sent[sent.size() - 2], " 2 clinical appts. scheduled for this week.");
  EXPECT_EQ(view.At(4, 0).text, keptBox);
  EXPECT_EQ(view.weekdayCaptions[0], "");
}

TEST_F(WeekPrint, EscapeAtTheQuestionPrintsNothing) {
  LoadJanuary(Rec(5, 900, "SMITH"));
  ASSERT_TRUE(PrintWeek(Escape()));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_TRUE(view.pictures.empty());
  EXPECT_EQ(st.main.WeekImageShown, 0);
  // Monday is 1 in the first place, and 9:00 is row 2 in the second.
  EXPECT_EQ(view.At(1, 2).text, "SMITH");  // the week is shown again
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // The question reads from line2 on to line1.
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Do you want to print a graphic image or a text image of");
  EXPECT_EQ(screen.dialogsAsked[0].line1, "the week's calendar?");
  EXPECT_EQ(st.dialog.DialogCaptions[1], "graphic image");
  EXPECT_EQ(st.dialog.DialogCaptions[2], "text image");
}

// ---- The picture ----

// Boxes hidden when the picture was taken.
std::set<int> HiddenAtPicture(const FakeCalendarView& v) {
  // The 119 boxes are 17 rows of 7 days, numbered row * 7 + day with Monday as day 0.
  std::set<int> hidden;
  for (int i = 0; i < 119; ++i)
    if (!v.pictures.at(0).visible[static_cast<size_t>(i)]) hidden.insert(i);
  return hidden;
}

bool AllVisible(const FakeCalendarView& v) {
  bool all = true;
  for (int i = 0; i < 119; ++i)
    if (!v.boxes[static_cast<size_t>(i)].visible) {
      ADD_FAILURE() << "box " << i << " hidden";
      all = false;
    }
  return all;
}

struct OverlapCase {
  const char* name;
  int boxHeight;
  // Box numbers as row * 7 + day: Monday 8:00 is 1 * 7 + 0 = 7.
  std::set<int> hidden;
};

class PictureOverlap : public WeekPrint, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PictureOverlap, HidesOnlyEmptyBoxesAboveAppointments) {
  // Monday 9:00 below an empty 8:00; Monday 10:00 right under it (not hidden: 9:00 is real);
  // Tuesday a ">" continuation under an empty box; Wednesday 23:00 in the last row;
  // Thursday 9:00 below a vacation slot.
  LoadJanuary(Rec(5, 900, "ANNA") + Rec(5, 1000, "BERT") + Rec(6, 900, ">cont") + Rec(7, 2300, "LATE") +
              Rec(8, 800, "Vacation", 1, 1000) + Rec(8, 900, "CARL"));
  main_window::ShowWeek(st.Window(), st.print);
  // Only the box height changes, not the row spacing, so a greater height makes a box reach into
  // the row below.
  view.boxHeight = GetParam().boxHeight;
  st.screen->SetPrompt(0, "changed");
  loop.KeptPrompts[0] = "kept 0";
  loop.KeptPrompts[1] = "kept 1";
  // The prompts are noted at the moment of the picture, which must show the kept ones and not
  // "changed".
  view.onPicture = [this](FakeCalendarView::Picture& p) {
    p.prompt0 = screen.Prompt(0);
    p.prompt1 = screen.Prompt(1);
  };
  view.combo.visible = true;
  const int comboTop = view.combo.Top();
  ASSERT_TRUE(PrintWeek(Button(1)));
  ASSERT_EQ(view.pictures.size(), 1u);
  EXPECT_EQ(HiddenAtPicture(view), GetParam().hidden);
  EXPECT_FALSE(view.pictures[0].comboVisible);
  EXPECT_EQ(view.pictures[0].prompt0, "kept 0");
  EXPECT_EQ(view.pictures[0].prompt1, "kept 1");
  EXPECT_EQ(printer.CallCount("picture"), 1);
  EXPECT_EQ(printer.CallCount("enddoc"), 1);
  EXPECT_EQ(printer.CallCount("killdoc"), 0);
  EXPECT_TRUE(sent.empty());  // no text page
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_TRUE(AllVisible(view));
  EXPECT_TRUE(view.combo.visible);
  EXPECT_EQ(view.combo.Top(), comboTop);
  EXPECT_EQ(st.main.WeekImageShown, 0);
  EXPECT_EQ(st.FileError, 0);
}

// The limit lies between 50 and 51 twips over the row height. At 51 the boxes 7, 10 and 107 are
// hidden; Tuesday 8:00 stays, because a ">" continuation is below it.
INSTANTIATE_TEST_SUITE_P(
    Spacing, PictureOverlap,
    ::testing::Values(OverlapCase{"NormalSpacingHidesNone", FakeCalendarView::kRowHeight, {}},
                      OverlapCase{"FiftyTwipsOverHidesNone", FakeCalendarView::kRowHeight + 50, {}},
                      // Monday 8:00, Thursday's vacation slot at 8:00 (no appointment either)
                      // and Wednesday 22:00; nothing of the last row.
                      OverlapCase{"TallBoxesHideTheEmptyBoxAbove", FakeCalendarView::kRowHeight + 51,
                                  {7, 7 + 3, 15 * 7 + 2}}),
    [](const ::testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

struct FailureCase {
  const char* name;
  bool pictureMade, pictureWritten, failEndDoc;
  const char* message;
};

class PictureFailure : public WeekPrint, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PictureFailure, OneMessageAndEveryBoxBack) {
  const FailureCase& c = GetParam();
  LoadJanuary(Rec(5, 900, "ANNA"));
  main_window::ShowWeek(st.Window(), st.print);
  // Tall boxes make sure that something is hidden for the picture, so that the check for visible
  // boxes after the failure means something.
  view.boxHeight = FakeCalendarView::kRowHeight + 100;
  view.pictureMade = c.pictureMade;
  view.pictureWritten = c.pictureWritten;
  printer.failEndDoc = c.failEndDoc;
  ASSERT_TRUE(PrintWeek(Button(1)));
  ASSERT_EQ(view.pictures.size(), 1u);
  EXPECT_FALSE(HiddenAtPicture(view).empty());
  printing::FinishPrintCommand(st, st.print);  // the print command's end adds no second message
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  // An empty message in the case leaves the text unchecked; the count and the buttons are still
  // compared.
  if (*c.message != '\0') {
    EXPECT_EQ(screen.messagesShown[0].text, c.message);
  }
  EXPECT_EQ(screen.messagesShown[0].buttons, 16);
  // A refused ending is recorded as a call too, so it is taken off: 1 - 1 = 0 there, and 0 - 0 in
  // the other cases.
  EXPECT_EQ(printer.CallCount("enddoc") - (c.failEndDoc ? 1 : 0), 0);
  EXPECT_EQ(printer.CallCount("killdoc"), 1);
  EXPECT_EQ(st.FileError, 1);
  EXPECT_TRUE(AllVisible(view));
  EXPECT_TRUE(view.combo.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PictureFailure,
    ::testing::Values(
        FailureCase{"PrinterRefusesThePicture", true, false, false,
                    "WINDOWS is unable to print the graphic calendar to this type of printer."},
        FailureCase{"NoPictureOfTheWindow", false, false, false, "There is a problem printing."},
        // The device's own text.
        FailureCase{"DocumentCannotBeEnded", true, true, true, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// Only the "m" of "pm" is dropped; "am" and a bare time come back unchanged.
TEST(PrintedRowTime, AfternoonLosesItsLastLetter) {
  EXPECT_EQ(main_window::PrintedRowTime("12:00pm"), "12:00p");
  EXPECT_EQ(main_window::PrintedRowTime("1:00pm"), "1:00p");
  EXPECT_EQ(main_window::PrintedRowTime("7:00am"), "7:00am");
  EXPECT_EQ(main_window::PrintedRowTime("9:00"), "9:00");
}

}  // namespace
