#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/files.h"
#include "platform/recording_printer.h"
#include "printing/print_scaling.h"
#include "printing/print_sink.h"
#include "printing/support_phone.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using platform::RecordingPrinter;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::Typed;

// OK with the edit field as the box filled it.
const DialogAnswer kOk{"\x01ok", 13, 13};

// A screen on which kOk accepts what the dialog already holds. The scripted base class would put
// the marker text into the answer, so the prefilled value is saved first and put back afterwards.
class MeasuringScreen : public ScriptedScreen {
 public:
  void RunDialogBox(frame::DialogArgs& args) override {
    const std::string kept = args.answer;
    ScriptedScreen::RunDialogBox(args);
    if (args.answer == kOk.answer) args.answer = kept;
  }
};

class Calibration : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_calibration"};
  MeasuringScreen screen;
  RecordingPrinter rec;
  AppState st;
  double factor = 0, horizontal = 0, vertical = 0;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    st.settings.ProgramFolder = dir.path();
    base::InitTextTables(st.tables);
    printing::SetPrinterControlChars(st.print);
    st.tables.PrinterAnswer() = "Y";
    st.dialog.DemoMode = 1;
    auto& u = st.settings.UserData;
    u[18] = ".2";
    u[19] = "8.5 X 11";
    u[20] = ".25";
    u[25] = "0";
    u[44] = "1.02";
    u[45] = ".98";
    st.print.PrintFont = "Arial";
    st.print.PrintFontSize = 10;
  }
  // Replaces the answers still queued, but the recorded dialogs, messages and printer calls pile
  // up, so tests that run more than once clear the ones they count.
  void Run(std::vector<DialogAnswer> answers) {
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    printing::CalibratePrinterScaling(st.PrintParts(), st.claimPrint, st.editor, factor, horizontal,
                                      vertical);
  }
  const std::string& Line(int n) { return st.settings.UserData[static_cast<size_t>(n)]; }
  // Each measuring page draws one box, so the box calls count the pages.
  int PagesPrinted() const { return rec.CallCount("box"); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : screen.messagesShown) out.push_back(m.text);
    return out;
  }
};

TEST_F(Calibration, OkOnEveryQuestionKeepsTheMarginsAndTheNeutralMultipliers) {
  Run({kOk, kOk, kOk, kOk});
  EXPECT_EQ(Line(20), ".25");
  EXPECT_EQ(Line(18), ".2");
  // Multipliers are stored with a leading blank, margins without one.
  EXPECT_EQ(Line(44), " 1");
  EXPECT_EQ(Line(45), " 1");
  EXPECT_EQ(factor, 1.0);
  EXPECT_EQ(horizontal, 1.0);
  EXPECT_EQ(vertical, 1.0);
  EXPECT_EQ(PagesPrinted(), 1);
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  // The page is measured in 12 point Courier New, so the user's font and size have to be back
  // afterwards.
  EXPECT_EQ(st.print.PrintFont, "Arial");
  EXPECT_EQ(st.print.PrintFontSize, 10);
  EXPECT_TRUE(screen.messagesShown.empty());
  ASSERT_EQ(screen.dialogsAsked.size(), 4u);
  const auto& top = screen.dialogsAsked[0];
  EXPECT_EQ(top.line4, "Measure the distance in inches from the top of the small black box near the ");
  EXPECT_EQ(top.answer, ".25");
  EXPECT_EQ(top.kind, 3);
  EXPECT_EQ(top.code, 10);
  EXPECT_EQ(top.layout, 1);
  EXPECT_EQ(screen.dialogsAsked[1].answer, ".2");
  EXPECT_EQ(screen.dialogsAsked[2].line4, "Horizontal multiplier is  1. ");
  EXPECT_EQ(screen.dialogsAsked[2].answer, "3.0000");
  EXPECT_EQ(screen.dialogsAsked[3].line4, "Vertical multiplier is  1. ");
}

TEST_F(Calibration, MarginAnswers) {
  struct Case { std::string typed, stored; };
  // Fractions are worked out, so 3/16 becomes .1875. Zero is a valid margin, while a division by
  // zero, a negative amount, an empty field or plain text keeps the old .25. Outer blanks and a
  // leading zero are dropped.
  for (const Case& c : {Case{"3/16", ".1875"}, Case{"1/0", ".25"}, Case{"0", "0"}, Case{"-1", ".25"},
                        Case{"", ".25"}, Case{"abc", ".25"}, Case{"0.3", ".3"}, Case{" .125 ", ".125"}}) {
    SCOPED_TRACE(c.typed);
    // Put back for every case, because the refused answers are expected to leave the earlier value
    // in place.
    st.settings.UserData[20] = ".25";
    screen.dialogsAsked.clear();
    Run({Typed(c.typed), kOk, kOk, kOk});
    EXPECT_EQ(Line(20), c.stored);
    EXPECT_EQ(Line(18), ".2");
  }
}

TEST_F(Calibration, MultiplierAnswers) {
  // The multiplier is the nominal 3 inches divided by the measured distance, to four significant
  // digits: 3 / 2.9 gives 1.034, 3 / 3.1 gives .9677 and 3 / 2.875 gives 1.043.
  struct Case {
    std::vector<DialogAnswer> answers;
    std::string line44, line45;
    int pages;
    size_t refusals;
  };
  const std::string horizontalRefused =
      "Incorrect measurement of horizontal (side to side) line.  Measure again and check for typo.";
  // There are two kinds of refusal. A distance too far off, such as 2.6 (3 / 2.6 is about 1.15),
  // prints a new page and starts again at the top margin, hence seven answers and two pages. Zero
  // or text repeats just the same question on the same page.
  for (const Case& c : {
           Case{{kOk, kOk, Typed("2.9"), kOk}, " 1.034", " 1", 1, 0},
           Case{{kOk, kOk, Typed("3.1"), Typed("2.9")}, " .9677", " 1.034", 1, 0},
           Case{{kOk, kOk, Typed("2.7"), kOk}, " 1.111", " 1", 1, 0},
           Case{{kOk, kOk, Typed("2 7/8"), kOk}, " 1.043", " 1", 1, 0},
           Case{{kOk, kOk, Typed("2.6"), kOk, kOk, Typed("2.7"), kOk}, " 1.111", " 1", 2, 1},
           Case{{kOk, kOk, Typed("0"), Typed("x"), Typed("3"), kOk}, " 1", " 1", 1, 2},
       }) {
    SCOPED_TRACE(c.line44 + "/" + c.line45);
    rec.calls.clear();
    screen.messagesShown.clear();
    Run(c.answers);
    // An empty queue shows that every scripted answer was asked for, which pins the number of
    // questions.
    EXPECT_TRUE(screen.dialogAnswers.empty());
    EXPECT_EQ(Line(44), c.line44);
    EXPECT_EQ(Line(45), c.line45);
    EXPECT_EQ(PagesPrinted(), c.pages);
    EXPECT_EQ(Messages(), std::vector<std::string>(c.refusals, horizontalRefused));
    EXPECT_EQ(factor, 1.0);
  }
}

// A refused vertical measure prints the page again with the horizontal multiplier just
// accepted, and the next horizontal question shows it.
TEST_F(Calibration, RefusedVerticalStartsOverWithTheHorizontalKept) {
  // The first four answers belong to the first page and the last four to the second. On the
  // second, accepting the prefilled distance leaves 1.034 as it is.
  Run({kOk, kOk, Typed("2.9"), Typed("3.5"), kOk, kOk, kOk, kOk});
  EXPECT_EQ(PagesPrinted(), 2);
  ASSERT_EQ(screen.dialogsAsked.size(), 8u);
  EXPECT_EQ(screen.dialogsAsked[6].line4, "Horizontal multiplier is  1.034. ");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Incorrect measurement of vertical (up and down) line.  Measure again and check for typo."});
  EXPECT_EQ(Line(44), " 1.034");
  EXPECT_EQ(Line(45), " 1");
}

// A distance of zero or less is asked for again with the answer as normalised in the field
// (a negative amount normalises to nothing, with a beep).
TEST_F(Calibration, NoDistanceIsAskedAgain) {
  Run({kOk, kOk, Typed("-3"), Typed("3"), kOk});
  // Two margins, the horizontal question twice and the vertical one make five; index 3 is the
  // repeated question.
  ASSERT_EQ(screen.dialogsAsked.size(), 5u);
  EXPECT_EQ(screen.dialogsAsked[3].answer, "");
  EXPECT_GE(screen.beeps, 1);
  EXPECT_EQ(screen.dialogsAsked[3].line4, "Horizontal multiplier is  1. ");
}

TEST_F(Calibration, NoPrinterChangesNothing) {
  for (const DialogAnswer& no : {Typed("N"), Escape()}) {
    // Cleared on every pass so that the printer question is asked; it is the one dialog counted
    // below.
    st.tables.PrinterAnswer().clear();
    rec.calls.clear();
    screen.dialogsAsked.clear();
    Run({no});
    EXPECT_EQ(Line(44), "1.02");
    EXPECT_EQ(Line(45), ".98");
    EXPECT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(rec.CallCount("box"), 0);
    EXPECT_EQ(rec.CallCount("text"), 0);
    EXPECT_EQ(st.settings.UserDataChanged, 0);
  }
}

TEST_F(Calibration, EscapeAtAMeasurementPutsTheLinesBack) {
  for (size_t at = 0; at < 4; ++at) {
    SCOPED_TRACE(at);
    std::vector<DialogAnswer> answers = {Typed("3/16"), Typed(".3"), Typed("2.9"), Typed("2.9")};
    // Keeps the first `at` answers before the Escape: with at = 2 the script is 3/16, .3, Escape,
    // and three dialogs appear.
    answers.resize(at);
    answers.push_back(Escape());
    st.dialog.DemoMode = 0;
    screen.dialogsAsked.clear();
    // Marker values that the calibration would not produce here, so a write to any of the three
    // results shows up.
    factor = 7;
    horizontal = 8;
    vertical = 9;
    Run(answers);
    EXPECT_EQ(factor, 7);
    EXPECT_EQ(horizontal, 8);
    EXPECT_EQ(vertical, 9);
    // Margins accepted before the Escape are undone too, not just the question that was left.
    EXPECT_EQ(Line(20), ".25");
    EXPECT_EQ(Line(18), ".2");
    EXPECT_EQ(Line(44), "1.02");
    EXPECT_EQ(Line(45), ".98");
    EXPECT_EQ(screen.dialogsAsked.size(), at + 1);  // no interview
    EXPECT_EQ(st.print.PrintFont, "Arial");
  }
}

TEST_F(Calibration, TheInterviewFollowsOutsideTheDemonstration) {
  st.dialog.DemoMode = 0;
  st.settings.UserData[25] = "1LF";
  // The fifth answer leaves the interview at its first question.
  Run({kOk, kOk, kOk, kOk, Escape()});
  ASSERT_EQ(screen.dialogsAsked.size(), 5u);
  EXPECT_EQ(screen.dialogsAsked[4].line4, "Do you put envelopes in your printer lengthwise(end first) or across?");
  EXPECT_EQ(st.editor.EditLines[25], "1LF");

  st.dialog.DemoMode = 1;
  screen.dialogsAsked.clear();
  Run({kOk, kOk, kOk, kOk});
  EXPECT_EQ(screen.dialogsAsked.size(), 4u);
  EXPECT_EQ(st.editor.EditLines[25], "1LF");
}

// The upper half is drawn on the printer: the square of the height of ten zeros in the
// printable corner, the first question two squares below it; the rules follow through
// the print engine.
TEST_F(Calibration, TheMeasuringPage) {
  Run({kOk, kOk, kOk, kOk});
  const RecordingPrinter::Call* box = nullptr;
  for (const auto& c : rec.calls)
    if (c.op == "box") box = &c;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->x, 0);
  EXPECT_EQ(box->y, 0);
  // The device counts 1440 units to the inch, so 288 is a box of 0.2 inch and the first question
  // at 576 starts 0.4 inch down.
  EXPECT_EQ(box->x2, 288);
  EXPECT_EQ(box->y2, 288);
  EXPECT_TRUE(box->flag);
  const std::vector<std::string> lines = rec.PrintedLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  1. Measure in inches from the top of this box ");
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text == lines[0]) {
      EXPECT_EQ(c.y, 576);
      break;
    }
  // Searches inside the lines, since a printed line may hold more than the wanted words.
  auto has = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("2. Measure in inches from the left edge of the black box on line #1"));
  EXPECT_TRUE(has(" 3. Horizontal measure: Measure between the above vertical bars."));
  EXPECT_TRUE(has(" 4. Vertical: Measure between the horizontal hashes."));
  EXPECT_TRUE(has("Horizontal"));
}

TEST_F(Calibration, FontFailureNamesTheSupportNumberWhenThereIsOne) {
  const std::string sentence =
      "An error has occurred setting your printer font to 12 point Courier New.  The print scaling utility may not "
      "work properly.";
  // With just Arial installed, Courier New can't be set; the calibration reports it and the run
  // goes on.
  rec.installedFonts = {"arial"};
  Run({kOk, kOk, kOk, kOk});
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(screen.messagesShown[0].text, sentence);

  ASSERT_TRUE(platform::ReplaceFile(dir.path() + printing::kSupportPhoneFile, " 1-800-555-0100 \r\n"));
  screen.messagesShown.clear();
  Run({kOk, kOk, kOk, kOk});
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(screen.messagesShown[0].text, sentence + "  Contact Tressimond at 1-800-555-0100.");
}

TEST(SupportPhone, FirstLineTrimmedWithoutControls) {
  struct Case { std::string bytes, phone; };
  // Only the first line counts, so a leading line break gives an empty number. Control characters
  // are dropped wherever they stand, and the result is cut at 40 characters: fifty nines come back
  // as forty.
  for (const Case& c : {Case{"555-0100\r\n", "555-0100"}, Case{"  (800) 555-0199  \nnext", "(800) 555-0199"},
                        Case{"\t555\x01-0100", "555-0100"}, Case{"", ""}, Case{"\r\n555", ""},
                        Case{std::string(50, '9'), std::string(40, '9')}}) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(printing::ParseSupportPhone(c.bytes), c.phone);
  }
  // A folder without the phone file gives an empty sentence, so a message built with it simply
  // ends earlier.
  testing_support::TempFolder none{"kevra_no_phone"};
  EXPECT_EQ(printing::ReadSupportPhone(none.path()), "");
  EXPECT_EQ(printing::ContactSentence(none.path()), "");
}

}  // namespace
