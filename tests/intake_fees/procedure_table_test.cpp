/*
 * Checks the table of procedure codes and fees, the lookup in it by text or by number, and the
 * choice of a client's default procedure. The table is built from the year, the settings and the
 * client's lines, and is kept as one string in the settings. The lookup tests change those lines
 * and call ProcedureLookup without a rebuild of their own, and they still expect the new values.
 */
#include "intake_fees/procedure_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_state.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client record and the fees.
struct TestState : frame::FrameState {
  clients::ClientRecordState record;
  intake_fees::FeeState fees;
};

using intake_fees::PartSeparator;

class ProcedureTable : public ::testing::Test {
 protected:
  TestState st;
  void SetUp() override { Today(2013, 6, 1); }
  void Today(int year, int month, int day) { st.clock.SetFixed({year, month, day, 9, 0, 0, 1}); }
  std::string TableNow() {
    intake_fees::RebuildProcedureTable(st, st.fees, st.record.ClientLines);
    return st.settings.ProcedureFeeTable;
  }
  struct Found {
    std::string head, fee;
    int procedure;
  };
  // The start values "x", "unset" and 0 reveal a result that the lookup did not write.
  Found ByText(std::string text) {
    Found f{"", "unset", 0};
    f.head = "x";
    intake_fees::ProcedureLookup(st, st.fees, st.record.ClientLines, text, f.head, f.procedure, f.fee);
    return f;
  }
  // With an empty text, a procedure number other than 0 asks for that procedure's head. The fee is
  // left alone in that direction, which is checked on each call.
  std::string ByNumber(int n) {
    std::string text, head, fee = "unset";
    int procedure = n;
    intake_fees::ProcedureLookup(st, st.fees, st.record.ClientLines, text, head, procedure, fee);
    EXPECT_EQ(fee, "unset");
    return head;
  }
};

TEST_F(ProcedureTable, CodesFollowTodaysYearNotTheVisits) {
  struct Case {
    int year, month, day;
    std::string first;
  };
  // An entry reads code@fee^number~ after a blank. With no client fee the first one is exactly the
  // ten characters compared.
  for (const Case& c : {Case{2012, 12, 31, " 90806@^1~"}, Case{2013, 1, 1, " 90834@^1~"}}) {
    Today(c.year, c.month, c.day);
    EXPECT_EQ(TableNow().substr(0, 10), c.first) << c.year;
  }
  // A visit of 2012 priced in 2013 keeps the codes of its own year.
  st.fees.CodeYearOfVisit = 2012;
  // The clock still stands in 2013 from the last case, so the older code can only come from
  // CodeYearOfVisit.
  EXPECT_EQ(TableNow().substr(0, 10), " 90806@^1~");
}

TEST_F(ProcedureTable, NoClientLoadedLeavesEveryFeeEmpty) {
  const std::string t = TableNow();
  for (int n = 1; n <= 16; ++n) {
    // Nothing between "@" and "^" means no fee. The marks on both sides keep 1 from matching 11.
    const std::string tail = "@^" + std::to_string(n) + "~";
    EXPECT_NE(t.find(tail), std::string::npos) << n;
  }
  EXPECT_EQ(t.back(), ' ');
}

TEST_F(ProcedureTable, LookupByText) {
  st.record.ClientLines[38] = "80>60";
  st.record.ClientLines[43] = "95";
  st.record.ClientLines[40] = "55";
  // A known code takes the client's fee even when another was typed: "90834@99" gives 80>60. An
  // unknown code keeps the typed fee, or gets "?" without one. Part of a code, such as "834", does
  // not match.
  struct Case {
    const char* text;
    int procedure;
    std::string head, fee;
  };
  const std::vector<Case> cases = {
      // The search stops at the first match: item 1, never item 6, which reads the same.
      {"90834", 1, "90834", "@80>60"},
      {"834", -1, "834", "?"},
      {"5@5", -1, "5", "@5"},
      {"12345@75", -1, "12345", "@75"},
      {"90832 Ind Psychotherapy", 3, "90832 Ind Psychotherapy", "@55"},
      {"90834@99", 1, "90834", "@80>60"},
      {"", -1, "", "?"},
  };
  for (const Case& c : cases) {
    const Found f = ByText(c.text);
    EXPECT_EQ(f.procedure, c.procedure) << c.text;
    EXPECT_EQ(f.head, c.head) << c.text;
    EXPECT_EQ(f.fee, c.fee) << c.text;
  }
}

TEST_F(ProcedureTable, ClaimFieldsAfterTheSeparatorAreNotAFee) {
  const Found f = ByText("99999" + PartSeparator + "@12");
  EXPECT_EQ(f.procedure, -1);
  EXPECT_EQ(f.head, "99999");
  EXPECT_EQ(f.fee, "?");
}

TEST_F(ProcedureTable, UserProcedureByTextAndByNumber) {
  st.settings.UserData[60] = "Group therapy@60";
  // The client's 55 goes before the 60 in the settings.
  st.record.ClientLines[112] = "55";
  const Found f = ByText("Group therapy");
  EXPECT_EQ(f.procedure, 12);
  EXPECT_EQ(f.fee, "@55");
  EXPECT_EQ(ByNumber(12), "GROUP THERAPY");
}

TEST_F(ProcedureTable, LookupByNumber) {
  st.record.ClientLines[47] = "Couples check-in";
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "90834"}, {6, "90834"}, {7, "90791"}, {8, "99080"}, {9, "99049"}, {10, "COUPLES CHECK-IN"}, {16, ""}, {17, ""}};
  for (const auto& [n, head] : cases) EXPECT_EQ(ByNumber(n), head) << n;
}

TEST_F(ProcedureTable, DefaultProcedure) {
  struct Case {
    std::vector<int> marked;
    int16_t want;
  };
  const std::vector<Case> cases = {
      {{}, 1}, {{27, 61}, 13}, {{28, 61}, 2}, {{37}, 10}, {{36}, 10}, {{64}, 16}, {{30, 33}, 4}, {{27}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines(91, "60");
    for (int n : c.marked) lines[static_cast<size_t>(n)] += "*";
    int16_t procedure = -5;
    intake_fees::FindDefaultProcedure(lines, procedure);
    EXPECT_EQ(procedure, c.want) << ::testing::PrintToString(c.marked);
  }
}

}  // namespace
