// Recalling and voiding deposits, and the month's deposit dates beside the dialog.
#include "deposits/deposit_recall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "deposits/date_labels.h"
#include "deposits/deposit_days_fixture.h"
#include "deposits/deposit_menu.h"
#include "support/kevra_parts_of.h"

namespace {

using testing_support::Checks;
using testing_support::Pick;
using testing_support::Escape;
using testing_support::Said;

using Dates = std::vector<std::string>;

// Saves a few days of deposits to a temporary store, queues the answers to the recall dialog,
// clicks the menu button that opens it, and compares what was loaded, shown and written. The
// fixture's screen stands in for the user: it hands out the queued answers and records each dialog
// with the dates and month buttons beside it. The date field ties the steps together, since it
// picks the month shown and the date the dialog offers. Tests that recall twice must clear the
// recorded lists and reset that field first, or indexes and month carry over from the earlier
// recall.
class DepositRecall : public testing_support::DepositDaysFixture {
 protected:
  // Three March days and one in April let a test tell a date of the shown month from one of
  // another month. The field is set to 3/1/2005, so March is the month shown first, and the return
  // to the menu puts the window in the state from which the recall button is clicked.
  void SetUp() override {
    SaveDay(3, 1, 2005, {{10, "A"}});
    SaveDay(3, 15, 2005, {{150, "SMITH"}, {85, "@MAPLE"}});
    SaveDay(3, 31, 2005, {{20, "Z"}, {5, "+ADJ"}});
    SaveDay(4, 2, 2005, {{30, "APR"}});
    st.kevra.CheckFieldText = "3/1/2005";
    deposits::BackToMenu(st.kevra, st.deposits, st.main);
  }
  // The recall dialog answered in turn: each answer with the text typed into the box.
  void Recall(const std::vector<std::pair<testing_support::DialogAnswer, std::string>>& answers) {
    // Answers and typed texts go into two queues of equal length, so even an Escape needs its own
    // (empty) text to keep the pairs in step.
    for (const auto& [answer, typed] : answers) {
      screen.dialogAnswers.push_back(answer);
      screen.typed.push_back(typed);
    }
    // The dialogs run inside this click, so every answer must be queued before it. A script
    // normally ends with an answer that loads or with Escape.
    deposits::LButtonClick(KevraPartsOf(st), 7);
  }
  // The checked access makes a dialog that was never asked fail the test with an exception instead
  // of reading past the end.
  const frame::DialogArgs& Dialog(size_t n) const { return screen.dialogsAsked.at(n); }
};

TEST_F(DepositRecall, ADateOfTheShownMonthLoadsAtOnce) {
  Recall({{Pick(1), "3/15/2005"}});
  // One dialog is enough here because March is already the month shown. The assertion stops the
  // test before the lists are indexed.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.datesAtDialog[0], (Dates{"3/1/2005", "3/15/2005", "3/31/2005"}));
  EXPECT_EQ(Dialog(0).line4,
            "To retrieve multiple deposit records (for printing a bank slip), enter their date range "
            "(mm/dd/yyyy-mm/dd/yyyy) and click <Retrieve>.");
  EXPECT_EQ(Dialog(0).answer, "3/1/2005");
  EXPECT_EQ(Current(), (Checks{{150, "SMITH"}, {85, "@MAPLE"}}));
  // The entry count stands one past the last loaded entry: two checks give 3. When nothing is
  // loaded it is 0, not 1.
  EXPECT_EQ(st.deposits.EditEntryCount, 3);
  EXPECT_EQ(st.kevra.CheckFieldText, "3/15/2005");
  EXPECT_EQ(st.main.ChecksDirty, 0);
  // 150 + 85 = 235, so the caption is redrawn from the recalled day.
  EXPECT_EQ(st.kevra.Total.caption, "Amount of Current Deposit is $235.00.");
  for (const auto& l : st.kevra.DATELABEL) EXPECT_FALSE(l.shown);
}

TEST_F(DepositRecall, ADateOfAnotherMonthShowsThatMonthFirst) {
  // The date is given twice because the first answer only switches the shown month from March to
  // April. The second, now within the shown month, loads the deposit.
  Recall({{Pick(1), "4/2/2005"}, {Pick(1), "4/2/2005"}});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.datesAtDialog[1], Dates{"4/2/2005"});
  EXPECT_EQ(Dialog(1).answer, "4/2/2005");
  EXPECT_EQ(Current(), (Checks{{30, "APR"}}));

  // Day 0 shows the month and presets its first day; nothing typed shows the month again.
  screen.dialogsAsked.clear();
  // The indexes below count from the next recall, so the dates recorded for the first one have to
  // go. The field must return to March too, since the load has moved it to April.
  screen.datesAtDialog.clear();
  st.kevra.CheckFieldText = "3/1/2005";
  Recall({{Pick(1), "4/0/2005"}, {Pick(1), ""}, {Escape(), ""}});
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(Dialog(1).answer, "4/01/2005");
  EXPECT_EQ(screen.datesAtDialog[1], Dates{"4/2/2005"});
  EXPECT_EQ(screen.datesAtDialog[2], Dates{"4/2/2005"});
  // The April check loaded above is gone although this recall ended with Escape: starting a recall
  // empties the entries, and cancelling does not bring them back.
  EXPECT_EQ(st.deposits.EditEntryCount, 0);
}

TEST_F(DepositRecall, ARangeLoadsEveryDayInTurn) {
  Recall({{Pick(1), "3/1/2005-3/31/2005"}});
  EXPECT_EQ(Current(), (Checks{{10, "A"}, {150, "SMITH"}, {85, "@MAPLE"}, {20, "Z"}, {5, "+ADJ"}}));
  // 10 + 150 + 85 + 20 = 265; the 5 of "+ADJ" is loaded as an entry but left out of the sum.
  EXPECT_EQ(st.deposits.DepositTotal, 265);  // the adjustment is not counted
  EXPECT_EQ(st.kevra.CheckFieldText, "3/1/2005-3/31/2005");

  // The range's last day has no deposit: the earlier days stay loaded.
  st.kevra.CheckFieldText = "3/1/2005";
  // The word "to" joins two dates as well as a hyphen does, and the field keeps the range as it
  // was typed.
  Recall({{Pick(1), "3/1/2005 to 3/20/2005"}});
  EXPECT_EQ(Current(), (Checks{{10, "A"}, {150, "SMITH"}, {85, "@MAPLE"}}));
  EXPECT_EQ(st.kevra.CheckFieldText, "3/1/2005 to 3/20/2005");
  // 10 + 150 + 85 = 245. The entries of 3/31 from the first range are not carried over.
  EXPECT_EQ(st.deposits.DepositTotal, 245);
}

TEST_F(DepositRecall, ADateThatIsNoDayOrAReversedRangeIsAskedAgain) {
  // The cases are a range whose end precedes its start, ranges ending on 2/30 and 3/32, a month 13
  // and a day 40. A bad second date is enough to refuse the whole range, even when the first is
  // valid.
  for (const char* typed :
       {"3/20/2005-3/10/2005", "3/1/2005-2/30/2005", "3/1/2005-3/32/2005", "13/1/2005", "3/40/2005"}) {
    SCOPED_TRACE(typed);
    // Each case starts from the same month and empty records, so the counts below belong to this
    // text alone.
    st.kevra.CheckFieldText = "3/1/2005";
    screen.dialogsAsked.clear();
    screen.datesAtDialog.clear();
    screen.beeps = 0;
    Recall({{Pick(1), typed}, {Escape(), ""}});
    EXPECT_EQ(screen.dialogsAsked.size(), 2u);
    EXPECT_GE(screen.beeps, 1);
    // The refused text leaves the month alone: March's dates are shown again, even for the texts
    // that name February or month 13.
    EXPECT_EQ(screen.datesAtDialog[1], (Dates{"3/1/2005", "3/15/2005", "3/31/2005"}));
    EXPECT_EQ(st.deposits.EditEntryCount, 0);
  }
}

TEST_F(DepositRecall, ADayWithoutDepositComesBackWithItsLine) {
  Recall({{Pick(1), "3/16/2005"}, {Escape(), ""}});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(Dialog(1).line4, "Deposit for 3/16/2005 not found. \r");
  // The date that was not found is offered again, so the user can correct it instead of typing it
  // anew.
  EXPECT_EQ(Dialog(1).answer, "3/16/2005");
  EXPECT_EQ(st.deposits.EditEntryCount, 0);
}

TEST_F(DepositRecall, AVoidZeroesTheDaysRecordAndLeavesTheChecks) {
  // Both files are copied before the void so that they can be compared byte for byte afterwards.
  const std::string data = Data();
  const std::string index = Index();
  Recall({{Pick(2), "3/15/2005"}, {Said("Y"), ""}});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(Dialog(1).line2, "Are you sure you want to VOID this deposit? (Y/N) ");
  EXPECT_EQ(Dialog(1).line3, "3/15/2005");
  // March 15 is record 75: 59 days before March, plus 15, plus one for the slot kept for February
  // 29. A zeroed record means that the day has no deposit.
  EXPECT_EQ(Record(75), deposits::DayIndexRecord{});
  EXPECT_EQ(Data(), data);
  std::string expected = index;
  // Records are 6 bytes and numbered from 1, so record 75 fills bytes 444 to 449. Comparing the
  // whole index with this copy also proves that the neighbouring days are untouched.
  for (size_t i = 74 * 6; i < 75 * 6; ++i) expected[i] = '\0';
  EXPECT_EQ(Index(), expected);
  EXPECT_EQ(st.deposits.EditEntryCount, 0);
  EXPECT_EQ(st.deposits.DepositTotal, 0);

  // The day has left the month's dates.
  screen.datesAtDialog.clear();
  Recall({{Escape(), ""}});
  EXPECT_EQ(screen.datesAtDialog[0], (Dates{"3/1/2005", "3/31/2005"}));
}

TEST_F(DepositRecall, AVoidNeedsOneDayWithADeposit) {
  const std::string index = Index();
  // "No" to the question, a day without deposit, a range: nothing voided, the dialog again.
  Recall({{Pick(2), "3/15/2005"}, {Said("N"), ""}, {Pick(2), "3/16/2005"}, {Said("Y"), ""},
          {Pick(2), "3/1/2005-3/31/2005"}, {Escape(), ""}});
  // Six answers, six dialogs: the recall dialog and its question for 3/15, the same pair for 3/16,
  // the recall dialog taking the range, and the one that Escape closes.
  ASSERT_EQ(screen.dialogsAsked.size(), 6u);
  // The single message belongs to 3/16 and comes after the "Y": the question is asked before a
  // missing deposit is reported.
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "No deposit was found for 3/16/2005!");
  EXPECT_EQ(Dialog(5).line4, Dialog(0).line4);  // the range asked no question
  EXPECT_EQ(Index(), index);
}

TEST_F(DepositRecall, UnsavedEntriesAreOfferedBeforeTheRecall) {
  Entries({{12, "NEW"}});
  st.main.ChecksDirty = 1;
  // This flag marks a partly loaded deposit, which cannot be saved. A recall must reset it, or the
  // next deposit would be refused as well.
  st.deposits.CheckLimitWarned = 1;
  st.kevra.CheckFieldText = "3/1/2005-3/31/2005";  // a range is never asked about
  Recall({{Escape(), ""}});
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.deposits.CheckLimitWarned, 0);
  EXPECT_EQ(st.deposits.EditEntryCount, 0);

  Entries({{12, "NEW"}});
  st.main.ChecksDirty = 1;
  st.kevra.CheckFieldText = "3/1/2005";
  screen.dialogsAsked.clear();
  // The recall helper appends its Escape behind these two, so the order is "Y" to the save
  // question, 3/16 as the date to save under, then Escape at the recall dialog.
  screen.dialogAnswers = {Said("Y"), testing_support::Typed("3/16/2005")};
  Recall({{Escape(), ""}});
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(Dialog(0).line3, "Alterations in current check information will be lost.  Save them now? (Y/N) ");
  // Record 76 is March 16 (59 + 16 + 1), so the new entry was saved under the typed date before
  // the recall dialog opened.
  EXPECT_NE(Record(76).position, 0);
}

TEST_F(DepositRecall, MonthButtonsStandBelowTheDates) {
  // Three dates: the second row. Thirty: a row of their own at the bottom.
  Recall({{Escape(), ""}});
  // March's three labels fit in the first row, so the buttons stand one row pitch below the top.
  const int second = deposits::kDateLabelTop + deposits::kDateLabelPitchY;
  EXPECT_EQ(screen.monthButtonTopsAtDialog[0], (std::vector<int>{second, second, second}));
  for (int16_t day = 1; day <= 30; ++day) SaveDay(6, day, 2005, {{1, "J"}});
  st.kevra.CheckFieldText = "6/1/2005";
  screen.datesAtDialog.clear();
  screen.monthButtonTopsAtDialog.clear();
  Recall({{Escape(), ""}});
  EXPECT_EQ(screen.datesAtDialog[0].size(), 30u);
  const int own = deposits::kDateLabelTop + deposits::kMonthButtonsRow * deposits::kDateLabelPitchY;
  // The thirty labels of June would collide with buttons placed directly after a short list, so
  // the tops are now reckoned from the fixed bottom row.
  EXPECT_EQ(screen.monthButtonTopsAtDialog[0], (std::vector<int>{own, own, own}));
  EXPECT_EQ(st.kevra.surfaceLines.size(), 0u);  // cleared when the dialog ended
}

TEST_F(DepositRecall, TheLabelsAnswerWithTheirDates) {
  st.kevra.CheckFieldText = "3/15/2005";
  deposits::ShowMonthDepositDates(st, st.kevra, st.deposits);
  ASSERT_GE(st.kevra.surfaceLines.size(), 1u);
  // The month table is read with the month number itself, so index 3 is March.
  EXPECT_EQ(base::Trim(st.kevra.surfaceLines[0]), "Deposit Dates in the Month of " + st.tables.MonthNames[3] + ", 2005");
  // Labels count from 1 in date order, so label 2 is the month's second deposit date.
  deposits::DateLabelClick(st, st.kevra, 2);
  EXPECT_EQ(st.dialog.DepositDateText, "3/15/2005");
  struct Case {
    const char* shown;
    int label;
    const char* answer;
  };
  // Labels 32 and 34 go one month back and forward, and the year moves with them: January 2005
  // goes back to December 2004, December 2005 on to January 2006. Day 0 in the answer asks for the
  // month alone, which the recall dialog understands as "show this month".
  for (const Case c : {Case{"3/15/2005", 32, "2/0/2005"}, Case{"3/15/2005", 34, "4/0/2005"},
                       Case{"1/15/2005", 32, "12/0/2004"}, Case{"12/15/2005", 34, "1/0/2006"}}) {
    st.kevra.CheckFieldText = c.shown;
    deposits::DateLabelClick(st, st.kevra, c.label);
    EXPECT_EQ(st.dialog.DepositDateText, c.answer) << c.shown << " " << c.label;
  }
  // "Show Different Month": each answer, and how many times the month was asked.
  struct Typed {
    std::vector<std::string> answers;
    const char* date;
    size_t asked;
  };
  // A month alone takes the year of the shown date, and 13 counts as January of the next year,
  // while 0 and 14 are refused. A short year is passed on unexpanded, so "3/05" gives year 5.
  // Slash, hyphen and blank all separate month and year, but "032005" without a separator is
  // refused. In each row the last answer is the accepted one, so the number asked equals the
  // number of answers.
  const Typed typed[] = {{{"3"}, "3/0/2005", 1},          {{"13"}, "1/0/2006", 1},
                         {{"3/05"}, "3/0/5", 1},          {{"3 2005"}, "3/0/2005", 1},
                         {{"12-2004"}, "12/0/2004", 1},   {{"  7/2004"}, "7/0/2004", 1},
                         {{"032005", "4"}, "4/0/2005", 2}, {{"", "x", "4"}, "4/0/2005", 3},
                         {{"0", "14", "99", "4"}, "4/0/2005", 4},
                         {{"99999999", "3/99999", "5"}, "5/0/2005", 3}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.answers.front());
    // The shown year 2005 is what completes a lone month, so it is set again for each row.
    st.kevra.CheckFieldText = "3/15/2005";
    screen.inputsAsked.clear();
    screen.inputAnswers.assign(t.answers.begin(), t.answers.end());
    deposits::DateLabelClick(st, st.kevra, 33);
    EXPECT_EQ(st.dialog.DepositDateText, t.date);
    EXPECT_EQ(screen.inputsAsked.size(), t.asked);
  }
  ASSERT_FALSE(screen.inputsAsked.empty());
  EXPECT_EQ(screen.inputsAsked[0].prompt,
            "Input the number or the month or the month and year (mm/yyyy) of the month for which you would like to "
            "view deposit dates.");
  // Cancel answers nothing.
  st.dialog.DepositDateText.clear();
  // A string holding just the Escape character is how the input box reports a cancel.
  screen.inputAnswers = {std::string(1, '\x1b')};
  deposits::DateLabelClick(st, st.kevra, 33);
  EXPECT_EQ(st.dialog.DepositDateText, "");
}

}  // namespace
