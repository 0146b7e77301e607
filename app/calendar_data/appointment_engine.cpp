/*
 * Carries out one calendar operation on the slot under the cursor: EditAppointment turns away a
 * nested call, builds an EngineCall, and Run picks the step by operation number. BuildInfoLine
 * composes the slot's line, which RefreshInfoLine displays and which the fee page and the billing
 * total build again. LiftToBuffer empties a slot into the shared move buffer and PlaceFromBuffer
 * fills a slot from buffer A; while a sync mode is on, both also work on the handheld image. The
 * steps take their position from the shared cursor, so a step that walks it over other slots has
 * to put it back.
 */
#include "calendar_data/appointment_engine.h"

#include <cmath>

#include "base/money.h"
#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/cell_procedure.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/entry_write_back.h"
#include "intake_fees/fee_state.h"
#include "calendar_data/time_slots.h"
#include "frame/client_engine.h"
#include "base/text_tables.h"
#include "statements/statement_state.h"

namespace calendar_data {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::UCase;

namespace {

// Texts are cut to this length before ampersands are escaped, so that the cut cannot fall inside
// an escape.
constexpr int kShownChars = 158;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  return base::Replace(text, from, to);
}

// Gives 0 for a month outside 1..12; DateOfDay and BillableTotal test for a positive length before
// they use it.
int DaysOf(const base::TextTables& tables, int month) {
  return month >= 1 && month <= 12 ? tables.MonthDays[static_cast<size_t>(month)] : 0;
}

constexpr int kFieldUser = 1, kFieldStatus = 3, kFieldFrom = 7, kFieldTo = 8, kFieldText = 9, kFieldNote = 11;

// The datebook's From and To of the information line's consistency step: as the handheld
// writer gives them, with the month zero-filled ("mm/dd/yy").
void ZeroFilledDatebookTimes(int month, int day, int year, int time, std::string& from, std::string& to) {
  handheld_merge::BuildDatebookTimes(month, day, year, time, from, to);
  if (!from.empty() && from[0] == ' ') from[0] = '0';
  if (!to.empty() && to[0] == ' ') to[0] = '0';
}

}  // namespace

// Keeps references to the block, the grid and the main state, so these must outlive the call
// object.
EngineCall::EngineCall(const EngineParts& parts, AppointmentEditBlock& block)
    : parts_(parts), b_(block), g_(parts.grid), m_(parts.main) {}

// Corrects by one round of three at most, so it needs a page of 0..2 and a step of -3..3. From
// page 2 a step of 1 gives 3 and wraps to 0; from page 0 a step of -1 wraps to 2, which returns
// true.
bool AppointmentEditBlock::StepInfoPage(int step) {
  InfoLineIndex = static_cast<int16_t>(InfoLineIndex + step);
  if (InfoLineIndex > 2) InfoLineIndex = static_cast<int16_t>(InfoLineIndex - 3);
  if (InfoLineIndex < 0) InfoLineIndex = static_cast<int16_t>(InfoLineIndex + 3);
  if (InfoLineIndex != 2) return false;
  InfoViewShown = 2;
  return true;
}

// Only a suppressed information line and a change menu that set callEnded_ return false. A number
// without a case does nothing and returns true, so EditAppointment still clears the operation.
bool EngineCall::Run(int16_t op) {
  op_ = op;
  switch (static_cast<EditOp>(op)) {
    case EditOp::kSlotInfo:
      return ShowSlotInfo();
    case EditOp::kSlotInfoTyped:
      ShowTypedEntryInfo();
      return true;
    case EditOp::kInfoLine:
      ShowInfoPage(false);
      return true;
    case EditOp::kTypedAnswer:
    case EditOp::kTypedAnswerToo:
      AskTypedAnswer(true);
      return true;
    case EditOp::kLiftA:
      LiftToBuffer(0);
      return true;
    case EditOp::kLiftB:
      LiftToBuffer(6);
      return true;
    case EditOp::kMonthBilling:
    case EditOp::kWeekBilling:
      BillableTotal();
      return true;
    case EditOp::kMove:
      PickUpForMove();
      return true;
    case EditOp::kMoveDone:
      DropAppointment();
      return true;
    case EditOp::kFutureReport:
      ReportFutureAppointments();
      return true;
    case EditOp::kCancelSkip:
      SkipWithoutCharge();
      return true;
    case EditOp::kApptMenu:
      CancelMenu();
      return true;
    case EditOp::kNoShowCharge:
      ChargedNoShow();
      return true;
    case EditOp::kPermanentCancel:
      CancelPermanently();
      return true;
    case EditOp::kChange:
      ChangeMenu();
      return !callEnded_;
  }
  return true;
}

// Day 0 is not a grid day, while rows count from 0; steps that index the grid by the cursor test
// this first.
bool EngineCall::InGrid() const {
  return m_.CursorDay >= 1 && m_.CursorDay < kGridDays && m_.CursorSlot >= 0 && m_.CursorSlot < kGridRows;
}

// A column outside 0..7 counts as 1, so that the result can index CellMinuteOffset; 0, the time
// column, passes through.
int EngineCall::Column() const { return m_.CursorColumn >= 0 && m_.CursorColumn <= 7 ? m_.CursorColumn : 1; }

// Times are hhmm numbers, 945 for 9:45; a row outside the table gives 0.
int EngineCall::RowStart(int row) const {
  return row >= 0 && row < static_cast<int>(m_.SlotStartTimes.size()) ? m_.SlotStartTimes[static_cast<size_t>(row)] : 0;
}

// Grid days count on past the end of the shown month. With a shown month of 30 days and the week
// in the next month, WeekStartDay 3 and column 2 give 3 + 2 + 30 - 1 = 34, the 4th of that next
// month. Each call also rewrites GridDayOffset.
int16_t EngineCall::DayOfColumn() {
  g_.GridDayOffset = static_cast<int16_t>(
      m_.NextMonth != 0 && m_.WeekMonth == m_.NextMonth ? DaysOf(parts_.frame.tables, m_.ShownMonth) : 0);
  return static_cast<int16_t>(m_.WeekStartDay + Column() + g_.GridDayOffset - 1);
}

// The way back from a grid day to a date, for the shown month and the one after it. With 30 shown
// days, day 34 becomes the 4th of the next month; after December 12 % 12 + 1 gives month 1 and the
// year goes up by one.
void EngineCall::DateOfDay(int dayIndex, int& month, int& day, int& year) const {
  const int shownDays = DaysOf(parts_.frame.tables, m_.ShownMonth);
  month = m_.ShownMonth;
  year = m_.ShownYear;
  day = dayIndex;
  if (shownDays > 0 && day > shownDays) {
    day -= shownDays;
    month = m_.ShownMonth % 12 + 1;
    if (month == 1) ++year;
  }
}

// --- The typed-answer dialog ---

bool EngineCall::AskTypedAnswer(bool resetWidth) {
  if (resetWidth) answerCode_ = 0;
  // A reference, not a copy: the test for an empty answer below must see the field as
  // PostTypedText left it.
  const std::string& typed = m_.TypedSlotText;
  const frame::DialogReply r = frame::AskDialog(parts_.frame, b_.CellText, "", "", "", 12, typed, answerCode_, 1);
  const bool escaped = r.answer == base::Chr(27) || r.code == 27;
  frame::PostTypedText(m_, escaped ? std::string() : r.answer);
  // Starts as Escape or Enter; the first character of a posted answer then replaces it, so 13 or
  // 27 afterwards means that no real answer came.
  answerKey_ = escaped ? 27 : 13;
  if (!typed.empty()) answerKey_ = static_cast<unsigned char>(typed[0]);
  // Integer division turns Enter into (13 - 13) / 13 = 0 and Escape into (27 - 13) / 13 = 1. For
  // any other answer this line leaves answerCode_ alone.
  if (answerKey_ == 13 || answerKey_ == 27) answerCode_ = static_cast<int16_t>((answerKey_ - 13) / 13);
  return answerKey_ != 13 && answerKey_ != 27;
}

// --- The information line ---

bool EngineCall::ShowSlotInfo() {
  auto& e = parts_.appointmentEdit;
  if (e.SlotInfoSuppressed == 1) {
    // The flag holds for one request only. Returning false makes EditAppointment leave
    // EditOperation as it is.
    e.SlotInfoSuppressed = 0;
    return false;
  }
  // Counting up from 0 never meets -7, so this request cannot open the inactive-account question.
  matchCounter_ = 0;
  b_.InfoLineIndex = 0;
  b_.InfoViewShown = 0;
  RefreshInfoLine();
  return true;
}

void EngineCall::ShowTypedEntryInfo() {
  // The first matching list entry raises the counter to -7, which ends the search in BuildInfoLine
  // there and allows the inactive-account question.
  matchCounter_ = -8;
  b_.InfoLineIndex = 0;
  b_.InfoViewShown = 0;
  RefreshInfoLine();
}

void EngineCall::RefreshInfoLine() {
  if (m_.CursorColumn == 0) {
    // Column 0 holds the times, so the line is just the row's time text.
    const int row = m_.CursorSlot;
    line_ = row >= 0 && row < static_cast<int>(m_.SlotTimeText.size()) ? m_.SlotTimeText[static_cast<size_t>(row)] : "";
  } else {
    BuildInfoLine();
  }
  // The separators are exchanged in a copy and before the cut, so that the length limit applies to
  // the text as displayed.
  std::string shown = ReplaceAll(line_, intake_fees::PartSeparator, m_.PartSepShown);
  shown = ReplaceAll(shown, EntryNoteSeparator(), m_.NoteSepShown);
  parts_.frame.screen->SetPrompt(0, base::EscapeAmpersands(Left(shown, kShownChars)));
  HandheldConsistency();
}

// Joins time, client, procedure, status words, visit number and note into line_. On the way it
// refills CellText, EntryPart and NotePart, posts the procedure text as typed text and resolves
// the client code, so a caller must not expect these to survive. Outside a total it also moves the
// cursor day to the day of the cursor column.
void EngineCall::BuildInfoLine() {
  line_.clear();
  if (m_.CursorSlot < 0 || m_.CursorSlot >= kGridRows) return;
  const std::string& sep = m_.NoteSepShown;
  // A reference, because the finished line has to show the code that the last ResolveCode below
  // left behind.
  const std::string& currentCode = parts_.clients.CurrentCode;
  const int row = m_.CursorSlot;
  if (!inTotal_ && !InGrid()) return;
  if (InGrid() && g_.SlotText(m_.CursorDay, row) == g_.EmptySlotText) {
    int16_t t = static_cast<int16_t>(RowStart(row) + m_.CellMinuteOffset[static_cast<size_t>(Column())][static_cast<size_t>(row)]);
    line_ = HhmmToTimeText(t) + "  No Appointment" + sep;
  } else {
    // The column names the day, except while a total walks the cursor over the days.
    if (!inTotal_) {
      const int16_t day = DayOfColumn();
      if (day < 1 || day >= kGridDays) return;
      m_.PlaceCursorOnDay(day);
    }
    const int day = m_.CursorDay;
    // A stored time of 0 means that the slot has no time of its own; it is then worked out from
    // the row start and the cell's minute offset.
    int t = g_.SlotNums(day, row, kTime);
    if (t == 0) {
      t = RowStart(row) + m_.CellMinuteOffset[static_cast<size_t>(Column())][static_cast<size_t>(row)];
      // Carries full hours in an hhmm number: 945 plus 20 minutes gives 965, and 965 + 40 = 1005.
      if (t % 100 >= 60) t += 40;
    }
    // A number below 25 is a bare hour: 9 becomes 900.
    if (t < 25) t *= 100;
    // Brings afternoon times to the 12-hour form: 1330 becomes 130, while 1259 stays.
    if (t >= 1261) t -= 1200;
    int16_t shownTime = static_cast<int16_t>(t);
    const std::string timePart = HhmmToTimeText(shownTime);
    parts_.clients.ResolveCode(base::RTrim(g_.SlotText(day, row)));
    // A copy, since the ResolveCode calls in the loop work on the same field that the search
    // started from.
    const std::string code = currentCode;
    int matched = 0;
    if (!code.empty() && code[0] != '.') {
      auto& l = parts_.clients;
      for (const int i : clients::EntriesWithFile(parts_.clients, code)) {
        ++matchCounter_;
        matched = i;
        const std::string& entry = l.ListEntries[static_cast<size_t>(i)];
        const int comma = InStr(entry, ",");
        const std::string firsts = base::LTrim(comma > 0 ? Mid(entry, comma + 1) : std::string());
        std::string initials = Left(firsts, 1);
        const int amp = InStr(firsts, "&");
        const int nextComma = InStr(firsts, ",");
        // For a couple the second first name is cut to its initial: "Ann & bob" has the ampersand
        // at 5 and the name at 7, which gives "Ann & B". Without an ampersand, or with one only
        // after a further comma, the first letter alone is used.
        if (amp > 0 && (nextComma == 0 || amp < nextComma)) {
          int at = amp + 1;
          if (Mid(firsts, at, 1) == " ") ++at;
          initials = Left(firsts, at - 1) + UCase(Mid(firsts, at, 1));
        }
        l.ResolveCode(l.ListLastNames[static_cast<size_t>(i)] + " " + initials);
        // After a typed entry the first match counts; otherwise the loop runs through and the last
        // match decides the client shown.
        if (matchCounter_ == -7) break;
      }
    }
    // A trailing "*" in the list entry marks an inactive account. The question comes only with the
    // counter at -7, so not while a line is merely redrawn, priced or totalled.
    if (matched > 0 && matchCounter_ == -7 && Right(parts_.clients.ListEntries[static_cast<size_t>(matched)], 1) == "*")
      AskInactive(matched);
    line_ = timePart + sep + currentCode + sep;
  }
  if (!InGrid()) return;
  const int day = m_.CursorDay;
  const std::string& text = g_.SlotText(day, row);
  std::string procedureText;
  DescribeCellProcedure(
      {parts_.main, parts_.grid, parts_.frame, parts_.record, parts_.fees, parts_.engineStatement, parts_.claimPrint},
      procedureText);
  frame::PostTypedText(m_, procedureText);
  line_ += procedureText + sep;
  const int16_t status = g_.SlotNums(day, row, kStatus);
  line_ += StatusCodeWords(status);
  const int16_t visit = g_.SlotNums(day, row, kVisit);
  const bool dot = Left(text, 1) == ".";
  // The number needs both a visit and a procedure. An entry that starts with a dot gets " #"
  // instead of "visit #", and none at all when its status is 4.
  if (visit != 0 && g_.SlotNums(day, row, kProcedure) != 0 && !(status == 4 && dot))
    line_ += sep + (dot ? " #" : "visit #") + base::StrNum(visit);
  b_.CellText = g_.SlotNote(day, row);
  SplitEntryNote(b_.CellText, b_.EntryPart, b_.NotePart);
  // The search begins at the second character, so a separator that opens the note part is passed
  // over. Everything through the next one, the procedure block, is dropped and the comment
  // remains.
  const int block = InStr(2, b_.NotePart, intake_fees::PartSeparator);
  if (block > 0) b_.NotePart = Mid(b_.NotePart, block + Len(intake_fees::PartSeparator));
  line_ += sep + b_.EntryPart + sep + b_.NotePart;
}

void EngineCall::AskInactive(int i) {
  auto& l = parts_.clients;
  int16_t which = 0;
  ClearCalendarPrompts(*parts_.frame.screen, which);
  parts_.frame.screen->Beep();
  const int answer = parts_.frame.screen->MessageBox(
      "The account status of " + l.CurrentCode + " is currently inactive. If you intended to select a " +
          parts_.frame.settings.ClientTerm +
          " who is currently inactive, do you want to change the account to ACTIVE?  (Y/N/CANC)",
      frame::kProgramTitle, int{frame::kMbYesNoCancel} + frame::kMbIconQuestion);
  // Cancel gives up the resolving, Yes reactivates entry i, and No goes on with the client as
  // resolved and still inactive.
  if (answer == frame::kAnswerCancel) {
    l.CancelResolving();
    return;
  }
  if (answer == frame::kAnswerYes) l.Reactivate(i);
}

// Positions the datebook form on entry e's record (handheld mode); FileError 1 when that
// cannot be done.
bool EngineCall::PositionDatebook(int16_t e) {
  auto& image = parts_.image;
  handheld_link::PilotData& pd = handheld_link::UsePilotData(parts_.forms, parts_.frame.settings);
  const bool known = e >= 0 && e < static_cast<int>(image.HandheldRecordPos.size());
  // An entry number outside the table gets -1, the same as an entry without a record, so one test
  // below covers both.
  const int32_t pos = known ? image.HandheldRecordPos[static_cast<size_t>(e)] : -1;
  if (!pd.Ready() || pos < 0 || !pd.Data1.SetAbsolutePosition(pos)) {
    parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
    return false;
  }
  return true;
}

// Brings the slot's handheld image entry and datebook record in line with the slot while
// its line is shown.
void EngineCall::HandheldConsistency() {
  if (!InGrid()) return;
  const int day = m_.CursorDay, row = m_.CursorSlot;
  const std::string text = g_.SlotText(day, row);
  int16_t e = g_.SlotNums(day, row, kEntry);
  const int16_t sync = parts_.sync.SyncMode;
  // Nothing to align for an empty slot, a text that starts with '>', a slot without an entry, a
  // vacation status (1000 and up) or a sync mode other than 1 and 2.
  if (text.empty() || text[0] == '>' || e < 0 || g_.SlotNums(day, row, kStatus) >= 1000 || (sync != 1 && sync != 2))
    return;
  auto& image = parts_.image;
  std::string note;
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
  handheld_merge::BuildHandheldNote(handheld_merge::WriteBackOf(parts_).Note(), d, r, note);
  const int16_t time = g_.SlotNums(day, row, kTime);
  bool positioned = false;
  const bool firstEntry = image.HandheldLastEntry < 0 && e == 0;
  if (firstEntry) {
    // The image holds nothing yet: the slot becomes its first entry.
    handheld_link::ImageNums nums{};
    // With no entry before it and the end of the list after it, the new entry forms the whole
    // chain.
    nums[handheld_link::kImagePrev] = handheld_link::kNoEntry;
    nums[handheld_link::kImageNext] = handheld_link::kEndOfList;
    int32_t pos = 1;
    if (sync == 1) {
      handheld_link::PilotData& pd = handheld_link::UsePilotData(parts_.forms, parts_.frame.settings);
      // Stays -1 unless the new record was committed; PositionDatebook later takes a negative
      // position as no record.
      pos = -1;
      if (pd.Ready() && pd.Data1.AddNew() &&
          handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync)) {
        pos = pd.Data1.AbsolutePosition();
        // The form already stands on the new record, so the positioning step further down is left
        // out.
        positioned = true;
      }
    }
    e = handheld_link::AddImageEntry(image, nums, text, note, pos);
    if (e < 0) return;
    handheld_link::MakeFront(image, e);
  }
  if (e >= static_cast<int>(image.HandheldText.size()) || e >= static_cast<int>(image.HandheldNums.size())) return;
  auto& nums = image.HandheldNums[static_cast<size_t>(e)];
  auto& texts = image.HandheldText[static_cast<size_t>(e)];
  std::string imageText = texts[0];
  std::string dotTail;
  // An image text may carry a tail from ".." on that the slot does not know. "AB..xy" splits into
  // "AB", which is compared with the slot, and "..xy", which is put back when the text is
  // rewritten.
  if (!imageText.empty() && imageText[0] != '.' && imageText[0] != '>' && InStr(imageText, "..") > 0) {
    const int at = InStr(imageText, "..");
    dotTail = Mid(imageText, at, 50);
    imageText = Left(imageText, at - 1);
  }
  // Stops when text, note and time all agree, so that merely showing a slot does not write its
  // record again. A first entry goes on regardless, because its datebook record has not been
  // filled yet.
  if (!firstEntry && UCase(imageText) == text && note == texts[1] && time == nums[handheld_link::kImageTime]) return;
  // If only the note or the time differs, the image text goes back with its own upper and lower
  // case and its tail.
  handheld_link::UpdateImageEntry(image, e, UCase(imageText) != text ? text + dotTail : texts[0], note, time);
  if (sync != 1) return;
  if (!positioned) {
    positioned = PositionDatebook(e);
    // A record that cannot be reached is not reported here: the error is cleared and the change to
    // the image stands.
    parts_.frame.ClearFileError();
    if (!positioned) return;
  }
  // The form made or positioned above.
  handheld_link::PilotData& pd = handheld_link::UsePilotData(parts_.forms, parts_.frame.settings);
  // texts refers into the image, so the form receives the texts as they are after
  // UpdateImageEntry.
  pd.SetChangedEntry(texts[0], texts[1], parts_.sync.HandheldUserFolder);
  auto& field = pd.field;
  int month = 0, dom = 0, year = 0;
  DateOfDay(day, month, dom, year);
  ZeroFilledDatebookTimes(month, dom, year, time, field[kFieldFrom], field[kFieldTo]);
  if (!handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync))
    parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
}

// --- Info pages and totals ---

void EngineCall::ShowInfoPage(bool fromTotal) {
  // A reference, so the wrap here and the jump to page 2 for a short group list stay in the block
  // for the next step of End or Home.
  int16_t& page = b_.InfoLineIndex;
  if (page < 0) page = static_cast<int16_t>(page + 3);
  if (page >= 3) page = static_cast<int16_t>(page - 3);
  std::string pageText = fromTotal ? line_ : std::string();
  unpriced_ = false;
  if (!InGrid()) return;
  std::string code = g_.SlotText(m_.CursorDay, m_.CursorSlot);
  // The client is looked up without a cancellation tail: "AB/C1" is searched as "AB".
  const int cancel = InStr(code, "/C");
  if (cancel > 0) code = Left(code, cancel - 1);
  int16_t index = -1;
  clients::FindClient(parts_.clients, *parts_.frame.screen, code, index, 1);
  const bool found = index >= 1;
  const bool group = Left(code, 3) == "GP:";
  if (page == 1 && found && !group) {
    auto& engine = parts_.engine;
    engine.EngineMode = frame::kFeeQueryMode;
    parts_.engineStatement.ForgetClient();
    // Keeps the fee query from asking the user for a missing fee; it is reset right after the run
    // so that later queries may ask again.
    parts_.appointmentEdit.FeeAskDone = 1;
    frame::RunClientEngine(parts_.frame, engine.EngineMode);
    parts_.appointmentEdit.FeeAskDone = 0;
    parts_.frame.ClearFileError();
    // The engine reports through the mode it was started with: -1 afterwards means that no usable
    // fee came back.
    const bool usable = engine.EngineMode != -1;
    const std::string fee = base::MoneyTwoDecimals(parts_.engineStatement.SlotFeeCents / 100.0, "$###.##");
    parts_.engineStatement.SetEngineNote(parts_.record.ClientLines[38]);
    // With the counter at 0 the rebuilt line cannot stop at the inactive-account question; the old
    // count is put back afterwards.
    const int16_t kept = matchCounter_;
    matchCounter_ = 0;
    BuildInfoLine();
    matchCounter_ = kept;
    parts_.engineStatement.ClearEngineNote();
    if (usable) pageText = line_ + EntryNoteSeparator() + "FEE=" + fee;
    // BillableTotal reads this to name the slot under "Not priced".
    unpriced_ = !usable;
  } else if (page == 1 && !found && !group) {
    unpriced_ = true;
  }
  if (group && found) {
    const std::string& entry = parts_.clients.ListEntries[static_cast<size_t>(index)];
    const int comma = InStr(entry, ",");
    // A group's list entry holds its members after the comma, up to a backslash if there is one.
    std::string members = comma > 0 ? Mid(entry, comma + 1) : std::string();
    const int slash = InStr(members, "\\");
    if (slash > 0) members = Left(members, slash - 1);
    pageText = members;
    // Under 130 characters the members fit on the line at once, so page 1 already counts as page 2
    // and the next step forward leads to page 0.
    if (Len(pageText) < 130 && page == 1) page = 2;
  }
  if (page == 0) {
    b_.InfoViewShown = 0;
    RefreshInfoLine();
    if (op_ < 16) parts_.frame.screen->SetPrompt(0, base::EscapeAmpersands(Left(line_, 160)));
    return;
  }
  pageText = ReplaceAll(pageText, intake_fees::PartSeparator, m_.PartSepShown);
  pageText = ReplaceAll(pageText, EntryNoteSeparator(), m_.NoteSepShown);
  // The billing operations 16 and 17 pass through here for slot after slot and must leave the
  // prompt line alone. The right end is kept, so that "FEE=" at the end of a long line stays
  // visible.
  if (op_ < 16) parts_.frame.screen->SetPrompt(0, base::EscapeAmpersands(Right(pageText, kShownChars)));
}

void EngineCall::BillableTotal() {
  // The walk below moves the cursor and the page and resolves other clients, so page, cursor and
  // client file are kept here and put back at the end.
  const int16_t keptPage = b_.InfoLineIndex, keptDay = m_.CursorDay, keptSlot = m_.CursorSlot;
  const std::string keptFile = parts_.clients.CurrentClientFile;
  double total = 0;
  const int shownDays = DaysOf(parts_.frame.tables, m_.ShownMonth);
  int month = m_.ShownMonth, offset = 0;
  // A cursor day past the shown month means that the next month is meant, whose days start after
  // offset.
  if (shownDays > 0 && m_.CursorDay > shownDays) {
    month = m_.NextMonth;
    offset = shownDays;
  }
  int first = 0, last = 0;
  if (op_ == static_cast<int16_t>(EditOp::kMonthBilling)) {
    // With 31 shown days and the cursor in a following month of 30, the total runs over grid days
    // 32 to 61.
    first = offset + 1;
    last = offset + DaysOf(parts_.frame.tables, month);
  } else {
    first = m_.WeekWork[1];
    // A last day of 7 or more means that the week lies in one month and shifts with it: days 5 to
    // 11 with offset 30 become 35 to 41. A week from the 28th to the 4th starts in the shown
    // month, so it stays at 28 and runs to 34.
    if (m_.WeekWork[7] >= 7) first += offset;
    last = first + 6;
  }
  std::string seen = ",", duplicates, unpriced;
  // Stops BuildInfoLine from moving the cursor to the day of the cursor column, which would price
  // the wrong slot.
  inTotal_ = true;
  for (int d = std::max(first, 1); d <= last && d < kGridDays; ++d) {
    for (int r = 0; r < m_.SlotsPerDay && r < kGridRows; ++r) {
      m_.PlaceCursor(d, r);
      // Set again for each slot, because ShowInfoPage may turn it to 2 for a group.
      b_.InfoLineIndex = 1;
      // Cleared first, so that a slot for which no fee query runs adds 0 and not the fee of the
      // slot before.
      parts_.engineStatement.ClearSlotFee();
      const std::string text = g_.SlotText(d, r);
      if (text.empty() || text[0] == '>' || text[0] == '.') continue;
      // Commas on both sides make this a match of whole codes: "AB" is not found in ",ABC,".
      if (InStr(seen, "," + text + ",") > 0) duplicates += text + ",";
      seen += text + ",";
      ShowInfoPage(true);
      // Each fee is a whole number of cents (the fee queries carry a small bias for their
      // own rounding); summed as they stand, the biases add up to a cent too many.
      total += std::round(parts_.engineStatement.SlotFeeCents);
      // A slot the engine could not price is named, never silently counted as $0.
      if (unpriced_ && InStr("," + unpriced, "," + text + ",") == 0) unpriced += text + ",";
    }
  }
  inTotal_ = false;
  parts_.clients.NameClientFile(keptFile);
  const std::string totalText = base::MoneyTwoDecimals(total / 100.0, "$#####.##");
  std::string label;
  if (op_ == static_cast<int16_t>(EditOp::kMonthBilling)) {
    label = "Billable for the month of " +
            parts_.frame.tables.MonthAbbr[static_cast<size_t>(month >= 1 && month <= 12 ? month : 0)] + ": " +
            totalText;
  } else {
    label = "Billable for this week: " + totalText;
    if (!duplicates.empty()) label += "   Duplicate appts: " + duplicates;
  }
  if (!unpriced.empty()) label += "   Not priced: " + unpriced;
  parts_.frame.screen->SetPrompt(1, base::EscapeAmpersands(label));
  b_.InfoLineIndex = keptPage;
  m_.PlaceCursor(keptDay, keptSlot);
}

// --- Lifts and handheld writes ---

// Takes e out of the image's date-ordered list; the month's chain head and the list's front
// move on to the next live entry, so that the list stays whole.
void EngineCall::UnlinkFromChain(int16_t e) { handheld_link::UnlinkDeadEntry(parts_.image, e); }

// Order matters: the checks and the record's positioning come before any change, then the handheld
// side is vacated, the slot goes into the buffer, and last the entry leaves the chain and its
// record is marked deleted. A commit that fails along the way only sets the file error; the lift
// still returns true.
bool EngineCall::LiftToBuffer(int base) {
  const int16_t dayOfColumn = DayOfColumn();
  if (dayOfColumn < 1 || dayOfColumn >= kGridDays || m_.CursorSlot < 0 || m_.CursorSlot >= kGridRows) return false;
  m_.PlaceCursorOnDay(dayOfColumn);
  const int day = m_.CursorDay, row = m_.CursorSlot;
  auto& move = parts_.appointmentEdit;
  auto& image = parts_.image;
  const int16_t sync = parts_.sync.SyncMode;
  // While a sync mode is on, the emptied slot keeps its time; without one it goes back to 0.
  const int16_t keptTime = sync >= 1 ? g_.SlotNums(day, row, kTime) : int16_t{0};
  const int16_t e = g_.SlotNums(day, row, kEntry);
  const bool linked = sync >= 1 && e >= 0 && e < static_cast<int>(image.HandheldNums.size()) &&
                      e < static_cast<int>(image.HandheldText.size());
  // An entry number that points outside the image stops the lift while slot, image and buffer are
  // still unchanged.
  if (sync >= 1 && e >= 0 && !linked) return false;
  if (linked) {
    parts_.frame.ClearFileError();
    // The record is reached first: a lift that cannot reach it changes nothing at all.
    if (sync == 1 && !PositionDatebook(e)) {
      parts_.frame.ClearFileError();
      return false;
    }
    handheld_link::VacateImageEntry(image, e);
    std::string head, tail;
    SplitEntryNote(g_.SlotNote(day, row), head, tail);
    // The client code is noted once: a note that already holds ">deleted: " keeps its earlier mark
    // and gets no second one.
    const std::string history = InStr(tail, ">deleted: ") > 0 ? std::string() : ">deleted: " + g_.SlotText(day, row);
    g_.SlotNote(day, row) = head + " " + base::Chr(250) + " " + history + tail;
    if (sync == 1) {
      handheld_link::UsePilotData(parts_.forms, parts_.frame.settings).SetEntryTexts(">", g_.SlotNote(day, row), "2");
      if (!handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync))
        parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
    }
  }
  for (int f = 0; f <= 4; ++f) {
    move.MoveSlotNums[static_cast<size_t>(base + f)] = g_.SlotNums(day, row, f);
    g_.SlotNums(day, row, f) = 0;
  }
  g_.SlotNums(day, row, kTime) = keptTime;
  // The entry number is handled apart from the zeroed fields, because 0 is a valid entry and -1
  // stands for none.
  move.MoveSlotNums[static_cast<size_t>(base + 5)] = e;
  g_.SlotNums(day, row, kEntry) = -1;
  move.MoveSlotTexts[static_cast<size_t>(base)] = base::RTrim(g_.SlotText(day, row));
  // Read after the history was added, so for a linked slot the buffer carries the ">deleted: "
  // mark along.
  move.MoveSlotTexts[static_cast<size_t>(base + 1)] = g_.SlotNote(day, row);
  g_.SlotText(day, row) = g_.EmptySlotText;
  g_.SlotNote(day, row).clear();
  if (linked) {
    UnlinkFromChain(e);
    const bool hasRecord = e < static_cast<int>(image.HandheldRecordPos.size()) && image.HandheldRecordPos[static_cast<size_t>(e)] >= 0;
    // The second write to the same record: the first stored ">" and the note, this one marks the
    // record deleted. An entry without a record position is left out.
    if (hasRecord && sync == 1 && PositionDatebook(e)) {
      handheld_link::UsePilotData(parts_.forms, parts_.frame.settings).MarkDeleted();
      if (!handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync))
        parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
    }
  }
  return true;
}

// Overwrites the target slot without looking at what it holds, so the caller has to settle that
// first. Buffer A is only read and keeps its contents.
void EngineCall::PlaceFromBuffer() {
  const int16_t dayOfColumn = DayOfColumn();
  if (dayOfColumn < 1 || dayOfColumn >= kGridDays || m_.CursorSlot < 0 || m_.CursorSlot >= kGridRows) return;
  m_.PlaceCursorOnDay(dayOfColumn);
  const int day = m_.CursorDay, row = m_.CursorSlot;
  const auto& move = parts_.appointmentEdit;
  for (int f = 0; f < kSlotFields; ++f) g_.SlotNums(day, row, f) = move.MoveSlotNums[static_cast<size_t>(f)];
  g_.SlotText(day, row) = move.MoveSlotTexts[0];
  g_.SlotNote(day, row) = move.MoveSlotTexts[1];
  if (parts_.sync.SyncMode != 1) return;
  const int16_t e = g_.SlotNums(day, row, kEntry);
  // An appointment that was lifted with a handheld entry keeps that entry and has it re-dated; one
  // without takes the start time of its new row.
  if (e >= 0) {
    RedateHandheldEntry(e);
    return;
  }
  g_.SlotNums(day, row, kTime) = static_cast<int16_t>(RowStart(row));
  int month = 0, dom = 0, year = 0;
  DateOfDay(day, month, dom, year);
  int16_t mo = static_cast<int16_t>(month), dd = static_cast<int16_t>(dom), yy = static_cast<int16_t>(year % 100);
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), entry = -1, head = -1,
          mode = handheld_merge::kSlotMode, found = -1;
  handheld_merge::ComputeHandheldEntryTime(parts_.image, parts_.grid, parts_.main, parts_.frame.tables, mo, dd, yy, d,
                                           r, entry, head, mode, found);
}

// Writes date and time to the image first and to the datebook last, and needs the cursor already
// on the target slot.
void EngineCall::RedateHandheldEntry(int16_t e) {
  auto& image = parts_.image;
  if (e < 0 || e >= static_cast<int>(image.HandheldNums.size()) || !InGrid()) return;
  const int day = m_.CursorDay, row = m_.CursorSlot;
  int month = 0, dom = 0, year = 0;
  DateOfDay(day, month, dom, year);
  year %= 100;
  auto& nums = image.HandheldNums[static_cast<size_t>(e)];
  const int16_t start = static_cast<int16_t>(RowStart(row));
  handheld_link::DateImageEntry(nums, month, dom, year, start);
  // Slot and image get the same start time, because WriteSlotToHandheld recognises a slot's entry
  // by comparing the two.
  g_.SlotNums(day, row, kTime) = start;
  handheld_link::MarkImageState(image, e, 2);
  int16_t mo = static_cast<int16_t>(month), dd = static_cast<int16_t>(dom), yy = static_cast<int16_t>(year);
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), entry = e, head = -1, mode = 0, neighbour = -1;
  handheld_merge::ComputeHandheldEntryTime(parts_.image, parts_.grid, parts_.main, parts_.frame.tables, mo, dd, yy, d,
                                           r, entry, head, mode, neighbour);
  const bool hasRecord = e < static_cast<int>(image.HandheldRecordPos.size()) && image.HandheldRecordPos[static_cast<size_t>(e)] >= 0;
  // Without a datebook record the change ends in the image.
  if (!hasRecord) return;
  std::string none;
  int16_t written = e, result = 0;
  handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts_), none, d, r, written, g_.LoadMode, result);
}

// Settles which entry the slot belongs to, then writes it. A slot marked linked is linked again
// with mode -3; an unmarked one whose own entry has the same date and time is only marked;
// otherwise an entry found for that time is adopted, or the slot is linked with mode -2 and no
// entry.
void EngineCall::WriteSlotToHandheld() {
  if (parts_.sync.SyncMode >= 1 && InGrid()) {
    auto& image = parts_.image;
    const int day = m_.CursorDay, row = m_.CursorSlot;
    int month = 0, dom = 0, year = 0;
    DateOfDay(day, month, dom, year);
    year %= 100;
    int16_t time = g_.SlotNums(day, row, kTime);
    if (time == 0) time = static_cast<int16_t>(RowStart(row));
    // The year is compared by its last two digits on both sides, so 2031 and 31 agree. A number
    // outside the image never matches.
    const auto sameDate = [&](int16_t x) {
      if (x < 0 || x >= static_cast<int>(image.HandheldNums.size())) return false;
      const auto& n = image.HandheldNums[static_cast<size_t>(x)];
      return n[handheld_link::kImageTime] == time && n[handheld_link::kImageDay] == dom &&
             n[handheld_link::kImageMonth] == month && n[handheld_link::kImageYear] % 100 == year;
    };
    int16_t entry = -1, linkMode = 0;
    if (g_.SlotNums(day, row, kLinked) != 0) {
      entry = g_.SlotNums(day, row, kEntry);
      linkMode = -3;
    } else {
      entry = g_.SlotNums(day, row, kEntry);
      if (entry >= 0 && sameDate(entry)) {
        g_.SlotNums(day, row, kLinked) = 1;
      } else {
        // The old number belongs to another date or to nothing, so it is dropped before the search
        // and cannot remain if the search finds no match.
        g_.SlotNums(day, row, kEntry) = -1;
        int16_t mo = static_cast<int16_t>(month), dd = static_cast<int16_t>(dom), yy = static_cast<int16_t>(year);
        int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), none = -1, head = -1,
                mode = handheld_merge::kSlotMode, found = -1;
        handheld_merge::ComputeHandheldEntryTime(parts_.image, parts_.grid, parts_.main, parts_.frame.tables, mo, dd,
                                                 yy, d, r, none, head, mode, found);
        if (found >= 0 && sameDate(found)) {
          g_.SlotNums(day, row, kLinked) = 1;
          g_.SlotNums(day, row, kEntry) = found;
          entry = found;
        } else {
          entry = -1;
          linkMode = -2;
        }
      }
    }
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    if (linkMode < 0) {
      int16_t mo = static_cast<int16_t>(month), dd = static_cast<int16_t>(dom), yy = static_cast<int16_t>(year), record = -1;
      handheld_merge::LinkSlotToHandheldEntry(handheld_merge::WriteBackOf(parts_), mo, dd, yy, d, r, entry, linkMode,
                                              record);
    }
    std::string none;
    int16_t result = -2;
    handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts_), none, d, r, entry, g_.LoadMode, result);
    // Takes over an entry number that came back from the linking or writing, unless the slot
    // already has one.
    if (entry >= 0 && g_.SlotNums(day, row, kEntry) < 0) g_.SlotNums(day, row, kEntry) = entry;
  }
  // Runs with or without a sync mode, since the cell has to be redrawn either way.
  int16_t column = static_cast<int16_t>(Column());
  calendar_data::SyncSelectedAppointment(parts_.frame, m_, g_, parts_.clients, column);
}

namespace {

// Marks the engine busy for one call or placement.
struct BusyMark {
  explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
  // Runs on each way out, an exception included; a flag left set would make EditAppointment refuse
  // every later call.
  ~BusyMark() { flag_ = false; }
  bool& flag_;
};

}  // namespace

std::string StatusCodeWords(int code) {
  std::string words;
  // Vacation is added as 1000 on top of the normal code: 1006 reads as vacation plus weekly.
  if (code >= 1000) {
    words += " Vacation  ";
    code -= 1000;
  }
  while (code > 99) code /= 10;
  // A negative code counts as 4, temporary.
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
  // The tens digit 1 adds "No conflict." to the words of the last digit: 16 gives "No conflict.
  // Weekly". Codes 12 and 13 have already returned from the switch with words of their own.
  if (code == 10 || code == 11 || (code >= 14 && code <= 19)) return words + "No conflict. " + StatusCodeWords(code - 10);
  // The tens digit is a count and the last digit the frequency: 36 gives "3 times Weekly". The
  // inner call gets 0 to 9, so it does not recurse further.
  if (code >= 20) return words + std::to_string(code / 10) + " times " + StatusCodeWords(code % 10);
  return words;
}

void EditAppointment(const EngineParts& parts, AppointmentEditBlock& block) {
  auto& edit = parts.appointmentEdit;
  // A drop can start a call while another one waits in a dialog: both would share the
  // block and the grid, so the second is refused.
  if (edit.EditorBusy) {
    parts.frame.screen->Beep();
    return;
  }
  BusyMark busy(edit.EditorBusy);
  // Written into the block and not just passed on, so that a change menu that ends the call early
  // leaves kChange there instead of 0.
  if (block.EditOperation == 0) block.EditOperation = static_cast<int16_t>(EditOp::kChange);
  EngineCall call(parts, block);
  if (call.Run(block.EditOperation)) block.EditOperation = 0;
}

}  // namespace calendar_data
