#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "printing/envelopes_labels.h"
#include "printing/print_sends.h"
#include "statements/statement_engine.h"
#include "support/temp_folder.h"

namespace {

using print_test::Count;
using print_test::Crs;

class AddressTest : public ::testing::Test, protected print_test::SendsFixture {
 protected:
  testing_support::TempFolder dir{"kevra_addresses"};

  void SetUp() override {
    st.settings.DataFolder = dir.path();
    auto& u = st.settings.UserData;
    u[1] = "Dr. Ann Smith{14Arial BOLD}";
    u[4] = "12 Main St";
    u[5] = "Town, ST 11111";
    u[7] = "9 Other Rd";
    u[8] = "Village, ST 22222";
    u[11] = "";
    u[21] = "E";
    u[22] = " 3.5/";
    u[25] = "";
    ListEntry("@Blue Cross, Box 5", "@BCBS");
    ListEntry("@Aetna\\AET", "@AETNA");
  }

  void ListEntry(const std::string& line, const std::string& file) {
    auto& l = st.clients;
    ++l.ListCount;
    const size_t i = static_cast<size_t>(l.ListCount);
    l.ListEntries[i] = line;
    l.ListFiles.Set(i, file);
    l.ListLastNames.Set(i, line.substr(0, line.find_first_of(", \\")));
  }
  // A client file of `length` lines (lines not given are empty) and its list entry.
  void Client(const std::string& code, std::map<int, std::string> lines, int length = 189) {
    ListEntry(lines.count(14) ? lines[14] : code, code);
    std::ofstream out(dir.path() + code + ".pat", std::ios::binary);
    for (int n = 1; n <= length; ++n) out << (lines.count(n) ? lines[n] : std::string()) << "\r\n";
  }
  void Plain(const std::string& code, const std::string& name, const std::string& billTo = "H") {
    Client(code, {{1, name}, {2, code + " Street"}, {3, code + " City"}, {14, code + ", Someone"}, {17, billTo}});
  }
  void Select(std::vector<std::string> codes) {
    st.clients.SelectedCount = static_cast<int>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) st.clients.SelectedClients[i] = codes[i];
  }
  // The engine's way: the cursor is StatementRunValue, the insurer run WholeFormPrint.
  void Run(std::string kind, int16_t insurerRun = 0) {
    int16_t width = 0;
    st.claimPrint.WholeFormPrint = insurerRun;
    printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, kind, st.statement.StatementRunValue,
                             width, 0, st.claimPrint.WholeFormPrint);
    lastWidth = width;
    lastRun = st.claimPrint.WholeFormPrint;
  }
  // The printed envelopes (each ended by a page end or a document end), without the codes
  // that end them.
  std::vector<std::string> Envelopes() const {
    std::vector<std::string> out;
    std::string page;
    for (const std::string& t : sent) {
      if (t == "\f" || t == "\x0b\x0c") {
        out.push_back(page);
        page.clear();
      } else {
        page += t;
      }
    }
    return out;
  }
  int16_t lastWidth = 0, lastRun = 0;
};

// The printer codes shift and place the envelope, and the feed mode ends the first envelope
// with a document end.
TEST_F(AddressTest, PrinterCodesPlaceTheEnvelope) {
  Plain("DOE1", "Jane Doe");
  Plain("ROE1", "Rick Roe");
  struct Case {
    const char* codes;
    int shift;
    const char* returnTabs;
    const char* addressTabs;
    bool documentEnd;
  };
  const Case cases[] = {
      {"1CFNF", 13, "[Tab( 5);[Tab( 15);", "[Tab( 5);[Tab( 55);", true},
      {"1NF", 26, "[Tab( 5);[Tab( 15);", "[Tab( 5);[Tab( 55);", true},
      {"1LFNF", 0, "[Tab( 5);[Tab( 15);", "[Tab( 5);[Tab( 55);", true},
      {"0NF", 0, "[Tab( 5);[Tab( 15);", "[Tab( 5);[Tab( 55);", false},
      {"2", 0, "[Tab( 20);", "[Tab( 20);[Tab( 62);", true},
      {"", 0, "[Tab( 5);", "[Tab( 5);[Tab( 40);", false},
      {"0NF14", 0, "[Tab( 5);[Tab( 46);", "[Tab( 5);[Tab( 86);", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    sent.clear();
    st.settings.UserData[25] = c.codes;
    Select({"DOE1", "ROE1"});
    Run("E");
    const std::string r = c.returnTabs, a = c.addressTabs;
    const std::string first = Crs(c.shift) + r + "Dr. Ann Smith\r" + r + "12 Main St\r" + r + "Town, ST 11111\r" + Crs(8) +
                              a + "Jane Doe\r" + a + "DOE1 Street\r" + a + "DOE1 City\r";
    const auto envelopes = Envelopes();
    ASSERT_EQ(envelopes.size(), 2u);
    EXPECT_EQ(envelopes[0], first);
    EXPECT_EQ(Count(envelopes[1], "Rick Roe"), 1);
    const bool docEnd = std::find(sent.begin(), sent.end(), "\x0b\x0c") != sent.end();
    EXPECT_EQ(docEnd, c.documentEnd);
    EXPECT_EQ(sent.back(), "\xf9");
    EXPECT_EQ(sent[sent.size() - 2], "\xfd");
    EXPECT_EQ(st.clients.SelectedCount, 0);
  }
}

TEST_F(AddressTest, ReturnAddressSettingsAndTitles) {
  Client("DOE1", {{1, "Jane Doe"}, {2, "1 Elm"}, {3, "Elmtown"}, {4, "Dr."}, {10, "2"}, {14, "Doe, Jane"}});
  Client("@BCBS", {{1, "Blue Cross"}, {2, "Box 5"}, {3, "Capital"}, {4, "Mr."}});

  st.settings.UserData[11] = "n";  // upper-cased in place
  Select({"DOE1"});
  Run("E");
  EXPECT_EQ(Envelopes().at(0), Crs(11) + "[Tab( 5);[Tab( 40);Dr. Jane Doe\r[Tab( 5);[Tab( 40);1 Elm\r[Tab( 5);[Tab( 40);Elmtown\r");
  EXPECT_EQ(st.settings.UserData[11], "N");

  sent.clear();
  st.settings.UserData[11] = "";
  st.settings.UserData[22] = " 3.5/\\";
  Select({"DOE1", "@BCBS"});
  Run("E");
  const auto envelopes = Envelopes();
  ASSERT_EQ(envelopes.size(), 2u);
  // The name is left out of the return address; office 2 gives the second office.
  EXPECT_EQ(envelopes[0].rfind("[Tab( 5);9 Other Rd\r[Tab( 5);Village, ST 22222\r" + Crs(8), 0), 0u) << envelopes[0];
  // An insurer's own file takes no title.
  EXPECT_NE(envelopes[1].find("[Tab( 40);Blue Cross\r"), std::string::npos) << envelopes[1];
}

// Which addressees a client gets, and that every one is addressed once a run.
TEST_F(AddressTest, BillToCodesChooseTheAddressees) {
  const std::map<int, std::string> carriers = {{29, "@BCBS"}, {30, "Box 5"}, {31, "Capital"},
                                               {67, "@AETNA"}, {68, "Box 9"}, {69, "Hartford"}};
  auto withCarriers = [&](std::map<int, std::string> lines) {
    lines.insert(carriers.begin(), carriers.end());
    return lines;
  };
  Client("HI1", withCarriers({{1, "Hal Ives"}, {2, "1 Elm"}, {3, "Elmtown"}, {14, "Ives, Hal"}, {17, "hi"}}));
  Client("I1", withCarriers({{1, "Ida Ito"}, {2, "2 Oak"}, {3, "Oaks"}, {14, "Ito, Ida"}, {17, "I"}}));

  struct Case {
    std::vector<std::string> select;
    int16_t insurerRun;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{"HI1"}, 0, {"Hal Ives", "Blue Cross", "Aetna"}},
      {{"I1"}, 0, {"Blue Cross", "Aetna"}},
      {{"HI1"}, 1, {"Blue Cross", "Aetna"}},
      {{"HI1", "HI1"}, 0, {"Hal Ives", "Blue Cross", "Aetna"}},
      {{"HI1", "I1"}, 0, {"Hal Ives", "Blue Cross", "Aetna"}},  // carriers shared: once
  };
  for (const Case& c : cases) {
    sent.clear();
    screen.beeps = 0;
    Select(c.select);
    std::vector<int16_t> wholeForm;
    st.print.SentTextTap = [&](const std::string& t) {
      sent.push_back(t);
      wholeForm.push_back(st.claimPrint.WholeFormPrint);
    };
    Run("E", c.insurerRun);
    const auto envelopes = Envelopes();
    ASSERT_EQ(envelopes.size(), c.names.size());
    for (size_t i = 0; i < envelopes.size(); ++i)
      EXPECT_NE(envelopes[i].find("[Tab( 40);" + c.names[i] + "\r"), std::string::npos) << envelopes[i];
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
    EXPECT_EQ(lastRun, c.insurerRun);
    EXPECT_EQ(std::count(wholeForm.begin(), wholeForm.end(), int16_t{1}), 0);
    // A client selected twice is addressed once, with a beep.
    EXPECT_EQ(screen.beeps, c.select.size() == 2 && c.select[0] == c.select[1] ? 1 : 0);
  }
}

TEST_F(AddressTest, ClientsWithoutAUsableCarrier) {
  // Shorter than 27 lines: the carrier lines do not count.
  Client("SHORT", {{1, "Sam Short"}, {17, "I"}, {29, "@BCBS"}, {30, "Box 5"}}, 20);
  Client("NOINS", {{1, "Nia Noins"}, {17, "I"}});
  Client("NOSTR", {{1, "Ned Nostr"}, {2, "3 Pine"}, {3, "Pines"}, {4, "Mr."}, {17, "I"}, {29, "@BCBS"}});
  Client("WITH", {{1, "Wil With"}, {17, "I"}, {29, "@BCBS"}, {30, "Box 5"}, {31, "Capital"}});

  Select({"SHORT", "NOINS", "NOSTR", "WITH"});
  Run("E");
  const auto envelopes = Envelopes();
  ASSERT_EQ(envelopes.size(), 2u);
  // The dropped clients' return address serves the next envelope: one return address each.
  EXPECT_EQ(Count(envelopes[0], "Dr. Ann Smith"), 1);
  EXPECT_NE(envelopes[0].find("[Tab( 40);Mr. Ned Nostr\r[Tab( 5);[Tab( 40);3 Pine\r"), std::string::npos)
      << envelopes[0];
  // A carrier without a street line was not counted as addressed.
  EXPECT_NE(envelopes[1].find("[Tab( 40);Blue Cross\r[Tab( 5);[Tab( 40);Box 5\r"), std::string::npos) << envelopes[1];
}

TEST_F(AddressTest, UnknownOrMissingFilesAndTheCallersRecord) {
  Plain("DOE1", "Jane Doe");
  ListEntry("Gone, Away", "GONE");
  st.record.ClientLines[1] = "The record being edited";
  st.clients.CurrentClientFile = "KEEP.PAT";
  Select({"NOTLISTED", "GONE", "", "DOE1"});
  Run("E");
  EXPECT_EQ(Envelopes().size(), 1u);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "GONE.PAT not found on disk.");
  EXPECT_EQ(st.record.ClientLines[1], "The record being edited");
  EXPECT_EQ(st.clients.CurrentClientFile, "KEEP.PAT");
  EXPECT_EQ(st.statement.EngineMode, 0);

  // Nothing selected: only the discard and the end of a landscape run.
  sent.clear();
  Run("E");
  EXPECT_EQ(sent, (std::vector<std::string>{"\xfd", "\xf9"}));
}

class LabelTest : public AddressTest {
 protected:
  std::vector<std::string> Many(int n) {
    std::vector<std::string> codes;
    for (int i = 1; i <= n; ++i) {
      const std::string code = "C" + std::to_string(i);
      Plain(code, "Name " + std::to_string(i));
      codes.push_back(code);
    }
    return codes;
  }
  // Per sheet: the label rows and the line ends before the first row and after it.
  struct Sheet {
    int rows = 0, before = 0, afterFirst = 0;
  };
  std::vector<Sheet> Sheets() const {
    std::vector<Sheet> out(1);
    bool counting = true, afterFirst = false;
    int labelLines = 0;  // of the sheet: three make a row
    for (const std::string& t : sent) {
      if (t == "\f") {
        out.emplace_back();
        counting = true;
        afterFirst = false;
        labelLines = 0;
        continue;
      }
      const bool lineEnds = !t.empty() && t.find_first_not_of('\r') == std::string::npos;
      if (t.rfind("[Tab(57);", 0) == 0) {
        ++labelLines;
        out.back().rows = labelLines / 3;
        counting = false;
        afterFirst = labelLines == 3;
      } else if (lineEnds && counting) {
        out.back().before += static_cast<int>(t.size());
      } else if (lineEnds && afterFirst) {
        out.back().afterFirst += static_cast<int>(t.size());
      } else if (!lineEnds) {
        afterFirst = false;
      }
    }
    return out;
  }
};

TEST_F(LabelTest, SheetsOfThreeAcross) {
  const auto codes = Many(36);
  struct Case {
    const char* kind;
    const char* top;
    int before, afterFirst, rows;
  };
  const Case cases[] = {
      {"3X10", ".25", 2, 3, 9},
      {"3X11", ".25", 0, 3, 11},
      {"3X10", ".25 TOP", 0, 4, 10},
      {"3X10", "1", 3, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " / " + c.top);
    sent.clear();
    st.settings.UserData[21] = c.kind;
    st.settings.UserData[20] = c.top;
    Select(codes);
    Run("L");
    EXPECT_EQ(lastWidth, 23);
    const auto sheets = Sheets();
    ASSERT_GE(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].before, c.before);
    EXPECT_EQ(sheets[0].afterFirst, c.afterFirst);
    EXPECT_EQ(sheets[0].rows, c.rows);
    // 12 rows of labels and the closing row, every sheet ended; nothing after the last.
    int rows = 0;
    for (const Sheet& s : sheets) rows += s.rows;
    EXPECT_EQ(rows, 13);
    EXPECT_EQ(sheets.back().rows, 0);
  }
}

TEST_F(LabelTest, RowsAndCellsOfThreeAcross) {
  st.settings.UserData[21] = "3X10";
  st.settings.UserData[25] = "0";  // the last page still comes out
  Client("LONG", {{1, std::string(30, 'L')}, {2, "Street"}, {3, "City"}, {17, "H"}});
  auto codes = Many(6);
  codes.insert(codes.begin(), "LONG");
  Select(codes);
  Run("L");
  const std::string all = Joined();
  EXPECT_EQ(Count(all, "[Tab(57);"), 9);  // rows of 3, 3 and 1
  EXPECT_NE(all.find(std::string(23, 'L') + "[Tab(30);Name 1[Tab(57);Name 2\r"), std::string::npos) << all;
  EXPECT_NE(all.find("Name 6[Tab(30);[Tab(57);\r"), std::string::npos);
  EXPECT_EQ(sent[sent.size() - 3], "\f");

  sent.clear();
  Select(Many(6));
  Run("3");
  // Two full rows, then one row of empty labels before the page end.
  EXPECT_EQ(Count(Joined(), "[Tab(57);\r"), 3);
  EXPECT_EQ(Count(Joined(), "Name "), 6);
}

TEST_F(LabelTest, SingleColumnAndAnyNumberOfClients) {
  st.settings.UserData[21] = "L";
  Client("LONG", {{1, std::string(40, 'L')}, {2, "Street"}, {3, "City"}, {17, "H"}});
  Select({"LONG"});
  Run("L");
  EXPECT_EQ(lastWidth, 32);
  EXPECT_EQ(Joined(), std::string(32, 'L') + "\rStreet\rCity\r\r\r\r" + "\r\r\r\r\r\r" + "\f\xfd\xf9");

  // More clients than the old run could keep apart: each addressed exactly once.
  sent.clear();
  auto codes = Many(300);
  codes.push_back("C7");
  Select(codes);
  Run("L");
  EXPECT_EQ(Count(Joined(), "Street\r"), 300);
  EXPECT_EQ(Count(Joined(), "\f"), 1);
}

// The engine's envelope and label mode as the program runs it: the kind from settings line 21
// (upper-cased in place), a letter page for the length of the run, and every selected client
// addressed, though an earlier print left the whole-form switch (the carriers-only run) on.
TEST_F(AddressTest, EngineModeTakesTheKindFromTheSettings) {
  Plain("DOE1", "Jane Doe");
  const std::string envelope = "[Tab( 40);Jane Doe\r";
  const std::string threeAcross = "Jane Doe[Tab(30);[Tab(57);\r";
  const std::string singleColumn = "Jane Doe\rDOE1 Street\r";
  struct Case {
    const char* where;
    const char* kept;
    const std::string& printed;
  };
  const Case cases[] = {
      {"3x10", "3X10", threeAcross}, {"3x11", "3X11", threeAcross}, {"l", "L", singleColumn},
      {"e", "E", envelope},          {"", "", envelope},
      {"X", "X", envelope},          // neither a "3" nor an "L"
      {"E3", "E3", threeAcross},     // a "3" anywhere
  };
  std::vector<std::string> pageDuringRun;
  st.print.SentTextTap = [&](const std::string& t) {
    sent.push_back(t);
    pageDuringRun.push_back(st.settings.UserData[19]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    sent.clear();
    pageDuringRun.clear();
    st.settings.UserData[19] = "8.5 X 14";
    st.settings.UserData[21] = c.where;
    st.claimPrint.WholeFormPrint = 1;
    st.statement.EngineClientCode.clear();
    Select({"DOE1"});
    int16_t mode = 1;
    statements::ProcessClientData(st, mode);
    EXPECT_EQ(Count(Joined(), c.printed), 1);
    ASSERT_FALSE(pageDuringRun.empty());
    EXPECT_EQ(pageDuringRun.front(), "8.5 X 11");
    EXPECT_EQ(st.settings.UserData[19], "8.5 X 14");
    EXPECT_EQ(st.settings.UserData[21], c.kept);
    EXPECT_EQ(st.claimPrint.WholeFormPrint, 0);
    EXPECT_EQ(st.clients.SelectedCount, 0);
  }
}

}  // namespace
