/*
 * Carries out one numbered operation on the appointment under the calendar cursor: describing it
 * on the prompt line, asking for a typed answer, paging to its fee, totalling a month or week, or
 * lifting it into a move buffer. EditAppointment refuses nested calls, then passes the block to an
 * EngineCall, which dispatches on the number. The describing operations build a line from grid,
 * client list and note, show it, and then bring the linked handheld image entry into step. Cursor,
 * CurrentCode and engine fields in AppState serve as working storage, so code that borrows them
 * has to put back what it still needs.
 */
#include "calendar_data/edit_appointment.h"

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/cell_procedure.h"
#include "clients/find_client.h"
#include "frame/dialog_box.h"
#include "frame/not_available.h"
#include "frame/screen.h"
#include "handheld_merge/calendar_merge_least.h"
#include "intake_fees/fee_state.h"
#include "main_window/time_slots.h"
#include "statements/process_client_data_least.h"

namespace calendar_data {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::UCase;

namespace {

const char* const kTitle = "Practice KEVRA";
constexpr int kQuestionIcon = 32;
constexpr int kShownChars = 158;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty search text has no defined match, so the text comes back unchanged.
  if (from.empty()) return text;
  return base::Replace(text, from, to);
}

// Month, day of month and four-digit year of a grid day index.
void DateOfDay(const AppState& st, int dayIndex, int& month, int& day, int& year) {
  const auto& m = st.main;
  // MonthDays is indexed by month number from 1; a ShownMonth outside 1 to 12 counts as 31 days
  // instead of reading past the table.
  const int shownDays = m.ShownMonth >= 1 && m.ShownMonth <= 12 ? st.tables.MonthDays[static_cast<size_t>(m.ShownMonth)] : 31;
  month = m.ShownMonth;
  year = m.ShownYear;
  day = dayIndex;
  // The grid numbers two months in one run. With a 30-day month shown, index 33 is day 3 of the
  // next month; after December, 12 % 12 + 1 gives January and the year goes up by one.
  if (day > shownDays) {
    day -= shownDays;
    month = m.ShownMonth % 12 + 1;
    if (month == 1) ++year;
  }
}

// One call of the engine: the working values its subroutines share.
class EngineCall {
 public:
  EngineCall(AppState& st, AppointmentEditBlock& b) : st_(st), b_(b), g_(st.grid), m_(st.main) {}

  // False when the call ended early (Operation keeps its value).
  bool Run(int16_t op) {
    // Kept for ShowInfoPage and BillableTotal, which behave differently by operation number.
    op_ = op;
    switch (op) {
      case 1:
        // The one operation that can return false, which makes EditAppointment leave EditOperation
        // set.
        return ShowSlotInfo();
      case 2:
        ShowTypedEntryInfo();
        return true;
      case 3:
        ShowInfoPage(false);
        return true;
      case 5:
      case 11:
        AskTypedAnswer(true);
        return true;
      case 7:
        LiftToBuffer(0);
        return true;
      case 8:
        LiftToBuffer(6);
        return true;
      case 16:
      case 17:
        BillableTotal();
        return true;
      case 4:
      case 6:
      case 9:
      case 10:
      case 12:
      case 13:
      case 14:
      case 15:
        frame::SayNotAvailable(st_, EditOperationName(op));
        return true;
      default:
        return true;
    }
  }

 private:
  // Has to hold before the grid is indexed with the cursor; day and slot are both checked against
  // the fixed grid size, not against the length of the shown month.
  bool InGrid() const {
    return m_.CursorDay >= 0 && m_.CursorDay < kGridDays && m_.CursorSlot >= 0 && m_.CursorSlot < kGridRows;
  }
  // A column outside 0 to 7 is read as column 1, so the offset table can be indexed with the
  // result.
  int Column() const { return m_.CursorColumn >= 0 && m_.CursorColumn <= 7 ? m_.CursorColumn : 1; }
  const std::string& NoteSepShown() const { return m_.NoteSepShown; }
  // Only the column is made valid here. The caller must have passed InGrid first, because
  // CursorSlot is used as it stands.
  int CellOffset() const {
    return m_.CellMinuteOffset[static_cast<size_t>(Column())][static_cast<size_t>(m_.CursorSlot)];
  }
  int RowStart(int row) const {
    return row >= 0 && row < static_cast<int>(m_.SlotStartTimes.size()) ? m_.SlotStartTimes[static_cast<size_t>(row)] : 0;
  }

  // --- The typed-answer dialog ---
  void AskTypedAnswer(bool resetWidth) {
    if (resetWidth) b_.AnswerCode = 0;
    // A reference, so the current text is offered as the preset and the answer then replaces it in
    // the shared state. BuildInfoLine fills the same field with the cell's procedure text.
    std::string& typed = m_.TypedSlotText;
    const frame::DialogReply r = frame::AskDialog(st_, b_.CellText, "", "", "", 12, typed, b_.AnswerCode, 1);
    const bool escaped = r.answer == base::Chr(27) || r.code == 27;
    typed = escaped ? std::string() : r.answer;
    b_.AnswerKey = escaped ? 27 : 13;
    // AnswerKey becomes the first byte of a typed answer, 13 for an empty one and 27 for Escape.
    // The cast to unsigned keeps characters above 127 from turning negative.
    if (!typed.empty()) b_.AnswerKey = static_cast<unsigned char>(typed[0]);
    // Integer division maps the two keys to a code: (13 - 13) / 13 is 0 for Enter, (27 - 13) / 13
    // is 1 for Escape. Other characters leave AnswerCode alone here.
    if (b_.AnswerKey == 13 || b_.AnswerKey == 27) b_.AnswerCode = static_cast<int16_t>((b_.AnswerKey - 13) / 13);
  }

  // --- The information line ---
  bool ShowSlotInfo() {
    auto& e = st_.appointmentEdit;
    // The suppression works once: the flag is cleared as it is honoured, so the next request shows
    // the line again.
    if (e.SlotInfoSuppressed == 1) {
      e.SlotInfoSuppressed = 0;
      return false;
    }
    matchCounter_ = 0;
    ShowBoth();
    return true;
  }
  void ShowTypedEntryInfo() {
    // Starting at -8 makes the first client match bring the counter to -7, the value at which
    // BuildInfoLine stops searching and may ask about an inactive account. A start at 0 only
    // counts upward and so does neither.
    matchCounter_ = -8;
    ShowBoth();
  }
  void ShowBoth() {
    b_.InfoLineIndex = 0;
    b_.InfoPageKept = 0;
    RefreshInfoLine();
  }
  void RefreshInfoLine() {
    // Column 0 has no appointment of its own, so the line is the row's time text, or empty for a
    // row outside the table.
    if (m_.CursorColumn == 0) {
      const int row = m_.CursorSlot;
      line_ = row >= 0 && row < static_cast<int>(m_.SlotTimeText.size()) ? m_.SlotTimeText[static_cast<size_t>(row)] : "";
    } else {
      BuildInfoLine();
    }
    std::string shown = ReplaceAll(line_, intake_fees::PartSeparator, m_.PartSepShown);
    shown = ReplaceAll(shown, EntryNoteSeparator(), NoteSepShown());
    // The text is cut before escaping, so that added escape characters neither use up the limit
    // nor get separated from their ampersand.
    st_.screen->SetPrompt(0, base::EscapeAmpersands(Left(shown, kShownChars)));
    HandheldConsistency();
  }

  void BuildInfoLine() {
    line_.clear();
    if (!InGrid()) return;
    const int day = m_.CursorDay, row = m_.CursorSlot;
    const std::string& text = g_.SlotText(day, row);
    std::string& currentCode = st_.clients.CurrentCode;
    if (text == g_.EmptySlotText) {
      int16_t t = static_cast<int16_t>(RowStart(row) + CellOffset());
      line_ = HhmmToTimeText(t) + "  No Appointment" + NoteSepShown();
    } else {
      int t = g_.SlotNums(day, row, kTime);
      // A stored time of 0 means none was recorded, so the time comes from the row and the cell's
      // minute offset. Adding hhmm numbers can push the minutes past 59: 1030 + 45 is 1075, and
      // adding 40 makes it 1115.
      if (t == 0) {
        t = RowStart(row) + CellOffset();
        if (t % 100 >= 60) t += 40;
      }
      // A value below 25 is a bare hour, so 9 becomes 900. The next step brings afternoon times to
      // the 12-hour clock: 1430 becomes 230, while 1245 stays.
      if (t < 25) t *= 100;
      if (t >= 1261) t -= 1200;
      int16_t shownTime = static_cast<int16_t>(t);
      const std::string timePart = HhmmToTimeText(shownTime);
      currentCode = base::RTrim(text);
      // A copy is needed because currentCode refers to the shared CurrentCode, which the loop
      // overwrites with a display name while later entries are still compared with the code.
      const std::string code = currentCode;
      int matched = 0;
      if (!code.empty() && code[0] != '.') {
        auto& l = st_.clients;
        // The client tables are used from index 1. Unless the counter stops at -7, the loop runs
        // to the end and the last matching entry supplies the name.
        for (int i = 1; i <= l.ListCount && i < static_cast<int>(l.ListFiles.size()); ++i) {
          if (code != l.ListFiles[static_cast<size_t>(i)]) continue;
          ++matchCounter_;
          matched = i;
          const std::string& entry = l.ListEntries[static_cast<size_t>(i)];
          const int comma = InStr(entry, ",");
          const std::string firsts = base::LTrim(comma > 0 ? Mid(entry, comma + 1) : std::string());
          std::string initials = Left(firsts, 1);
          const int amp = InStr(firsts, "&");
          const int nextComma = InStr(firsts, ",");
          // An ampersand counts only before the next comma. From "Smith, John & mary" the part
          // after the comma is "John & mary", and the result is "John & M"; without an ampersand
          // it would be just "J".
          if (amp > 0 && (nextComma == 0 || amp < nextComma)) {
            int at = amp + 1;
            if (Mid(firsts, at, 1) == " ") ++at;
            initials = Left(firsts, at - 1) + UCase(Mid(firsts, at, 1));
          }
          currentCode = l.ListLastNames[static_cast<size_t>(i)] + " " + initials;
          if (matchCounter_ == -7) break;
        }
      }
      if (matched > 0 && matchCounter_ == -7 && Right(st_.clients.ListEntries[static_cast<size_t>(matched)], 1) == "*")
        AskInactive(matched);
      line_ = timePart + NoteSepShown() + currentCode + NoteSepShown();
    }

    std::string procedureText;
    DescribeCellProcedure(st_, procedureText);
    m_.TypedSlotText = procedureText;
    line_ += procedureText + NoteSepShown();
    const int16_t status = g_.SlotNums(day, row, kStatus);
    line_ += StatusCodeWords(status);
    const int16_t visit = g_.SlotNums(day, row, kVisit);
    const bool dot = Left(text, 1) == ".";
    // The visit number needs both a visit and a procedure in the slot, and is left out for a text
    // starting with a dot under status 4.
    if (visit != 0 && g_.SlotNums(day, row, kProcedure) != 0 && !(status == 4 && dot))
      line_ += NoteSepShown() + (dot ? " #" : "visit #") + base::StrNum(visit);
    b_.CellText = g_.SlotNote(day, row);
    SplitEntryNote(b_.CellText, b_.EntryPart, b_.NotePart);
    // The search starts at position 2, so a separator at the very start of the note does not
    // count. When one is found later, only the text behind it is shown.
    const int block = InStr(2, b_.NotePart, intake_fees::PartSeparator);
    if (block > 0) b_.NotePart = Mid(b_.NotePart, block + Len(intake_fees::PartSeparator));
    line_ += NoteSepShown() + b_.EntryPart + NoteSepShown() + b_.NotePart;
  }

  void AskInactive(int i) {
    auto& l = st_.clients;
    int16_t which = 0;
    ClearCalendarPrompts(st_, which);
    st_.screen->Beep();
    const int answer = st_.screen->MessageBox(
        "The account status of " + st_.clients.CurrentCode + " is currently inactive. If you intended to select a " +
            st_.settings.ClientTerm + " who is currently inactive, do you want to change the account to ACTIVE?  (Y/N/CANC)",
        kTitle, frame::kMbYesNoCancel + kQuestionIcon);
    // Cancel is passed on as the escape character in CurrentCode, and the list entry keeps its
    // star. Answering No changes neither.
    if (answer == frame::kAnswerCancel) {
      st_.clients.CurrentCode = base::Chr(27);
      return;
    }
    if (answer != frame::kAnswerYes) return;
    std::string& entry = l.ListEntries[static_cast<size_t>(i)];
    // ListEntries is counted from 1 and the combo list from 0, so entry i belongs to combo item i
    // - 1.
    const size_t item = static_cast<size_t>(i - 1);
    // The trailing star marks an inactive account. Every trailing star goes, and for each one the
    // first star still in the combo text goes too, which keeps both lists in agreement.
    while (Right(entry, 1) == "*") {
      entry.pop_back();
      if (item < l.cboClients.size()) {
        std::string& combo = l.cboClients[item];
        const size_t star = combo.find('*');
        if (star != std::string::npos) combo.erase(star, 1);
      }
    }
  }

  // Brings the slot's handheld image entry in line with the slot while its line is shown.
  void HandheldConsistency() {
    if (!InGrid()) return;
    const int day = m_.CursorDay, row = m_.CursorSlot;
    const std::string& text = g_.SlotText(day, row);
    int16_t e = g_.SlotNums(day, row, kEntry);
    const int16_t sync = st_.sync.SyncMode;
    // Leaves alone slots with no text or one starting with ">", slots without a linked entry, and
    // status codes from 1000 on, which StatusCodeWords reads as vacation. Sync modes other than 1
    // and 2 do nothing.
    if (text.empty() || text[0] == '>' || e < 0 || g_.SlotNums(day, row, kStatus) >= 1000 || (sync != 1 && sync != 2))
      return;
    auto& image = st_.image;
    if (e >= static_cast<int>(image.HandheldText.size()) || e >= static_cast<int>(image.HandheldNums.size())) return;
    std::string note;
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    handheld_merge::BuildHandheldNote(st_, d, r, note);
    std::string imageText = image.HandheldText[static_cast<size_t>(e)][0];
    std::string dotTail;
    // A tail starting with ".." exists only on the image side, so it is set aside before comparing
    // and put back on a rewrite. Image "ABC..7" against slot "ABD" becomes "ABD..7".
    if (!imageText.empty() && imageText[0] != '.' && imageText[0] != '>' && InStr(imageText, "..") > 0) {
      const int at = InStr(imageText, "..");
      dotTail = Mid(imageText, at, 50);
      imageText = Left(imageText, at - 1);
    }
    const int16_t time = g_.SlotNums(day, row, kTime);
    auto& nums = image.HandheldNums[static_cast<size_t>(e)];
    auto& texts = image.HandheldText[static_cast<size_t>(e)];
    // Image text is compared in upper case, so a difference in case alone causes no rewrite. When
    // nothing differs, the datebook times are also left untouched.
    if (UCase(imageText) == text && note == texts[1] && time == nums[handheld_link::kImageTime]) return;
    if (UCase(imageText) != text) texts[0] = text + dotTail;
    texts[1] = note;
    nums[handheld_link::kImageTime] = time;
    int month = 0, dom = 0, year = 0;
    DateOfDay(st_, day, month, dom, year);
    DatebookTimes(month, dom, year, time, st_.appointmentEdit.DatebookFrom, st_.appointmentEdit.DatebookTo);
  }

  // --- Info pages and totals ---
  void ShowInfoPage(bool fromTotal) {
    int16_t& page = b_.InfoLineIndex;
    // Brings a single step beyond either end back into 0 to 2: -1 becomes 2 and 3 becomes 0. A
    // larger jump would not be fully wrapped.
    if (page < 0) page = static_cast<int16_t>(page + 3);
    if (page >= 3) page = static_cast<int16_t>(page - 3);
    std::string pageText = fromTotal ? line_ : std::string();
    unpriced_ = false;
    if (!InGrid()) return;
    std::string code = g_.SlotText(m_.CursorDay, m_.CursorSlot);
    // The client is looked up without a "/C" suffix in either case, so "ABC/C" searches for "ABC".
    const int cancel = InStr(UCase(code), "/C");
    if (cancel > 0) code = Left(code, cancel - 1);
    int16_t index = -1;
    clients::FindClient(st_, code, index, 1);
    const bool found = index >= 1;
    const bool group = Left(code, 3) == "GP:";
    if (page == 1 && found && !group) {
      auto& engine = st_.engine;
      engine.EngineMode = statements::kFeeQueryMode;
      st_.statement.EngineClientCode.clear();
      // Set only around the engine call and cleared straight after, so the flag does not carry
      // over into other work.
      st_.appointmentEdit.FeeAskDone = 1;
      statements::ProcessClientData(st_, engine.EngineMode);
      st_.appointmentEdit.FeeAskDone = 0;
      st_.FileError = 0;
      // Must be read before EngineMode is reset to 0, since -1 after the call is the sign that no
      // usable fee came back.
      const bool usable = engine.EngineMode != -1;
      engine.EngineMode = 0;
      const std::string fee = base::MoneyTwoDecimals(st_.statement.SlotFeeCents / 100.0, "$###.##");
      st_.statement.EngineNoteText = st_.record.ClientLines[38];
      // The line is rebuilt with the counter at 0, so the rebuild cannot reach -7 and raise the
      // inactive-account question; the previous count then returns.
      const int16_t kept = matchCounter_;
      matchCounter_ = 0;
      BuildInfoLine();
      matchCounter_ = kept;
      st_.statement.EngineNoteText.clear();
      if (usable) pageText = line_ + EntryNoteSeparator() + "FEE=" + fee;
      unpriced_ = !usable;
    } else if (page == 1 && !found && !group) {
      unpriced_ = true;
    }
    if (group && found) {
      const std::string& entry = st_.clients.ListEntries[static_cast<size_t>(index)];
      const int comma = InStr(entry, ",");
      // For a group the page shows the members: what follows the first comma of its list entry, up
      // to a backslash if there is one.
      std::string members = comma > 0 ? Mid(entry, comma + 1) : std::string();
      const int slash = InStr(members, "\\");
      if (slash > 0) members = Left(members, slash - 1);
      pageText = members;
      if (Len(pageText) < 130 && page == 1) page = 2;
    }
    if (page == 0) {
      b_.InfoPageKept = 0;
      RefreshInfoLine();
      if (op_ < 16) st_.screen->SetPrompt(0, base::EscapeAmpersands(Left(line_, 160)));
      return;
    }
    pageText = ReplaceAll(pageText, intake_fees::PartSeparator, m_.PartSepShown);
    pageText = ReplaceAll(pageText, EntryNoteSeparator(), NoteSepShown());
    // Operations from 16 on are totals that run through many slots, so their page texts are not
    // put on the prompt line.
    if (op_ < 16) st_.screen->SetPrompt(0, base::EscapeAmpersands(Right(pageText, kShownChars)));
  }

  void BillableTotal() {
    // ShowInfoPage works on the slot under the cursor, so the total moves the real cursor from
    // slot to slot. Page, cursor and client file are saved here and restored after the loop.
    const int16_t keptPage = b_.InfoLineIndex, keptDay = m_.CursorDay, keptSlot = m_.CursorSlot;
    const std::string keptFile = st_.clients.CurrentClientFile;
    double total = 0;
    const int shownDays = m_.ShownMonth >= 1 && m_.ShownMonth <= 12 ? st_.tables.MonthDays[static_cast<size_t>(m_.ShownMonth)] : 31;
    int month = m_.ShownMonth, offset = 0;
    // A cursor past the shown month selects the next one. With 30 days shown and 31 in the next
    // month, the month total runs over grid days 31 to 61.
    if (m_.CursorDay > shownDays) {
      month = m_.NextMonth;
      offset = shownDays;
    }
    const int monthDays = month >= 1 && month <= 12 ? st_.tables.MonthDays[static_cast<size_t>(month)] : 31;
    int first = 0, last = 0;
    if (op_ == 16) {
      first = offset + 1;
      last = offset + monthDays;
    } else {
      first = m_.WeekWork[1];
      // The offset is added only when the seventh entry is at least 7. For entries 5 to 11 and an
      // offset of 30, the week covers grid days 35 to 41.
      if (m_.WeekWork[7] >= 7) first += offset;
      last = first + 6;
    }
    std::string seen = ",", duplicates, unpriced;
    // The range is clipped to grid days from 1 up to the end of the grid, so a week that reaches
    // beyond either edge is counted only in part.
    for (int d = std::max(first, 1); d <= last && d < kGridDays; ++d) {
      for (int r = 0; r < m_.SlotsPerDay && r < kGridRows; ++r) {
        m_.CursorDay = static_cast<int16_t>(d);
        m_.CursorSlot = static_cast<int16_t>(r);
        // Set again for each slot, because ShowInfoPage can move the page on to 2 for a group.
        b_.InfoLineIndex = 1;
        // Cleared per slot; otherwise a slot that gets no fee would add the previous slot's amount
        // again.
        st_.statement.SlotFeeCents = 0;
        const std::string text = g_.SlotText(d, r);
        if (text.empty() || text[0] == '>' || text[0] == '.') continue;
        // The commas on both sides make this a whole-code match, so "ANN" is not found inside
        // "JOANN". A code met three times is listed twice.
        if (InStr(seen, "," + text + ",") > 0) duplicates += text + ",";
        seen += text + ",";
        ShowInfoPage(true);
        total += st_.statement.SlotFeeCents;
        // A slot the engine could not price is named, never silently counted as $0.
        if (unpriced_ && InStr("," + unpriced, "," + text + ",") == 0) unpriced += text + ",";
      }
    }
    st_.clients.CurrentClientFile = keptFile;
    // Fees are summed in cents and divided once at the end, so no rounding builds up from slot to
    // slot.
    const std::string totalText = base::MoneyTwoDecimals(total / 100.0, "$#####.##");
    std::string label;
    if (op_ == 16) {
      label = "Billable for the month of " + st_.tables.MonthAbbr[static_cast<size_t>(month >= 1 && month <= 12 ? month : 0)] +
              ": " + totalText;
    } else {
      label = "Billable for this week: " + totalText;
      if (!duplicates.empty()) label += "   Duplicate appts: " + duplicates;
    }
    if (!unpriced.empty()) label += "   Not priced: " + unpriced;
    st_.screen->SetPrompt(1, base::EscapeAmpersands(label));
    b_.InfoLineIndex = keptPage;
    m_.CursorDay = keptDay;
    m_.CursorSlot = keptSlot;
  }

  // --- Lifts and handheld writes ---
  // Lifts the cursor slot into the buffer at `base` (0 A, 6 B). False when the handheld
  // entry could not be reached: slot, image and buffer are then as they were.
  bool LiftToBuffer(int base) {
    if (!InGrid()) return false;
    const int day = m_.CursorDay, row = m_.CursorSlot;
    auto& move = st_.appointmentEdit;
    auto& image = st_.image;
    const int16_t sync = st_.sync.SyncMode;
    // With a sync mode on, the emptied slot keeps its time; otherwise the time is cleared with the
    // other numbers.
    const int16_t keptTime = sync >= 1 ? g_.SlotNums(day, row, kTime) : int16_t{0};
    const int16_t e = g_.SlotNums(day, row, kEntry);
    const bool linked = sync >= 1 && e >= 0;
    if (linked) {
      st_.FileError = 0;
      // Reachability is tested before the first write to slot, image or buffer, which is what lets
      // the early return leave them unchanged.
      const bool inImage = e < static_cast<int>(image.HandheldNums.size()) && e < static_cast<int>(image.HandheldText.size());
      // Handheld mode reaches the entry's datebook record by its position.
      if (!inImage || (sync == 1 && image.HandheldNums[static_cast<size_t>(e)][handheld_link::kImageRecord] < 0)) {
        st_.FileError = 0;
        return false;
      }
      image.HandheldText[static_cast<size_t>(e)][0] = ">";
      image.HandheldNums[static_cast<size_t>(e)][handheld_link::kImageKind] = 2;
      std::string head, tail;
      SplitEntryNote(g_.SlotNote(day, row), head, tail);
      // Records the lifted text in the note once: slot "ABC" gives ">deleted: ABC", and a tail
      // that already holds such a mark gets no second one. This has to come before the slot text
      // is emptied and the note copied to the buffer.
      const std::string history = InStr(tail, ">deleted: ") > 0 ? std::string() : ">deleted: " + g_.SlotText(day, row);
      g_.SlotNote(day, row) = head + " " + base::Chr(250) + " " + history + tail;
    }
    for (int f = 0; f <= 4; ++f) {
      // Numbers go to base + 0 to base + 5 and texts to base and base + 1, so buffers at 0 and 6
      // do not overlap.
      move.MoveSlotNums[static_cast<size_t>(base + f)] = g_.SlotNums(day, row, f);
      g_.SlotNums(day, row, f) = 0;
    }
    // Written after the loop so that the loop's zeroing cannot undo it.
    g_.SlotNums(day, row, kTime) = keptTime;
    move.MoveSlotNums[static_cast<size_t>(base + 5)] = e;
    // A negative entry number means the slot has no handheld entry; the link itself now lives only
    // in the buffer.
    g_.SlotNums(day, row, kEntry) = -1;
    // The parameter named base does not hide the namespace here, because a name before :: is
    // looked up only among namespaces and types.
    move.MoveSlotTexts[static_cast<size_t>(base)] = base::RTrim(g_.SlotText(day, row));
    move.MoveSlotTexts[static_cast<size_t>(base + 1)] = g_.SlotNote(day, row);
    g_.SlotText(day, row) = g_.EmptySlotText;
    g_.SlotNote(day, row).clear();
    if (linked) {
      auto& nums = image.HandheldNums;
      auto& entry = nums[static_cast<size_t>(e)];
      // Takes the entry out of a doubly linked chain by joining its neighbours. In the chain 4, 7,
      // 9, lifting 7 sets the next of 4 to 9 and the previous of 9 to 4. A negative or
      // out-of-range link has no neighbour to update.
      const int16_t prev = entry[handheld_link::kImagePrev], next = entry[handheld_link::kImageNext];
      if (prev >= 0 && prev < static_cast<int>(nums.size())) nums[static_cast<size_t>(prev)][handheld_link::kImageNext] = next;
      if (next >= 0 && next < static_cast<int>(nums.size())) nums[static_cast<size_t>(next)][handheld_link::kImagePrev] = prev;
      entry[handheld_link::kImagePrev] = -3;
      entry[handheld_link::kImageNext] = -3;
      entry[handheld_link::kImageKind] = 4;
    }
    return true;
  }

  AppState& st_;
  AppointmentEditBlock& b_;
  MonthGrid& g_;
  main_window::MainState& m_;
  int16_t op_ = 0;
  std::string line_;
  int16_t matchCounter_ = 0;
  // Set by ShowInfoPage for the slot just handled and read by BillableTotal right after, so it
  // must be reset on each call.
  bool unpriced_ = false;
};

// Marks the engine busy for one call or placement.
struct BusyMark {
  // The destructor clears the flag on every way out of the scope, an exception included, so a
  // failed call cannot leave the editor locked.
  explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyMark() { flag_ = false; }
  bool& flag_;
};

}  // namespace

// Turns a status number into words by peeling off its layers: 1006 gives " Vacation  Weekly", 16
// gives "No conflict. Weekly" and 26 gives "2 times Weekly". The recursive calls pass a single
// digit, so they go only one level deep. A code with no wording, such as 0, adds nothing.
std::string StatusCodeWords(int code) {
  std::string words;
  if (code >= 1000) {
    words += " Vacation  ";
    code -= 1000;
  }
  while (code > 99) code /= 10;
  // A negative code is worded like 4, as "Temporary".
  if (code < 0) code = 4;
  switch (code) {
    case 1:
    case 3:
    case 13:
      return words + "Perm. Canc.";
    case 2:
    case 12:
      return words + "Perm. moved";
    case 4:
    case 7:
      return words + "Temporary";
    case 5:
      return words + "Biweekly";
    case 6:
      return words + "Weekly";
    default:
      break;
  }
  // Codes 12 and 13 are missing from this test because the switch has already given them their own
  // wording.
  if (code == 10 || code == 11 || (code >= 14 && code <= 19)) return words + "No conflict. " + StatusCodeWords(code - 10);
  if (code >= 20) return words + std::to_string(code / 10) + " times " + StatusCodeWords(code % 10);
  return words;
}

// Writes the start and the end one hour later as datebook stamps. For 31 March 2024 at 2330 they
// are "03/31/24 11:30:00 PM" and "04/01/24 12:30:00 AM".
void DatebookTimes(int month, int day, int year, int t, std::string& from, std::string& to) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto monthLength = [&](int mo, int y) {
    if (mo == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return mo >= 1 && mo <= 12 ? days[mo - 1] : 31;
  };
  auto nextDay = [&](int& mo, int& d, int& y) {
    if (++d > monthLength(mo, y)) {
      d = 1;
      if (++mo > 12) {
        mo = 1;
        ++y;
      }
    }
  };
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  auto stamp = [&](int mo, int d, int y, int hour, int minute) {
    // Hours 0 and 12 both show as 12; the AM or PM behind them tells them apart.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return two(mo) + "/" + two(d) + "/" + two(y % 100) + " " + std::to_string(h12) + ":" + two(minute) + ":00 " +
           (hour < 12 ? "AM" : "PM");
  };
  int mo = month, d = day, y = year;
  int hour = t / 100;
  const int minute = t % 100;
  // Times from 2400 on are the small hours of the next day.
  while (hour >= 24) {
    hour -= 24;
    nextDay(mo, d, y);
  }
  // The start must be stamped before the end is worked out, because nextDay changes the same
  // month, day and year variables.
  from = stamp(mo, d, y, hour, minute);
  int toHour = hour + 1;
  if (toHour >= 24) {
    toHour -= 24;
    nextDay(mo, d, y);
  }
  to = stamp(mo, d, y, toHour, minute);
}

std::string EditOperationName(int16_t operation) {
  switch (static_cast<EditOp>(operation)) {
    case EditOp::kSlotInfo:
    case EditOp::kSlotInfoTyped:
      return "The slot information";
    case EditOp::kInfoLine:
      return "The info line and fee of an appointment";
    case EditOp::kChange:
      return "Changing an appointment";
    case EditOp::kMove:
      return "Moving or rescheduling an appointment";
    case EditOp::kMoveDone:
      return "Completing a move";
    case EditOp::kFutureReport:
      return "The report of future appointments";
    case EditOp::kCancelSkip:
      return "Cancelling or skipping an appointment";
    case EditOp::kApptMenu:
      return "The Appt. menu";
    case EditOp::kNoShowCharge:
      return "A no show with charge";
    case EditOp::kPermanentCancel:
      return "A permanent cancel";
    case EditOp::kMonthBilling:
      return "The month's billing total";
    case EditOp::kWeekBilling:
      return "The week's billing total";
    default:
      break;
  }
  return "This appointment operation";
}

void EditAppointment(AppState& st, AppointmentEditBlock& block) {
  auto& edit = st.appointmentEdit;
  // A drop can start a call while another one waits in a dialog: both would share the
  // block and the grid, so the second is refused.
  if (edit.EditorBusy) {
    // The refused call leaves its EditOperation as it was, and returns before BusyMark exists; a
    // mark made earlier would clear the running call's flag on the way out.
    st.screen->Beep();
    return;
  }
  BusyMark busy(edit.EditorBusy);
  // 0 stands for a change. Since a finished call leaves 0 behind, the caller has to set the number
  // again before asking for anything else.
  if (block.EditOperation == 0) block.EditOperation = static_cast<int16_t>(EditOp::kChange);
  EngineCall call(st, block);
  if (call.Run(block.EditOperation)) block.EditOperation = 0;
}

}  // namespace calendar_data
