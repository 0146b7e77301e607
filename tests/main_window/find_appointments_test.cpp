/*
 * Checks the appointment search and the client line of the cursor slot. The search tests write
 * month files into a temporary folder, choose a search text through the slot, the combo or a
 * queued answer, and compare the returned lines as one string, so their order counts too.
 * Questions are answered from a queue that has to be filled before the search runs.
 */
#include "main_window/find_appointments.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "main_window/loop_test_support.h"
#include "main_window/main_window_test_support.h"

namespace {

using main_window::CodeCut;
using main_window_test::MonthFile;
using main_window_test::Rec;

// The cut falls at the last slash, not the first: "A/B/C" keeps "A/B". Everything after that slash
// goes too, so "SMITH/C3" gives "SMITH".
TEST(CodeCut, CancelMarksAndTheTrailingSlash) {
  struct Case { const char* text; const char* code; };
  for (const Case& c : {Case{"SMITH/C", "SMITH"}, Case{"SMITH/C3", "SMITH"}, Case{"SMITH/", "SMITH"},
                        Case{"SMITH", "SMITH"}, Case{"A/B/C", "A/B"}, Case{"/", ""}, Case{"", ""}})
    EXPECT_EQ(CodeCut(c.text), c.code) << c.text;
}

// Month files written record by record around ShownMonth = January 2005.
class Find : public main_window_test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.main.ShownMonth = 1;
    st.main.ShownYear = 2005;
    st.main.NextMonth = 2;
    st.main.NextMonthYear = 2005;
    st.main.WeekStartDay = 10;
    // Slot 2 of day 10 is the place the tests fill with SlotText(10, 2); if the cursor moves,
    // those texts must move with it.
    st.main.CursorColumn = 1;
    st.main.CursorSlot = 2;
    st.main.CursorDay = 10;
  }
  std::string Run() {
    std::string result;
    searched = main_window::FindAppointmentLines(st, st.main, st.grid, st.clients, result);
    return result;
  }
  main_window_test::FakeCalendarView view;
  main_window_test::ScriptedHost host{st};
  bool searched = false;
};

// "SMITH/C  " loses its blanks and cancel mark, so it finds plain SMITH as well. JUL05, 6 months
// ahead, is still searched. DOE matches through its note, whatever the case of the letters. Within
// January the 12th comes before the 10th, and the record at 1015 is listed as 1000.
TEST_F(Find, MatchLinesNewestMonthFirstWithTheYearWithoutLeadingZeros) {
  Write("JUL05.CAL", MonthFile(Rec(4, 1015, "SMITH", 1, 0, 9)));
  Write("JAN05.CAL", MonthFile(Rec(10, 900, "SMITH/C", 1, 0, 1) + Rec(12, 1400, "DOE", 1, 0, 1, "smith's sister")));
  Write("DEC04.CAL", MonthFile(Rec(27, 800, "SMITH", 1, 0, 1)));
  Write("JAN04.CAL", MonthFile(Rec(5, 800, "SMITH", 1, 0, 1)));  // 12 months back: searched
  Write("DEC03.CAL", MonthFile(Rec(29, 800, "SMITH", 1, 0, 1))); // 13 months back: not
  Write("AUG05.CAL", MonthFile(Rec(1, 800, "SMITH", 1, 0, 1)));  // 7 months ahead: not
  st.grid.SlotText(10, 2) = "SMITH/C  ";
  EXPECT_EQ(Run(),
            " 7/4/5:1000 - SMITH\r\n"
            " 1/12/5:1400 - DOE\r\n"
            " 1/10/5:900 - SMITH/C\r\n"
            " 12/27/4:800 - SMITH\r\n"
            " 1/5/4:800 - SMITH\r\n");
  EXPECT_TRUE(searched);
  EXPECT_TRUE(screen.inputsAsked.empty());
}

// An empty slot, or one starting with ">" or ".", gives no search text; a visible combo comes next
// unless it holds "Vacation", then the question. "~2" is cut off the answer and widens the search
// to reach FEB03, which plain "ADAMS" misses. An empty answer or Escape returns false with no
// text, whereas a search without matches returns true with a message.
TEST_F(Find, TheSearchTextComesFromTheSlotTheComboOrTheQuestion) {
  Write("JAN05.CAL", MonthFile(Rec(11, 900, "JONES", 1, 0, 1) + Rec(12, 1000, "ADAMS", 1, 0, 1)));
  Write("FEB03.CAL", MonthFile(Rec(3, 900, "ADAMS", 1, 0, 1)));  // 23 months back
  struct Case { std::string slot; bool combo; std::string comboText, answer; std::string result; bool asked, searched; };
  const Case cases[] = {
      {"", true, "jo", "", " 1/11/5:900 - JONES\r\n", false, true},
      {"", true, "Vacation", "ADAMS", " 1/12/5:1000 - ADAMS\r\n", true, true},
      {"", false, "", "ADAMS~2", " 1/12/5:1000 - ADAMS\r\n 2/3/3:900 - ADAMS\r\n", true, true},
      {">", false, "", "JONES", " 1/11/5:900 - JONES\r\n", true, true},
      {".lunch", false, "", "nobody", "NO MATCHES FOUND", true, true},
      {"", false, "", "", "", true, false},
      {"", false, "", base::Chr(27), "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot + "|" + c.comboText + "|" + c.answer);
    st.grid.SlotText(10, 2) = c.slot;
    view.combo.visible = c.combo;
    view.combo.text = c.comboText;
    screen.inputsAsked.clear();
    if (!c.answer.empty()) screen.inputAnswers.push_back(c.answer);
    // An expected question needs a queued answer even when that answer is empty.
    if (c.answer.empty() && c.asked) screen.inputAnswers.push_back("");
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(searched, c.searched);
    EXPECT_EQ(screen.inputsAsked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(screen.inputsAsked[0].prompt, "Client code or entry you would like to search for: (~#=more years)");
      EXPECT_EQ(screen.inputsAsked[0].title, "Kevra");
    }
  }
}

// The file year 99 prints as 99, while 00 prints as a single 0.
TEST_F(Find, MonthsBeforeJanuary2000AreOfTheYear99) {
  st.main.ShownYear = 2000;
  Write("DEC99.CAL", MonthFile(Rec(6, 900, "SMITH", 1, 0, 1)));
  Write("JAN00.CAL", MonthFile(Rec(3, 900, "SMITH", 1, 0, 1)));
  st.grid.SlotText(10, 2) = "SMITH";
  EXPECT_EQ(Run(), " 1/3/0:900 - SMITH\r\n 12/6/99:900 - SMITH\r\n");
}

TEST_F(Find, TheMatchesShowInTheLongTextBox) {
  st.grid.SlotText(10, 2) = "NOBODY";
  main_window::FindAppointments(st, st.main, st.grid, st.clients, host);
  ASSERT_EQ(host.longTexts.size(), 1u);
  EXPECT_EQ(host.longTexts[0], "NO MATCHES FOUND");
}

// The slot's code, without its cancel mark, is looked up in ListFiles, and the entry of the same
// index is shown up to its backslash, at most 129 characters. An entry starting with "@" clears
// the line; an unknown code leaves it alone.
TEST_F(Find, TheClientLineOfTheCursorSlot) {
  clients::ClientList& l = st.clients;
  l.ListCount = 3;
  l.ListFiles.Set(1, "ANDM");
  l.ListEntries[1] = "ANDERSON, MARY 555-1234 \\ANDM=ANDM";
  l.ListFiles.Set(2, "BAKTL");
  l.ListEntries[2] = "@BAKER INSURANCE";
  l.ListFiles.Set(3, "LONG");
  l.ListEntries[3] = std::string(200, 'x');
  struct Case { std::string slot, prompt; };
  const Case cases[] = {
      {"ANDM/C", "ANDERSON, MARY 555-1234 "},
      {"BAKTL", ""},
      {"LONG", std::string(129, 'x')},
      {"NOSUCH", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // The preset text tells a line left alone from one that was cleared.
    screen.prompts[0] = "kept";
    st.grid.SlotText(10, 2) = c.slot;
    main_window::ShowSlotClientLine(st.clients, *st.screen, st.main, st.grid);
    EXPECT_EQ(screen.prompts[0], c.prompt);
  }
}

}  // namespace
