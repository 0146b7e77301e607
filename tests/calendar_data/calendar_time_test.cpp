/*
 * Checks the calendar's small text helpers: reading and showing appointment times, splitting an
 * entry's note, clearing prompt lines, naming the cursor's date and showing the first-use hint.
 * Times are numbers of the form hour * 100 + minute that run on past 2400, so 1:00 after midnight
 * is 2500 and sorts behind the evening. Tests that need program state build a fresh TestState for
 * each case, with a scripted screen where output is checked, so nothing carries over from one case
 * to the next.
 */
#include "calendar_data/calendar_time.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "base/text_tables.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own and the calendar's main state.
struct TestState : frame::FrameState {
  frame::MainState main;
};

}  // namespace

using namespace calendar_data;

TEST(TimeTextToHhmm, ReadsTypedTimes) {
  // Without a pm suffix the hours 12, 1 and 2 count as after midnight: 12 becomes 0 and 2400 is
  // added, so 12:15 gives 2415 and 2:45 gives 2645, while 3:00 stays 300. Text without a number
  // reads as hour 0 and gives 2400. In "2:45 pm." the final dot keeps the suffix from being
  // recognised.
  struct Case { const char* text; int hhmm; } cases[] = {
      {"9:30", 930},     {"2:15pm", 1415},  {"9PM", 2100},     {"12:30pm", 1230}, {"12:00", 2400},
      {"12:00am", 2400}, {"13:00", 1300},   {"1:00", 2500},    {"0:30am", 2430},  {"", 2400},
      {"12:15", 2415},   {"12:15pm", 1215}, {"11:45", 1145},   {"2:45", 2645},    {"2:45 PM", 1445},
      {"2:45 pm.", 2645}, {"3:00", 300},    {"7:00", 700},     {"noon", 2400},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeTextToHhmm(c.text), c.hhmm) << c.text;
}

TEST(HhmmToTimeText, ShowsTimesAndNormalisesTheVariable) {
  // The call may rewrite its argument, and the last column holds what is left in it. Minutes past
  // 59 carry into the hour: 1299 is 12 hours and 99 minutes, shown as 1:39pm and stored as 1339.
  // Values such as 11, 12 and 13 are taken as bare hours; 13 shows 1:00pm but leaves 1 behind.
  struct Case { int in; const char* text; int after; } cases[] = {
      {930, "9:30", 930},     {1415, "2:15pm", 1415}, {1200, "12:00pm", 1200}, {2430, "0:30am", 2430},
      {2500, "1:00am", 2500}, {13, "1:00pm", 1},      {1260, "1:00pm", 1300},  {2359, "11:59pm", 2359},
      {2400, "12:00am", 2400}, {0, "0:00", 0},        {12, "12:00pm", 12},     {960, "10:00", 1000},
      {1299, "1:39pm", 1339}, {700, "7:00", 700}, {1230, "12:30pm", 1230}, {11, "11:00", 11},
  };
  for (const auto& c : cases) {
    int16_t t = static_cast<int16_t>(c.in);
    EXPECT_EQ(HhmmToTimeText(t), c.text) << c.in;
    EXPECT_EQ(t, c.after) << c.in;
  }
}

TEST(HhmmToTimeText, IsTheInverseOnTheRowTimes) {
  // The list starts at 300 because an earlier hour can be written as two numbers: 2:00 is both 200
  // and 2600, and reading the text back yields the second.
  for (int t : {300, 745, 930, 1159, 1200, 1215, 1300, 1745, 2300, 2359, 2400, 2430, 2500, 2645}) {
    int16_t v = static_cast<int16_t>(t);
    EXPECT_EQ(TimeTextToHhmm(HhmmToTimeText(v)), t) << t;
  }
  int16_t two = 200;  // shown without a suffix, read back after midnight
  EXPECT_EQ(TimeTextToHhmm(HhmmToTimeText(two)), 2600);
}

TEST(SplitEntryNote, SplitsAtTheFirstSeparator) {
  const std::string sep = " " + base::Chr(250) + " ";
  const std::string bare = base::Chr(250);
  struct Case { std::string text, head, tail; } cases[] = {
      {"", "", ""},
      {"all sessions", "all sessions", ""},
      {"head" + sep + "tail", "head", "tail"},
      {sep + "rest", "", "rest"},
      {"a" + sep + "b" + sep + "c", "a", "b" + sep + "c"},
      {"a" + bare + "b", "a" + bare + "b", ""},
      {"a " + bare + "b", "a " + bare + "b", ""},
      {"head" + sep, "head", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start with old text, so a case without a separator also proves that the tail is
    // emptied and not just left alone.
    std::string head = "old", tail = "old";
    SplitEntryNote(c.text, head, tail);
    EXPECT_EQ(head, c.head) << c.text;
    EXPECT_EQ(tail, c.tail) << c.text;
  }
}

TEST(ClearCalendarPrompts, ClearsTheLinesItsArgumentNames) {
  // The argument is not a line index: 0, 1 and 3 each clear the first line, -1 clears the four of
  // them, and 4 and 9 clear none.
  struct Case { int which; bool cleared[4]; } cases[] = {
      {0, {true, false, false, false}},  {3, {true, false, false, false}}, {1, {true, false, false, false}},
      {-1, {true, true, true, true}},    {4, {false, false, false, false}}, {9, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    TestState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    for (int i = 0; i < 4; ++i) screen.prompts[i] = "line";
    int16_t which = static_cast<int16_t>(c.which);
    ClearCalendarPrompts(*st.screen, which);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.prompts[i].empty(), c.cleared[i]) << c.which << " line " << i;
  }
}

TEST(CursorDateText, NamesTheCursorDayOfEitherHalf) {
  // Cursor days above 31 belong to the next month, so 45 is day 45 - 31 = 14. NextMonthYear is not
  // set here; the step into the new year has to follow from NextMonth being 1.
  struct Case { int shown, shownYear, next, cursor; const char* text; } cases[] = {
      {2, 2005, 3, 3, "2/3/05"},
      {3, 2005, 4, 31, "3/31/05"},    // last day of the first half
      {3, 2005, 4, 32, "4/1/05"},
      {12, 2004, 1, 32, "1/1/05"},    // day 1 of a January second half: the next year
      {12, 2009, 1, 45, "1/14/10"},
      {1, 2000, 2, 5, "1/5/00"},
  };
  for (const auto& c : cases) {
    TestState st;
    base::InitTextTables(st.tables);
    st.main.ShownMonth = static_cast<int16_t>(c.shown);
    st.main.ShownYear = static_cast<int16_t>(c.shownYear);
    st.main.NextMonth = static_cast<int16_t>(c.next);
    st.main.CursorDay = static_cast<int16_t>(c.cursor);
    std::string text;
    CursorDateText(st.main, st.tables, text);
    EXPECT_EQ(text, c.text) << c.shown << "/" << c.cursor;
  }
}

TEST(ShowFirstUseHelp, ShowsTheHintWithTheClientWord) {
  TestState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  // The term fills one place, "the Patient's initials"; the other mentions of the client are fixed
  // text.
  st.settings.ClientTerm = "Patient";
  ShowFirstUseHelp(st);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  const auto& m = screen.messagesShown[0];
  EXPECT_EQ(m.buttons, frame::kMbOk);
  EXPECT_EQ(m.title, "Practice KEVRA");
  EXPECT_EQ(m.text,
            "The next screen will contain an empty weekly calendar of appointments.  Click on an appointment slot. "
            "(You may want to use the correct times to make the calendar accurate, or use the calendar as a series "
            "of 'day sheets' and ignore the appointment times.) To input an appointment, enter the Patient's "
            "initials, last name of the client whose appointment is at that time or an abbreviation of the "
            "client's name. You will be asked some questions.  Then click on another slot or press <ENTER>. ");
}
