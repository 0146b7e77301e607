/*
 * Runs PrepareClientRecord over client and insurer records and checks the lines it fills, clears
 * or keeps. The list, the practice settings and an insurer file on disk supply the values; the
 * command decides whether the record lies in ClientLines or in the working copy EditLines. The
 * large table covers the commands and the rules for single lines, and two smaller tests cover the
 * insurer's working copy and the insurer header read from disk. The rows of a test share one
 * state, so what a row depends on is set anew before its call.
 */
#include "clients/client_record_prepare.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using clients::kClientFileLines;
using Lines = std::map<int, std::string>;

class PrepareClientRecordTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    clients::LoadClientListLines(st, st.clients,
        {"Smith, John 555-1234, 555-9876", "SMITJ", "@BLUE CROSS, 800-555-0100",
         "@BLUEC"});
    // The insurer's header, scrambled as at security level 2.
    // A whole insurer file (13 lines) without allowable fees, so no fee question comes.
    std::vector<std::string> header = {"Blue Cross", "PO Box 9", "Albany, NY 12201", "", "", "", "", "", "", "",
                                       "", "ID1", "end"};
    // The rows expect "PO Box 9" and the city in plain text, so the header must be unscrambled on
    // its way into the record.
    for (auto& line : header) frame::EncryptLine(2, line);
    ASSERT_TRUE(platform::WriteTextLines(temp.path() + "@BLUEC.pat", header));
  }
};

// Maps go from line number to text, so a row names just the lines it cares about; those left out
// of the record before the call are empty.
struct PrepCase {
  const char* what;
  std::string command;
  std::string file;  // CurrentClientFile
  Lines lines;       // the record before (ClientLines, or EditLines for "2" and "4")
  Lines settings;    // settings lines that differ from the practice below
  // 1 after a full preparation, 0 for an insurer's record and for the reduced path.
  int16_t wantPrepared;
  Lines want;        // lines of the record after
};

const Lines kPractice = {
    {1, "Dr. Ann Lee"}, {4, "1 Main St"}, {5, "Boston, MA 02110"}, {7, "2 Side St{Arial}"}, {8, "Salem, MA 01970"},
    {27, "90"}, {28, "75"}, {39, "cms1500"}, {41, "NPI123"}, {46, "18*"}, {47, "1.5"}, {53, "Y"}, {55, "N"},
    {59, "Group@55"}, {60, "Testing"}, {65, "Thank you"}, {66, "Overdue"}, {68, "11"}, {69, "NY practice"}};

// A record that is past its first preparation: a name, a balance line 19 and dates.
Lines Named(Lines extra) {
  Lines l = {{1, "John Smith"}, {11, "04/30/10"}, {14, "Smith, John "}, {16, "04/30/10"}, {17, "H"}, {19, "0"}};
  for (auto& [n, v] : extra) l[n] = v;
  return l;
}

TEST_F(PrepareClientRecordTest, CasesAcrossTheCommands) {
  const std::vector<PrepCase> cases = {
      {"an insurer's record is left alone", "1", "@BLUEC.pat", {{12, "Misc. #1"}}, {}, 0, {{12, "Misc. #1"}, {74, ""}}},
      {"command 3 with fees takes the reduced path", "3", "SMITJ.pat",
       {{12, "Misc. #1"}, {13, "9 Misc"}, {38, "80"}, {3, "Boston, MA 02110"}, {74, "Misc. #3"}}, {}, 0,
       {{12, ""}, {13, "NY"}, {38, "80"}, {39, ""}, {66, ""}, {15, ""}, {1, "John Smith"}, {14, "Smith, John "},
        {22, "555-1234"}, {23, "555-9876"}, {86, "Boston"}, {87, "MA"}, {88, "02110"}, {74, "Misc. #3"},
        {75, "Misc. #4"}}},
      {"command 4 works on the working copy", "4", "SMITJ.pat", {{39, "60"}, {13, "Misc. #2"}}, {}, 0,
       {{13, "NY"}, {38, ""}, {39, "60"}, {22, "555-1234"}, {75, "Misc. #4"}}},
      {"command 2 fills the working copy", "2", "SMITJ.pat", Named({}), {}, 1,
       {{38, "90"}, {39, "75"}, {111, "55"}, {112, "Testing"}, {66, "N"}, {5, "1"}}},
      {"a header with no dates keeps name, street and city", "3", "SMITJ.pat",
       {{1, "John Smith"}, {2, "1 Elm"}, {3, "Salem, MA 01970"}, {4, "Mr."}, {20, "old"}, {29, " @BLUEC"}}, {}, 1,
       {{1, "John Smith"}, {2, "1 Elm"}, {3, "Salem, MA 01970"}, {4, ""}, {20, ""}, {29, "@BLUEC"},
        {30, "PO Box 9"}, {31, "Albany, NY 12201"}, {17, "H"}, {15, "0"}, {11, ""}}},
      {"a header with line 17 at 0 keeps lines 1 to 18", "3", "SMITJ.pat",
       {{11, "04/30/10"}, {17, "0"}, {18, "5"}, {19, "x"}, {20, "old"}, {23, ""}}, {}, 1,
       {{11, "04/30/10"}, {18, "5"}, {19, "0"}, {20, ""}, {17, "H"}}},
      {"a work phone keeps lines 1 to 23", "3", "SMITJ.pat",
       {{11, "04/30/10"}, {17, "0"}, {19, "x"}, {20, "20"}, {23, "555-0000"}, {24, "old"}}, {}, 1,
       {{20, "20"}, {23, "555-0000"}, {24, ""}, {19, "x"}}},
      {"a second insured joined by a backslash", "1", "SMITJ.pat", Named({{32, "Ann Smith\\John Smith"}}), {}, 1,
       {{66, "Y"}}},
      {"a backslash at the end is no second insured", "1", "SMITJ.pat", Named({{32, "Ann Smith\\"}}), {}, 1,
       {{66, "N"}}},
      {"no backslash keeps what line 66 held", "1", "SMITJ.pat", Named({{32, "Ann Smith"}, {66, "2"}}), {}, 1,
       {{66, "2"}}},
      {"release texts without a colon", "1", "SMITJ.pat", Named({}), {{53, "Y"}}, 1,
       {{54, "Signature on file"}, {58, "Signature on file"}}},
      {"release texts with one colon", "1", "SMITJ.pat", Named({}), {{53, "Y:On file 2010"}}, 1,
       {{54, "On file 2010"}, {58, "On file 2010"}}},
      {"release texts with two colons", "1", "SMITJ.pat", Named({{58, "kept"}}), {{53, "Y:Release:Auth"}}, 1,
       {{54, "Release"}, {58, "kept"}}},
      {"authorisation after the second colon", "1", "SMITJ.pat", Named({}), {{53, "Y:Release:Auth"}}, 1,
       {{54, "Release"}, {58, "Auth"}}},
      {"place-of-service I.D. gets its slash", "1", "SMITJ.pat", Named({}), {{41, "NPI123"}}, 1, {{109, "NPI123/"}}},
      {"a place-of-service I.D. with a slash is taken as it is", "1", "SMITJ.pat", Named({}), {{41, "12/34"}}, 1,
       {{109, "12/34"}}},
      {"interest days lose their star", "1", "SMITJ.pat", Named({}), {{46, "18*"}}, 1,
       {{71, "18"}, {72, "1.5"}, {34, "none"}, {101, "CMS1500"}, {102, "CMS1500"}, {117, "Thank you"},
        {118, "Overdue"}, {52, "11"}, {49, "0"}, {63, "N"}, {6, "N"}, {10, "1"}}},
      {"month number 5 becomes the first of the shown year", "1", "SMITJ.pat", Named({{11, "5"}}), {}, 1,
       {{11, "05/01/2007"}, {12, ""}, {13, "NY"}, {26, "05/02/2007       A"}}},
      {"month, day and year in lines 11 to 13", "1", "SMITJ.pat", Named({{11, "12"}, {12, "3"}, {13, "99"}}), {}, 1,
       {{11, "12/03/99"}, {12, ""}, {13, "NY"}}},
      {"an empty line 11 stays empty", "1", "SMITJ.pat", Named({{11, ""}}), {}, 1, {{11, ""}, {12, ""}}},
      {"a font in front of the provider", "1", "SMITJ.pat", Named({}), {{1, "{Arial 10}Dr. Ann Lee"}}, 1,
       {{96, "Dr. Ann Lee(office)"}, {97, "1 Main St"}, {98, "Boston, MA 02110"}}},
      {"a font behind the provider keeps its blank", "1", "SMITJ.pat", Named({{10, "2"}}),
       {{1, "Dr. Ann Lee {Arial 10}"}}, 1, {{96, "Dr. Ann Lee (office)"}, {97, "2 Side St"}, {98, "Salem, MA 01970"}}},
      {"an unlisted client keeps street and city in the free fields", "1", "ZZZ.pat",
       Named({{1, "Ann Zed"}, {2, "1 Elm"}, {3, "Salem, MA 01970"}}), {}, 1,
       {{74, "1 Elm"}, {75, "Salem, MA 01970"}, {22, ""}}},
      {"a listed client gets the placeholders", "1", "SMITJ.pat", Named({{2, "1 Elm"}, {3, "Salem, MA 01970"}}), {}, 1,
       {{74, "Misc. #3"}, {75, "Misc. #4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the record of messages, inputs and dialogs, so that the checks at the end of the row
    // see this row alone.
    screen = {};
    st.settings.UserData.assign(91, "");
    for (const auto& [n, v] : kPractice) st.settings.UserData[n] = v;
    for (const auto& [n, v] : c.settings) st.settings.UserData[n] = v;
    st.main.ShownMonth = 5;
    st.main.ShownYear = 2007;
    st.grid.GridDayOffset = 0;
    st.statement.EngineClientCode.clear();
    st.intake.NewClientFields.assign(34, "");
    st.clients.CurrentClientFile = c.file;
    const bool working = c.command == "2" || c.command == "4";
    // Lines count from 1, so one element more than the number of lines is needed and element 0
    // stays unused.
    std::vector<std::string> before(kClientFileLines + 1);
    for (const auto& [n, v] : c.lines) before[n] = v;
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    st.editor.EditLines.assign(3002, "");
    (working ? st.editor.EditLines : st.record.ClientLines) = before;
    // The assignment above gave EditLines the size of before; this brings back the 3002 elements
    // it had.
    if (working) st.editor.EditLines.resize(3002);
    std::string command = c.command;
    // Starting at -1 keeps an untouched result apart from an expected 0.
    int16_t count = 190, prepared = -1;
    clients::PrepareClientRecord(testing_support::NameEntryPartsOf(st).Prepare(), command, count, prepared);
    EXPECT_EQ(prepared, c.wantPrepared);
    const std::vector<std::string>& rec = working ? st.editor.EditLines : st.record.ClientLines;
    for (const auto& [n, v] : c.want) EXPECT_EQ(rec[n], v) << "line " << n;
    if (working) {
      // After commands 2 and 4 the record and the working copy must agree in full, not just in the
      // lines the row names.
      for (int n = 0; n <= kClientFileLines; ++n) EXPECT_EQ(st.record.ClientLines[n], rec[n]) << "element " << n;
    }
    // An insurer's record is compared as a whole, because no line of it may change.
    if (c.file[0] == '@') {
      EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + kClientFileLines + 1), before);
    }
    EXPECT_TRUE(screen.inputsAsked.empty());
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_TRUE(screen.messagesShown.empty());
  }
}

// The two arrays start with different texts, so a copy in either direction would show. Both
// commands run on the same state, as the first must leave nothing behind.
TEST_F(PrepareClientRecordTest, InsurerWorkingCopyIsNotCopiedEitherWay) {
  st.clients.CurrentClientFile = "@BLUEC.pat";
  st.record.ClientLines[1] = "current";
  st.editor.EditLines[1] = "edited";
  for (const char* cmd : {"2", "4"}) {
    std::string command = cmd;
    int16_t count = 190, prepared = -1;
    clients::PrepareClientRecord(testing_support::NameEntryPartsOf(st).Prepare(), command, count, prepared);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(st.record.ClientLines[1], "current");
    EXPECT_EQ(st.editor.EditLines[1], "edited");
  }
}

TEST_F(PrepareClientRecordTest, InsurerHeaderGoesToTheNewClientFields) {
  struct Case {
    const char* what;
    std::string carrier;
    int wantError;
    std::string want1, want3, want30;
    size_t told;
  };
  const std::vector<Case> cases = {
      {"a listed carrier", "@BLUEC", 0, "Blue Cross", "Albany, NY 12201", "PO Box 9", 0},
      {"a carrier without a file", "@NONE", 1, "", "kept", "", 0},
      {"a carrier that cannot be a file name", "@../BLUEC", 1, "", "kept", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen = {};
    // The rows share st, so the error of one row must not be taken for that of the next.
    st.ClearFileError();
    st.clients.CurrentClientFile = "SMITJ.pat";
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    st.record.ClientLines[29] = c.carrier;
    // The filler makes a field that was left alone differ from one that was emptied.
    st.intake.NewClientFields.assign(34, "kept");
    std::string command = "1";
    int16_t count = 190, prepared = -1;
    clients::PrepareClientRecord(testing_support::NameEntryPartsOf(st).Prepare(), command, count, prepared);
    EXPECT_EQ(st.FileError, c.wantError);
    EXPECT_EQ(st.intake.NewClientFields[1], c.want1);
    EXPECT_EQ(st.intake.NewClientFields[3], c.want3);
    EXPECT_EQ(st.record.ClientLines[30], c.want30);
    EXPECT_EQ(screen.messagesShown.size(), c.told);
  }
}

}  // namespace
