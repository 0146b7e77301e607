// The statement period's selection on the statement form: its constants, the date helpers of
// its answers and the step machine that asks for the start and the end. The steps up to the
// start prompt live in statement_period.cpp, the start answer and the end prompt in
// statement_period_answer.cpp.
#pragma once

#include "frame/protocol.h"
#include "statements/statement_period.h"

#include <cctype>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/account_change.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/date_list_default.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/screen.h"
#include "statements/dated_changes.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_state.h"
#include "statements/statement_surface.h"

namespace statements::period_selection {

using namespace base;
using deposits::DateListDefault;
using deposits::SetDateListDefault;

const std::string kEsc(1, '\x1b');
constexpr int16_t kEnter = 13;
constexpr int kNoRecord = 94;
constexpr int kLastLetteredRecord = 26;  // Z
constexpr int kOkHighlighted = 101;
constexpr int kYesNoNoHighlighted = 203;
const std::string kStartFromLast = "START FROM LAST date billed: ";

inline int DaysIn(int month, int year) {
  static const int days[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return month >= 1 && month <= 12 ? days[month] : 31;
}

inline int16_t I16(int v) { return static_cast<int16_t>(v); }

inline std::string TwoDigitYear(int year) {
  const int y = ((year % 100) + 100) % 100;
  return (y < 10 ? "0" : "") + std::to_string(y);
}

// Month and day in the numeric text form, a two-digit year: " 6/ 1/05".
inline std::string BlankDate2(int m, int d, int y) { return StrNum(m) + "/" + StrNum(d) + "/" + TwoDigitYear(y); }
// m/d/yy: "3/15/05".
inline std::string ShortDate(int m, int d, int y) {
  return std::to_string(m) + "/" + std::to_string(d) + "/" + TwoDigitYear(y);
}
inline std::string BlankDate(int m, int d, int y) { return StrNum(m) + "/" + StrNum(d) + "/" + StrNum(y); }

inline std::string FieldOf(std::string text, int n) {
  std::string field;
  for (int i = 0; i < n; ++i) NextField(text, field);
  return field;
}

// The end answer as a calendar date: a month 1 to 12, a day of that month and a year. Its
// three parts ("/" or "-" between them, blanks left out) are each one to four digits; read
// in place, as it is read once for each client of a run.
inline bool IsCalendarDate(const std::string& answer) {
  int value[3] = {0, 0, 0}, length[3] = {0, 0, 0};
  int part = 0;
  for (char ch : answer) {
    if (ch == '/' || ch == '-') {
      if (++part > 2) return false;
    } else if (ch != ' ') {
      if (!std::isdigit(static_cast<unsigned char>(ch)) || ++length[part] > 4) return false;
      value[part] = value[part] * 10 + (ch - '0');
    }
  }
  if (part != 2 || length[0] == 0 || length[1] == 0 || length[2] == 0) return false;
  const int m = value[0], d = value[1];
  int y = value[2];
  if (length[2] <= 2) y += y < 80 ? 2000 : 1900;
  return m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(m, y);
}

// "00/00/00": the claim run's "Omit visits" (month, day and year each written as 0, blanks
// left out).
inline bool AllZeroDate(const std::string& answer) {
  int zeros[3] = {0, 0, 0};
  int part = 0;
  for (char ch : answer) {
    if (ch == '/') {
      if (++part > 2) return false;
    } else if (ch == '0') {
      ++zeros[part];
    } else if (ch != ' ') {
      return false;
    }
  }
  return part == 2 && zeros[0] > 0 && zeros[1] > 0 && zeros[2] > 0;
}

// A typed balance: "$" and thousands commas dropped; false when no number is left.
inline bool ReadBalance(const std::string& typed, double& value) {
  std::string t;
  for (char ch : typed)
    if (ch != '$' && ch != ',' && ch != ' ') t += ch;
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) ++digits;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  if (digits == 0) return false;
  value = Val(t);
  return true;
}

// The storage of the record copy a selection keeps while an answer is tried, lent to each
// selection in turn: a run over all clients copies the record once per client.
inline std::vector<std::string>& KeptRecordStorage() {
  thread_local std::vector<std::string> storage;
  return storage;
}

// The start prompt's headline: "Click <OK> to begin ..." (or "Begin ..." once the run
// remembers its start), for the group or the client of `clientFile` on the date given.
std::string StartHeadline(bool remembered, bool group, bool claims, const std::string& clientFile, int month, int day,
                          int year);

// Where the selection goes next; kGoOn: the start answer's date is read next.
enum class Next { kDefaultStart, kStartPrompt, kEndPrompt, kTakeDefault, kReinterpret, kGoOn, kEnd };

class Selection {
 public:
  Selection(const StatementParts& st, PeriodArgs& a, PeriodShared& p) : st_(st), s_(st.statement), p_(p), a_(a), L_(st.record.ClientLines) {
    if (L_.size() < 190) L_.resize(190);
    beforeAnswer_.swap(KeptRecordStorage());
  }
  ~Selection() { beforeAnswer_.swap(KeptRecordStorage()); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  void Run();

 private:
  // states
  void DefaultStart();
  void StartPrompt();
  bool AutoStart(std::string& answer, bool& straightToEnd);
  bool StartWait(std::string& answer);
  Next Interpret(std::string answer);
  Next TypedAnswer(std::string& answer, const std::string& upper);
  Next SkipDates();
  Next StartFromAnswer(std::string answer, const std::string& upper);
  bool Balances(const std::string& upper);
  void StartYear(const std::string& answer);
  void EndPrompt();
  bool EndAnswer(std::string& answer);
  void Finish();

  // helpers
  bool Claims() const { return a_.WholeFormPrint != 0 || st_.main.ClaimFormInfoMode != 0; }
  bool Quick() const { return st_.main.ReportFlags[frame::kFlagQuickSummary] == 1; }
  bool StatusRun() const { return st_.main.ReportFlags[frame::kFlagQuickStatus] == 1; }
  int Selected() const { return st_.clients.SelectedCount; }
  bool Stopped() const {
    return st_.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled) || st_.main.AbortRequest == 1 || st_.kevra.FormClosing == 1;
  }
  // The record's lines as they stand, read in place; every caller copies what it keeps.
  const std::string& Line(int n) const { return L_[static_cast<size_t>(n)]; }
  const std::string& FirstLine(int k) const { return Line(clients::AccountChangeDatesLine(k)); }
  bool RecordExists(int k) const { return k >= 1 && k <= kLastLetteredRecord && InStr(FirstLine(k), ":") > 0; }
  std::string NextDay(std::string t) {
    frame::NextDayText(st_, t);
    return t;
  }
  std::string PreviousDay(std::string t) {
    frame::PreviousDayText(st_, t);
    return t;
  }
  std::string Fix(std::string t) {
    frame::FixDateEntry(st_, t);
    return t;
  }
  std::string FixHash(const std::string& t) { return Len(t) > 1 ? Fix("#" + t) : t; }
  // One step of waiting for the user's answer: the form drawn, the user's events taken.
  bool Wait();
  // The same step when the answer is already known (the run's remembered start): the user's
  // events are taken (a stop asked for still counts), but the form is not drawn and nothing
  // waits, since nothing is asked.
  bool TakeEvents();
  void FeesQuestion(const std::string& beginning);
  void PutBackRecord();
  void Apply(const std::string& letter, bool restore, std::string& out);
  frame::DialogReply Ask(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4,
                         int16_t kind, int16_t layout, std::string preset = "") {
    return frame::AskDialog(st_, l1, l2, l3, l4, kind, std::move(preset), 0, layout);
  }

  const StatementParts& st_;
  StatementState& s_;
  PeriodShared& p_;
  PeriodArgs& a_;
  std::vector<std::string>& L_;
  deposits::KevraForm& f() { return st_.kevra; }

  std::string savedEnd_, savedDeposit_;
  std::string defaultStart_, proposedStart_;
  std::string originalEnd_, heldEnd_, cursorEndText_;
  int startMonth_ = 0;
  int recordsCounted_ = 0;
  int notedIndex_ = -1;
  bool historyExamined_ = false;
  bool fixedDateChosen_ = false;
  bool doneWasShown_ = false;
  // The record as it was before the start answer, put back when the answer is cancelled.
  // Its strings are those of the last selection's copy (see KeptRecordStorage), so that the
  // copy reuses them; only a copy made in this selection is ever put back.
  std::vector<std::string> beforeAnswer_;
  bool recordKept_ = false;
  std::string groupsBefore_;
  int16_t feesChangedBefore_ = 0;
  double balancesBefore_[4] = {0, 0, 0, 0};
};

}  // namespace statements::period_selection
