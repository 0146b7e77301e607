// The statement's print routines as the markup they send: money texts, multi-line texts,
// the statement and dunning messages with the payments list, and client texts kept from
// acting as markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "printing/print_parts.h"
#include "statements/statement_print.h"
#include "support/scripted_screen.h"

namespace {

using Sends = std::vector<std::string>;

class StatementPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    st.screen = &screen;
    base::InitTextTables(st.tables);
    st.tables.CrText = "\r";
    st.statement.StatementIndent = 5;
    st.record.ClientLines.assign(190, "");
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
  }
  testing_support::ScriptedScreen screen;
  AppState st;
  Sends sent;
};

TEST_F(StatementPrint, FormatDollars) {
  struct Case {
    double amount;
    const char* text;
  };
  const Case cases[] = {{0, "  $  0.00"},       {5, "  $  5.00"},       {-5, "  $ -5.00"},
                        {123.45, "  $123.45"},  {1234.56, " $1234.56"}, {12345.67, "$12345.67"},
                        {123456.78, "123456.78"}};
  for (const Case& c : cases) EXPECT_EQ(statements::FormatDollars(c.amount), c.text) << c.amount;
}

// Lines end with CR or CR LF; every line goes out, a last one of one character too, and an
// empty text is one empty line; other targets fill the payments list.
TEST_F(StatementPrint, TextLines) {
  struct Case {
    std::string text;
    Sends printed;
  };
  const Case cases[] = {
      {"a\r\nb", {"[Tab( 6);a\r", "[Tab( 6);b\r"}},
      {"  ab\rcd\r", {"[Tab( 6);ab\r", "[Tab( 6);cd\r"}},
      {"", {"[Tab( 6);\r"}},
  };
  for (const Case& c : cases) {
    sent.clear();
    statements::PrintTextLines(st.PrintParts(), st.kevra, c.text, 1);
    EXPECT_EQ(sent, c.printed);
  }
  statements::PrintTextLines(st.PrintParts(), st.kevra, "  x\r\ny", 0);
  EXPECT_EQ(st.kevra.cboDeposit2.items, (Sends{"  x", "y"}));
}

// Line 118's ordinary part or its dunning part by the aging text; line 117 otherwise; a
// segment that does not fit at column 34 moves the rest to the indent; "omit" in settings
// line 19 leaves the payments list out.
TEST_F(StatementPrint, StatementMessage) {
  struct Case {
    const char* l117;
    const char* l118;
    const char* status;
    const char* l19;
    int16_t omit;
    Sends sent;
  };
  const std::string forty(40, 'x');
  const Case cases[] = {
      {"Thanks", "A\\B", "Balance over 60 days: 10", "", 0,
       {"\r", "[Tab( 34);B\r", "\r", "[Tab( 6);pay\r", "\r\r"}},
      {"Thanks", "A\\B", "over 90 days", "", 1, {"\r", "[Tab( 34);B\r", "\r\r"}},
      {"Thanks", "A\\B", "Current", "", 1, {"\r", "[Tab( 34);A\r", "\r\r"}},
      {"\\Thanks\\{soon}", "", "over 90 days", "", 1,
       {"\r", "[Tab( 34);Thanks\r", "\r", "[Tab( 34);(soon)\r", "\r\r"}},
      {"Thanks", "\\Late", "Current", "omit", 0, {"\r", "[Tab( 34);Thanks\r", "\r", "\r", "\r\r"}},
      {"", "", "", "", 1, {"\r\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.l117) + "|" + c.l118 + "|" + c.status);
    sent.clear();
    st.record.ClientLines[117] = c.l117;
    st.record.ClientLines[118] = c.l118;
    st.settings.UserData[19] = c.l19;
    statements::PrintStatementMessage(st.PrintParts(), c.status, c.omit, "pay");
    EXPECT_EQ(sent, c.sent);
  }
  sent.clear();
  st.record.ClientLines[117] = "Short\\" + forty + "\\z";
  statements::PrintStatementMessage(st.PrintParts(), "", 1, "");
  EXPECT_EQ(sent, (Sends{"\r", "[Tab( 34);Short\r", "\r", "[Tab( 6);" + forty + "\r", "\r", "[Tab( 6);z\r", "\r\r"}));
}

TEST_F(StatementPrint, ClientTextsStayPlainText) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"{12Arial}Name", "(12Arial)Name"},
      {"[Tab( 40);x", "(Tab( 40);x"},
      {"[tab(3);", "(tab(3);"},
      {"[12.50]", "(12.50]"},
      {"[note] and [x", "[note] and [x"},
      {std::string("a\x0b" "b\x0c" "c\xf9\xfd\xfe"), std::string("a b c  \xfe")},
      {"plain \xe9", "plain \xe9"},
  };
  for (const Case& c : cases) EXPECT_EQ(statements::MarkupSafeText(c.in), c.out) << c.in;
}

}  // namespace
