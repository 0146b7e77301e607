/*
 * Exercises SetAlert, ShowAppointmentAlert and ListAlerts, which work on alerts kept as text at
 * the front of a slot's note: a target, ":", a message and "=ALERT! ". The tests fill grid slots
 * through Put, queue the answers in screen.dialogAnswers, make a call, and then read the notes,
 * the recorded dialogs or the lines of the fake view. The Alerts fixture places the cursor and
 * connects the view, and AlertList adds slots that hold alerts. Loops that queue answers clear the
 * leftovers after each case, because all cases share one fixture.
 */
#include "calendar_data/appointment_alerts.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/recording_printer.h"
#include "printing/print_sink.h"
#include "calendar_data/calendar_time.h"
#include "calendar_test_support.h"
#include "main_window/fake_calendar_view.h"

using namespace calendar_data;
using testing_support::Button;
using testing_support::Typed;

namespace {

// Divides a note into the part for all sessions and the part for this one.
const std::string kSep = " " + std::string(1, static_cast<char>(250)) + " ";
// Stands on both sides of a procedure text that follows kSep.
const std::string kPart(1, static_cast<char>(240));

class Alerts : public calendar_test::CalendarTest {
 protected:
  // October 2024 is the first month of the grid, so day indexes 1 to 31 are October and 32 is 1
  // November. The cursor starts on day 20, row 3, the slot that the SetAlert tests fill.
  void SetUp() override {
    Prepare(30);
    ShowMonths(10, 2024);
    st.main.CursorDay = 20;
    st.main.CursorSlot = 3;
    st.main.View = &view;
    st.clients.combo = &view.combo;
  }
  main_window_test::FakeCalendarView view;
};

// A bare visit number gets "#" and a bare date gets "\". With both, the number comes first
// whatever the typed order: "10/15/2024 12" is stored as "#12\10/15/2024". An empty target removes
// the alert and leaves the rest of the note.
TEST_F(Alerts, SetAlertNormalisesTheTargetAndKeepsTheRestOfTheNote) {
  struct Case {
    std::string target, oldNote, typed;
    bool asked;
    std::string defaultMessage, note;
  };
  const std::string longNote(300, 'n');
  const Case cases[] = {
      {"12", "old note", "Call insurer", true, "", "#12:Call insurer=ALERT! old note"},
      {"#12", "old note", "M", true, "", "#12:M=ALERT! old note"},
      {"10/15/2024", "old note", "M", true, "", "\\10/15/2024:M=ALERT! old note"},
      {"12 10/15/2024", "old note", "M", true, "", "#12\\10/15/2024:M=ALERT! old note"},
      {"10/15/2024 12", "old note", "M", true, "", "#12\\10/15/2024:M=ALERT! old note"},
      {"#12\\10/15/2024", "old note", "M", true, "", "#12\\10/15/2024:M=ALERT! old note"},
      // The old message is offered again, ":" in it included.
      {"12:Ask: twice", "#3:Ask: twice=ALERT! old note", "Ask: twice", true, "Ask: twice",
       "#12:Ask: twice=ALERT! old note"},
      // Replacing or removing keeps a long note whole.
      {"14", "#3:x=ALERT! " + longNote, "y", true, "", "#14:y=ALERT! " + longNote},
      {"", "#3:x=ALERT! " + longNote, "", false, "", longNote},
      {"", "old note", "", false, "", "old note"},
      // Not a digit, "#" or "\": stored as typed, no message asked.
      {"abc", "old note", "", false, "", "abc:=ALERT! old note"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " on " + c.oldNote.substr(0, 20));
    Put(20, 3, "SMITHJ", 900, 6, 12, 1, c.oldNote);
    screen.dialogsAsked.clear();
    // An answer is queued even where no question is expected; it then stays unused and is cleared
    // at the end of the case.
    screen.dialogAnswers = {Typed(c.typed)};
    std::string head, tail;
    // SetAlert takes the note in two parts, so the old note is split first. The result is read
    // back from the grid, not from head and tail.
    SplitEntryNote(c.oldNote, head, tail);
    int16_t button = 0;
    SetAlert(st, st.grid, st.main, c.target, head, tail, button);
    EXPECT_EQ(st.grid.SlotNote(20, 3), c.note);
    ASSERT_EQ(screen.dialogsAsked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(screen.dialogsAsked[0].line2, "Input any message you want to accompany this ALERT.");
      // The offered message comes from the target text, not from the old alert: "14" over "#3:x"
      // offers nothing, while "12:Ask: twice" offers all that follows its first ":".
      EXPECT_EQ(screen.dialogsAsked[0].answer, c.defaultMessage);
    }
    screen.dialogAnswers.clear();
  }
}

TEST_F(Alerts, SetAlertRewritesOnlyTheClientsEarlierAlerts) {
  Put(20, 3, "SMITHJ", 900, 6, 12, 1, "#3:x=ALERT! now");
  struct Slot { int day, row; std::string text, note, afterSet, afterRemove; };
  // Seen from the cursor slot, the first two slots are the client's own, earlier and with an
  // alert: one on day 6, one higher up on day 20. The other four each miss one condition: no
  // alert, another client, a later day, a lower row of the same day.
  std::vector<Slot> slots = {
      {6, 3, "SMITHJ", "#5:old=ALERT! earlier", "#9:M=ALERT! earlier", "earlier"},
      {20, 1, "SMITHJ", "\\1/1/2024:d=ALERT! same day", "#9:M=ALERT! same day", "same day"},
      {13, 5, "SMITHJ", "no alert", "no alert", "no alert"},
      {13, 6, "DOEA", "#2:z=ALERT! other", "#2:z=ALERT! other", "#2:z=ALERT! other"},
      {27, 3, "SMITHJ", "#5:old=ALERT! later", "#5:old=ALERT! later", "#5:old=ALERT! later"},
      {20, 5, "SMITHJ", "#5:old=ALERT! below", "#5:old=ALERT! below", "#5:old=ALERT! below"},
  };
  for (const Slot& s : slots) Put(s.day, s.row, s.text, 900, 6, 1, 1, s.note);
  // One answer is enough for both calls, since the second has an empty target and asks for no
  // message.
  screen.dialogAnswers = {Typed("M")};
  int16_t button = 0;
  SetAlert(st, st.grid, st.main, "9", "#3:x=ALERT! now", "", button);
  EXPECT_EQ(st.grid.SlotNote(20, 3), "#9:M=ALERT! now");
  for (const Slot& s : slots) EXPECT_EQ(st.grid.SlotNote(s.day, s.row), s.afterSet) << s.day << "/" << s.row;
  // Cancel Alert: an empty target removes the alert of the slot and of the earlier slots.
  SetAlert(st, st.grid, st.main, "", "#9:M=ALERT! now", "", button);
  EXPECT_EQ(st.grid.SlotNote(20, 3), "now");
  for (const Slot& s : slots) EXPECT_EQ(st.grid.SlotNote(s.day, s.row), s.afterRemove) << s.day << "/" << s.row;
}

TEST_F(Alerts, ShowAppointmentAlertWhenDue) {
  struct Case {
    std::string note;
    int day, visit;
    std::string line58;
    bool shown;
    std::string dateShown;
  };
  // A number is due from that visit on: visit 11 is too early for "#12", visit 12 is not. A date
  // is due from the day after it: "\10/15/2024" is silent on the 15th and shows on the 16th. With
  // both, one is enough, so visit 3 shows on the 16th although visit 12 is not reached.
  const Case cases[] = {
      {"#12:Call=ALERT! rest", 20, 11, "", false, ""},
      {"#12:Call=ALERT! rest", 20, 12, "", true, " 10/ 20/ 2024"},
      {"#12:Call=ALERT! rest", 20, 13, "N", true, " 10/ 20/ 2024"},
      {"\\10/15/2024:Date=ALERT! ", 15, 3, "", false, ""},
      {"\\10/15/2024:Date=ALERT! ", 16, 3, "", true, " 10/ 16/ 2024"},
      {"#12\\10/15/2024:Both=ALERT! ", 16, 3, "", true, " 10/ 16/ 2024"},
      {"#12\\10/15/2024:Both=ALERT! ", 14, 3, "", false, ""},
      // The first half's last day is that month's; the next index is the second half's 1st.
      {"\\10/30/2024:End=ALERT! ", 31, 3, "", true, " 10/ 31/ 2024"},
      {"\\10/31/2024:End=ALERT! ", 32, 3, "", true, " 11/ 1/ 2024"},
      {"\\10/31/2024:End=ALERT! ", 31, 3, "", false, ""},
      // Silent, listed at start-up instead, or no alert to show.
      {"~#12:Call=ALERT! rest", 20, 13, "", false, ""},
      {"#12:Call=ALERT! rest", 20, 13, "Y", false, ""},
      {"#12 Call=ALERT! rest", 20, 13, "", false, ""},
      {"Call #12:x=ALERT! ", 20, 13, "", false, ""},
      // A date that cannot be read is not due, and nothing asks for it again.
      {"\\10/xx/2024:Bad=ALERT! ", 20, 3, "", false, ""},
      {"\\13/45:Bad=ALERT! ", 20, 3, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note + " day " + std::to_string(c.day) + " visit " + std::to_string(c.visit));
    st.main.CursorDay = static_cast<int16_t>(c.day);
    // The trailing blanks must not reach the dialog, which is expected to show `SMITHJ' without
    // them.
    Put(c.day, 3, "SMITHJ  ", 900, 6, c.visit);
    st.settings.UserData[58] = c.line58;
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {Button(1)};
    // The call rewrites its argument, so it gets a copy, and the dialog text is compared with the
    // rewritten note.
    std::string note = c.note;
    ShowAppointmentAlert(st, st.main, st.grid, st.clients, note);
    ASSERT_EQ(screen.dialogsAsked.size(), c.shown ? 1u : 0u);
    EXPECT_TRUE(screen.inputsAsked.empty());
    if (c.shown) {
      EXPECT_EQ(screen.dialogsAsked[0].line2, "ALERT: " + note + "\r");
      EXPECT_EQ(screen.dialogsAsked[0].line1,
                "Visit # " + std::to_string(c.visit) + " for `SMITHJ' scheduled on " + c.dateShown + "!\r");
    }
    screen.dialogAnswers.clear();
  }
}

TEST_F(Alerts, ShowAppointmentAlertRewritesTheCarriedNote) {
  struct Case { std::string in, out; };
  // What follows the separator is dropped, except a procedure text between two kPart marks, which
  // stays with both marks. A note without a separator gets one at its end, and a leading "~" is
  // taken off.
  const Case cases[] = {
      {"all sessions" + kSep + "this one", "all sessions" + kSep},
      {"all sessions", "all sessions" + kSep},
      {"head" + kSep + kPart + "proc text" + kPart + " more", "head" + kSep + kPart + "proc text" + kPart},
      {"~#12:x=ALERT! all" + kSep + "this one", "#12:x=ALERT! all" + kSep},
  };
  for (const Case& c : cases) {
    std::string note = c.in;
    ShowAppointmentAlert(st, st.main, st.grid, st.clients, note);
    EXPECT_EQ(note, c.out) << c.in;
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

class AlertList : public Alerts {
 protected:
  // SMITHJ has due alerts on days 20 and 27, of which the list keeps the first. JONESB's date has
  // passed, so it is listed although day 10 lies before the cursor day. The one-letter text "X" is
  // left out.
  void SetUp() override {
    Alerts::SetUp();
    Put(20, 3, "SMITHJ", 900, 6, 12, 1, "#12:Call=ALERT! x");
    Put(27, 2, "SMITHJ", 900, 6, 13, 1, "#12:Call=ALERT! x");
    Put(25, 4, "DOEA", 900, 6, 2, 1, "#9:Later=ALERT! ");
    Put(10, 1, "JONESB", 900, 6, 5, 1, "\\10/01/2024:Date=ALERT! " + kSep + "y");
    // Not due on the 22nd, due on the 12th: listed once, due.
    Put(22, 5, "BROWNC", 900, 6, 3, 1, "#20:Bill=ALERT! ");
    Put(12, 5, "BROWNC", 900, 6, 20, 1, "#20:Bill=ALERT! ");
    Put(40, 0, "FARX", 900, 6, 20, 1, "#1:Far=ALERT! ");  // beyond 14 days
    Put(21, 0, "X", 900, 6, 20, 1, "#1:One letter=ALERT! ");
    // A count left from an earlier selection, so that the test can see ListAlerts set it to 0.
    st.clients.SelectedCount = 3;
  }
};

TEST_F(AlertList, ListsEachClientOnceRedWhenDue) {
  screen.dialogAnswers = {Button(2)};
  int16_t command = 0;
  ListAlerts(st, st.main, st.grid, st.clients, command);
  EXPECT_EQ(command, 706);
  // The order is days 20 and 25, then 12 and 10: forward from the cursor day first, then back
  // through the earlier days. BROWNC therefore comes after DOEA, at the place of its due alert on
  // day 12 and not of day 22.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"***SMITHJ on  10/ 20 is visit No. 12: ALERT = #12:Call", true},
      {"   DOEA on  10/ 25 is visit No. 2: ALERT = #9:Later", false},
      {"***BROWNC on  10/ 12 is visit No. 20: ALERT = #20:Bill", true},
      {"***JONESB on  10/ 10 is visit No. 5: ALERT = \\10/01/2024:Date", true},
  };
  EXPECT_EQ(view.alertLines, expected);
  EXPECT_EQ(st.clients.SelectedCount, 0);
  // The first line is still stored here although the count is 0.
  EXPECT_EQ(st.clients.SelectedClients[0], expected[0].first);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1,
            "Above are listed all ALERTS currently set.  Those requiring immediate action are displayed in red and "
            "preceded by '***'");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 220);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "PRINT summary");
  EXPECT_EQ(st.dialog.DialogCaptions[2], "Continue without printing summary");
  EXPECT_TRUE(st.print.PageBuffer.empty());
}

TEST_F(AlertList, PrintedSummaryOnRequest) {
  struct Case { std::string answer, printer; bool printed; };
  // Printing needs both answers: "p" in either case or "1" to the summary question, then "Y" for
  // the printer. "2" declines at the first question, so its "Y" is never used.
  for (const Case& c : {Case{"p", "Y", true}, Case{"P", "Y", true}, Case{"1", "Y", true}, Case{"p", "N", false},
                        Case{"2", "Y", false}}) {
    SCOPED_TRACE(c.answer + c.printer);
    platform::RecordingPrinter rec;
    st.print.Device = &rec;
    printing::SetPrinterControlChars(st.print);
    st.print.PageBuffer.clear();
    // Emptied so that no printer answer is carried over from the case before.
    st.tables.PrinterAnswer().clear();
    st.input.PostCommand(frame::Command::kListAlerts);
    screen.dialogAnswers = {Typed(c.answer), Typed(c.printer)};
    int16_t command = 0;
    ListAlerts(st, st.main, st.grid, st.clients, command);
    std::vector<std::string> printed;
    // Other printer calls and empty texts are skipped; what remains is compared in the order of
    // printing.
    for (const auto& call : rec.calls)
      if (call.op == "text" && !call.text.empty()) printed.push_back(call.text);
    const std::vector<std::string> expected = {"***SMITHJ on  10/ 20 is visit # 12: #12:Call",
                                               "   DOEA on  10/ 25 is visit # 2: #9:Later",
                                               "***BROWNC on  10/ 12 is visit # 20: #20:Bill",
                                               "***JONESB on  10/ 10 is visit # 5: \\10/01/2024:Date"};
    EXPECT_EQ(printed, c.printed ? expected : std::vector<std::string>{});
    // The recorder ends with this pass of the loop, so the pointer to it must not stay in the
    // shared state.
    st.print.Device = nullptr;
    EXPECT_EQ(st.input.PendingCommand, c.printed ? 510 : 706);
    screen.dialogAnswers.clear();
  }
}

TEST_F(AlertList, NoAlertsSaysSo) {
  // Only the notes are emptied. The slots keep their client texts, so the empty list shows that a
  // text without an alert note is not listed.
  for (int d = 1; d < kGridDays; ++d)
    for (int r = 0; r < kGridRows; ++r) st.grid.SlotNote(d, r).clear();
  screen.dialogAnswers = {Button(2)};
  int16_t command = 0;
  ListAlerts(st, st.main, st.grid, st.clients, command);
  EXPECT_TRUE(view.alertLines.empty());
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line1, "There are no Alerts set.");
}

}  // namespace
