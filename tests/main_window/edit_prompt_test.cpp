/*
 * Checks the Edit prompt from the answer to its effect. A menu command presets an answer letter,
 * the answer and key code together give a choice, and the prompt acts on that choice. The other
 * tests cover the client code inside a slot's text: how it is cut out to name the notes, and how a
 * changed code is carried through the loaded months and the boxes on screen. Only the last test
 * runs the whole prompt; the others call its helper functions directly.
 */
#include "main_window/edit_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "main_window/loop_test_support.h"
#include "support/scripted_screen.h"

namespace {

using main_window::EditChoice;

TEST(EditPrompt, AnswersGiveTheirAction) {
  struct Case {
    std::string answer;
    int16_t code;
    EditChoice want;
  };
  const std::string esc = base::Chr(27);
  // A letter and a digit can name the same choice, and a small i counts like the capital. A key
  // code other than 0 wins over the answer: "I" with 135 gives kEnd, not kClientInfo. An empty or
  // unknown answer asks again instead of ending.
  for (const Case& c : std::vector<Case>{{"I", 0, EditChoice::kClientInfo},   {"1", 0, EditChoice::kClientInfo},
                                         {"i", 0, EditChoice::kClientInfo},   {"C", 0, EditChoice::kClientList},
                                         {"P", 0, EditChoice::kClientList},   {"2", 0, EditChoice::kClientList},
                                         {"U", 0, EditChoice::kUserData},     {"3", 0, EditChoice::kUserData},
                                         {"N", 0, EditChoice::kNotes},        {"4", 0, EditChoice::kNotes},
                                         {"H", 0, EditChoice::kHolidays},     {"6", 0, EditChoice::kHolidays},
                                         {"5", 0, EditChoice::kEnd},          {esc, 0, EditChoice::kEnd},
                                         {esc, 1, EditChoice::kEnd},          {"I", 135, EditChoice::kEnd},
                                         {"X", 0, EditChoice::kAskAgain},     {"", 0, EditChoice::kAskAgain}}) {
    SCOPED_TRACE(c.answer + " " + std::to_string(c.code));
    EXPECT_EQ(main_window::EditChoiceFor(c.answer, c.code), c.want);
  }
}

TEST(EditPrompt, MenuCommandsPresetTheirAnswer) {
  EXPECT_EQ(main_window::PresetEditAnswer(201), "I");
  EXPECT_EQ(main_window::PresetEditAnswer(202), "C");
  EXPECT_EQ(main_window::PresetEditAnswer(203), "U");
  EXPECT_EQ(main_window::PresetEditAnswer(204), "N");
  EXPECT_EQ(main_window::PresetEditAnswer(209), "H");
  // A command without a preset gives the empty text, which as an answer with code 0 means ask
  // again.
  for (int16_t other : {0, 205, 208, 210}) EXPECT_EQ(main_window::PresetEditAnswer(other), "") << other;
}

TEST(EditPrompt, NotesAreNamedFromTheSlotsClientCode) {
  // The code is what stands before the slash, without trailing blanks. Texts that begin with a dot
  // or are only ">>" carry no client code and give the empty text, just as an empty slot does.
  EXPECT_EQ(main_window::NotesCodeOfSlot("SMITH/CANC"), "SMITH");
  EXPECT_EQ(main_window::NotesCodeOfSlot("EVAP/"), "EVAP");
  EXPECT_EQ(main_window::NotesCodeOfSlot("JONES  "), "JONES");
  EXPECT_EQ(main_window::NotesCodeOfSlot(""), "");
  EXPECT_EQ(main_window::NotesCodeOfSlot(".lunch"), "");
  EXPECT_EQ(main_window::NotesCodeOfSlot(">>"), "");
}

TEST(EditPrompt, ACodeChangeMovesPlainAndCancelledEntries) {
  struct Case {
    std::string text, want;
  };
  // The old code is matched in either case and must be the whole text or be followed by a slash.
  // After the slash only nothing or a cancel mark is accepted, so "SMITH/X" stays. The new code
  // goes in as capitals.
  for (const Case& c : std::vector<Case>{{"SMITH", "SMYTHE"},
                                         {"smith", "SMYTHE"},
                                         {"SMITH/C", "SMYTHE/C"},
                                         {"SMITH/CANC", "SMYTHE/CAN"},  // cut to a cancelled entry's 10
                                         {"SMITH/", "SMYTHE/"},
                                         {"SMITHSON", "SMITHSON"},
                                         {"SMITH/X", "SMITH/X"},
                                         {"", ""},
                                         {"EVAP", "EVAP"}}) {
    EXPECT_EQ(main_window::RenamedSlotText(c.text, "SMITH", "smythe"), c.want) << c.text;
  }
}

// Both loaded months and the boxes follow the new code; other months are not loaded.
TEST(EditPrompt, TheRenameReachesBothLoadedMonthsAndTheBoxes) {
  AppState st;
  base::InitTextTables(st.tables);
  main_window_test::FakeCalendarView view;
  st.main.View = &view;
  st.main.ShownMonth = 1;
  st.main.NextMonth = 2;
  st.grid.SlotText(3, 2) = "SMITH";
  // The second month's days are numbered on from the first month's. With month 1 shown, which has
  // 31 days, 31 + 5 is day 5 of month 2.
  st.grid.SlotText(31 + 5, 4) = "Smith/C";
  // A longer code that merely begins with the old one must not be renamed.
  st.grid.SlotText(31 + 6, 4) = "SMITHY";
  view.SetBoxText(10, "SMITH");
  view.SetBoxText(119, "SMITH/");
  main_window::RenameCodeInCalendar(st.main, st.tables, st.grid, "SMITH", "JONES");
  EXPECT_EQ(st.grid.SlotText(3, 2), "JONES");
  EXPECT_EQ(st.grid.SlotText(31 + 5, 4), "JONES/C");
  EXPECT_EQ(st.grid.SlotText(31 + 6, 4), "SMITHY");
  EXPECT_EQ(view.BoxText(10), "JONES");
  EXPECT_EQ(view.BoxText(119), "JONES/");
}

// Edit > Client List with an empty list says so and opens nothing.
TEST(EditPrompt, AnEmptyClientListIsReported) {
  // Nothing loads a client list into this fresh state, so the list is empty.
  AppState st;
  base::InitTextTables(st.tables);
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  main_window_test::ScriptedHost host{st};
  main_window::LoopState loop;
  // Command 202 presets the answer "C", so no typed answer has to be scripted to reach the client
  // list.
  st.input.PostCommandCode(202);
  main_window::EditPrompt(st.PrintCommand(), st.Appointments(), st.window, loop, host);
  ASSERT_FALSE(screen.dialogsAsked.empty());
  bool told = false;
  // The message may stand on either of the dialog's first two lines, and other dialogs may be
  // asked as well, so all of them are searched.
  for (const auto& d : screen.dialogsAsked)
    for (const std::string& line : {d.line1, d.line2})
      if (line == "There are currently no clients in your client list.") told = true;
  EXPECT_TRUE(told);
  EXPECT_EQ(st.statement.EngineMode, 7);
}

}  // namespace
