#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/protocol.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "printing/printer_ready.h"
#include "support/scripted_screen.h"

namespace {

using platform::RecordingPrinter;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::Typed;
using Result = frame::PrinterDialogResult;

const char* const kQuestion = "Is there a printer turned on and connected to your computer";

class PrinterReady : public ::testing::Test {
 protected:
  ScriptedScreen screen;
  RecordingPrinter rec;
  AppState st;

  // PrinterAnswer stays empty here. A test that wants to get past the question sets it to "Y"
  // itself, and the others script a reply.
  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    st.settings.UserData[44] = "1";
    st.settings.UserData[45] = "1";
    st.settings.UserData[57] = "12Courier New";
  }
  // The answers replace the queue, so replies left over from an earlier call are gone.
  void Check(std::vector<DialogAnswer> answers) {
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    printing::EnsurePrinterReady(st.PrintParts());
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : screen.messagesShown) out.push_back(m.text);
    return out;
  }
};

// The font line as the printer takes it: the print font, its size and styles, what the line
// becomes and the messages on the way; the printer is left in that font.
TEST_F(PrinterReady, PrintFontFromTheSettings) {
  // The last three fields describe the printer: the fonts it has, whether it refuses italics and
  // which sizes it refuses. Font names are in lower case although the settings lines spell them
  // otherwise, so a match must not depend on case.
  struct Case {
    std::string line57;
    std::string name;
    int size;
    bool bold, italic;
    std::string lineAfter;
    std::vector<std::string> messages;
    std::set<std::string> fonts = {"courier new", "arial", "times new roman"};
    bool refuseItalic = false;
    std::set<double> refusedSizes = {};
  };
  // The rejected name goes in front: "Garamond" without its size, but "0Arial" whole, since a size
  // of 0 is not split off.
  const std::string courierInstead = " is not recognized as a font name by your printer!  12 point COURIER NEW will be used instead.";
  const std::vector<Case> cases = {
      {"{12Arial Bold}", "Arial", 12, true, false, "12Arial Bold", {}},
      {"  {11Arial}", "Arial", 11, false, false, "11Arial", {}},
      {"14Arial", "Arial", 12, false, false, "14Arial", {}},
      {"10.5Arial", "Arial", 10, false, false, "10.5Arial", {}},
      {"11.5Arial", "Arial", 12, false, false, "11.5Arial", {}},
      {"9 Times New Roman ITALIC bold", "Times New Roman", 9, true, true, "9 Times New Roman ITALIC bold", {}},
      {"0Arial", "Courier New", 12, false, false, "12Courier New", {"0Arial" + courierInstead}},
      {"12Garamond", "Courier New", 12, false, false, "12Courier New", {"Garamond" + courierInstead}},
      {"12Arial Italic", "Arial", 12, false, false, "12Arial Italic",
       {"Italic is not recognized for Arialby your printer!"}, {"courier new", "arial"}, true},
      {"", "Courier New", 12, false, false, "12Courier New", {}},
      {"10", "Courier New", 12, false, false, "12Courier New", {}},
      {"10Arial", "Arial", 12, false, false, "10Arial",
       {" 10 is not accepted as a font size for Arial by your printer!"}, {"arial"}, false, {10}},
      {"12Garamond", "Arial", 12, false, false, "12Arial",
       {"Garamond" + courierInstead,
        "Courier New is not recognized as a font name by your printer!  12 point Arial will be tried instead."},
       {"arial"}},
      {"12Garamond", "TIMES NEW ROMAN", 12, false, false, "12TIMES NEW ROMAN",
       {"Garamond" + courierInstead,
        "Courier New is not recognized as a font name by your printer!  12 point Arial will be tried instead.",
        "Arial is not recognized as a font name by your printer!  12 point Courier will be tried instead."},
       {}},
  };
  for (const Case& c : cases) {
    // "12Garamond" appears three times, so the number of fonts is needed to tell the cases apart.
    SCOPED_TRACE(c.line57 + " fonts " + std::to_string(c.fonts.size()));
    // A new printer for each case, so that no font or refusal carries over from the one before.
    RecordingPrinter printer;
    printer.installedFonts = c.fonts;
    printer.refuseItalic = c.refuseItalic;
    printer.refusedSizes = c.refusedSizes;
    st.print.Device = &printer;
    screen.messagesShown.clear();
    st.tables.PrinterAnswer() = "Y";
    st.settings.UserData[57] = c.line57;
    Check({});
    const printing::PrintState& ps = st.print;
    EXPECT_EQ(ps.PrintFont, c.name);
    EXPECT_EQ(ps.PrintFontSize, c.size);
    // These flags use -1 for on and 0 for off, while the printer's own answers below are plain
    // booleans.
    EXPECT_EQ(ps.PrintFontBold, c.bold ? -1 : 0);
    EXPECT_EQ(ps.PrintFontItalic, c.italic ? -1 : 0);
    EXPECT_EQ(st.settings.UserData[57], c.lineAfter);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(printer.FontName(), c.name);
    EXPECT_EQ(printer.FontSize(), c.size);
    EXPECT_EQ(printer.FontBold(), c.bold);
    EXPECT_EQ(printer.FontItalic(), c.italic);
    EXPECT_TRUE(screen.dialogsAsked.empty());
  }
}

// The width and height of "0" in 12-point Courier New, in inches.
TEST_F(PrinterReady, PrintStepIsTheCharacterCell) {
  st.tables.PrinterAnswer() = "Y";
  st.settings.UserData[57] = "10Arial";
  Check({});
  EXPECT_DOUBLE_EQ(st.print.PrintStep[0], 144 / 1440.0);
  EXPECT_DOUBLE_EQ(st.print.PrintStep[1], 288 / 1440.0);
}

TEST_F(PrinterReady, MultipliersStayWithinTheirRange) {
  struct Case { std::string line44, line45, want44, want45; };
  for (const Case& c : {Case{"1.6", "1", "1", "1"}, Case{"0.7", "1.5", "0.7", "1.5"}, Case{"1.5", "0.5", "1.5", ".96"},
                        Case{"0.69", "1.51", "1", ".96"}, Case{"", "abc", "1", ".96"}}) {
    SCOPED_TRACE(c.line44 + "/" + c.line45);
    st.tables.PrinterAnswer() = "Y";
    st.settings.UserData[44] = c.line44;
    st.settings.UserData[45] = c.line45;
    Check({});
    EXPECT_EQ(st.settings.UserData[44], c.want44);
    EXPECT_EQ(st.settings.UserData[45], c.want45);
  }
}

TEST_F(PrinterReady, PlainTextPrinterKeepsItsFont) {
  st.tables.PrinterAnswer() = "Y";
  st.settings.UserData[25] = "4";
  st.settings.UserData[57] = "{10Arial Bold}";
  st.print.PrintFont = "Kept";
  Check({});
  EXPECT_EQ(st.print.PrintFont, "Kept");
  EXPECT_EQ(st.settings.UserData[57], "{10Arial Bold}");
  EXPECT_EQ(rec.CallCount("font"), 0);
}

// The question: another key asks again, Yes opens the printer dialog with its two warnings
// on the status lines, Cancel and No give "N", an answer already given asks nothing.
TEST_F(PrinterReady, TheQuestionAndItsAnswers) {
  struct Case {
    std::string name;
    std::string before;
    std::vector<DialogAnswer> answers;
    std::string after;
    size_t questions;
    size_t printerDialogs;
  };
  // In the first row "X" is no answer, so the question returns; "y" is accepted and stored as a
  // capital. That makes two questions and one printer dialog.
  const std::vector<Case> cases = {
      {"another key, then Yes", "", {Typed("X"), Typed("y")}, "Y", 2, 1},
      {"Cancel", "", {Escape()}, "N", 1, 0},
      {"No", "", {Typed("n")}, "N", 1, 0},
      {"answered already", "Y", {}, "Y", 0, 0},
      {"answered No already", "N", {}, "N", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.dialogsAsked.clear();
    screen.printerDialogsShown.clear();
    screen.promptsAtPrinterDialog.clear();
    st.tables.PrinterAnswer() = c.before;
    // Old text on the first status line shows that the call blanks the lines even when it asks
    // nothing.
    screen.prompts[0] = "old prompt";
    Check(c.answers);
    EXPECT_EQ(st.tables.PrinterAnswer(), c.after);
    ASSERT_EQ(screen.dialogsAsked.size(), c.questions);
    for (const auto& d : screen.dialogsAsked) {
      EXPECT_EQ(d.line1, kQuestion);
      EXPECT_EQ(d.kind, 101);
      EXPECT_EQ(d.layout, 4);
    }
    // An ASSERT, because the first entry is read below and would not exist if the dialog had not
    // opened.
    ASSERT_EQ(screen.printerDialogsShown.size(), c.printerDialogs);
    if (c.printerDialogs == 1) {
      // The warnings are gone when Check returns, so they are read from the copy the screen took
      // while the dialog was open.
      const auto& prompts = screen.promptsAtPrinterDialog[0];
      EXPECT_EQ(prompts[1], "WARNING: Be sure printer is turned on and ONLINE.");
      EXPECT_EQ(prompts[2], "WARNING: Printer is not responding");
      EXPECT_EQ(rec.CallCount("enddoc"), 1);
    }
    EXPECT_EQ(screen.prompts[0], "");
    EXPECT_EQ(screen.prompts[1], "");
    EXPECT_EQ(screen.prompts[2], "");
    EXPECT_EQ(screen.unexpected, 0);
    // The printer is shared by the cases, so its calls are dropped here to keep the "enddoc" count
    // to a single case.
    rec.calls.clear();
  }
}

TEST_F(PrinterReady, DisablePrinterAsksAgain) {
  st.tables.PrinterAnswer() = "Y";
  // A stored "Y" alone would skip the question; the posted command forces it, and the new reply
  // replaces the old one.
  st.input.PostCommand(frame::Command::kDisablePrinter);
  Check({Typed("N")});
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.tables.PrinterAnswer(), "N");
}

TEST_F(PrinterReady, QuickStatusLeavesThePrinterAlone) {
  st.main.SetReportFlag(1, 1);
  // 3 is outside the accepted range. It survives because the call returns before it looks at the
  // multipliers.
  st.settings.UserData[44] = "3";
  Check({Typed("Y")});
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(st.tables.PrinterAnswer(), "");
  EXPECT_EQ(st.settings.UserData[44], "3");

  // Not for the day sheet (totals only), nor from the claim form.
  for (auto set : {+[](AppState& s) { s.main.SetReportFlag(4, 1); },
                   +[](AppState& s) { s.claimPrint.PrintFromClaimForm = 1; }}) {
    // A fresh state for each case, so that neither the flags nor the stored answer of one can
    // affect the next.
    AppState other;
    ScriptedScreen asked;
    other.screen = &asked;
    other.main.SetReportFlag(1, 1);
    set(other);
    asked.dialogAnswers = {Typed("N")};
    printing::EnsurePrinterReady(other.PrintParts());
    EXPECT_EQ(asked.dialogsAsked.size(), 1u);
    EXPECT_EQ(other.tables.PrinterAnswer(), "N");
  }
}

// The printer chosen in the dialog prints every later job of the run; Cancel keeps it.
TEST_F(PrinterReady, ThePrinterDialogChoosesTheRunsPrinter) {
  st.print.ChosenPrinter = "Front desk";
  screen.printerAnswers = {{Result::kChosen, "Office laser"}};
  Check({Typed("Y")});
  // The dialog is opened with the printer chosen so far, not with an empty name.
  EXPECT_EQ(screen.printerDialogsShown, std::vector<std::string>{"Front desk"});
  EXPECT_EQ(st.print.ChosenPrinter, "Office laser");

  // The first call left "Y" behind, so without this command the second would not ask and the
  // dialog would not open.
  st.input.PostCommand(frame::Command::kDisablePrinter);
  // The cancelled dialog still returns a name, "Other", which must be ignored. Cancelling the
  // dialog does not take back the "Y".
  screen.printerAnswers = {{Result::kCancelled, "Other"}};
  Check({Typed("Y")});
  EXPECT_EQ(st.print.ChosenPrinter, "Office laser");
  EXPECT_EQ(st.tables.PrinterAnswer(), "Y");
}

// A new printer lets go of the device made for the old one, so that the next page is made
// for the new printer.
TEST_F(PrinterReady, ANewPrinterTakesOverFromTheNextPage) {
  // With no outside device set, the printer code has to use the one made by MakeDevice.
  st.print.Device = nullptr;
  std::vector<std::string> made;
  // Each call notes which printer was chosen at that moment, so the list shows when a device was
  // made and for whom.
  st.print.MakeDevice = [&] {
    made.push_back(st.print.ChosenPrinter);
    return std::make_unique<RecordingPrinter>();
  };
  st.print.OwnedDevice = st.print.MakeDevice();
  screen.printerAnswers = {{Result::kChosen, "Office laser"}};
  Check({Typed("Y")});
  // The font set-up made the device of the new printer.
  EXPECT_EQ(made, (std::vector<std::string>{"", "Office laser"}));
  ASSERT_TRUE(st.print.OwnedDevice);
}

// A printer or dialog that keeps failing is tried a few times, then reported; the answer is
// "N" and nothing loops for ever (a screen that never answers included).
TEST_F(PrinterReady, FailuresEndWithNoPrinter) {
  struct Case {
    std::string name;
    bool failEndDoc;
    std::deque<ScriptedScreen::PrinterChoice> dialogs;
  };
  for (const Case& c : {Case{"the printer dialog fails", false, {{Result::kFailed, ""}, {Result::kFailed, ""}, {Result::kFailed, ""}}},
                        Case{"the document does not end", true, {}}}) {
    SCOPED_TRACE(c.name);
    RecordingPrinter printer;
    printer.failEndDoc = c.failEndDoc;
    st.print.Device = &printer;
    // The case before leaves "N", which counts as an answer and would stop the question from being
    // asked.
    st.tables.PrinterAnswer().clear();
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    screen.printerAnswers = c.dialogs;
    // Four replies are offered but three questions are expected, so it is the limit on tries that
    // ends the loop, not a lack of answers.
    Check({Typed("Y"), Typed("Y"), Typed("Y"), Typed("Y")});
    EXPECT_EQ(st.tables.PrinterAnswer(), "N");
    EXPECT_EQ(screen.dialogsAsked.size(), 3u);
    // One message for the whole run of tries, not one for each.
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("The printer could not be reached"), std::string::npos);
    EXPECT_EQ(st.FileError, frame::Code(frame::FileErrorCode::kPrinterNotReady));
  }

  // This state gets neither a screen nor a printer from the test; the call must still return, with
  // "N".
  AppState silent;
  printing::EnsurePrinterReady(silent.PrintParts());
  EXPECT_EQ(silent.tables.PrinterAnswer(), "N");
}

}  // namespace
