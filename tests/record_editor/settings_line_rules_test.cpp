// Committing therapist settings lines: the rules over the typed text, the copies into the
// settings in force, the folder probe, the font dialog, and the two interviews, with a
// scripted screen.
#include "record_editor/settings_line_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/field_catalog.h"
#include "frame/screen.h"
#include "support/app_fixture.h"

namespace {

using record_editor::ApplySettingsLineEdit;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

// Asked compares whole message texts, so this must match the question letter for letter; a changed
// wording would make its counts drop to 0.
const char* const kDefaultsQuestion = "Change existing clients' fees to the new defaults?";

// Drives the commit of one settings line at a time against scripted answers. Lines are numbered 1
// to 71, and the scroll list gets 72 rows so that a row number equals its line number. A test
// queues its answers in the screen before the commit, then reads the editing line, the setting in
// force and what the screen was asked.
struct SettingsLines : testing_support::AppFixture {
  void SetUp() override {
    base::InitTextTables(st.tables);
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    st.settings.ProgramFolder = folder;
    st.editor.FileEditMode = 1;
    st.kevra.scroll_entries.Resize(72, 2);
    // Both copies start out equal, so a later difference between them comes from the test or from
    // the commit.
    for (int n = 1; n <= 71; ++n) L(n) = st.settings.UserData[static_cast<size_t>(n)];
    // Set after the copying loop, so at first the "N" stands in the editing line alone and not in
    // the setting in force.
    L(48) = "N";
  }
  // L is the line being edited and U the same line in the settings in force. Both return
  // references, so tests can also set or clear a line without running the rules.
  std::string& L(int n) { return st.editor.EditLines[static_cast<size_t>(n)]; }
  std::string& U(int n) { return st.settings.UserData[static_cast<size_t>(n)]; }
  // The commit of settings line n: `before` is what its cell showed.
  void Commit(int n, const std::string& typed, const std::string& before = "old") {
    st.editor.EditCellText = before;
    ApplySettingsLineEdit(
        {st, st.editor, st.kevra.scroll_entries, st.record, st.main, st.print, st.clients, st.statement, st.claimPrint}, n,
        typed);
  }
  int Asked(const std::string& text) const {
    int k = 0;
    // Adds 1 for each message whose whole text is equal; other messages shown in the same test do
    // not disturb the count.
    for (const auto& m : screen.messagesShown) k += m.text == text;
    return k;
  }
};

TEST_F(SettingsLines, TheFirstTimeAndTheSlotLengthRefuseWhatTheyCannotUse) {
  struct Case { int line; std::string typed, want; };
  const std::vector<Case> cases = {
      {71, "5", "60"}, {71, "75", "60"}, {71, "15", "15"}, {71, "9", "9"},
      {70, "7", "8:00"}, {70, "0:30", "8:00"}, {70, "7:30", "7:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + c.typed);
    Commit(c.line, c.typed, c.line == 71 ? "60" : "8:00");
    EXPECT_EQ(L(c.line), c.want);
  }
}

TEST_F(SettingsLines, NameAndTitleLinesCarryOneFontPartAtTheirEnd) {
  L(1) = "Dr. Jane Doe{12ARIAL}{10TIMES}";
  Commit(30, "85");
  EXPECT_EQ(U(1), "Dr. Jane Doe{12ARIAL}");  // any commit cuts the second font part
  EXPECT_EQ(L(1), "Dr. Jane Doe{12ARIAL}{10TIMES}");
  Commit(1, "Dr. Jane Doe{12ARIAL}{10TIMES}");
  EXPECT_EQ(L(1), "Dr. Jane Doe{12ARIAL}");
  struct Case { std::string typed, want; };
  // A font part at the front moves to the end. Text behind a part in the middle is dropped, so "
  // Therapist" is lost. A "{" that is never closed becomes a blank, which leaves two blanks before
  // 10ARIAL. Ninety characters are cut to 80.
  const std::vector<Case> cases = {
      {"{10ARIAL}Licensed Therapist", "Licensed Therapist{10ARIAL}"},
      {"Licensed {10ARIAL} Therapist", "Licensed {10ARIAL}"},
      {"Licensed {10ARIAL", "Licensed  10ARIAL"},
      {"Licensed }10ARIAL{", "Licensed }10ARIAL{"},  // a "}" before the "{" does not close it
      {std::string(90, 'x'), std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Commit(2, c.typed);
    EXPECT_EQ(L(2), c.want);
  }
}

TEST_F(SettingsLines, TheFontDialogWritesTheChosenFont) {
  screen.fontAnswers = {frame::FontChoice{"Arial", 14, true, false}};
  Commit(1, "{?}Dr. Jane Doe");
  EXPECT_EQ(L(1), "Dr. Jane Doe{14ARIAL BOLD}");
  ASSERT_EQ(screen.fontsAsked.size(), 1u);
  EXPECT_EQ(screen.fontsAsked[0].title, "Select the desired font.");
  screen.fontAnswers = {frame::FontChoice{"Courier New", 12, false, true}};
  Commit(57, "?");
  EXPECT_EQ(L(57), "12COURIER NEW ITALIC");
  // Cancel leaves the line as typed (with its font part moved to the end).
  st.SetFileErrorNumber(1);
  screen.fontAnswers = {std::nullopt};
  // The "?" opens the dialog without braces too, which makes this the third font question. The
  // unclosed "{" turns into a blank even though the dialog is cancelled.
  Commit(3, "Suite 4 ?{");
  EXPECT_EQ(L(3), "Suite 4 ? ");
  // The error number 1 set before the commit must be gone afterwards, so an old error does not
  // outlive it.
  EXPECT_EQ(st.FileError, 0);
  EXPECT_EQ(screen.fontsAsked.size(), 3u);
}

TEST_F(SettingsLines, FeesLoseTheirDollarAndBecomeTheDefaultsAtOnce) {
  screen.messageAnswers = {frame::kAnswerYes};
  // The "$" is replaced by a blank and not removed, hence " 85" with the same width as "$85". The
  // Yes queued above answers the question about existing clients and sets ApplyDefaultFeesPending.
  Commit(30, "$85");
  EXPECT_EQ(L(30), " 85");
  EXPECT_EQ(U(30), " 85");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 1);
  EXPECT_EQ(Asked(kDefaultsQuestion), 1);
  Commit(31, "$90");
  EXPECT_EQ(U(31), " 90");
  EXPECT_EQ(Asked(kDefaultsQuestion), 1);  // not asked again while the update is pending
  // Messages keep their "$"; only the interest line drops a "%".
  Commit(65, "pay $50");
  EXPECT_EQ(L(65), "pay $50");
  Commit(38, "15%");
  EXPECT_EQ(L(38), "15%");
  Commit(47, "1.5%");
  EXPECT_EQ(L(47), "1.5");
}

TEST_F(SettingsLines, AUserProcedureWithoutAFeeAsksForIt) {
  screen.dialogAnswers = {Typed("$120")};
  screen.messageAnswers = {frame::kAnswerNo};
  // Without an "@" there is no fee, so the dialog asks for one and the reply is joined on behind
  // "@". The "$" of the reply vanishes altogether, giving "@120", whereas a "$" typed in the line
  // itself leaves a blank, as in "Testing@ 75" below.
  Commit(59, "Hospital visit");
  EXPECT_EQ(L(59), "Hospital visit@120");
  EXPECT_EQ(U(59), "Hospital visit@120");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "What is the fee for this procedure? ");
  // No leaves the update unmarked, so the question may come again; the later commits therefore
  // queue a No of their own.
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 0);
  // A fee typed with it: its "$" goes, and nothing is asked but the defaults.
  screen.messageAnswers = {frame::kAnswerNo};
  Commit(60, "Testing@$75");
  EXPECT_EQ(L(60), "Testing@ 75");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  // Cancel adds no fee.
  screen.dialogAnswers = {Escape()};
  screen.messageAnswers = {frame::kAnswerNo};
  Commit(61, "Group");
  EXPECT_EQ(L(61), "Group");
}

TEST_F(SettingsLines, FolderLinesAreCompletedAndProbed) {
  namespace fs = std::filesystem;
  // A real folder, so that the probe succeeds and no dialog opens; its mixed case shows whether a
  // path is kept as typed.
  fs::create_directories(folder + "MixedCase");
  for (const std::string export48 : {"Y", "N"}) {
    SCOPED_TRACE(export48);
    L(48) = export48;
    L(56) = "C:\\NOTES\\";
    st.settings.InfoChanged = 0;
    // A single letter is completed to a drive root, "d" to "D:\", whichever way the export line
    // stands.
    Commit(12, "d");
    EXPECT_EQ(L(12), "D:\\");
    EXPECT_EQ(st.settings.InfoChanged, 1);  // the probe ran
    EXPECT_TRUE(screen.dialogsAsked.empty());
  }
  Commit(54, folder + "MixedCase/");
  EXPECT_EQ(L(54), folder + "MixedCase/");
  // The data folder fills an empty notes folder.
  L(56).clear();
  Commit(12, folder + "MixedCase/");
  EXPECT_EQ(L(56), folder + "MixedCase/");
  EXPECT_EQ(st.kevra.scroll_entries.Cell(56, 1), folder + "MixedCase/");
  // The export line: "N" and "Y" are no folders; "<Y>" reads as "Y".
  st.settings.InfoChanged = 0;
  Commit(48, "n");
  EXPECT_EQ(L(48), "N");
  Commit(48, "<y>");
  EXPECT_EQ(L(48), "Y");
  // Still 0 after both commits, which shows that neither "N" nor "Y" was probed; the "e" that
  // follows becomes "E:\" and is.
  EXPECT_EQ(st.settings.InfoChanged, 0);
  Commit(48, "e");
  EXPECT_EQ(L(48), "E:\\");
  EXPECT_EQ(st.settings.InfoChanged, 1);
}

TEST_F(SettingsLines, AFolderThatCannotBeWrittenIsAskedForAgain) {
  const std::string blocked = folder + "file-not-folder";
  // An ordinary file stands where the path needs a folder, so nothing can be written beneath it,
  // whatever rights the test runs with.
  std::FILE* f = std::fopen(blocked.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  screen.dialogAnswers = {Escape()};
  Commit(56, blocked + "/");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(L(56), blocked + "/");  // Cancel keeps the completed line
}

TEST_F(SettingsLines, TheOfficeAddressFillsTheReturnAddress) {
  // The address is copied only into empty lines, so the targets 15, 16 and 50 to 52 are cleared
  // first.
  L(15).clear();
  L(16).clear();
  for (int n = 50; n <= 52; ++n) L(n).clear();
  Commit(4, "1 Main St");
  EXPECT_EQ(L(15), "1 Main St");
  Commit(5, "Springfield, IL 62701");
  EXPECT_EQ(L(16), "Springfield, IL 62701");
  EXPECT_EQ(L(50), "Springfield");
  EXPECT_EQ(L(51), "IL");
  EXPECT_EQ(L(52), "62701");
  EXPECT_EQ(st.kevra.scroll_entries.Cell(52, 1), "62701");
  // A return address of its own stays.
  Commit(5, "Salem, MA 01970");
  EXPECT_EQ(L(16), "Springfield, IL 62701");
  EXPECT_EQ(L(50), "Springfield");
}

TEST_F(SettingsLines, TheStatementPageCarriesThePaymentListMarkerOnce) {
  screen.dialogAnswers = {Button(2)};
  Commit(19, "8.5X11");
  const std::string omitted = L(19);
  // The marker is 17 characters behind two blanks, so the last 19 are compared.
  EXPECT_EQ(base::Right(omitted, 19), "  Omit payment list");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "Do you want a list of each payment printed on statements? ");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 20);
  auto markers = [this] {
    int k = 0;
    // Each search starts one place after the last hit, and InStr gives 0 when there is no further
    // one, which ends the loop.
    for (int p = base::InStr(L(19), "Omit payment list"); p > 0; p = base::InStr(p + 1, L(19), "Omit payment list")) ++k;
    return k;
  };
  EXPECT_EQ(markers(), 1);
  screen.dialogAnswers = {Button(2)};
  // The typed text already ends in the marker; answering 2 again must not add a second one, while
  // answering 1 below takes it away.
  Commit(19, omitted);
  EXPECT_EQ(markers(), 1);
  EXPECT_EQ(base::Right(L(19), 19), "  Omit payment list");
  screen.dialogAnswers = {Button(1)};
  Commit(19, omitted);
  EXPECT_EQ(base::InStr(base::UCase(L(19)), "OMIT"), 0);
}

TEST_F(SettingsLines, SmallRulesOfSingleLines) {
  Commit(14, "1:");
  // The ":" only brings a warning; the line is kept as typed.
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "Terminating this line with a ':' will prevent any modifiers from printing after any procedure codes.");
  EXPECT_EQ(L(14), "1:");
  st.main.CurrentUser = 0;
  // Emptying the name line while user 0 is current disables that user's menu entry and marks the
  // users as changed.
  Commit(1, "");
  EXPECT_FALSE(st.settings.UserMenu[0].enabled);
  EXPECT_EQ(st.settings.UsersChanged, 1);
  // The printer interview writes line 25 whatever was typed; "1BT" asks nothing.
  Commit(25, "1bt");
  EXPECT_EQ(L(25), "1BT");
  EXPECT_EQ(U(25), "1BT");
}

// ---- the interviews

TEST_F(SettingsLines, LineFiftyThreeAsksFrequencyAndTheTwoClaimBoxes) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<testing_support::DialogAnswer> answers;
    int16_t frequencyLayout;
    std::string offered12, want;
  };
  // The frequency question has layout 120 when the line starts with "Y" and 220 when it starts
  // with "N". Box 12 offers the line's second part, or "Signature on file" if there is none. With
  // "Y:a:b", button 2 and an empty box 12, the result is "N" alone, although the third question is
  // still asked.
  const std::vector<Case> cases = {
      {"no box texts yet", "Y", {Button(1), Typed("Signature on file"), Typed("Signature on file")}, 120,
       "Signature on file", "Y:Signature on file:Signature on file"},
      {"No highlighted for an irregular default", "N:Yes:On file", {Button(2), Typed("Yes"), Typed("On file")}, 220,
       "Yes", "N:Yes:On file"},
      {"an empty box 12 writes the frequency only", "Y:a:b", {Button(2), Typed(""), Typed("b")}, 120, "a", "N"},
      {"one text serves both boxes", "Y:Both", {Typed("y"), Typed("Both"), Typed("Both")}, 120, "Both",
       "Y:Both:Both"},
      {"Escape keeps the frequency and writes the texts once", "N:Yes:On file",
       {Escape(), Typed("Yes"), Typed("On file")}, 220, "Yes", "N:Yes:On file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.dialogsAsked.clear();
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    st.dialog.KevraMode[1] = 0;
    Commit(53, c.line);
    EXPECT_EQ(L(53), c.want);
    ASSERT_EQ(screen.dialogsAsked.size(), 3u);
    EXPECT_EQ(screen.dialogsAsked[0].layout, c.frequencyLayout);
    EXPECT_EQ(screen.dialogsAsked[0].line3,
              "Do you want the default frequency for new appointments to be REGULAR WEEKLY rather than IRREGULAR?  "
              "(Y/N)?");
    EXPECT_EQ(screen.dialogsAsked[1].answer, c.offered12);
    EXPECT_EQ(screen.dialogsAsked[1].kind, 1003);
    EXPECT_EQ(screen.dialogsAsked[0].kind, 1001);
  }
}

TEST_F(SettingsLines, LineTwentyTwoIsTheEnvelopeInterview) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<testing_support::DialogAnswer> answers;
    std::string want;
    size_t asked;
  };
  // The first question confirms the indent and the second picks the envelope; a "?" skips the
  // first. A rejected indent is typed anew only after the envelope is chosen: "2", rejected,
  // single window, 1.75, second layout gives "1.75*". A double window adds "/", with "~" before it
  // for separate claim envelopes and a final "\" when the name is left out.
  const std::vector<Case> cases = {
      {"single window, full letterhead", "1.5\\\\", {Button(1), Button(1), Button(1)}, "1.5\\\\", 3},
      {"help mark: the indent is asked", "?", {Button(1), Typed("1.25"), Button(3)}, "1.25**", 3},
      {"double window, separate claim envelopes, name in the return address", "1.5",
       {Button(1), Button(2), Button(1), Button(2), Button(1)}, "1.5~/**", 5},
      {"double window without the name", "1.5", {Button(1), Button(2), Button(2), Button(3), Button(2)}, "1.5/@\\",
       5},
      {"Escape at the four layouts keeps the line and asks no name", "1.5",
       {Button(1), Button(2), Button(2), Escape(), Button(1)}, "1.5", 4},
      {"a wrong indent is asked again", "2", {Button(2), Button(1), Typed("1.75"), Button(2)}, "1.75*", 4},
      {"no window", "1.5", {Button(1), Button(3)}, "", 2},
      {"no window, no address on claim forms", "1.5", {Button(1), Button(4)}, "0", 2},
      {"Escape at the envelope", "1.5", {Button(1), Escape()}, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.dialogsAsked.clear();
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    L(22) = c.line;
    // Called directly, so the line is set by hand beforehand and the commit's other rules play no
    // part.
    record_editor::EnvelopeInterview(st, st.editor);
    EXPECT_EQ(L(22), c.want);
    EXPECT_EQ(screen.dialogsAsked.size(), c.asked);
    // The Escape case asks four questions but queues five answers, so the one left over is
    // dropped.
    screen.dialogAnswers.clear();
  }
}

TEST_F(SettingsLines, TheEnvelopeQuestionsNameTheIndentAndTheClientWord) {
  st.settings.ClientTerm = "Patient";
  screen.dialogAnswers = {Button(1), Button(1), Button(1)};
  L(22) = "1.5";
  record_editor::EnvelopeInterview(st, st.editor);
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  // The two blanks after "Is" are expected: the number brings a leading blank of its own.
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Is  1.5 the correct indent for client address window in envelope?");
  EXPECT_EQ(screen.dialogsAsked[1].layout, 140);
  EXPECT_EQ(st.dialog.DialogCaptions[2], "Title lines under signature (raises Patient address)");
}

TEST_F(SettingsLines, CommittingLineTwentyTwoRunsTheInterview) {
  screen.dialogAnswers = {Button(1), Button(1), Button(2)};
  Commit(22, "1.5");
  EXPECT_EQ(L(22), "1.5*");
}

}  // namespace
