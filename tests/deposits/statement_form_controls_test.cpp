// The steps the statement screens take on the Kevra form: what each shows, hides, captions and
// gives back, so that a screen put away leaves the deposit buttons as it found them.
#include "deposits/statement_form_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposits/date_list_default.h"
#include "deposits/kevra_state.h"

namespace {

using deposits::KevraForm;

TEST(StatementFormControls, UpdateChoicePutAwayGivesBackTheCaptions) {
  // Done is shown before the choice in both rounds, so its state afterwards can come only from the
  // showDone argument and not from what the form remembered.
  for (const bool showDone : {false, true}) {
    SCOPED_TRACE(showDone);
    KevraForm k;
    k.checktype[deposits::kUpdateFileButton].caption = "Cash";
    k.checktype[deposits::kKeepFileButton].caption = "Adjustment";
    k.checktype[0].shown = true;
    k.DoneButton.shown = true;
    const int focusBefore = k.focusGiven;

    // The choice borrows two of the deposit buttons. Their old captions exist only in the returned
    // value, so the caller must keep it and hand it to PutAwayUpdateChoice.
    const deposits::UpdateChoiceCaptions saved = deposits::ShowUpdateChoice(k);
    EXPECT_EQ(saved.update, "Cash");
    EXPECT_EQ(saved.keep, "Adjustment");
    EXPECT_EQ(k.checktype[deposits::kUpdateFileButton].caption, "Update File");
    EXPECT_EQ(k.checktype[deposits::kKeepFileButton].caption, "Do NOT Update File");
    EXPECT_TRUE(k.checktype[deposits::kUpdateFileButton].shown);
    EXPECT_TRUE(k.checktype[deposits::kKeepFileButton].shown);
    EXPECT_FALSE(k.DoneButton.shown);
    EXPECT_EQ(k.focus, "checktype" + std::to_string(deposits::kKeepFileButton));
    // The counter is compared as well as the name, because the name alone would not show that the
    // focus was given exactly once.
    EXPECT_EQ(k.focusGiven, focusBefore + 1);

    deposits::PutAwayUpdateChoice(k, saved, showDone);
    EXPECT_EQ(k.checktype[deposits::kUpdateFileButton].caption, "Cash");
    EXPECT_EQ(k.checktype[deposits::kKeepFileButton].caption, "Adjustment");
    EXPECT_FALSE(k.checktype[0].shown);
    EXPECT_FALSE(k.checktype[deposits::kUpdateFileButton].shown);
    EXPECT_FALSE(k.checktype[deposits::kKeepFileButton].shown);
    EXPECT_EQ(k.DoneButton.shown, showDone);
    EXPECT_EQ(k.scroll_entries.left, 20000);
  }
}

TEST(StatementFormControls, DoneButtonStaysWhileItOffersToAbortPrinting) {
  struct Row {
    std::string caption;
    bool shownBefore, shownAfter;
  };
  // The hiding step returns whether the button was shown before, and the restoring step needs that
  // value: a button hidden from the start must stay hidden. Under the caption "Abort printing" the
  // button is left in view, so printing can still be stopped during the prompt.
  const std::vector<Row> rows = {
      {"Done", true, false},
      {"Done", false, false},
      {"Abort printing", true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    KevraForm k;
    k.DoneButton.caption = r.caption;
    k.DoneButton.shown = r.shownBefore;
    EXPECT_EQ(deposits::HideDoneButtonForPrompt(k), r.shownBefore);
    EXPECT_EQ(k.DoneButton.shown, r.shownAfter);
    deposits::RestoreDoneButton(k, r.shownBefore);
    EXPECT_EQ(k.DoneButton.shown, r.shownBefore);
  }
}

TEST(StatementFormControls, StartProposalPadsTheDateListOnlyToItsLength) {
  KevraForm k;
  deposits::ShowPeriodDateList(k, {"01/02/2004"});
  EXPECT_TRUE(k.cboDates.shown);
  EXPECT_EQ(k.cboDates.listIndex, -1);
  // The list already has one item, so only the places beyond it are filled: "01/02/2004" keeps
  // place 0, "two" and "three" are added, and "one" is never used. The prompt goes into the text
  // and not into the items.
  deposits::ProposePeriodStart(k, "Begin with Last ending date ", {"one", "two", "three"});
  EXPECT_EQ(k.cboDates.items, (std::vector<std::string>{"01/02/2004", "two", "three"}));
  EXPECT_EQ(k.cboDates.text, "Begin with Last ending date ");
  EXPECT_EQ(k.cboDates.left, 100);

  deposits::ShowPeriodStartButtons(k, true);
  EXPECT_EQ(k.checktype[0].caption, "OK");
  EXPECT_TRUE(k.checktype[0].shown);
  EXPECT_FALSE(k.Text1.shown);
  EXPECT_EQ(k.Text1.left, 100);
  EXPECT_EQ(k.focus, "cboDates");
}

TEST(StatementFormControls, EmptiedDateListTakesItsDefaultOnlyWhileShown) {
  struct Row {
    bool shown;
    std::string before, after;
  };
  // Both conditions are needed for the default to appear: the list is shown and its text is empty.
  // A hidden list stays empty, and a date already entered is kept.
  const std::vector<Row> rows = {
      {true, "", "03/04/2004"},
      {false, "", ""},
      {true, "01/01/2004", "01/01/2004"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before + (r.shown ? " shown" : " hidden"));
    KevraForm k;
    deposits::SetDateListDefault(k, "03/04/2004");
    k.cboDates.shown = r.shown;
    k.cboDates.text = r.before;
    deposits::RefillEmptyPeriodDateList(k);
    EXPECT_EQ(k.cboDates.text, r.after);
  }
}

TEST(StatementFormControls, EndPromptOffersTheCursorDayOnlyWhenRegenerating) {
  for (const bool offer : {false, true}) {
    SCOPED_TRACE(offer);
    KevraForm k;
    // Button 2 ends at 1000 + 500 = 1500, and the text box is expected at 2300, which is 800 past
    // that edge.
    k.checktype[2].left = 1000;
    k.checktype[2].width = 500;
    k.checktype[2].caption = "Cash";
    deposits::ShowPeriodEndButtons(k, "05/03/04", false);
    deposits::ProposePeriodEnd(k, "05/31/04", offer, "05/20/04");
    EXPECT_EQ(k.Text1.left, 2300);
    EXPECT_EQ(k.Text1.text, "05/31/04");
    EXPECT_EQ(k.checktype[1].caption, "05/03/04");
    EXPECT_EQ(k.checktype[2].shown, offer);
    // Without the offer the button keeps its deposit caption "Cash" as well as staying hidden.
    EXPECT_EQ(k.checktype[2].caption, offer ? "05/20/04" : "Cash");
    EXPECT_FALSE(k.checktype[3].shown);
    EXPECT_EQ(k.focus, "Text1");
  }
}

TEST(StatementFormControls, DepositButtonsComeBackCaptionedAndHidden) {
  KevraForm k;
  // Everything is shown first, so the hidden state checked below must come from the call. Buttons
  // 0 to 5 are hidden and button 6 must be left alone.
  for (auto& b : k.checktype) b.shown = true;
  k.Text1.shown = true;
  // The term passed in heads the first caption, and the true flag gives Done the caption "Abort
  // printing".
  deposits::RestoreDepositButtons(k, "Patient", true);
  const std::vector<std::string> captions = {"Patient Check", "Insur. Check", "Cash", "Adjustment"};
  for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(k.checktype[i].caption, captions[i]);
  for (size_t i = 0; i <= 5; ++i) EXPECT_FALSE(k.checktype[i].shown) << i;
  EXPECT_TRUE(k.checktype[6].shown);
  EXPECT_FALSE(k.Text1.shown);
  EXPECT_EQ(k.DoneButton.caption, "Abort printing");
  EXPECT_TRUE(k.DoneButton.shown);
}

TEST(StatementFormControls, PrintStopRequestIsTakenOnce) {
  KevraForm k;
  k.PrintStopRequest = 1;
  // Reading the request also clears it, so one request stops one print run and a second look finds
  // nothing.
  EXPECT_TRUE(deposits::TakePrintStopRequest(k));
  EXPECT_FALSE(deposits::TakePrintStopRequest(k));
  EXPECT_EQ(k.PrintStopRequest, 0);
}

}  // namespace
