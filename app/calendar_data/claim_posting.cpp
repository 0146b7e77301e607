#include "calendar_data/claim_posting.h"

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "calendar_data/other_month.h"
#include "calendar_data/visit_numbering.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "frame/code_lists.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_write_back.h"
#include "intake_fees/fee_state.h"

namespace calendar_data {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::UCase;

namespace {


// The three tables of one posting place: the grid halves or the other-month tables.
struct Tables {
  TextTable& text;
  TextTable& note;
  NumberTable& nums;
  bool other;
};

// Whether K is a member of the group whose entry text is `group`.
bool IsGroupMember(clients::ClientList& clientList, frame::Screen& screen, const std::string& group,
                   const std::string& k) {
  if (k.empty()) return false;
  std::string code = group;
  int16_t index = -1;
  clients::FindClient(clientList, screen, code, index, 1);
  if (index < 1 || index >= static_cast<int>(clientList.ListEntries.size())) return false;
  const std::string list = "," + UCase(clientList.ListEntries[static_cast<size_t>(index)]) + ",";
  for (int at = InStr(4, list, k); at > 0; at = InStr(at + 1, list, k)) {
    const char before = list[static_cast<size_t>(at - 2)];
    const std::string after = Mid(list, at + Len(k), 1);
    if ((before == ' ' || before == ',') && (after == "," || after == "\\")) return true;
  }
  return false;
}

// The table text of entry n from its start up to its "@"; entries 2 to 16 keep the blank
// that precedes them.
std::string TableEntryName(const std::string& table, int n) {
  int start = 2;
  if (n > 1) {
    const std::string before = "^" + std::to_string(n - 1) + "~";
    const int at = InStr(table, before);
    if (at == 0) return std::string();
    start = at + Len(before);
  }
  const int at = InStr(start, table, "@");
  return Mid(table, start, (at > 0 ? at : Len(table) + 1) - start);
}

// How the question about another procedure names the row's current one.
std::string CurrentProcedureText(const std::string& table, int n, const std::string& note) {
  if (n >= 1 && n <= 16) return TableEntryName(table, n);
  if (n == -1) {
    const std::string trimmed = base::LTrim(note);
    if (InStr(2, trimmed, "@") > 0) {
      const std::string& sep = intake_fees::PartSeparator;
      const int first = InStr(note, sep);
      const int second = first > 0 ? InStr(first + 1, note, sep) : 0;
      if (second > 0) return Mid(note, first + 1, second - first - 1);
    }
  }
  return "unknown procedure";
}

// Whether a typed fee would break the note it is kept in.
bool BreaksNote(const std::string& fee) {
  return fee.find_first_of(std::string("\xF0\xFA\r\n")) != std::string::npos;
}

// Asks the fee of a procedure that is not in the client's table; "" when none was given.
std::string AskUnlistedFee(frame::FrameState& st, const std::string& datePart, const std::string& procedureText) {
  std::string line4 = "Procedure on " + datePart + " was " + procedureText + ". ";
  for (;;) {
    const frame::DialogReply reply = frame::AskDialog(
        st, "",
        " adding '>>' and copay amount. Number of units can be indicated by adding ':' and the number. i.e. "
        "150>80>>40:1.5)",
        "Input the FEE for this visit. (Optionally, adjusted fee can be indicated by adding '>' and fee amount. "
        "Copay unique to this visit can be indicated by ",
        line4, 1002, "", 0, 1);
    if (frame::Cancelled(reply)) return std::string();
    std::string fee = base::LTrim(reply.answer);
    if (Left(fee, 1) == "$") fee = Mid(fee, 2);
    if (!BreaksNote(fee)) return fee;
    st.screen->MessageBox("The fee may not hold the note separators or a line end; please type it again.", frame::kProgramTitle,
                          frame::kMbOk);
  }
}

// Tells the user that a service line was left out, and why.
void TellLineLeftOut(frame::Screen& screen, const std::string& dateTime, const std::string& why) {
  screen.MessageBox("The service line of " + dateTime + " was not posted to the appointment calendar: " + why,
                        frame::kProgramTitle, frame::kMbOk);
}

// Sets the procedure number a service line posts, PostedProcedure (-1 an unlisted procedure,
// which `note` then carries); `procedure` becomes the fee table's text of a listed procedure,
// or gets the fee the user gives for an unlisted one.
void PostProcedureNumber(frame::FrameState& st, EngineWords& engine, const std::string& table,
                         const std::string& datePart, std::string& procedure, std::string& note) {
  const std::string& sep = intake_fees::PartSeparator;
  int16_t& posted = engine.PostedProcedure;
  const char first = procedure[0];
  if (first >= '1' && first <= '9' && base::Val(procedure) < 18) {
    posted = base::ToInt16(base::RoundHalfEven(base::Val(procedure)));
  } else {
    const std::string text = Left(procedure, Len(sep)) == sep ? Mid(procedure, Len(sep) + 1) : procedure;
    int found = InStr(table, UCase(text));
    if (found == 0) {
      const std::string five = UCase(Left(text, 5));
      for (int at = InStr(table, five); at > 0; at = InStr(at + 1, table, five)) {
        if (Mid(table, at + Len(five), 1) != "-") {
          found = at;
          break;
        }
      }
    }
    if (Len(text) > 3 && found > 1) {
      const int caret = InStr(found, table, "^");
      const int number = caret > 0 ? static_cast<int>(base::RoundHalfEven(base::Val(Mid(table, caret + 1, 8)))) : -1;
      if (InStr(procedure, "@") > 0 && number == 5) {
        posted = -1;
      } else {
        posted = static_cast<int16_t>(number);
        const int at = InStr(found, table, "@");
        procedure = Mid(table, found, (at > 0 ? at : Len(table) + 1) - found);
      }
    } else {
      posted = -1;
      if (InStr(procedure, "@") == 0) {
        const std::string fee = AskUnlistedFee(st, datePart, procedure);
        if (!fee.empty()) procedure += "@" + fee;
      }
      const std::string kept = Left(procedure, Len(sep)) == sep ? Mid(procedure, Len(sep) + 1) : procedure;
      note = EntryNoteSeparator() + sep + kept + sep;
    }
  }
}

// A service line's place in the calendar and what it posts there, as PostVisitToCalendar has
// worked them out.
struct LinePlace {
  Tables t;                       // the grid's tables, or the other month's
  int16_t index;                  // the day in the tables
  int16_t& row;                   // the slot's row; -1 while the line names none
  int rows;                       // the rows of a day
  bool other;                     // the day lies in a month loaded into the other-month tables
  int16_t month, year;
  const std::string& code;        // the client's code
  const int16_t& posted;          // the procedure number (PostedProcedure)
  const std::string& note;        // the note of an unlisted procedure
  const std::string& procedure;
  const std::string& marker;
  const std::string& dateTime;
  const std::string& datePart;
  std::string& timePart;          // becomes the start of the row the line lands in
  const std::string& table;       // the procedure fee table

  int RowStart(const frame::MainState& main, int r) const { return main.SlotStartTimes[static_cast<size_t>(r)]; }
  void TakeRowStart(const frame::MainState& main, int r) { timePart = base::StrNum(RowStart(main, r)); }
  void SaveOther(const handheld_merge::AppointmentParts& parts) const {
    if (other) SaveOtherMonth(parts.frame, parts.main, parts.grid, month, year);
  }
};

// The client's visit already on the calendar: unless it holds this procedure already, the
// user is asked whether it changes to it. True when it changed (the other month's tables
// are then to be written back).
bool ChangePostedVisit(frame::Screen& screen, LinePlace& p) {
  const std::string& sep = intake_fees::PartSeparator;
  // Already posted.
  if (p.t.nums(p.index, p.row, kProcedure) == p.posted && (p.posted != -1 || p.t.note(p.index, p.row) == p.note))
    return false;
  // Another procedure on the client's visit.
  const std::string& rowNote = p.t.note(p.index, p.row);
  const int firstSep = InStr(rowNote, sep);
  if (UCase(Mid(rowNote, firstSep + 1, 100)) == UCase(p.procedure + sep) && p.marker == "-1") return false;
  const bool noteHasFee = InStr(rowNote, "@") > 0 && InStr(p.procedure, "@") == 0;
  if (noteHasFee && (p.other || p.posted < 1 || p.posted > 19)) return false;
  const std::string who = p.other ? p.code : p.t.text(p.index, p.row);
  const std::string question = "Procedure for " + who + " at " + p.dateTime + " is currently " +
                               CurrentProcedureText(p.table, p.t.nums(p.index, p.row, kProcedure), rowNote) +
                               ". Do you want to change it to " + p.procedure + "?";
  if (screen.MessageBox(question, frame::kProgramTitle, frame::kMbYesNo) != frame::kAnswerYes) return false;
  p.t.nums(p.index, p.row, kProcedure) = p.posted;
  if (p.posted == -1)
    p.t.note(p.index, p.row) =
        (firstSep > 0 ? Left(rowNote, firstSep) : EntryNoteSeparator() + sep) + p.procedure + sep;
  return true;
}

// A new visit for the line, numbered after the client's previous one and sent on to the
// handheld when the link is on.
void WriteNewVisit(const handheld_merge::AppointmentParts& parts, LinePlace& p) {
  auto& g = parts.grid;
  // A new visit, in the line's row or the first free row of the day.
  if (!p.t.text(p.index, p.row).empty()) {
    int16_t freeRow = -1;
    for (int r = 0; r < p.rows && freeRow < 0; ++r)
      if (p.t.text(p.index, r).empty()) freeRow = static_cast<int16_t>(r);
    if (freeRow < 0) {
      parts.frame.screen->MessageBox(
          "There was no space on the appointment calendar on " + p.datePart + " to write an appointment for " + p.code,
          frame::kProgramTitle, frame::kMbOk);
      return;
    }
    p.row = freeRow;
  }
  p.TakeRowStart(parts.main, p.row);
  if (p.t.nums(p.index, p.row, kEntry) == 0) p.t.nums(p.index, p.row, kEntry) = -1;
  p.t.text(p.index, p.row) = p.code;
  p.t.nums(p.index, p.row, kStatus) = 4;
  p.t.nums(p.index, p.row, kProcedure) = p.posted;
  p.t.nums(p.index, p.row, kVisit) = 0;
  p.t.nums(p.index, p.row, kTime) = static_cast<int16_t>(p.RowStart(parts.main, p.row));
  p.t.note(p.index, p.row) = p.note;

  int16_t visit = 0, code = 4, procedureWord = p.posted;
  std::string noteWord = p.note;
  int16_t dayWord = p.index, rowWord = p.row;
  if (p.other) {
    p.SaveOther(parts);
    g.OtherMonth = p.month;
    g.OtherMonthYear = p.year;
    FindPreviousVisit(parts, dayWord, rowWord, visit, code, noteWord, procedureWord);
    // The visit number reaches the file too, also when no later visit was renumbered; the
    // tables may by now hold a later month, which was written where it belongs.
    if (OtherMonthHeld(parts.grid) == p.month && OtherMonthHeldYear(parts.grid) == p.year)
      SaveOtherMonth(parts.frame, parts.main, parts.grid, p.month, p.year);
  } else {
    FindPreviousVisitInGrid(parts, dayWord, rowWord, visit, code, noteWord, procedureWord);
  }

  // The numbering carries the previous visit's note whole when that visit's procedure was
  // unlisted too, which would put its procedure text before this one's: this visit keeps
  // the comment for all sessions and its own procedure text.
  if (p.posted == -1) {
    const int16_t d = p.index;
    TextTable& notes = p.other ? g.PrevSlotNote : g.SlotNote;
    if (!p.other || (OtherMonthHeld(parts.grid) == p.month && OtherMonthHeldYear(parts.grid) == p.year)) {
      std::string head, tail;
      SplitEntryNote(notes(d, p.row), head, tail);
      if (notes(d, p.row) != head + p.note) {
        notes(d, p.row) = head + p.note;
        if (p.other) SaveOtherMonth(parts.frame, parts.main, parts.grid, p.month, p.year);
      }
    }
  }

  if (parts.sync.SyncMode == 1 || parts.sync.SyncMode == 2) {
    std::string text = p.code;
    int16_t entry = p.other ? int16_t{-1} : p.t.nums(p.index, p.row, kEntry);
    if (entry < 0) entry = -1;
    int16_t selector = g.LoadMode, result = 0;
    if (p.other) {
      selector = 4;
      g.LoadMonth = p.month;
      g.LoadYear = p.year;
    }
    int16_t dayArg = p.index, rowArg = p.row;
    handheld_merge::WriteHandheldEntry(handheld_merge::WriteBackOf(parts), text, dayArg, rowArg, entry, selector,
                                       result);
  }
}

// Finds the line's row (a row of the client's with this procedure, when the line names none)
// and posts the visit there.
void PlaceVisit(const handheld_merge::AppointmentParts& parts, LinePlace& p) {
  // The row and the entry found there.
  std::string found;
  if (p.row == -1) {
    int16_t taken = -1;
    for (int r = 0; r < p.rows && taken < 0; ++r) {
      const std::string& text = p.t.text(p.index, r);
      if (p.t.nums(p.index, r, kProcedure) != p.posted) continue;
      if (text == p.code || (Left(text, 3) == "GP:" && IsGroupMember(parts.clients, *parts.frame.screen, text, p.code)))
        taken = static_cast<int16_t>(r);
    }
    if (taken >= 0) {
      found = p.code;
      p.row = taken;
    } else {
      p.row = 0;
    }
    p.TakeRowStart(parts.main, p.row);
  } else {
    found = UCase(p.t.text(p.index, p.row));
    if (Left(found, 3) == "GP:" &&
        IsGroupMember(parts.clients, *parts.frame.screen, p.t.text(p.index, p.row), p.code)) {
      found = p.code;
      p.TakeRowStart(parts.main, p.row);
    }
  }

  if (found == p.code) {
    if (ChangePostedVisit(*parts.frame.screen, p)) p.SaveOther(parts);
    return;
  }
  WriteNewVisit(parts, p);
}

}  // namespace

void PostVisitToCalendar(const handheld_merge::AppointmentParts& parts, std::string& dateTime, std::string& procedure,
                         const std::string& marker) {
  auto& g = parts.grid;
  auto& m = parts.main;
  auto& posted = parts.engine.PostedProcedure;

  const int colon = InStr(dateTime, ":");
  std::string datePart = colon > 0 ? Left(dateTime, colon - 1) : dateTime;
  std::string timePart = colon > 0 ? Mid(dateTime, colon + 1) : std::string();
  int16_t month = 0, day = 0, year = 0;
  base::ParseDateParts(datePart, month, day, year);

  // The codes of the year of the date of service: a visit of 2012 keeps the codes of 2012
  // whenever its claim is made.
  const int codeYear = year > 0 ? year : parts.frame.clock.Now().year;
  const std::string& table = frame::BuildProcedureFeeTableFor(parts.frame.settings, codeYear, parts.record.ClientLines);

  if (dateTime.empty() || procedure.empty()) return;

  const std::string& file = parts.clients.CurrentClientFile;
  const std::string k = Len(file) > 4 ? UCase(Left(file, Len(file) - 4)) : std::string();
  if (k.empty()) {
    TellLineLeftOut(*parts.frame.screen, dateTime,
                    "no " + parts.frame.settings.ClientTerm + " code is known for the claim.");
    return;
  }
  if (month < 1 || month > 12 || day < 1 || day > base::DaysInMonthGregorian(month, year)) {
    TellLineLeftOut(*parts.frame.screen, dateTime, datePart + " is not a date.");
    return;
  }

  bool overflow = false;
  const int16_t time = base::ToInt16(base::RoundHalfEven(base::Val(timePart)), &overflow);
  int16_t row = -1;
  if (!overflow) FindTimeSlot(m.SlotStartTimes, m.SlotsPerDay, time, row);
  // A time at or after the end of the last row names no row: such a line is posted as one
  // without a time.
  if (row >= m.SlotsPerDay) row = -1;

  // Procedure number and the note of an unlisted procedure.
  std::string note;
  PostProcedureNumber(parts.frame, parts.engine, table, datePart, procedure, note);

  // Where the day lies: a grid half, or a month loaded into the other-month tables.
  m.NextMonthYearFollowsShown();
  int16_t index = day;
  bool other = false;
  if (year == m.ShownYear && month == m.ShownMonth) {
    index = day;
  } else if (year == m.NextMonthYear && month == m.NextMonth) {
    index = static_cast<int16_t>(day + parts.frame.tables.MonthDays[static_cast<size_t>(m.ShownMonth)]);
  } else {
    other = true;
    g.LoadMonth = month;
    g.LoadYear = year;
    g.LoadMode = 3;
    LoadCalendarFile(parts, g.LoadMode);
    g.OtherMonth = month;
    g.OtherMonthYear = year;
  }
  Tables t = other ? Tables{g.PrevSlotText, g.PrevSlotNote, g.PrevSlotNums, true}
                   : Tables{g.SlotText, g.SlotNote, g.SlotNums, false};
  const int rows = std::min<int>(m.SlotsPerDay, kGridRows);
  LinePlace place{t,    index,     row,    rows,     other,    month,    year,     k,
                  posted, note, procedure, marker, dateTime, datePart, timePart, table};
  PlaceVisit(parts, place);
  if (other) g.OtherMonth = 0;

  dateTime = datePart + ":" + timePart;
}

void PostClaimServiceLines(const handheld_merge::AppointmentParts& parts, claims::ClaimPrintState& claimPrint) {
  if (parts.clients.CurrentCode == base::Chr(27)) return;
  auto& lines = claimPrint.ServiceLines;
  parts.engine.EngineMode = 0;
  for (size_t n = 1; n <= 6; ++n) PostVisitToCalendar(parts, lines[n][1], lines[n][2], lines[n][4]);
  parts.engine.EngineMode = 9;
}

}  // namespace calendar_data
