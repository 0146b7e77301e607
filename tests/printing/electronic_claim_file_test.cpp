/*
 * Checks how the electronic claim file is made ready before a print run, and the record kept of
 * forms already transmitted. A test builds form images as text, writes them as E-HCFA.TXT with a
 * fixed file time, queues dialog answers on the scripted screen and calls PrepareClaimFile. It
 * then compares the claim file, E-RECORD.TXT and the stored decision. That decision lasts between
 * calls in st.print.ClaimFileDecision and silences the question, so a test that wants to be asked
 * again clears it first. Text written through the claim channel is compared only after the channel
 * is closed.
 */
#include "printing/electronic_claim_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/text.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Escape;

const std::string kClientName = "DOE, JOHN Q                    ";  // 31 characters on line 8
const std::string kId = "123-45-6789 AB                CD";             // beyond column 81 is cut

// One form image of 59 lines (rows 4 to 62) as the print engine writes it into the claim file;
// `dated` says which of the six service rows carry a date.
std::string Form(const std::string& head, const std::vector<bool>& dated, bool afterFormFeed) {
  // Sixty entries let the index be the line number, counted from 1; entry 0 is left out of the
  // result.
  std::vector<std::string> lines(60);
  // Both prefixes are two characters long, so the heading starts at the same column with or
  // without the form feed.
  lines[1] = (afterFormFeed ? "\f " : "  ") + head;
  // The claim form's lines: box 1a's number from column 50 of line 8, box 2 on line 10, the
  // charge of box 24F from column 50 of each service line.
  lines[8] = std::string(49, '.') + kId;
  lines[10] = kClientName;
  // The six service rows stand on every second line, 44, 46 and so on to 54. The date takes 8
  // characters and the blanks 41, so the charge begins at column 50. An undated row is all blanks,
  // not an empty line.
  for (int r = 0; r < 6; ++r) {
    const int n = 44 + 2 * r;
    lines[static_cast<size_t>(n)] = dated[static_cast<size_t>(r)]
                                        ? "0" + std::to_string(r + 1) + "/12/26" + std::string(41, ' ') + "125 00 90834"
                                        : std::string(60, ' ');
  }
  std::string out;
  for (int n = 1; n <= 59; ++n) out += lines[static_cast<size_t>(n)] + "\r\n";
  return out;
}

// The form feed between the forms belongs to the first line of the second one, and the last form
// feed closes the file. The first form has only its third row dated, the second its first two.
std::string TwoForms() {
  return Form("FIRST FORM", {false, false, true, false, false, false}, false) +
         Form("SECOND FORM", {true, true, false, false, false, false}, true) + "\f";
}

// The record those two forms give, header first.
std::string TwoFormRecord() {
  // The record takes at most 30 characters of the number and 29 of the name, so the 31 characters
  // of the name lose their last two blanks. In the first form the two empty rows before the dated
  // one give a single NONE!, and the empty rows after a date add nothing. Of the text after the
  // date only the charge, 125 00, is kept.
  const std::string id = "ID#: " + base::Left(kId, 30) + ": " + base::Left(kClientName, 29) + "\r\n";
  return "LAST MODIFIED (BEFORE TRANSMISSION) ON 12/15/2026  at 1:16:57 PM.\r\n"
         "FIRST FORM\r\n" + id +
         "Service Dates:  NONE!, 03/12/26 125 00\n\r\n"
         "SECOND FORM\r\n" + id +
         "Service Dates: 01/12/26 125 00, 02/12/26 125 00\n\r\n";
}

class ClaimFileTest : public testing_support::AppFixture {
 protected:
  // Both files are looked for in the program folder, so pointing it at the test's folder keeps
  // them there. The folder name ends with a slash, since file names are appended directly.
  ClaimFileTest() { st.settings.ProgramFolder = folder; }

  std::string ClaimPath() const { return folder + "E-HCFA.TXT"; }
  std::string RecordPath() const { return folder + "E-RECORD.TXT"; }

  // The claim file with its last change at 12/15/2026 1:16:57 PM local time.
  void WriteClaimFile(const std::string& bytes) {
    ASSERT_TRUE(platform::ReplaceFile(ClaimPath(), bytes));
    std::tm tm{};
    // The tm structure counts years from 1900 and months from 0, so 11 is December. With tm_isdst
    // at -1, mktime works out itself whether daylight saving time applies.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 15;
    tm.tm_hour = 13;
    tm.tm_min = 16;
    tm.tm_sec = 57;
    tm.tm_isdst = -1;
    const timespec t{std::mktime(&tm), 0};
    const timespec times[2] = {t, t};
    // This has to follow the write, which would set the file time to the present again. The fixed
    // time is what the dialog and the head of the record are compared with.
    ASSERT_EQ(::utimensat(AT_FDCWD, ClaimPath().c_str(), times, 0), 0);
  }

  // The result tells whether the print run may go on. When it is true, the claim channel is open
  // and ready for WriteForms.
  bool Prepare() {
    std::string command;
    int16_t code = 0;
    return printing::PrepareClaimFile(st, st.print, command, code);
  }
  // Writes through the claim-file channel as the print engine does, and closes it.
  void WriteForms(const std::string& text) {
    // The check guards the dereference below: the channel is empty when the run was refused.
    ASSERT_TRUE(st.print.ClaimFile);
    *st.print.ClaimFile << text;
    // Destroying the stream flushes it; text still in its buffer would be absent when Bytes reads
    // the file.
    st.print.ClaimFile.reset();
  }
  // The marker keeps an absent file apart from an empty one, which gives an empty string.
  std::string Bytes(const std::string& path) const {
    std::string b;
    if (!platform::ReadFileBytes(path, b)) return "(missing)";
    return b;
  }
  // Only the permission bits are kept, and -1 stands for a file that cannot be examined. The tests
  // expect 0600, so only the owner can read or write the client data.
  static int Mode(const std::string& path) {
    struct stat sb {};
    return ::stat(path.c_str(), &sb) == 0 ? static_cast<int>(sb.st_mode & 0777) : -1;
  }
  static testing_support::DialogAnswer Says(const std::string& a) { return {a, 0, 0}; }
};

TEST_F(ClaimFileTest, TheFileDateIsWrittenAsTheProgramWritesDates) {
  WriteClaimFile("x");
  EXPECT_EQ(printing::FileDateTimeText(ClaimPath()), "12/15/2026 1:16:57 PM");
  EXPECT_EQ(printing::FileDateTimeText(folder + "none"), "");
}

TEST_F(ClaimFileTest, TheFirstRunWithoutAFileTellsWhereItGoesAndAsksNothing) {
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const std::string told = base::Trim(screen.DialogText(0));
  EXPECT_EQ(told, "An electronic image of your CMS-1500 filing data  will be stored in a file called 'E-HCFA.TXT' in the " +
                      folder.substr(0, folder.size() - 1) + "/ directory.");
  WriteForms("FORM\r\n\f");
  EXPECT_EQ(Bytes(ClaimPath()), "FORM\r\n\f");
  EXPECT_EQ(Mode(ClaimPath()), 0600);
  EXPECT_EQ(Bytes(RecordPath()), "(missing)");
  // Every later run of the program run adds to the file without a question.
  ASSERT_TRUE(Prepare());
  WriteForms("MORE\r\n\f");
  EXPECT_EQ(Bytes(ClaimPath()), "FORM\r\n\fMORE\r\n\f");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

TEST_F(ClaimFileTest, YesRecordsTheTransmittedFormsAndStartsANewFile) {
  WriteClaimFile(TwoForms());
  screen.dialogAnswers.push_back(Says("Y"));
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const std::string asked = screen.DialogText(0);
  EXPECT_NE(asked.find("CMS-1500/HCFA Electronic filing data was last recorded on 12/15/2026  at 1:16:57 PM. It is in"),
            std::string::npos) << asked;
  EXPECT_NE(asked.find("The first CMS-1500 form in that billing was for: 'DOE, JOHN Q'"), std::string::npos) << asked;
  EXPECT_EQ(screen.dialogsAsked[0].layout, 240);
  // This is the caption of choice 3, the answer that the Discard case of the next test gives.
  EXPECT_EQ(st.dialog.DialogCaptions[3], "No, but discard old data anyway.");
  EXPECT_EQ(Bytes(RecordPath()), TwoFormRecord());
  EXPECT_EQ(Mode(RecordPath()), 0600);
  WriteForms("NEW\r\n\f");
  EXPECT_EQ(Bytes(ClaimPath()), "NEW\r\n\f");
  // A second transmission is appended to the record.
  st.print.ClaimFileDecision.clear();
  WriteClaimFile(TwoForms());
  screen.dialogAnswers.push_back(Says("Y"));
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Bytes(RecordPath()), TwoFormRecord() + TwoFormRecord());
}

TEST_F(ClaimFileTest, TheOtherAnswers) {
  // One run of the question: the answers given in turn, whether printing goes on, and what is left
  // behind. The texts in claimAfter are labels that the loop translates into file contents.
  struct Case {
    const char* name;
    std::vector<testing_support::DialogAnswer> answers;
    bool goesOn;
    const char* claimAfter;  // after "NEW" was written, when the run went on
    std::string decision;
  };
  const std::string old = TwoForms();
  // Choice 3 empties the file but stores the same decision as N, so later runs append. Both ways
  // of cancelling leave the file and the decision untouched. A key that is no choice repeats the
  // question, which is why the last case needs two answers. That case must stay last, as the check
  // after the loop needs a stored decision.
  const Case cases[] = {
      {"No", {Says("N")}, true, "old+NEW", "N"},
      {"Discard", {Says("3")}, true, "NEW", "N"},
      {"Cancel", {Escape()}, false, "old", ""},
      {"CancelButton", {Says("4")}, false, "old", ""},
      {"KeyThenNo", {Says("X"), Says("N")}, true, "old+NEW", "N"},
  };
  for (const Case& c : cases) {
    st.print.ClaimFileDecision.clear();
    WriteClaimFile(old);
    (void)platform::RemoveFile(RecordPath());
    screen.dialogsAsked.clear();
    for (const auto& a : c.answers) screen.dialogAnswers.push_back(a);
    EXPECT_EQ(Prepare(), c.goesOn) << c.name;
    // One dialog for each answer shows that no question was skipped or asked once too often.
    EXPECT_EQ(screen.dialogsAsked.size(), c.answers.size()) << c.name;
    if (c.goesOn) WriteForms("NEW");
    const std::string want = std::string(c.claimAfter) == "old+NEW" ? old + "NEW"
                             : std::string(c.claimAfter) == "NEW"   ? "NEW"
                                                                    : old;
    EXPECT_EQ(Bytes(ClaimPath()), want) << c.name;
    EXPECT_EQ(Bytes(RecordPath()), "(missing)") << c.name;
    EXPECT_EQ(st.print.ClaimFileDecision, c.decision) << c.name;
  }
  // After a decision every later run appends without asking.
  screen.dialogsAsked.clear();
  ASSERT_TRUE(Prepare());
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ClaimFileTest, RecordLinesAreEncipheredFromLevelThree) {
  for (int16_t level : {int16_t(2), int16_t(3)}) {
    (void)platform::RemoveFile(RecordPath());
    st.print.ClaimFileDecision.clear();
    // The pass before left the channel open, because nothing is written in this test. It is closed
    // before the claim file is replaced.
    st.print.ClaimFile.reset();
    st.security.SecurityLevel = level;
    WriteClaimFile(TwoForms());
    screen.dialogAnswers.push_back(Says("Y"));
    ASSERT_TRUE(Prepare()) << level;
    const std::string record = Bytes(RecordPath());
    std::vector<std::string> want = platform::SplitLines(TwoFormRecord(), false);
    std::vector<std::string> got = platform::SplitLines(record, false);
    ASSERT_EQ(got.size(), want.size()) << level << record;
    for (size_t i = 0; i < got.size(); ++i) {
      std::string line = got[i];
      // The record ends each service line with a lone line feed before its line end, and splitting
      // leaves that character on the line. It is not part of the enciphered text, so it is removed
      // from both sides before the comparison.
      const bool separator = !line.empty() && line.back() == '\n';
      if (separator) line.pop_back();
      std::string plain = want[i];
      if (!plain.empty() && plain.back() == '\n') plain.pop_back();
      if (level == 2) {
        EXPECT_EQ(line, plain);
      } else {
        // Holds for each line on its own, the heading and the number line included. DecryptLine
        // then works in place and must give the plain text back.
        EXPECT_NE(line, plain) << i;
        frame::DecryptLine(line);
        EXPECT_EQ(line, plain) << i;
      }
    }
  }
}

TEST_F(ClaimFileTest, AShortFileGivesTheIncompleteLineAndAsksBeforeEmptying) {
  const std::string full = Form("ONLY FORM", {true, false, false, false, false, false}, false);
  const std::string cut = full.substr(0, full.find("0" "1/12/26"));  // ends before the first service row
  WriteClaimFile(cut);
  screen.dialogAnswers.push_back(Says("Y"));
  screen.dialogAnswers.push_back(Says("N"));  // keep the old forms
  // The incomplete form is recorded even though the run is then refused. The claim file stays as
  // it was and no decision is stored, so the next call asks both questions again.
  EXPECT_FALSE(Prepare());
  const std::string record = Bytes(RecordPath());
  EXPECT_NE(record.find("ONLY FORM\r\n"), std::string::npos);
  EXPECT_NE(record.find("Service Dates: E-HCFA.TXT FILE INCOMPLETE. NOT READABLE\r\n"), std::string::npos) << record;
  EXPECT_EQ(Bytes(ClaimPath()), cut);
  EXPECT_EQ(st.print.ClaimFileDecision, "");

  screen.dialogAnswers.push_back(Says("Y"));
  screen.dialogAnswers.push_back(Says("Y"));  // empty it anyway
  EXPECT_TRUE(Prepare());
  // Writing nothing and closing leaves an empty file, which shows that the second Y removed the
  // old forms.
  WriteForms("");
  EXPECT_EQ(Bytes(ClaimPath()), "");
}

TEST_F(ClaimFileTest, AnUnreadableClaimFileEndsTheRunWithAMessage) {
  // A directory under the claim file's name exists but cannot be read as a file, which brings
  // about the read failure without changing permissions.
  std::filesystem::create_directory(ClaimPath());
  EXPECT_FALSE(Prepare());
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("E-HCFA.TXT could not be read"), std::string::npos);
  EXPECT_FALSE(st.print.ClaimFile);
}

}  // namespace
