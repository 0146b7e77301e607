#include "printing/printed_calendar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/slot_times.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_grid.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"

namespace printing {

using namespace base;

namespace {

// The print engine begins a new page after its 57th row (counted from the top margin's
// rows); a sheet of more lines would spill its last ones onto a page of their own.
constexpr int kSheetLines = 55;
// Columns are tenths of an inch (the 12-point base font); a tenth of an inch in twips.
constexpr int kColumnTwips = 144;
const char kPartSeparator = '\xf0';

int Whole(double x) { return static_cast<int>(std::floor(x)); }
std::string TabTo(int column) { return "[Tab(" + StrNum(column) + ");"; }

// Asks one set-up question with a typed answer; false when the user cancelled.
bool AskSetUp(frame::FrameState& st, const std::string& question, std::string& answer) {
  std::string l1, l2, l3, l4 = question;
  int16_t kind = 2, code = 6, layout = 1;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  return !(answer == "\x1b" && code == 1);
}

// The measures of a day page, in columns and lines.
struct PageMeasures {
  int W0 = 0, H = 0, I = 0, L = 0, P = 0, M = 0, W = 0, T = 0;
};

class CalendarPrint {
 public:
  CalendarPrint(const PrintParts& parts, const calendar_data::MonthGrid& grid, const PageMeasures& pm)
      : parts_(parts), tables_(parts.frame.tables), grid_(grid), pm_(pm) {}

  void Sheet(int a, int b) {
    const int M = pm_.M, W = pm_.W;
    const std::string& cr = tables_.CrText;
    if (Val(parts_.frame.settings.UserData[20]) == 0) {
      std::string rule;
      for (int k = 1; k <= M + W; ++k) rule += TabTo(k) + "_";
      Send(rule + cr);
    }
    std::string head = Space(pm_.P) + DateHead(a) + TabTo(M) + "| ";
    if (b != 0) head += Space(pm_.I) + DateHead(b);
    Send(head + TabTo(M + W) + "|");
    const std::string border = TabTo(M) + "|" + TabTo(M + W) + "|" + cr;
    for (int k = 0; k < 3; ++k) Send(border);
    for (int r = 0; r < parts_.main.SlotsPerDay; ++r) {
      std::string line = Space(pm_.P) + Left(SlotLine(a, r), M - 1 - pm_.P) + TabTo(M) + "|";
      if (b != 0) {
        line += TabTo(M + 1);
        if (W > 0) line += Space(pm_.I) + Left(SlotLine(b, r), W - 1 - pm_.I);
      }
      Send(line + TabTo(M + W) + "|" + cr);
    }
    // The rule on top, the head, three borders, the slots and the bottom line are the sheet's
    // other lines; the borders below the slots fill it to its height, within one page.
    const int ruleLines = Val(parts_.frame.settings.UserData[20]) == 0 ? 1 : 0;
    const int lastBorder = std::min(pm_.H - pm_.T, kSheetLines - 2 - ruleLines);
    for (int k = parts_.main.SlotsPerDay + 4; k <= lastBorder; ++k) Send(border);
    std::string bottom;
    for (int k = 1; k <= M + W - 1; ++k) bottom += TabTo(k) + "_";
    Send(bottom + TabTo(M + W) + "|" + cr);
    Send(parts_.print.FormFeed);
  }

 private:
  PrintParts parts_;
  const base::TextTables& tables_;
  const calendar_data::MonthGrid& grid_;
  const PageMeasures& pm_;

  void Send(const std::string& text) { PrintCodedText(parts_, text); }
  int ShownDays() const { return tables_.MonthDays[static_cast<size_t>(std::clamp<int>(parts_.main.ShownMonth, 0, 13))]; }

  // " 5 JAN/04   Mon": day of month, month, year and weekday of a grid day.
  std::string DateHead(int d) const {
    if (d == 0) return "";
    int day = d, month = parts_.main.ShownMonth, year = parts_.main.ShownYear;
    if (d > ShownDays()) {
      day = d - ShownDays();
      month = parts_.main.NextMonth;
      year = parts_.main.NextMonthYear;
    }
    const int weekday = static_cast<int>(Mod(d - parts_.main.WeekStartDay - grid_.GridDayOffset + 21, 7));
    const std::string& abbr = tables_.MonthAbbr[static_cast<size_t>(std::clamp(month, 0, 12))];
    const std::string& weekdayHead = tables_.WeekdayHeads[static_cast<size_t>(std::clamp(weekday + 1, 0, 7))];
    return StrNum(day) + " " + abbr + "/" + Right(std::to_string(year), 2) + "   " + weekdayHead;
  }

  // Time, entry text (or "Vacation") and this visit's note of one slot.
  std::string SlotLine(int d, int r) const {
    const calendar_data::MonthGrid& g = grid_;
    int16_t t = g.SlotNums(d, r, calendar_data::kTime);
    std::string time = t != 0 ? calendar_data::HhmmToTimeText(t) : parts_.main.SlotTimeText[static_cast<size_t>(r)];
    if (Right(time, 2) == "pm") time = Left(time, Len(time) - 2);
    if (Val(time) > 12) {
      const int colon = InStr(time, ":");
      time = StrNumNoBlank(std::floor(Val(time)) - 12) + (colon > 0 ? Mid(time, colon) : std::string());
    }
    std::string head, note;
    calendar_data::SplitEntryNote(g.SlotNote(d, r), head, note);
    const std::string sep = calendar_data::EntryNoteSeparator();
    if (Right(note, Len(sep)) == sep) note = Left(note, Len(note) - Len(sep));
    if (!note.empty() && note[0] == kPartSeparator) {
      const size_t second = note.find(kPartSeparator, 1);
      if (second != std::string::npos) note = note.substr(second + 1);
    }
    if (g.SlotNums(d, r, calendar_data::kStatus) >= 1000) return time + " Vacation " + note;
    return time + " " + RTrim(g.SlotText(d, r)) + " " + note;
  }
};

// Whether a day holds an appointment worth a page: an entry that does not end in ">".
bool DayHasAppointments(const frame::MainState& main, const calendar_data::MonthGrid& grid, int d) {
  for (int r = 0; r < main.SlotsPerDay && r < calendar_data::kGridRows; ++r) {
    const std::string& text = grid.SlotText(d, r);
    if (text == grid.EmptySlotText) continue;
    const std::string trimmed = RTrim(text);
    if (!trimmed.empty() && trimmed.back() != '>') return true;
  }
  return false;
}

}  // namespace

void PrintCalendar(const PrintParts& parts, const calendar_data::MonthGrid& grid, int16_t& firstDay, int16_t& lastDay,
                   std::string& answer) {
  frame::FrameState& st = parts.frame;
  frame::Settings& settings = st.settings;
  const std::vector<std::string>& u = settings.UserData;
  settings.UpperCaseLine(17);
  const std::string& size = u[17];
  int s = InStr(size, "X");
  if (s == 0) s = InStr(size, ",");
  PageMeasures pm;
  if (s > 0) {
    pm.W0 = Whole(Val(Left(size, s - 1)) * 10);
    pm.H = Whole(Val(Mid(size, s + 1, 80)) * 6 + 0.0001);
  } else {
    // An old line holding the height only: the width comes from the statement page.
    pm.W0 = Whole(Val(u[19]) * 10);
    pm.H = Whole(Val(size) * 6 + 0.0001);
    settings.PutLine(17, u[19] + "X" + size);
    settings.PutLine(19, "8.5 X 11");
    st.settings.MarkChanged();
  }
  if (pm.W0 == 0) {
    answer.clear();
    if (!AskSetUp(st, "How wide do you want the calander page to be? (in inches)", answer)) return;
    if (Val(answer) < 1) answer = "3";
    settings.PutLine(17, answer + "X" + size);
    pm.W0 = Whole(Val(answer) * 10);
    st.settings.MarkChanged();
  }
  if (u[18].empty()) {
    answer = ".25";
    if (!AskSetUp(st, "What is the minimum left margin that your printer can print? (in inches)", answer)) return;
    if (answer.empty()) answer = "0";
    settings.PutLine(18, answer);
    st.settings.MarkChanged();
  }

  pm.I = pm.W0 >= 35 ? 10 : 0;
  pm.L = std::max(1, Whole(Val(u[18]) * 10));
  pm.P = pm.L <= pm.I ? pm.I - pm.L : 0;
  pm.L = std::min(pm.L, pm.W0 - 10);
  pm.M = pm.W0 - pm.L;
  const bool twoUp = pm.W0 <= 42;
  if (twoUp) {
    pm.W = pm.W0;
  } else {
    pm.W = 0;
    pm.I = 0;
  }
  pm.T = Whole(Val(u[20]) * 6 + 0.21);
  // A page as wide as the paper reaches past the printer's right edge, where its border
  // would be lost: the sheet keeps to the columns the printer can reach.
  if (platform::PrinterDevice* dev = CommandPrinter(parts.print); dev != nullptr && dev->PageWidth() > 0) {
    const int reach = dev->PageWidth() / kColumnTwips;
    if (pm.M + pm.W > reach) {
      if (pm.W > 0) pm.W = std::max(0, reach - pm.M);
      if (pm.W == 0) pm.M = std::max(10, reach);
    }
  }

  // Only days of the loaded months can be printed.
  const int shownDays = st.tables.MonthDays[static_cast<size_t>(std::clamp<int>(parts.main.ShownMonth, 0, 13))];
  const int nextDays = st.tables.MonthDays[static_cast<size_t>(std::clamp<int>(parts.main.NextMonth, 0, 13))];
  const int lastLoaded = std::min(calendar_data::kGridDays - 1, shownDays + nextDays);
  const int from = std::max<int>(1, firstDay), to = std::min<int>(lastLoaded, lastDay);
  std::vector<int> days;
  for (int d = from; d <= to; ++d)
    if (DayHasAppointments(parts.main, grid, d)) days.push_back(d);
  if (days.empty()) {
    st.screen->MessageBox("no appointments!", frame::kShortTitle, static_cast<int>(frame::kMbOk) | frame::kMbIconExclamation);
    return;
  }

  CalendarPrint print(parts, grid, pm);
  const int n = static_cast<int>(days.size());
  if (twoUp) {
    // Booklet order: sheet i carries days i and N + 1 - i, N being n made even.
    const int N = n + (n % 2);
    for (int i = 1; i <= N / 2; ++i) {
      const int a = days[static_cast<size_t>(i - 1)];
      const int j = N + 1 - i;
      const int b = j <= n && j != i ? days[static_cast<size_t>(j - 1)] : 0;
      firstDay = static_cast<int16_t>(a);
      lastDay = static_cast<int16_t>(b);
      print.Sheet(a, b);
    }
  } else {
    for (int d : days) {
      firstDay = static_cast<int16_t>(d);
      lastDay = 0;
      print.Sheet(d, 0);
    }
  }
}

}  // namespace printing
