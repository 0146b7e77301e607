/*
 * Checks what choosing a calendar menu item leaves behind in the program state. The tests look an
 * item up by name and index, pass it to ChooseMenuItem with a small context, and read back the
 * pending command, the pending key and the settings that travel with the command. The command is a
 * numeric code for the loop, and key 1 wakes the loop to take it. Items whose work falls to the
 * caller return a MenuWork value instead. Tables drive the repetitive cases, with a new Fixture
 * per row so that nothing pending carries over to the next.
 */
#include "main_window/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app_state.h"
#include "support/scripted_screen.h"

namespace {

using main_window::ChooseMenuItem;
using main_window::FindMenuItem;
using main_window::MenuContext;
using main_window::MenuWork;

// Name and index together identify an item; the items in this table use -1, while members of a
// submenu array such as newtime count from 0. Codes are not unique: Edit_Info, Edit_HCFA and
// Cal_Hcfa_edit share 201, so a test on the code alone cannot tell them apart.
struct Posting {
  const char* name;
  int index;
  int16_t code;
};

// Command code of every item that posts one.
const Posting kPostings[] = {
    {"Cal_Jump", -1, 102},       {"Cal_Exit", -1, 103},       {"Edit_Info", -1, 201},
    {"Edit_HCFA", -1, 201},      {"Edit_List", -1, 202},      {"Edit_User", -1, 203},
    {"Edit_Notes", -1, 204},     {"edit_holiday", -1, 209},   {"Disp_Next", -1, 301},
    {"Disp_Back", -1, 302},      {"Disp_Sched", -1, 303},     {"Disp_RestInfo", -1, 304},
    {"Disp_PrevInfo", -1, 305},  {"Disp_Status", -1, 306},    {"Disp_Jump", -1, 307},
    {"disp_phone", -1, 304},     {"Disp_color", -1, 309},     {"Disp_quick", -1, 306},
    {"disp_Full", -1, 306},      {"disp_billing", -1, 316},   {"Cal_Hcfa_edit", -1, 201},
    {"Cal_hcfa_print", -1, 503}, {"Prnt_elec", -1, 503},      {"Cal_hcfa_printall", -1, 512},
    {"Prnt_elec_all", -1, 512},  {"Chng_Name", -1, 401},      {"Chng_Time", -1, 402},
    {"Chng_Freq", -1, 403},      {"Chng_RegW", -1, 403},      {"Chng_Irreg", -1, 403},
    {"Chng_Proced", -1, 406},    {"Chng_Visit", -1, 407},     {"Chng_Comm1", -1, 408},
    {"Chng_CommA", -1, 409},     {"Prnt_List", -1, 501},      {"Prnt_State1", -1, 502},
    {"Prnt_Form1", -1, 503},     {"Prnt_Status1", -1, 504},   {"Prnt_Test", -1, 505},
    {"Prnt_CalW", -1, 506},      {"Prnt_Cal1", -1, 507},      {"Prnt_Cal4", -1, 508},
    {"Prnt_Env", -1, 509},       {"Prnt_Alerts", -1, 510},    {"Prnt_StateA", -1, 511},
    {"Prnt_FormA", -1, 512},     {"prnt_billing", -1, 513},   {"Prnt_StatusA", -1, 513},
    {"Prnt_update", -1, 511},    {"Prnt_day", -1, 502},       {"Prnt_Disable", -1, 514},
    {"Prnt_Setscale", -1, 515},  {"Appt_NoShow", -1, 601},    {"Appt_Skip", -1, 602},
    {"Appt_Term", -1, 603},      {"Appt_Vacat", -1, 604},     {"Appt_Move", -1, 606},
    {"Appt_ReschT", -1, 607},    {"Spec_SetAlert", -1, 701},  {"Spec_Sel1", -1, 702},
    {"Spec_UnSel", -1, 703},     {"Spec_UnSelA", -1, 704},    {"Spec_CancAlert", -1, 705},
    {"Spec_Alerts", -1, 706},    {"spec_find", -1, 710},      {"spec_integrate", -1, 711},
    {"Dep_Chks", -1, 801},       {"Dep_Report", -1, 802},
};

// The state points at the screen member of the same object, so a Fixture has to be built in place:
// a copy would still point at the first object's screen.
struct Fixture {
  AppState st;
  testing_support::ScriptedScreen screen;
  Fixture() { st.screen = &screen; }
};

// The result kNone tells the caller that nothing is left to do, because the posted code carries
// the whole request. A new Fixture has no key pending, so the expected 1 comes from the choice
// itself.
TEST(CalendarMenus, EveryItemPostsItsCodeAndWakesTheLoop) {
  for (const Posting& p : kPostings) {
    Fixture f;
    const auto* item = FindMenuItem(p.name, p.index);
    ASSERT_NE(item, nullptr) << p.name;
    EXPECT_EQ(ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *item, {}), MenuWork::kNone) << p.name;
    EXPECT_EQ(f.st.input.PendingCommand, p.code) << p.name;
    EXPECT_EQ(f.st.input.PendingKey, 1) << p.name;
  }
}

// A submenu item fills in the choice for its parent's command and leaves the pending key alone;
// waking is done when the submenu opens. For newtime the choice is the index plus one (index 6
// gives 7), while freq and proced pass their index unchanged.
TEST(CalendarMenus, SubmenuItemsRefineTheCommandWithoutWaking) {
  struct Child { const char* name; int index; int16_t code; int16_t choice; };
  const Child kChildren[] = {
      {"newtime", 0, 402, 1},  {"newtime", 6, 402, 7},  {"newtime", 12, 402, 13},
      {"freq", 0, 403, 0},     {"freq", 6, 403, 6},     {"freq", 7, 403, 7},     {"freq", 8, 403, 8},
      {"proced", 1, 406, 1},   {"proced", 11, 406, 11}, {"proced", 18, 406, 18},
  };
  for (const Child& c : kChildren) {
    Fixture f;
    f.st.input.ClearPendingKey();
    const auto* item = FindMenuItem(c.name, c.index);
    ASSERT_NE(item, nullptr) << c.name << c.index;
    // The third context value is the caption as shown. It has to be the item's real caption here,
    // because a newtime item captioned "Other" gives a different choice.
    ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *item, {false, false, item->caption});
    EXPECT_EQ(f.st.input.PendingCommand, c.code) << c.name << c.index;
    EXPECT_EQ(f.st.main.CommandChoice, c.choice) << c.name << c.index;
    EXPECT_EQ(f.st.input.PendingKey, 0) << c.name << c.index;
  }
}

// The caption at the moment of choosing outranks the position: item 9 gives 0 when it reads
// "Other" and 9 + 1 = 10 when it reads " 45". Both choices run on one Fixture, so the second also
// shows that an earlier 0 is overwritten.
TEST(CalendarMenus, TimeItemCaptionedOtherChoosesZero) {
  Fixture f;
  const auto* item = FindMenuItem("newtime", 9);
  ASSERT_NE(item, nullptr);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *item, {false, false, "Other"});
  EXPECT_EQ(f.st.main.CommandChoice, 0);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *item, {false, false, " 45"});
  EXPECT_EQ(f.st.main.CommandChoice, 10);
}

// The wake key must not swallow a real key that is still waiting. The cases put the border between
// 256 and 257: a pending 13 or 256 stays, while 0, 257 and 321 give way to 1. The command is
// posted either way.
TEST(CalendarMenus, WakeRuleReplacesHighKeysOnly) {
  struct Case { int16_t before, after; };
  const Case kCases[] = {{0, 1}, {321, 1}, {257, 1}, {13, 13}, {256, 256}, {1, 1}, {97, 97}};
  for (const Case& c : kCases) {
    Fixture f;
    f.st.input.PostKeyCode(c.before);
    ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Prnt_List"), {});
    EXPECT_EQ(f.st.input.PendingKey, c.after) << c.before;
    EXPECT_EQ(f.st.input.PendingCommand, 501);
  }
}

// Opening the submenu already posts the parent's code, so closing it without a choice still leaves
// a command pending. For Chng_Freq and Chng_Proced the choice becomes -1, the value with which the
// loop tests hold a command until an item supplies the real choice; Chng_Time leaves 0. The
// pending 321 is above 256 and is therefore replaced by the wake key.
TEST(CalendarMenus, OpeningASubmenuPostsTheParentDefault) {
  struct Case { const char* parent; int16_t code; int16_t choiceBefore, choiceAfter; };
  const Case kCases[] = {{"Chng_Time", 402, 0, 0}, {"Chng_Freq", 403, 0, -1}, {"Chng_Proced", 406, 5, -1}};
  for (const Case& c : kCases) {
    Fixture f;
    f.st.main.CommandChoice = c.choiceBefore;
    f.st.input.PostKeyCode(321);
    main_window::OpenSubmenu(f.st.main, f.st.input, *FindMenuItem(c.parent));
    // Closed without a choice: the parent's default stays.
    EXPECT_EQ(f.st.input.PendingCommand, c.code) << c.parent;
    EXPECT_EQ(f.st.main.CommandChoice, c.choiceAfter) << c.parent;
    EXPECT_EQ(f.st.input.PendingKey, 1) << c.parent;
  }
}

// Opening a top-level menu posts no command, but three of the menus still wake the loop.
// Collecting the names in a set makes a failure print the whole difference, and a newly added menu
// that wakes must be entered in the expected set.
TEST(CalendarMenus, MenuTitlesThatWake) {
  std::set<std::string> waking;
  for (const auto& menu : main_window::CalendarMenus()) {
    Fixture f;
    main_window::OpenMenuTitle(f.st.input, menu);
    if (f.st.input.PendingKey == 1) waking.insert(menu.name);
    EXPECT_EQ(f.st.input.PendingCommand, 0) << menu.name;
  }
  EXPECT_EQ(waking, (std::set<std::string>{"Cal_Print", "Cal_special", "Cal_users"}));
}

// One Fixture serves the whole test, so each choice runs on what the earlier ones left. That
// matters where items share a code: prnt_billing and Prnt_StatusA both post 513, and the second
// must put BillingReportMode back to 0 or it would print the first one's report.
TEST(CalendarMenus, ExtraValuesSetBesidesTheCode) {
  Fixture f;
  auto& m = f.st.main;
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Edit_HCFA"), {});
  EXPECT_EQ(m.ClaimFormInfoMode, 1);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("disp_phone"), {});
  EXPECT_EQ(f.st.editBlock.InfoLineIndex, 1);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Prnt_elec"), {});
  EXPECT_EQ(m.PrintToDisk, 1);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("prnt_billing"), {});
  EXPECT_EQ(f.st.print.BillingReportMode, 1);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Prnt_StatusA"), {});
  EXPECT_EQ(f.st.print.BillingReportMode, 0);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Prnt_update"), {});
  EXPECT_EQ(m.ReceivablesUpdateOnly, 1);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Chng_RegW"), {});
  EXPECT_EQ(m.CommandChoice, 0);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Chng_Irreg"), {});
  EXPECT_EQ(m.CommandChoice, 7);

  // The 9 in flag 3 is a marker: disp_Full sets flags 1 and 2 and must leave their neighbours as
  // they were. Flag 4 stays 0 until Prnt_day sets it.
  m.SetReportFlag(3, 9);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("disp_Full"), {});
  EXPECT_EQ(m.ReportFlags[1], 1);
  EXPECT_EQ(m.ReportFlags[2], 1);
  EXPECT_EQ(m.ReportFlags[3], 9);
  EXPECT_EQ(m.ReportFlags[4], 0);
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Prnt_day"), {});
  EXPECT_EQ(m.ReportFlags[4], 1);

  // Column and slot get different numbers so that swapping them would show, and the box starts at
  // 3 so that the -1 afterwards proves a restart.
  m.CursorColumn = 4;
  m.CursorSlot = 9;
  f.st.window.IntegrateBox = 3;
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("spec_integrate"), {});
  EXPECT_EQ(f.st.window.IntegrateColumn, 4);
  EXPECT_EQ(f.st.window.IntegrateSlot, 9);
  EXPECT_EQ(f.st.window.IntegrateBox, -1);  // the walk starts before box 0, so box 0 is entered too
}

// The first context flag says that the list editor is open. A refused exit also returns kNone, so
// the beep and the empty pending command are what distinguish it from an accepted one.
TEST(CalendarMenus, ExitIsRefusedWhileTheListEditorIsOpen) {
  Fixture f;
  EXPECT_EQ(ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("Cal_Exit"), {true, false, ""}), MenuWork::kNone);
  EXPECT_EQ(f.st.input.PendingCommand, 0);
  EXPECT_EQ(f.st.input.PendingKey, 0);
  EXPECT_EQ(f.screen.beeps, 1);
}

TEST(CalendarMenus, ChoosingAUser) {
  Fixture f;
  const auto* mainUser = FindMenuItem("cal_user", 0);
  ASSERT_NE(mainUser, nullptr);
  // The checked user: the loop wakes, no switch.
  f.st.input.PostKeyCode(400);
  // The second context flag marks the item as checked, meaning this user is already active. The
  // key 400 lies above 256, so the wake rule turns it into 1.
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *mainUser, {false, true, ""});
  EXPECT_EQ(f.st.input.PendingKey, 1);
  EXPECT_EQ(f.st.input.PendingCommand, 0);
  // Another user (the form hands over items made at run time with their index).
  main_window::MenuItemDef other = *mainUser;
  // A copy of entry 0 with a new index plays the item made at run time. The index is what ends up
  // in SwitchUserIndex.
  other.index = 3;
  // Set beforehand so that the 0 expected below shows the switch clearing the mark.
  f.st.window.UserSwitchMark = 1;
  ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, other, {false, false, ""});
  EXPECT_EQ(f.st.input.PendingCommand, 902);
  EXPECT_EQ(f.st.window.SwitchUserIndex, 3);
  EXPECT_EQ(f.st.window.UserSwitchMark, 0);
}

TEST(CalendarMenus, OtherListAsksForAFileName) {
  // The flag decides three results together: an accepted answer posts 209 without a message, and a
  // refused one posts nothing, shows one message and leaves the path alone. Spaces around the name
  // are trimmed, and a name holding a slash or backslash is refused.
  struct Case { const char* answer; bool posts; const char* path; };
  const Case kCases[] = {
      {"NOTES.TXT", true, "NOTES.TXT"},
      {"  list.doc ", true, "list.doc"},
      {"", true, ""},                // empty: the holiday list opens
      {"\x1b", true, ""},            // Cancel
      {"../Userdata.kvr", false, "unchanged"},
      {"C:\\KEVRA\\x.txt", false, "unchanged"},
      {"sub/x.txt", false, "unchanged"},
  };
  for (const Case& c : kCases) {
    Fixture f;
    // A known starting text separates a path that was never written from one that was set to
    // empty.
    f.st.main.TextEditPath = "unchanged";
    f.screen.inputAnswers.push_back(c.answer);
    ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem("edit_otherlist"), {});
    // This has to stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(f.screen.inputsAsked.size(), 1u);
    EXPECT_EQ(f.screen.inputsAsked[0].title, "Practice KEVRA");
    EXPECT_EQ(f.st.input.PendingCommand, c.posts ? 209 : 0) << c.answer;
    EXPECT_EQ(f.st.main.TextEditPath, c.path) << c.answer;
    EXPECT_EQ(f.screen.messagesShown.size(), c.posts ? 0u : 1u) << c.answer;
  }
}

// These items hand their work back as the return value, and the pending command stays 0. The last
// three in the table also wake the loop, which is why the expected key is part of each case.
TEST(CalendarMenus, WorkItemsPostNothing) {
  struct Case { const char* name; MenuWork work; int16_t key; };
  const Case kCases[] = {
      {"Cal_restore", MenuWork::kRestoreBackup, 0}, {"Cal_Save", MenuWork::kSave, 0},
      {"edit_add", MenuWork::kAddClient, 0},        {"Cal_Hcfa_add", MenuWork::kAddClient, 0},
      {"User_add", MenuWork::kAddDeleteUser, 0},    {"Prnt_Setup", MenuWork::kPrinterSetup, 1},
      {"disp_ehcfa", MenuWork::kShowClaimFile, 1},  {"disp_erecord", MenuWork::kShowFilingRecord, 1},
  };
  for (const Case& c : kCases) {
    Fixture f;
    EXPECT_EQ(ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *FindMenuItem(c.name), {}), c.work) << c.name;
    EXPECT_EQ(f.st.input.PendingCommand, 0) << c.name;
    EXPECT_EQ(f.st.input.PendingKey, c.key) << c.name;
  }
}

// The same item takes two routes. Until a sync mode is set it asks the caller for the security
// dialog, and afterwards it posts 709. This dependence on a setting keeps it out of kPostings.
TEST(CalendarMenus, HotsyncPostsOnlyWithASyncModeChosen) {
  Fixture f;
  const auto* palm = FindMenuItem("spec_palm");
  EXPECT_EQ(ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *palm, {}), MenuWork::kSecurityDialog);
  EXPECT_EQ(f.st.input.PendingCommand, 0);
  f.st.sync.SyncModeSetting = 1;
  EXPECT_EQ(ChooseMenuItem(f.st, f.st.main, f.st.window, f.st.editBlock, f.st.print, f.st.sync, *palm, {}), MenuWork::kNone);
  EXPECT_EQ(f.st.input.PendingCommand, 709);
}

TEST(CalendarMenus, ShortcutsAreUniqueAndDesigned) {
  std::set<std::string> seen;
  int count = 0;
  // Held in a std::function because the lambda calls itself by name to descend into the children,
  // to whatever depth the menus nest.
  std::function<void(const std::vector<main_window::MenuItemDef>&)> walk = [&](const auto& items) {
    for (const auto& it : items) {
      if (!it.shortcut.empty()) {
        // The insert reports false for a shortcut already seen, so two items with the same keys
        // fail here and the message names them.
        EXPECT_TRUE(seen.insert(it.shortcut).second) << it.shortcut;
        ++count;
      }
      walk(it.children);
    }
  };
  for (const auto& menu : main_window::CalendarMenus()) walk(menu.items);
  EXPECT_EQ(FindMenuItem("Cal_Jump")->shortcut, "Ctrl+J");
  EXPECT_EQ(FindMenuItem("Appt_Skip")->shortcut, "Shift+Del");
  EXPECT_EQ(FindMenuItem("Prnt_elec_all")->shortcut, "Ctrl+Shift+F12");
  EXPECT_EQ(FindMenuItem("newtime", 6)->shortcut, "Shift+F6");
  // Counts shortcuts over all menus and submenus, so adding or removing one means changing this
  // number too.
  EXPECT_EQ(count, 38);
}

}  // namespace
