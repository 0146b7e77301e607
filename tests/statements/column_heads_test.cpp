// The classic statement's column heads: the four column cases, the gaps of the screen lines,
// the service-description head and the printed head line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "printing/print_parts.h"
#include "statements/column_heads.h"
#include "support/app_fixture.h"

namespace {

// Columns are worked out for a left indent of 8. The tap collects the text sent to the printer, so
// a head line can be compared as one string.
class Columns : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.record.ClientLines.assign(190, "");
    st.tables.CrText = "\r";
    // Any test that needs the service-description head sets this line itself; "N" gives the plain
    // head of 10 characters.
    st.settings.UserData[24] = "N";
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
  }
  std::vector<std::string> sent;
};

TEST_F(Columns, FourColumnCases) {
  struct Case {
    const char* fee;    // client line 38
    const char* copay;  // client line 5
    int proc, fee1, adj, copayCol, mode, dateGap, procGap, adjGap, copayGap;
  };
  // The gaps are the blanks between heads on a screen line. In the first row DATE and its blank
  // end at 8 + 5 = 13, so procedure column 30 leaves 17, and 65 - 30 - 10 leaves 25. The fee heads
  // are 7 wide: in the third row 55 - 44 - 7 gives 4. Where fee and copay share column 65, the
  // copay gap is -7.
  const Case cases[] = {
      {"$90", "1", 30, 65, 65, 65, 1, 17, 25, 0, -7},
      {"$90", "0.2", 23, 51, 66, 66, 3, 10, 18, 0, 8},
      {"$90>70", "1", 19, 44, 55, 65, 2, 6, 15, 4, 3},
      {"$90>70", "0.2", 19, 44, 55, 65, 3, 6, 15, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fee) + " " + c.copay);
    st.record.ClientLines[38] = c.fee;
    st.record.ClientLines[5] = c.copay;
    const double share = base::Val(c.copay);
    const statements::ColumnLayout l = statements::WorkOutColumns(st, st.record, st.claimPrint, 8, share, c.copay, "");
    EXPECT_EQ(l.ProcColumn, c.proc);
    EXPECT_EQ(l.FeeColumn, c.fee1);
    EXPECT_EQ(l.AdjFeeColumn, c.adj);
    EXPECT_EQ(l.CopayColumn, c.copayCol);
    EXPECT_EQ(l.FeeColumnMode, c.mode);
    EXPECT_EQ(l.DateGap, c.dateGap);
    EXPECT_EQ(l.ProcGap, c.procGap);
    EXPECT_EQ(l.AdjFeeGap, c.adjGap);
    EXPECT_EQ(l.CopayGap, c.copayGap);
  }
}

// A primary insurer alone brings the copay column; an adjusted fee among the user procedures
// brings the two fee heads at I + 37 and I + 48.
TEST_F(Columns, HeadLine) {
  st.record.ClientLines[5] = "1";
  st.record.ClientLines[29] = "@BCBS";
  st.record.ClientLines[113] = "$50>40";
  const statements::ColumnLayout l = statements::WorkOutColumns(st, st.record, st.claimPrint, 8, 1, "1", "");
  statements::PrintColumnHeads(st.PrintParts(), l, 8, true, "");
  // Tab positions count from 1, so each is one more than its column: indent 8 prints at 9 and fee
  // column 44 at 45.
  EXPECT_EQ(sent, std::vector<std::string>{"[Tab( 9);DATE [Tab( 20); PROCEDURE[Tab( 45);FEE    [Tab( 56);ADJ FEE"
                                           "[Tab( 66);COPAY\r"});
  sent.clear();
  // With false, one sentence replaces the heads, starting at the same indent and ending in the
  // period text passed in.
  statements::PrintColumnHeads(st.PrintParts(), l, 8, false, "from 04/01/05 through 4/30/05.");
  EXPECT_EQ(sent, std::vector<std::string>{"[Tab( 9);No services provided from 04/01/05 through 4/30/05.\r"});
}

TEST_F(Columns, ServiceDescriptionHead) {
  for (const auto& [prefix, head] : {std::pair<std::string, std::string>{"", "SERVICE DESCRIPTION   "},
                                     {"C.P.T. ", "C.P.T. SERVICE DESCRPT"}}) {
    st.settings.UserData[24] = "  y";
    EXPECT_EQ(statements::WorkOutColumns(st, st.record, st.claimPrint, 8, 1, "1", prefix).ProcedureHead, head);
    // Both heads have the same width, so the prefix does not shift the columns behind it;
    // DESCRIPTION is shortened to make room.
    EXPECT_EQ(head.size(), 22u);
    // The setting itself is rewritten, trimmed and in capitals, which is why the loop sets "  y"
    // afresh each time.
    EXPECT_EQ(st.settings.UserData[24], "Y");
  }
  // The setting is still "Y" here, so this shows that a whole-form print overrides it with the
  // plain head.
  st.claimPrint.WholeFormPrint = 1;
  EXPECT_EQ(statements::WorkOutColumns(st, st.record, st.claimPrint, 8, 1, "1", "").ProcedureHead, " PROCEDURE");
}

}  // namespace
