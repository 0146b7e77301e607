// The statement period over a client with four history records (A to D): scripted runs of
// the form's start and end prompts, the defaults, the refused end answers, the balances
// forward, and the dated account changes of a regenerated statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "clients/account_change.h"
#include "deposits/kevra_screen.h"
#include "statements/dated_changes.h"
#include "statements/period_selection.h"
#include "statements/statement_period.h"
#include "support/statement_engine_support.h"
#include "support/app_fixture.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Escape;
using testing_support::Typed;
using statements::PeriodArgs;
using Record = std::map<int, std::string>;
using FormStep = std::function<void(AppState&)>;

const std::string E = base::Chr(250);

// A history record's dates line.
std::string Dates(const std::string& deposit, const std::string& end) {
  // The end is written twice. Dates("3/25/05", "2/28/2005") gives 3/25/05:2/28/2005:2/28/2005::
  // followed by the separator and :@BCBS:.
  return deposit + ":" + end + ":" + end + "::" + E + ":@BCBS:";
}
// Its data line: balances, copay and the first two fees (the others empty).
std::string Data(const std::string& balance, const std::string& primary, const std::string& copay,
                 const std::string& fee1, const std::string& fee2) {
  // Colons part the balances, and the separator E parts the copay and the fees. After the second
  // fee come fifteen more separators, fourteen from the loop and one on return, so the empty fees
  // still have their places in the line.
  std::string s = "0:" + balance + ":0:" + primary + ":0:::" + copay + E + fee1 + E + fee2;
  for (int i = 0; i < 14; ++i) s += E;
  return s + E;
}

// The client: last statement ended 3/31/2005; A began 3/1/2005, B 2/1, C 1/1, D 12/1/2004.
Record History() {
  // The keys are line numbers. A record takes two neighbouring lines, dates then data: A is 103
  // and 104, B 105 and 106, C 107 and 108, while D lies apart at 133 and 134. A record's stored
  // end is the day before its beginning, so A's 2/28/2005 stands for a beginning of 3/1/2005.
  return {{1, "Hanna Hist"},
          {5, "20+250"},
          {11, "3/31/2005"},
          {14, "Hist, Hanna"},
          {15, "150"},
          {16, "3/28/05"},
          {18, "40"},
          {29, "@BCBS"},
          {38, "$100"},
          {39, "$80"},
          {73, "3/31/2005"},
          {103, Dates("3/25/05", "2/28/2005")},
          {104, Data("120", "30", "20+250", "$95", "$80")},
          {105, Dates("2/25/05", "1/31/2005")},
          {106, Data("90", "20", "20+100", "$90", "$75")},
          {107, Dates("1/25/05", "12/31/2004")},
          {108, Data("60", "10", "15+100", "$85", "$70")},
          {133, Dates("12/24/04", "11/30/2004")},
          {134, Data("30", "0", "15+0", "$80", "$70")}};
}

// The record each history letter puts back (restore with dates and balances).
Record Restored(char letter) {
  switch (letter) {
    case 'A': return {{16, "3/25/05"}, {11, "2/28/2005"}, {73, "2/28/2005"}, {15, "120"}, {18, "30"}, {19, "0"}, {38, "$95"}};
    case 'B': return {{16, "2/25/05"}, {11, "1/31/2005"}, {73, "1/31/2005"}, {15, "90"}, {18, "20"}, {19, "0"},
                      {5, "20+100"}, {38, "$90"}, {39, "$75"}};
    case 'C': return {{16, "1/25/05"}, {11, "12/31/2004"}, {73, "12/31/2004"}, {15, "60"}, {18, "10"}, {19, "0"},
                      {5, "15+100"}, {38, "$85"}, {39, "$70"}};
    default: return {{16, "12/24/04"}, {11, "11/30/2004"}, {73, "11/30/2004"}, {15, "30"}, {18, "0"}, {19, "0"},
                     {5, "15+0"}, {38, "$80"}, {39, "$70"}};
  }
}

// The record with these lines changed (an empty text: the line emptied).
Record With(Record base, const Record& changes) {
  // An emptied line is erased rather than stored as an empty text because Lines() leaves empty
  // lines out; otherwise the two maps would differ over a line that is empty in both.
  for (const auto& [n, v] : changes) {
    if (v.empty()) base.erase(n);
    else base[n] = v;
  }
  return base;
}

// Fixture for the period selection over one client. A test queues form steps and dialog answers,
// calls Select, and then reads the returned arguments, the shared state and the record's lines.
class Period : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.settings.ClientTerm = "Client";
    st.tables.StartWeekDate() = "03/15/2005";
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2005;
    st.main.NextMonth = 4;
    st.main.NextMonthYear = 2005;
    st.main.CursorDay = 20;
    st.clients.CurrentClientFile = "HIST.PAT";
    // The player is given the queue and the two counters once, here. Tests therefore refill the
    // same `form` object instead of installing a new player.
    testing_support::PlayFormSteps(st, form, &waits, &ranDry);
    Load(History());
  }

  // Replaces the client's lines and the shared period state together. It leaves st.statement, the
  // form and the wait counters alone, so a test that needs a fresh run must reset those itself.
  // Line numbers in the argument must stay below 190.
  void Load(const Record& r) {
    shared = statements::PeriodShared();
    st.record.ClientLines.assign(190, "");
    for (const auto& [n, v] : r) st.record.ClientLines[static_cast<size_t>(n)] = v;
    // The snapshot is taken from the lines just loaded and so holds the current fees. Lines a test
    // changes after Load are not in it, which is what lets the fees be put back later.
    shared.Snapshot = statements::TakeFeeSnapshot(st.record.ClientLines);
    shared.SavedLine11 = st.record.ClientLines[11];
  }

  // What the user does on the form, one step per wait.
  static FormStep Start(const std::string& text) {
    // The text is captured by value because the step runs later, inside a wait, when the caller's
    // argument may be gone. Key 13 is Enter, and an empty text asks for the default start.
    return [text](AppState& s) {
      s.kevra.cboDates.text = text;
      deposits::CboDatesKeyDown(s.input, 13);
    };
  }
  static FormStep Pick(int item) {
    return [item](AppState& s) {
      // The index and the text are both set, as a click on the list would leave them. Items run
      // from the newest record, so 1 is B and 3 is D; at() throws if the list is shorter than the
      // test expects.
      s.kevra.cboDates.listIndex = item;
      s.kevra.cboDates.text = s.kevra.cboDates.items.at(static_cast<size_t>(item));
      deposits::CboDatesKeyDown(s.input, 13);
    };
  }
  static FormStep End(const std::string& text) {
    return [text](AppState& s) {
      s.kevra.Text1.text = text;
      deposits::CheckTypeClick(KevraPartsOf(s), 0);
    };
  }
  static FormStep EndAsShown() {
    // Text1 is left untouched, so the answer is the end the prompt proposed.
    return [](AppState& s) { deposits::CheckTypeClick(KevraPartsOf(s), 0); };
  }
  static FormStep EndButton(int i) {
    // The button's index decides the reply: the run table expects "A" from button 1 and "C" from
    // button 2.
    return [i](AppState& s) { deposits::CheckTypeClick(KevraPartsOf(s), i); };
  }

  PeriodArgs Args() {
    PeriodArgs a;
    a.LastEndMonth = 3;
    a.LastEndDay = 31;
    a.LastEndYear = 2005;
    a.ShownMonth = st.main.ShownMonth;
    a.PeriodStartBalance = 150;
    a.PeriodStartIns1Balance = 40;
    return a;
  }
  // The arguments come in by value, are filled in by the selection and go back as the result. The
  // caller's own copy keeps its old values unless the result is assigned to it.
  PeriodArgs Select(PeriodArgs a) {
    statements::SelectStatementPeriod(st.Statements(), a, shared);
    return a;
  }
  PeriodArgs Select() { return Select(Args()); }

  Record Lines() const {
    Record r;
    // Index 0 is skipped because the record's lines count from 1, and empty lines are left out so
    // that an emptied line equals one that was never filled.
    for (size_t n = 1; n < st.record.ClientLines.size(); ++n)
      if (!st.record.ClientLines[n].empty()) r[static_cast<int>(n)] = st.record.ClientLines[n];
    return r;
  }
  std::string PeriodStart(const PeriodArgs& a) const {
    // The start is spread over two objects: month and year are in the shared state, the day in the
    // arguments. Nothing is padded, so the expected texts read 3/1/2005 and not 03/01/2005.
    return std::to_string(shared.WorkMonth) + "/" + std::to_string(a.PeriodStartDay) + "/" +
           std::to_string(shared.WorkYear);
  }

  statements::PeriodShared shared;
  std::deque<FormStep> form;
  // `waits` keeps counting over several Select calls in a test, as Load does not clear it.
  // `ranDry` must stay 0 wherever a test claims that its script covered the waits.
  int waits = 0, ranDry = 0;
};

// --- the start and end answers of one client, as one results table

struct RunCase {
  // One row holds the scripted input first, then the expected results. The steps, dialogs and
  // messages are separate queues, so a row fixes the order within a queue but not between them.
  const char* name;
  std::vector<FormStep> steps;
  std::vector<testing_support::DialogAnswer> dialogs;
  std::vector<int> messages;
  int16_t selected;
  const char* start;
  const char* endReply;
  double balance, ins1;
  // For a regenerated period this is the beginning of the next newer record, or for A the day
  // after the last statement's end. Regenerating C gives 02/01/2005, B's beginning, and the
  // proposed end is the day before, 1/31/2005.
  const char* nextChange;
  // The restored record counts from 0 for A to 3 for D; the rows that restore no record expect 94.
  int16_t restored, regenerating;
  // In the rows that regenerate B, C or D up to the proposed end, this is the deposit date of the
  // next newer record: B gives 3/25/05, which stands in A's dates line. It is empty for A, which
  // has no newer record, and when the end is the letter C.
  const char* cutoff;
  const char* letter;
  Record record;  // the fixture with these lines changed
  int16_t omitPayments;
};

TEST_F(Period, ScriptedRunsOverTheHistory) {
  using F = Period;
  const int yes = frame::kAnswerYes, no = frame::kAnswerNo, cancel = frame::kAnswerCancel;
  const Record rebasedApril = {{16, "04/10/2005"}, {11, " 4/9/2005"}, {15, "0"}, {18, "0"}, {73, "04/10/2005"}};
  // Two rows show how much the fees answer decides. Both start on 1/1/2005, C's beginning. "N"
  // restores C whole, with balance 60 and end 1/31/2005. "Y" keeps the current fees, asks for both
  // balances, here 75 and 10, does not count as regenerating, and proposes the ordinary end
  // 3/20/05.
  const std::vector<RunCase> cases = {
      {"default", {F::Start(""), F::EndAsShown()}, {}, {}, 0, "4/1/2005", "3/20/05", 150, 40, "", 94, 0, "", "", {}, 0},
      {"A", {F::Start("A"), F::EndAsShown()}, {Typed("N")}, {}, 0, "3/1/2005", "3/31/2005", 120, 30, "04/01/2005",
       0, 1, "", "A", Restored('A'), 0},
      {"B picked", {F::Pick(1), F::EndAsShown()}, {Typed("N")}, {}, 0, "2/1/2005", "2/28/2005", 90, 20,
       "03/01/2005", 1, 1, "3/25/05", "B", Restored('B'), 0},
      {"C", {F::Start("C"), F::EndAsShown()}, {Typed("N")}, {}, 0, "1/1/2005", "1/31/2005", 60, 10, "02/01/2005", 2,
       1, "2/25/05", "C", Restored('C'), 0},
      {"C's beginning, fees No", {F::Start("1/1/2005"), F::EndAsShown()}, {Typed("N")}, {}, 0, "1/1/2005",
       "1/31/2005", 60, 10, "02/01/2005", 2, 1, "2/25/05", "C", Restored('C'), 0},
      {"C's beginning, fees Yes",
       {F::Start("1/1/2005"), F::EndAsShown()},
       {Typed("Y"), Typed("75"), Typed("10")},
       {no},
       0, "1/1/2005", "3/20/05", 75, 10, "12/31/2004", 2, 0, "", "C",
       {{16, "01/01/2005"}, {11, "12/31/2004"}, {15, "75"}, {18, "10"}, {73, "01/01/2005"}}, 0},
      {"inside B",
       {F::Start("2/15/2005"), F::End("2/28/2005")},
       {Typed("$1,200.50"), Escape()},
       {no},
       0, "2/15/2005", "2/28/2005", 1200.5, 20, "03/01/2005", 1, 0, "", "A",
       With(Restored('B'), {{16, "02/15/2005"}, {11, " 2/14/2005"}, {15, "1200.5"}, {73, "02/15/2005"}, {19, ""}}), 0},
      {"after line 11, Yes", {F::Start("4/10/2005"), F::EndAsShown()}, {Typed("0"), Typed("0")}, {yes}, 0,
       "4/10/2005", "3/20/05", 0, 0, "", 94, 0, "", "", rebasedApril, 1},
      {"after line 11, No", {F::Start("4/10/2005"), F::EndAsShown()}, {Typed("0"), Typed("0")}, {no}, 0,
       "4/10/2005", "3/20/05", 0, 0, "", 94, 0, "", "", rebasedApril, 0},
      {"after line 11, Cancel", {F::Start("4/10/2005"), F::EndAsShown()}, {}, {cancel}, 0, "4/1/2005", "3/20/05",
       150, 40, "", 94, 0, "", "", {}, 0},
      {"star, then default", {F::Start("*"), F::Start(""), F::EndAsShown()}, {}, {}, 0, "4/1/2005", "3/20/05", 150,
       40, "", 94, 0, "", "", {}, 1},
      {"Z, then default", {F::Start("Z"), F::Start(""), F::EndAsShown()}, {}, {}, 0, "4/1/2005", "3/20/05", 150,
       40, "", 94, 0, "", "", {}, 0},
      {"D picked, one selected", {F::Pick(3), F::EndAsShown()}, {Typed("N")}, {}, 1, "12/1/2004", "12/31/2004", 30,
       0, "01/01/2005", 3, 1, "1/25/05", "D", Restored('D'), 0},
      {"end A is the shown week", {F::Start(""), F::EndButton(1)}, {}, {}, 0, "4/1/2005", "A", 150, 40, "", 94, 0, "",
       "", {}, 0},
      {"end C while regenerating B", {F::Pick(1), F::EndButton(2)}, {Typed("N")}, {}, 0, "2/1/2005", "C", 90, 20,
       "03/01/2005", 1, 1, "", "B", Restored('B'), 0},
      {"end date typed", {F::Start(""), F::End("4/20/2005")}, {}, {}, 0, "4/1/2005", "4/20/2005", 150, 40, "", 94, 0,
       "", "", {}, 0},
      {"end omits visits", {F::Start(""), F::End("00/00/00")}, {}, {}, 0, "4/1/2005", "00/00/00", 150, 40, "", 94, 0,
       "", "", {}, 0},
      {"empty end while regenerating", {F::Start("B"), F::End("")}, {Typed("N")}, {}, 0, "2/1/2005", "2/28/2005",
       90, 20, "03/01/2005", 1, 1, "3/25/05", "B", Restored('B'), 0},
      {"end B while regenerating", {F::Start("B"), F::End("b")}, {Typed("N")}, {}, 0, "2/1/2005", "2/28/2005", 90,
       20, "03/01/2005", 1, 1, "3/25/05", "B", Restored('B'), 0},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The statement state remembers the run's answers, so a row that kept the previous one could
    // find its start already chosen.
    st.statement = statements::StatementState();
    st.ClearFileError();
    st.main.ClearAbortRequest();
    // The hook that plays the steps lives in the form. It is saved and put back around the reset,
    // or the next wait would have nothing to answer it.
    auto hook = st.kevra.WaitSteps;
    st.kevra = deposits::KevraForm();
    st.kevra.WaitSteps = hook;
    Load(History());
    st.clients.SelectedCount = c.selected;
    // Assigning in place keeps the queue object that the player was given in SetUp.
    form.assign(c.steps.begin(), c.steps.end());
    screen.dialogAnswers.assign(c.dialogs.begin(), c.dialogs.end());
    screen.messageAnswers.assign(c.messages.begin(), c.messages.end());
    ranDry = 0;
    const PeriodArgs a = Select();
    EXPECT_EQ(ranDry, 0);
    // Empty queues show that every scripted answer was asked for; a prompt that was skipped would
    // leave its answer behind.
    EXPECT_TRUE(form.empty());
    EXPECT_TRUE(screen.dialogAnswers.empty());
    EXPECT_TRUE(screen.messageAnswers.empty());
    EXPECT_EQ(PeriodStart(a), c.start);
    EXPECT_EQ(a.EndDateReply, c.endReply);
    EXPECT_DOUBLE_EQ(a.PeriodStartBalance, c.balance);
    EXPECT_DOUBLE_EQ(a.PeriodStartIns1Balance, c.ins1);
    EXPECT_EQ(a.NextChangeDate, c.nextChange);
    EXPECT_EQ(a.RestoredRecordIndex, c.restored);
    EXPECT_EQ(a.Regenerating, c.regenerating);
    EXPECT_EQ(shared.PaymentCutoffText, c.cutoff);
    EXPECT_EQ(shared.RegeneratedLetter, c.letter);
    EXPECT_EQ(a.OmitPayments, c.omitPayments);
    // The whole record is compared, so a change to a line that the row does not name fails too.
    EXPECT_EQ(Lines(), With(History(), c.record));
  }
}

// --- defaults of the start

TEST_F(Period, DefaultStarts) {
  struct Case {
    const char* name;
    const char* line11;
    int16_t month, day, year;  // as parsed at loading
    const char* weekDate;
    const char* start;
  };
  const Case cases[] = {
      {"no line 11: day 1 of the shown month", "", 0, 0, 0, "03/15/2005", "3/1/2005"},
      {"5/31 gives 6/1", "5/31/2005", 5, 31, 2005, "03/15/2005", "6/1/2005"},
      {"day 0: the month's last day", "4/2005", 4, 0, 2005, "05/15/2005", "4/30/2005"},
      {"day 0, shown week's month earlier: a year before", "4/2005", 4, 0, 2005, "03/15/2005", "4/30/2004"},
      {"February of a leap year without a day", "2/2004", 2, 0, 2004, "03/15/2004", "2/29/2004"},
      {"year 05", "1/10/05", 1, 10, 5, "03/15/2005", "1/11/2005"},
      {"year 79", "1/10/79", 1, 10, 79, "03/15/2005", "1/11/2079"},
      {"year 80", "1/10/80", 1, 10, 80, "03/15/2005", "1/11/1980"},
      {"December 31 gives January 1", "12/31/2004", 12, 31, 2004, "03/15/2005", "1/1/2005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({{1, "Dee Default"}, {11, c.line11}});
    st.tables.StartWeekDate() = c.weekDate;
    st.statement = statements::StatementState();
    form = {Start(""), EndAsShown()};
    PeriodArgs a = Args();
    a.LastEndMonth = c.month;
    a.LastEndDay = c.day;
    a.LastEndYear = c.year;
    a = Select(a);
    EXPECT_EQ(ranDry, 0);
    EXPECT_EQ(PeriodStart(a), c.start);
    // The default start is remembered as "-1", not as a date, since the date differs from client
    // to client.
    EXPECT_EQ(st.statement.RunStartChoice, "-1");
  }
}

TEST_F(Period, ClaimRunProposesTheLastBilledTime) {
  Load({{1, "Cy Claim"}, {29, "@BCBS"}, {99, "3/2/2005:930"}});
  form = {Start("3/2/2005 at 9:31 am"), EndAsShown()};
  PeriodArgs a = Args();
  a.WholeFormPrint = 1;
  a.LastBilledLine = 99;
  a = Select(a);
  EXPECT_EQ(a.PeriodStartTime, 931);
  const auto& lines = st.kevra.surfaceLines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Last date and time billed was prior to 3/2/2005 at 9:31 am"),
            lines.end());
  EXPECT_EQ(PeriodStart(a), "3/2/2005");

  // The date alone: from 12:01 am, and a claim run's start time 1.
  Load({{1, "Cy Claim"}, {29, "@BCBS"}, {99, "3/2/2005"}});
  std::string proposed;
  // The proposal is read before Enter is pressed, while it still stands in the box. The local text
  // is captured by reference, which holds because the step runs within the Select call below.
  form = {[&proposed](AppState& s) {
            proposed = s.kevra.cboDates.text;
            deposits::CboDatesKeyDown(s.input, 13);
          },
          EndAsShown()};
  a = Args();
  a.WholeFormPrint = 1;
  a = Select(a);
  EXPECT_EQ(proposed, "3/2/2005 at 12:01 am");
  EXPECT_EQ(a.PeriodStartTime, 1);
}

TEST_F(Period, CursorInTheLastBilledLineTakesTheCursorDay) {
  // Day 33 of March is 33 - 31 = 2, so April 2. For December the same sum gives January 2, and the
  // year moves on as well.
  struct Case {
    int16_t shownMonth, shownYear, cursorDay;
    const char* start;
  };
  // A cursor past the shown month's days lies in the next month, December's in January.
  const Case cases[] = {{3, 2005, 20, "3/20/2005"}, {3, 2005, 33, "4/2/2005"}, {12, 2004, 33, "1/2/2005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Load({{1, "Cy Claim"}, {29, "@BCBS"}, {99, "cursor"}});
    st.main.ShownMonth = c.shownMonth;
    st.main.ShownYear = c.shownYear;
    // The next month and its year are set by hand to fit the shown month. The selection reads them
    // for a cursor past the month's end, so they must agree with the row.
    st.main.NextMonth = c.shownMonth == 12 ? 1 : c.shownMonth + 1;
    st.main.NextMonthYear = c.shownMonth == 12 ? c.shownYear + 1 : c.shownYear;
    st.main.CursorDay = c.cursorDay;
    form = {Start(""), EndAsShown()};
    PeriodArgs a = Args();
    a.WholeFormPrint = 1;
    a = Select(a);
    EXPECT_EQ(PeriodStart(a), c.start);
  }
}

TEST_F(Period, DateListPerRun) {
  std::vector<std::string> items;
  // Copies the list while the start prompt is up, then presses Enter on whatever text the form
  // proposes.
  auto look = [&items](AppState& s) {
    items = s.kevra.cboDates.items;
    deposits::CboDatesKeyDown(s.input, 13);
  };
  // No client selected: the beginnings of A to C only.
  form = {look, EndAsShown()};
  Select();
  EXPECT_EQ(items, (std::vector<std::string>{"03/01/2005", "02/01/2005", "01/01/2005"}));
  // One client selected: D too.
  Load(History());
  st.clients.SelectedCount = 1;
  form = {look, EndAsShown()};
  Select();
  EXPECT_EQ(items, (std::vector<std::string>{"03/01/2005", "02/01/2005", "01/01/2005", "12/01/2004"}));
  // A group run: three items whatever the history holds.
  for (const Record& r : {History(), Record{{1, "No History"}, {11, "3/31/2005"}}}) {
    Load(r);
    st.statement = statements::StatementState();
    // With several clients selected the list must not depend on the client who happens to be
    // first. The count is compared and not the dates, so a record without history has to give
    // three items too.
    st.clients.SelectedCount = 3;
    st.ClearFileError();
    form = {look, EndAsShown()};
    Select();
    EXPECT_EQ(items.size(), 3u);
  }
}

// The start prompt's headline: the client and its default start for one client, the group
// for a run over several, and "Begin" in place of "Click <OK> to begin" once the run
// remembers its start (the group's texts are the same for every client of a run).
TEST_F(Period, StartHeadlineNamesTheClientOrTheGroup) {
  // The tail is shared by the five expected headlines, so the rows show just the part that varies.
  const std::string tail = " or input the date (mm/dd/yyyy) to begin statement(s)"
                           " or pull down box with beginning dates of past statements and click on date.";
  struct HeadCase {
    int16_t selected;
    bool remembered;
    const char* file;
    std::string expected;
  };
  const std::vector<HeadCase> cases = {
      {1, false, "HIST.PAT", "Click <OK> to begin statement for HIST on  4/ 1/05" + tail},
      {1, false, "A&B.PAT", "Click <OK> to begin statement for A&&B on  4/ 1/05" + tail},
      {3, false, "HIST.PAT", "Click <OK> to begin statements for this group from end date of last updated statement" + tail},
      {3, true, "HIST.PAT", "Begin statements for this group from end date of last updated statement" + tail},
      {3, false, "OTHER.PAT", "Click <OK> to begin statements for this group from end date of last updated statement" + tail},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.selected) + (c.remembered ? ", remembered" : ""));
    Load(History());
    st.statement = statements::StatementState();
    st.clients.SelectedCount = c.selected;
    st.clients.CurrentClientFile = c.file;
    st.ClearFileError();
    // This must follow the reset of the statement state above, which would wipe it out.
    if (c.remembered) st.statement.RunStartChoice = "-1";
    std::string headline;
    // The caption is read inside the first step because the end prompt comes next on the same
    // form.
    const FormStep look = [&headline](AppState& s) {
      headline = s.kevra.headline.caption;
      deposits::CboDatesKeyDown(s.input, 13);
    };
    form = {look, EndAsShown()};
    PeriodArgs a = Args();
    a.QueriesOff = c.remembered ? 1 : 0;
    Select(a);
    EXPECT_EQ(headline, c.expected);
  }
}

// --- the end answer

TEST_F(Period, RefusedEndAnswersAreAskedAgain) {
  // The answers fail in different ways: month 13, a lone number, month 0, February 30, a missing
  // year, and letters that are no history letter.
  for (const char* bad : {"13/45/05", "5", "0/5/05", "2/30/2005", "4/30", "abc"}) {
    SCOPED_TRACE(bad);
    Load(History());
    st.statement = statements::StatementState();
    screen.beeps = 0;
    // Three steps are needed: the start, the refused end and a good one. One beep and no dry wait
    // show that the refusal led to exactly one more prompt.
    form = {Start(""), End(bad), End("4/30/2005")};
    const PeriodArgs a = Select();
    EXPECT_EQ(ranDry, 0);
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(a.EndDateReply, "4/30/2005");
  }
  // Besides a real date the prompt takes the all-zero date and history letters. A letter may be
  // typed small, and "c" comes back as "C".
  for (const char* good : {"00/00/00", "2/29/2004", "A", "c"}) {
    SCOPED_TRACE(good);
    Load(History());
    st.statement = statements::StatementState();
    screen.beeps = 0;
    form = {Start(""), End(good)};
    const PeriodArgs a = Select();
    EXPECT_EQ(ranDry, 0);
    EXPECT_EQ(screen.beeps, 0);
    EXPECT_EQ(a.EndDateReply, base::UCase(good));
  }
}

TEST_F(Period, TheRunRemembersTheFirstClientsAnswers) {
  form = {Start(""), End("4/30/2005")};
  Select();
  // The next client of the run, with queries off: nothing is asked, nothing waited for (a
  // wait per client would hold a run over thousands of clients for minutes).
  Load(History());
  int idle = 0;
  form = {[&idle](AppState&) { ++idle; }};  // a wait step, were one taken
  PeriodArgs a = Args();
  a.QueriesOff = 1;
  a = Select(a);
  EXPECT_EQ(idle, 0);
  EXPECT_EQ(waits, 2);  // the first client's two only
  EXPECT_EQ(ranDry, 0);
  EXPECT_EQ(PeriodStart(a), "4/1/2005");
  EXPECT_EQ(a.EndDateReply, "4/30/2005");
}

// The two halves close the form at the start prompt and at the end prompt. Both must leave
// FileError at 7 and the end reply empty, so that a caller can tell a closed form from an answer.
TEST_F(Period, ClosingTheFormEndsEitherWait) {
  form = {};  // the wait finds nobody and closes the form
  PeriodArgs a = Select();
  EXPECT_EQ(st.FileError, 7);
  EXPECT_EQ(a.EndDateReply, "");
  Load(History());
  st.ClearFileError();
  st.main.ClearAbortRequest();
  // The closing flag, the file error and the abort request are left over from the first half and
  // are cleared so that the second run begins with an open form.
  st.kevra.FormClosing = 0;
  st.statement = statements::StatementState();
  form = {Start("")};
  a = Select();
  EXPECT_EQ(st.FileError, 7);
  EXPECT_EQ(a.EndDateReply, "");
}

// --- balances forward

TEST_F(Period, TypedBalances) {
  // "$" and thousands commas are dropped, no number is asked again, the line holds the value.
  screen.dialogAnswers = {Typed("abc"), Typed("$1,200.50"), Typed(""), Typed("$1,000")};
  // The message comes up because 4/10/2005 lies after the last statement's end. No keeps the
  // payments in, Yes would set OmitPayments, and Cancel would drop the typed start.
  screen.messageAnswers = {frame::kAnswerNo};
  form = {Start("4/10/2005"), EndAsShown()};
  PeriodArgs a = Select();
  EXPECT_DOUBLE_EQ(a.PeriodStartBalance, 1200.5);
  EXPECT_DOUBLE_EQ(shared.BalanceForward, 1200.5);
  EXPECT_DOUBLE_EQ(a.PeriodStartIns1Balance, 1000);
  // The record gets the number, not the typed text: "$1,200.50" is stored as 1200.5, without the
  // dollar sign, the comma and the last zero.
  EXPECT_EQ(st.record.ClientLines[15], "1200.5");
  EXPECT_EQ(st.record.ClientLines[18], "1000");
  EXPECT_EQ(screen.dialogsAsked.size(), 4u);  // "abc" and the empty answer were asked again
  EXPECT_NE(screen.DialogText(0).find("balance forward for  4/ 10/ 2005."), std::string::npos);
  EXPECT_NE(screen.DialogText(3).find("Input primary insurance co.'s balance forward for  4/ 10/ 2005."),
            std::string::npos);
}

TEST_F(Period, EscapeAtTheBalancePromptsPutsEverythingBack) {
  // Escape at the balance forward: the whole record as before, and the start asked again.
  screen.dialogAnswers = {Typed("N"), Escape()};
  // For this start the first dialog is the balance prompt. "N" is no number, so it is asked again,
  // and Escape answers the second one. B's values are in the record by then and have to be taken
  // out again.
  screen.messageAnswers = {frame::kAnswerNo};
  form = {Start("2/15/2005"), Start(""), EndAsShown()};
  PeriodArgs a = Select();
  EXPECT_EQ(ranDry, 0);
  EXPECT_EQ(Lines(), History());
  EXPECT_EQ(PeriodStart(a), "4/1/2005");
  EXPECT_DOUBLE_EQ(a.PeriodStartBalance, 150);
  // A flag left at 1 would report changed fees for a record that is back as it was.
  EXPECT_EQ(st.statement.ClientFeesChanged, 0);
  // The "Click on <CANC>" line shows once the history was looked at.
  ASSERT_GE(screen.dialogsAsked.size(), 1u);
  EXPECT_NE(screen.DialogText(0).find("Click on <CANC> to redo start date."), std::string::npos);

  // Escape at the insurer's prompt keeps that line and balance.
  Load(History());
  st.statement = statements::StatementState();
  screen.dialogAnswers = {Typed("10"), Escape()};
  screen.messageAnswers = {frame::kAnswerNo};
  form = {Start("4/10/2005"), EndAsShown()};
  a = Select();
  EXPECT_EQ(st.record.ClientLines[18], "40");
  EXPECT_DOUBLE_EQ(a.PeriodStartIns1Balance, 40);
  EXPECT_EQ(st.record.ClientLines[15], "10");
}

TEST_F(Period, AnEarlyYearIsAskedFor) {
  Load({{1, "Old Client"}, {11, ""}});
  screen.messageAnswers = {frame::kAnswerNo};
  screen.inputAnswers = {""};
  form = {Start("3/1/90"), EndAsShown()};
  PeriodArgs a = Args();
  a.LastEndMonth = 0;
  a = Select(a);
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Of what year? (Default =  2005)");
  EXPECT_EQ(shared.WorkYear, 2005);  // the empty reply takes the shown year
}

// --- dated account changes

class DatedChanges : public Period {
 protected:
  // Regenerating from record `letter`: its values restored, the next change as the period
  // selection leaves it.
  statements::DatedChangeState From(char letter, const std::string& next) {
    // Builds the state in the middle of a regeneration without going through the form. 'C' - 'A'
    // gives record index 2.
    statements::DatedChangeState c;
    c.Regenerating = 1;
    c.RestoredRecordIndex = static_cast<int16_t>(letter - 'A');
    c.NextChangeDate = next;
    std::string request(1, letter);
    double flag = clients::kRestoreEverything;
    // The record's values overwrite the client's lines, but the snapshot in `shared` was taken at
    // loading and still holds the current fees. The walk relies on it to bring them back at the
    // end.
    clients::ApplyAccountChangeRecord(st, st.record.ClientLines, st.statement, request, flag, c.BalanceForward,
                                      c.PeriodStartIns1Balance, c.PeriodStartIns2Balance);
    return c;
  }
  // The first fee differs in every record ($85 in C, $90 in B, $95 in A, $100 now), so this one
  // line tells which values are in force.
  std::string Fee() const { return st.record.ClientLines[38]; }
};

TEST_F(DatedChanges, RegeneratingFromCWalksForwardThroughTheHistory) {
  statements::DatedChangeState c = From('C', "02/01/2005");
  struct Step {
    const char* date;
    const char* fee;
    const char* next;
    int16_t index;
    const char* letter;
    size_t warnings;
  };
  // The rows share one state and must stay in date order. A change takes effect on its own date,
  // as 2/1/2005 already has B's fee. After 4/1/2005 the next change is empty and the walk stops,
  // with index 0 and letter A left standing. The warnings are a running total.
  const Step steps[] = {
      {"1/15/2005", "$85", "02/01/2005", 2, "", 0},
      {"2/1/2005", "$90", "03/01/2005", 1, "B", 0},   // 15+100 to 20+100: same deductible
      {"2/20/2005", "$90", "03/01/2005", 1, "B", 0},
      {"3/1/2005", "$95", "04/01/2005", 0, "A", 1},   // 100 to 250 warns
      {"4/1/2005", "$100", "", 0, "A", 1},            // the current values again
      {"4/15/2005", "$100", "", 0, "A", 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.date);
    statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, s.date, false);
    EXPECT_EQ(Fee(), s.fee);
    EXPECT_EQ(c.NextChangeDate, s.next);
    EXPECT_EQ(c.RestoredRecordIndex, s.index);
    EXPECT_EQ(shared.RegeneratedLetter, s.letter);
    EXPECT_EQ(screen.messagesShown.size(), s.warnings);
  }
  EXPECT_EQ(st.record.ClientLines[11], "3/31/2005");
  EXPECT_EQ(st.record.ClientLines[5], "20+250");
  ASSERT_FALSE(screen.messagesShown.empty());
  EXPECT_EQ(screen.messagesShown[0].text.rfind("WARNING! Deductibles are being calculated improperly.", 0), 0u);
}

TEST_F(DatedChanges, TwoChangesBetweenTwoVisitsAreBothInForceAtTheSecond) {
  // The second visit jumps over both 02/01/2005 and 03/01/2005, so a single call has to go from C
  // through B to A.
  statements::DatedChangeState c = From('C', "02/01/2005");
  statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, "1/20/2005", false);
  EXPECT_EQ(Fee(), "$85");
  statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, "3/10/2005", false);
  EXPECT_EQ(Fee(), "$95");
  EXPECT_EQ(c.RestoredRecordIndex, 0);
  EXPECT_EQ(c.NextChangeDate, "04/01/2005");
  EXPECT_EQ(st.record.ClientLines[5], "20+250");
  EXPECT_EQ(screen.messagesShown.size(), 1u);  // 100 before the first, 250 after the last
}

TEST_F(DatedChanges, TheCollectionTakesOnlyTheGroupLists) {
  statements::DatedChangeState c = From('A', "04/01/2005");
  st.statement.GroupMemberList = "GROUP1";
  st.statement.GroupsAttendedList = ",GROUP1";
  statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, "4/2/2005", true);
  EXPECT_EQ(st.statement.GroupMemberList, "");
  EXPECT_EQ(st.statement.GroupsAttendedList, ",");
  EXPECT_EQ(Fee(), "$95");  // the fees stay for the walk
  EXPECT_EQ(c.NextChangeDate, "");
}

TEST_F(DatedChanges, DeductibleWarning) {
  struct Case {
    const char* before;
    const char* recorded;
    size_t warnings;
  };
  // The part after the plus sign is the deductible. A warning needs one on both sides and a
  // difference: 250 to 500 warns, while 0 to 250, equal amounts and texts without a plus sign do
  // not.
  const Case cases[] = {{"20+0", "20+250", 0}, {"20+250", "20+500", 1}, {"20", "25", 0}, {"20+250", "20+250", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.before) + " to " + k.recorded);
    // The state below stands at B with A's beginning as the next change. A's data line, 104, is
    // therefore the one that gets the recorded copay.
    Load(With(History(), {{5, k.before}, {104, Data("120", "30", k.recorded, "$95", "$80")}}));
    // Load does not clear the messages, and the expected count is for one row alone.
    screen.messagesShown.clear();
    statements::DatedChangeState c;
    c.Regenerating = 1;
    c.RestoredRecordIndex = 1;
    c.NextChangeDate = "03/01/2005";
    statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, "3/1/2005", false);
    EXPECT_EQ(st.record.ClientLines[5], k.recorded);
    EXPECT_EQ(screen.messagesShown.size(), k.warnings);
  }
}

TEST_F(DatedChanges, NothingChangesWithoutAFirstPassRegeneration) {
  struct Case {
    const char* name;
    const char* feesAnswer;
    int16_t pass, regenerating;
  };
  const Case cases[] = {{"current fees chosen", "Y", 1, 1}, {"repeat pass", "", 2, 1}, {"not regenerating", "", 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(History());
    statements::DatedChangeState c = From('C', "02/01/2005");
    // Taken after C's values were restored, so the comparison is with the regenerated record and
    // not with History.
    const Record before = Lines();
    c.FeePass = k.pass;
    c.Regenerating = k.regenerating;
    st.statement.CurrentFeesAnswer = k.feesAnswer;
    // 4/15/2005 lies past every change date, so a walk that did start would certainly alter the
    // lines.
    statements::ApplyDatedChanges(st, st.record, st.statement, shared, c, "4/15/2005", false);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(c.RestoredRecordIndex, 2);
    EXPECT_EQ(c.NextChangeDate, "02/01/2005");
  }
}

TEST_F(DatedChanges, RestoreCurrentFeesComparesDeductiblesToo) {
  Load(With(History(), {{5, "20 +150"}}));
  // Written straight into the line after loading, so the snapshot keeps 20 +150 and the restore
  // has a difference of 50 in the deductible to find.
  st.record.ClientLines[5] = "20 +100";
  st.record.ClientLines[38] = "  $100";  // only blanks in front: no change
  st.statement.ClientFeesChanged = 0;
  statements::RestoreCurrentFees(st.record.ClientLines, st.statement, shared);
  EXPECT_EQ(st.record.ClientLines[5], "20 +150");
  EXPECT_EQ(st.record.ClientLines[38], "  $100");
  EXPECT_EQ(st.statement.ClientFeesChanged, 1);

  st.statement.ClientFeesChanged = 0;
  // Nothing differs on this second call, so the flag must stay 0; it reports a real change and not
  // just that the restore ran.
  statements::RestoreCurrentFees(st.record.ClientLines, st.statement, shared);
  EXPECT_EQ(st.statement.ClientFeesChanged, 0);
  st.statement.GroupMemberList = "GROUP1";
  // A filled group list counts as a change by itself: it is emptied and the flag is set although
  // the fees already match.
  statements::RestoreCurrentFees(st.record.ClientLines, st.statement, shared);
  EXPECT_EQ(st.statement.GroupMemberList, "");
  EXPECT_EQ(st.statement.ClientFeesChanged, 1);
}

TEST_F(Period, ChoosingCurrentFeesKeepsThemThroughARegeneration) {
  screen.dialogAnswers = {Typed("Y")};
  form = {Start("B"), EndAsShown()};
  const PeriodArgs a = Select();
  // The answer is kept in two places: in this client's arguments and in the statement state, where
  // ApplyDatedChanges looks for it and leaves the fees alone.
  EXPECT_EQ(a.FeesQuestionReply, "Y");
  EXPECT_EQ(st.statement.CurrentFeesAnswer, "Y");
  EXPECT_EQ(st.record.ClientLines[38], "$100");
  EXPECT_EQ(st.record.ClientLines[5], "20+250");
  EXPECT_EQ(st.record.ClientLines[15], "90");  // the balances are the record's
  EXPECT_EQ(shared.PeriodCopayText, "20+250");
}

TEST_F(Period, BillingReportCaptionsAndThePaymentListSetting) {
  struct Case {
    const char* start;
    const char* caption;
  };
  const Case cases[] = {{"", "End of last Statement"}, {"A", "End of previous Statement"}, {"B", "End of 2 Statements back"}};
  st.print.BillingReportMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Load(History());
    st.statement = statements::StatementState();
    // The default start asks no fees question, so this answer stays unused in the first row and is
    // replaced in the next.
    screen.dialogAnswers = {Typed("N")};
    form = {Start(c.start), EndAsShown()};
    const PeriodArgs a = Select();
    EXPECT_EQ(a.PeriodStartCaption, c.caption);
    EXPECT_EQ(a.OmitPayments, 0);
  }
  // "PAY" in the statement settings leaves the payment list off for a new run.
  st.print.BillingReportMode = 0;
  // The setting is found inside a longer word and in small letters, so "nopay" counts as "PAY".
  st.settings.UserData[42] = "nopay";
  Load(History());
  // The setting is taken up when a run begins, so the state of the earlier runs must go first.
  st.statement = statements::StatementState();
  form = {Start(""), EndAsShown()};
  EXPECT_EQ(Select().OmitPayments, 1);
}

// The end answers the end prompt takes as a date: a calendar day in any of the ways it may
// be typed, and the claim run's "Omit visits" date.
TEST(PeriodEndAnswer, CalendarDatesAndTheAllZeroDate) {
  struct Case {
    const char* answer;
    bool calendar, allZero;
  };
  // Blanks are ignored even inside a number, so "1 2/3 1/2 5" is 12/31/25. A date needs exactly
  // three filled parts and a year of at most four digits. Dashes pass in a calendar date but not
  // in the all-zero one, and 01/00/00 is neither kind.
  const Case cases[] = {
      {"12/31/25", true, false},   {"12/31/2025", true, false}, {"1-5-26", true, false},
      {" 2/29/24", true, false},   {"2/29/25", false, false},   {"2/29/1900", true, false},
      {"2/29/00", true, false},    {"2/29/80", true, false},    {"13/1/25", false, false},
      {"0/1/25", false, false},    {"12/0/25", false, false},   {"4/31/25", false, false},
      {"12/31", false, false},     {"12/31/25/1", false, false}, {"12//25", false, false},
      {"12/31/20255", false, false}, {"12/3a/25", false, false}, {"", false, false},
      {"1 2/3 1/2 5", true, false}, {"00/00/00", false, true},  {"0/0/0", false, true},
      {" 0 / 0 / 0 ", false, true}, {"0-0-0", false, false},    {"00/00", false, false},
      {"00/00/00/00", false, false}, {"00//00", false, false},   {"01/00/00", false, false},
  };
  for (const Case& c : cases) {
    // The answer is printed in quotes on failure, as some rows differ just by blanks or are empty.
    EXPECT_EQ(statements::period_selection::IsCalendarDate(c.answer), c.calendar) << "'" << c.answer << "'";
    EXPECT_EQ(statements::period_selection::AllZeroDate(c.answer), c.allZero) << "'" << c.answer << "'";
  }
}

}  // namespace
