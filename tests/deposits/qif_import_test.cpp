// Reading an exchange file (QIF) back as the current deposit.
#include "deposits/qif_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "deposits/deposit_days_fixture.h"
#include "deposits/deposit_menu.h"
#include "platform/files.h"
#include "support/kevra_parts_of.h"

namespace {

using deposits::QifEntry;
using testing_support::Checks;
using testing_support::Pick;
using testing_support::Escape;
using testing_support::Typed;
using QifEntries = std::vector<QifEntry>;

// Binary mode writes the bytes exactly as given, so "\r\n" ends and a NUL byte reach the disk
// unchanged. Opening truncates, so an earlier file of that name is replaced, and the stream closes
// on return, which means the file is complete before a test reads it.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A bank transaction with three splits, as the format describes one: the lines of `lines`
// joined by `end`.
std::string File(const std::vector<std::string>& lines, const std::string& end) {
  // Every line gets the end, the last one included, so the result always closes with a line end.
  // The tests that need a file without one spell the text out themselves.
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// A file whose one amount holds a NUL byte.
std::string WithNul() {
  // The NUL is added as a single character because a literal holding it would be cut there on its
  // way into a std::string. The amount line then reads "$8", NUL, "5".
  std::string s = "!Type:Bank\nSClient:X/ins\n$8";
  s += '\0';
  return s + "5\n^\n";
}

// The "T" and "L" lines stand ahead of the first "S" line and must not become entries. The two "D"
// lines carry different dates, so a reader that kept the first one would be noticed, and
// "$1,500.00" brings a thousands comma into an amount.
const std::vector<std::string> kThreeSplits = {
    "!Type:Bank",      "D3/1/2005",        "T1735.00",         "PKEVRA DEPOSIT", "LClient:SMITH/clin. check",
    "SPayroll:JONES/cli check", "EMemo text", "$150.00",       "SClient:SMITH/ins", "$85",
    "Snon-clin:RENT",  "$1,500.00",        "D3/15'05",         "^"};
// The memo is added after the payor's colon, giving "Payroll:JONES:Memo text", while
// "non-clin:RENT" keeps only its dot. The blank fourth entry belongs to the result when lines
// follow the last amount, so three splits make four entries. The amounts add up to 150 + 85 + 1500
// = 1735.
const QifEntries kThreeEntries = {{"Payroll:JONES:Memo text", 150}, {"@SMITH:", 85}, {".", 1500}, {"", 0}};

// The part after the slash picks the mark: "ins" gives "@", the cash forms "$", credit and
// adjustment "+", and the checks none. A leading "Client:" or "Patient:" is dropped in either case
// of letters, but another prefix such as "Payroll:" stays part of the payor. A category of neither
// form, like "Office", gives an empty text.
TEST(QifEntryText, TheCategoryGivesTheKindAndThePayor) {
  struct Case {
    const char* category;
    const char* text;
  };
  for (const Case c : {Case{"Payroll:JONES/cli check", "Payroll:JONES:"}, Case{"Client:SMITH/ins", "@SMITH:"},
                       Case{"Client:SMITH/cli cash", "$SMITH:"}, Case{"Client:SMITH/cli credit", "+SMITH:"},
                       Case{"Client:LEE/clin. check", "LEE:"}, Case{"Patient:LEE/ins", "@LEE:"},
                       Case{"PATIENT:LEE/cli cash", "$LEE:"}, Case{"Client:LEE/adjust.", "+LEE:"},
                       Case{"Client:EVAP/cash", "$EVAP:"}, Case{"Patient:EVAP/cash", "$EVAP:"},
                       Case{"non-clin:RENT", "."}, Case{"Office", ""}})
    EXPECT_EQ(deposits::QifEntryText(c.category), c.text) << c.category;
}

TEST(QifDate, ApostropheYearsCountFrom2000) {
  struct Case {
    const char* value;
    const char* date;
  };
  // A blank may pad the year after the apostrophe or the month at the front, and leading zeros are
  // dropped from the result. A day must exist in its year: 2/29'04 passes because 2004 is a leap
  // year, while 2/29'05 gives an empty date, as does a missing year.
  for (const Case c : {Case{"3/15'05", "3/15/2005"}, Case{"3/15' 5", "3/15/2005"}, Case{" 03/15/2005", "3/15/2005"},
                       Case{"3/15/05", "3/15/2005"}, Case{"2/29'04", "2/29/2004"}, Case{"2/29'05", ""},
                       Case{"2/30/2005", ""}, Case{"13/1/2005", ""}, Case{"3/15'", ""}, Case{"", ""}})
    EXPECT_EQ(deposits::QifDate(c.value), c.date) << c.value;
}

TEST(QifRead, SplitsBecomeEntriesWithEitherLineEnd) {
  // Both line ends must give equal entries; a "\r" left on a line would show up in the texts, the
  // amounts or the date.
  for (const char* end : {"\r\n", "\n"}) {
    const deposits::QifDeposit q = deposits::ReadQifDeposit(File(kThreeSplits, end), 3000);
    ASSERT_TRUE(q.ok) << q.reason;
    EXPECT_EQ(q.entries, kThreeEntries);  // the "T" amount and the "L" category are passed over
    EXPECT_EQ(q.date, "3/15/2005");       // the last "D" wins
  }
  // A file that ends on an amount ends with that split; a "$0" split changes nothing.
  const deposits::QifDeposit q = deposits::ReadQifDeposit("SClient:A/ins\n$0\nSClient:B/ins\n$5", 3000);
  // The text has neither a closing "^" nor a last line end. Only B's entry is left, with no blank
  // one after it, since nothing follows its amount.
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.entries, (QifEntries{{"@B:", 5}}));
  EXPECT_EQ(q.date, "");
}

TEST(QifRead, WhatCannotBeADepositIsRefusedWhole) {
  std::string many = "!Type:Bank\n";
  // 3001 splits are one more than the limit of 3000 passed below. The last check reads the same
  // bytes with a limit of 3001 and succeeds, so the limit itself is still allowed and is set by
  // the caller.
  for (int i = 0; i < 3001; ++i) many += "SClient:X/ins\n$1\n";
  struct Case {
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {{"", "it is empty"},
                        {"!Type:Bank\nT100\nD3/1/2005\n^\n", "it holds no split"},
                        {"!Type:Bank\nSClient:X/ins\n$85\nSClient:Y/ins\n$abc\n^\n", "the amount \"abc\" of line 5 is no number"},
                        {WithNul(), "it holds a NUL byte"},
                        {many, "it holds more than 3000 splits"}};
  for (const Case& c : cases) {
    const deposits::QifDeposit q = deposits::ReadQifDeposit(c.bytes, 3000);
    EXPECT_FALSE(q.ok) << c.reason;
    // Searching backwards from position 0 can match only at the start, so the reason must begin
    // with the expected words but may say more after them.
    EXPECT_EQ(q.reason.rfind(c.reason, 0), 0u) << q.reason;
    EXPECT_TRUE(q.entries.empty());
  }
  EXPECT_TRUE(deposits::ReadQifDeposit(many, 3001).ok);
}

// Runs the import through the deposit menu's buttons rather than by calling the reader: button 7
// asks for a file name and loads it, and button 6 writes the export that the round trip test reads
// back.
class QifImport : public testing_support::DepositDaysFixture {
 protected:
  void SetUp() override {
    // This date differs from the 3/15/2005 in the sample files, so a changed field shows that the
    // import set it.
    st.kevra.CheckFieldText = "3/1/2005";
    deposits::BackToMenu(st.kevra, st.deposits, st.main);
  }
  // Names a file at the recall dialog; a file that cannot be read brings the dialog back,
  // which is then cancelled.
  void Import(const std::string& name) {
    // The Escape and the empty name are there for a second dialog, which appears only after a file
    // was refused. A successful import asks once and leaves them unused; both lists are assigned
    // afresh, so nothing left over reaches the next call.
    screen.dialogAnswers = {Pick(1), Escape()};
    screen.typed = {name, ""};
    deposits::LButtonClick(KevraPartsOf(st), 7);
  }
  // Turns expected entries into the form Current() returns: amount before text, and without the
  // blank entry at the end.
  Checks Loaded(const QifEntries& e) const {
    Checks v;
    for (const QifEntry& q : e)
      if (q.amount != 0 || !q.text.empty()) v.emplace_back(q.amount, q.text);
    return v;
  }
};

TEST_F(QifImport, ABareNameIsReadFromTheExportFolderAndAFullPathAsGiven) {
  const std::string bytes = File(kThreeSplits, "\r\n");
  ASSERT_EQ(::mkdir((program.path() + "exports").c_str(), 0755), 0);
  Put(program.path() + "exports/dep.qif", bytes);
  Put(folder + "dep.qif", bytes);
  struct Case {
    const char* line48;
    std::string name;
  };
  const Case cases[] = {{"Y", "dep.qif"},
                        {"y@T5 @D9", "DEP.QIF"},
                        {"c:\\exports\\@T5@D9", "dep.qif"},
                        {"", "c:\\exports\\dep.qif"},
                        {"", folder + "dep.qif"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.settings.UserData[48] = c.line48;
    st.kevra.CheckFieldText = "3/1/2005";
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    Import(c.name);
    EXPECT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_TRUE(screen.messagesShown.empty());
    EXPECT_EQ(Current(), Loaded(kThreeEntries));
    // The count includes the blank closing entry that Loaded() leaves out, hence 4 for three
    // splits.
    EXPECT_EQ(st.deposits.EditEntryCount, 4);
    EXPECT_EQ(st.kevra.CheckFieldText, "3/15/2005");
    EXPECT_EQ(st.main.ChecksDirty, 0);
    EXPECT_EQ(st.deposits.DepositTotal, 1735);
  }
  EXPECT_EQ(testing_support::FileBytes(folder + "dep.qif"), bytes);  // only read
}

TEST_F(QifImport, AFileThatCannotBeReadSaysWhyAndTakesNothing) {
  st.settings.UserData[48] = "Y";
  Put(folder + "empty.qif", "");
  Put(folder + "nosplit.qif", "!Type:Bank\nT100\n^\n");
  Put(folder + "word.qif", "!Type:Bank\nSClient:X/ins\n$85\nSClient:Y/ins\n$abc\n^\n");
  Put(folder + "nul.qif", WithNul());
  std::string many = "!Type:Bank\n";
  for (int i = 0; i < 3001; ++i) many += "SClient:X/ins\n$1\n";
  Put(folder + "many.qif", many);
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case c : {Case{"empty.qif", "it is empty"}, Case{"nosplit.qif", "it holds no split"},
                       Case{"word.qif", "is no number"}, Case{"nul.qif", "NUL byte"},
                       Case{"many.qif", "more than 3000 splits"}, Case{"missing.qif", "was not found!"},
                       Case{"../x.qif", "may not hold"}, Case{"sub/x.qif", "may not hold"}}) {
    SCOPED_TRACE(c.name);
    // Each round begins with a count of 0, so a split taken from a refused file would show in the
    // two checks at the end. In word.qif that could be the valid $85 ahead of the bad amount.
    Entries({{99, "OLD"}});
    st.deposits.EditEntryCount = 0;
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    Import(c.name);
    // The first dialog took the name and the second was cancelled by the queued Escape.
    EXPECT_EQ(screen.dialogsAsked.size(), 2u);  // the dialog came back
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    const std::string& text = screen.messagesShown[0].text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // A name with a slash is quoted in the message just as typed. A bare name is quoted with its
    // folder in front and all in capitals.
    const std::string shownName = std::string(c.name).find('/') == std::string::npos
                                      ? base::UCase(folder + c.name)
                                      : std::string(c.name);
    EXPECT_NE(text.find("'" + shownName + "'"), std::string::npos) << text;
    EXPECT_EQ(st.deposits.EditEntryCount, 0);
    EXPECT_TRUE(Current().empty());
  }
}

TEST_F(QifImport, TheSavedExportReadsBackToTheSamePayorsCommentsAndAmounts) {
  // Both terms must survive the trip, since the reader accepts "Client:" and "Patient:" categories
  // alike.
  for (const char* term : {"Client", "Patient"}) {
    SCOPED_TRACE(term);
    st.settings.ClientTerm = term;
    st.settings.UserData[48] = "Y";
    Entries({{150, "SMITH:paid late"}, {85, "@MAPLE:jan"}, {40, "@CEDAR"}});
    screen.dialogAnswers = {Typed("3/15/2005"), testing_support::Said("1")};
    deposits::BackToMenu(st.kevra, st.deposits, st.main);
    deposits::LButtonClick(KevraPartsOf(st), 6);
    ASSERT_TRUE(platform::FileExists(folder + "RAZAVURI.qif"));
    // The export was made for 3/15/2005; setting the field back to another date proves that the
    // date comes from the file.
    st.kevra.CheckFieldText = "3/1/2005";
    screen.dialogsAsked.clear();
    Import("RAZAVURI.qif");
    // Comments come back in full, but a payor without one gains a colon: "@CEDAR" returns as
    // "@CEDAR:".
    EXPECT_EQ(Current(), (Checks{{150, "SMITH:paid late"}, {85, "@MAPLE:jan"}, {40, "@CEDAR:"}}));
    EXPECT_EQ(st.kevra.CheckFieldText, "3/15/2005");
  }
}

// The same records written by an independent QIF writer (Perl's Finance::QIF).
TEST_F(QifImport, RecordsWrittenByAnotherWriterReadTheSame) {
  if (std::system("perl -MFinance::QIF -e 1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "Perl's Finance::QIF is not installed";
  const std::string script = folder + "write.pl";
  // Writes two transactions: the first holds the three splits and the earlier date, the second has
  // no splits and only brings the later date, which must win.
  Put(script,
      "use strict; use warnings; use Finance::QIF;\n"
      "my $out = Finance::QIF->new(file => '>' . $ARGV[0]);\n"
      "$out->header('Type:Bank');\n"
      "$out->write({header => 'Type:Bank', date => \"3/1/2005\", transaction => '1735.00', payee => 'KEVRA DEPOSIT',\n"
      "  splits => [{category => 'Payroll:JONES/cli check', memo => 'Memo text', amount => '150.00'},\n"
      "             {category => 'Client:SMITH/ins', amount => '85'},\n"
      "             {category => 'non-clin:RENT', amount => '1,500.00'}]});\n"
      "$out->write({header => 'Type:Bank', date => \"3/15'05\", transaction => '0', splits => []});\n"
      "$out->close;\n");
  const std::string qif = folder + "perl.qif";
  ASSERT_EQ(std::system(("perl '" + script + "' '" + qif + "'").c_str()), 0);
  // The bytes go through the reader alone before the menu import, so a failure tells whether the
  // format or the import step is at fault.
  const deposits::QifDeposit q = deposits::ReadQifDeposit(testing_support::FileBytes(qif), 3000);
  ASSERT_TRUE(q.ok) << q.reason;
  EXPECT_EQ(q.entries, kThreeEntries);
  EXPECT_EQ(q.date, "3/15/2005");
  st.settings.UserData[48] = "Y";
  Import("perl.qif");
  EXPECT_EQ(Current(), Loaded(kThreeEntries));
}

}  // namespace
