// The visits of a period gathered from the month files of the fixture practice: whose slots
// count, groups, cancellations and their charges, claim runs, the visit limit, and which
// months are read from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/visit_collection.h"

namespace {

using statements::StatementWork;
const std::string kSep = "\xF0";

class Collection : public statement_test::StatementFixture {
 protected:
  // "m/d proc" for each visit of the table, up to the end mark.
  static std::vector<std::string> Visits(const StatementWork& w) {
    std::vector<std::string> out;
    const auto& t = w.visits;
    for (size_t k = 1; k < statements::kVisitSlots && t.VisitDay[k] != 0; ++k)
      out.push_back(std::to_string(t.VisitMonth[k]) + "/" + std::to_string(t.VisitDay[k]) + " " +
                    std::to_string(t.VisitProcedure[k]));
    return out;
  }
  StatementWork January(const std::string& code) {
    StatementWork w = Period(code, 1, 1, 2005, 1, 31, 2005);
    statements::CollectVisits(st.Statements(), w);
    return w;
  }
};

using List = std::vector<std::string>;

// A code counts alone or followed by a blank or "/", never as the start of a longer code; a
// group slot counts for its members, by whole word in the list entry or by the member list
// of a dated change; status 1000 is no visit; claim runs leave cancellations out unless
// settings line 55 says "y".
TEST_F(Collection, WhoseSlotsAreTheClientsVisits) {
  struct Case {
    const char* code;
    const char* members;  // GroupMemberList
    int16_t claims;
    const char* line55;
    List visits;
  };
  const Case cases[] = {
      {"ABC", "", 0, "", {"1/3 1", "1/4 2", "1/5 9", "1/6 9", "1/7 3", "1/12 -1", "1/14 3"}},
      {"abc", "", 0, "", {"1/3 1", "1/4 2", "1/5 9", "1/6 9", "1/7 3", "1/12 -1", "1/14 3"}},
      {"ABCD", "", 0, "", {"1/3 1"}},
      {"ONE", "", 0, "", {"1/7 3", "1/11 1", "1/12 9", "1/14 3"}},
      {"TWO", "", 0, "", {"1/7 3", "1/11 1"}},
      {"ABC", ",GP:WED,", 0, "", {"1/3 1", "1/4 2", "1/5 9", "1/6 9", "1/7 3", "1/12 -1"}},
      {"ONE", "", 1, "", {"1/7 3", "1/11 1", "1/14 3"}},
      {"ONE", "", 1, "y", {"1/7 3", "1/11 1", "1/12 9", "1/14 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.members + " " + std::to_string(c.claims) + c.line55);
    st.statement.GroupMemberList = c.members;
    st.statement.GroupsAttendedList = ",";
    st.claimPrint.WholeFormPrint = c.claims;
    st.settings.UserData[55] = c.line55;
    const StatementWork w = January(c.code);
    EXPECT_EQ(Visits(w), c.visits);
    EXPECT_EQ(st.statement.GroupMemberList, c.members);  // put back after the scan
  }
}

// The group found by whole word is recorded once however often the client attended it.
TEST_F(Collection, GroupAttendedIsRecordedOnce) {
  January("ABC");
  EXPECT_EQ(st.statement.GroupsAttendedList, ",GP:TUES,");
}

// "/C" with 4500 is a $45 charge the client pays in full; with 9 there is no charge; a slot
// note's procedure entry runs from its separator through the next; client line 48 names the
// client's other procedure.
TEST_F(Collection, CancellationChargesEntriesAndTheOtherProcedure) {
  st.record.ClientLines[48] = "90002";
  const StatementWork w = January("ABC");
  const auto& t = w.visits;
  EXPECT_FLOAT_EQ(t.VisitFee[3], 145.0f);
  EXPECT_FLOAT_EQ(t.VisitAdjFee[3], 145.0f);
  EXPECT_FLOAT_EQ(t.VisitCopayShare[3], 1.0f);
  EXPECT_EQ(t.VisitFee[4], 0.0f);
  EXPECT_EQ(t.VisitProcedure[4], 9);
  EXPECT_EQ(t.VisitProcedure[2], 10);
  EXPECT_EQ(t.VisitEntry[6], kSep + "90837" + kSep);
  EXPECT_EQ(t.VisitTime[1], 900);
  EXPECT_EQ(t.VisitYear[1], 2005);
  EXPECT_EQ(w.VisitCursor, 8);
  EXPECT_EQ(w.LastPeriodVisit, 7);
}

// Visits before the start are dropped; all of the first day are kept; visits after the end
// in the scanned months stay after the last visit of the period.
TEST_F(Collection, PeriodBoundsAcrossShownAndOtherMonths) {
  StatementWork w = Period("ABC", 2, 1, 2005, 3, 15, 2005);
  w.ScanEndMonth = 4;
  statements::CollectVisits(st.Statements(), w);
  // March is read to the period's last day, April (the last month to scan) whole.
  EXPECT_EQ(Visits(w), (List{"2/1 1", "3/1 1", "3/15 1", "3/15 1", "4/1 1"}));
  EXPECT_EQ(w.LastPeriodVisit, 4);
  EXPECT_EQ(w.shared.WorkMonth, 2);  // the start month is put back
}

// A January start loads JAN05 into the other-month tables once for two clients of a call.
TEST_F(Collection, OtherMonthIsReadOncePerCall) {
  StatementWork w = January("ABC");
  ASSERT_EQ(Visits(w).size(), 7u);
  std::filesystem::remove(folder + "JAN05.CAL");
  w.period.PeriodStartMonth = 1;
  w.period.PeriodStartYear = 2005;
  st.statement.EngineClientCode = "ONE";
  statements::CollectVisits(st.Statements(), w);
  EXPECT_EQ(Visits(w), (List{"1/7 3", "1/11 1", "1/12 9", "1/14 3"}));
}

// The clients of one call find their visits of the other month through the slots by code
// made for the first of them, as the engine hands each client's statement what the call
// keeps: each gets what a call of its own gives, whatever client came before, and a month
// loaded afterwards is read for what it holds.
TEST_F(Collection, ClientsOfOneCallGetTheirOwnVisitsOfTheOtherMonth) {
  const std::vector<std::string> codes = {"ABC", "ABCD", "ONE", "abc", "TWO", "XYZ", "ABC"};
  std::vector<List> alone;
  for (const std::string& code : codes) alone.push_back(Visits(January(code)));
  ASSERT_EQ(alone.front().size(), 7u);
  StatementWork previous = January("TWO");
  const auto next = [&](const std::string& code, int month) {
    StatementWork w = Period(code, month, 1, 2005, month, 28, 2005);
    w.SecondGridMonth = previous.SecondGridMonth;
    w.SecondGridYear = previous.SecondGridYear;
    w.otherMonthSlots = previous.otherMonthSlots;
    statements::CollectVisits(st.Statements(), w);
    return w;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    StatementWork w = next(codes[i], 1);
    EXPECT_EQ(Visits(w), alone[i]);
    previous = std::move(w);
  }
  // February's slots of ABC replace January's in the other-month tables.
  Write("FEB05.CAL", testing_support::MonthFile(testing_support::Rec(8, 1000, "ABC") +
                                                testing_support::Rec(9, 1100, "ABC/CANC")));
  EXPECT_EQ(Visits(next("ABC", 2)), (List{"2/8 1", "2/9 9"}));
}

// More visits than the table holds: each client whose visits are cut is told, by name; the
// table keeps 209 visits and its end mark in element 210.
TEST_F(Collection, VisitLimitIsToldForEachClient) {
  std::string records;
  for (int day = 1; day <= 31; ++day)
    for (int row = 0; row < 16; ++row)
      records += testing_support::Rec(day, 700 + (row / 2) * 100 + (row % 2) * 30, row < 8 ? "BIG1" : "BIG2");
  Write("JAN06.CAL", testing_support::MonthFile(records));
  for (const char* code : {"BIG1", "BIG2"}) {
    StatementWork w = Period(code, 1, 1, 2006, 1, 31, 2006);
    statements::CollectVisits(st.Statements(), w);
    EXPECT_EQ(w.visits.VisitDay[209], 27);  // eight a day: the 209th is on the 27th
    EXPECT_EQ(w.visits.VisitDay[210], 0);
    EXPECT_EQ(w.VisitCursor, 210);
    EXPECT_EQ(MessagesWith(std::string(code) + ": " + statements::kTooManyVisits), 1) << code;
  }
  EXPECT_EQ(screen.messagesShown.size(), 2u);
}

}  // namespace
