/*
 * Calls the window's menu operations directly, without running the command loop, on a freshly
 * started sample calendar. Each test prepares state and any scripted answers, calls an operation,
 * then checks the LoopEntry it returns together with what it left in the settings, mailbox, view
 * and messages. Answers and callbacks must be in place before the call, because the operation uses
 * them while it runs.
 */
#include "main_window/menu_commands.h"

#include <gtest/gtest.h>

#include "frame/protocol.h"
#include "handheld_link/palm_setup.h"

#include "base/text.h"
#include "main_window/loop_test_support.h"

namespace {

using main_window::LoopEntry;

class Operations : public main_window_test::StartedCalendar {};

TEST_F(Operations, EndAndHomeStepThroughTheThreeInfoViews) {
  Select(0);
  st.editBlock.InfoLineIndex = 0;
  struct Step { int step, index; };
  // One continuous walk, each step starting from the index the last one left: forward it wraps
  // from 2 to 0, backward from 0 to 2.
  for (const Step& s : {Step{+1, 1}, Step{+1, 2}, Step{+1, 0}, Step{-1, 2}, Step{-1, 1}, Step{-1, 0}}) {
    EXPECT_EQ(main_window::InfoView(st.Engine(), loop, s.step), LoopEntry::kClearAndWait);
    EXPECT_EQ(st.editBlock.InfoLineIndex, s.index);
    // Pages 0 and 1 are the engine's; it leaves no operation behind.
    EXPECT_EQ(st.editBlock.EditOperation, 0);
  }
}

TEST_F(Operations, TheEndKeyPutsTheSlotTextInTheComboAndTheCommandDoesNot) {
  Select(0);
  // Needs the Select above, which computes CursorDay; the slot written here is the one under the
  // cursor.
  st.grid.SlotText(st.main.CursorDay, 0) = "ANDM";
  view.combo.text = "typed";
  loop.LoopKeyCode = 304;
  main_window::InfoView(st.Engine(), loop, +1);
  EXPECT_EQ(view.combo.text, "typed");
  // 131 is the code the End key translates to; only with it does the slot text replace what was
  // typed.
  loop.LoopKeyCode = 131;
  main_window::InfoView(st.Engine(), loop, +1);
  EXPECT_EQ(view.combo.text, "ANDM");
}

TEST_F(Operations, SelectAllSelectsEveryClientAndChosenAgainEmptiesTheSet) {
  ASSERT_GT(st.clients.ListCount, 0);
  // "All on Client list": every client before the insurers, no group.
  int clients = 0;
  // Entries count from 1. An insurer is known by "@" at the start of its entry, a group by "GP:"
  // at the start of its code, so the two lists are both read.
  for (int i = 1; i <= st.clients.ListCount; ++i) {
    if (st.clients.ListEntries[static_cast<size_t>(i)].rfind("@", 0) == 0) break;
    if (st.clients.ListFiles[static_cast<size_t>(i)].rfind("GP:", 0) != 0) ++clients;
  }
  // With no clients the count below would match even if nothing had been selected.
  ASSERT_GT(clients, 0);
  st.clients.SelectedCount = 0;
  screen.dialogAnswers.push_back({"5", 0, 5});
  EXPECT_EQ(main_window::SelectAll(st.PrintCommand(), loop), LoopEntry::kShowWeek);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(base::Trim(screen.DialogText(0)), "Which clients or insurance companies would you like included?");
  EXPECT_EQ(st.clients.SelectedCount, clients);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((view.menuCaptions[{"Spec_UnSelA", -1}]), "Unselect All");
  EXPECT_EQ(st.input.PendingCommand, 707);
  EXPECT_EQ(main_window::SelectAll(st.PrintCommand(), loop), LoopEntry::kShowWeek);
  EXPECT_EQ(st.clients.SelectedCount, 0);
  EXPECT_EQ((view.menuCaptions[{"Spec_UnSelA", -1}]), "Select All");
}

TEST_F(Operations, TheSettingsCommandWithTheLinkOff) {
  st.settings.UserData[67] = "1, 2 , 3 ,PALMUSER,PALMDIR,5,1,38123,";
  st.settings.HandheldUser = "PALMUSER";
  st.settings.PalmFolder = "PALMDIR";
  st.settings.MonthsBack = 0;
  st.settings.MonthsAhead = 3;
  st.settings.SyncSetting7 = "1";
  st.security.SecurityLevel = 3;
  st.security.PasswordDigest = 8123;
  st.sync.SyncMode = 0;

  // An old transfer choice other than 7: the line is rebuilt and a restart asked for.
  st.settings.SyncTransferChoice = "5";
  st.main.HandheldLinkOff = 0;
  screen.dialogAnswers.clear();
  EXPECT_EQ(main_window::SecuritySettings(st.MonthLoad(), loop), LoopEntry::kTypedSlotEntry);
  // The second field goes from 2 to 1, the user and folder fields become empty and the sixth goes
  // from 5 to 0; the last two fields stay, and the spaces before the commas go.
  EXPECT_EQ(st.settings.UserData[67], "1, 1, 3,,,0,1,38123,");
  EXPECT_EQ(st.settings.MainSettingsLine, st.settings.UserData[67]);
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_TRUE(Told("You must now exit and restart KEVRA"));
  EXPECT_FALSE(Told("handheld and desktop calendar settings"));

  // Choice 7: the settings form opens after the line was rebuilt.
  screen.messagesShown.clear();
  int opened = 0;
  st.sync.RunPalmSetupForm = [&opened](handheld_link::PalmSetup&) { ++opened; };
  st.settings.SyncTransferChoice = "7";
  EXPECT_EQ(main_window::SecuritySettings(st.MonthLoad(), loop), LoopEntry::kShowWeek);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Told("You must now exit and restart KEVRA"));

  // Without the conversion control the link is off all the same: the user and folder go, so
  // that the next start asks for them.
  screen.messagesShown.clear();
  // The first round emptied these fields, so they are filled again to show that this round clears
  // them too.
  st.settings.UserData[67] = "1, 2 , 3 ,PALMUSER,PALMDIR,5,1,38123,";
  st.settings.HandheldUser = "PALMUSER";
  st.settings.PalmFolder = "PALMDIR";
  st.settings.SyncTransferChoice = "5";
  st.main.HandheldLinkOff = 1;
  EXPECT_EQ(main_window::SecuritySettings(st.MonthLoad(), loop), LoopEntry::kTypedSlotEntry);
  EXPECT_EQ(st.settings.UserData[67], "1, 1, 3,,,0,1,38123,");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Told("You must now exit and restart KEVRA"));
}

TEST_F(Operations, TheSettingsCommandAfterATransferEndsTheProgram) {
  st.sync.SyncMode = 1;
  // Acts as a transfer made from within the form; the operation must then reset the flag and post
  // the exit command.
  st.sync.RunPalmSetupForm = [this](handheld_link::PalmSetup&) { st.sync.CalendarPushedToHandheld = 1; };
  EXPECT_EQ(main_window::SecuritySettings(st.MonthLoad(), loop), LoopEntry::kExitOrJump);
  EXPECT_EQ(st.sync.CalendarPushedToHandheld, 0);
  EXPECT_EQ(st.input.PendingCommand, frame::Code(frame::Command::kSaveAndExit));
}

TEST_F(Operations, TheChangeKeyLeavesTheEditLetterEmptyAgain) {
  for (int16_t key : {int16_t{64}, int16_t{99}, int16_t{109}}) {
    st.editBlock.EditLetter = "x";
    loop.LoopKeyCode = key;
    EXPECT_EQ(main_window::ChangeMenu(st.Engine(), loop, key), LoopEntry::kShowSlotInfo);
    EXPECT_EQ(loop.LoopKeyCode, 0);
    // Only 64 empties the letter; 99 and 109 leave it as it was, though LoopKeyCode is used up for
    // all three.
    EXPECT_EQ(st.editBlock.EditLetter, key == 64 ? "" : "x");
    screen.messagesShown.clear();
  }
  EXPECT_EQ(screen.beeps, 0);
}

TEST_F(Operations, CancelledScreenColoursKeepTheirLineAndRepaint) {
  const std::string before = st.settings.UserData[26];
  EXPECT_EQ(main_window::ScreenColours(st, st.main, host), LoopEntry::kShowWeek);
  EXPECT_EQ(st.settings.UserData[26], st.main.TypedSlotText);
  EXPECT_EQ(st.main.RepaintAll, 1);
  // The change flag is set even on a cancel, so it doesn't prove that the line's text differs.
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(st.settings.UserData[26], before) << "the colour question was cancelled";
}

}  // namespace
