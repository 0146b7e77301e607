/*
 * Checks the calendar's command loop in two ways. RunLoopEntry runs a single step, and the test
 * compares the step it names next, from the top through the repass and the menu refresh to
 * dispatch. RunLoopFrom runs the whole loop against a host that plays queued keys and commands and
 * counts the waits; those scripts finish with command 103, Save & Exit, so that the loop returns.
 * Other tests call RefreshSlotMenus directly and read the captions, checks and visibility that it
 * leaves in the fake view.
 */
#include "main_window/run_calendar.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/text.h"
#include "main_window/loop_test_support.h"
#include "platform/lock.h"

namespace {

using main_window::LoopEntry;
using main_window::RunLoopEntry;

// These are the Windows virtual-key codes, the form in which the scripted host posts its keys.
constexpr int kVkPageUp = 33, kVkPageDown = 34, kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38,
              kVkRight = 39, kVkDown = 40;

class Loop : public main_window_test::StartedCalendar {};

// At the top, the pending command is cleared in all four cases. The key is dropped too, except for
// 254 with a move pending, which becomes 13 and so completes the move. The word "kept" shows that
// dropping a key does not touch the typed text.
TEST_F(Loop, TheTopDropsALeftoverKeyButAClickWithAMovePendingIsEnter) {
  struct Case { int16_t key, move, keyAfter; const char* text; };
  for (const Case& c : {Case{65, 0, 0, "kept"}, Case{254, 0, 0, "kept"}, Case{254, 2, 13, "\r"},
                        Case{253, 1, 0, "kept"}}) {
    st.input.PostKeyCode(c.key);
    st.input.PostCommand(frame::Command::kPrintStatements);
    st.editBlock.MovePending = c.move;
    st.main.TypedSlotText = "kept";
    EXPECT_EQ(RunLoopEntry(st, loop, host, LoopEntry::kTop), LoopEntry::kRepass);
    EXPECT_EQ(st.input.PendingKey, c.keyAfter) << c.key;
    EXPECT_EQ(st.input.PendingCommand, 0);
    EXPECT_EQ(st.main.TypedSlotText, c.text);
  }
  // A selection move (253) with a move pending becomes Enter one step later, in the pass.
  st.input.PostKeyCode(253);
  st.editBlock.MovePending = 1;
  // Entering at the repass skips the clearing at the top, so this 253 survives long enough to be
  // turned into Enter.
  EXPECT_EQ(RunLoopEntry(st, loop, host, LoopEntry::kRepass), LoopEntry::kRefreshMenus);
  EXPECT_EQ(st.input.PendingKey, 13);
  EXPECT_EQ(st.main.TypedSlotText, "\r");
}

// The top of the loop rewrites the shared month table from the year of the second month.
// Divisibility by four alone decides: 2024 gives 29, 2023 gives 28, and 1900 gives 29 as well.
TEST_F(Loop, FebruaryFollowsTheSecondMonthsYearEveryFourthYear) {
  struct Case { int16_t year; int days; };
  for (const Case& c : {Case{1900, 29}, Case{2000, 29}, Case{2001, 28}, Case{2024, 29}, Case{2023, 28}}) {
    st.main.NextMonthYear = c.year;
    RunLoopEntry(st, loop, host, LoopEntry::kTop);
    EXPECT_EQ(st.tables.MonthDays[2], c.days) << c.year;
  }
}

// The refresh step yields to the event loop before it decides whether to wait. A command that
// arrives during the yield must go straight to dispatch with its choice of 5 intact, as a wait
// would hold it up.
TEST_F(Loop, ACommandPostedDuringTheYieldRunsWithoutAWait) {
  host.onYield = [this] {
    st.input.PostCommandCode(309);
    st.input.PostKeyCode(1);
    st.main.CommandChoice = 5;
    // Unhooks itself so that later yields post nothing more.
    host.onYield = nullptr;
  };
  EXPECT_EQ(RunLoopEntry(st, loop, host, LoopEntry::kRefreshMenus), LoopEntry::kDispatch);
  EXPECT_EQ(host.waits, 0);
  EXPECT_EQ(st.main.CommandChoice, 5);
}

TEST_F(Loop, APassWithNothingPendingWaitsForAKey) {
  host.Key(kVkPageDown);
  EXPECT_EQ(RunLoopEntry(st, loop, host, LoopEntry::kRefreshMenus), LoopEntry::kDispatch);
  EXPECT_EQ(host.waits, 1);
  EXPECT_EQ(st.main.CommandChoice, 0);
  // The key code 34 is translated on the way: Page Down reaches the loop as character 130.
  EXPECT_EQ(st.main.TypedSlotText, base::Chr(130));
}

TEST_F(Loop, MenusFollowTheCursorSlot) {
  // A slot number is row times 7 plus column, counted from 0, so 23 is row 3 on the third day.
  Select(3 * 7 + 2);  // Wednesday 16 March, row 3 (11:00 in the sample's rows from 8:00)
  const int day = st.main.CursorDay, row = st.main.CursorSlot;
  const int rowStart = st.main.SlotStartTimes[static_cast<size_t>(row)];
  struct Case { std::string text; int minutes; std::string phone, info; int checked; };
  // The prefix of the slot text picks the two captions, and the minutes past the row's start pick
  // the checked time item. Item t stands for 5 times t minutes: 15 checks item 3, 55 checks item
  // 11, and 17 checks none.
  const Case cases[] = {
      {"GP:TUESDAY", 0, "Group members", "Client &Info && Fees", 0},
      {"", 0, "Client Phone #'s", "Client/Insur. &Info && Fees", 0},
      {">", 0, "Client Phone #'s", "Client/Insur. &Info && Fees", 0},
      {"@BCBSIL", 15, "Client Phone #'s", "Insurance Co. &Info", 3},
      {"ANDM", 17, "Client Phone #'s", "Client &Info && Fees", 0},
      {"ANDM", 55, "Client Phone #'s", "Client &Info && Fees", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " +" + std::to_string(c.minutes));
    st.grid.SlotText(day, row) = c.text;
    st.grid.SlotNums(day, row, calendar_data::kTime) = static_cast<int16_t>(rowStart + c.minutes);
    // Cleared per case so that checks from the case before cannot pass for new ones.
    view.menuChecked.clear();
    // Both values of the last argument are run because the refresh is split between them: the
    // tests below read the select and printer items after true, and the vacation and handheld
    // items after false.
    main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, true);
    main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, false);
    EXPECT_EQ((view.menuCaptions[{"disp_phone", -1}]), c.phone);
    EXPECT_EQ((view.menuCaptions[{"Edit_Info", -1}]), c.info);
    for (int t = 1; t <= 12; ++t) {
      const bool checked = view.menuChecked[std::make_pair(std::string("newtime"), t)];
      EXPECT_EQ(checked, t == c.checked) << t;
    }
    // Item 0 must not be touched at all. The loop above starts at 1 because reading the map with
    // brackets would create the entry that is tested for here.
    EXPECT_EQ(view.menuChecked.count(std::make_pair(std::string("newtime"), 0)), 0u);
  }
  // Status 1000 marks a vacation, and the caption offers the opposite of the current state.
  st.grid.SlotNums(day, row, calendar_data::kStatus) = 1000;
  main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, false);
  EXPECT_EQ((view.menuCaptions[{"Appt_Vacat", -1}]), "Canc &Vacation Day");
  st.grid.SlotNums(day, row, calendar_data::kStatus) = 0;
  main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, false);
  EXPECT_EQ((view.menuCaptions[{"Appt_Vacat", -1}]), "&Vacation Day");
}

// Unselect replaces Select when the cursor slot's text is among the selected clients. The
// comparison respects case, so "andm" does not match "ANDM".
TEST_F(Loop, TheSelectItemsAndThePrinterItemFollowTheSelectionAndTheSwitch) {
  Select(0);
  st.grid.SlotText(st.main.CursorDay, 0) = "ANDM";
  struct Case { int count; std::string member; bool unselectShown; };
  for (const Case& c : {Case{0, "ANDM", false}, Case{1, "ANDM", true}, Case{1, "andm", false}, Case{2, "X", false}}) {
    st.clients.SelectedCount = static_cast<int16_t>(c.count);
    st.clients.SelectedClients[0] = "X";
    st.clients.SelectedClients[1] = "Y";
    // Puts the name in the last counted place, since the list is counted from 0.
    if (c.count > 0) st.clients.SelectedClients[static_cast<size_t>(c.count - 1)] = c.member;
    main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, true);
    EXPECT_EQ((view.menuVisible[{"Spec_UnSel", -1}]), c.unselectShown) << c.count << c.member;
    EXPECT_EQ((view.menuVisible[{"Spec_Sel1", -1}]), !c.unselectShown);
  }
  st.tables.FieldLinks[1] = "N";
  main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, true);
  EXPECT_EQ((view.menuCaptions[{"Prnt_Disable", -1}]), "Enable Printer");
  st.tables.FieldLinks[1] = "";
  main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, true);
  EXPECT_EQ((view.menuCaptions[{"Prnt_Disable", -1}]), "Disable Printer");
}

// With sync mode 1 the caption changes at last entry 21 but is left alone at 20. Mode 2 greys the
// item out. In mode 0 the setting decides, and a pending password matters just where the setting
// is 0.
TEST_F(Loop, TheHandheldItemFollowsTheLinkAndItsSetting) {
  struct Case { int lastEntry, sync, setting, passwordPending; const char* caption; bool disabled; };
  const Case cases[] = {
      {21, 1, 1, 0, "Change Hotsync and Security Settings", false},
      {20, 0, 1, 0, "Set Security/Activate hotsync", false},
      {0, 0, 2, 0, "Set Security/Activate hotsync", false},
      {0, 0, 0, 0, "Set Password/encryption Level", false},
      {0, 0, 0, 1, "Set encryption Level", false},
      {0, 2, 0, 0, "Set Security/Activate hotsync", true},
      {20, 1, 1, 0, "unchanged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    (view.menuCaptions[{"spec_palm", -1}]) = "unchanged";
    view.menuEnabled.clear();
    st.image.HandheldLastEntry = static_cast<int16_t>(c.lastEntry);
    st.sync.SyncMode = static_cast<int16_t>(c.sync);
    st.sync.SyncModeSetting = static_cast<int16_t>(c.setting);
    st.security.PasswordPending = static_cast<int16_t>(c.passwordPending);
    main_window::RefreshSlotMenus(st, st.main, st.grid, st.clients, st.sync, st.image, false);
    EXPECT_EQ((view.menuCaptions[{"spec_palm", -1}]), c.caption);
    // The count is tested first so that an item whose state was never set is not taken for a
    // disabled one.
    EXPECT_EQ((view.menuEnabled.count({"spec_palm", -1})) && !(view.menuEnabled[{"spec_palm", -1}]), c.disabled);
  }
}

// A choice of -1 holds the command until the submenu supplies one. The Right key must both end the
// hold and still act as a key, moving slot 9 to 10. The limit on waits catches a loop that spins
// while holding.
TEST_F(Loop, AHeldSubmenuWaitsUntilAKeyEndsTheHoldAndTheKeyIsRead) {
  Select(9);
  host.Command(403, -1);  // the Frequency title was clicked and the menu closed without a choice
  host.Key(kVkRight);
  host.Command(103);
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_EQ(st.main.SelectedSlot, 10) << "the key that ended the hold moved the cursor";
  EXPECT_LE(host.waits, 6) << "the hold waits in the event loop instead of passing again and again";
  EXPECT_FALSE(Told("Changing an appointment")) << "the held command was given up, not run";
}

// The second 406 brings the choice 3 and releases the held command, which changes the procedure
// from 1 to 3.
TEST_F(Loop, AHeldSubmenuRunsOnceItsItemPostsTheChoice) {
  // The week's start is a day of the month; adding the offset gives the grid day.
  const int monday = st.main.WeekStartDay + st.grid.GridDayOffset;
  st.grid.SlotText(monday, 0) = "EVAP";  // the cursor slot
  st.grid.SlotNums(monday, 0, calendar_data::kProcedure) = 1;
  host.Command(406, -1);
  host.Command(406, 3);  // the Procedure item C
  host.Command(103);
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_EQ(st.grid.SlotNums(monday, 0, calendar_data::kProcedure), 3);
  EXPECT_LE(host.waits, 6);
}

// From Monday the 14th, two pages forward and one back give 14 + 7 + 7 - 7 = 21. Right and Down
// take slot 0 to 1 and then to 8, and paging leaves the selection alone.
TEST_F(Loop, TheArrowsPagesAndSaveAndExitDriveTheWeek) {
  Select(0);
  host.Key(kVkPageDown);
  host.Key(kVkPageDown);
  host.Key(kVkRight);
  host.Key(kVkDown);
  host.Key(kVkPageUp);
  host.Command(103);
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.main.WeekMonth, 3);
  EXPECT_EQ(st.main.WeekStartDay, 21);
  EXPECT_EQ(st.main.SelectedSlot, 8);
  EXPECT_EQ(view.weekCaption, "Calendar for the Week of Monday, MAR 21, 2022");
}

TEST_F(Loop, ACancelledCloseBuildsTheWindowAgainAndKeepsTheLock) {
  auto lock = std::make_shared<platform::FileLock>();
  ASSERT_TRUE(lock->Acquire(folder + "inuse.t~t"));
  st.settings.InstanceLock = lock;
  st.main.WeekWork.fill(0);
  // The mark stands for a close that the user cancelled. The loop must then rebuild the window
  // once, clear the mark and go on to the next key.
  host.events.push_back([this] { st.window.ExitCancelMark = base::Chr(27); });
  host.Key(kVkPageDown);
  host.Command(103);
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_EQ(host.rebuilt, 1);
  EXPECT_EQ(st.window.ExitCancelMark, "");
  EXPECT_EQ((view.menuVisible[{"Cal_users", -1}]), true);
  EXPECT_GT(st.clients.ListCount, 0);
  // The loop went on as after a start: the key after the recovery moved the week.
  EXPECT_EQ(st.main.WeekStartDay, 21);
  EXPECT_TRUE(st.input.EndRequested);
  platform::FileLock second;
  EXPECT_FALSE(second.Acquire(folder + "inuse.t~t")) << "no other copy can take the lock meanwhile";
}

TEST_F(Loop, AHundredThousandScriptedKeysEndNormally) {
  // Arrows, pages, End and Home, letters and Enter in a fixed pseudo-random order; the week
  // walks back and forth around its start. Then Save & Exit.
  const int keys[] = {kVkRight, kVkLeft, kVkUp,   kVkDown, kVkRight, kVkDown,     kVkPageDown,
                      kVkPageUp, kVkEnd,  kVkHome, 'A',     13,       kVkPageDown, kVkPageUp};
  constexpr int kKeys = 100000;
  int sent = 0;
  unsigned seed = 12345;
  screen.messagesShown.reserve(kKeys);
  // Returns true after posting an event and false once the exit command has been sent, so the
  // script is finite.
  host.next = [&] {
    if (sent == kKeys) {
      st.input.PostCommand(frame::Command::kSaveAndExit);
      st.input.PostKeyCode(1);
      ++sent;
      return true;
    }
    if (sent > kKeys) return false;
    // The unsigned arithmetic wraps by definition, so the sequence repeats from run to run. The
    // index comes from the upper bits because the low bits of such a generator repeat after short
    // cycles.
    seed = seed * 1103515245u + 12345u;
    st.input.PostKey(keys[(seed >> 16) % (sizeof keys / sizeof keys[0])], 0);
    ++sent;
    return true;
  };
  main_window::RunLoopFrom(st, loop, host, LoopEntry::kTop);
  EXPECT_EQ(sent, kKeys + 1);
  EXPECT_TRUE(st.input.EndRequested);
  // Paging forward and back is equally frequent in the key table, so the week should remain near
  // its start in 2022.
  EXPECT_GE(st.main.WeekYear, 2021);
  EXPECT_LE(st.main.WeekYear, 2023);
}

}  // namespace
