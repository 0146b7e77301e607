/*
 * Checks, text for text, the prompts that BuildFieldPrompts writes into the client record, with
 * one row per line number and one column per prompt set. Build sets the term, the Canadian mode
 * and a fixed date in the frame state, then runs the builder; Client and Setting read the two
 * columns back. Several tests call Build repeatedly on the same record, so a rebuild must also
 * replace the earlier wording. Strings are compared blank for blank, because the box column and
 * the number after it have fixed places.
 */
#include "clients/field_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clients/client_record.h"
#include "frame/frame_state.h"

namespace {

using clients::kClientPromptSet;
using clients::kSettingsPromptSet;

// GoogleTest makes a new fixture object for each test, so the prompt table starts fresh and
// carries over only between Build calls inside one test.
class FieldCatalogTest : public ::testing::Test {
 protected:
  frame::FrameState st;
  clients::ClientRecordState record;
  // The date is always 31 December, so the 2012 cases run on the last day before the 2013 codes
  // are expected.
  void Build(const std::string& term, int16_t canadian, int year) {
    st.settings.ClientTerm = term;
    st.settings.CanadianMode = canadian;
    base::DateTime today;
    today.year = year;
    today.month = 12;
    today.day = 31;
    st.clock.SetFixed(today);
    int work = 0;
    clients::BuildFieldPrompts(st, record, work);
  }
  const std::string& Client(int line) const { return record.FieldPrompts[static_cast<size_t>(line)][kClientPromptSet]; }
  const std::string& Setting(int line) const {
    return record.FieldPrompts[static_cast<size_t>(line)][kSettingsPromptSet];
  }
};

TEST_F(FieldCatalogTest, TermIsSplicedWithNothingAdded) {
  Build("Patient", 0, 2013);
  EXPECT_EQ(Client(1), "       1. Patient's or resp. party's name");
  EXPECT_EQ(Client(79), "       79. Identifying info about Patient");
  EXPECT_EQ(Client(89), "8      89. Patient Status: 1=Single, 2=Married, 3=Other");
  // A rebuild after a user switch follows the new term.
  Build("Client", 0, 2013);
  EXPECT_EQ(Client(1), "       1. Client's or resp. party's name");
  EXPECT_EQ(Client(2), "5      2. Client's Street address");
}

TEST_F(FieldCatalogTest, ProcedureCodesFollowTheYearAndThePrefixFollowsCanadianMode) {
  struct Case {
    int year;
    int16_t canadian;
    std::string line38, line44, settings27, settings32;
  };
  const std::vector<Case> cases = {
      {2012, 0, "24f    38. Fee for C.P.T. 90806 [Ind Psychotherapy (45 mi.)]",
       "24f    44. Fee for C.P.T. 90801 [Diagnostic Intrvw]", "24f    27.  Fee for C.P.T. 90806 (45 mi. indiv.)",
       "24f    32.  Fee for C.P.T. 90818 (Hosp.)"},
      {2012, 1, "24f    38. Fee for 90806 [Ind Psychotherapy (45 mi.)]", "24f    44. Fee for 90801 [Diagnostic Intrvw]",
       "24f    27.  Fee for 90806 (45 mi. indiv.)", "24f    32.  Fee for 90818 (Hosp.)"},
      {2013, 0, "24f    38. Fee for C.P.T. 90834 [Ind Psychotherapy (45 mi.)]",
       "24f    44. Fee for C.P.T. 90791 [Diagnostic Intrvw]", "24f    27.  Fee for C.P.T. 90834 (45 mi. indiv.)",
       "24f    32.  Fee for C.P.T. 90834 (Hosp.)"},
      {2013, 1, "24f    38. Fee for 90834 [Ind Psychotherapy (45 mi.)]", "24f    44. Fee for 90791 [Diagnostic Intrvw]",
       "24f    27.  Fee for 90834 (45 mi. indiv.)", "24f    32.  Fee for 90834 (Hosp.)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + (c.canadian ? " Canadian" : ""));
    Build("Client", c.canadian, c.year);
    EXPECT_EQ(Client(38), c.line38);
    EXPECT_EQ(Client(44), c.line44);
    EXPECT_EQ(Setting(27), c.settings27);
    EXPECT_EQ(Setting(32), c.settings32);
    // Built from parts here: 2012 with mode 0 gives "24f    40. Fee for C.P.T. 90804 [Ind
    // Psychotherapy (30 mi.)]".
    EXPECT_EQ(Client(40), std::string("24f    40. Fee for ") + (c.canadian ? "" : "C.P.T. ") +
                              (c.year > 2012 ? "90832" : "90804") + " [Ind Psychotherapy (30 mi.)]");
  }
}

TEST_F(FieldCatalogTest, FixedCharacterPositionsHold) {
  // Both modes run because the C.P.T. prefix has to come after "for " without moving it: seven box
  // characters, "38. " and "Fee " fill characters 1 to 15.
  for (int16_t canadian : {0, 1}) {
    Build("Client", canadian, 2013);
    // Characters 16 to 19 of the client fee entries read "for ", except line 47.
    for (int line : {38, 39, 40, 41, 42, 43, 44, 45, 46, 48}) EXPECT_EQ(Client(line).substr(15, 4), "for ") << line;
    EXPECT_NE(Client(47).substr(15, 4), "for ");
    // Procedure names between the square brackets.
    EXPECT_EQ(Client(46).substr(Client(46).find('[')), "[Late Canc/Missed Appt.]");
  }
  // The box column is characters 1 to 7.
  EXPECT_EQ(Client(12).substr(0, 7), "10d alt");
  EXPECT_EQ(Client(74).substr(0, 7), "    alt");
  // The seven box characters are full here, so the number 110 follows with no blank between.
  EXPECT_EQ(Client(110).substr(0, 10), "33b\\33b110");
  EXPECT_EQ(Client(27).substr(0, 7), "6\\6    ");
  EXPECT_EQ(Setting(53).substr(0, 7), "12  13 ");
  EXPECT_EQ(Client(5), "       5. Copay: (as $ amt., %, fraction, or \"?\") plus \"+\" deductible: ");
  EXPECT_EQ(std::count(Client(5).begin(), Client(5).end(), '"'), 4);
  EXPECT_EQ(Client(70), "       70. ");
  EXPECT_EQ(Client(78), "16       - to (mm/dd/yyyy)");
  EXPECT_EQ(Setting(1), "33     1.  Therapist's Name {font size + font name}");
  EXPECT_EQ(Setting(71), "       71.  Number of minutes between each calendar appointment slot");
}

TEST_F(FieldCatalogTest, UnlistedLinesAreLeftAsTheyWere) {
  auto& fp = record.FieldPrompts;
  // Asserted, not merely expected, because the direct indexing below relies on rows 0 to 132.
  ASSERT_EQ(fp.size(), 133u);
  fp[113][kClientPromptSet] = "kept";
  fp[72][kSettingsPromptSet] = "kept too";
  Build("Client", 0, 2013);
  EXPECT_EQ(Client(113), "kept");
  EXPECT_EQ(Setting(72), "kept too");
  for (int line : {0, 111, 112, 114, 115, 116, 119, 125, 132}) EXPECT_EQ(Client(line), "") << line;
  for (int line : {0, 73, 100, 132}) EXPECT_EQ(Setting(line), "") << line;
  // Every listed entry has its number right after the box column.
  for (int line = 1; line <= 118; ++line) {
    if (line >= 111 && line <= 116) continue;
    if (line == 78 || line == 81 || line == 83) continue;  // continuation lines
    EXPECT_EQ(Client(line).substr(7, std::to_string(line).size() + 1), std::to_string(line) + ".") << line;
  }
  for (int line = 1; line <= 71; ++line)
    EXPECT_EQ(Setting(line).substr(7, std::to_string(line).size() + 1), std::to_string(line) + ".") << line;
}

}  // namespace
