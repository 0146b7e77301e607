/*
 * Settles the period a statement or claim covers: it proposes a start date, takes the user's or an
 * automatic answer, and then asks for the end. Run drives this as a small state machine in which
 * DefaultStart computes the proposal, StartPrompt shows it, AutoStart or StartWait delivers an
 * answer, and Interpret picks the next step. The steps share the fields of a_ and p_ and the
 * record lines, so StartPrompt relies on the month, day and year left by DefaultStart. An answer
 * is either a date or a letter for one of the client's earlier records. Cancelling travels as the
 * frame's file error.
 */
#include "statements/statement_period.h"

#include "frame/protocol.h"
#include "statements/period_selection.h"

namespace statements {
namespace period_selection {

bool Selection::Wait() {
  deposits::KevraForm& k = f();
  if (k.Refresh) k.Refresh();
  if (k.WaitSteps && !k.WaitSteps(100)) st_.frame.input.RequestEnd();
  return TakeEvents();
}

// Runs the waiting events first and looks for an end request afterwards, so a request raised by
// one of them counts at once. The result is false after a cancellation, whether it came from that
// request or was already set.
bool Selection::TakeEvents() {
  st_.frame.screen->YieldEvents();
  deposits::RunPostedEvents(st_.kevra, st_.frame.input);
  // An emptied date list shows its default again.
  deposits::RefillEmptyPeriodDateList(st_.kevra);
  if (st_.frame.input.EndRequested) st_.frame.SetFileError(frame::FileErrorCode::kCancelled);
  return st_.frame.FileError != frame::Code(frame::FileErrorCode::kCancelled);
}

void Selection::Apply(const std::string& letter, bool restore, std::string& out) {
  out = letter;
  if (restore) a_.PeriodStartBalance = clients::kRestoreEverything;
  clients::ApplyAccountChangeRecord(st_, st_.record.ClientLines, st_.statement, out, a_.PeriodStartBalance,
                                    p_.BalanceForward, a_.PeriodStartIns1Balance, a_.PeriodStartIns2Balance);
}

// The record lines come back only if a copy was kept; the lists, the flag and the four balances
// are restored regardless, so they must have been saved before this is called.
void Selection::PutBackRecord() {
  if (recordKept_) L_ = beforeAnswer_;
  s_.GroupMemberList = groupsBefore_;
  s_.ClientFeesChanged = feesChangedBefore_;
  a_.PeriodStartBalance = balancesBefore_[0];
  p_.BalanceForward = balancesBefore_[1];
  a_.PeriodStartIns1Balance = balancesBefore_[2];
  a_.PeriodStartIns2Balance = balancesBefore_[3];
}

void Selection::Run() {
  deposits::ForgetCheckTypePressed(st_.kevra);
  savedEnd_ = Line(11);
  savedDeposit_ = Line(16);
  p_.PaymentCutoffText.clear();
  doneWasShown_ = deposits::HideDoneButtonForPrompt(f());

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
        // The restored record goes round again as a lower-case letter, index 0 as a and index 2 as
        // c, which keeps it distinct from the capitals of a first choice.
        if (next == Next::kReinterpret) answer = LCase(Chr(65 + a_.RestoredRecordIndex));
        break;
      case Next::kEndPrompt: {
        EndPrompt();
        std::string end;
        // A refused end leaves next unchanged, so the same prompt is shown again; only a stop ends
        // the loop.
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
    if (st_.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled) && next != Next::kEnd) next = Next::kEnd;
  }
  Finish();
}

void Selection::Finish() { deposits::RestoreDoneButton(f(), doneWasShown_); }

// --- default start

void Selection::DefaultStart() {
  st_.frame.dialog.SetKevraFormMode(7);
  if (!Quick()) SurfaceClear(st_.kevra);
  const frame::MainState& m = st_.main;
  int month = 0, day = 0, year = 0;
  bool history = false;
  if (Claims()) {
    if (!Quick()) SurfacePrint(st_.kevra, Line(a_.CarrierLine));
    int billedLine = a_.LastBilledLine == 0 ? 99 : a_.LastBilledLine;
    if (st_.main.ClaimFormInfoMode == 1 && a_.ClaimInsurerSaved != 0) billedLine = 98 + a_.ClaimInsurerSaved;
    std::string text = Line(billedLine);
    if (UCase(Trim(text)) == "CURSOR") {
      int cd = m.CursorDay, cm = m.ShownMonth, cy = m.ShownYear;
      // A cursor day past the month's end belongs to the next month: day 33 with April shown
      // becomes May 3, and December rolls over into January of the next year.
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
    // Billing resumes one after the stored time: 3/14/99:931 gives 932. Without a time it is 1 for
    // a whole form and otherwise 2501, which the test below treats as no time to show.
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
      // The length tells how many digits there are. 5 am has four characters and becomes 12:05 am,
      // 30 am has five and becomes 12:30 am, and 931 am is split before its last five into 9:31
      // am.
      if (Len(timeText) == 4) timeText = "12:0" + timeText;
      else if (Len(timeText) == 5) timeText = "12:" + timeText;
      else timeText = Left(timeText, Len(timeText) - 5) + ":" + Right(timeText, 5);
    }
    proposedStart_ = datePart + " at " + (Trim(timePart).empty() ? std::string("12:01 am") : timeText);
    if (!Quick()) {
      if (a_.WholeFormPrint != 0)
        for (int i = 0; i < 5; ++i) SurfacePrint(st_.kevra, "");
      SurfacePrint(st_.kevra, "Last date and time billed was prior to " + datePart +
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
    // An end date without a day counts as the last day of its month. The year goes back by one
    // when the number leading the start-week date is below that month.
    if (a_.LastEndDay == 0) {
      day = DaysIn(month, year % 100);
      if (Val(st_.frame.tables.StartWeekDate()) < a_.LastEndMonth) --year;
    }
  }
  if (history) {
    // The last two digits are placed between 1980 and 2079: 98 becomes 1998, while 5 gives 1905
    // and then 2005.
    year = year % 100 + 1900;
    if (year < 1980) year += 100;
    // The day after January 31 arrives here as 32 and becomes February 1. December leaves month
    // 13, which is turned into January of the next year below.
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
  // For a group this lets StartPrompt and StartWait use the remembered choice instead of asking
  // for each client.
  if (Selected() >= 2) a_.QueriesOff = 1;
}

// --- the start prompt

void Selection::StartPrompt() {
  deposits::KevraForm& k = f();
  const int month = p_.WorkMonth, day = a_.PeriodStartDay, year = p_.WorkYear;
  if (!Quick()) {
    const bool remembered = a_.QueriesOff == 1 && !s_.RunStartChoice.empty();
    if (Selected() >= 2 && !Claims()) {
      // A group's headline names no client or date: one of two texts, made once.
      static const std::string kGroupHeads[2] = {StartHeadline(false, true, false, std::string(), 0, 0, 0),
                                                 StartHeadline(true, true, false, std::string(), 0, 0, 0)};
      deposits::ShowPeriodHeadline(k, kGroupHeads[remembered ? 1 : 0]);
    } else {
      deposits::ShowPeriodHeadline(
          k, StartHeadline(remembered, Selected() >= 2, Claims(), st_.clients.CurrentClientFile, month, day, year));
    }
  }
  defaultStart_ = Quick() ? StrNum(month) + "/" + StrNum(day) + "/" + std::to_string(year % 100) : BlankDate2(month, day, year);
  a_.PeriodStartYear = I16(year % 10000);
  recordsCounted_ = 0;
  if (!Claims()) {
    // A group's list holds the first of its three items for each record the client has:
    // one of four lists, made once.
    static const std::vector<std::string> kGroupLists[4] = {
        {},
        {"Regenerate Last statements "},
        {"Regenerate Last statements ", "Regenerate Previous statements "},
        {"Regenerate Last statements ", "Regenerate Previous statements ", "Regenerate 2 statements back "}};
    // A group counts at most three records, which keeps recordsCounted_ within the four lists
    // above. Counting stops at the first record that does not exist.
    const int last = Selected() == 1 && RecordExists(4) ? kLastLetteredRecord : 3;
    if (Selected() >= 2) {
      for (int r = 1; r <= last && RecordExists(r); ++r) ++recordsCounted_;
      deposits::ShowPeriodDateList(k, kGroupLists[recordsCounted_]);
    } else {
      std::vector<std::string> dates;
      for (int r = 1; r <= last && RecordExists(r); ++r) {
        ++recordsCounted_;
        // The date listed is the day after the one in field 2. Record r sits at index r - 1, and
        // StartWait relies on this order to turn the index into a letter.
        dates.push_back(NextDay(FieldOf(FirstLine(r), 2)));
      }
      deposits::ShowPeriodDateList(k, dates);
    }
  }
  if (!Quick()) {
    if (!Claims() && Selected() >= 2) {
      // A group is proposed the same texts for every client.
      static const std::string kGroupStart = "Begin with Last ending date ";
      static const std::vector<std::string> kGroupPadding = {
          "Regenerate Last statement", "Regenerate Previous statements", "Regenerate 2 statements back"};
      deposits::ProposePeriodStart(k, kGroupStart, kGroupPadding);
    } else {
      const std::string proposed =
          !Claims() ? defaultStart_
                    : (Selected() >= 2 && !fixedDateChosen_ ? kStartFromLast + "(" + proposedStart_ + ")" : proposedStart_);
      deposits::ProposePeriodStart(k, proposed, {});
    }
  }
  deposits::ShowPeriodStartButtons(k, Selected() == 0);
  notedIndex_ = k.cboDates.listIndex;
  // An Enter left from before would answer the prompt at once. It has to be dropped before
  // AutoStart, which may post an Enter of its own.
  st_.frame.input.ClearPendingKey();
  SetDateListDefault(st_.kevra, k.cboDates.text);
}

std::string StartHeadline(bool remembered, bool group, bool claims, const std::string& clientFile, int month, int day,
                          int year) {
  // Both openings end just before "egin", which the next part supplies. The dot added to the file
  // name makes InStr succeed without an extension, so AB12 and AB12.PAT both give AB12.
  std::string head = remembered ? "B" : "Click <OK> to b";
  if (group) head += "egin statements for this group ";
  else head += "egin statement for " + Left(clientFile, InStr(clientFile + ".", ".") - 1) + " ";
  head = EscapeAmpersands(head);
  if (claims) head += "from there";
  else if (group) head += "from end date of last updated statement";
  else head += "on " + BlankDate2(month, day, year);
  head += " or input the date (mm/dd/yyyy) to begin statement(s)";
  if (!claims) head += " or pull down box with beginning dates of past statements and click on date.";
  return head;
}

bool Selection::AutoStart(std::string& answer, bool& straightToEnd) {
  const std::string& run = s_.RunStartChoice;
  if ((run == "A" || run == "B" || run == "C") && a_.RepeatDepth >= 1 && Selected() >= 2) {
    // A client with fewer records than the remembered letter asks for takes the oldest it has: C
    // with two records gives B. With no record at all the start question is skipped.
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
  // A quick run does not answer here; the posted Enter lets StartWait finish with defaultStart_.
  if (Quick()) {
    a_.QueriesOff = 1;
    st_.frame.input.PostKeyCode(kEnter);
  }
  return false;
}

bool Selection::StartWait(std::string& answer) {
  deposits::KevraForm& k = f();
  for (;;) {
    // With a remembered choice events are taken once without the pause, and the loop answers at
    // once unless cancelled.
    const bool remembered = a_.QueriesOff == 1 && a_.RepeatDepth == 0 && !s_.RunStartChoice.empty();
    if (!(remembered ? TakeEvents() : Wait())) return false;
    if (a_.QueriesOff == 1 && a_.RepeatDepth == 0 && !s_.RunStartChoice.empty()) {
      answer = s_.RunStartChoice == "-1" ? defaultStart_ : s_.RunStartChoice;
      if (s_.RunStartChoice == "-1" && Claims() && Selected() >= 2) deposits::ShowInPeriodDateList(k, defaultStart_);
      deposits::HidePeriodDateEntry(k);
      return true;
    }
    if (k.KevraMouseButton == 0) {
      int index = k.cboDates.listIndex;
      // Index 0 after a noted -1 is not taken as a choice, so an entry that merely became current
      // does not turn into the letter A.
      if (index == 0 && notedIndex_ == -1) index = -1;
      notedIndex_ = index;
    }
    if (st_.frame.input.PendingKey == kEnter || StatusRun()) break;
  }
  if (Quick()) {
    answer = defaultStart_;
  } else if (!Claims() && Selected() >= 2 && k.cboDates.listIndex < 0) {
    deposits::ShowInPeriodDateList(k, kStartFromLast);
    answer = defaultStart_;
  } else {
    std::string text = k.cboDates.text;
    // The comparison of 30 characters needs kStartFromLast to be exactly 29 long, with the bracket
    // as the thirtieth.
    if (Claims() && Selected() >= 2 && Left(text, 30) == kStartFromLast + "(" && InStr(text, proposedStart_) == 0) {
      std::string inner = LTrim(Mid(text, 31, Len(proposedStart_)));
      if (Left(inner, 1) == "(") inner = Mid(inner, 2);
      const int reply = st_.frame.screen->MessageBox(
          "You have indicated that you would like to start the billing on each insurance form from the last date "
          "billed for each particular client, rather than beginning all statements on the same fixed date. Would you "
          "rather begin all statements on the same fixed date (" + inner + ") INSTEAD? ",
          frame::kProgramTitle, frame::kMbYesNo);
      if (reply == frame::kAnswerYes) {
        fixedDateChosen_ = true;
        return StartWait(answer);  // the prompt stays; the list now proposes the fixed date
      }
      deposits::ShowInPeriodDateList(k, DateListDefault(st_.kevra));
      text = k.cboDates.text;
    }
    // Stored as -1, this choice makes the following clients of the group each start from their own
    // default.
    if (Left(text, 6) == "START " && Selected() >= 2) s_.RunStartChoice = "-1";
    // Only the date is kept: (3/14/99 at 9:32 am) loses its brackets and then everything from " at
    // " on, which leaves 3/14/99.
    if (InStr(text, "(") > 0) text = Mid(text, InStr(text, "(") + 1);
    if (Right(text, 1) == ")") text = Left(text, Len(text) - 1);
    const int at = InStr(text, " at ");
    answer = at > 0 ? Left(text, at - 1) : text;
    answer = FixHash(answer);
    const std::string fixedDefault = FixHash(defaultStart_);
    if (answer.empty() || answer == fixedDefault) deposits::DeselectPeriodDate(k);
    const int index = k.cboDates.listIndex;
    if (index >= 0 && static_cast<size_t>(index) < k.cboDates.items.size()) {
      // A text that matches the chosen entry is replaced by its letter, index 1 by B, so that it
      // means the record; a date typed over the entry stays a date.
      const std::string item = RTrim(k.cboDates.items[static_cast<size_t>(index)]);
      if (item == answer || FixHash(item) == answer) answer = Chr(65 + index);
    } else if (notedIndex_ >= 0) {
      answer = Chr(65 + notedIndex_);
    }
  }
  deposits::HidePeriodDateEntry(k);
  return true;
}

}  // namespace period_selection
}  // namespace statements
