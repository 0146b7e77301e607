#include "statements/statement_period.h"

#include <cctype>
#include <vector>

#include "app_state.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/account_change.h"
#include "deposits/kevra_screen.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/screen.h"
#include "statements/date_list_default.h"
#include "statements/dated_changes.h"
#include "statements/statement_surface.h"

namespace statements {

using namespace base;

namespace {

constexpr const char* kTitle = "Practice KEVRA";
const std::string kEsc(1, '\x1b');
constexpr int16_t kEnter = 13;
constexpr int kQuickStatus = 1;
constexpr int kQuickSummary = 2;
constexpr int kNoRecord = 94;
constexpr int kLastLetteredRecord = 26;  // Z
constexpr int kOkHighlighted = 101;
constexpr int kYesNoNoHighlighted = 203;
const std::string kStartFromLast = "START FROM LAST date billed: ";

int DaysIn(int month, int year) {
  static const int days[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return month >= 1 && month <= 12 ? days[month] : 31;
}

int16_t I16(int v) { return static_cast<int16_t>(v); }

std::string TwoDigitYear(int year) {
  const int y = ((year % 100) + 100) % 100;
  return (y < 10 ? "0" : "") + std::to_string(y);
}

// Month and day in the numeric text form, a two-digit year: " 6/ 1/05".
std::string BlankDate2(int m, int d, int y) { return StrNum(m) + "/" + StrNum(d) + "/" + TwoDigitYear(y); }
// m/d/yy: "3/15/05".
std::string ShortDate(int m, int d, int y) {
  return std::to_string(m) + "/" + std::to_string(d) + "/" + TwoDigitYear(y);
}
std::string BlankDate(int m, int d, int y) { return StrNum(m) + "/" + StrNum(d) + "/" + StrNum(y); }

std::string FieldOf(std::string text, int n) {
  std::string field;
  for (int i = 0; i < n; ++i) NextField(text, field);
  return field;
}

// The end answer as a calendar date: a month 1 to 12, a day of that month and a year.
bool IsCalendarDate(const std::string& answer) {
  std::vector<std::string> parts(1);
  for (char ch : answer) {
    if (ch == '/' || ch == '-') parts.emplace_back();
    else if (ch != ' ') parts.back() += ch;
  }
  if (parts.size() != 3) return false;
  for (const std::string& p : parts) {
    if (p.empty() || p.size() > 4) return false;
    for (char ch : p)
      if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  const int m = std::stoi(parts[0]), d = std::stoi(parts[1]);
  int y = std::stoi(parts[2]);
  if (parts[2].size() <= 2) y += y < 80 ? 2000 : 1900;
  return m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(m, y);
}

// "00/00/00": the claim run's "Omit visits" (month, day and year each written as 0).
bool AllZeroDate(const std::string& answer) {
  std::vector<std::string> parts(1);
  for (char ch : answer) {
    if (ch == '/') parts.emplace_back();
    else if (ch == '0') parts.back() += ch;
    else if (ch != ' ') return false;
  }
  if (parts.size() != 3) return false;
  for (const std::string& p : parts)
    if (p.empty()) return false;
  return true;
}

// A typed balance: "$" and thousands commas dropped; false when no number is left.
bool ReadBalance(const std::string& typed, double& value) {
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
std::vector<std::string>& KeptRecordStorage() {
  thread_local std::vector<std::string> storage;
  return storage;
}

// Where the selection goes next; kGoOn: the start answer's date is read next.
enum class Next { kDefaultStart, kStartPrompt, kEndPrompt, kTakeDefault, kReinterpret, kGoOn, kEnd };

class Selection {
 public:
  Selection(AppState& st, PeriodArgs& a, PeriodShared& p) : st_(st), s_(st.statement), p_(p), a_(a), L_(st.record.ClientLines) {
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
  bool Quick() const { return st_.main.ReportFlags[kQuickSummary] == 1; }
  bool StatusRun() const { return st_.main.ReportFlags[kQuickStatus] == 1; }
  int Selected() const { return st_.clients.SelectedCount; }
  bool Stopped() const {
    return st_.FileError == 7 || st_.main.AbortRequest == 1 || st_.kevra.FormClosing == 1;
  }
  std::string Line(int n) const { return L_[static_cast<size_t>(n)]; }
  std::string FirstLine(int k) const { return Line(clients::AccountChangeDatesLine(k)); }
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
  bool Wait();
  void FeesQuestion(const std::string& beginning);
  void PutBackRecord();
  void Apply(const std::string& letter, bool restore, std::string& out);
  frame::DialogReply Ask(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4,
                         int16_t kind, int16_t layout, std::string preset = "") {
    return frame::AskDialog(st_, l1, l2, l3, l4, kind, std::move(preset), 0, layout);
  }

  AppState& st_;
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

bool Selection::Wait() {
  deposits::KevraForm& k = f();
  if (k.Refresh) k.Refresh();
  if (k.WaitSteps && !k.WaitSteps(100)) st_.input.EndRequested = true;
  st_.screen->YieldEvents();
  deposits::RunPostedEvents(st_);
  // An emptied date list shows its default again.
  if (k.cboDates.shown && k.cboDates.text.empty() && !DateListDefault(st_).empty()) k.cboDates.text = DateListDefault(st_);
  if (st_.input.EndRequested) st_.FileError = 7;
  return st_.FileError != 7;
}

void Selection::Apply(const std::string& letter, bool restore, std::string& out) {
  out = letter;
  if (restore) a_.PeriodStartBalance = clients::kRestoreEverything;
  clients::ApplyAccountChangeRecord(st_, out, a_.PeriodStartBalance, p_.BalanceForward, a_.PeriodStartIns1Balance,
                                    a_.PeriodStartIns2Balance);
}

void Selection::PutBackRecord() {
  if (recordKept_) L_ = beforeAnswer_;
  else L_.clear();
  s_.GroupMemberList = groupsBefore_;
  s_.ClientFeesChanged = feesChangedBefore_;
  a_.PeriodStartBalance = balancesBefore_[0];
  p_.BalanceForward = balancesBefore_[1];
  a_.PeriodStartIns1Balance = balancesBefore_[2];
  a_.PeriodStartIns2Balance = balancesBefore_[3];
}

void Selection::Run() {
  st_.kevra.CheckTypePressed = 0;
  savedEnd_ = Line(11);
  savedDeposit_ = Line(16);
  p_.PaymentCutoffText.clear();
  doneWasShown_ = f().DoneButton.shown;
  if (f().DoneButton.caption != "Abort printing") f().DoneButton.shown = false;

  Next next = Next::kDefaultStart;
  std::string answer;
  while (next != Next::kEnd) {
    switch (next) {
      case Next::kDefaultStart:
        DefaultStart();
        next = Next::kStartPrompt;
        break;
      case Next::kStartPrompt: {
        StartPrompt();
        bool straightToEnd = false;
        if (AutoStart(answer, straightToEnd)) {
          next = straightToEnd ? Next::kEndPrompt : Next::kReinterpret;
          break;
        }
        if (!StartWait(answer)) {
          next = Next::kEnd;
          break;
        }
        next = Next::kReinterpret;
        break;
      }
      case Next::kTakeDefault:
        answer = f().cboDates.text;
        next = Next::kReinterpret;
        break;
      case Next::kReinterpret:
        next = Interpret(answer);
        if (next == Next::kReinterpret) answer = LCase(Chr(65 + a_.RestoredRecordIndex));
        break;
      case Next::kEndPrompt: {
        EndPrompt();
        std::string end;
        if (!EndAnswer(end)) {
          if (Stopped()) next = Next::kEnd;
          break;  // refused: the end prompt again
        }
        a_.EndDateReply = end;
        next = Next::kEnd;
        break;
      }
      case Next::kGoOn:
      case Next::kEnd: break;
    }
    if (st_.FileError == 7 && next != Next::kEnd) next = Next::kEnd;
  }
  Finish();
}

void Selection::Finish() { f().DoneButton.shown = doneWasShown_; }

// --- default start

void Selection::DefaultStart() {
  st_.dialog.KevraMode[0] = 7;
  if (!Quick()) SurfaceClear(st_);
  const frame::MainState& m = st_.main;
  int month = 0, day = 0, year = 0;
  bool history = false;
  if (Claims()) {
    if (!Quick()) SurfacePrint(st_, Line(a_.CarrierLine));
    int billedLine = a_.LastBilledLine == 0 ? 99 : a_.LastBilledLine;
    if (st_.main.ClaimFormInfoMode == 1 && a_.ClaimInsurerSaved != 0) billedLine = 98 + a_.ClaimInsurerSaved;
    std::string text = Line(billedLine);
    if (UCase(Trim(text)) == "CURSOR") {
      int cd = m.CursorDay, cm = m.ShownMonth, cy = m.ShownYear;
      if (cd > DaysIn(cm, cy)) {
        cd -= DaysIn(cm, cy);
        if (++cm > 12) {
          cm = 1;
          ++cy;
        }
      }
      a_.CursorEndMonth = I16(cm);
      a_.CursorEndDay = I16(cd);
      a_.CursorEndYear = I16(cy);
      text = BlankDate(cm, cd, cy);
    }
    if (text.empty()) {
      text = Line(53).empty() ? Line(16) : Line(53);
      L_[static_cast<size_t>(billedLine)] = text;
    }
    const int colon = InStr(text, ":");
    const std::string datePart = colon > 0 ? Left(text, colon - 1) : text;
    const std::string timePart = colon > 0 ? Mid(text, colon + 1) : std::string();
    if (!Trim(timePart).empty()) {
      a_.PeriodStartTime = I16(static_cast<int>(Val(timePart)) + 1);
    } else {
      a_.PeriodStartTime = a_.WholeFormPrint != 0 ? 1 : 2501;
    }
    // The time as the printed line gives it: 931 -> "9:31 am".
    std::string timeText;
    if (a_.PeriodStartTime < 2500) {
      int t = a_.PeriodStartTime;
      std::string half = " am";
      if (t >= 1200) {
        t -= 1200;
        half = " pm";
      }
      timeText = LTrim(StrNum(t) + half);
      if (Len(timeText) == 4) timeText = "12:0" + timeText;
      else if (Len(timeText) == 5) timeText = "12:" + timeText;
      else timeText = Left(timeText, Len(timeText) - 5) + ":" + Right(timeText, 5);
    }
    proposedStart_ = datePart + " at " + (Trim(timePart).empty() ? std::string("12:01 am") : timeText);
    if (!Quick()) {
      if (a_.WholeFormPrint != 0)
        for (int i = 0; i < 5; ++i) SurfacePrint(st_, "");
      SurfacePrint(st_, "Last date and time billed was prior to " + datePart +
                            (a_.PeriodStartTime < 2500 ? " at " + timeText : std::string()));
    }
    if (!Trim(datePart).empty()) {
      std::string d = datePart;
      int16_t pm = 0, pd = 0, py = 0;
      ParseDateParts(d, pm, pd, py);
      month = pm;
      day = pd;
      year = py;
      history = true;
    }
  } else if (!Line(11).empty() && a_.LastEndMonth > 0) {
    history = true;
    month = a_.LastEndMonth;
    day = a_.LastEndDay + 1;
    year = a_.LastEndYear;
    if (a_.LastEndDay == 0) {
      day = DaysIn(month, year % 100);
      if (Val(st_.tables.StartWeekDate()) < a_.LastEndMonth) --year;
    }
  }
  if (history) {
    year = year % 100 + 1900;
    if (year < 1980) year += 100;
    if (day > DaysIn(month, year)) {
      day = 1;
      ++month;
    }
  } else {
    month = m.ShownMonth;
    day = 1;
    year = m.ShownYear;
  }
  if (month == 13) {
    month = 1;
    ++year;
  }
  if (year >= 1 && year <= 99) year += 1900;
  if (year < 1980) year += 100;
  p_.WorkMonth = I16(month);
  p_.WorkYear = I16(year);
  a_.PeriodStartDay = I16(day);
  a_.PeriodStartMonth = I16(month);
  a_.TypedStartYear = 0;
  if (Selected() >= 2) a_.QueriesOff = 1;
}

// --- the start prompt

void Selection::StartPrompt() {
  deposits::KevraForm& k = f();
  const int month = p_.WorkMonth, day = a_.PeriodStartDay, year = p_.WorkYear;
  if (!Quick()) {
    std::string head = (a_.QueriesOff == 1 && !s_.RunStartChoice.empty()) ? "B" : "Click <OK> to b";
    if (Selected() >= 2) head += "egin statements for this group ";
    else head += "egin statement for " + Left(st_.clients.CurrentClientFile, InStr(st_.clients.CurrentClientFile + ".", ".") - 1) + " ";
    head = EscapeAmpersands(head);
    if (Claims()) head += "from there";
    else if (Selected() >= 2) head += "from end date of last updated statement";
    else head += "on " + BlankDate2(month, day, year);
    head += " or input the date (mm/dd/yyyy) to begin statement(s)";
    if (!Claims()) head += " or pull down box with beginning dates of past statements and click on date.";
    k.headline.caption = head;
    k.headline.shown = true;
    k.headline.left = 0;
    k.headline.width = k.width;
    k.headline.height = 1000;
  }
  defaultStart_ = Quick() ? StrNum(month) + "/" + StrNum(day) + "/" + std::to_string(year % 100) : BlankDate2(month, day, year);
  a_.PeriodStartYear = I16(year % 10000);
  recordsCounted_ = 0;
  if (!Claims()) {
    k.cboDates.items.clear();
    k.cboDates.listIndex = -1;
    k.cboDates.shown = true;
    static const char* kGroupItems[3] = {"Regenerate Last statements ", "Regenerate Previous statements ",
                                         "Regenerate 2 statements back "};
    const int last = Selected() == 1 && RecordExists(4) ? kLastLetteredRecord : 3;
    for (int r = 1; r <= last && RecordExists(r); ++r) {
      ++recordsCounted_;
      if (Selected() >= 2) {
        if (r <= 3) k.cboDates.items.push_back(kGroupItems[r - 1]);
      } else {
        k.cboDates.items.push_back(NextDay(FieldOf(FirstLine(r), 2)));
      }
    }
  }
  if (!Quick()) {
    k.cboDates.left = 100;
    k.cboDates.text = defaultStart_;
    if (!Claims() && Selected() >= 2) {
      k.cboDates.text = "Begin with Last ending date ";
      static const char* kFill[3] = {"Regenerate Last statement", "Regenerate Previous statements",
                                     "Regenerate 2 statements back"};
      for (size_t i = 0; i < 3; ++i)
        if (k.cboDates.items.size() <= i) k.cboDates.items.push_back(kFill[i]);
    }
    if (Claims())
      k.cboDates.text = Selected() >= 2 && !fixedDateChosen_ ? kStartFromLast + "(" + proposedStart_ + ")" : proposedStart_;
  }
  k.checktype[0].caption = "OK";
  k.checktype[0].shown = true;
  k.focus = "checktype0";
  k.cboDates.shown = true;
  k.Text1.shown = false;
  k.Text1.left = k.cboDates.left;
  if (Selected() == 0) k.DoneButton.shown = false;
  notedIndex_ = k.cboDates.listIndex;
  st_.input.PendingKey = 0;
  k.focus = "cboDates";
  SetDateListDefault(st_, k.cboDates.text);
}

bool Selection::AutoStart(std::string& answer, bool& straightToEnd) {
  const std::string& run = s_.RunStartChoice;
  if ((run == "A" || run == "B" || run == "C") && a_.RepeatDepth >= 1 && Selected() >= 2) {
    for (int r = run[0] - 'A' + 1; r >= 1; --r)
      if (!FirstLine(r).empty()) {
        answer = Chr(64 + r);
        return true;
      }
    straightToEnd = true;
    return true;
  }
  if (a_.RepeatDepth == 1 && recordsCounted_ >= 1) {
    answer = "A";
    return true;
  }
  if (a_.RepeatDepth == 2 && recordsCounted_ >= 2) {
    answer = "B";
    return true;
  }
  if (a_.RepeatDepth == 1 && recordsCounted_ == 0) {
    straightToEnd = true;
    return true;
  }
  if (Quick()) {
    a_.QueriesOff = 1;
    st_.input.PendingKey = kEnter;
  }
  return false;
}

bool Selection::StartWait(std::string& answer) {
  deposits::KevraForm& k = f();
  for (;;) {
    if (!Wait()) return false;
    if (a_.QueriesOff == 1 && a_.RepeatDepth == 0 && !s_.RunStartChoice.empty()) {
      answer = s_.RunStartChoice == "-1" ? defaultStart_ : s_.RunStartChoice;
      if (s_.RunStartChoice == "-1" && Claims() && Selected() >= 2) k.cboDates.text = defaultStart_;
      k.cboDates.shown = false;
      k.Text1.shown = false;
      return true;
    }
    if (k.KevraMouseButton == 0) {
      int index = k.cboDates.listIndex;
      if (index == 0 && notedIndex_ == -1) index = -1;
      notedIndex_ = index;
    }
    if (st_.input.PendingKey == kEnter || StatusRun()) break;
  }
  if (Quick()) {
    answer = defaultStart_;
  } else if (!Claims() && Selected() >= 2 && k.cboDates.listIndex < 0) {
    k.cboDates.text = kStartFromLast;
    answer = defaultStart_;
  } else {
    std::string text = k.cboDates.text;
    if (Claims() && Selected() >= 2 && Left(text, 30) == kStartFromLast + "(" && InStr(text, proposedStart_) == 0) {
      std::string inner = LTrim(Mid(text, 31, Len(proposedStart_)));
      if (Left(inner, 1) == "(") inner = Mid(inner, 2);
      const int reply = st_.screen->MessageBox(
          "You have indicated that you would like to start the billing on each insurance form from the last date "
          "billed for each particular client, rather than beginning all statements on the same fixed date. Would you "
          "rather begin all statements on the same fixed date (" + inner + ") INSTEAD? ",
          kTitle, frame::kMbYesNo);
      if (reply == frame::kAnswerYes) {
        fixedDateChosen_ = true;
        return StartWait(answer);  // the prompt stays; the list now proposes the fixed date
      }
      k.cboDates.text = DateListDefault(st_);
      text = k.cboDates.text;
    }
    if (Left(text, 6) == "START " && Selected() >= 2) s_.RunStartChoice = "-1";
    if (InStr(text, "(") > 0) text = Mid(text, InStr(text, "(") + 1);
    if (Right(text, 1) == ")") text = Left(text, Len(text) - 1);
    const int at = InStr(text, " at ");
    answer = at > 0 ? Left(text, at - 1) : text;
    answer = FixHash(answer);
    const std::string fixedDefault = FixHash(defaultStart_);
    if (answer.empty() || answer == fixedDefault) k.cboDates.listIndex = -1;
    const int index = k.cboDates.listIndex;
    if (index >= 0 && static_cast<size_t>(index) < k.cboDates.items.size()) {
      const std::string item = RTrim(k.cboDates.items[static_cast<size_t>(index)]);
      if (item == answer || FixHash(item) == answer) answer = Chr(65 + index);
    } else if (notedIndex_ >= 0) {
      answer = Chr(65 + notedIndex_);
    }
  }
  k.cboDates.shown = false;
  k.Text1.shown = false;
  return true;
}

// --- the start answer

void Selection::FeesQuestion(const std::string& beginning) {
  if (!s_.CurrentFeesAnswer.empty()) {
    a_.FeesQuestionReply = s_.CurrentFeesAnswer;
    return;
  }
  const std::string& term = st_.settings.ClientTerm;
  const frame::DialogReply r =
      Ask("ones originally included in the statement beginning " + beginning + "?",
          "was originally run. Do you wish to begin with the current fees & copay instead of",
          "This " + term + "'s fee schedule and copay may have changed since this statement", "", 1,
          kYesNoNoHighlighted);
  const std::string reply = UCase(r.answer) == "Y" && !Stopped() ? "Y" : "N";
  a_.FeesQuestionReply = reply;
  s_.CurrentFeesAnswer = reply;
}

Next Selection::Interpret(std::string answer) {
  const std::string upper = UCase(answer);
  const bool isDefault = answer.empty() || answer == defaultStart_ || FixHash(answer) == FixHash(defaultStart_);
  // A single character that names no history record is refused before anything is touched.
  if (!isDefault && !Claims() && Len(answer) == 1) {
    if (answer == "*") a_.OmitPayments = 1;
    const int n = static_cast<unsigned char>(upper[0]) - 64;
    if (n < 1 || n > kLastLetteredRecord || !RecordExists(n)) {
      st_.screen->Beep();
      return Next::kStartPrompt;
    }
  }
  beforeAnswer_ = L_;
  recordKept_ = true;
  groupsBefore_ = s_.GroupMemberList;
  feesChangedBefore_ = s_.ClientFeesChanged;
  balancesBefore_[0] = a_.PeriodStartBalance;
  balancesBefore_[1] = p_.BalanceForward;
  balancesBefore_[2] = a_.PeriodStartIns1Balance;
  balancesBefore_[3] = a_.PeriodStartIns2Balance;

  if (answer == "*") a_.OmitPayments = 1;
  if (s_.RunStartChoice.empty()) {
    p_.OmitSummaryAndPayments = 0;
    if (InStr(UCase(st_.settings.UserData[42]), "PAY") > 0) a_.OmitPayments = 1;
    s_.RunStartChoice = FixHash(answer);
    if (s_.RunStartChoice == FixHash(defaultStart_)) s_.RunStartChoice = "-1";
    a_.RepeatDepth = 0;
    if (s_.RunStartChoice.empty()) s_.RunStartChoice = " ";
  }
  a_.FeesQuestionReply.clear();
  const bool billing = st_.print.BillingReportMode == 1;
  if (isDefault) {
    if (billing) a_.PeriodStartCaption = "End of last Statement";
    return Next::kEndPrompt;
  }
  if (billing && a_.PeriodStartCaption.empty() && Len(upper) > 1) a_.PeriodStartCaption = upper;

  if (Len(upper) == 1 && !Claims()) {
    const int n = static_cast<unsigned char>(upper[0]) - 64;
    if (Selected() >= 2) a_.RepeatDepth = I16(n > 2 ? 2 : n);
    if (billing && n == 1) a_.PeriodStartCaption = "End of previous Statement";
    if (billing && n == 2) a_.PeriodStartCaption = "End of 2 Statements back";
    const std::string beginning = NextDay(FieldOf(FirstLine(n), 2));
    FeesQuestion(beginning);
    if (n >= 2) {
      const std::string newer = FirstLine(n - 1);
      p_.PaymentCutoffText = LTrim(FieldOf(newer, 1));
      originalEnd_ = FieldOf(newer, 2);
      a_.NextChangeDate = NextDay(originalEnd_);
    } else {
      // The newest record's statement ended where the last one did; the current values
      // apply from the day after.
      p_.PaymentCutoffText.clear();
      originalEnd_ = savedEnd_;
      a_.NextChangeDate = savedEnd_.empty() ? std::string() : NextDay(savedEnd_);
    }
    a_.RestoredRecordIndex = I16(n - 1);
    p_.RegeneratedLetter = upper;
    a_.Regenerating = 1;
    std::string begins;
    Apply(upper, true, begins);
    if (a_.FeesQuestionReply == "Y") RestoreCurrentFees(st_, p_);
    p_.PeriodCopayText = Line(5);
    return StartFromAnswer(begins, upper);
  }
  if (!Claims()) {
    const Next n = TypedAnswer(answer, upper);
    if (n != Next::kGoOn) return n;
  }
  return StartFromAnswer(answer, upper);
}

Next Selection::TypedAnswer(std::string& answer, const std::string& upper) {
  if ((InStr(answer, "/") > 0 || InStr(answer, "-") > 0) && Selected() < 2) {
    answer = Fix(answer);
    const std::string dayBefore = PreviousDay(answer);
    p_.RegeneratedLetter.clear();
    a_.Regenerating = 0;
    if (!Line(11).empty() && CompareDateTexts(st_, dayBefore, Line(11)) < 0) {
      // The typed date lies inside the billing history: find the statement it falls in.
      historyExamined_ = true;
      int stop = 0;
      for (int k = 1; k <= kLastLetteredRecord; ++k) {
        const std::string first = FirstLine(k);
        if (InStr(first, ":") == 0) {
          p_.RegeneratedLetter = "^";
          a_.NextChangeDate.clear();
          a_.RestoredRecordIndex = kNoRecord;
          break;
        }
        const std::string periodEnd = FieldOf(first, 2);
        const int order = CompareDateTexts(st_, periodEnd, dayBefore);
        if (order == 0) {
          // Exactly the beginning of statement k.
          p_.RegeneratedLetter = Chr(64 + k);
          a_.Regenerating = 0;
          a_.NextChangeDate = periodEnd;
          a_.RestoredRecordIndex = I16(k - 1);
          FeesQuestion(NextDay(periodEnd));
          if (a_.FeesQuestionReply != "Y") {
            a_.FeesQuestionReply.clear();
            s_.RunStartChoice.clear();
            return Next::kReinterpret;
          }
          savedEnd_ = dayBefore;
          break;
        }
        if (order < 0) {
          savedEnd_ = dayBefore;
          stop = k;
          break;
        }
        // Before statement k; the oldest lettered record is as far as the history goes back.
        if (k == kLastLetteredRecord) stop = k;
      }
      if (stop > 0) {
        const int k = stop;
        a_.RestoredRecordIndex = I16(k - 1);
        if (k > 1) {
          std::string from;
          Apply(Chr(63 + k), false, from);
          a_.NextChangeDate = from;
        } else {
          a_.NextChangeDate = Line(11);
        }
        p_.RegeneratedLetter = Chr(63 + k);
        a_.Regenerating = 0;
        std::string ignored;
        Apply(Chr(64 + k), true, ignored);
      }
    }
    // Re-basing the account on the typed date.
    originalEnd_.clear();
    L_[16] = answer;
    L_[11] = dayBefore;
  }
  (void)upper;
  return SkipDates();
}

Next Selection::SkipDates() {
  int reply = 0;
  if (!s_.SkipDatesAnswer.empty()) {
    reply = static_cast<int>(Val(s_.SkipDatesAnswer));
  } else if (st_.print.BillingReportMode == 1) {
    reply = 1;
    s_.SkipDatesAnswer = "1";
  } else {
    st_.screen->Beep();
    reply = st_.screen->MessageBox(
        "WARNING!  Skipping dates may cause financial information to be inaccurate. Do you want to omit $ summary "
        "and payment list?",
        kTitle, static_cast<int>(frame::kMbYesNoCancel) + frame::kMbIconStop);
    s_.SkipDatesAnswer = std::to_string(reply);
  }
  if (Stopped()) return Next::kEnd;
  if (reply == frame::kAnswerYes) {
    p_.OmitSummaryAndPayments = 1;
    a_.OmitPayments = 1;
  }
  if (reply == frame::kAnswerCancel) {
    s_.RunStartChoice.clear();
    f().cboDates.text = defaultStart_;
    PutBackRecord();
    return Next::kTakeDefault;
  }
  return Next::kGoOn;
}

Next Selection::StartFromAnswer(std::string answer, const std::string& upper) {
  const bool slash = InStr(answer, "/") > 0;
  if (slash) {
    if (!(Claims() && InStr(proposedStart_, " at ") > 0)) a_.PeriodStartTime = 0;
    answer = Fix(answer);
  } else if (startMonth_ == 0) {
    st_.screen->Beep();
    if (!Quick()) SurfaceClear(st_);
    return Next::kStartPrompt;
  }
  std::string parsed = answer;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(parsed, m, d, y);
  startMonth_ = m > 0 ? m : static_cast<int>(Val(answer));
  if (startMonth_ < 1 || startMonth_ > 12) {
    startMonth_ = 0;
    st_.screen->Beep();
    if (!Quick()) SurfaceClear(st_);
    return Next::kStartPrompt;
  }
  if (!Quick()) SurfacePrint(st_, "");
  a_.LastDepYear = 0;
  p_.LastDepDay = 0;
  int typedYear = 0;
  if (slash) {
    typedYear = static_cast<int>(Val(Right(answer, 2))) + 1900;
    if (typedYear < 1950) typedYear += 100;
    a_.PeriodStartYear = I16(typedYear % 10000);
    p_.WorkMonth = I16(m);
    a_.PeriodStartDay = d;
    std::string dep = Line(16);
    int16_t dm = 0, dd = 0, dy = 0;
    ParseDateParts(dep, dm, dd, dy);
    p_.LastDepDay = dd;
    p_.LastDepMonth = dm;
    int depYear = dy % 100 + 1900;
    if (depYear < 1950) depYear = dy % 100 + 2000;
    a_.LastDepYear = I16(depYear);
  } else {
    typedYear = st_.main.NextMonthYear - (st_.main.NextMonth < startMonth_ ? 1 : 0);
    a_.PeriodStartYear = I16(typedYear % 10000);
    a_.PeriodStartDay = 1;
    p_.LastDepMonth = I16(startMonth_);
    p_.LastDepDay = 1;
    a_.LastDepYear = I16(typedYear);
  }
  if (typedYear < 100) typedYear += 1900;
  if (typedYear < 1950) typedYear += 100;
  a_.TypedStartYear = I16(typedYear);
  p_.WorkMonth = I16(startMonth_);
  a_.PeriodStartMonth = I16(startMonth_);
  if (!Line(15).empty()) {
    if (!Balances(upper)) {
      PutBackRecord();
      return Next::kDefaultStart;
    }
    std::string fixedAnswer = slash ? answer : std::string();
    int day = static_cast<int>(Val(Mid(fixedAnswer, 4, 2)));
    a_.PeriodStartDay = I16(day == 0 ? 1 : day);
    if ((!Claims() && Len(upper) > 1) || p_.LastDepDay == 0) {
      p_.LastDepMonth = p_.WorkMonth;
      p_.LastDepDay = a_.PeriodStartDay;
      a_.LastDepYear = a_.TypedStartYear;
    }
    if (!Quick()) SurfacePrint(st_, "");
  }
  StartYear(answer);
  return Next::kEndPrompt;
}

bool Selection::Balances(const std::string& upper) {
  if (Claims() || Len(upper) <= 1) return true;
  const std::string& term = st_.settings.ClientTerm;
  const std::string when = StrNum(p_.WorkMonth) + "/" + StrNum(a_.PeriodStartDay) + "/" + StrNum(a_.TypedStartYear);
  const bool group = Selected() >= 2;
  double value = 0;
  if (group) {
    value = 0;
  } else {
    st_.screen->Beep();
    for (;;) {
      const frame::DialogReply r = Ask(
          "", "Now, input the " + term + "'s balance forward for " + when + ".  " +
                  (historyExamined_ ? "Click on <CANC> to redo start date." : ""),
          "These changes become permanent if you later 'update' $ info for this " + term + "!",
          "All $ history information about this " + term + " will be temporarily cleared. ", 2, kOkHighlighted, "0");
      if (frame::Cancelled(r) || r.answer == kEsc || Stopped()) return false;
      if (ReadBalance(r.answer, value)) break;
      st_.screen->Beep();
    }
  }
  p_.BalanceForward = value;
  a_.PeriodStartBalance = value;
  L_[15] = StrNumNoBlank(value);
  struct Insurer {
    int balanceLine, carrierLine;
    const char* which;
    double* balance;
  };
  const Insurer insurers[2] = {{18, 29, "primary", &a_.PeriodStartIns1Balance},
                               {19, 67, "secondary", &a_.PeriodStartIns2Balance}};
  for (const Insurer& ins : insurers) {
    if (Line(ins.balanceLine).empty() || Line(ins.carrierLine).empty()) {
      L_[static_cast<size_t>(ins.balanceLine)].clear();
      continue;
    }
    double v = 0;
    bool kept = false;
    if (!group) {
      for (;;) {
        const frame::DialogReply r = Ask(std::string("Input ") + ins.which + " insurance co.'s balance forward for " +
                                             when + ".", "", "", "", 2, kOkHighlighted, "0");
        if (frame::Cancelled(r) || r.answer == kEsc || Stopped()) {
          kept = true;  // Escape keeps the line and its balance as they were
          break;
        }
        if (ReadBalance(r.answer, v)) break;
        st_.screen->Beep();
      }
    }
    if (kept) continue;
    L_[static_cast<size_t>(ins.balanceLine)] = StrNumNoBlank(v);
    *ins.balance = v;
  }
  L_[73] = Fix(upper);
  return true;
}

void Selection::StartYear(const std::string& answer) {
  int y = a_.TypedStartYear;
  if (y >= 91 && y <= 1899) {
    y += 1900;
    if (y < 1950) y += 100;
  }
  a_.TypedStartYear = I16(y);
  if (y > 1990) {
    p_.WorkYear = I16(y);
    if (InStr(answer, "/") > 0 && Line(15).empty()) {
      p_.BalanceForward = 0;
      a_.PeriodStartBalance = 0;
      if (p_.LastDepDay == 0) {
        int day = static_cast<int>(Val(Mid(answer, 4, 2)));
        a_.PeriodStartDay = I16(day == 0 ? 1 : day);
        p_.LastDepMonth = p_.WorkMonth;
        p_.LastDepDay = a_.PeriodStartDay;
        a_.LastDepYear = a_.TypedStartYear;
      }
    }
    if (a_.LastDepYear == 0) a_.LastDepYear = a_.TypedStartYear;
    return;
  }
  const int shown = st_.main.ShownYear;
  bool cancelled = false;
  const std::string reply = st_.screen->InputBox("Of what year? (Default = " + StrNum(shown) + ")", kTitle,
                                                 StrNum(shown), -1, -1, &cancelled);
  int v = static_cast<int>(Val(reply));
  if (v == 0) v = shown;
  if (v < 100) v += 1900;
  if (v < 1980) v += 100;
  p_.WorkYear = I16(v);
}

// --- the end prompt

void Selection::EndPrompt() {
  deposits::KevraForm& k = f();
  const frame::MainState& m = st_.main;
  if (!Quick()) {
    k.Label1.caption = "Beginning date of statement: " + k.cboDates.text + "\r" +
                       "Enter ending date (mm/dd/yyyy) of statement or click on desired date:";
    k.cboDates.shown = false;
    k.headline.shown = false;
    k.Label1.top -= k.Label1.height;
    k.Label1.shown = true;
  }
  if (Line(15).empty() && p_.LastDepMonth == 0) {
    p_.LastDepMonth = p_.WorkMonth;
    p_.LastDepDay = a_.PeriodStartDay;
    a_.LastDepYear = p_.WorkYear;
  }
  a_.HeadingStartYear = p_.WorkYear;
  int cd = m.CursorDay, cm = m.ShownMonth, cy = m.ShownYear;
  if (cd > DaysIn(m.ShownMonth, m.ShownYear)) {
    cd -= DaysIn(m.ShownMonth, m.ShownYear);
    cm = m.NextMonth;
    if (m.NextMonth == 1) ++cy;
  }
  a_.CursorEndMonth = I16(cm);
  a_.CursorEndDay = I16(cd);
  a_.CursorEndYear = I16(cy);
  cursorEndText_ = BlankDate(cm, cd, cy);
  const std::string cursorShort = ShortDate(cm, cd, cy);
  if (!(a_.QueriesOff == 1 && !s_.RunEndChoice.empty()) && !Quick()) {
    for (int i = 0; i <= 2; ++i) k.checktype[static_cast<size_t>(i)].shown = true;
    for (int i = 3; i <= 5; ++i) k.checktype[static_cast<size_t>(i)].shown = false;
    k.Text1.left = k.checktype[2].left + k.checktype[2].width + 800;
    k.Text1.shown = true;
    k.checktype[1].caption = st_.tables.StartWeekDate();
    if (a_.WholeFormPrint != 0) {
      k.checktype[3].caption = "Omit visits";
      k.checktype[3].shown = true;
      k.DoneButton.shown = false;
    }
  }
  const bool heldBehind = Selected() >= 2 && Len(s_.RunStartChoice) == 1 && s_.RunStartChoice != " ";
  if (!originalEnd_.empty()) {
    k.Text1.text = heldBehind ? "Original end date" : originalEnd_;
    heldEnd_ = originalEnd_;
    k.checktype[2].caption = cursorShort;
  } else {
    p_.PaymentCutoffText.clear();
    k.Text1.text = heldBehind ? "Original end date" : cursorShort;
    heldEnd_ = cursorShort;
    k.checktype[2].shown = false;
  }
  if (k.Text1.shown) k.focus = "Text1";
}

bool Selection::EndAnswer(std::string& answer) {
  deposits::KevraForm& k = f();
  const std::string remembered = s_.RunEndChoice;
  if (!s_.RunEndChoice.empty() && (a_.QueriesOff == 1 || a_.RepeatDepth != 0)) {
    if (!remembered.empty() && !originalEnd_.empty()) {
      answer = Fix(remembered);
      const bool keep = (Val(answer) != 0 && Len(s_.RunStartChoice) != 1) || answer == "A";
      if (!keep) answer = originalEnd_;
    } else {
      answer = s_.RunEndChoice;
    }
  } else {
    st_.input.PendingKey = 0;
    k.CheckTypePressed = 0;
    if (k.checktype[0].shown) k.focus = "checktype0";
    if (StatusRun()) {
      a_.QueriesOff = 1;
      st_.input.PendingKey = kEnter;
    }
    for (;;) {
      if (st_.input.PendingKey != 0 || !s_.RunEndChoice.empty()) break;
      if (!Wait() || Stopped()) {
        f().DoneButton.shown = doneWasShown_;
        return false;
      }
      const std::string& run = s_.RunStartChoice;
      if (Selected() >= 2 && s_.RunEndChoice.empty() && (run == "A" || run == "B" || run == "C")) break;
    }
    if (!s_.RunEndChoice.empty()) {
      answer = s_.RunEndChoice;
    } else {
      if (k.CheckTypePressed >= 2) {
        answer = Chr(64 + k.CheckTypePressed);
        if (answer == "B") answer = "A";
        else if (answer == "D") answer = "00/00/00";
      } else if (StatusRun()) {
        answer = ShortDate(a_.CursorEndMonth, a_.CursorEndDay, a_.CursorEndYear);
      } else {
        answer = Left(k.Text1.text, 8) == "Original" ? heldEnd_ : k.Text1.text;
      }
      answer = UCase(Trim(answer));
      // An empty box or "B" means the statement's own end: the original one while
      // regenerating, else the cursor's day.
      if (answer.empty() || answer == "B") answer = originalEnd_.empty() ? "C" : originalEnd_;
      if (answer != originalEnd_) p_.PaymentCutoffText.clear();
      s_.RunEndChoice = answer;
    }
  }
  if (UCase(answer) != UCase(originalEnd_) && remembered.empty()) p_.PaymentCutoffText.clear();
  if (!Quick() && st_.claimPrint.PrintFromClaimForm == 0) {
    if (s_.StatementRunValue > 1 && Selected() >= 2) k.DoneButton.caption = "Abort printing";
    k.DoneButton.shown = true;
    static const char* kDeposit[4] = {"", "Insur. Check", "Cash", "Adjustment"};
    k.checktype[0].caption = st_.settings.ClientTerm + " Check";
    for (size_t i = 1; i < 4; ++i) k.checktype[i].caption = kDeposit[i];
    k.Text1.shown = false;
    for (size_t i = 0; i <= 5; ++i) k.checktype[i].shown = false;
  }
  // Regenerating stays as it is: a statement ending on its original date still takes its
  // dated changes and the update safeguard.
  if (answer.empty() || answer == "B") answer = originalEnd_.empty() ? "C" : originalEnd_;
  const bool valid = answer == "A" || answer == "C" || AllZeroDate(answer) || IsCalendarDate(answer);
  if (!valid) {
    st_.screen->Beep();
    s_.RunEndChoice.clear();
    return false;
  }
  return true;
}

}  // namespace

void SelectStatementPeriod(AppState& st, PeriodArgs& a, PeriodShared& shared) {
  Selection selection(st, a, shared);
  selection.Run();
}

}  // namespace statements
