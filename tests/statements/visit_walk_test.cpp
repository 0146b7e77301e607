// Walking the visit table: where the walk starts and ends, what claim runs leave out, the fee
// the user typed kept in the entry, and the repeat pass from the caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_fixture.h"
#include "statements/visit_collection.h"
#include "statements/visit_walk.h"
#include "support/scripted_screen.h"

namespace {

using statements::StatementWork;

struct Visit {
  int month, day, time, procedure;
  std::string entry;
  float fee = 0;  // the fee cache (100 + fee; 0 = not priced)
};

class Walk : public statement_test::StatementFixture {
 protected:
  void SetUp() override {
    StatementFixture::SetUp();
    auto& L = st.record.ClientLines;
    L[5] = "0.2";
    L[38] = "$90>70";
    L[39] = "$80";
    L[46] = "$40";
    st.appointmentEdit.FeeAskDone = 1;
  }
  // A period of March 2005 from 3/15 at 14:00 over these visits (end mark after them).
  StatementWork Table(const std::vector<Visit>& visits) {
    StatementWork w = Period("ABC", 3, 15, 2005, 3, 31, 2005);
    w.period.PeriodStartTime = 1400;
    int k = 1;
    for (const Visit& v : visits) {
      const auto K = static_cast<size_t>(k++);
      w.visits.VisitMonth[K] = static_cast<int16_t>(v.month);
      w.visits.VisitDay[K] = static_cast<int16_t>(v.day);
      w.visits.VisitYear[K] = 2005;
      w.visits.VisitTime[K] = static_cast<int16_t>(v.time);
      w.visits.VisitProcedure[K] = static_cast<int16_t>(v.procedure);
      w.visits.VisitEntry[K] = v.entry;
      w.visits.VisitFee[K] = w.visits.VisitAdjFee[K] = v.fee;
    }
    return w;
  }
  // The visits handed out as "m/d hhmm fee/adjusted".
  std::vector<std::string> WalkAll(StatementWork& w) {
    std::vector<std::string> out;
    w.VisitCursor = 1;
    for (int guard = 0; guard < 20; ++guard) {
      statements::NextVisit(st.Statements(), w);
      if (w.current.CurrentDayText == "0") break;
      out.push_back(std::to_string(w.current.CurrentMonth) + "/" + base::LTrim(w.current.CurrentDayText) + " " +
                    std::to_string(w.current.CurrentTime) + " " + base::StrNumNoBlank(w.current.CurrentFee) + "/" +
                    base::StrNumNoBlank(w.current.CurrentAdjFee));
    }
    return out;
  }
  std::vector<int> Index(const StatementWork& w) const {
    return std::vector<int>(w.visits.VisitIndex.begin() + 1, w.visits.VisitIndex.begin() + 1 + w.visits.VisitIndexCount);
  }
};

using List = std::vector<std::string>;

// A visit at the start time is handed out, one earlier that day is not; the first visit after
// the end ends the walk and becomes the end mark; charged cancellations and visits without a
// fee stay off claim forms.
TEST_F(Walk, WhatTheWalkHandsOut) {
  struct Case {
    int16_t claims;
    List out;
    std::vector<int> index;
    int16_t zeroFeeSkipped;
  };
  const std::vector<Visit> visits = {{3, 14, 1500, 1, ""}, {3, 15, 1330, 1, ""}, {3, 15, 1400, 1, ""},
                                     {3, 20, 900, 9, "", 145},  {3, 22, 900, 17, ""}, {3, 25, 900, 2, ""},
                                     {4, 1, 900, 1, ""},        {4, 2, 900, 1, ""}};
  const Case cases[] = {
      {0, {"3/15 1400 90/70", "3/20 900 45/45", "3/22 900 0/0", "3/25 900 80/80"}, {3, 4, 5, 6, 7}, 0},
      {1, {"3/15 1400 90/70", "3/25 900 80/80"}, {3, 6, 7}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claims);
    st.claimPrint.WholeFormPrint = c.claims;
    StatementWork w = Table(visits);
    EXPECT_EQ(WalkAll(w), c.out);
    EXPECT_EQ(Index(w), c.index);
    EXPECT_EQ(w.current.ZeroFeeSkipped, c.zeroFeeSkipped);
    EXPECT_EQ(w.visits.VisitDay[7], 0);  // April 1 is the end mark now
    EXPECT_EQ(w.visits.VisitDay[8], 2);
    EXPECT_EQ(w.LastPeriodVisit, 6);
    // A later walk stops at the same place without the dates.
    w.PeriodEndMonth = 12;
    EXPECT_EQ(WalkAll(w).size(), c.out.size());
  }
}

// The first pass prices, keeps the share and records the order; the repeat pass takes the
// cached fees and share and records nothing.
TEST_F(Walk, RepeatPassTakesTheCaches) {
  StatementWork w = Table({{3, 16, 900, 1, ""}});
  EXPECT_EQ(WalkAll(w), List{"3/16 900 90/70"});
  EXPECT_FLOAT_EQ(w.visits.VisitCopayShare[1], 0.2f);
  EXPECT_FLOAT_EQ(w.visits.VisitFee[1], 190.0f);
  st.record.ClientLines[5] = "0.5";
  st.record.ClientLines[38] = "$10";
  w.FeePass = 2;
  w.visits.VisitIndexCount = 0;
  EXPECT_EQ(WalkAll(w), List{"3/16 900 90/70"});
  EXPECT_DOUBLE_EQ(w.current.CurrentCopayShare, static_cast<double>(0.2f));
  EXPECT_EQ(w.visits.VisitIndexCount, 0);
}

// A fee the user types for a visit whose entry holds none is written into the entry.
TEST_F(Walk, TypedFeeIsKeptInTheEntry) {
  st.appointmentEdit.FeeAskDone = 0;
  screen.dialogAnswers.push_back(testing_support::Typed("80>64"));
  const std::string sep = "\xF0", entry = sep + "90837" + sep;
  StatementWork w = Table({{3, 16, 900, -1, entry}});
  WalkAll(w);
  EXPECT_EQ(w.visits.VisitEntry[1], entry + "@ 80> 64" + sep);
  EXPECT_DOUBLE_EQ(w.current.CurrentAdjFee, 64);
}

// The collection and the walk together: the March visits of the fixture from 3/15 at 14:00.
TEST_F(Walk, CollectedTableWalksFromTheStartTime) {
  StatementWork w = Period("ABC", 3, 15, 2005, 3, 15, 2005);
  w.period.PeriodStartTime = 1400;
  statements::CollectVisits(st.Statements(), w);
  EXPECT_EQ(WalkAll(w), List{"3/15 1400 90/70"});
  EXPECT_EQ(w.current.CurrentDayText, "0");
}

}  // namespace
