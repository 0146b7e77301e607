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

#include "app_state.h"
#include "deposits/deposit_days.h"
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
  void Checks(const std::vector<std::pair<double, std::string>>& checks) {
    for (size_t i = 0; i < checks.size(); ++i) {
      st.deposits.CheckAmounts[i + 1] = checks[i].first;
      st.deposits.CheckTexts[i + 1] = checks[i].second;
    }
  }
  deposits::DepositSaved Save(int16_t count) {
    int16_t year = 2004;
    return deposits::SaveDayDeposit(st, 1, 3, 5, year, count);
  }
  std::string Qif(const std::string& where) { return FileBytes(where + "RAZAVURI.qif"); }
  std::string Iif(const std::string& where) { return FileBytes(where + "RAZAVURI.iif"); }
};

const std::vector<std::pair<double, std::string>> kThree = {
    {125, "MAPLE:CK 101"}, {20, "$CEDAR"}, {80, "@INSCO:MAPLE=50: 3/1"}};

TEST_F(ExportTest, ThreeChecksGiveTheGoldenFilesAndCarryTheNumbersOn) {
  st.settings.UserData[48] = out.path() + "@T5@D9";
  Checks(kThree);
  const auto r = Save(2);
  ASSERT_TRUE(r.save.io);
  EXPECT_EQ(r.exported, deposits::ExportResult::Written);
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
            "SPL\t10\tPAYMENT\t03/05/2004\tAccounts Receivable\t$CEDAR\t-0\tCHECK\t\r\nENDTRNS\r\n"
            "TRNS\t7\tPAYMENT\t03/05/2004\t\t@INSCO\t80.00\tClient:INSCO/ins\r\n"
            "SPL\t11\tPAYMENT\t03/05/2004\tAccounts Receivable\t@INSCO\t-80.00\tCHECK\t\r\nENDTRNS\r\n");
  EXPECT_EQ(st.settings.UserData[48], out.path() + "@T 8 @D 12");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}

// Reads an IIF file as its public description has it: "!" rows name the columns of the row
// kind that follows; TRNS and its SPL rows up to ENDTRNS form one transaction whose AMOUNT
// fields add up to zero.
struct IifCheck {
  int transactions = 0;
  std::string fault;
};
IifCheck ReadIif(const std::string& bytes) {
  IifCheck r;
  std::map<std::string, size_t> columns;
  std::istringstream in(bytes);
  std::string line;
  double balance = 0;
  bool open = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.back() != '\r') return {0, "line without CR LF"};
    line.pop_back();
    std::vector<std::string> f;
    std::stringstream ls(line);
    std::string field;
    while (std::getline(ls, field, '\t')) f.push_back(field);
    if (!line.empty() && line.back() == '\t') f.push_back("");
    if (f[0][0] == '!') {
      columns[f[0].substr(1)] = f.size();
      continue;
    }
    if (!columns.count(f[0])) return {0, "row kind without header: " + f[0]};
    if (f.size() != columns[f[0]]) return {0, "field count of " + f[0]};
    if (f[0] == "TRNS" || f[0] == "SPL") {
      if (f[0] == "TRNS") {
        if (open) return {0, "TRNS inside a transaction"};
        open = true;
        balance = 0;
      }
      std::string amount = f[6];
      amount.erase(std::remove(amount.begin(), amount.end(), ','), amount.end());
      balance += std::strtod(amount.c_str(), nullptr);
    } else if (f[0] == "ENDTRNS") {
      if (!open || std::abs(balance) > 0.001) return {0, "unbalanced transaction"};
      open = false;
      ++r.transactions;
    }
  }
  if (open) r.fault = "transaction without ENDTRNS";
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
  EXPECT_NE(Qif(folder).find("T1,234,590.50\r\n"), std::string::npos);
}

TEST_F(ExportTest, QifReadsBackThroughAFinanceLibrary) {
  if (std::system("perl -MFinance::QIF -e 1 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "perl with Finance::QIF (Debian libfinance-qif-perl) is not installed";
  st.settings.UserData[48] = "Y";
  Checks(kThree);
  ASSERT_TRUE(Save(2).save.io);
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
    EXPECT_EQ(st.settings.UserData[48], c.written ? folder + "@T 2 @D 2" : c.line) << c.line;
    EXPECT_EQ(st.settings.UserDataChanged, c.written ? 1 : 0) << c.line;
  }
  EXPECT_TRUE(screen.inputsAsked.empty());
}

TEST_F(ExportTest, AnUnusableFolderIsAskedForAgainAndCancelKeepsLine48) {
  std::ofstream(folder + "plainfile") << "x";
  const std::string bad = folder + "plainfile/sub/";
  st.settings.UserData[48] = bad + "@T 40000 @D 7";
  Checks({{10, "MAPLE"}});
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
  ASSERT_EQ(::chmod((out.path() + "RAZAVURI.iif").c_str(), 0444), 0);
  Checks({{10, "MAPLE"}});
  const auto r = Save(0);
  EXPECT_TRUE(r.save.io);
  EXPECT_EQ(r.exported, deposits::ExportResult::Failed);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("was saved"), std::string::npos);
  EXPECT_EQ(st.settings.UserData[48], out.path());
  EXPECT_EQ(FileBytes(out.path() + "RAZAVURI.iif"), "old");
}

}  // namespace
