/*
 * Runs the scaling test sheet against a recording printer and a scripted screen, then checks where
 * its texts landed and which messages came up. RunScalingTest is the way in that reads the
 * settings file from the program folder; PrintScalingTestSheet starts from settings already in the
 * state, so those tests fill UserData themselves. AppState ties the pieces together through plain
 * pointers to the screen and the printer, which must be set before a run. Places are in twips,
 * 1440 to the inch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "platform/files.h"
#include "platform/recording_printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "scaling_test.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using platform::RecordingPrinter;
using testing_support::ScriptedScreen;

// Compared in full with the message shown, so the double spaces count.
const std::string kNoSettings =
    "Essential files were not found on the current directory. USERDATA.KVR or USERDATA.ORG must be present.  Click "
    "<OK>";

// A settings file of `count` lines, line n holding "L<n>" unless given.
std::string SettingsFile(size_t count, const std::map<size_t, std::string>& lines) {
  // Line numbers start at 1, as the indexes of UserData do, so line n of the file can be checked
  // as UserData[n].
  std::string out;
  for (size_t n = 1; n <= count; ++n) {
    auto it = lines.find(n);
    out += (it != lines.end() ? it->second : "L" + std::to_string(n)) + "\r\n";
  }
  return out;
}

std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(e.path().string(), bytes));
    out[e.path().filename().string()] = bytes;
  }
  return out;
}

// Matches the whole text, not a prefix. The pointer leads into rec.calls, so it holds only while
// nothing more is printed.
const RecordingPrinter::Call* FirstText(const RecordingPrinter& rec, const std::string& text) {
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text == text) return &c;
  return nullptr;
}

// The y of the first text that begins with `start`; -1 when none does.
int YOf(const RecordingPrinter& rec, const std::string& start) {
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text.compare(0, start.size(), start) == 0) return c.y;
  return -1;
}

// The x of each bar on the line of the first one.
std::vector<int> BarXs(const RecordingPrinter& rec) {
  // Only texts that are a lone bar count; one that starts with a bar and goes on is passed over.
  // Without a bar the list is empty.
  std::vector<int> xs;
  const RecordingPrinter::Call* first = FirstText(rec, "|");
  if (!first) return xs;
  for (const auto& c : rec.calls)
    if (c.op == "text" && c.text == "|" && c.y == first->y) xs.push_back(c.x);
  return xs;
}

// The screen and the printer are declared before the state that points to them, so they are
// destroyed after it.
class ScalingTestSheet : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_quellbar"};
  ScriptedScreen screen;
  RecordingPrinter rec;
  AppState st;

  void SetUp() override {
    st.screen = &screen;
    st.print.Device = &rec;
    st.settings.ProgramFolder = dir.path();
  }
  // An ASSERT that fails here leaves only this helper; the calling test is marked as failed but
  // goes on.
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(platform::ReplaceFile(dir.path() + name, bytes));
  }
};

TEST_F(ScalingTestSheet, SettingsFiles) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    bool printed;
    std::string line1, line31;
  };
  // The file names differ in letter case from row to row and must still be found. Userdata.kvr
  // wins over Userdata.org, and a file of only 30 lines is accepted with the rest of the settings
  // empty.
  const std::vector<Case> cases = {
      {"Userdata.kvr first", {{"Userdata.kvr", SettingsFile(71, {{1, "kvr"}})}, {"Userdata.org", SettingsFile(71, {{1, "org"}})}},
       true, "kvr", "L31"},
      {"only Userdata.org", {{"USERDATA.ORG", SettingsFile(71, {{1, "org"}})}}, true, "org", "L31"},
      {"30 lines", {{"userdata.kvr", SettingsFile(30, {})}}, true, "L1", ""},
      {"neither", {}, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and state per case, so that files and settings of one case cannot leak into the
    // next.
    testing_support::TempFolder folder{"kevra_quellbar_case"};
    AppState s;
    ScriptedScreen shown;
    RecordingPrinter printer;
    s.screen = &shown;
    s.print.Device = &printer;
    s.settings.ProgramFolder = folder.path();
    for (const auto& [name, bytes] : c.files) ASSERT_TRUE(platform::ReplaceFile(folder.path() + name, bytes));
    EXPECT_EQ(printer_tests::RunScalingTest(s), c.printed);
    if (c.printed) {
      EXPECT_TRUE(shown.messagesShown.empty());
      EXPECT_EQ(printer.CallCount("box"), 1);
      EXPECT_EQ(s.settings.UserData[1], c.line1);
      EXPECT_EQ(s.settings.UserData[31], c.line31);
      // One past the 71 lines of the longest file: nothing may spill over into it.
      EXPECT_EQ(s.settings.UserData[72], "");
    } else {
      ASSERT_EQ(shown.messagesShown.size(), 1u);
      EXPECT_EQ(shown.messagesShown[0].text, kNoSettings);
      EXPECT_EQ(shown.messagesShown[0].buttons, frame::kMbOk);
      EXPECT_EQ(printer.CallCount("text"), 0);
      EXPECT_EQ(printer.CallCount("box"), 0);
    }
  }
}

// The file's multipliers do not stretch the sheet, and no file of the folder changes.
TEST_F(ScalingTestSheet, TheFileStaysAsItWas) {
  // Only the lines that matter to the sheet are given; the others hold filler such as L1, which
  // must not disturb the printing.
  Write("Userdata.kvr", SettingsFile(71, {{17, "8.5 X 11"}, {18, ".25"}, {19, "8.5 X 11"}, {20, ".25"}, {25, "E"},
                                          {44, "1.02"}, {45, "0.97"}}));
  Write("Userdata.org", SettingsFile(71, {}));
  const auto before = FolderBytes(dir.path());
  ASSERT_TRUE(printer_tests::RunScalingTest(st));
  EXPECT_EQ(FolderBytes(dir.path()), before);
  // The bars stand 0.1 and 3.1 inches in. Their distance of 4320 twips is 30 columns of 144, and
  // the multiplier 1.02 would have made it about 4406.
  EXPECT_EQ(BarXs(rec), (std::vector<int>{144, 4464}));
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.print.PrintFont, "Times New Roman");
  // The second question's last line breaks before "the value of".
  const std::vector<std::string> lines = rec.PrintedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "to the left edge of the this page to determine "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "the value of 'Minimum left Margin' (line #18 in your UserData list)"),
            lines.end());
}

// The interpreter's rules of this program, into the recording printer.
TEST(ScalingTestInterpreter, Rules) {
  struct Case {
    std::string name;
    std::map<int, std::string> lines;  // settings lines besides the letter page
    std::function<void(const RecordingPrinter&, const ScriptedScreen&, const AppState&)> check;
  };
  const std::vector<Case> cases = {
      {"top margin .25", {},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState&) {
         // The page's first line at 0.4999 lines, the first ruler line at 16.4999 lines.
         EXPECT_EQ(YOf(rec, "_"), static_cast<int>(std::lround(16.4999 * 240)));
         EXPECT_EQ(BarXs(rec), (std::vector<int>{144, 4464}));
         const int upper = YOf(rec, "___"), lower = YOf(rec, "|__ 4. Vertical");
         // YOf gives -1 for a missing text, so this must hold before the distance means anything.
         // An ASSERT inside these lambdas ends only the lambda, and the remaining cases still run.
         ASSERT_GT(upper, 0);
         EXPECT_NEAR((lower - upper) / 1440.0, 3.0, 0.001);
         EXPECT_EQ(rec.CallCount("enddoc"), 1);
       }},
      {"top margin .4", {{20, ".4"}},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState&) { EXPECT_EQ(YOf(rec, "_"), 16 * 240); }},
      {"page 6 inches high", {{19, "8.5 X 6"}},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState&) {
         // Lines 1 to 30 are one job; "Page 2" opens the second one, 1 inch in.
         const RecordingPrinter::Call* page2 = FirstText(rec, "Page 2");
         ASSERT_NE(page2, nullptr);
         EXPECT_EQ(page2->x, 1440);
         EXPECT_EQ(page2->y, 0);
         int docsBefore = 0;
         for (const auto& c : rec.calls) {
           // Comparing addresses works because page2 points into this same list and the loop takes
           // its items by reference.
           if (&c == page2) break;
           if (c.op == "enddoc") ++docsBefore;
         }
         EXPECT_EQ(docsBefore, 1);
         EXPECT_EQ(rec.CallCount("enddoc"), 2);
         EXPECT_GT(YOf(rec, "___"), 0);
       }},
      {"plain text", {{25, "4E"}},
       [](const RecordingPrinter& rec, const ScriptedScreen& screen, const AppState&) {
         const std::vector<std::string> lines = rec.PrintedLines();
         // With 29 spaces between them the second bar is 30 columns after the first, the same
         // spacing that the other cases check as 4320 twips.
         EXPECT_NE(std::find(lines.begin(), lines.end(), "|" + std::string(29, ' ') + "|"), lines.end());
         EXPECT_TRUE(screen.messagesShown.empty());
       }},
      {"page size lines without X", {{17, "11"}, {19, "8.5"}},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState& s) {
         // A page size without an X is replaced by the letter page in the settings themselves, not
         // only for the printing.
         EXPECT_EQ(s.settings.UserData[17], "8.5 X 11");
         EXPECT_EQ(s.settings.UserData[19], "8.5 X 11");
         EXPECT_EQ(BarXs(rec), (std::vector<int>{144, 4464}));
       }},
      {"a page without a width", {{19, "OMIT 8.5 X 11"}},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState& s) {
         EXPECT_EQ(s.settings.UserData[19], "8.5 X 11");
         EXPECT_EQ(BarXs(rec), (std::vector<int>{144, 4464}));
       }},
      {"landscape page", {{19, "11 X 8.5"}},
       [](const RecordingPrinter& rec, const ScriptedScreen&, const AppState&) {
         const std::vector<int> xs = BarXs(rec);
         ASSERT_EQ(xs.size(), 2u);
         // The columns stretch with the page width: 3 inches times 11 / 8.5 is about 3.88 inches,
         // or some 5591 twips.
         EXPECT_NEAR((xs[1] - xs[0]) / 1440.0, 30 * 0.1 * 11 / 8.5, 0.002);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    ScriptedScreen shown;
    RecordingPrinter printer;
    s.screen = &shown;
    s.print.Device = &printer;
    auto& u = s.settings.UserData;
    u[17] = "8.5 X 11";
    u[18] = ".25";
    u[19] = "8.5 X 11";
    u[20] = ".25";
    u[44] = "1.02";
    u[45] = "0.97";
    // Applied after the letter page defaults, so a case can override any of them.
    for (const auto& [n, text] : c.lines) u[static_cast<size_t>(n)] = text;
    printer_tests::PrintScalingTestSheet(s);
    c.check(printer, shown, s);
    // The sheet sets both multipliers to 1 in the state, whatever was there; a caller that still
    // needs the old values has to keep them itself.
    EXPECT_EQ(u[44], "1");
    EXPECT_EQ(u[45], "1");
  }
}

// With "E" and a printer that knows no font of the sheet, the three font set-ups report
// once each before any line is printed.
TEST_F(ScalingTestSheet, RefusedFontWithPrinterMessages) {
  // With no installed fonts the recording printer refuses every font name the sheet asks for.
  rec.installedFonts.clear();
  auto& u = st.settings.UserData;
  u[19] = "8.5 X 11";
  u[20] = ".25";
  u[25] = "E";
  printer_tests::PrintScalingTestSheet(st);
  std::vector<std::string> printerErrors;
  for (const auto& m : screen.messagesShown)
    if (m.text.find("printer error") != std::string::npos || m.text.find("Printer error") != std::string::npos)
      printerErrors.push_back(m.text);
  EXPECT_EQ(printerErrors, (std::vector<std::string>{"Printer error #2", "Printer error #10", "Printer error #11"}));

  // Without "E" nothing is said but the sheet's own two messages.
  AppState quiet;
  ScriptedScreen shown;
  RecordingPrinter printer;
  printer.installedFonts.clear();
  quiet.screen = &shown;
  quiet.print.Device = &printer;
  quiet.settings.UserData[19] = "8.5 X 11";
  printer_tests::PrintScalingTestSheet(quiet);
  // Counts every message without a filter, so a printer error reported here would raise the number
  // above two.
  EXPECT_EQ(shown.messagesShown.size(), 2u);
}

// chr(14) ends the page; a chr(12) inside a text is printed as text.
TEST_F(ScalingTestSheet, PageEndIsChr14) {
  // This test hands text straight to the interpreter instead of printing the sheet, so the state
  // is switched to the test rules first.
  printer_tests::UseTestInterpreter(st);
  st.settings.UserData[19] = "8.5 X 11";
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape.
  printing::PrintCodedText(st.PrintParts(), "A\x0c" "B\r");
  // Neither the chr(12) nor the carriage return may end the document; only the chr(14) below does.
  EXPECT_EQ(rec.CallCount("enddoc"), 0);
  printing::PrintCodedText(st.PrintParts(), "\x0e");
  EXPECT_EQ(rec.CallCount("enddoc"), 1);
  // Both letters arrive in one text with the chr(12) between them, and the closing carriage return
  // is not part of it.
  ASSERT_NE(FirstText(rec, "A\x0c" "B"), nullptr);
}

}  // namespace
