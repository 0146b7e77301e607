/*
 * Scripted dialog answers go into printing::SetupEnvelopeAndFormPrinting, and the tests check the
 * settings line it builds, the dialogs it asks and the text it prints on the way. Run sets the
 * start line, the top margin and the answers, makes the call and returns the line; Layouts and
 * Printed then read what the screen and the printer recorded. Those records grow for as long as a
 * test runs, so a loop that checks them clears them before each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "printing/printer_codes.h"
#include "support/scripted_screen.h"

namespace {

using platform::RecordingPrinter;
using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::ScriptedScreen;

const DialogAnswer kOk{"\r", 13, 13};  // a button captioned "OK..."

// Top margins (settings line 20) that leave the letter page's printable height reaching the
// form's line 58 but not 59, and line 59.
const char* const kTo58 = ".1";
const char* const kTo59 = ".25";

class PrinterCodes : public ::testing::Test {
 protected:
  // The state points at the screen and the printer, so it is declared after them and destroyed
  // before them.
  ScriptedScreen screen;
  RecordingPrinter rec;
  AppState st;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    base::InitTextTables(st.tables);
    printing::SetPrinterControlChars(st.print);
    // EnsurePrinterReady asks nothing when it finds an answer here, so no printer question can use
    // up a scripted answer.
    st.tables.PrinterAnswer() = "Y";
    st.settings.UserData[19] = "8.5 X 11";
    st.settings.UserData[44] = "1";
    st.settings.UserData[45] = "1";
    // A known font and size, so that a test can see whether the pages printed on the way put them
    // back.
    st.print.PrintFont = "Arial";
    st.print.PrintFontSize = 10;
  }
  std::string Run(const std::string& start, const char* topMargin, std::vector<DialogAnswer> answers) {
    st.editor.EditLines[25] = start;
    st.settings.UserData[20] = topMargin;
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    printing::SetupEnvelopeAndFormPrinting(st.PrintParts(), st.claimPrint, st.editor);
    return st.settings.UserData[25];
  }
  std::vector<int> Layouts() const {
    std::vector<int> out;
    for (const auto& d : screen.dialogsAsked) out.push_back(d.layout);
    return out;
  }
  // Pages are not told apart: the texts come in printing order, with empty ones dropped.
  std::vector<std::string> Printed() const {
    std::vector<std::string> out;
    for (const auto& c : rec.calls)
      if (c.op == "text" && !c.text.empty()) out.push_back(c.text);
    return out;
  }
};

// 93 characters: 4 + 82 + 7.
const std::string kTestLine = "TOP " + std::string(82, '_') + " BOTTOM";
const std::vector<std::string> kProbe = {" 56", " 57", " 58", " 59"};

// Start line and answers give the line and the highlighted buttons (a layout's hundreds
// digit); lengthwise answers print the test page first, every run ends with the probe.
TEST_F(PrinterCodes, AnswersBuildTheLine) {
  struct Case {
    std::string name, start;
    const char* top;
    std::vector<DialogAnswer> answers;
    std::string line;
    std::vector<int> layouts;
  };
  const std::vector<Case> cases = {
      {"across, whole form kept off", "", kTo59, {Button(2), kOk, Button(2)}, "0", {220, 1, 220}},
      {"across, bottom line skipped", "", kTo58, {Button(2), kOk}, "0BM1", {220, 120}},
      {"across, bottom line needed", "", kTo58, {Button(2), Button(2), kOk, Button(1)}, "0*", {220, 120, 1, 220}},
      {"center", "1CF*", kTo59, {Button(1), Button(2), Button(2), kOk, Button(1)}, "1CF*", {120, 230, 120, 1, 120}},
      {"right side, flap up", "1LFNF", kTo59, {Button(1), Button(1), Button(2), Button(1), kOk, Button(2)}, "1LFNF",
       {120, 130, 220, 220, 1, 220}},
      {"left side, face up", "0BM1", kTo58, {Button(1), Button(3), Button(1), Button(2), kOk}, "1LFBM1",
       {220, 330, 220, 120, 120}},
      {"right side, face up", "", kTo59, {Button(1), Button(1), Button(1), Button(1), kOk, Button(1)}, "1NF*",
       {220, 330, 220, 120, 1, 220}},
      {"left side, flap up", "", kTo59, {Button(1), Button(3), Button(2), Button(2), kOk, kOk}, "1*",
       {220, 330, 220, 120, 1, 220}},
      {"typed codes only choose the highlights", "1lfnfe*", kTo59, {Button(2), kOk, Button(1)}, "0*E", {120, 1, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.calls.clear();
    screen.dialogsAsked.clear();
    EXPECT_EQ(Run(c.start, c.top, c.answers), c.line);
    EXPECT_EQ(Layouts(), c.layouts);
    EXPECT_EQ(screen.unexpected, 0);
    EXPECT_TRUE(screen.dialogAnswers.empty());
    EXPECT_EQ(st.print.PrintFont, "Arial");
    EXPECT_EQ(st.print.PrintFontSize, 10);
    EXPECT_EQ(st.claimPrint.WholeFormPrint, 0);
    std::vector<std::string> printed = Printed();
    // Button(1) on the first question means lengthwise. The first answer is read without a check,
    // so a row in this table needs at least one.
    const bool lengthwise = c.answers[0].answer == "1";
    if (lengthwise) {
      ASSERT_FALSE(printed.empty());
      EXPECT_EQ(printed.front(), kTestLine);
      printed.erase(printed.begin());
    }
    EXPECT_EQ(printed, kProbe);
    EXPECT_TRUE(screen.messagesShown.empty());
  }
}

// The probe's numbers go where the form's last lines print; the one past the printable
// height goes on a new sheet, which ends the probe and asks about the bottom line.
TEST_F(PrinterCodes, ProbeJudgesByThePrintableHeight) {
  for (const char* top : {kTo58, kTo59}) {
    SCOPED_TRACE(top);
    rec.calls.clear();
    screen.dialogsAsked.clear();
    Run("", top, {Button(2), kOk, Button(2)});
    std::vector<int> ys;
    bool newSheetBefore59 = false;
    for (size_t i = 0; i < rec.calls.size(); ++i) {
      const auto& c = rec.calls[i];
      // The probe's numbers are told from other text by their length: " 56" has three characters.
      if (c.op == "text" && c.text.size() == 3) ys.push_back(c.y);
      if (c.op == "newpage" && ys.size() == 3) newSheetBefore59 = true;
    }
    ASSERT_EQ(ys.size(), 4u);
    // The margin counted in lines, six to the inch: .1 gives 0.601 and .25 gives 1.501.
    const double topLines = 6 * std::stod(top) + 0.001;
    for (int n = 56; n <= 58; ++n)
      EXPECT_NEAR(ys[static_cast<size_t>(n - 56)], (n + 4 - topLines) * 240, 1) << n;
    // This compares pointers, not text. It works because the loop takes its values from the same
    // two constants; a literal in their place need not match.
    EXPECT_EQ(newSheetBefore59, top == kTo58);
    EXPECT_EQ(ys[3] == 0, top == kTo58);
    EXPECT_EQ(screen.dialogsAsked[1].layout, top == kTo58 ? 120 : 1);
  }
}

TEST_F(PrinterCodes, CodesTheQuestionsNeverWriteAreKept) {
  struct Case { std::string start; const char* top; std::vector<DialogAnswer> answers; std::string line; };
  for (const Case& c : {
           Case{"1NF14LSBA", kTo59, {Button(1), Button(1), Button(1), Button(1), kOk, Button(2)}, "1NF14LSBA"},
           Case{"1NF2", kTo59, {Button(1), Button(2), Button(1), kOk, Button(2)}, "1CFNF2"},
           Case{"0BM2E", kTo58, {Button(2), kOk}, "0BM2E"},
           Case{"0BM1", kTo59, {Button(2), kOk, Button(2)}, "0"},
           Case{"1BT", kTo59, {}, "1BT"},
       }) {
    SCOPED_TRACE(c.start);
    screen.dialogsAsked.clear();
    EXPECT_EQ(Run(c.start, c.top, c.answers), c.line);
    EXPECT_EQ(screen.dialogsAsked.size(), c.answers.size());
    EXPECT_EQ(screen.unexpected, 0);
  }
}

TEST_F(PrinterCodes, EscapeKeepsTheStartLine) {
  const std::vector<DialogAnswer> lengthwise = {Button(1), Button(1), Button(2), Button(1), kOk, Button(2)};
  // Each pass gives the first answers as scripted and then escapes: at 0 the first dialog is
  // cancelled, at 5 the sixth.
  for (size_t at = 0; at < lengthwise.size(); ++at) {
    SCOPED_TRACE(at);
    std::vector<DialogAnswer> answers(lengthwise.begin(), lengthwise.begin() + static_cast<long>(at));
    answers.push_back(Escape());
    screen.dialogsAsked.clear();
    // The start line comes back in capitals, with nothing from the answers already given.
    EXPECT_EQ(Run("1cfe", kTo59, answers), "1CFE");
    EXPECT_EQ(screen.dialogsAsked.size(), at + 1);
    EXPECT_EQ(st.print.PrintFont, "Arial");
  }
  EXPECT_EQ(Run("0", kTo58, {Button(2), Escape()}), "0");
}

TEST_F(PrinterCodes, AFailingTestPageIsReportedAndKeepsTheStartLine) {
  rec.failEndDoc = true;
  // The page fails after the second answer, so the third must stay unused; a third dialog would
  // mean the setup went on.
  EXPECT_EQ(Run("0*", kTo59, {Button(1), Button(2), Button(1)}), "0*");
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(st.print.PrintFont, "Arial");
  EXPECT_EQ(st.print.PrintFontSize, 10);
}


// A printer whose failure was already shown once in this command fails again on the test
// page: nothing more is shown, no question follows the page that did not print, and the
// start line stays.
TEST_F(PrinterCodes, ATestPageFailingAfterAnEarlierReportStillStops) {
  st.print.DeviceFailureShown = true;
  rec.failEndDoc = true;
  EXPECT_EQ(Run("0*", kTo59, {Button(1), Button(2), Button(1)}), "0*");
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_TRUE(screen.messagesShown.empty());
  // No message is shown here, so the error code is what records the failure.
  EXPECT_EQ(st.FileError, 2);
  EXPECT_EQ(st.print.PrintFont, "Arial");
}

}  // namespace
