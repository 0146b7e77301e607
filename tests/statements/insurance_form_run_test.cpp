// Claim-form runs of the statement engine over month files of a temporary data folder: which
// visits go onto the form and when it is printed, the visits left off (the whole fee the
// client's, cancellations, no fee), the message for a client without visits, the second
// carrier's pass, the on-screen claim form's service lines, and one run through the real claim
// printer.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "claims/claim_form_print.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "claims/claim_print_state.h"
#include "deposits/kevra_screen.h"
#include "platform/files.h"
#include "statements/insurance_form_run.h"
#include "statements/statement_engine.h"
#include "support/statement_engine_support.h"
#include "support/month_fixture.h"

namespace {

using testing_support::Button;
using testing_support::MonthFile;
using testing_support::Rec;
using testing_support::Typed;

using Record = std::map<int, std::string>;

// An insured client with a complete billing history; procedure 1 costs 90 (70 adjusted),
// procedure 2 nothing.
Record Insured(const std::string& copay = "0.2") {
  return {{1, "John Smith"}, {2, "1 Main St"}, {3, "Town, ST 00000"}, {5, copay},       {10, "1"},
          {11, "2/28/2005"}, {14, "Smith, John"}, {15, "100"},        {16, "2/15/05"}, {17, "Self"},
          {18, "0"},         {29, "@INS1"},      {38, "$90>70"},      {39, "$0"},      {53, "1/5/2004"},
          {99, "2/28/2005"}, {101, "CMS1500"}};
}

// What the engine handed the claim printer for one form.
struct Form {
  int16_t templateLine = 0, carrierLine = 0, lastBilledLine = 0;
  float pass = 0;
  std::vector<std::string> lines;  // "m/d hhmm fee" of each line with a visit
  std::string endDay;              // the day text of the line after the last
};

class InsuranceForms : public testing_support::MonthFolderTest {
 protected:
  void SetUp() override {
    Prepare(30);
    st.settings.ProgramFolder = folder;
    st.settings.MainDataFolder = folder;
    st.settings.ClientTerm = "Client";
    testing_support::PlayFormSteps(st, form);
    st.appointmentEdit.FeeAskDone = 1;
    st.statement.StatementCopyCount = 1;
    testing_support::ShowMarch2005(st);
    st.tables.PrinterAnswer() = "Y";
    List({"SMITH", "JONES"});
    Write("APR05.CAL", MonthFile(""));
    RecordForms();
  }

  // SMITH's receivables check for the on-screen claim form, a quick run over March 2005.
  void RunClaimFormPath() {
    st.claimPrint.ClaimPostPending = 1;
    st.main.SetReportFlag(1, 1);
    st.main.SetReportFlag(2, 1);
    st.main.CursorDay = 31;  // the quick run ends the period on the cursor's day
    AnswerPeriod("3/1/2005", "3/31/05");
    Run(11, "SMITH");
  }

  // The recording double in place of the claim printer.
  void RecordForms() {
    st.claimPrint.FormPrinter = [this](const claims::ClaimFormParts& s, int16_t& templateLine, int16_t& carrierLine,
                                       int16_t& lastBilledLine, float& pass, claims::VisitFloats&,
                                       claims::VisitFloats& adjFees, claims::VisitFloats&, claims::VisitTexts&,
                                       double&, std::string&) {
      const auto& t = s.claimPrint.ClaimLines;
      Form f{templateLine, carrierLine, lastBilledLine, pass, {}, {}};
      size_t n = 1;
      for (; n <= 13 && t.ClaimLineDay[n] != "0"; ++n) {
        const auto v = static_cast<size_t>(t.VisitIndex[n]);
        f.lines.push_back(std::to_string(static_cast<int>(t.ClaimLineMonth[n])) + "/" + base::Trim(t.ClaimLineDay[n]) +
                          " " + std::to_string(t.ClaimLineTime[n]) + " " + base::StrNumNoBlank(adjFees[v] - 100));
      }
      f.endDay = n <= 13 ? t.ClaimLineDay[n] : "";
      forms.push_back(f);
    };
  }

  void List(const std::vector<std::string>& codes) { testing_support::ListClients(st, codes); }
  void WriteClient(const std::string& code, const Record& record) {
    std::vector<std::string> lines(189);
    for (const auto& [n, v] : record) lines[static_cast<size_t>(n == 0 ? 188 : n - 1)] = v;
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".PAT", lines));
  }
  // March 2005 with these records, loaded as the shown month, April as the next.
  void March(const std::string& records) {
    Write("MAR05.CAL", MonthFile(records));
    for (int day = 0; day < calendar_data::kGridDays; ++day)
      for (int row = 0; row < calendar_data::kGridRows; ++row) calendar_data::EmptySlot(st.grid, day, row);
    for (int which : {1, 2}) {
      st.grid.LoadMode = static_cast<int16_t>(which);
      st.grid.LoadMonth = static_cast<int16_t>(which == 1 ? 3 : 4);
      st.grid.LoadYear = 2005;
      calendar_data::LoadCalendarFile(st.MonthLoad(), static_cast<int16_t>(which));
    }
  }
  // `count` visits of `code` at `time` on the weekdays from March 1st.
  static std::string Visits(const std::string& code, int count, int time = 900) {
    std::string records;
    for (int day = 1, made = 0; made < count; ++day) {
      const int weekday = day % 7;  // 0 Monday: March 1st 2005 was a Tuesday
      if (weekday == 5 || weekday == 6) continue;
      records += Rec(day, time, code, 1, 0, made + 1);
      ++made;
    }
    return records;
  }
  void AnswerPeriod(const std::string& start, const std::string& end) {
    testing_support::AnswerPeriod(form, start, end);
  }
  // A claim form for one client (23), answering the update question "No" and the edit
  // question "N" and the confirmation "Yes"; the end's envelope question is answered "neither".
  void OneClaim(const std::string& code, const std::string& end = "3/31/05") {
    screen.dialogAnswers = {Button(2), Typed("N"), Button(1), Typed("3")};
    AnswerPeriod("3/1/2005", end);
    Run(23, code);
  }
  int16_t Run(int16_t mode, const std::string& code = "") { return testing_support::RunEngine(st, mode, code); }
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text == text;
    return n;
  }
  int ShownWith(const std::string& part) const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text.find(part) != std::string::npos;
    return n;
  }

  std::deque<std::function<void(AppState&)>> form;
  std::vector<Form> forms;
  const std::string warning = std::string(statements::kFullCopayWarning) + "\nPress <ENTER> to continue.";
};

// Thirteen visits: lines 1 to 12 take the first twelve in their order, with their times and
// fees, and the form goes out when line 13 is reached.
TEST_F(InsuranceForms, ThirteenVisitsFillTwelveLines) {
  WriteClient("SMITH", Insured());
  March(Visits("SMITH", 13));
  OneClaim("SMITH");
  ASSERT_EQ(forms.size(), 1u);
  const Form& f = forms[0];
  EXPECT_EQ(f.templateLine, 101);
  EXPECT_EQ(f.carrierLine, 29);
  EXPECT_EQ(f.lastBilledLine, 99);
  EXPECT_EQ(f.pass, 1);
  const std::vector<std::string> expected = {"3/1 900 70",  "3/2 900 70",  "3/3 900 70",  "3/4 900 70",
                                             "3/7 900 70",  "3/8 900 70",  "3/9 900 70",  "3/10 900 70",
                                             "3/11 900 70", "3/14 900 70", "3/15 900 70", "3/16 900 70"};
  EXPECT_EQ(f.lines, expected);
  EXPECT_EQ(f.endDay, "0") << "line 13 has no visit";
  EXPECT_EQ(ShownWith("No visits found"), 0);
  EXPECT_EQ(st.statement.EngineBusy, 0);
}

// Which visits a form gets, whether it is printed and what is said about the client.
TEST_F(InsuranceForms, VisitsLeftOffAndClientsWithoutVisits) {
  struct Case {
    const char* what;
    std::string copay, records, end, line55;
    std::vector<std::string> lines;  // the printed form's lines; none printed when empty and !printed
    bool printed;
    std::string message;  // the message box's first line; empty: none
    int warnings;
  };
  const std::string twoVisits = Rec(7, 900, "SMITH") + Rec(8, 1030, "SMITH", 1, 0, 2);
  const std::string twoCancelled = Rec(7, 900, "SMITH/CANC", 9) + Rec(8, 900, "SMITH/CANC", 9, 0, 2);
  const std::vector<Case> cases = {
      {"copay 1 prints", "1", twoVisits, "3/31/05", "", {"3/7 900 70", "3/8 1030 70"}, true, "", 0},
      {"copay 100% is left off, warned once", "100%", twoVisits, "3/31/05", "", {}, false,
       "No visits found for SMITH.", 1},
      {"copay 0.2 prints", "0.2", twoVisits, "3/31/05", "", {"3/7 900 70", "3/8 1030 70"}, true, "", 0},
      {"end reply 00/00/00: a form without lines", "0.2", twoVisits, "00/00/00", "", {}, true, "", 0},
      {"only cancellations", "0.2", twoCancelled, "3/31/05", "", {}, false, "No visits found for SMITH.", 0},
      {"charged cancellations kept for statements", "0.2", twoCancelled, "3/31/05", "Y", {}, false,
       "No visits found for SMITH.", 0},
      {"zero fees", "0.2", Rec(7, 900, "SMITH", 2) + Rec(8, 900, "SMITH", 2, 0, 2), "3/31/05", "", {}, false,
       "No visits found for SMITH. except zero-fee visit.", 0},
      {"a zero fee beside a visit", "0.2", Rec(7, 900, "SMITH", 2) + Rec(8, 900, "SMITH", 1, 0, 2), "3/31/05", "",
       {"3/8 900 70"}, true, "", 0},
      {"nothing in the period", "0.2", "", "3/31/05", "", {}, false, "No visits found for SMITH.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms.clear();
    screen.messagesShown.clear();
    st.kevra.statusbox.items.clear();
    st.settings.UserData[55] = c.line55;
    WriteClient("SMITH", Insured(c.copay));
    March(c.records);
    OneClaim("SMITH", c.end);
    ASSERT_EQ(forms.size(), c.printed ? 1u : 0u) << (forms.empty() || forms[0].lines.empty() ? "" : forms[0].lines[0]);
    if (c.printed) {
      EXPECT_EQ(forms[0].lines, c.lines);
      EXPECT_EQ(forms[0].endDay, "0");
    }
    EXPECT_EQ(Shown(warning), c.warnings);
    EXPECT_EQ(ShownWith("No visits found"), c.message.empty() ? 0 : 1);
    if (!c.message.empty()) {
      EXPECT_EQ(Shown(c.message + "\nPress <ENTER> to continue."), 1);
    }
  }
}

// Over the selection the warning comes once in the whole call, a client without visits gets
// no message box and leaves the selection; the printed one stays.
TEST_F(InsuranceForms, RunOverTheSelection) {
  WriteClient("SMITH", Insured("100%"));
  Record jones = Insured();
  jones[1] = "Jim Jones";
  jones[14] = "Jones, Jim";
  WriteClient("JONES", jones);
  Record again = Insured("100%");
  again[1] = "Ann Again";
  WriteClient("AGAIN", again);
  List({"SMITH", "JONES", "AGAIN"});
  March(Visits("SMITH", 2) + Visits("JONES", 2, 1000) + Visits("AGAIN", 2, 1100));
  st.clients.SelectedCount = 3;
  st.clients.SelectedClients[0] = "SMITH";
  st.clients.SelectedClients[1] = "JONES";
  st.clients.SelectedClients[2] = "AGAIN";
  screen.dialogAnswers = {Button(2), Typed("3")};
  for (int i = 0; i < 3; ++i) AnswerPeriod("3/1/2005", "3/31/05");
  Run(34);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].lines, (std::vector<std::string>{"3/1 1000 70", "3/2 1000 70"}));
  EXPECT_EQ(Shown(warning), 1);
  EXPECT_EQ(ShownWith("No visits found"), 0);
  EXPECT_EQ(st.clients.SelectedClients[0], "");
  EXPECT_EQ(st.clients.SelectedClients[1], "JONES");
  EXPECT_EQ(st.clients.SelectedClients[2], "");
}

// Both carriers named in a run over all clients: the primary's form, then a second pass over
// the same client for the secondary carrier with its own template, carrier and last-billed
// lines.
TEST_F(InsuranceForms, BothCarriersGiveASecondPass) {
  Record r = Insured();
  r[67] = "@INS2";
  r[100] = "2/28/2005";
  r[102] = "CMS1500";
  WriteClient("SMITH", r);
  March(Visits("SMITH", 2));
  st.clients.SelectedCount = 2;
  st.clients.SelectedClients[0] = "SMITH";
  st.clients.SelectedClients[1] = "";
  screen.dialogAnswers = {Button(2), Typed("3")};
  AnswerPeriod("3/1/2005", "3/31/05");
  AnswerPeriod("3/1/2005", "3/31/05");
  Run(34);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0].templateLine, 101);
  EXPECT_EQ(forms[0].carrierLine, 29);
  EXPECT_EQ(forms[0].lastBilledLine, 99);
  EXPECT_EQ(forms[1].templateLine, 102);
  EXPECT_EQ(forms[1].carrierLine, 67);
  EXPECT_EQ(forms[1].lastBilledLine, 100);
  for (const Form& f : forms) EXPECT_EQ(f.lines, (std::vector<std::string>{"3/1 900 70", "3/2 900 70"}));
}

// On the way to the on-screen claim form (the receivables check of one client) the visits
// fill its service lines 1 to 12 with their dates, times, procedure texts and numbers; no
// form is printed, and the exit empties the editor's mark.
TEST_F(InsuranceForms, ClaimFormPathFillsTheServiceLines) {
  WriteClient("SMITH", Insured());
  March(Visits("SMITH", 13));
  auto& lines = st.claimPrint.ServiceLines;
  lines[13][1] = "kept";
  RunClaimFormPath();
  EXPECT_TRUE(forms.empty());
  EXPECT_EQ(lines[1][1], " 3/ 1/ 2005: 900");
  EXPECT_EQ(lines[12][1], " 3/ 16/ 2005: 900");
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(lines[static_cast<size_t>(n)][2].empty());
    EXPECT_EQ(lines[static_cast<size_t>(n)][4], " 1");
  }
  EXPECT_EQ(lines[13][1], "kept");
  EXPECT_EQ(lines[0][2], "");
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The claim-form path with fewer visits empties the lines after the last one.
TEST_F(InsuranceForms, ClaimFormPathEmptiesTheLineAfterTheLast) {
  WriteClient("SMITH", Insured());
  March(Visits("SMITH", 2));
  auto& lines = st.claimPrint.ServiceLines;
  lines[3][1] = "3/30/05:900";
  lines[3][2] = "old";
  lines[3][4] = "1";
  RunClaimFormPath();
  EXPECT_EQ(lines[2][1], " 3/ 2/ 2005: 900");
  EXPECT_EQ(lines[3][1], "");
  EXPECT_EQ(lines[3][2], "");
  EXPECT_EQ(lines[3][4], "");
}

}  // namespace

namespace {

// One claim-form run through the real claim printer into the print engine: the visits' dates
// and charges reach the form, and the insurer counts as billed through the last one.
class InsuranceFormPrinted : public InsuranceForms {
 protected:
  void SetUp() override {
    InsuranceForms::SetUp();
    st.claimPrint.FormPrinter = nullptr;
    // The shipped templates, in the main user's data folder.
    for (const char* name : {"CMS1500M.frm", "HCFA1500M.frm"}) {
      std::string frm;
      ASSERT_TRUE(platform::ReadFileBytes(std::string(KEVRA_SHARE_DIR) + "/" + name, frm));
      Write(name, frm);
    }
    st.print.SentTextTap = [this](const std::string& t) { sent += t; };
  }
  std::string sent;
};

// A copay of "1" and a share the insurer pays most of both put the visits on the form.
TEST_F(InsuranceFormPrinted, RealPrinterFromAnEngineRun) {
  for (const char* copay : {"1", "0.2"}) {
    SCOPED_TRACE(copay);
    sent.clear();
    WriteClient("SMITH", Insured(copay));
    March(Rec(7, 900, "SMITH") + Rec(8, 1030, "SMITH", 1, 0, 2));
    OneClaim("SMITH");
    // Each visit's line: its date from and to, its code and its charge.
    for (const char* date : {"03 07 05", "03 08 05"}) {
      SCOPED_TRACE(date);
      const size_t at = sent.find(std::string(date) + "[Tab( 12);" + date);
      ASSERT_NE(at, std::string::npos) << sent;
      const std::string line = sent.substr(at, sent.find('\r', at) - at);
      EXPECT_NE(line.find("90806"), std::string::npos) << line;
      EXPECT_NE(line.find("90.00"), std::string::npos) << line;
    }
    EXPECT_EQ(sent.find("03 09 05"), std::string::npos);
    EXPECT_NE(sent.find(st.print.FormFeed), std::string::npos);
    EXPECT_EQ(st.statement.EngineBusy, 0);
  }
}


// Printed from the on-screen claim form, whose lines hold dates and procedure codes: each
// line's charge is the client's fee for its procedure (the fee typed after a line's "@" for
// a line of its own), and box 28 their sum; a procedure code is never read as money.
TEST_F(InsuranceFormPrinted, OnScreenFormChargesTheClientsFees) {
  Record record = Insured();
  record[39] = "$110";  // procedure 2
  WriteClient("SMITH", record);
  March(Rec(7, 900, "SMITH") + Rec(8, 1030, "SMITH", 2, 0, 2));
  RunClaimFormPath();
  auto& lines = st.claimPrint.ServiceLines;
  ASSERT_EQ(lines[1][1], " 3/ 7/ 2005: 900");
  ASSERT_EQ(base::Trim(lines[2][4]), "2");
  // A third line typed on the form with a fee of its own.
  lines[3][1] = "3/9/2005:1100";
  lines[3][2] = "90806@75";
  lines[3][4] = "-1";

  // What the form's print button leaves for the print command.
  st.claimPrint.ClaimPostPending = 0;
  st.main.SetReportFlag(2, 0);
  st.claimPrint.PrintFromClaimForm = 1;
  st.claimPrint.WholeFormPrint = 1;
  lines[0][2] = "1";
  sent.clear();
  OneClaim("SMITH");
  struct Line {
    const char* date;
    const char* charge;
  };
  for (const Line& l : {Line{"03 07 05", "90.00"}, Line{"03 08 05", "110.00"}, Line{"03 09 05", "75.00"}}) {
    SCOPED_TRACE(l.date);
    const size_t at = sent.find(std::string(l.date) + "[Tab( 12);" + l.date);
    ASSERT_NE(at, std::string::npos) << sent;
    const std::string line = sent.substr(at, sent.find('\r', at) - at);
    EXPECT_NE(line.find(std::string(";") + l.charge), std::string::npos) << line;
  }
  EXPECT_EQ(sent.find("90806.00"), std::string::npos) << sent;
  EXPECT_NE(sent.find(";275.00"), std::string::npos) << sent;  // box 28
}

}  // namespace
