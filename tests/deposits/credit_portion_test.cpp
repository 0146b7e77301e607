// Crediting one portion of an insurance check: refused codes, the address questions asked
// once a run, retired entries, the insurance adjustment, the secondary-insurer reminder, the
// dates of service and the confirmation.
#include "deposits/credit_portion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/check_portions.h"
#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/edit_screen_parts_of.h"

namespace {

using testing_support::Escape;
using testing_support::Typed;

class CreditTest : public testing_support::AppFixture {
 protected:
  // What was asked, when a question found no scripted answer.
  void TearDown() override {
    if (screen.unexpected == 0) return;
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i) ADD_FAILURE() << "asked: " << screen.DialogText(i);
    for (const auto& m : screen.messagesShown) ADD_FAILURE() << "told: " << m.text;
    for (const auto& m : screen.inputsAsked) ADD_FAILURE() << "input: " << m.prompt;
  }

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.ClientTerm = "Client";
    st.settings.UserData[0] = folder;
    clients::LoadClientListLines(st, st.clients,
        {"Maple, Ann", "MAPLE", "Oak, Cy*", "OAK", "Elm, Di**", "ELM", "Birch, Al", "BIRCH",
         "Ash, Bo", "NOFILE", "@insco Insurance Co", "@INSCO"});
    deposits::FillPayorList(st.kevra, st.clients);
    st.dialog.KevraMode[0] = 5;
    WriteClient("MAPLE", "", "Town, ST 1", "@INSCO", "@SECOND");
    WriteClient("BIRCH", "3 Elm Rd", "", "", "");
    for (const char* code : {"OAK", "ELM"}) WriteClient(code, "1 Main St", "Town", "", "");
    st.deposits.CheckAmounts[1] = 100;
  }
  void WriteClient(const std::string& code, const std::string& street, const std::string& city,
                   const std::string& primary, const std::string& secondary) {
    std::vector<std::string> lines(189);
    lines[0] = code + " Client";
    lines[1] = street;
    lines[2] = city;
    lines[13] = code + ", Client";
    lines[10] = "2/28/2004";  // billed from, and the start of billing: a complete record
    lines[15] = "2/15/04";
    lines[28] = primary;
    lines[66] = secondary;
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".PAT", lines));
  }
  std::vector<std::string> FileLines(const std::string& code) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(folder + code + ".PAT", lines));
    return lines;
  }
  // Credits `code` for portion 1 of the check at row 1 whose text is `check`.
  std::string Credit(const std::string& code, const std::string& check = "", std::string payor = "") {
    st.deposits.CheckTexts[1] = check;
    st.clients.CurrentCode = code;
    if (payor.empty()) payor = code;
    double amount = 50;
    deposits::CreditCheckPortion(PayorPartsOf(st), payor, 1, amount, 1);
    return st.clients.CurrentCode;
  }
  std::string& Entry(const std::string& file) {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[static_cast<size_t>(i)] == file) return st.clients.ListEntries[static_cast<size_t>(i)];
    return st.clients.ListEntries[0];
  }
  std::string LastDialog() const { return screen.dialogsAsked.empty() ? "" : screen.DialogText(screen.dialogsAsked.size() - 1); }
};

TEST_F(CreditTest, CodesThatCannotBePayors) {
  for (const char* code : {"1MAPLE", "$5"}) {
    const int beeps = screen.beeps;
    EXPECT_EQ(Credit(code), "") << code;
    EXPECT_EQ(screen.beeps, beeps + 1);
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(CreditTest, AddressQuestionsOnceARun) {
  // The street is missing: asked and saved with the city as it was.
  screen.dialogAnswers = {Typed("2 Oak St"), Typed("Town, ST 1")};
  EXPECT_EQ(Credit("MAPLE"), "MAPLE");
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Input the street address for MAPLE Client. (Press <ENTER> to leave as is)");
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Click <CANCEL> to eliminate this message  for the rest of this session.");
  EXPECT_EQ(screen.dialogsAsked[1].answer, "Town, ST 1");
  EXPECT_EQ(FileLines("MAPLE")[1], "2 Oak St");
  EXPECT_EQ(FileLines("MAPLE")[2], "Town, ST 1");
  // Complete now: nothing asked.
  screen.dialogsAsked.clear();
  EXPECT_EQ(Credit("MAPLE"), "MAPLE");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // A file that does not exist asks nothing.
  EXPECT_EQ(Credit("NOFILE"), "NOFILE");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // Cancel at the street: no city question, no save, and never again this run.
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(Credit("BIRCH"), "BIRCH");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.deposits.AddressAskOff, 1);
  EXPECT_EQ(FileLines("BIRCH")[2], "");
  EXPECT_EQ(Credit("BIRCH"), "BIRCH");
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(CreditTest, RetiredEntries) {
  st.deposits.AddressAskOff = 1;
  screen.messageAnswers = {frame::kAnswerYes, frame::kAnswerYes, frame::kAnswerCancel};
  EXPECT_EQ(Credit("OAK"), "OAK");
  EXPECT_EQ(Entry("OAK"), "Oak, Cy");
  EXPECT_EQ(screen.messagesShown[0].text, "Do you want to change the status of OAK to ACTIVE?  (Y/N or CANCEL to redo)");
  EXPECT_EQ(screen.messagesShown[0].title, "Kevra");
  EXPECT_EQ(Credit("ELM"), "ELM");
  EXPECT_EQ(Entry("ELM"), "Elm, Di");
  bool itemWithoutStars = false;
  for (const std::string& item : st.clients.cboClients) itemWithoutStars |= item == " Elm, Di=ELM";
  EXPECT_TRUE(itemWithoutStars);
  // The payor list follows the renamed entries.
  bool listFollows = false;
  for (const std::string& item : st.kevra.CboClients2.items) listFollows |= item == " Elm, Di";
  EXPECT_TRUE(listFollows);
  // Cancel: nothing is credited.
  Entry("OAK") = "Oak, Cy*";
  EXPECT_EQ(Credit("OAK"), "");
}

TEST_F(CreditTest, InsurancePortions) {
  st.deposits.AddressAskOff = 1;
  // An adjustment keeps its "+"; the confirmation names the portion and the payor.
  screen.dialogAnswers = {Typed("\r")};
  EXPECT_EQ(Credit("@insco", "@INSCO", "+@insco"), "+@INSCO");
  EXPECT_NE(LastDialog().find("Crediting Portion # 1,     50.00, to: +@INSCO"), std::string::npos);

  // The client's primary insurer paid and a secondary one is named: the note, and the
  // reminder until it is cancelled.
  screen.dialogAnswers = {Typed("\r"), Typed("\r")};
  screen.messageAnswers = {frame::kAnswerCancel};
  EXPECT_EQ(Credit("MAPLE", "@INSCO"), "MAPLE");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text,
            "Primary insurance, @INSCO, has paid. This Client has @SECOND as secondary insurance, which you may need "
            "to bill now. (Click CANCEL to skip this type of message today.)");
  EXPECT_NE(LastDialog().find(" (NOTE: There is Secondary Insurance!)     50.00, to: MAPLE"), std::string::npos);
  EXPECT_EQ(Credit("MAPLE", "@INSCO"), "MAPLE");
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(LastDialog().find("(NOTE: There is Secondary Insurance!)"), std::string::npos);

  // The same amount confirmed again: asked only when the payor or the dates changed.
  deposits::PortionTables& t = st.kevra.portions;
  t.Clear();
  t.PortionAmounts[1] = "50";
  t.PortionPayors[1] = "BIRCH";
  st.kevra.InsAmts[0].text = "50.00";
  const size_t asked = screen.dialogsAsked.size();
  EXPECT_EQ(Credit("BIRCH", "@INSCO"), "BIRCH");
  EXPECT_EQ(screen.dialogsAsked.size(), asked);
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(Credit("MAPLE", "@INSCO"), "");  // another payor: confirmed, and cancelled
  EXPECT_EQ(st.clients.CurrentEntry, "");
  EXPECT_EQ(screen.dialogsAsked.size(), asked + 1);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(CreditTest, DatesOfService) {
  struct Row {
    const char* typed;
    bool valid;
    const char* normalised;
  };
  const std::vector<Row> rows = {
      {"1/5/2004 to 1/9/2004", true, "01/05/2004-01/09/2004"},
      {"1/5/2004 To 1/9/2004", true, "01/05/2004-01/09/2004"},
      {"1/5/2004-1/9/2004", true, "01/05/2004-01/09/2004"},
      {"1/5/2004,1/7/2004", true, "01/05/2004,01/07/2004"},
      {"1/5/2004-1/7/2004-1/9/2004", false, ""},
      {"01-05-2004", false, ""},
      {"", true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    std::string text = r.typed;
    EXPECT_EQ(deposits::NormaliseServiceDates(st, text), r.valid);
    if (r.valid) {
      EXPECT_EQ(text, r.normalised);
    }
  }
  // In the crediting: an unreadable text is asked again; corrected, then cancelled: no dates.
  st.deposits.AddressAskOff = 1;
  st.kevra.portions.Clear();
  st.kevra.InsAmts[1].text = "1/5/2004-1/7/2004-1/9/2004";
  screen.dialogAnswers = {Typed("1-2-3-4"), Escape(), Typed("\r")};
  EXPECT_EQ(Credit("BIRCH", "@INSCO"), "BIRCH");
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[0].line3, "Dates of service must be indicated in the form mm/dd/yyyy.");
  EXPECT_EQ(screen.dialogsAsked[0].answer, "1/5/2004-1/7/2004-1/9/2004");
  EXPECT_EQ(st.kevra.InsAmts[1].text, "");
  EXPECT_EQ(screen.dialogsAsked[2].line2, " NO DATES OF SERVICE ARE SPECIFIED! ");
  // Valid dates are written back normalised and named in the confirmation.
  st.kevra.InsAmts[1].text = "1/5/2004 TO 1/9/2004";
  screen.dialogAnswers = {Typed("\r")};
  EXPECT_EQ(Credit("BIRCH", "@INSCO"), "BIRCH");
  EXPECT_EQ(st.kevra.InsAmts[1].text, "01/05/2004-01/09/2004");
  EXPECT_EQ(screen.dialogsAsked.back().line2, "for the following dates of service: 01/05/2004-01/09/2004");
  EXPECT_EQ(screen.unexpected, 0);
}

}  // namespace
