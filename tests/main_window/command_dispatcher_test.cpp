/*
 * Checks the command loop's dispatcher one pass at a time over a started sample calendar: which
 * row of the key table took the input, where the loop continues and which command stays pending.
 * The table lookup is tested by itself first. A parameterised suite then runs one pass for each
 * entry of a case list, and a second fixture covers effects those figures can't show, such as
 * focus, beeps and changed slots. A pass takes its input from the mailbox, the typed text and the
 * loop's own fields, so the tests fill these before they call the dispatcher.
 */
#include "main_window/command_dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "calendar_data/appointment_engine.h"
#include "deposits/deposit_menu.h"
#include "platform/files.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "support/kevra_parts_of.h"

namespace {

using main_window::FindKeyChainRow;
using main_window::KeyChain;
using main_window::LoopEntry;

// Turns an entry into text, so that a failed comparison prints two names instead of two numbers.
const char* Name(LoopEntry e) {
  switch (e) {
    case LoopEntry::kTop: return "Top";
    case LoopEntry::kRepass: return "Repass";
    case LoopEntry::kRefreshMenus: return "RefreshMenus";
    case LoopEntry::kClearAndWait: return "ClearAndWait";
    case LoopEntry::kShowSlotInfo: return "ShowSlotInfo";
    case LoopEntry::kAfterWeekMove: return "AfterWeekMove";
    case LoopEntry::kDispatch: return "Dispatch";
    case LoopEntry::kDispatchFromKey: return "DispatchFromKey";
    case LoopEntry::kKeyChain: return "KeyChain";
    case LoopEntry::kTypedSlotEntry: return "TypedSlotEntry";
    case LoopEntry::kAfterEntryDisplay: return "AfterEntryDisplay";
    case LoopEntry::kShowWeek: return "ShowWeek";
    case LoopEntry::kExitOrJump: return "ExitOrJump";
    case LoopEntry::kPrintLink: return "PrintLink";
    case LoopEntry::kRecovery: return "Recovery";
    case LoopEntry::kHandheldWriteBack: return "HandheldWriteBack";
    case LoopEntry::kRestart: return "Restart";
    case LoopEntry::kEnd: return "End";
  }
  // Reached only by a value that has no case above.
  return "?";
}

// The lookup takes the first row that names a code, so a code named twice belongs to the upper
// row. The last row takes whatever no other row names: 420 finds row 19 but 421 finds row 34, as
// do 0 and -1.
TEST(KeyChainTable, RowsInOrderAndTheShadowedCodesGoToTheRowAbove) {
  const auto& rows = KeyChain();
  ASSERT_EQ(rows.size(), 34u);
  // A row's number is its position counted from 1. The dispatcher reports this number in RowRun,
  // where 0 is left free to mean that no row ran.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
  struct Case { int16_t code; int row; };
  const Case cases[] = {
      {309, 1},  {316, 2},  {317, 3},  {131, 4},  {304, 4},  {132, 5},  {305, 5},  {135, 6},  {133, 7},
      {1001, 7}, {709, 8},  {711, 9},  {704, 10}, {707, 10}, {134, 11}, {1002, 11}, {136, 12}, {129, 13},
      {302, 13}, {130, 14}, {301, 14}, {68, 15},  {102, 15}, {902, 16}, {63, 17},  {701, 17}, {705, 17},
      {98, 18},  {706, 18}, {64, 19},  {400, 19}, {420, 19}, {99, 20},  {109, 21}, {207, 22}, {60, 23},
      {61, 24},  {606, 24}, {607, 24}, {59, 25},  {303, 25}, {83, 26},  {602, 26}, {62, 27},  {600, 27},
      // Rows 28 and 29 name 603 and 601, which row 27 always takes first.
      {603, 27}, {601, 27}, {620, 27}, {97, 28},  {107, 29}, {65, 30},  {801, 30}, {802, 31}, {67, 32},
      {702, 32}, {703, 32}, {710, 32}, {66, 33},  {500, 33}, {520, 33}, {0, 34},   {1, 34},  {421, 34},
      {621, 34}, {999, 34}, {-1, 34},
  };
  for (const Case& c : cases) EXPECT_EQ(FindKeyChainRow(c.code).number, c.row) << "code " << c.code;
}

// One pass of the dispatcher over the started sample calendar: what arrived (a key as the key
// reader leaves it, or a command as a menu posts it), whether a box's typed text waits to be
// entered and whether a move waits for its slot; the row run, the entry the loop continues at
// and the command left pending.
struct DispatchCase {
  const char* name;
  int16_t key;       // key code (0: none)
  int16_t command;   // command posted (0: none)
  int16_t committed; // BoxEditCommitted
  int16_t move;      // MovePending
  int row;           // 0: the pass ended before the table
  LoopEntry next;
  int16_t pending;
};

// Joins the started calendar with one entry of the case list, so each case gets a calendar of its
// own and can't be affected by the one before.
class Dispatch : public main_window_test::StartedCalendar,
                 public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, RowNextEntryAndCommandLeft) {
  const DispatchCase& c = GetParam();
  // Slot 9 lies in the second row, away from both side columns, so the arrow keys have a
  // neighbouring slot to move to.
  Select(9);
  st.main.TypedSlotText.clear();
  if (c.key != 0) {
    st.input.PostKeyCode(c.key);
    // The key's character is left in the typed text along with its code. A code of 256 or more has
    // no single character and leaves the text empty.
    st.main.TypedSlotText = c.key < 256 ? base::Chr(c.key) : std::string();
  }
  if (c.command != 0) {
    st.input.PostCommandCode(c.command);
    // A command needs a key beside it to wake the loop, and key 1 does that. It is posted only
    // when no key is waiting, so a case that names its own key keeps it.
    if (st.input.PendingKey == 0) st.input.PostKeyCode(1);
    if (c.key == 0) st.main.TypedSlotText = base::Chr(1);
  }
  loop.LoopKeyCode = 0;  // as the key reader leaves it
  loop.BoxEditCommitted = c.committed;
  st.editBlock.MovePending = c.move;
  // The deposit rows open the full-screen form: its Esc button brings the calendar back, and
  // a wait that never ends fails the row instead of hanging it.
  int passes = 0;
  // The button is pressed on the third wait and no other. From the 200th wait on the callback
  // returns false, which ends the wait, and the check of the count after the dispatcher then fails
  // the case.
  st.kevra.WaitSteps = [this, &passes](int) {
    if (++passes == 3) deposits::LButtonClick(KevraPartsOf(st), 9);
    return passes < 200;
  };
  const LoopEntry next = main_window::CommandDispatcher(st, loop, host);
  EXPECT_LT(passes, 200);
  // RowRun is 0 when the pass ended before it reached the table, as with Enter, Escape or a
  // command that has to wait for typed text.
  EXPECT_EQ(loop.RowRun, c.row);
  EXPECT_STREQ(Name(next), Name(c.next));
  EXPECT_EQ(st.input.PendingCommand, c.pending);
}

using E = LoopEntry;
// With BoxEditCommitted at 1 the typed text is entered first, and what happens to the input
// depends on its row. End (131) is held as command 304, and a later pass with 304 runs row 4
// again, this time to kClearAndWait. Right and Down are dropped, so nothing stays pending, while
// Page Down goes ahead at once. A posted command such as 502 doesn't reach the table at all and
// simply stays pending.
const DispatchCase kDispatchCases[] = {
    {"Colours", 0, 309, 0, 0, 1, E::kShowWeek, 309},
    {"ColoursWaitForTheTypedText", 0, 309, 1, 0, 0, E::kTypedSlotEntry, 309},
    {"MonthBilling", 0, 316, 0, 0, 2, E::kClearAndWait, 316},
    {"WeekBilling", 0, 317, 0, 0, 3, E::kClearAndWait, 317},
    {"EndKey", 131, 0, 0, 0, 4, E::kClearAndWait, 0},
    {"EndKeyHeldAs304", 131, 0, 1, 0, 4, E::kTypedSlotEntry, 304},
    {"RestOfInfoLine", 0, 304, 0, 0, 4, E::kClearAndWait, 304},
    {"HomeKeyHeldAs305", 132, 0, 1, 0, 5, E::kTypedSlotEntry, 305},
    {"Right", 135, 0, 0, 0, 6, E::kRefreshMenus, 0},
    {"RightDroppedAfterTheEntry", 135, 0, 1, 0, 6, E::kTypedSlotEntry, 0},
    {"Left", 133, 0, 0, 0, 7, E::kRefreshMenus, 0},
    {"LeftHeldAs1001", 133, 0, 1, 0, 7, E::kTypedSlotEntry, 1001},
    {"HeldLeftMovesNextPass", 0, 1001, 0, 0, 7, E::kRefreshMenus, 0},
    {"SecuritySettingsSyncOff", 0, 709, 0, 0, 8, E::kTypedSlotEntry, 0},
    {"IntegrateWalk", 0, 711, 0, 0, 9, E::kTypedSlotEntry, 711},
    {"SelectAll", 0, 704, 0, 0, 10, E::kShowWeek, 707},
    {"UpHeldAs1002", 134, 0, 1, 0, 11, E::kTypedSlotEntry, 1002},
    {"Up", 134, 0, 0, 0, 11, E::kRefreshMenus, 0},
    {"DownDropped", 136, 0, 1, 0, 12, E::kTypedSlotEntry, 0},
    {"Down", 136, 0, 0, 0, 12, E::kRefreshMenus, 0},
    {"PageUp", 129, 0, 0, 0, 13, E::kAfterWeekMove, 302},
    {"PageUpHeldAs302", 129, 0, 1, 0, 13, E::kTypedSlotEntry, 302},
    {"BackOneWeek", 0, 302, 0, 0, 13, E::kAfterWeekMove, 302},
    {"PageDown", 130, 0, 0, 0, 14, E::kAfterWeekMove, 301},
    {"PageDownNeverHeld", 130, 0, 1, 0, 14, E::kAfterWeekMove, 301},
    {"F10", 68, 0, 0, 0, 15, E::kExitOrJump, 0},
    {"F10HeldAs103", 68, 0, 1, 0, 15, E::kTypedSlotEntry, 103},
    {"Jump", 0, 102, 0, 0, 15, E::kExitOrJump, 102},
    {"JumpFromTheFileMenu", 0, 101, 0, 0, 15, E::kExitOrJump, 102},
    {"JumpFromTheDisplayMenu", 0, 307, 0, 0, 15, E::kExitOrJump, 102},
    {"UserSwitchToTheCurrentUser", 0, 902, 0, 0, 16, E::kTop, 0},
    {"F5", 63, 0, 0, 0, 17, E::kShowSlotInfo, 0},
    {"F5HeldAs705", 63, 0, 1, 0, 17, E::kTypedSlotEntry, 705},
    {"SetAlert", 0, 701, 0, 0, 17, E::kShowSlotInfo, 701},
    {"AlertList", 98, 0, 0, 0, 18, E::kAfterWeekMove, 706},
    {"AlertListHeldAs706", 98, 0, 1, 0, 18, E::kTypedSlotEntry, 706},
    {"ChangeName", 0, 401, 0, 0, 19, E::kShowSlotInfo, 401},
    {"ChangeKey64Dropped", 64, 0, 1, 0, 19, E::kTypedSlotEntry, 0},
    {"RegularWeeklyKey", 102, 0, 0, 0, 19, E::kShowSlotInfo, 403},
    {"BiweeklyKey", 112, 0, 0, 0, 19, E::kShowSlotInfo, 403},
    {"ChangeKey99", 99, 0, 0, 0, 20, E::kShowSlotInfo, 0},
    {"ChangeKey109", 109, 0, 0, 0, 21, E::kShowSlotInfo, 0},
    {"EdiInfo", 0, 207, 0, 0, 22, E::kShowWeek, 207},
    {"F2", 60, 0, 0, 0, 23, E::kShowWeek, 0},
    {"ClientInfo", 0, 201, 0, 0, 23, E::kShowWeek, 0},
    {"OtherList", 0, 209, 0, 0, 23, E::kShowWeek, 0},
    {"F3", 61, 0, 0, 0, 24, E::kTop, 0},
    {"Reschedule", 0, 607, 0, 0, 24, E::kTop, 607},
    {"F3HeldAs606", 61, 0, 1, 0, 24, E::kTypedSlotEntry, 606},
    {"F1", 59, 0, 0, 0, 25, E::kAfterWeekMove, 303},
    {"ScheduleNextWeek", 0, 303, 0, 0, 25, E::kAfterWeekMove, 303},
    {"Delete", 83, 0, 0, 0, 26, E::kTop, 0},
    {"SkipWithoutCharge", 0, 602, 0, 0, 26, E::kTop, 602},
    {"NoShow", 0, 601, 0, 0, 27, E::kTop, 0},
    {"PermanentCancelCommand", 0, 603, 0, 0, 27, E::kTop, 0},
    {"VacationDay", 0, 604, 0, 0, 27, E::kTop, 0},
    {"CtrlF4", 97, 0, 0, 0, 28, E::kTop, 0},
    {"AltF4", 107, 0, 0, 0, 29, E::kTop, 0},
    {"AltF4HeldAs601", 107, 0, 1, 0, 29, E::kTypedSlotEntry, 601},
    {"F7", 65, 0, 0, 0, 30, E::kShowWeek, 0},
    {"DepositChecks", 0, 801, 0, 0, 30, E::kShowWeek, 801},
    {"IncomeReport", 0, 802, 0, 0, 31, E::kShowWeek, 802},
    {"F9", 67, 0, 0, 0, 32, E::kTop, 0},
    {"FindAppointments", 0, 710, 0, 0, 32, E::kTop, 710},
    {"F8", 66, 0, 0, 0, 33, E::kPrintLink, 0},
    {"PrintStatements", 0, 502, 0, 0, 33, E::kPrintLink, 502},
    {"ClientStatusIsTheReceivablesCheck", 0, 306, 0, 0, 33, E::kPrintLink, 504},
    {"AlertSummaryNeverPrints", 0, 510, 0, 0, 0, E::kAfterWeekMove, 510},
    {"UnknownKey", 90, 0, 0, 0, 34, E::kRepass, 0},
    {"UnknownCommand", 0, 999, 0, 0, 34, E::kRepass, 0},
    {"CommandWaitsForTheTypedText", 0, 502, 1, 0, 0, E::kTypedSlotEntry, 502},
    {"EnterEntersTheText", 13, 0, 0, 0, 0, E::kTypedSlotEntry, 0},
    {"EnterCompletesAReschedule", 13, 0, 0, 1, 0, E::kAfterEntryDisplay, 0},
    {"EscapeAsksTheExitQuestion", 27, 0, 0, 0, 0, E::kExitOrJump, 0},
    {"EscapeWithAMovePending", 27, 0, 0, 2, 0, E::kExitOrJump, 0},
    {"EscapeEntersTheTextFirst", 27, 0, 1, 0, 0, E::kTypedSlotEntry, 103},
    {"SaveAndExit", 0, 103, 0, 0, 0, E::kExitOrJump, 103},
};

// The case's name becomes part of the test's name, so names must differ from each other and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryRow, Dispatch, ::testing::ValuesIn(kDispatchCases),
                         [](const auto& p) { return std::string(p.param.name); });

// For passes that need more preparation or more checks than a line of the case list can hold; each
// test sets up the state itself and calls Run for a single pass.
class DispatchSteps : public main_window_test::StartedCalendar {
 protected:
  LoopEntry Run() { return main_window::CommandDispatcher(st, loop, host); }
};

TEST_F(DispatchSteps, NothingArrivedWaitsAgain) {
  // With the mailbox emptied as well, this value stands for a pass in which no key came, and the
  // dispatcher goes back to waiting without looking at the table.
  loop.LoopKeyCode = -99;
  st.input.ClearPendingKey();
  st.input.ClearPendingCommand();
  EXPECT_EQ(Run(), LoopEntry::kRefreshMenus);
  EXPECT_EQ(loop.RowRun, 0);
}

TEST_F(DispatchSteps, ADropClicksTheDraggedBoxAndSelectsItsTarget) {
  Select(3);
  // Box 12 is where the drag began and slot 3, selected above, is where it ended. The dispatcher
  // has to click the first and then give the focus and the combo to the second.
  st.main.DragBoxIndex = 12;
  st.input.PostKeyCode(996);
  loop.LoopKeyCode = 0;
  EXPECT_EQ(Run(), LoopEntry::kRepass);
  EXPECT_EQ(view.clicked, std::vector<int>{12});
  ASSERT_FALSE(view.focused.empty());
  EXPECT_EQ(view.focused.back(), 3);
  EXPECT_EQ(view.combo.left, view.BoxLeft(3));
  // The drop became a selection move (253), which the step that follows settles.
  EXPECT_EQ(st.input.PendingKey, 0);
  // The same drop is repeated with a move waiting for its slot. The only difference wanted is that
  // key 253 is still in the mailbox afterwards.
  st.editBlock.MovePending = 2;
  st.input.PostKeyCode(996);
  EXPECT_EQ(Run(), LoopEntry::kRepass);
  EXPECT_EQ(st.input.PendingKey, 253) << "a pending move keeps the 253 for the pass to turn into Enter";
}

TEST_F(DispatchSteps, ARawNavigationKeyMovesWithoutTheCommit) {
  Select(9);
  // The navigate command marks the key beside it as a plain move. In the case list key 135 with
  // BoxEditCommitted at 1 goes to kTypedSlotEntry; here it moves from slot 9 to 10 at once, and
  // both the combo's text and the commit flag are cleared.
  st.input.PostCommand(frame::Command::kNavigate);
  st.input.PostKeyCode(135);
  st.main.TypedSlotText = base::Chr(135);
  loop.LoopKeyCode = 0;
  loop.BoxEditCommitted = 1;
  view.combo.text = "typed";
  EXPECT_EQ(Run(), LoopEntry::kRefreshMenus);
  EXPECT_EQ(loop.RowRun, 6);
  EXPECT_EQ(st.main.SelectedSlot, 10);
  EXPECT_EQ(view.combo.text, "");
  EXPECT_EQ(loop.BoxEditCommitted, 0);
}

TEST_F(DispatchSteps, TheNoCharacterMarkerPassesAgain) {
  st.input.PostKeyCode(300);
  // The typed text is two characters long and starts with character 0, which marks a key that has
  // no character of its own. The pass then starts over before the table is reached.
  st.main.TypedSlotText = base::Chr(0) + base::Chr(2);
  loop.LoopKeyCode = 2;
  EXPECT_EQ(Run(), LoopEntry::kRepass);
  EXPECT_EQ(loop.RowRun, 0);
}

TEST_F(DispatchSteps, AHeldSubmenuCommandWaitsForItsChoice) {
  for (int16_t command : {int16_t{403}, int16_t{406}}) {
    st.input.PostCommandCode(command);
    st.input.PostKeyCode(1);
    // A choice of -1 means that nothing has been picked from the submenu yet. The command must
    // outlast the pass, or the choice would arrive with no command to belong to.
    st.main.CommandChoice = -1;
    EXPECT_EQ(Run(), LoopEntry::kRefreshMenus);
    EXPECT_EQ(st.input.PendingCommand, command);
  }
}

TEST_F(DispatchSteps, FrequencyKeysPostTheMenusChoices) {
  struct Case { int16_t key, choice; };
  for (const Case& c : {Case{102, 0}, Case{112, 8}}) {
    st.input.PostKeyCode(c.key);
    st.main.TypedSlotText = base::Chr(c.key);
    // The starting choice is 5, which neither key gives, so a value left over from before can't
    // pass for the right one. Key 102 must set 0 and key 112 must set 8.
    st.main.CommandChoice = 5;
    loop.LoopKeyCode = 0;
    Run();
    EXPECT_EQ(st.main.CommandChoice, c.choice) << c.key;
    EXPECT_EQ(loop.RowRun, 19);
    screen.messagesShown.clear();
  }
}

TEST_F(DispatchSteps, AppointmentMenuKeysRunTheirOperations) {
  // Each key or command reaches its engine operation over a one-time appointment of the
  // selected slot: the cancellations ask for the charge (Escape leaves the slot alone), the
  // terminate key and the skip take the appointment out.
  struct Case { int16_t key, command; const char* letter; bool asksCharge; };
  for (const Case& c : {Case{0, 601, "c", true}, Case{0, 603, "t", true}, Case{107, 0, "c", true},
                        Case{97, 0, "t", false}, Case{83, 0, "", false}}) {
    // In each case either the key or the command is 0, so their sum is simply the one that is set.
    SCOPED_TRACE(c.key + c.command);
    Select(9);
    // The grid is addressed by day and row, so the selected slot is translated once and the same
    // cell is then filled and checked.
    const int day = calendar_data::EngineCall(st.Engine(), st.editBlock).DayOfColumn();
    const int row = st.main.CursorSlot;
    auto& g = st.grid;
    g.SlotText(day, row) = "ZZTEST";
    g.SlotNote(day, row).clear();
    g.SlotNums(day, row, calendar_data::kStatus) = 4;
    g.SlotNums(day, row, calendar_data::kVisit) = 1;
    // Cleared so that the letter checked below comes from this pass. It tells apart commands that
    // share a row: 601 and 603 both run row 27, but one leaves "c" and the other "t".
    st.editBlock.EditLetter.clear();
    st.input.PostKeyCode(c.key ? c.key : 1);
    st.input.PostCommandCode(c.command);
    // The text is made from the key that is really waiting, which is 1 in the cases that give only
    // a command.
    st.main.TypedSlotText = base::Chr(st.input.PendingKey);
    loop.LoopKeyCode = 0;
    screen.messagesShown.clear();
    screen.dialogsAsked.clear();
    // The answer is queued only where a question is expected. Key 97 ends the appointment with the
    // same letter "t" as command 603 but without asking, so its slot must be empty afterwards.
    if (c.asksCharge) screen.dialogAnswers.push_back(testing_support::Escape());
    Run();
    EXPECT_TRUE(screen.messagesShown.empty());
    EXPECT_EQ(st.editBlock.EditOperation, 0);
    EXPECT_EQ(st.editBlock.EditLetter, c.letter);
    if (c.asksCharge) {
      ASSERT_EQ(screen.dialogsAsked.size(), 1u);
      EXPECT_NE(screen.DialogText(0).find("Should this cancellation be charged"), std::string::npos);
      // Escape at the charge question calls the cancellation off, so the appointment must still be
      // in its slot.
      EXPECT_EQ(g.SlotText(day, row), "ZZTEST");
    } else {
      EXPECT_TRUE(screen.dialogsAsked.empty());
      EXPECT_EQ(g.SlotText(day, row), g.EmptySlotText);
    }
  }
}

TEST_F(DispatchSteps, AnUnknownKeyBeepsAndAMenuWakeUpDoesNot) {
  st.input.PostKeyCode(90);
  st.main.TypedSlotText = "Z";
  loop.LoopKeyCode = 0;
  Run();
  EXPECT_EQ(screen.beeps, 1);
  // The unknown character doesn't stay behind: the "Z" has been replaced by a lone double quote.
  EXPECT_EQ(st.main.TypedSlotText, "\"");
  st.input.PostKeyCode(1);
  st.main.TypedSlotText = base::Chr(1);
  loop.LoopKeyCode = 0;
  EXPECT_EQ(Run(), LoopEntry::kRepass);
  // The count runs on from the first pass, so 1 here means that the wake-up key added no beep,
  // although it ends in the same last row as the unknown key.
  EXPECT_EQ(screen.beeps, 1);
}

TEST_F(DispatchSteps, SaveAndExitSavesChangedSettingsAndEnds) {
  st.settings.UserData[1] = "Changed name";
  // The changed name alone isn't enough; this flag marks the settings as needing to be saved, and
  // it is back at 0 once they have been.
  st.settings.UserDataChanged = 1;
  st.input.PostCommand(frame::Command::kSaveAndExit);
  st.input.PostKeyCode(1);
  st.main.TypedSlotText = base::Chr(1);
  loop.LoopKeyCode = 0;
  ASSERT_EQ(Run(), LoopEntry::kExitOrJump);
  // The answer is queued after the dispatcher's pass because that pass only names the entry to go
  // to. The exit question is asked when that entry runs, on the next line.
  screen.dialogAnswers.push_back(testing_support::Button(3));  // EXIT program
  EXPECT_EQ(main_window::RunLoopEntry(st, loop, host, LoopEntry::kExitOrJump), LoopEntry::kEnd);
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.settings.UserDataChanged, 0);
  std::string saved;
  // The file is read back from the disk, so the test proves that the name was written and not just
  // that the flag was cleared.
  ASSERT_TRUE(platform::ReadFileBytes(folder + "Userdata.kvr", saved));
  EXPECT_NE(saved.find("Changed name"), std::string::npos);
}

}  // namespace
