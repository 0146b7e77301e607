/*
 * Checks how a name or code typed by the user becomes an entry of the client list, with a script
 * answering the questions. The fixture loads ten clients and puts its own screen into the program
 * state; a test queues its answers, calls the matcher, then compares the returned text and index
 * with the boxes the screen recorded. The tests go from the search itself, to the question about a
 * text that fits nothing, to the search started from an appointment slot. Answers have to be
 * queued before the call, and recorded boxes pile up until a test clears them.
 */
#include "clients/client_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "base/text.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/scripted_client_info.h"
#include "support/recording_combo.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Typed;

// The expected counts rest on this list holding ten entries, for example the eleven found after
// one name is added.
const std::string kTenClients = std::string(KEVRA_FIXTURES) + "/client_files/ten_clients.lst";
const int kYes = frame::kAnswerYes;

// The dialog box also leaves the text of its answer field in TypedAnswer: the typed text, or
// the default answer when a button was clicked.
class MatchingScreen : public testing_support::ScriptedScreen {
 public:
  explicit MatchingScreen(AppState& st) : st_(st) {}
  std::vector<int16_t> nameListChanged;  // NameListChanged while each box was open
  std::vector<std::vector<std::string>> captions;  // captions 1..4 of each box

  void RunDialogBox(frame::DialogArgs& args) override {
    // The default is copied first because the base class puts the scripted reply into the same
    // args.answer.
    const std::string preset = args.answer;
    // Read while the question is still open: the flag is 1 then and back at 0 once the matcher
    // returns, so a test could not see it afterwards.
    nameListChanged.push_back(st_.record.matching.NameListChanged);
    const auto& c = st_.dialog.DialogCaptions;
    // Copied as strings, since a second box in the same search can write its own captions into the
    // array before the test looks at the first ones.
    captions.push_back({c[1], c[2], c[3], c[4]});
    ScriptedScreen::RunDialogBox(args);
    // A clicked button reports its own number as the answer, so button 2 leaves "2" in args.answer
    // but the default in TypedAnswer. A typed "3" stays "3" in both, which lets the matcher tell a
    // list position from a button.
    const bool button = args.answer == std::to_string(args.result);
    st_.dialog.TypedAnswer = button ? preset : args.answer;
  }

 private:
  AppState& st_;
};

// A click on an "OK" button of a box with an answer field: the field's text comes back, with
// the key value 13 when the field is empty.
DialogAnswer OkWith(const std::string& text, int16_t layout) {
  // The layout counts only when there is a text: OkWith("BB", 137) gives {"BB", 1, 137}, while
  // OkWith("", 137) gives {"", 13, 13}.
  return text.empty() ? DialogAnswer{"", 13, 13} : DialogAnswer{text, 1, layout};
}

class MatchingTest : public ::testing::Test {
 protected:
  AppState st;
  // Holds st by reference, so it is declared after st and destroyed before it.
  MatchingScreen screen{st};
  testing_support::TempFolder temp{"kevra_match"};
  // Initialised from temp.path(), so it has to stay below temp: members are set up in the order
  // they are declared.
  const std::string folder = temp.path();

  void SetUp() override {
    st.screen = &screen;
    st.settings.DataFolder = folder;
    clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, kTenClients);
    // An ASSERT here ends the set-up and skips the test body, so a list that did not load shows up
    // once and not as a row of wrong indexes.
    ASSERT_EQ(st.clients.ListCount, 10);
    st.main.ListPick = -1;
  }

  // Entries count from 1, which leaves 0 free to mean that no entry has the code. The comparison
  // is exact, so codes are passed in the case the list holds them.
  int16_t IndexOf(const std::string& code) const {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[i] == code) return static_cast<int16_t>(i);
    return 0;
  }
  struct Found {
    int16_t index;
    std::string text;
  };
  // Both arguments of the search go in and come out: the index carries the mode in and the entry
  // found out, the text carries what was typed in and the code out. An index still equal to mode
  // therefore means that the search left it alone.
  Found Find(const std::string& typed, int16_t mode = -1) {
    Found f{mode, typed};
    clients::FindNameInList(testing_support::NameEntryPartsOf(st), f.index, f.text);
    return f;
  }
};

// Covers the forms that settle without a box: a last name, a last name cut short with ".", a code,
// text after "..", and an insurer typed with its "@". Case does not matter, and "white" and
// "GREEN" both lead to the one entry PG.
TEST_F(MatchingTest, PlainNamesAndCodesNeedNoQuestion) {
  struct Case {
    std::string typed;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"jones", "MJ"},          {"JONES.", "MJ"},  {"smithe.", "AS"},    {"Smithers", "AS"},
      {"mj", "MJ"},             {"TM", "TM"},      {"white", "PG"},      {"GREEN", "PG"},
      {"JONES..notes", "MJ"},   {"@acme", "@ACME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    st.main.ListPick = 3;  // any pick that does not fit the text is ignored
    const Found f = Find(c.typed);
    EXPECT_EQ(f.text, c.code);
    EXPECT_EQ(f.index, IndexOf(c.code));
    // The search uses up the pick even when it did not fit the text, so an old pick cannot steer
    // the next search.
    EXPECT_EQ(st.main.ListPick, -2);
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_TRUE(screen.messagesShown.empty());
}

// Button 1 takes the text as typed, so the matches start at button 2: button 2 is the first match
// AB, button 3 the second match BB.
TEST_F(MatchingTest, TwoClientsOfOneLastNameAskWithThreeButtons) {
  std::vector<std::string> lines = {"Brown, Al", "AB", "Brown, Bea", "BB", "Jones, Mary", "MJ"};
  clients::LoadClientListLines(st, st.clients, lines);
  struct Case {
    DialogAnswer answer;
    std::string code;  // "" = the text is looked up further (here: unlisted, then cancelled)
  };
  const std::vector<Case> cases = {
      {Button(2), "AB"},      // the first match
      {Button(3), "BB"},      // the further match
      {OkWith("", 127 + 10), "AB"},  // nothing typed and no exact match: the first match stays
      {OkWith("BB", 137), "BB"},     // a code picked or typed: the search starts again with it
      {OkWith("1", 137), ""},        // "1": the text stands as typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.answer);
    // The boxes of the case before are dropped so that index 0 below is the first box of this
    // case.
    screen.dialogsAsked.clear();
    screen.captions.clear();
    screen.dialogAnswers = {c.answer};
    // The screen's beep count runs on through all the cases, so each one is measured from its own
    // start.
    const int beeps = screen.beeps;
    const Found f = Find("BROWN");
    ASSERT_GE(screen.dialogsAsked.size(), 1u);
    const auto& d = screen.dialogsAsked[0];
    EXPECT_EQ(d.layout, 137);
    EXPECT_EQ(d.kind, 1003);
    // No entry has the code BROWN, so the box offers no default; the test with the code LEE shows
    // the other case.
    EXPECT_EQ(d.answer, "");
    EXPECT_EQ(d.line4,
              "BROWN may refer to multiple Clients : Brown, Al (AB) and Brown, Bea (BB)  Click on the code you "
              "intended, or type the correct code below.");
    EXPECT_EQ(d.line1 + d.line2 + d.line3, "");
    const auto& caps = screen.captions.at(0);
    EXPECT_EQ(caps[0], "OK as typed above.");
    EXPECT_EQ(caps[1], "Brown, Al (AB)");
    EXPECT_EQ(caps[2], "Brown, Bea (BB)");
    EXPECT_GE(screen.beeps, beeps + 1);
    if (c.code.empty()) {
      // Looked up as a code, found nowhere: the unlisted question (escaped by the script).
      ASSERT_EQ(screen.dialogsAsked.size(), 2u);
      EXPECT_EQ(screen.dialogsAsked[1].layout, 47);
      EXPECT_EQ(f.index, clients::kNameCancelled);
      // A cancelled search empties the text as well as setting the index, so the typed BROWN does
      // not survive it.
      EXPECT_EQ(f.text, "");
    } else {
      EXPECT_EQ(f.text, c.code);
      EXPECT_EQ(f.index, IndexOf(c.code));
    }
  }
}

// With three matches the box has one button more and its layout is 147, not 137. The message names
// the first two matches, but the third has a button too: button 4 gives MS.
TEST_F(MatchingTest, ThreeClientsOfOneLastNameSayAndOthers) {
  screen.dialogAnswers = {Button(4)};
  const Found f = Find("SMITH");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const auto& d = screen.dialogsAsked[0];
  EXPECT_EQ(d.layout, 147);
  EXPECT_EQ(d.line4,
            "SMITH may refer to multiple Clients : Smith, Bob (BS) and Smith, John (JS) and others.   "
            "Click on the code you intended, or type the correct code below.");
  EXPECT_EQ(st.dialog.DialogCaptions[4], "Smith, Mary (MS)");
  EXPECT_EQ(f.text, "MS");
  EXPECT_EQ(f.index, IndexOf("MS"));
}

TEST_F(MatchingTest, ExactCodeIsTheDefaultOfTheChoice) {
  // A last name that is also one entry's code: that entry is the exact match.
  clients::LoadClientListLines(st, st.clients, {"Lee, Ann", "LEE", "Lee, Bo", "BL"});
  screen.dialogAnswers = {OkWith("LEE", 137)};
  const Found f = Find("lee");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // The default is the code of the exact match, in capitals although "lee" was typed.
  EXPECT_EQ(screen.dialogsAsked[0].answer, "LEE");
  EXPECT_EQ(f.text, "LEE");
  // Nothing typed over an empty default takes the exact match too.
  screen.dialogsAsked.clear();
  screen.dialogAnswers = {OkWith("", 137)};
  EXPECT_EQ(Find("LEE").text, "LEE");
}

// Passing kSlotMode as the incoming index limits the search to codes. JONES, which leads to MJ in
// the normal mode, ends here at the unlisted question.
TEST_F(MatchingTest, SlotModeMatchesCodesOnly) {
  const Found code = Find("js", clients::kSlotMode);
  EXPECT_EQ(code.text, "JS");
  EXPECT_EQ(code.index, IndexOf("JS"));
  // VACATION is no client: cancelled without a question.
  const Found vacation = Find("Vacation", clients::kSlotMode);
  EXPECT_EQ(vacation.index, clients::kNameCancelled);
  EXPECT_EQ(vacation.text, "");
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // A last name in a slot is never matched by name.
  screen.dialogAnswers = {Escape()};
  const Found name = Find("JONES", clients::kSlotMode);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 47);
  EXPECT_EQ(name.index, clients::kNameCancelled);
}

// A text ending in "/" or in "/" with the first letters of CANC comes back in capitals and is not
// replaced by a code: "jones/ca" gives JONES/CA, not MJ.
TEST_F(MatchingTest, CancellationMarkStaysOnTheText) {
  struct Case {
    std::string typed, text;
  };
  for (const Case& c : std::vector<Case>{{"JS/C", "JS/C"}, {"jones/ca", "JONES/CA"}, {"MJ/", "MJ/"}, {"BS/CANC", "BS/CANC"}}) {
    const Found f = Find(c.typed);
    EXPECT_EQ(f.text, c.text) << c.typed;
    EXPECT_EQ(f.index, -1) << c.typed;  // left as it came in
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // A "/" that is no cancellation mark is dropped.
  EXPECT_EQ(Find("M/J").text, "MJ");
}

// Unlike a dialog box, this question is a plain message with a Yes or No answer. After Yes the "@"
// is put in front, so the caller gets the code as the list holds it.
TEST_F(MatchingTest, InsurerTypedWithoutAtIsAskedOnce) {
  screen.messageAnswers = {kYes};
  const Found f = Find("acme");
  EXPECT_EQ(f.text, "@ACME");
  EXPECT_EQ(f.index, IndexOf("@ACME"));
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Is ACME an insurance company?");
}

TEST_F(MatchingTest, AbbreviationThatFitsNothingIsNeverTakenAsACode) {
  // "TM." would fit the code TM, but an abbreviation is looked up by last name only.
  screen.dialogAnswers = {Escape()};
  const int beeps = screen.beeps;
  const Found f = Find("TM.");
  EXPECT_EQ(screen.beeps, beeps + 2);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].layout, 47);
  EXPECT_EQ(f.index, clients::kNameCancelled);
}

// The queued Escape serves the question raised by the last name, which finds nothing. The code TM
// still leads to the entry.
TEST_F(MatchingTest, ClosedAccountIsFoundByCodeOnly) {
  screen.dialogAnswers = {Escape()};
  EXPECT_EQ(Find("MILLER").index, clients::kNameCancelled);
  EXPECT_EQ(Find("TM").text, "TM");
}

TEST_F(MatchingTest, NoteTextStandsEvenWhenTheQuestionIsCancelled) {
  screen.dialogAnswers = {Escape()};
  const Found f = Find(".lunch with staff");
  // Texts are cut to ten characters, the first nine and a ".": ".LUNCH WI" and ".".
  EXPECT_EQ(f.text, ".LUNCH WI.");
  // The index is 0 and not kNameCancelled, so the caller can tell a note from a cancelled search
  // although no entry was found.
  EXPECT_EQ(f.index, 0);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.dialog.DialogCaptions[2], " ");  // no insurer button for a note
}

TEST_F(MatchingTest, QuickPickFromTheCombo) {
  // Combo items count from 0 and list entries from 1, hence the minus one. The pick matters here
  // because SMITH fits three clients and would bring up the choice box; the full item text
  // together with the pick settles it.
  st.main.ListPick = static_cast<int16_t>(IndexOf("MS") - 1);
  const Found f = Find("smith, mary");
  EXPECT_EQ(f.text, "MS");
  EXPECT_EQ(f.index, IndexOf("MS"));
  EXPECT_EQ(st.main.ListPick, -2);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(MatchingTest, AcceptedNewNameIsAddedAndSelected) {
  // The window's combo is told of the selection while the click guard is up.
  struct GuardedCombo : testing_support::RecordingCombo {
    const clients::MatchState* match = nullptr;
    // A start value that is no item's position, so the check below fails if Select is not called.
    int selected = -5;
    void Select(int item) override {
      // Checked inside Select because the guard is lowered again before the search returns.
      // Without it the program's own selection could be taken for a click by the user.
      EXPECT_EQ(match->ComboClickGuard, 1);
      selected = item;
    }
  } combo;
  // Set before the combo is handed to the program, as Select reads through this pointer.
  combo.match = &st.record.matching;
  st.clients.combo = &combo;
  // The new-client form then takes the first name and the opening date.
  testing_support::ScriptedClientInfo form;
  form.turns = {testing_support::TypeInto(0, "Ned"), testing_support::TypeInto(6, "3/1/05"),
                testing_support::ClickDone()};
  st.intake.form = &form;
  screen.dialogAnswers = {OkWith("NEWMAN", 47)};
  const Found f = Find("Newman");
  EXPECT_EQ(form.runs, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].answer, "NEWMAN");
  EXPECT_EQ(st.clients.ListCount, 11);
  ASSERT_GE(f.index, 1);
  EXPECT_EQ(st.clients.ListFiles[f.index], f.text);
  // A plain name is entered by the new-client form; the name comes back empty.
  EXPECT_EQ(f.text, "");
  // The range runs over entries 1 to 11, and just one may begin with the new name, wherever in the
  // list it was put.
  EXPECT_EQ(std::count_if(st.clients.ListEntries.begin() + 1, st.clients.ListEntries.begin() + 12,
                          [](const std::string& e) { return e.substr(0, 11) == "Newman, Ned"; }),
            1);
  // The last of eleven entries is combo item 10, since items count from 0.
  EXPECT_EQ(combo.selected, st.clients.ListCount - 1);
  EXPECT_EQ(st.record.matching.ComboClickGuard, 0);
  // The combo is local to this test while st belongs to the fixture, so the pointer is taken back
  // before the combo goes.
  st.clients.combo = &clients::NoCombo();
}

class ConfirmTest : public MatchingTest {
 protected:
  struct Outcome {
    std::string entry, text;
    int16_t index;
  };
  // Calls the unlisted-name question directly, without the search before it. Entry starts empty
  // and index at 0, so an entry still empty afterwards means that nothing was accepted. Assigning
  // the answers also drops any left from an earlier call.
  Outcome Confirm(const std::string& text, std::vector<DialogAnswer> answers) {
    screen.dialogAnswers.assign(answers.begin(), answers.end());
    Outcome o{"", text, 0};
    clients::ConfirmUnlistedName(st, st.clients, st.record.matching, st.editor, st.kevra, o.entry, o.text, o.index);
    return o;
  }
};

TEST_F(ConfirmTest, TypedListPositionChoosesThatEntry) {
  // The combo holds 10 items: position 3 is an entry, 32 is not and is taken as a new text.
  const Outcome three = Confirm("ZORRO", {OkWith("3", 47)});
  EXPECT_EQ(three.index, 3);
  EXPECT_EQ(three.entry, st.clients.ListFiles[3]);
  EXPECT_EQ(three.text, "ZORRO");

  screen.dialogsAsked.clear();
  // Two answers are queued because 32 is past the ten items: it becomes the new text, the question
  // comes again, and Escape ends it.
  const Outcome big = Confirm("ZORRO", {OkWith("32", 47), Escape()});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].answer, "32");  // asked again about the new text
  EXPECT_EQ(big.entry, "");
  EXPECT_EQ(big.index, 0);
}

TEST_F(ConfirmTest, QuestionWordingAndButtons) {
  Confirm("ZZTOP", {Escape()});
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // A copy, not a reference: the recorded boxes are cleared further down while d is used again.
  auto d = screen.dialogsAsked[0];
  EXPECT_EQ(d.line4, " " + base::Chr(183) + " ");
  EXPECT_EQ(d.line2, "No current clients' names or insur. Co. names match ZZTOP.");
  EXPECT_EQ(d.line1, "Click <OK> if ZZTOP is OK AS IS or <CANC> to redo.");
  EXPECT_EQ(d.kind, 2);
  EXPECT_EQ(d.layout, 47);
  EXPECT_EQ(d.answer, "ZZTOP");
  EXPECT_EQ(st.dialog.DialogCaptions[1], "OK (Client)");
  EXPECT_EQ(st.dialog.DialogCaptions[2], "(Insurance Co.) OK");
  EXPECT_EQ(st.dialog.DialogCaptions[3], "Non-clinical");
  EXPECT_EQ(st.dialog.DialogCaptions[4], "CANC");
  // The screen adds one value for each box, so this has to be checked before the next Confirm.
  EXPECT_EQ(screen.nameListChanged, std::vector<int16_t>{1});
  EXPECT_EQ(st.record.matching.NameListChanged, 0);

  // Entries that begin like the text change the wording.
  screen.dialogsAsked.clear();
  Confirm("Smythe", {Escape()});
  d = screen.dialogsAsked.at(0);
  EXPECT_EQ(d.line4, "Smythe was not found in your Client/ins. co. list" + base::Chr(13));
  EXPECT_EQ(d.line3, "Click <OK> if Smythe is OK AS IS, <CANC> to redo, or" + base::Chr(13));

  screen.dialogsAsked.clear();
  clients::LoadClientListLines(st, st.clients, {"Jones, Mary", "MJ"});
  Confirm("GP:ZED", {Escape()});
  EXPECT_EQ(screen.dialogsAsked.at(0).line2, "No current groups match GP:ZED.");
}

TEST_F(ConfirmTest, ButtonsAndAnswers) {
  // Accepted as typed.
  Outcome o = Confirm("ZZTOP", {OkWith("ZZTOP", 47)});
  EXPECT_EQ(o.entry, "ZZTOP");
  EXPECT_EQ(o.index, 0);
  // An emptied answer field with OK accepts the text as well.
  o = Confirm("ZZTOP", {OkWith("", 47)});
  EXPECT_EQ(o.entry, "ZZTOP");
  // CANC.
  o = Confirm("ZZTOP", {DialogAnswer{base::Chr(27), 1, 27}});
  EXPECT_EQ(o.entry, "");
  // "(Insurance Co.) OK" gives "2", never entry 2: the text becomes an insurer.
  st.clients.SlotEntryText = "zztop";
  // SlotEntryText changes along with the text: both get the "@", but the slot text keeps its small
  // letters.
  o = Confirm("ZZTOP", {Button(2)});
  EXPECT_EQ(o.text, "@ZZTOP");
  EXPECT_EQ(o.entry, "@ZZTOP");
  EXPECT_EQ(o.index, 0);
  EXPECT_EQ(st.clients.SlotEntryText, "@zztop");
  // Non-clinical: a leading "." on the text.
  st.clients.SlotEntryText = "lunch";
  o = Confirm("LUNCH", {Button(3)});
  EXPECT_EQ(o.text, ".LUNCH");
  EXPECT_EQ(o.entry, ".LUNCH");
  // A typed code of an entry: that entry.
  st.editor.DiagnosisEdited = 1;
  st.kevra.KevraLoadRunning = 1;
  o = Confirm("ZZTOP", {OkWith("mj", 47)});
  EXPECT_EQ(o.text, "MJ");
  EXPECT_EQ(o.entry, "MJ");
  EXPECT_EQ(o.index, IndexOf("MJ"));
  EXPECT_EQ(st.kevra.EdText.text, "MJ");
  EXPECT_EQ(st.editor.DiagnosisEdited, 0);
  // The answer is kept here as it was typed, while the text, the entry and the edit box get it in
  // capitals.
  EXPECT_EQ(st.record.matching.ListEditText, "mj");
}

TEST_F(ConfirmTest, TextIsShortenedAndSomeTextsCancelAtOnce) {
  Outcome o = Confirm("ABCDEFGHIJKL", {Escape()});
  // Twelve letters become nine and a ".", ten characters in all, and the box offers the shortened
  // text as its default.
  EXPECT_EQ(o.text, "ABCDEFGHI.");
  EXPECT_EQ(screen.dialogsAsked.at(0).answer, "ABCDEFGHI.");
  screen.dialogsAsked.clear();
  for (const std::string& t : {std::string(">moved"), std::string("vacation"), std::string("VACATION")}) {
    // No answers are queued: these texts end with an empty entry before a box is opened.
    o = Confirm(t, {});
    EXPECT_EQ(o.entry, "") << t;
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  // An insurer text is shown without its "@" unless the slot text has one.
  o = Confirm("@ZZINS", {OkWith("ZZINS", 47)});
  EXPECT_EQ(screen.dialogsAsked.at(0).answer, "ZZINS");
  // The "@" is left out of the box but put back on the accepted entry, so the insurer is not
  // turned into a client.
  EXPECT_EQ(o.entry, "@ZZINS");
}

class SlotClientTest : public MatchingTest {
 protected:
  // The cursor and the cell have to name the same day and slot, since the client is taken from the
  // slot under the cursor.
  void SetSlot(const std::string& text) {
    st.main.CursorDay = 5;
    st.main.CursorSlot = 2;
    st.grid.SlotText(5, 2) = text;
  }
};

// Here the cancellation mark and the blanks are dropped to reach the client, whereas a direct
// search keeps the mark on the text. The file name is the code with ".PAT" added.
TEST_F(SlotClientTest, SlotWithCodeAndCancellationMark) {
  SetSlot("js/c  ");
  int16_t index = 0;
  clients::SelectSlotClient(testing_support::NameEntryPartsOf(st), index);
  EXPECT_EQ(st.clients.CurrentCode, "JS");
  EXPECT_EQ(st.clients.CurrentClientFile, "JS.PAT");
  EXPECT_EQ(index, IndexOf("JS"));
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(SlotClientTest, EmptySlotAsksForAClient) {
  SetSlot("");
  st.clients.CurrentClientFile = "ms.pat";
  screen.dialogAnswers = {OkWith("jones", 27)};
  int16_t index = 0;
  clients::SelectSlotClient(testing_support::NameEntryPartsOf(st), index);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const auto& d = screen.dialogsAsked[0];
  // The default comes from the client file in use: "ms.pat" without its extension and in capitals.
  EXPECT_EQ(d.answer, "MS");
  EXPECT_EQ(d.kind, 1012);
  EXPECT_EQ(d.layout, 27);
  EXPECT_EQ(d.line3, "Empty Client appointment slot selected.");
  EXPECT_EQ(d.line1, "or type name of list in INFO directory (with extension) of Client codes.");
  EXPECT_EQ(st.clients.CurrentCode, "MJ");
  EXPECT_EQ(st.clients.CurrentClientFile, "MJ.PAT");
  EXPECT_EQ(st.record.matching.ListEditText, "jones");
  EXPECT_EQ(st.clients.SlotEntryText, "");

  screen.dialogAnswers = {Escape()};
  clients::SelectSlotClient(testing_support::NameEntryPartsOf(st), index);
  // Escape also clears the MJ.PAT left by the first half, so the earlier client does not stay
  // selected.
  EXPECT_EQ(st.clients.CurrentClientFile, "");
}

TEST_F(SlotClientTest, CancelledSlotLeavesNoFileName) {
  SetSlot("VACATION");
  int16_t index = 0;
  clients::SelectSlotClient(testing_support::NameEntryPartsOf(st), index);
  EXPECT_EQ(st.clients.CurrentClientFile, "");
  EXPECT_EQ(index, clients::kNameCancelled);
}

// An answer that names a list file selects its codes as a group instead of one client. They go in
// from element 1, and the count ends one past the last: 3 codes give 4, and 110 of 200 give 111.
TEST_F(SlotClientTest, ListFileOfCodesFillsTheSelection) {
  SetSlot("");
  struct Case {
    std::string name;
    int lines;        // -1: no such file
    int taken;
    int countAfter;
    std::string message;
  };
  const std::vector<std::string> group = {"JS", "MJ", "AB"};
  // Written as Group.LST but asked for as group.lst, so the file has to be found whatever the case
  // of its name.
  ASSERT_TRUE(platform::WriteTextLines(folder + "Group.LST", group));
  std::vector<std::string> many;
  for (int i = 1; i <= 200; ++i) many.push_back("C" + std::to_string(i));
  ASSERT_TRUE(platform::WriteTextLines(folder + "big.lst", many));
  ASSERT_TRUE(platform::WriteTextLines(folder + "none.lst", {}));
  const std::vector<Case> cases = {
      {"group.lst", 3, 3, 4, ""},
      {"big.lst", 200, 110, 111, "big.lst holds 200 codes; only the first 110 were selected."},
      {"none.lst", 0, 0, 7, ""},
      {"absent.lst", -1, 0, 7, "absent.lst not found on disk."},
      {"../group.lst", -1, 0, 7, "../group.lst is not a file name of the data folder."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A count that no case produces by itself: seeing 7 afterwards shows that an empty, absent or
    // refused file left the selection alone.
    st.clients.SelectedCount = 7;
    st.clients.SelectedClients.assign(st.clients.SelectedClients.size(), "");
    // Element 0 lies outside the group, and this mark shows that filling it does not touch that
    // element.
    st.clients.SelectedClients[0] = "zero";
    screen.messagesShown.clear();
    screen.dialogAnswers = {OkWith(c.name, 27)};
    int16_t index = 0;
    clients::SelectSlotClient(testing_support::NameEntryPartsOf(st), index);
    EXPECT_EQ(st.clients.SelectedCount, c.countAfter);
    EXPECT_EQ(st.clients.SelectedClients[0], "zero");
    for (int i = 1; i <= c.taken; ++i)
      EXPECT_EQ(st.clients.SelectedClients[i], c.lines == 3 ? group[static_cast<size_t>(i - 1)] : "C" + std::to_string(i));
    // The element after the last code taken has to stay empty; for big.lst that is element 111,
    // where a 111th code would have landed.
    EXPECT_EQ(st.clients.SelectedClients[static_cast<size_t>(c.taken + 1)], "");
    // An empty file is no error; a missing file and a name that leads out of the data folder both
    // set the flag.
    EXPECT_EQ(st.FileError, c.lines < 0 ? 1 : 0);
    EXPECT_EQ(st.clients.CurrentClientFile, "");
    if (c.message.empty()) {
      EXPECT_TRUE(screen.messagesShown.empty());
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u);
      EXPECT_EQ(screen.messagesShown[0].text, c.message);
    }
  }
}

}  // namespace
