/*
 * Keeps reminders as plain text at the front of slot notes and works out from that text when they
 * are due. SetAlert builds the text, puts it into the cursor slot's note and copies it over the
 * client's earlier alerts. CarryNoteWithAlert shortens a note for a new appointment and lets
 * AlertIsDue decide on the box; ShowAppointmentAlert feeds it from the cursor. ListAlerts applies
 * the same test to the days around the cursor and can go round again to print.
 */
#include "calendar_data/appointment_alerts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "calendar_data/calendar_time.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/calendar_view.h"
#include "frame/protocol.h"
#include "frame/print_link.h"
#include "base/text.h"
#include "base/text_tables.h"

namespace calendar_data {

namespace {

using base::Chr;
using base::InStr;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::RTrim;
using base::StrNum;
using base::Trim;
using base::Val;

constexpr int kMarkLength = 8;  // "=ALERT! "

int DaysOf(const base::TextTables& tables, int month) {
  return month >= 1 && month <= 12 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

// The numeric value of one character: non-zero for the digits 1 to 9 only.
bool NonZeroDigit(char c) { return c >= '1' && c <= '9'; }

// Month and day of a grid day index (the first half counts the days of ShownMonth).
void SlotDate(const frame::WeekView& m, const base::TextTables& tables, int day, int16_t& month, int16_t& dayOfMonth,
              int16_t& year) {
  // With 31 days in ShownMonth, index 31 is its last day and index 35 becomes day 4 of NextMonth.
  const int shown = DaysOf(tables, m.ShownMonth);
  if (day <= shown) {
    month = m.ShownMonth;
    dayOfMonth = static_cast<int16_t>(day);
    year = m.ShownYear;
  } else {
    month = m.NextMonth;
    dayOfMonth = static_cast<int16_t>(day - shown);
    year = m.NextMonthYear;
  }
}


// An alert date as it must be typed to be compared: month/day/year with a two- or four-digit
// year ("-" also separates). Anything else would make the date routine ask for it again.
bool ReadableDate(const std::string& text) {
  const std::string t = Trim(text);
  // One part is open from the start and each separator opens another, so "3/4/25" gives three,
  // while "3//25" leaves an empty one that is refused below. Blanks inside the date are refused
  // too.
  std::vector<std::string> parts(1);
  for (char c : t) {
    if (c == '/' || c == '-') {
      parts.emplace_back();
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      parts.back() += c;
    } else {
      return false;
    }
  }
  if (parts.size() != 3) return false;
  for (const auto& p : parts)
    if (p.empty()) return false;
  if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4)) return false;
  const int month = std::stoi(parts[0]), day = std::stoi(parts[1]);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The rest of a note behind its alert: everything after "=ALERT! ".
std::string AfterAlert(const std::string& note, int p) { return Mid(note, p + kMarkLength); }

}  // namespace

std::string GridDateText(const frame::WeekView& week, const base::TextTables& tables, int day) {
  int16_t month = 0, dayOfMonth = 0, year = 0;
  SlotDate(week, tables, day, month, dayOfMonth, year);
  return StrNum(month) + "/" + StrNum(dayOfMonth) + "/" + StrNum(year);
}

bool AlertIsDue(frame::FrameState& st, const std::string& note, const std::string& dateText, int16_t visit) {
  const int c = InStr(note, ":");
  if (c == 0) return false;
  int b = 0;
  if (Left(note, 1) == "#") {
    // Val stops at the backslash, so "#3\4/1/25:" reads as 3 and visit 3 or later is due whatever
    // the date. A lower visit goes on to the date test, so either condition is enough. A number of
    // 0 does not count as a visit target.
    const double n = Val(Mid(note, 2, c - 2));
    if (n != 0 && visit >= n) return true;
    b = InStr(note, "\\");
    if (b == Len(note)) b = 0;
    if (b == 0 || b >= c) return false;
  } else if (Left(note, 1) == "\\") {
    b = 1;
  } else {
    return false;
  }
  // For "#3\4/1/25:" b is 3 and c is 10, so six characters from position 4 are taken: "4/1/25".
  const std::string alertDate = Mid(note, b + 1, c - b - 1);
  if (!ReadableDate(alertDate)) return false;
  // Both dates go in as one text, the alert date first, and the answer is read back from the same
  // string: a leading "-" counts as due.
  std::string compare = alertDate + "\\\\" + dateText;
  frame::FixDateEntry(st, compare);
  return Left(compare, 1) == "-";
}

void SetAlert(frame::FrameState& st, MonthGrid& g, const frame::MainState& m, const std::string& target,
              const std::string& head, const std::string&, int16_t& button) {
  const int day = m.CursorDay, row = m.CursorSlot;
  std::string& note = g.SlotNote(day, row);

  std::string t = Trim(target);
  if (Left(t, 1) == "#") t = Mid(t, 2);
  // The old alert is cut off first, mark included, so an empty target leaves the note without one
  // and a new target does not stack a second in front.
  if (InStr(head, kAlertMark) > 0) {
    const int p = InStr(note, kAlertMark);
    if (p > 0) note = AfterAlert(note, p);
  }
  std::string msg;
  const int colon = InStr(t, ":");
  if (colon > 0) {
    msg = Mid(t, colon + 1);
    t = Left(t, colon - 1);
  }

  // Normalise the target to "#visit", "\date" or "#visit\date".
  int s = InStr(t, "\\");
  if (s == 0) s = InStr(t, " ");
  if (s > 0 && s == Len(t)) t[static_cast<size_t>(s - 1)] = ' ';
  const bool onePart = s == 0 || s == Len(t);
  std::string alert;
  if (onePart) {
    if (InStr(t, "/") > 0) t = "\\" + t;
    if (!t.empty()) alert = t + ":" + msg + kAlertMark;
  } else {
    t[static_cast<size_t>(s - 1)] = '\\';
    // Whatever stands between the separator and the first digit 1 to 9 is blanked, then trimmed
    // away: "3 on 4/1/25" becomes "3\4/1/25".
    size_t k = static_cast<size_t>(s);
    while (k < t.size() && !NonZeroDigit(t[k])) t[k++] = ' ';
    t = Left(t, s) + LTrim(Mid(t, s + 1));
    // A slash before the separator means the date was typed first, so the parts are swapped:
    // "4/1/25 3" becomes " 3\4/1/25". The LTrim below removes StrNum's blank before the first
    // digit is tested.
    if (InStr(t, "/") > 0 && InStr(t, "/") < s) t = StrNum(Val(Mid(t, s + 1, 5))) + "\\" + Left(t, s - 1);
  }
  bool ask = Left(t, 1) == "\\";
  if (!ask) {
    t = LTrim(t);
    if (!t.empty() && NonZeroDigit(t[0])) {
      t = "#" + t;
      ask = true;
    }
  }
  button = 1;
  if (ask) {
    std::string answer = msg, line1 = "Then press <ENTER>.", line2 = "Input any message you want to accompany this ALERT.",
                line3, line4;
    int16_t kind = 2, code = 0;
    frame::ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code, button);
    if (answer == Chr(27)) answer = msg;
    alert = t + ":" + answer + kAlertMark;
  }
  note = alert + note;

  // The client's earlier slots that already carry an alert get the new one.
  const std::string& client = g.SlotText(day, row);
  // Slots match on their whole text, and the break ends the cursor day at the cursor row, so later
  // rows stay untouched. An empty alert removes the old one from these notes as well.
  for (int d = 1; d <= day; ++d) {
    for (int r = 0; r < m.SlotsPerDay && r < kGridRows; ++r) {
      if (d == day && r == row) break;
      if (g.SlotText(d, r) != client) continue;
      std::string& earlier = g.SlotNote(d, r);
      const int p = InStr(earlier, kAlertMark);
      if (p > 0) earlier = alert + AfterAlert(earlier, p);
    }
  }
}

void ShowAppointmentAlert(frame::FrameState& st, const frame::MainState& m, const MonthGrid& grid,
                          const clients::ClientList& clients, std::string& note) {
  const int day = m.CursorDay, row = m.CursorSlot;
  // The bounds are checked before the slot is read; outside the grid, visit 0 and the client
  // list's text are used instead.
  const bool inGrid = day >= 1 && day < kGridDays && row >= 0 && row < kGridRows;
  const int16_t visit = inGrid ? grid.SlotNums(day, row, kVisit) : int16_t{0};
  std::string client = inGrid ? RTrim(grid.SlotText(day, row)) : std::string();
  if (client.empty()) client = clients.combo->Text();
  CarryNoteWithAlert(st, note, visit, GridDateText(m, st.tables, day), client);
}

void CarryNoteWithAlert(frame::FrameState& st, std::string& note, int16_t visit, const std::string& dateText,
                        const std::string& client, bool showBox) {
  const std::string sep = EntryNoteSeparator();
  const bool silent = Left(note, 1) == "~";
  if (silent) note = Mid(note, 2);
  std::string head, tail;
  SplitEntryNote(note, head, tail);
  if (Len(tail) > 1) {
    // The search starts at 2 to pass over an opening chr(240). The tail is kept through the next
    // one, so chr(240) "EXAM" chr(240) "more" is cut to 6 characters; without a second mark the
    // whole tail is dropped.
    const int q = InStr(2, tail, Chr(240));
    tail = q > 0 ? Left(tail, q) : std::string();
  }
  note = head + sep + tail;
  const std::string first = Left(note, 1);
  // A note without an alert leaves here with its shortened tail, even if it came with "~"; only a
  // silent note that has an alert loses the tail below.
  if ((first != "\\" && first != "#") || InStr(note, kAlertMark) == 0) return;
  if (silent) {
    note = head + sep;
    return;
  }
  // The note is already rewritten here, so showBox and this setting hold back only the box.
  if (!showBox || base::UCase(st.settings.UserData[58]) == "Y") return;
  if (!AlertIsDue(st, note, dateText, visit)) return;

  std::string line2 = Left("ALERT: " + note, 77) + Chr(13);
  std::string line1 = "Visit #" + StrNum(visit) + " for `" + client + "' scheduled on " + dateText + "!" + Chr(13);
  std::string line3, line4, answer;
  int16_t kind = 1, code = 0, layout = 1;
  frame::ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code, layout);
}

void ListAlerts(frame::FrameState& st, const frame::MainState& m, const MonthGrid& g, clients::ClientList& clients,
                int16_t& command) {
  frame::CalendarView* view = m.View;
  // The first round fills the panel and asks; choosing to print posts the summary command and goes
  // round again, where the lines are collected afresh and printed.
  for (;;) {
    command = 706;
    const bool print = st.input.PendingCommand == frame::Code(frame::Command::kAlertSummary);
    clients.ClearSelection();
    if (view && !print) view->ClearAlertLines();

    struct Line {
      std::string text, client;
      bool due;
    };
    std::vector<Line> lines;
    std::map<std::string, bool> seen;  // client -> a due alert was found
    auto visitSlot = [&](int d, int r) {
      const std::string& text = g.SlotText(d, r);
      const std::string& note = g.SlotNote(d, r);
      const int p = InStr(note, kAlertMark);
      if (Len(text) <= 1 || p == 0) return;
      auto known = seen.find(text);
      if (known != seen.end() && known->second) return;
      std::string a = note;
      const int dot = InStr(a, Chr(250));
      // Only the text before chr(250) can make the alert due; the line itself is still built from
      // the full note.
      if (dot > 0) a = LTrim(Left(a, dot - 1));
      const std::string first = Left(a, 1);
      const int16_t visit = g.SlotNums(d, r, kVisit);
      const bool due = (first == "#" || first == "\\") && InStr(a, kAlertMark) > 0 && AlertIsDue(st, a, GridDateText(m, st.tables, d), visit);
      // A client is listed once: an alert that is not due only while no due one was met.
      if (known != seen.end() && !due) return;
      // A client first met as not due can still add a second line when a due alert turns up; the
      // output loop then drops the earlier line.
      seen[text] = due;
      int16_t month = 0, dayOfMonth = 0, year = 0;
      SlotDate(m, st.tables, d, month, dayOfMonth, year);
      std::string line = (due ? "***" : "   ") + RTrim(text) + " on " + StrNum(month) + "/" + StrNum(dayOfMonth) +
                         (print ? " is visit #" + StrNum(visit) + ": " : " is visit No." + StrNum(visit) + ": ALERT = ") +
                         Left(note, p - 1);
      lines.push_back({line, text, due});
    };
    // The window is clipped to the grid: from cursor day 20 it goes back to 6 and ahead to 34 at
    // most. The cursor day is visited twice, but its clients are in the map by then and add
    // nothing.
    const int last = std::min<int>(kGridDays - 1, m.CursorDay + 14);
    const int firstDay = std::max(1, m.CursorDay - 14);
    const int rows = std::min<int>(m.SlotsPerDay, kGridRows);
    // Looking ahead first means that, of several alerts of the same kind, a client is listed with
    // the one on the nearest coming day.
    for (int d = std::max<int>(1, m.CursorDay); d <= last; ++d)
      for (int r = rows - 1; r >= 0; --r) visitSlot(d, r);
    for (int d = std::min<int>(kGridDays - 1, m.CursorDay); d >= firstDay; --d)
      for (int r = rows - 1; r >= 0; --r) visitSlot(d, r);

    size_t n = 0;
    for (const Line& l : lines) {
      if (l.due != seen[l.client]) continue;  // an unmarked line of a client found due later
      clients.PutSelectedAt(n, l.text);
      ++n;
      if (print) {
        std::string out = l.text + st.tables.CrText;
        frame::PrintCodedText(st, out);
      } else if (view) {
        view->AddAlertLine(l.text, l.due);
      }
    }
    if (print) {
      std::string page = Chr(12);
      frame::PrintCodedText(st, page);
      return;
    }

    st.dialog.SetButtons({"PRINT summary", "Continue without printing summary"});
    std::string line1 = seen.empty() ? "There are no Alerts set."
                                     : "Above are listed all ALERTS currently set.  Those requiring immediate action "
                                       "are displayed in red and preceded by '***'";
    std::string line2, line3, line4, answer;
    int16_t kind = 1, code = 0, layout = 220;
    // The old placement is saved and put back so that the low position holds for this box alone.
    const bool keptLow = st.dialog.NextBoxLow();
    st.dialog.PlaceNextBoxLow();  // the box stands at the bottom, below the list
    frame::ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code, layout);
    st.dialog.PlaceNextBoxLow(keptLow);
    if (answer != "P" && answer != "p" && answer != "1") return;
    std::string printCommand = "*";
    int16_t printCode = 31001;
    frame::EnsurePrinterReady(st, printCommand, printCode);
    if (st.tables.PrinterAnswer() == "N" || printCommand == base::Chr(27)) return;
    st.input.PostCommand(frame::Command::kAlertSummary);
  }
}

}  // namespace calendar_data
