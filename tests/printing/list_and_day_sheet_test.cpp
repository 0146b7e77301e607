/*
 * Checks which clients a list choice selects or prints, and what the day sheet prints for a day's
 * slots. Each list test scripts a dialog answer, runs the chooser and reads the selection back;
 * the day-sheet tests fill calendar slots and compare the recorded text and engine runs. The
 * fixture's state lasts through a whole test, so later checks build on earlier calls.
 */
#include <gtest/gtest.h>

#include "printing/client_list_printout.h"
#include "printing/day_sheet.h"
#include "printing/print_command_fixture.h"
#include "printing/print_parts.h"

namespace {

using printing::ListChoiceMode;
using Strings = std::vector<std::string>;

class ListChoiceTest : public print_test::PrintCommandFixture {
 protected:
  // The answer must be queued before the call, because the chooser takes it from the scripted
  // screen. The result is the first SelectedCount names, counted from 0.
  Strings Choose(ListChoiceMode mode, const std::string& answer) {
    screen.dialogAnswers.push_back(Says(answer));
    std::string command;
    int16_t code = 5;
    printing::ChooseListEntries(st.PrintParts(), st.clients, mode, command, code);
    Strings taken;
    for (int i = 0; i < st.clients.SelectedCount; ++i) taken.push_back(st.clients.SelectedClients[static_cast<size_t>(i)]);
    return taken;
  }
};

TEST_F(ListChoiceTest, EachChoiceTakesItsEntries) {
  SetList({{"ABLE, ANN 555-0100 @S\\ABC", "ABC"},
           {"BAKER @S, BO @I", "BAKER"},  // an "@S" before column 10 is no designation
           {"CLOSED, CY @S**", "CLOSED"},
           {"GROUP SMITHS, ABC, BAKER @S\\GP:SMITHS", "GP:SMITHS"},
           {"NOPRINT, NED @S*", "NOPRINT"},
           {"@INS1 INSURANCE CO", "@INS1"},
           {"@INS2 PLAN*", "@INS2"}});
  struct Case { const char* choice; Strings taken; };
  // NOPRINT's single "*" keeps it out of "1" but not out of "2". "3" wants "@S" and "4" wants
  // "@I", both without closed accounts; "5" adds the closed one. "6" is "1" plus the insurer whose
  // entry has no "*" at its end, so @INS1 but not @INS2. No choice takes the group.
  const Case cases[] = {
      {"1", {"ABC", "BAKER"}},  // "**" ends in "*" as well
      {"2", {"ABC", "BAKER", "NOPRINT"}},
      {"3", {"ABC", "NOPRINT"}},
      {"4", {"BAKER"}},
      {"5", {"ABC", "BAKER", "CLOSED", "NOPRINT"}},
      {"6", {"ABC", "BAKER", "@INS1"}},
      {"7", {"CLOSED"}},
      {"x", {"ABC", "BAKER", "NOPRINT"}},  // a key: as "2"
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(ListChoiceMode::kSelection, c.choice), c.taken) << c.choice;
  EXPECT_EQ(st.dialog.DialogCaptions[1], "All Clients on Client list printout");
  EXPECT_EQ(st.dialog.DialogCaptions[8], "CANC");
  EXPECT_EQ(screen.dialogsAsked.back().layout, 80);

  // Cancel: an empty selection and Escape for the dispatcher.
  screen.dialogAnswers.push_back(testing_support::Escape());
  std::string command;
  int16_t code = 0;
  printing::ChooseListEntries(st.PrintParts(), st.clients, ListChoiceMode::kSelection, command, code);
  EXPECT_EQ(command, "\x1b");
  // The last case left three entries selected, so 0 shows that Escape clears them.
  EXPECT_EQ(st.clients.SelectedCount, 0);
}

TEST_F(ListChoiceTest, ThePrintoutShowsTheCodeInTenColumnsAndTheNamePart) {
  SetList({{"CLIENT ONE 555-0100 @S\\CLIENT1", "CLIENT1"}, {"OTHER*", "OTHER"}});
  EXPECT_TRUE(Choose(ListChoiceMode::kPrintout, "1").empty());
  printing::PrintCodedText(st.PrintParts(), st.print.FormFeed);  // the dispatcher's page end
  // CLIENT1 has seven characters and gets three blanks; the name part stops before "@S". OTHER
  // drops out because its entry ends in "*".
  EXPECT_EQ(Printed(), "CLIENT1   CLIENT ONE 555-0100 |");
  EXPECT_EQ(st.dialog.DialogCaptions[1], "All Clients designated to print on list");
}

TEST_F(ListChoiceTest, MoreEntriesThanTheSelectionHoldsAreCut) {
  std::vector<print_test::ListLine> many;
  std::vector<std::string> names;
  // ListLine keeps bare pointers, so all names are built first: a growing vector could move its
  // strings and leave earlier pointers dangling.
  for (int i = 0; i < clients::ListCapacity + 1; ++i) names.push_back("C" + std::to_string(i));
  for (const std::string& n : names) many.push_back({n.c_str(), n.c_str()});
  SetList(many);
  const Strings taken = Choose(ListChoiceMode::kSelection, "5");
  ASSERT_EQ(taken.size(), static_cast<size_t>(clients::ListCapacity));
  // Names count from C0, so the last of the 3000 kept is C2999.
  EXPECT_EQ(taken.back(), "C2999");
  EXPECT_EQ(screen.prompts[2], " capacity exceeded.");
}

class DaySheetTest : public print_test::PrintCommandFixture {
 protected:
  void Slot(int day, int row, const std::string& text, int16_t time, int16_t procedure = 1) {
    st.grid.SlotText(day, row) = text;
    st.grid.SlotNums(day, row, calendar_data::kTime) = time;
    st.grid.SlotNums(day, row, calendar_data::kProcedure) = procedure;
  }
  std::string Sheet() {
    std::string command = "x";
    printing::PrintDaySheet({st, st.main, st.clients, st.record, st.statement, st.print, st.claimPrint, st.grid, st.fees},
                            command);
    EXPECT_EQ(command, "");
    return Printed();
  }
};

TEST_F(DaySheetTest, TheHeadingCountsIntoTheNextMonth) {
  base::InitTextTables(st.tables);
  struct Case { int shown, next, cursor; const char* heading; };
  // A cursor day past the month's end counts on: 34 less March's 31 is April 3, and from December
  // it is January 3 with the year raised to 2027.
  const Case cases[] = {{3, 4, 34, "Appointment sheet for 4/3/2026"},
                        {12, 1, 34, "Appointment sheet for 1/3/2027"},
                        {3, 4, 9, "Appointment sheet for 3/9/2026"}};
  for (const Case& c : cases) {
    // Sheet returns everything recorded so far, so the previous heading must go first.
    printer.calls.clear();
    st.main.ShownMonth = static_cast<int16_t>(c.shown);
    st.main.NextMonth = static_cast<int16_t>(c.next);
    st.main.CursorDay = static_cast<int16_t>(c.cursor);
    EXPECT_EQ(Sheet(), std::string(c.heading) + "|") << c.cursor;
  }
  EXPECT_TRUE(Modes().empty());
}

TEST_F(DaySheetTest, AMixedDayAndAGroup) {
  const int day = st.main.CursorDay;
  Slot(day, 0, "ABC", 900);
  Slot(day, 1, ".LUNCH", 1000, 99);
  Slot(day, 2, "DOE/C", 1100);
  Slot(day, 3, ">MOVED", 1200);
  Slot(day, 4, "AB/CD", 1300);  // a couple, not a cancellation
  Slot(day, 5, "GP:SMITHS", 1400);
  st.main.SlotStartTimes[5] = 1400;
  for (int f = 1; f <= 4; ++f) st.main.SetReportFlag(f, 1);
  const std::string sheet = Sheet();
  EXPECT_EQ(Modes(), (std::vector<int16_t>{11, 11, 11, 11}));
  Strings clientsRun;
  for (const auto& c : engine.calls) clientsRun.push_back(c.clientCode);
  // The cancelled DOE/C and the ">" entry get no run, nor does the non-clinical slot; the group's
  // one slot gives a run for each of its two members.
  EXPECT_EQ(clientsRun, (Strings{"ABC", "AB/CD", "ABC", "BAKER"}));
  EXPECT_EQ(sheet,
            "Appointment sheet for 3/10/2026|9:00   C.P.T. 90834 :  mode 11 ABC|10:00   non-clinical :   .LUNCH|"
            "1:00pm   C.P.T. 90834 :  mode 11 AB/CD|2:00pm   GP:SMITHS:  mode 11 ABC|"
            "2:00pm   GP:SMITHS:  mode 11 BAKER|");
  EXPECT_EQ(sheet.find("DOE"), std::string::npos);
  EXPECT_EQ(sheet.find("MOVED"), std::string::npos);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(st.main.ReportFlags[f], 0);
  EXPECT_EQ(printer.PageCount(), 1);
}

}  // namespace
