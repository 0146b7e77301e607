// The entry form's load, help lines, field checks, insurer list and code boxes, entry loop
// and demonstration replay, driven without a window.
#include "intake_fees/client_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "intake_fees/client_info_fixture.h"
#include "intake_fees/coverage.h"
#include "platform/files.h"
#include "support/client_parts.h"

namespace {

using intake_fees::ClientInfoEntry;
using intake_fees::FormCheck;
using intake_fees::HelpTexts;
using testing_support::ClientInfoTest;

// An insurer's code is built from the initials of its words up to a comma: "@HARBOR MUTUAL, INC"
// gives "@HM". Long single names are cut to eight characters but keep their final digits, so
// "ANDERSONVILLE12" gives "ANDERS12". Names with "&" or "+", and the two-letter "JS", go to the
// first-name box instead of the last-name box.
TEST_F(ClientInfoTest, LoadProposesCodesAndPlacesTheTypedName) {
  struct Case {
    std::string typed, code, firstBox, lastBox;
  } cases[] = {
      // An insurer's name is also copied into the first-name box, which holds the company's name.
      {"@HARBOR MUTUAL OF NORTH AMERICA", "@HMO", "@HARBOR MUTUAL OF NORTH AMERICA", "@HARBOR MUTUAL OF NORTH AMERICA"},
      {"@HARBOR MUTUAL, INC", "@HM", "@HARBOR MUTUAL, INC", "@HARBOR MUTUAL, INC"},
      {"@ACME", "@ACME", "@ACME", "@ACME"},
      {"SMITH", "SMITH", "", "SMITH"},
      {"SMITH.", "SMITH", "", "SMITH"},
      {"A&B", "A&B", "A&B", ""},
      {"ANN+BOB", "ANN+BOB", "ANN+BOB", ""},
      {"JS", "JS", "JS", ""},
      {"ANDERSONVILLE12", "ANDERS12", "", "ANDERSONVILLE12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, c.typed);
    EXPECT_EQ(e.ProposedCode, c.code);
    // A caption treats a single ampersand as the mark of an access key, so the code A&B has to be
    // written as A&&B to show as typed.
    EXPECT_EQ(e.c.Check2.text, "Use '" + base::Replace(c.code, "&", "&&") + "'");
    EXPECT_EQ(e.c.entryBoxes[0].text, c.firstBox);
    EXPECT_EQ(e.c.entryBoxes[1].text, c.lastBox);
    EXPECT_EQ(e.EntryState, 0);
    EXPECT_EQ(st.input.PendingKey, 0);
  }
}

// Commands 201 and 209 leave the opening date blank, while 0 and 406 propose one. The leading
// blank in " 3/13/2005" fills the place of a two-digit month. The other starting values are the
// same for all four commands.
TEST_F(ClientInfoTest, OpeningDateIsTheDayBeforeTheCursorOutsideTheEditCommands) {
  struct Case {
    int16_t command;
    std::string date;
  } cases[] = {{0, " 3/13/2005"}, {201, ""}, {209, ""}, {406, " 3/13/2005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The command is posted before the form opens because the load decides on the date from it.
    st.input.PostCommandCode(c.command);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "SMITH");
    EXPECT_EQ(e.c.entryBoxes[6].text, c.date);
    EXPECT_EQ(e.c.entryBoxes[7].text, "0");
    EXPECT_EQ(e.c.entryBoxes[8].text, "1");
    EXPECT_EQ(e.c.entryBoxes[10].text, "$0.00");
    // The first values pass through the copay boxes' own check, which rebuilds the expression.
    std::string cover = "1 +$0.00";
    // The expected text is made from box 8 and box 10, "1" and "$0.00" joined by " +", and then
    // formatted by the same routine. The test therefore holds whatever layout FormatCoverage
    // chooses.
    intake_fees::FormatCoverage(*st.screen, cover);
    EXPECT_EQ(e.CoverageText, cover);
  }
}

// Captions pick up the configured term, here "Patient". The insurer list starts at the same left
// edge as its text box but is 300 wider.
TEST_F(ClientInfoTest, LoadPreparesTheCaptionsAndTheInsurerList) {
  st.settings.ClientTerm = "Patient";
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  EXPECT_EQ(e.c.checkoffice1.text, "Facility: office at 12 Main Street");
  EXPECT_EQ(e.c.Command2.text, "EXIT (Do not add to Patient list)");
  EXPECT_EQ(e.c.Label1[7].text, "Patient balance as of above date:");
  // This is the step by which Shift with an arrow key later resizes the insurer box and its list.
  EXPECT_EQ(e.WidenStep, 608);
  EXPECT_EQ(e.c.insurerList.width, e.c.insurcotext.width + 300);
  EXPECT_EQ(e.c.insurerList.left, e.c.insurcotext.left);
  std::vector<std::string> insurers;
  for (const std::string& item : st.clients.cboClients)
    if (item[0] == '@') insurers.push_back(item);
  // Makes sure the fixture's list really holds insurers; otherwise comparing two empty lists would
  // prove nothing.
  ASSERT_EQ(insurers.size(), 2u);
  EXPECT_EQ(e.c.insurerItems, insurers);
  // A new form starts with copay "1", and that value hides the insurer fields.
  for (int i : {9, 10}) EXPECT_FALSE(e.c.entryBoxes[i].visible) << i;
  EXPECT_FALSE(e.c.insurcotext.visible);
}

// The arguments are filled after the entry is built and before Load, so it is Load that reads
// them. Slot 1 carries the typed name and slot 3 the note, which lands in box 4 as the street.
TEST_F(ClientInfoTest, NoteTextOfTheSlotGoesToTheStreetBox) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  st.intake.ClientInfoArgs.fill("");
  st.intake.ClientInfoArgs[1] = "SMITH";
  st.intake.ClientInfoArgs[3] = "4 Elm Road";
  e.Load();
  EXPECT_EQ(e.c.entryBoxes[4].text, "4 Elm Road");
}

TEST_F(ClientInfoTest, GroupLayoutShowsNamePhoneAndCodes) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  // Default-built controls give the positions and sizes before any layout change, so the
  // expectations can be stated relative to them.
  const intake_fees::ClientInfoControls designed;
  Open(e, "GROUPSMITH", "Enter the codes of the Clients in this group separated by commas.");
  EXPECT_EQ(e.c.Label1[4].text, "Enter the codes of the Clients in this group separated by commas.");
  // Box 4 doubles in height to hold a list of codes and moves down to where box 5 was designed.
  // That works because box 5 and the boxes after it are hidden in this layout.
  EXPECT_EQ(e.c.entryBoxes[4].height, 2 * designed.entryBoxes[4].height);
  EXPECT_EQ(e.c.Label1[4].height, 2 * designed.Label1[4].height);
  EXPECT_EQ(e.c.entryBoxes[4].top, designed.entryBoxes[5].top);
  for (int i : {0, 1, 2, 3, 4}) EXPECT_TRUE(e.c.entryBoxes[i].visible) << i;
  for (int i : {5, 6, 7, 8, 9, 10}) EXPECT_FALSE(e.c.entryBoxes[i].visible) << i;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(e.c.Option1[i].visible) << i;
  EXPECT_FALSE(e.c.UseLast2.visible);
  EXPECT_FALSE(e.c.Check2.visible);
  EXPECT_FALSE(e.c.checkoffice1.visible);
}

// Fee rows 1 to 7 read UserData[26 + row], so row 2 reads 28 and row 4 reads 30. Row 8 skips one
// setting and reads 35. Where a setting holds two amounts, the part after ">" is shown:
// "70.00>65.00#*" becomes "65.00#*".
TEST_F(ClientInfoTest, InsurerLayoutHasItsWidthsAndTheFeeRows) {
  for (int line = 27; line <= 35; ++line) st.settings.UserData[line] = std::to_string(line) + ".00";
  st.settings.UserData[28] = "60.00#";
  st.settings.UserData[30] = "70.00>65.00#*";
  st.settings.UserData[35] = "25.00#";
  struct Year {
    int year;
    std::string first, seventh;
  } years[] = {{2012, "90806 ", "90801"}, {2024, "90834", "90791"}};
  for (const Year& y : years) {
    SCOPED_TRACE(y.year);
    base::DateTime when;
    when.year = y.year;
    when.month = 6;
    when.day = 1;
    // The procedure codes in the labels depend on the year of this clock, so it has to be set
    // before the form opens.
    st.clock.SetFixed(when);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "@HARBOR MUTUAL");
    EXPECT_EQ(e.c.Label1[2].text, "Telephone number:");
    EXPECT_EQ(e.c.Label1[3].text, "Identifying info or Person:");
    EXPECT_EQ(e.c.Label1[3].width, 4260);
    EXPECT_EQ(e.c.entryBoxes[3].width, 3780);
    EXPECT_EQ(e.c.Label1[3].left, 2610);
    EXPECT_EQ(e.c.entryBoxes[3].left, 2610);
    EXPECT_EQ(e.c.Label1[0].text, "Full name of insurance company");
    EXPECT_EQ(e.c.Label1[0].width, 3645);
    EXPECT_EQ(e.c.entryBoxes[0].width, 5085);
    EXPECT_FALSE(e.c.entryBoxes[1].visible);
    EXPECT_FALSE(e.c.Codenotes.visible);
    EXPECT_TRUE(e.c.UseLast2.visible);
    EXPECT_EQ(e.c.entryBoxes[0].text, "@HARBOR MUTUAL");
    EXPECT_EQ(e.c.Label2[1].text, y.first);
    EXPECT_EQ(e.c.Label2[7].text, y.seventh);
    EXPECT_EQ(e.c.Label2[8].text, "Missed Appt");
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(e.c.Text2[i].visible) << i;
    EXPECT_EQ(e.c.Text2[1].text, "27.00");
    EXPECT_EQ(e.c.Text2[2].text, "60.00#");
    EXPECT_EQ(e.c.Text2[4].text, "65.00#*");  // the adjusted fee
    EXPECT_EQ(e.c.Text2[8].text, "25.00#");   // procedure 9; procedure 8 has no row
    EXPECT_EQ(e.c.Text2[7].text, "33.00");
    // A "#" in the fee ticks the row's box in rows 2 and 4. Row 8 shows "25.00#" and still stays
    // unticked.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(e.c.Check1[i].value, i == 2 || i == 4) << i;
  }
}

// Leaving through Exit gives state 100, the same value as an abandoned entry. The list count, the
// questions and the messages together show that nothing was stored and nothing was asked.
TEST_F(ClientInfoTest, ExitAsksNothingAndAddsNothing) {
  const int before = st.clients.ListCount;
  const int16_t state = intake_fees::RunScriptedEntry(testing_support::ClientInfoPartsOf(st),
                                                      {[](ClientInfoEntry& e) { e.ExitClicked(); }});
  EXPECT_EQ(state, 100);
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_TRUE(screen.inputsAsked.empty());
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The steps run in order on one form and build on each other. The last-name box shows the couple's
// help only because the step before it left "Ann & Bob" in the first-name box, so moving a step
// changes what the next ones should expect.
TEST_F(ClientInfoTest, HelpLinesFollowTheBoxAndItsText) {
  struct Step {
    const char* what;
    std::function<void(ClientInfoEntry&)> act;
    std::string help;
  };
  const std::string term = "Client";
  std::vector<Step> steps = {
      {"focus on the empty last name", [](ClientInfoEntry& e) { e.TextGotFocus(1); }, HelpTexts::LastName()},
      {"a slash between two last names", [](ClientInfoEntry& e) { e.TextChanged(1, "Smith/Jones"); },
       HelpTexts::CoupleNames()},
      {"last name without the couple", [](ClientInfoEntry& e) { e.TextChanged(1, "Smith"); }, ""},
      {"empty first name", [](ClientInfoEntry& e) { e.TextGotFocus(0); }, HelpTexts::FirstName()},
      {"first names joined by an ampersand", [](ClientInfoEntry& e) { e.TextChanged(0, "Ann & Bob"); },
       HelpTexts::CoupleLastNames()},
      {"then the last-name box", [](ClientInfoEntry& e) { e.TextGotFocus(1); }, HelpTexts::CoupleNames()},
      {"first names joined by AND", [](ClientInfoEntry& e) { e.TextChanged(0, "ANN AND BOB"); },
       HelpTexts::CoupleLastNames()},
      {"a single first name", [](ClientInfoEntry& e) { e.TextChanged(0, "Ann"); }, ""},
      {"city without a comma", [](ClientInfoEntry& e) { e.TextGotFocus(5); }, HelpTexts::City()},
      {"city with a comma", [](ClientInfoEntry& e) { e.TextChanged(5, "Salem, OR"); }, ""},
      {"the opening date", [](ClientInfoEntry& e) { e.TextGotFocus(6); }, HelpTexts::OpeningDate(term)},
      {"copay on focus", [](ClientInfoEntry& e) { e.TextGotFocus(8); }, HelpTexts::CopayFocus(term)},
      {"copay while typing", [](ClientInfoEntry& e) { e.TextChanged(8, "1"); }, HelpTexts::CopayTyping(term)},
      {"a key in a box", [](ClientInfoEntry& e) { e.TextKeyPress(2, 'x'); }, ""},
      {"the insurer box", [](ClientInfoEntry& e) { e.InsurerBoxClicked(); }, HelpTexts::InsurerBox()},
  };
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  // Opening with "SMITH" filled the last-name box; it is emptied because the first step expects
  // the help for an empty one.
  e.TextChanged(1, "");
  for (const Step& s : steps) {
    s.act(e);
    EXPECT_EQ(e.c.Codenotes.text, s.help) << s.what;
  }
  e.TextGotFocus(6);
  // The colour changes together with the text: the opening date is explained in white, the
  // telephone box in green.
  EXPECT_EQ(e.c.CodenotesColour, intake_fees::kHelpWhite);
  e.TextGotFocus(2);
  EXPECT_EQ(e.c.CodenotesColour, intake_fees::kHelpGreen);
}

// The billing message comes from leaving the copay box at "1" while option 1 is selected. Focus on
// a filled name box or on box 2 leaves it standing, but the opening date's help replaces it.
TEST_F(ClientInfoTest, BillingMessageStaysUntilAnUnguardedTextReplacesIt) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  // The first name must not be empty, or focus on box 0 would have its own help text to show.
  e.TextChanged(0, "Ann");
  e.SelectOption(1);
  e.TextGotFocus(8);
  e.TextChanged(8, "1");
  e.TextLostFocus(8);
  ASSERT_EQ(e.c.Codenotes.text, HelpTexts::ToStatementsOnly());
  EXPECT_EQ(e.c.CodenotesColour, intake_fees::kHelpWhite);
  e.TextGotFocus(0);  // a filled name box: guarded
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::ToStatementsOnly());
  e.TextGotFocus(2);
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::ToStatementsOnly());
  e.TextGotFocus(6);
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::OpeningDate("Client"));
}

// While typing, "0" selects option 1, and "20" or "20%" selects option 2. Copay "1" moves nothing
// until the box is left, and then options 1 and 2 go back to 0 with a message. Option 3 is not
// moved by any of these values. For example, {2, "1"} still shows option 2 after typing, then
// option 0 after leaving.
TEST_F(ClientInfoTest, CopayMovesTheBillingOption) {
  struct Case {
    int startOption;
    std::string copay;
    int typedOption;   // after typing
    bool insurerShown;
    int leftOption;    // after leaving the box
    std::string message;
  } cases[] = {
      {0, "0", 1, true, 1, ""},
      {0, "20", 2, true, 2, ""},
      {0, "20%", 2, true, 2, ""},
      {1, "20", 2, true, 2, ""},
      {2, "0", 1, true, 1, ""},
      {1, "1", 1, false, 0, HelpTexts::ToStatementsOnly()},
      {2, "1", 2, false, 0, HelpTexts::ToStatementsOnly()},
      {3, "0", 3, true, 3, ""},
      {3, "20", 3, true, 3, ""},
      {3, "1", 3, false, 3, ""},
      {0, "1", 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startOption) + " " + c.copay);
    ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
    Open(e, "SMITH");
    e.SelectOption(c.startOption);
    e.TextGotFocus(8);
    e.TextChanged(8, c.copay);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.c.Option1[i].value, i == c.typedOption) << "typed, option " << i;
    EXPECT_EQ(e.c.insurcotext.visible, c.insurerShown);
    EXPECT_EQ(e.c.entryBoxes[10].visible, c.insurerShown);
    // rfind with position 0 can match only at the start of the text, so this checks that the help
    // does not begin with "Billing".
    EXPECT_NE(e.c.Codenotes.text.rfind("Billing", 0), 0u);  // typing never writes a billing message
    e.TextLostFocus(8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.c.Option1[i].value, i == c.leftOption) << "left, option " << i;
    if (!c.message.empty()) EXPECT_EQ(e.c.Codenotes.text, c.message);
    else EXPECT_NE(e.c.Codenotes.text.rfind("Billing", 0), 0u);
  }
}

// Differs from the row {0, "1"} of the test before, which stays silent. Here "20" has moved the
// option from 0 to 2 in between, so leaving the box with "1" is a real move back and is announced.
TEST_F(ClientInfoTest, CopayOneMovesBackWithItsMessageWhenTheStartWasStatementsOnly) {
  // Statements Only, then a copay that moved it silently, then back to 1.
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  e.TextGotFocus(8);
  e.TextChanged(8, "20");
  // The rest has a meaning only if the option really left 0, so the test stops here otherwise.
  ASSERT_TRUE(e.c.Option1[2].value);
  e.TextChanged(8, "1");
  EXPECT_TRUE(e.c.Option1[2].value);  // still, while typing
  e.TextLostFocus(8);
  EXPECT_TRUE(e.c.Option1[0].value);
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::ToStatementsOnly());
}

// Keys 39 and 37 are the right and left arrows, and shift 1 is Shift alone. Pressed in the list or
// in the box, they resize both controls together.
TEST_F(ClientInfoTest, InsurerBoxAndListWidenAndNarrowByTheStep) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  // Fixed widths make the sums independent of the designed sizes.
  e.c.insurerList.width = 1215;
  e.c.insurcotext.width = 1215;
  const int listLeft = e.c.insurerList.left;
  // Only the first of the three presses takes effect: 1215 - 608 = 607, and another step would
  // give -1.
  for (int round = 0; round < 3; ++round) e.InsurerListKeyDown(39, 1);
  EXPECT_EQ(e.c.insurerList.width, 607);
  EXPECT_EQ(e.c.insurerList.left, listLeft + 608);
  EXPECT_EQ(e.c.insurcotext.width, 607);
  // Four steps to the left give 607 + 4 * 608 = 3039. The left edge moves by the same amount, so
  // the right edge stays at listLeft + 1215.
  for (int round = 0; round < 4; ++round) e.InsurerBoxKeyDown(37, 1);
  EXPECT_EQ(e.c.insurerList.width, 607 + 4 * 608);
  EXPECT_EQ(e.c.insurerList.left + e.c.insurerList.width, listLeft + 1215);  // the right edge stays
  e.InsurerBoxKeyDown(37, 0);  // no Shift: nothing
  e.InsurerBoxKeyDown(37, 3);  // Shift with Ctrl: nothing
  EXPECT_EQ(e.c.insurerList.width, 607 + 4 * 608);
}

// A click puts the code at the end of the item into the insurer box, and the key table below
// covers what the list posts to the rest of the program.
TEST_F(ClientInfoTest, InsurerListPicksAndPostsKeys) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  e.c.insurerItems = {"@Harbor Mutual, 555-0100=@HARBOR", "@Lakeside Benefit Plan=@LBP"};
  e.InsurerListClicked(0);
  EXPECT_EQ(e.c.insurcotext.text, "@HARBOR");
  EXPECT_EQ(e.c.insurerList.text, "@Harbor Mutual, 555-0100=@HARBOR");
  EXPECT_EQ(st.clients.PickedListIndex, 0);
  EXPECT_EQ(st.main.ListPick, 0);
  // This name contains an equals sign of its own. The code is what follows the last one, so the
  // result is "@ODD" and not the text after the first.
  e.c.insurerItems.push_back("@Odd=Name \\CODE=@ODD");
  e.InsurerListClicked(2);
  EXPECT_EQ(e.c.insurcotext.text, "@ODD");
  st.main.ListPick = 5;
  // A click without a selected row records -1 as the picked index but leaves the earlier ListPick
  // of 5 alone.
  e.InsurerListClicked(-1);
  EXPECT_EQ(st.clients.PickedListIndex, -1);
  EXPECT_EQ(st.main.ListPick, 5);

  // A plain letter is posted with 32 added, so 65 becomes 97, and F1 likewise turns from 112 into
  // 144. Enter sets the action but leaves the pending key at 7. The up and down arrows and Page Up
  // finish the box with a pending Enter and flags 1, 0 and 2. Page Down does so with flag 3 in
  // edit mode 1, but is posted as plain 34 in edit mode 2.
  struct Case {
    int key, shift, editMode;
    int16_t pending, action, ascii, flag, focus;
  } cases[] = {
      {65, 0, 0, 97, 0, 9, 0, 0},  {65, 1, 0, 65, 0, 9, 0, 0}, {13, 0, 0, 7, 5, 9, 0, 1},
      {16, 1, 0, 0, 0, 9, 0, 0},   {40, 0, 0, 13, 5, 0, 0, 1}, {38, 0, 0, 13, 5, 0, 1, 1},
      {33, 0, 0, 13, 5, 0, 2, 0},  {34, 0, 1, 13, 5, 0, 3, 0}, {34, 0, 2, 34, 0, 9, 0, 0},
      {39, 1, 0, 39, 0, 9, 0, 0},  {112, 0, 0, 144, 0, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
    // The starting values 7, 9 and 4 are not zero, so the table can tell a field that was left
    // alone from one that was cleared.
    st.input.PostKeyCode(7);
    st.entryBox = {};
    st.entryBox.BoxKeyAscii = 9;
    st.entryBox.BoxKeyFlag = 4;
    st.editor.FileEditMode = static_cast<int16_t>(c.editMode);
    e.InsurerListKeyDown(c.key, c.shift);
    EXPECT_EQ(st.input.PendingKey, c.pending);
    EXPECT_EQ(st.entryBox.EntryAction, c.action);
    EXPECT_EQ(st.entryBox.BoxKeyAscii, c.ascii);
    EXPECT_EQ(st.entryBox.BoxKeyFlag, c.flag);
    EXPECT_EQ(st.entryBox.FormFocusFlag, c.focus);
  }
}

// Ticking one code box clears the other, and clicking either also explains the code.
TEST_F(ClientInfoTest, CodeBoxesExcludeEachOther) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  ASSERT_TRUE(e.c.Check2.value);
  e.CheckClicked(FormCheck::kUseLastName, true);
  EXPECT_TRUE(e.c.UseLast2.value);
  EXPECT_FALSE(e.c.Check2.value);
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::CodeOfClient("Client"));
  e.CheckClicked(FormCheck::kUseCode, true);
  EXPECT_TRUE(e.c.Check2.value);
  EXPECT_FALSE(e.c.UseLast2.value);
  // The help is emptied first, so the text expected next must have been written by the click that
  // clears the box.
  e.c.Codenotes.text.clear();
  e.CheckClicked(FormCheck::kUseCode, false);  // clearing it explains too
  EXPECT_EQ(e.c.Codenotes.text, HelpTexts::CodeOfClient("Client"));
  // The busy mark must be back at 0 once a click has been handled.
  EXPECT_EQ(e.CodeBoxBusy, 0);

  ClientInfoEntry group(testing_support::ClientInfoPartsOf(st));
  Open(group, "GROUPX", "Enter the codes of the Clients in this group separated by commas.");
  group.CheckClicked(FormCheck::kUseCode, false);
  EXPECT_TRUE(group.c.Check2.value);  // cannot be cleared in the group layout

  ClientInfoEntry insurer(testing_support::ClientInfoPartsOf(st));
  Open(insurer, "@ACME");
  // The insurer layout hides the help line at first, so the click has to make it visible as well
  // as fill it.
  ASSERT_FALSE(insurer.c.Codenotes.visible);
  insurer.CheckClicked(FormCheck::kUseLastName, true);
  EXPECT_TRUE(insurer.c.Codenotes.visible);
  EXPECT_EQ(insurer.c.Codenotes.text, HelpTexts::CodeOfInsurer());
}

// FacilityCode follows each click directly, "2" for cleared and "1" for ticked, without waiting
// for Done.
TEST_F(ClientInfoTest, FacilityBoxSetsTheCodeAtOnce) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  e.CheckClicked(FormCheck::kFacility, false);
  EXPECT_EQ(st.intake.FacilityCode, "2");
  e.CheckClicked(FormCheck::kFacility, true);
  EXPECT_EQ(st.intake.FacilityCode, "1");
}

// Shift, Ctrl and Alt on their own post 0, replacing the key of the case before. Enter and the
// left arrow pass unchanged, while 223 gains 32 and becomes 255, the key on which the loop runs
// Done. No Open is needed, since key handling does not depend on a loaded form.
TEST_F(ClientInfoTest, FormKeysArePostedAsTheLoopReadsThem) {
  struct Case {
    int key, shift, posted;
  } cases[] = {{65, 0, 97}, {65, 1, 65}, {16, 1, 0}, {17, 2, 0}, {18, 4, 0}, {13, 0, 13}, {37, 0, 37}, {223, 0, 255}};
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  for (const Case& c : cases) {
    e.FormKeyDown(c.key, c.shift);
    EXPECT_EQ(st.input.PendingKey, c.posted) << c.key << "/" << c.shift;
  }
}

// An ordinary letter is taken by the loop without running Done. Key 255 runs it, and the refusal
// shows one message, returns false and leaves the state at 0, so the form stays open for
// correction.
TEST_F(ClientInfoTest, LoopRunsDoneOnEnterOrTheDialogKeyOnly) {
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  st.input.PostKeyCode(97);
  EXPECT_FALSE(e.LoopTurn());
  EXPECT_TRUE(screen.messagesShown.empty());
  st.input.PostKeyCode(255);
  EXPECT_FALSE(e.LoopTurn());  // Done refused: no first name
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(st.input.LastKeyCode, 97);  // the loop's first key
  EXPECT_EQ(st.input.PendingKey, 0);
  EXPECT_EQ(e.EntryState, 0);
}

class ClientInfoDemoTest : public ClientInfoTest {
 protected:
  // Call this before opening the entry, so that the load already sees demonstration mode. If
  // writing or opening the script fails, the ASSERT leaves the helper before DemoMode is set, and
  // the test would go on without a demonstration.
  void Script(const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(folder + "Demokeys", lines));
    ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys"));
    st.dialog.DemoMode = 1;
    st.main.DemoPromptLeft = 2400;
  }
};

TEST_F(ClientInfoDemoTest, TildeTildeFillsTheFirstTenBoxes) {
  // After "~~" come ten lines for boxes 0 to 9, where an empty line means an empty box. The line
  // that follows is long enough to be shown as a prompt.
  Script({"~~", "Ann", "Smith", "555-1111", "", "1 Elm", "Salem, OR", "3/1/05", "10", "1", "", "Next the form ends."});
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  screen.inputAnswers = {"ok"};
  // A single turn reads the whole script: the boxes are filled, a message is shown, the prompt is
  // answered and Enter becomes the last key.
  e.LoopTurn();
  EXPECT_EQ(e.c.entryBoxes[0].text, "Ann");
  EXPECT_EQ(e.c.entryBoxes[2].text, "555-1111");
  EXPECT_EQ(e.c.entryBoxes[3].text, "");
  EXPECT_EQ(e.c.entryBoxes[5].text, "Salem, OR");
  // The scripted date stays as written and is not brought into the form's own date format.
  EXPECT_EQ(e.c.entryBoxes[6].text, "3/1/05");
  EXPECT_EQ(e.c.insurerList.text, "BLU~");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].title, "Automated KEVRA Demo");
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Next the form ends.");
  EXPECT_EQ(screen.inputsAsked[0].defaultText, "Press ENTER or click OK to Continue.");
  // The horizontal position is the DemoPromptLeft value set by the Script helper.
  EXPECT_EQ(screen.inputsAsked[0].x, 2400);
  EXPECT_EQ(screen.inputsAsked[0].y, 100);
  EXPECT_EQ(st.input.LastKeyCode, 13);
}

TEST_F(ClientInfoDemoTest, CancelledPromptEndsTheEntryAndTheProgram) {
  Script({"This prompt is cancelled."});
  // An answer made of the single Escape character is how the scripted screen reports a cancelled
  // prompt.
  screen.inputAnswers = {std::string(1, '\x1b')};
  const int before = st.clients.ListCount;
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  // LoopTurn returns true for any end of the entry, so the state has to be read as well: 100 here,
  // where a completed entry gives 1.
  EXPECT_TRUE(e.LoopTurn());
  EXPECT_EQ(e.EntryState, 100);
  EXPECT_TRUE(st.input.EndRequested);
  // Unloading must add no client and ask nothing more, so the input count stays at the one
  // cancelled prompt.
  e.Unload();
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_EQ(screen.inputsAsked.size(), 1u);  // no close-check questions
}

// The one script line both fills the boxes and finishes the entry within the same turn. The stored
// file takes its stem from the code "@BLU" that was typed, not from the sample company's name.
TEST_F(ClientInfoDemoTest, SampleInsurerLineFillsTheCompanyBoxes) {
  Script({"#3~4"});
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "@BLU");
  e.LoopTurn();
  EXPECT_EQ(e.c.entryBoxes[0].text, std::string("@") + intake_fees::DemoInsurer::kName);
  EXPECT_EQ(e.c.entryBoxes[4].text, intake_fees::DemoInsurer::kStreet);
  EXPECT_EQ(e.c.entryBoxes[5].text, intake_fees::DemoInsurer::kCity);
  EXPECT_EQ(e.EntryState, 1);  // the Enter it posts runs Done, which adds the company
  EXPECT_TRUE(platform::FileExists(folder + "@BLU.pat"));
}

// The first turn only posts the letter, so it is still pending afterwards. The second turn reads
// the empty line as Enter and runs Done, which refuses because "SMITH" filled only the last name.
// The third turn finds no line left and switches the demonstration off.
TEST_F(ClientInfoDemoTest, ShortLinesPostTheirKeyAndEmptyLinesEnter) {
  Script({"a", ""});
  ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  Open(e, "SMITH");
  e.LoopTurn();
  EXPECT_EQ(st.input.PendingKey, 'a');
  e.LoopTurn();
  EXPECT_EQ(st.input.LastKeyCode, 13);  // an empty line sets the loop's key too
  EXPECT_EQ(screen.messagesShown.size(), 2u);  // the pause, then Done's refusal
  e.LoopTurn();
  EXPECT_EQ(st.dialog.DemoMode, 0);  // the script ran out: the user takes over
}

}  // namespace

namespace {

using testing_support::ClientInfoTest;

// Covers two ways of ending without a user: no real window behind the form, and a program that is
// quitting. Both return 100 and leave the client list as it was.
TEST_F(ClientInfoTest, WithoutAWindowOrWhenTheProgramQuitsTheEntryIsAbandoned) {
  const int before = st.clients.ListCount;
  st.intake.ClientInfoArgs.fill("");
  st.intake.ClientInfoArgs[1] = "SMITH";
  st.clients.CurrentCode = "SMITH";
  // ClientInfo would take another path with a real form installed, so the test first makes sure
  // the headless one is in place.
  ASSERT_EQ(st.intake.form, &intake_fees::HeadlessClientInfoForm());
  EXPECT_EQ(intake_fees::ClientInfo(testing_support::ClientInfoPartsOf(st)), 100);
  EXPECT_EQ(st.clients.ListCount, before);

  intake_fees::ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  int shows = 0;
  // The second function returns false to report that the program is quitting. The form is still
  // shown once, but the entry ends with no question about closing.
  const int16_t state = e.RunModal([&] { ++shows; }, [] { return false; });
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(state, 100);
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_TRUE(screen.inputsAsked.empty());
}

}  // namespace
