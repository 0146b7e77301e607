#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "claims/claim_fixture.h"
#include "claims/claim_form_run.h"

namespace {

using print_test::Count;

// Six service lines from row 41 (two rows each: date, code, charge, units in 3 columns,
// copay, and units in a wide box), then the three totals on row 55.
std::string ServiceTemplate() {
  // A position is row * 100 + column, so the third service line (i = 2) has r = 4500 and its
  // charge at 4525. The loop gives 18 entries and the totals 3 more.
  std::string t;
  // One entry is three lines in the order the template reader takes them: position, source, kind.
  auto add = [&](int p, int s, int k) { t += std::to_string(p) + "\r\n" + std::to_string(s) + "\r\n" + std::to_string(k) + "\r\n"; };
  for (int i = 0; i < 6; ++i) {
    const int r = (41 + 2 * i) * 100;
    add(r + 1, 0, 1000);
    add(r + 12, 0, 2000);
    add(r + 25, 0, 3000);
    add(r + 36, 0, 2001);
    add(r + 40, 0, 3001);
    add(r + 52, 0, 2001);
  }
  add(5530, 0, 4000);
  add(5545, 0, 4001);
  add(5560, 0, 4002);
  return t;
}

class ServiceLines : public claims_test::ClaimFixture {
 protected:
  void SetUp() override {
    ClaimFixture::SetUp();
    Template("CMS1500M", ServiceTemplate());
    auto& c = st.record.ClientLines;
    c[101] = "CMS1500";
    c[102] = "CMS1500";
    c[5] = "0";
    c[38] = "90834@100:45min";
    c[57] = "5";
  }
  // Claim line `line` is visit `visit` on day/month/year at time, with its money.
  void Visit(int line, int day, int month, int year, int time, double charge, double base = 0, float share = 0.2f,
             int procedure = 1) {
    auto& t = st.claimPrint.ClaimLines;
    const size_t i = static_cast<size_t>(line);
    t.ClaimLineDay[i] = std::to_string(day);
    t.ClaimLineMonth[i] = static_cast<float>(month);
    t.ClaimLineYear[i] = static_cast<int16_t>(year);
    t.ClaimLineTime[i] = static_cast<int16_t>(time);
    t.VisitIndex[i] = static_cast<int16_t>(line);
    t.VisitProcedure[i] = static_cast<int16_t>(procedure);
    // The charge and base arrays hold amounts raised by 100: a charge of 101 is stored as 201, and
    // a visit without charge as 100, not 0.
    charges[i] = static_cast<float>(charge + 100);
    // A base of 0 stands for "same as the charge", so this helper can't make a visit whose base is
    // really 0.
    bases[i] = static_cast<float>((base == 0 ? charge : base) + 100);
    shares[i] = share;
    entries[i] = "1";
    t.ClaimLineDay[i + 1] = "0";
  }
  std::string Joined(int insurer = 1) {
    std::string all;
    for (const auto& s : Print(insurer)) all += s;
    return all;
  }
  // The texts of one form (0-based), split at page ends.
  std::vector<std::string> Forms(const std::string& all) {
    std::vector<std::string> out(1);
    for (char ch : all) {
      if (ch == '\f') out.emplace_back();
      else out.back() += ch;
    }
    // Each form ends with a form feed, so the last piece is what follows the final one and is no
    // form. Text without a form feed gives an empty list.
    out.pop_back();
    return out;
  }
};

TEST_F(ServiceLines, EightVisitsGiveTwoFormsWithTheirOwnTotals) {
  // Charges run from 101 to 108, so each form's total shows which visits it added up.
  for (int i = 1; i <= 8; ++i) Visit(i, i, 3, 2013, 0, 100 + i);
  const auto forms = Forms(Joined());
  ASSERT_EQ(forms.size(), 2u);
  // "03 0" is the month and the leading zero of the day, which counts dates only while the days
  // stay below 10.
  EXPECT_EQ(Count(forms[0], "03 0"), 6);
  EXPECT_NE(forms[0].find("03 06 13"), std::string::npos);
  EXPECT_NE(forms[0].find("621.00"), std::string::npos);  // 101 + ... + 106
  EXPECT_EQ(Count(forms[1], "03 0"), 2);
  EXPECT_NE(forms[1].find("03 08 13"), std::string::npos);
  EXPECT_NE(forms[1].find("215.00"), std::string::npos);  // 107 + 108
  // The mark carries the date of the last visit printed; a visit with time 0 gets 2358 as its
  // time.
  EXPECT_EQ(st.record.ClientLines[99], "03/08/13:2358");
}

TEST_F(ServiceLines, UnbilledAndFreeVisitsAreSkipped) {
  Visit(1, 4, 3, 2013, 1400, 100);
  Visit(2, 5, 3, 2013, 0, 100, 0, 1);  // the client pays it all
  Visit(3, 6, 3, 2013, 0, 0);          // no charge
  Visit(4, 7, 3, 2013, 0, 90);
  const auto forms = Forms(Joined());
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_NE(forms[0].find("03 04 13"), std::string::npos);
  EXPECT_EQ(forms[0].find("03 05 13"), std::string::npos);
  EXPECT_EQ(forms[0].find("03 06 13"), std::string::npos);
  EXPECT_NE(forms[0].find("03 07 13"), std::string::npos);
  // 100 + 90; the charge of the visit the client pays in full would have made it 290.
  EXPECT_NE(forms[0].find("190.00"), std::string::npos);
}

// A fraction, percentage or ratio is taken of the base, not the charge: 20% of 80 is 16, where the
// charge of 100 would give 20. A fixed amount is held to the base, so 15 on a base of 10 becomes
// 10.
TEST_F(ServiceLines, CopaysOfTheClientLine) {
  struct Case {
    std::string line5;
    double base, expected;
  } cases[] = {
      {"0.2", 80, 16}, {"15", 80, 15}, {"15", 10, 10}, {"20%", 80, 16}, {"1/5", 80, 16}, {"$15", 80, 15},
  };
  for (const auto& c : cases) {
    st.record.ClientLines[5] = c.line5;
    Visit(1, 4, 3, 2013, 0, 100, c.base);
    const std::string all = Joined();
    EXPECT_DOUBLE_EQ(paid, c.expected) << c.line5;
    EXPECT_NE(all.find(claims::ClaimMoney(c.expected)), std::string::npos) << c.line5;
  }
}

// The form keeps its own total: the deposit screen's running total is not touched.
TEST_F(ServiceLines, DepositTotalIsLeftAlone) {
  st.deposits.DepositTotal = 55;
  Visit(1, 4, 3, 2013, 0, 100);
  Joined();
  EXPECT_DOUBLE_EQ(st.deposits.DepositTotal, 55);
}

// A copay column before the charge column works out its own line's copay.
TEST_F(ServiceLines, CopayColumnBeforeTheCharge) {
  Template("CMS1500M", "4101\r\n0\r\n1000\r\n4120\r\n0\r\n3001\r\n4140\r\n0\r\n3000\r\n");
  st.record.ClientLines[5] = "20%";
  Visit(1, 4, 3, 2013, 0, 100, 80);
  const std::string all = Joined();
  // Amounts end at the right of a nine-column field: 16.00 has five characters and starts at 20 +
  // 9 - 5 = 24, 100.00 has six and starts at 40 + 9 - 6 = 43.
  EXPECT_NE(all.find("[Tab( 20);[Tab( 24);16.00[Tab( 40);[Tab( 43);100.00"), std::string::npos) << all;
  EXPECT_DOUBLE_EQ(paid, 16);
}

TEST_F(ServiceLines, AskedCopays) {
  st.record.ClientLines[5] = "?";
  Visit(1, 4, 3, 2013, 0, 100);
  Visit(2, 5, 3, 2013, 0, 100);
  // The dollar sign and blank are passed over, so the answers add up to 12 + 8 = 20.
  screen.dialogAnswers = {testing_support::Typed("$ 12"), testing_support::Typed("8")};
  std::string all = Joined();
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);  // once a line
  EXPECT_EQ(screen.DialogText(0), " Client: Smith, Ann  Q Fee for this session is  100 What is the copay for this session?");
  EXPECT_DOUBLE_EQ(paid, 20);
  EXPECT_NE(all.find("12.00"), std::string::npos);

  // Copays of 0 on every line: the total is asked once.
  screen.dialogsAsked.clear();
  // "x" counts as 0 like the first answer, which leaves no copay on either line and brings up the
  // third question.
  screen.dialogAnswers = {testing_support::Typed("0"), testing_support::Typed("x"), testing_support::Typed("$30")};
  all = Joined();
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.DialogText(2),
            " Client: Smith, Ann  Q Total for these sessions is  200 What is the total copay for these sessions?");
  EXPECT_DOUBLE_EQ(paid, 30);
  // The balance: charges of 200 less the total copay of 30.
  EXPECT_NE(all.find("170.00"), std::string::npos);
}

// Both unit columns have the same kind in the template; the room up to the next column decides the
// form. The four columns from 36 take a number, where 45 minutes count as .5, and the wide box at
// 52 takes the minutes as text.
TEST_F(ServiceLines, UnitsByRoom) {
  struct Case {
    std::string fee, narrow, wide;
  } cases[] = {
      {"90834@100:45min", ".5", "45 min."},
      {"90837@100:60min", "1", "60 min."},
      {"90837@100:90min", "1.5", "90 min."},
  };
  for (const auto& c : cases) {
    st.record.ClientLines[38] = c.fee;
    Visit(1, 4, 3, 2013, 0, 100);
    const std::string all = Joined();
    const std::string narrowAt = c.narrow.size() == 1 ? "[Tab( 37);" : "[Tab( 36);";  // one character moves right
    EXPECT_NE(all.find(narrowAt + c.narrow + "[Tab( 40);"), std::string::npos) << c.fee << ": " << all;
    EXPECT_NE(all.find("[Tab( 52);" + c.wide), std::string::npos) << c.fee;
  }
}

TEST_F(ServiceLines, LastBilledMarks) {
  Visit(1, 4, 3, 2013, 1400, 100);
  Joined();
  // With a known time the mark is one minute past the visit, 1400 giving 1401.
  EXPECT_EQ(st.record.ClientLines[99], "03/04/13:1401");
  Visit(1, 4, 3, 2013, 0, 100);
  Joined(2);
  EXPECT_EQ(st.record.ClientLines[100], "03/04/13:2358");

  // The on-screen claim: its lines in ServiceLines, and "cursor" once they run out.
  st.claimPrint.PrintFromClaimForm = 1;
  // An on-screen line holds date and time in its first text, code and charge in its second.
  st.claimPrint.ServiceLines[1][1] = "3/4/2013:1015";
  st.claimPrint.ServiceLines[1][2] = "90834@120";
  const std::string all = Joined();
  EXPECT_NE(all.find("03 04 13"), std::string::npos);
  EXPECT_EQ(st.record.ClientLines[99], "cursor");
  EXPECT_TRUE(st.claimPrint.ServiceLines[1][1].empty());  // cleared when the form is done
}

TEST_F(ServiceLines, SevenOnScreenLinesGiveOneForm) {
  st.claimPrint.PrintFromClaimForm = 1;
  for (size_t i = 1; i <= 7; ++i) {
    st.claimPrint.ServiceLines[i][1] = "3/" + std::to_string(i) + "/2013";
    st.claimPrint.ServiceLines[i][2] = "90834@120";
  }
  // Unlike the eight stored visits above, which run on to a second form, a seventh on-screen line
  // is left out.
  const auto forms = Forms(Joined());
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(Count(forms[0], "03 0"), 6);
  EXPECT_EQ(forms[0].find("03 07 13"), std::string::npos);
}

TEST_F(ServiceLines, CodesFollowTheDateOfService) {
  st.clock.SetFixed(base::DateTime{2013, 6, 3, 10, 0, 0, 1});
  st.statement.EngineNoteText = "OK";
  st.settings.UserData[1] = "Ann Smith, PSYCHOLOGIST";
  st.settings.UserData[14] = "123456789";
  // The minutes outweigh the code written here: 90834 with 30 minutes prints as 90832.
  st.record.ClientLines[38] = "90834@100:30min";
  Visit(1, 4, 3, 2013, 0, 100);
  std::string all = Joined();
  // The blank after the code matters: it shows that nothing is appended, where the Medicare print
  // below has AH.
  EXPECT_NE(all.find("[Tab( 12);90832 "), std::string::npos) << all;

  st.record.ClientLines[57] = "1";  // Medicare
  all = Joined();
  EXPECT_NE(all.find("[Tab( 12);90832AH "), std::string::npos) << all;

  // A visit of 2012 keeps that year's code when billed later (the clock says 2013).
  st.record.ClientLines[38] = "90834@100:45min";
  Visit(1, 4, 12, 2012, 0, 100);
  all = Joined();
  EXPECT_NE(all.find("[Tab( 12);90806"), std::string::npos) << all;
}

TEST_F(ServiceLines, AFailedPageLeavesTheLastBilledMark) {
  st.record.ClientLines[99] = "02/01/2013:2358";
  Visit(1, 4, 3, 2013, 1400, 100);
  st.main.PrintToDisk = 1;
  auto file = std::make_shared<std::ostringstream>();
  // A stream with badbit set refuses all output, so the page fails while it is being written.
  file->setstate(std::ios::badbit);
  st.print.ClaimFile = file;
  Joined();
  // The mark must stay at the earlier date, or the visit would pass for billed though its page was
  // never written.
  EXPECT_EQ(st.record.ClientLines[99], "02/01/2013:2358");
  auto good = std::make_shared<std::ostringstream>();
  st.print.ClaimFile = good;
  // The same visit prints again on a working stream, and only now does the mark move on.
  Joined();
  EXPECT_EQ(st.record.ClientLines[99], "03/04/13:1401");
}

}  // namespace
