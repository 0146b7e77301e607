#include "deposits/deposit_export.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_store.h"
#include "deposits/qif_reader.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedScreen;
using testing_support::TempFolder;

using testing_support::FileBytes;

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

struct ExportTest : testing_support::AppFixture {
  TempFolder out;
  ExportTest() {
    st.settings.UserData[0] = folder;
    st.settings.ProgramFolder = folder;
    st.settings.UserData[10] = "12345";
    st.settings.UserData[49] = "N";
  }
  // Fills from slot 1 and leaves later slots as they were, so a shorter list after a longer one
  // keeps the old tail. SaveAndCheck clears the arrays first for that reason.
  void Checks(const std::vector<std::pair<double, std::string>>& checks) {
    for (size_t i = 0; i < checks.size(); ++i) {
      st.deposits.CheckAmounts[i + 1] = checks[i].first;
      st.deposits.CheckTexts[i + 1] = checks[i].second;
    }
  }
  // Saves as the deposit of 03/05/2004. The count is one less than the number of entries filled
  // in: three checks go with Save(2), a single one with Save(0).
  deposits::DepositSaved Save(int16_t count) {
    int16_t year = 2004;
    return deposits::SaveDayDeposit(st.deposits, *st.screen, st.settings, 1, 3, 5, year, count);
  }
  // The file name is appended directly, so the folder has to end in its separator.
  std::string Qif(const std::string& where) { return FileBytes(where + "RAZAVURI.qif"); }
  std::string Iif(const std::string& where) { return FileBytes(where + "RAZAVURI.iif"); }
};

const std::vector<std::pair<double, std::string>> kThree = {
    {125, "MAPLE:CK 101"}, {20, "$CEDAR"}, {80, "@INSCO:MAPLE=50: 3/1"}};

TEST_F(ExportTest, ThreeChecksGiveTheGoldenFilesAndCarryTheNumbersOn) {
  // After the folder stand the next transaction number, 5, and the next split number, 9. Three
  // entries use up 5 to 7 and 9 to 11, so the line comes back with 8 and 12.
  st.settings.UserData[48] = out.path() + "@T5@D9";
  Checks(kThree);
  const auto r = Save(2);
  ASSERT_TRUE(r.save.io);
  EXPECT_EQ(r.exported, deposits::ExportResult::Written);
  // The cash split goes out as $0 with its 20.00 in the memo, so the splits still add up to the T
  // line.
  EXPECT_EQ(Qif(out.path()),
            "!Type:Bank\r\nT205.00\r\nD03/05/2004\r\nPKEVRA DEPOSIT\r\n"
            "LClient:MAPLE/clin. check\r\nSClient:MAPLE/clin. check\r\nECK 101\r\n$125.00\r\n"
            "SClient:CEDAR/cash\r\nE$    20.00\r\n$0\r\n"
            "SClient:INSCO/ins\r\nEMAPLE=50: 3/1\r\n$80.00\r\n^\r\n");
  EXPECT_EQ(Iif(out.path()),
            "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tProfessional Services\tINC\r\n"
            "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tnon-clinical\tINC\r\n"
            "!TRNS\tTRNSID\tTRANSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tMEMO\r\n"
            "!SPL\tSPLID\tTRANSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tPAYMETH\tMEMO\r\n!ENDTRNS\r\n"
            "TRNS\t5\tPAYMENT\t03/05/2004\t\tMAPLE\t125.00\tClient:MAPLE/clin. check\r\n"
            "SPL\t9\tPAYMENT\t03/05/2004\tAccounts Receivable\tMAPLE\t-125.00\tCHECK\t\r\nENDTRNS\r\n"
            "TRNS\t6\tPAYMENT\t03/05/2004\t\t$CEDAR\t0\tClient:CEDAR/cash\r\n"
            "SPL\t10\tPAYMENT\t03/05/2004\tAccounts Receivable\t$CEDAR\t-0\tCHECK\t$    20.00\r\nENDTRNS\r\n"
            "TRNS\t7\tPAYMENT\t03/05/2004\t\t@INSCO\t80.00\tClient:INSCO/ins\r\n"
            "SPL\t11\tPAYMENT\t03/05/2004\tAccounts Receivable\t@INSCO\t-80.00\tCHECK\t\r\nENDTRNS\r\n");
  EXPECT_EQ(st.settings.UserData[48], out.path() + "@T 8 @D 12");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}

// Reads an IIF file as its public description has it: "!" rows name the columns of the row
// kind that follows; TRNS and its SPL rows up to ENDTRNS form one transaction whose AMOUNT
// fields add up to zero. An AMOUNT is a plain number: sign, digits, point, nothing else.
struct IifRow {
  std::string name;
  double amount = 0;
  std::string memo;
};
// An empty fault means the file was accepted. The export writes one SPL row to a TRNS row, so
// index k in trns and in spl stands for the same deposit entry.
struct IifCheck {
  int transactions = 0;
  std::string fault;
  std::vector<IifRow> trns, spl;
};
// The character check comes first because strtod alone would also take "1e5", "inf" or leading
// blanks. The end check then refuses text made of allowed characters that is still no number, such
// as "1.2.3" or a lone "-".
bool PlainNumber(const std::string& text, double& out) {
  if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}
// Goes through the file once, keeps the running balance of the open transaction and stops at the
// first fault. NAME, AMOUNT and MEMO are taken by fixed position and not looked up in the header,
// so a new column order in the export needs a change here too.
IifCheck ReadIif(const std::string& bytes) {
  IifCheck r;
  // Builds a fresh result, so rows read before the fault are not handed back as if they were good.
  const auto fail = [](std::string why) {
    IifCheck f;
    f.fault = std::move(why);
    return f;
  };
  // Number of fields for each row kind, the kind's own name included: 8 for TRNS, 9 for SPL. A
  // header that comes twice, as ACCNT does, replaces the earlier count.
  std::map<std::string, size_t> columns;
  std::istringstream in(bytes);
  std::string line;
  double balance = 0;
  bool open = false;
  while (std::getline(in, line)) {
    // getline cuts at LF, so a proper line still has its CR at the end here.
    if (line.empty() || line.back() != '\r') return fail("line without CR LF");
    line.pop_back();
    std::vector<std::string> f;
    std::stringstream ls(line);
    std::string field;
    while (std::getline(ls, field, '\t')) f.push_back(field);
    // getline gives no field after a final tab. An SPL row with an empty MEMO would come out with
    // 8 fields instead of 9, so the empty one is put back.
    if (!line.empty() && line.back() == '\t') f.push_back("");
    if (f[0][0] == '!') {
      columns[f[0].substr(1)] = f.size();
      continue;
    }
    // Has to come before the next lookup, where columns[...] would quietly create a count of 0 for
    // an unknown kind.
    if (!columns.count(f[0])) return fail("row kind without header: " + f[0]);
    if (f.size() != columns[f[0]]) return fail("field count of " + f[0]);
    if (f[0] == "TRNS" || f[0] == "SPL") {
      if (f[0] == "TRNS") {
        if (open) return fail("TRNS inside a transaction");
        open = true;
        // Starts again for each transaction, so that an error in one cannot be made up by another.
        balance = 0;
      }
      double amount = 0;
      if (!PlainNumber(f[6], amount)) return fail("AMOUNT \"" + f[6] + "\" is no plain number");
      balance += amount;
      (f[0] == "TRNS" ? r.trns : r.spl).push_back({f[5], amount, f[0] == "SPL" ? f[8] : f[7]});
    } else if (f[0] == "ENDTRNS") {
      // An ENDTRNS with no TRNS before it is refused here as well.
      if (!open || std::abs(balance) > 0.001) return fail("unbalanced transaction");
      open = false;
      ++r.transactions;
    }
  }
  if (open) return fail("transaction without ENDTRNS");
  return r;
}

TEST_F(ExportTest, TheIifFileHasItsHeadersFieldCountsAndBalancedTransactions) {
  st.settings.UserData[48] = "Y";
  Checks({{1234567.5, "BIRCH"}, {-40, "+OAK:refund"}, {3, ".RENT"}, {20, "$CEDAR"}});
  st.settings.UserData[49] = "y";
  ASSERT_TRUE(Save(3).save.io);
  const IifCheck c = ReadIif(Iif(folder));
  EXPECT_EQ(c.fault, "");
  EXPECT_EQ(c.transactions, 4);
  // The QIF total has thousands commas, while the same kind of amount in the IIF file must have
  // none.
  EXPECT_NE(Qif(folder).find("T1,234,590.50\r\n"), std::string::npos);
  EXPECT_NE(Iif(folder).find("\tBIRCH\t1234567.50\t"), std::string::npos);
  EXPECT_NE(Iif(folder).find("\tBIRCH\t-1234567.50\tCHECK\t\r\n"), std::string::npos);
}

TEST_F(ExportTest, QifReadsBackThroughAFinanceLibrary) {
  // Runs an empty program with the module loaded. A non-zero status skips the test instead of
  // failing it.
  if (std::system("perl -MFinance::QIF -e 1 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "perl with Finance::QIF (Debian libfinance-qif-perl) is not installed";
  st.settings.UserData[48] = "Y";
  Checks(kThree);
  ASSERT_TRUE(Save(2).save.io);
  // Prints the record that has splits, then their sum as Perl adds it: 125 + 0 + 80 = 205. The
  // backslashes are doubled so that Perl, and not C++, turns them into the CR LF separator.
  const std::string script = folder + "read.pl";
  std::ofstream(script) << "use Finance::QIF; my $q = Finance::QIF->new(file => $ARGV[0], record_separator => \"\\r\\n\");\n"
                           "while (my $r = $q->next) { next unless $r->{splits};\n"
                           " print \"$r->{date}|$r->{payee}|$r->{transaction}\\n\";\n"
                           " my $sum = 0; for my $s (@{$r->{splits}}) { print \"$s->{category}|$s->{memo}|$s->{amount}\\n\"; $sum += $s->{amount}; }\n"
                           " print \"sum=$sum\\n\"; }\n";
  const std::string cmd = "perl " + script + " " + folder + "RAZAVURI.qif";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string got;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) got += buf;
  // The exit status is checked before the text, so a script that broke off is not reported as a
  // wrong export.
  ASSERT_EQ(pclose(p), 0);
  EXPECT_EQ(got,
            "03/05/2004|KEVRA DEPOSIT|205.00\n"
            "Client:MAPLE/clin. check|CK 101|125.00\n"
            "Client:CEDAR/cash|$    20.00|0\n"
            "Client:INSCO/ins|MAPLE=50: 3/1|80.00\n"
            "sum=205\n");
}

TEST_F(ExportTest, Line48DecidesWhetherAndWhereTheExportGoes) {
  struct Case { const char* line; bool written; };
  // The lines that export nothing come first because only the QIF file is removed between rounds.
  // An IIF file left by a "y" round would make an "N" round after it fail.
  const Case cases[] = {{"N", false}, {"", false}, {"No", false}, {"NO", false}, {"x", false}, {"y", true}, {"Y", true}};
  for (const Case& c : cases) {
    std::remove((folder + "RAZAVURI.qif").c_str());
    st.settings.UserData[48] = c.line;
    st.settings.UserDataChanged = 0;
    Checks({{10, "MAPLE"}});
    const auto r = Save(0);
    ASSERT_TRUE(r.save.io) << c.line;
    EXPECT_EQ(Exists(folder + "RAZAVURI.qif"), c.written) << c.line;
    EXPECT_EQ(Exists(folder + "RAZAVURI.iif"), c.written) << c.line;
    // With no numbers in the line both start at 1, so one entry leaves 2 and 2, and the bare "Y"
    // gives way to the folder used.
    EXPECT_EQ(st.settings.UserData[48], c.written ? folder + "@T 2 @D 2" : c.line) << c.line;
    EXPECT_EQ(st.settings.UserDataChanged, c.written ? 1 : 0) << c.line;
  }
  EXPECT_TRUE(screen.inputsAsked.empty());
}

TEST_F(ExportTest, AnUnusableFolderIsAskedForAgainAndCancelKeepsLine48) {
  // A plain file stands where a folder would have to be, so the path below it cannot be created.
  std::ofstream(folder + "plainfile") << "x";
  const std::string bad = folder + "plainfile/sub/";
  st.settings.UserData[48] = bad + "@T 40000 @D 7";
  Checks({{10, "MAPLE"}});
  // Escape as the answer cancels the folder question.
  screen.inputAnswers = {std::string(1, '\x1b')};
  const auto r = Save(0);
  EXPECT_TRUE(r.save.io);
  EXPECT_EQ(r.exported, deposits::ExportResult::Skipped);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, bad + " is an illegal path!");
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].defaultText, bad);
  EXPECT_EQ(st.settings.UserData[48], bad + "@T 40000 @D 7");

  // A folder typed instead is used and kept; numbers go past the 16-bit range.
  screen.inputAnswers = {out.path().substr(0, out.path().size() - 1)};
  EXPECT_EQ(Save(0).exported, deposits::ExportResult::Written);
  EXPECT_TRUE(Exists(out.path() + "RAZAVURI.iif"));
  EXPECT_EQ(st.settings.UserData[48], out.path() + "@T 40001 @D 8");
  EXPECT_NE(Iif(out.path()).find("TRNS\t40000\t"), std::string::npos);
}

TEST_F(ExportTest, EntryKindsGiveTheirCategoriesMemosAndAmounts) {
  struct Case { const char* text; double amount; bool cash; const char* category; const char* memo; const char* amountText; };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", 50, false, "Client:ABCDEFGHIJKLMN./clin. check", "", "50.00"},
      {"$CEDAR", 20, true, "Client:CEDAR/cash", "", "20.00"},
      {"+@INSCO:late", 15, false, "Client:@INSCO/adjust.", "$    15.00", "0"},
      {".RENT FROM SUITE", 300, false, "non-clin", "RENT FROM SUITE", "300.00"},
      {"@INSCO:paid", 1500, false, "Client:INSCO/ins", "paid", "1,500.00"},
  };
  // The 20-letter name is cut to 14 letters and a point. The adjustment goes out as "0", with its
  // amount in the memo in place of the comment "late".
  for (const Case& c : cases) {
    const auto f = deposits::DeriveExportFields(c.text, c.amount, c.cash, "Client");
    EXPECT_EQ(f.category, c.category) << c.text;
    EXPECT_EQ(f.memo, c.memo) << c.text;
    EXPECT_EQ(f.amountText, c.amountText) << c.text;
  }
}

TEST_F(ExportTest, AFailedWriteSaysTheDepositWasSavedAndKeepsLine48) {
  st.settings.UserData[48] = out.path();
  std::ofstream(out.path() + "RAZAVURI.iif") << "old";
  // Without write permission the export cannot replace the file. Root is not held back by these
  // bits, so the test needs an ordinary account.
  ASSERT_EQ(::chmod((out.path() + "RAZAVURI.iif").c_str(), 0444), 0);
  Checks({{10, "MAPLE"}});
  const auto r = Save(0);
  EXPECT_TRUE(r.save.io);
  // The two results are separate: the deposit counts as saved although its export failed.
  EXPECT_EQ(r.exported, deposits::ExportResult::Failed);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("was saved"), std::string::npos);
  // No numbers are added to the line after a failure, so a later try starts from the same ones.
  EXPECT_EQ(st.settings.UserData[48], out.path());
  EXPECT_EQ(FileBytes(out.path() + "RAZAVURI.iif"), "old");
}

// ---- The exported files as readers that we did not write take them ----

bool FinanceQifMissing() { return std::system("perl -MFinance::QIF -e 1 >/dev/null 2>&1") != 0; }

// An amount as a QIF reader sums it: thousands commas dropped; false unless all is number.
bool QifNumber(std::string text, double& out) {
  // Works on its own copy: "1,234.50" becomes "1234.50" and then has to pass PlainNumber.
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return PlainNumber(text, out);
}

struct QifSplit {
  std::string category, memo;
  double amount = 0;
};
struct QifRecord {
  std::string date, payee;
  double total = 0;
  std::vector<QifSplit> splits;
};

// The bank records of a QIF file as Finance::QIF reads them (tests/scripts/read_qif.pl).
std::vector<QifRecord> ReadWithFinanceQif(const std::string& path, std::string& fault) {
  const std::string cmd = "perl '" + std::string(KEVRA_FIXTURES) + "/../scripts/read_qif.pl' '" + path + "'";
  std::vector<QifRecord> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) {
    fault = "perl did not start";
    return out;
  }
  std::string text;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) text += buf;
  // The script's exit status comes from pclose. Reading goes on after a failure, and faults found
  // in the output are added to this text.
  if (pclose(p) != 0) fault = "perl failed";
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ls(line);
    std::string field;
    while (std::getline(ls, field, '\t')) f.push_back(field);
    while (f.size() < 4) f.push_back("");
    double amount = 0;
    // A line is R with date, payee and total, or S with category, memo and amount. Short lines
    // were padded to four fields, so a missing amount arrives as empty text and is reported.
    if (!QifNumber(f[3], amount)) fault += " amount \"" + f[3] + "\" is no number;";
    // Splits go to the latest record. An S line before the first R has nowhere to go and falls
    // through to the fault.
    if (f[0] == "R") out.push_back({f[1], f[2], amount, {}});
    else if (f[0] == "S" && !out.empty()) out.back().splits.push_back({f[1], f[2], amount});
    else fault += " unexpected line " + line + ";";
  }
  return out;
}

using Deposit = std::vector<std::pair<double, std::string>>;

// The comment of an entry: the text after its first ":", as far as the export's memo goes
// (15 characters).
std::string CommentOf(const std::string& text) {
  // Only the first ":" counts: "@BCBSIL:ANDM=1200: DELR=1145.67: 2/3" gives "ANDM=1200: DELR".
  const size_t colon = text.find(':');
  return colon == std::string::npos ? "" : text.substr(colon + 1, 15);
}
// Without a ":" the whole text is the name. The mark in front stays: "$EVAP:2/28" gives "$EVAP".
std::string NameOf(const std::string& text) { return text.substr(0, text.find(':')); }

// The deposit as the program's own import gives it back from the exported QIF: every entry
// with its kind, payor and amount; the comment as far as the memo carries it (an
// adjustment's memo carries its amount only); an entry without comment ends in ":".
std::vector<deposits::QifEntry> ReadBack(const Deposit& deposit) {
  std::vector<deposits::QifEntry> out;
  for (const auto& [amount, text] : deposit) {
    // Entries of zero are not exported, so none is expected back.
    if (amount == 0) continue;
    // ".Workshop fee" comes back as it was, "+DELR:senior discount" as "+DELR:" and "$EVAP" as
    // "$EVAP:".
    if (text[0] == '.') out.push_back({"." + text.substr(1, 15), amount});
    else if (text[0] == '+') out.push_back({NameOf(text) + ":", amount});
    else out.push_back({NameOf(text) + ":" + CommentOf(text), amount});
  }
  out.push_back({});  // the entry being made when the file ended
  return out;
}

// Pairs compare with ==, so amounts must come back as exactly the same double, with no margin.
std::vector<std::pair<std::string, double>> Pairs(const std::vector<deposits::QifEntry>& entries) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& e : entries) out.push_back({e.text, e.amount});
  return out;
}

struct ExportReaders : ExportTest {
  // Saves `deposit` as the deposit of month/day/year and checks both files against the
  // entries they were written from.
  void SaveAndCheck(const Deposit& deposit, int16_t month, int16_t day, int16_t year, bool cashIncluded) {
    // Set for each save, because an export replaces "Y" with the folder and the next numbers.
    st.settings.UserData[48] = "Y";
    st.settings.UserData[49] = cashIncluded ? "Y" : "N";
    // Checks overwrites only as many slots as it is given, so entries of an earlier, longer
    // deposit are wiped first.
    for (size_t k = 0; k < st.deposits.CheckAmounts.size(); ++k) {
      st.deposits.CheckAmounts[k] = 0;
      st.deposits.CheckTexts[k].clear();
    }
    Checks(deposit);
    int16_t y = year;
    const auto r = deposits::SaveDayDeposit(st.deposits, *st.screen, st.settings, 1, month, day, y,
                                            static_cast<int16_t>(deposit.size() - 1));
    ASSERT_TRUE(r.save.io);
    ASSERT_EQ(r.exported, deposits::ExportResult::Written);
    char date[40];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", int{month}, int{day}, int{year});

    std::string fault;
    const std::vector<QifRecord> qif = ReadWithFinanceQif(folder + "RAZAVURI.qif", fault);
    EXPECT_EQ(fault, "");
    const IifCheck iif = ReadIif(Iif(folder));
    EXPECT_EQ(iif.fault, "");
    // The whole deposit is one bank record. The checks below index qif[0], so the test stops here
    // if there is none.
    ASSERT_EQ(qif.size(), 1u);
    EXPECT_EQ(qif[0].date, date);
    EXPECT_EQ(qif[0].payee, "KEVRA DEPOSIT");

    double counted = 0, splitSum = 0;
    // Position among the exported entries. It moves on for non-zero amounts only, so it fits the
    // splits, the TRNS rows and the SPL rows alike.
    size_t k = 0;
    for (const auto& [amount, text] : deposit) {
      if (amount == 0) continue;
      SCOPED_TRACE(text);
      ASSERT_LT(k, qif[0].splits.size());
      ASSERT_LT(k, iif.trns.size());
      ASSERT_LT(k, iif.spl.size());
      const QifSplit& split = qif[0].splits[k];
      const IifRow& trns = iif.trns[k];
      const IifRow& spl = iif.spl[k];
      ++k;
      const bool counts = text[0] != '+' && (text[0] != '$' || cashIncluded);
      splitSum += split.amount;
      if (counts) {
        counted += amount;
        EXPECT_NEAR(split.amount, amount, 0.001);
        EXPECT_NEAR(trns.amount, amount, 0.001);
      } else {
        // Every split carries its amount: in the memo, "$" first, when it goes out as 0.
        EXPECT_EQ(split.amount, 0);
        EXPECT_EQ(trns.amount, 0);
        ASSERT_FALSE(split.memo.empty());
        EXPECT_EQ(split.memo[0], '$');
        double inMemo = 0;
        // Reading with >> skips the padding and stops at the next blank, so "$   100.00 2/28"
        // gives "100.00".
        std::istringstream m(split.memo.substr(1));
        std::string number;
        m >> number;
        ASSERT_TRUE(QifNumber(number, inMemo)) << split.memo;
        EXPECT_NEAR(inMemo, amount, 0.001);
        EXPECT_EQ(spl.memo, split.memo) << "the IIF split carries the memo with the amount";
      }
      EXPECT_NEAR(spl.amount, -trns.amount, 0.001);
      // Searched for anywhere in the memo, since cash left out of the deposit has its comment
      // after the amount. Adjustments lose their comment, and "." entries have none split off.
      if (text[0] != '+' && text[0] != '.' && !CommentOf(text).empty()) {
        EXPECT_NE(split.memo.find(CommentOf(text)), std::string::npos) << split.memo;
      }
      // Income with "." has no payor to compare with NAME.
      if (text[0] != '.') {
        EXPECT_EQ(trns.name, NameOf(text));
      }
    }
    // The loop has shown that no entry lacks a row; this shows that there is no row too many.
    EXPECT_EQ(k, qif[0].splits.size());
    EXPECT_EQ(static_cast<size_t>(iif.transactions), k);
    EXPECT_NEAR(qif[0].total, counted, 0.005);
    EXPECT_NEAR(splitSum, counted, 0.005);

    // The program's own import gives the same entries back.
    const deposits::QifDeposit back = deposits::ReadQifDeposit(Qif(folder), 3000);
    ASSERT_TRUE(back.ok) << back.reason;
    EXPECT_EQ(Pairs(back.entries), Pairs(ReadBack(deposit)));
  }
};

TEST_F(ExportReaders, TheEntryKindsReadRightInBothFilesAndComeBackThroughTheImport) {
  if (FinanceQifMissing()) GTEST_SKIP() << "perl with Finance::QIF (Debian libfinance-qif-perl) is not installed";
  const Deposit deposit = {
      {-40, "MAPLE:bounced check"},         // a negative check
      {100, "$EVAP:2/28"},                  // cash with a comment
      {400, "$EVAP"},                       // cash without
      {1234.5, "BIRCH:ck 9001"},            // over 1,000
      {1500, "$CEDAR:jan"},                 // cash over 1,000
      {10, "+DELR:senior discount"},        // adjustments
      {-15, "+@MEDB:refund"},
      {96, "@MEDB:DELR=96: 1/22"},          // a portioned insurance check
      {2345.67, "@BCBSIL:ANDM=1200: DELR=1145.67: 2/3"},
      {150, ".Workshop fee"},               // non-clinical income
      {12345.6, "OAK"},
  };
  // The same entries give 16,131.77 without cash and 2,000 more with it. The adjustments of 10 and
  // -15 are in neither sum.
  for (bool cashIncluded : {false, true}) {
    SCOPED_TRACE(cashIncluded ? "cash in the deposit" : "cash left out");
    SaveAndCheck(deposit, 11, 29, 2024, cashIncluded);
  }
  // The files are still those of the last round, with cash counted, so the memo holds the comment
  // alone.
  EXPECT_NE(Qif(folder).find("SClient:EVAP/cash\r\nE2/28\r\n$100.00\r\n"), std::string::npos);
  // Line 49 "N": the comment follows the amount in the memo instead of replacing it.
  SaveAndCheck({{100, "$EVAP:2/28"}}, 2, 28, 2022, false);
  EXPECT_NE(Qif(folder).find("SClient:EVAP/cash\r\nE$   100.00 2/28\r\n$0\r\n"), std::string::npos);
  EXPECT_NE(Iif(folder).find("\t$EVAP\t-0\tCHECK\t$   100.00 2/28\r\n"), std::string::npos);
  SaveAndCheck({{-40, "MAPLE:bounced check"}}, 3, 1, 2022, false);
  // A negative check keeps its sign in the TRNS row, and the SPL row turns positive to balance it.
  EXPECT_NE(Iif(folder).find("\tMAPLE\t-40.00\tClient:MAPLE/clin. check\r\n"), std::string::npos);
  EXPECT_NE(Iif(folder).find("\tMAPLE\t40.00\tCHECK\t\r\n"), std::string::npos);
}

// Every deposit day of the sample practice, exported and read back.
TEST_F(ExportReaders, TheSamplePracticesDepositDaysReadRight) {
  if (FinanceQifMissing()) GTEST_SKIP() << "perl with Finance::QIF (Debian libfinance-qif-perl) is not installed";
  int days = 0;
  for (int year : {2021, 2022}) {
    const std::string base = std::string(KEVRA_SHARE_DIR) + "/sample/INFO/checks" + std::to_string(year % 100);
    const std::string index = FileBytes(base + ".dir"), data = FileBytes(base + ".dat");
    // Records are addressed by day number below, so the index must have its full size before it is
    // decoded.
    ASSERT_EQ(index.size(), static_cast<size_t>(deposits::kIndexBytes));
    // February has 28 days because neither 2021 nor 2022 is a leap year.
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kDays[month - 1]; ++day) {
        const int number = deposits::DayNumber(month, day);
        // Day numbers start at 1, so day n's record begins at (n - 1) * kIndexRecordSize.
        const deposits::DayIndexRecord rec =
            deposits::DecodeIndexRecord(index.data() + static_cast<size_t>(number - 1) * deposits::kIndexRecordSize);
        // Position 0 marks a day without a deposit, which is possible because positions in the
        // data file count from 1.
        if (rec.position == 0 || rec.length <= 0) continue;
        // With positions from 1, a block at position 1 of length 40 covers bytes 0 to 39. A block
        // past the end of the file stops the test before substr cuts it short.
        ASSERT_LE(static_cast<size_t>(rec.position - 1 + rec.length), data.size());
        const auto checks = deposits::DecodeDayBlock(data.substr(static_cast<size_t>(rec.position - 1), static_cast<size_t>(rec.length)));
        Deposit deposit;
        for (const auto& c : checks) deposit.push_back({c.amount, c.text});
        if (deposit.empty()) continue;
        SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year));
        ++days;
        SaveAndCheck(deposit, static_cast<int16_t>(month), static_cast<int16_t>(day), static_cast<int16_t>(year), false);
        // An ASSERT inside SaveAndCheck leaves only that helper, so the loop has to look for it or
        // it would go on through the remaining days.
        if (HasFatalFailure()) return;
      }
    }
  }
  // Keeps the test from passing when the sample files yield hardly any deposits.
  EXPECT_GT(days, 20);
}

}  // namespace
