// The headline above the entries grid, the Find Entry search and its scroll step.
#include "record_editor/info_headline.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "clients/field_catalog.h"
#include "support/app_fixture.h"

namespace {

using record_editor::InfoHeadlineText;
using testing_support::Typed;

// Checks the headline built for an entry row, the search over numbered record lines and the scroll
// position after a find. One fixture fills the prompts from the field catalog and reads the
// headline from them; the other replaces them with six known lines, so that it is clear which line
// a phrase must hit. A search asks for its phrase through a dialog, so an answer has to be queued
// on the scripted screen before the call. The entry number goes in and out by reference, and
// searches are judged by it, by the beeps and by the changed flag.
struct Headline : testing_support::AppFixture {
  void SetUp() override {
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
  }
};

TEST_F(Headline, RecordSettingsInsurerAndDepositLines) {
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 12, 0, ""),
            "Info Line # 12 - Info applies to CMS-1500 box # 10d in HCFA2 & HCFA3: 12. Box 10d/Misc. Information #1");
  // With the columns before the line number blank, the headline has no box part: the number, a
  // colon and the prompt without its leading blanks.
  st.record.FieldPrompts[20][0] = "       20. No box here";
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 20, 0, ""), "Info Line # 20: 20. No box here");

  // An insurer code as the current file switches to the insurer labels. Row 13 has none, so its
  // headline ends after the colon.
  st.clients.CurrentClientFile = "@BCBS";
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 11, 0, ""), "Info Line # 11: Max Allowable fee for Missed Appointment:");
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 13, 0, ""), "Info Line # 13: ");
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 12, 0, ""), "Info Line # 12: I.D. Number for Electronic Submissions");
  // The fee rows name the settings' standard procedure fee from its 11th character.
  const std::string fee = st.record.FieldPrompts[27][1];
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 4, 0, ""), "Info Line # 4: Allowable " + fee.substr(10, 80));
  // The settings with an insurer still current: the settings parts, then the insurer label.
  st.record.FieldPrompts[11][1] = "       11. A settings line";
  EXPECT_EQ(InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 11, 1, ""),
            "Info Line # 11: 11. A settings line: Max Allowable fee for Missed Appointment:");

  st.kevra.CheckFieldText = "12/01/2026";
  st.deposits.DepositTotal = 1234.5;
  // The fixed part takes 56 characters, so the 140-character limit leaves room for at most 84 of
  // the 200 x's.
  const std::string h = InfoHeadlineText(st.record, st.clients, st.kevra, st.deposits, 1, 3, std::string(200, 'x'));
  EXPECT_EQ(h.size(), 140u);
  EXPECT_EQ(h.substr(0, 59), "   Checking Deposit for 12/01/2026: TOTAL =  1,234.50   xxx");
}

// The number in the caption comes from the grid's current row, 12, and not from the entry, which
// goes in as 0 and comes back as 1.
TEST_F(Headline, ShowInfoHeadlineWritesTheCurrentRowAndReplacesAZeroEntry) {
  st.kevra.scroll_entries.Resize(20, 2);
  st.kevra.scroll_entries.row = 12;
  st.kevra.headline.shown = false;
  int16_t entry = 0;
  record_editor::ShowInfoHeadline(st.kevra, st.record, st.clients, st.deposits, entry, 0, "");
  EXPECT_EQ(entry, 1);
  EXPECT_TRUE(st.kevra.headline.shown);
  EXPECT_EQ(st.kevra.headline.caption.substr(0, 14), "Info Line # 12");
}

struct Search : testing_support::AppFixture {
  void SetUp() override {
    st.record.FieldPrompts.assign(clients::kFieldPromptLines, {});
    Prompt(3, "       3. Apple");
    Prompt(10, "14     10. Ten");
    Prompt(20, "4\\9    20. Twenty");
    Prompt(30, "24f    30. Thirty");
    Prompt(40, "24     40. Forty");
    Prompt(50, "04     50. Fifty");
  }
  // The box number stands in the first seven columns, before the line number; this is the part a
  // '#' phrase is compared with.
  void Prompt(int line, const std::string& text) { st.record.FieldPrompts[static_cast<size_t>(line)][0] = text; }
  int Find(int from, const std::string& phrase) {
    screen.dialogAnswers.push_back(Typed(phrase));
    int16_t entry = static_cast<int16_t>(from);
    std::string kept;
    record_editor::SearchInfoLines(st, st.editor, st.kevra, st.record, st.clients, st.deposits, entry, kept);
    return entry;
  }
};

TEST_F(Search, WordsWrapAndTheCurrentLineComesLast) {
  // Queued dialog answers are consumed by the search, one for each call of Find.
  EXPECT_EQ(Find(132, "apple"), 3);  // from the last line round to the first
  EXPECT_EQ(st.settings.InfoChanged, 1);
  // The values of the lines are searched as well as their prompts, and case does not matter.
  st.editor.EditLines[70] = "a value with Kiwi";
  EXPECT_EQ(Find(70, "KIWI"), 70);  // found only on the current line: found last
  EXPECT_EQ(screen.beeps, 0);
  // A miss leaves the entry where it was and beeps once.
  EXPECT_EQ(Find(5, "nowhere"), 5);
  EXPECT_EQ(screen.beeps, 1);
  // The question reads as one sentence; the phrase typed is kept as typed.
  ASSERT_FALSE(screen.dialogsAsked.empty());
  EXPECT_EQ(base::RTrim(screen.DialogText(0)),
            "Type the word or phrase you are looking for or Enter the CMS-1500 Box number you wish filled in preceded by'#'.");
  screen.dialogAnswers.push_back(Typed("Apple"));
  int16_t entry = 1;
  std::string phrase = "old";
  record_editor::SearchInfoLines(st, st.editor, st.kevra, st.record, st.clients, st.deposits, entry, phrase);
  EXPECT_EQ(phrase, "Apple");
  EXPECT_EQ(screen.dialogsAsked.back().answer, "old");  // the previous phrase is offered
}

// A '#' phrase must equal a whole box number, apart from leading zeros. A backslash separates two
// boxes sharing a line, so '4\9' answers to 4.
TEST_F(Search, BoxNumbersMatchAtTheirOwnDigits) {
  EXPECT_EQ(Find(1, "#4"), 20);  // skips '14', finds '4\9'
  EXPECT_EQ(Find(20, "#4"), 50);  // '04' counts
  EXPECT_EQ(Find(1, "#24"), 40);  // not '24f'
  EXPECT_EQ(Find(1, "#24f"), 30);
}

TEST_F(Search, CancelOrAnEmptyAnswerSearchesNothing) {
  screen.dialogAnswers.push_back(testing_support::Escape());
  int16_t entry = 7;
  std::string phrase = "keep";
  record_editor::SearchInfoLines(st, st.editor, st.kevra, st.record, st.clients, st.deposits, entry, phrase);
  EXPECT_EQ(entry, 7);
  EXPECT_EQ(phrase, "keep");
  EXPECT_EQ(st.settings.InfoChanged, 0);
  EXPECT_EQ(screen.beeps, 0);
}

TEST_F(Search, TheSettingsSkipTheSecurityLine) {
  st.editor.FileEditMode = 1;
  st.settings.UserData[67] = "0,0,0,0,0,0,0,1SECRET";
  st.settings.UserData[60] = "secret lunch";
  EXPECT_EQ(Find(1, "secret"), 60);
  EXPECT_EQ(Find(60, "secret"), 60);
}

TEST(SearchScrollTop, KeepsTheFoundRowOnThePage) {
  // With 99 as the top, a page of 20 rows runs from 99 to 118, so the found row is the last one
  // shown.
  EXPECT_EQ(record_editor::SearchScrollTop(118, 1, 20, 120), 99);  // 120 rows: 120 - 20 - 1
  EXPECT_EQ(record_editor::SearchScrollTop(3, 100, 20, 121), 1);
  EXPECT_EQ(record_editor::SearchScrollTop(10, 5, 20, 121), 5);  // already on the page
}

}  // namespace
