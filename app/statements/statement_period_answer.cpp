// The statement period's start answer (the default, a statement's letter, a typed date and its
// balances) and its end prompt and answer.
#include "frame/protocol.h"
#include "statements/statement_period.h"

#include "claims/claim_print_state.h"
#include "printing/print_sink.h"
#include "statements/period_selection.h"

namespace statements {
namespace period_selection {

// --- the start answer

void Selection::FeesQuestion(const std::string& beginning) {
  // The reply is remembered in CurrentFeesAnswer, so while that is filled the question is not put
  // again and the old reply is handed out.
  if (!s_.CurrentFeesAnswer.empty()) {
    a_.FeesQuestionReply = s_.CurrentFeesAnswer;
    return;
  }
  const std::string& term = st_.frame.settings.ClientTerm;
  // Ask takes its text lines from the bottom up: the last line of text, "This ... may have
  // changed", is the first line of the sentence, and the first argument is its end.
  const frame::DialogReply r =
      Ask("ones originally included in the statement beginning " + beginning + "?",
          "was originally run. Do you wish to begin with the current fees & copay instead of",
          "This " + term + "'s fee schedule and copay may have changed since this statement", "", 1,
          kYesNoNoHighlighted);
  // Anything but Y, and also a stop of the run, counts as N, which keeps the fees of the earlier
  // statement.
  const std::string reply = UCase(r.answer) == "Y" && !Stopped() ? "Y" : "N";
  a_.FeesQuestionReply = reply;
  s_.CurrentFeesAnswer = reply;
}

// Sorts the answer into default, history letter or typed start and returns the step to take next.
// The order matters: refusals come first, then the copy for putting back, and only then are the
// record and the run's remembered choices changed.
Next Selection::Interpret(std::string answer) {
  const std::string upper = UCase(answer);
  const bool isDefault = answer.empty() || answer == defaultStart_ || FixHash(answer) == FixHash(defaultStart_);
  // A single character that names no history record is refused before anything is touched.
  if (!isDefault && !Claims() && Len(answer) == 1) {
    if (answer == "*") a_.OmitPayments = 1;
    // A letter becomes a 1-based record number: "A" is 65 - 64 = 1, the newest record. "*" gives
    // 42 - 64 = -22, so it beeps and returns to the prompt, but OmitPayments stays set for the
    // answer that follows.
    const int n = static_cast<unsigned char>(upper[0]) - 64;
    if (n < 1 || n > kLastLetteredRecord || !RecordExists(n)) {
      st_.frame.screen->Beep();
      return Next::kStartPrompt;
    }
  }
  // What a refused answer puts back. The default start goes straight on to the end prompt
  // and is never put back. Over a selection no answer changes the record before it can be
  // refused (the balances asked are set to 0 and are never refused), so only a single
  // client's record is copied, not each record of a run over all clients.
  if (!isDefault) {
    recordKept_ = Selected() < 2;
    if (recordKept_) beforeAnswer_ = L_;
    groupsBefore_ = s_.GroupMemberList;
    feesChangedBefore_ = s_.ClientFeesChanged;
    balancesBefore_[0] = a_.PeriodStartBalance;
    balancesBefore_[1] = p_.BalanceForward;
    balancesBefore_[2] = a_.PeriodStartIns1Balance;
    balancesBefore_[3] = a_.PeriodStartIns2Balance;
  }

  if (answer == "*") a_.OmitPayments = 1;
  // An empty RunStartChoice means that no start has been chosen for the run yet, so only the first
  // answer sets it. The default is stored as "-1" and an empty text as one blank; EndPrompt relies
  // on a length of 1 other than the blank to recognize a letter.
  if (s_.RunStartChoice.empty()) {
    p_.OmitSummaryAndPayments = 0;
    if (InStr(UCase(st_.frame.settings.UserData[42]), "PAY") > 0) a_.OmitPayments = 1;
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
    // Field 2 of a record's first line is the day before its statement begins. The end of
    // statement n therefore stands in the next newer record, n - 1. With 03/31 in record B and
    // 04/30 in record A, answer "B" begins on 04/01, ends on 04/30 and has its next change on
    // 05/01.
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
    // The whole record is restored first and the current fees are laid over it afterwards; in the
    // other order the restored record could replace them again. The copay text is read last, so
    // that it shows the copay that finally applies.
    Apply(upper, true, begins);
    if (a_.FeesQuestionReply == "Y") RestoreCurrentFees(L_, s_, p_);
    p_.PeriodCopayText = Line(5);
    return StartFromAnswer(begins, upper);
  }
  // On claim forms the typed start does not re-base the account or search the history; it goes
  // straight on as a date.
  if (!Claims()) {
    const Next n = TypedAnswer(answer, upper);
    if (n != Next::kGoOn) return n;
  }
  return StartFromAnswer(answer, upper);
}

// Re-bases a single client on the typed date and then asks about the summary. The answer is
// rewritten in place by Fix, and the caller goes on with that form. Over a selection the record is
// left alone and only the SkipDates question applies.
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
      // Runs from the newest record to the oldest. A first line without ":" ends the history: the
      // mark "^" is set and no record is in force.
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
          // Y needs no restoring, so stop stays 0 and the current values remain. Any other reply
          // wants the original fees, so the answer is interpreted again; RunStartChoice is emptied
          // to let that second pass store its own choice.
          if (a_.FeesQuestionReply != "Y") {
            a_.FeesQuestionReply.clear();
            s_.RunStartChoice.clear();
            return Next::kReinterpret;
          }
          savedEnd_ = dayBefore;
          break;
        }
        // The first record that ends before the day before the typed start marks the statement the
        // date falls in. With 04/30 in record A and 03/31 in record B, a typed 04/15 gives 04/14:
        // A is later, B is earlier, so stop becomes 2.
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

// Gets the reply from memory, from the billing report's fixed 1, or from the message box, and
// stores it as text so that an empty string can mean not asked yet.
Next Selection::SkipDates() {
  int reply = 0;
  if (!s_.SkipDatesAnswer.empty()) {
    reply = static_cast<int>(Val(s_.SkipDatesAnswer));
  } else if (st_.print.BillingReportMode == 1) {
    reply = 1;
    s_.SkipDatesAnswer = "1";
  } else {
    st_.frame.screen->Beep();
    reply = st_.frame.screen->MessageBox(
        "WARNING!  Skipping dates may cause financial information to be inaccurate. Do you want to omit $ summary "
        "and payment list?",
        frame::kProgramTitle, static_cast<int>(frame::kMbYesNoCancel) + frame::kMbIconStop);
    s_.SkipDatesAnswer = std::to_string(reply);
  }
  // A stop is tested before the reply is used, so an interrupted question changes no settings.
  if (Stopped()) return Next::kEnd;
  if (reply == frame::kAnswerYes) {
    p_.OmitSummaryAndPayments = 1;
    a_.OmitPayments = 1;
  }
  // Cancel drops the remembered start and puts the record back, because TypedAnswer may already
  // have re-based it, and then the default start is taken.
  if (reply == frame::kAnswerCancel) {
    s_.RunStartChoice.clear();
    deposits::ShowInPeriodDateList(f(), defaultStart_);
    PutBackRecord();
    return Next::kTakeDefault;
  }
  return Next::kGoOn;
}

// Turns the answer into the start month, day and year and the deposit-scan start, then settles the
// balances and the work year. An answer with a slash is a full date; without one, its number is
// read as a month that begins on day 1.
Next Selection::StartFromAnswer(std::string answer, const std::string& upper) {
  const bool slash = InStr(answer, "/") > 0;
  if (slash) {
    // The time of day survives only on claim forms whose proposed start contains " at "; for other
    // dated answers visits count from the beginning of the day.
    if (!(Claims() && InStr(proposedStart_, " at ") > 0)) a_.PeriodStartTime = 0;
    answer = Fix(answer);
  } else if (startMonth_ == 0) {
    st_.frame.screen->Beep();
    if (!Quick()) SurfaceClear(st_.kevra);
    return Next::kStartPrompt;
  }
  std::string parsed = answer;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(parsed, m, d, y);
  startMonth_ = m > 0 ? m : static_cast<int>(Val(answer));
  if (startMonth_ < 1 || startMonth_ > 12) {
    startMonth_ = 0;
    st_.frame.screen->Beep();
    if (!Quick()) SurfaceClear(st_.kevra);
    return Next::kStartPrompt;
  }
  if (!Quick()) SurfacePrint(st_.kevra, "");
  a_.LastDepYear = 0;
  p_.LastDepDay = 0;
  int typedYear = 0;
  if (slash) {
    // Two-digit years fall between 1950 and 2049: 87 gives 1987, while 24 gives 1924 and is raised
    // to 2024. The deposit year below follows the same rule.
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
    // A bare month means its latest occurrence up to the calendar's next month. If that is March
    // 2024, 11 gives November 2023 and 2 gives February 2024.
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
    // False means that the client's balance question was cancelled. The record is put back before
    // the default start is used, since the typed date has already changed it.
    if (!Balances(upper)) {
      PutBackRecord();
      return Next::kDefaultStart;
    }
    std::string fixedAnswer = slash ? answer : std::string();
    // The day is cut from positions 4 and 5, which relies on Fix having given a two-digit month:
    // "07/15/24" yields 15. A bare month yields 0 and so day 1.
    int day = static_cast<int>(Val(Mid(fixedAnswer, 4, 2)));
    a_.PeriodStartDay = I16(day == 0 ? 1 : day);
    if ((!Claims() && Len(upper) > 1) || p_.LastDepDay == 0) {
      p_.LastDepMonth = p_.WorkMonth;
      p_.LastDepDay = a_.PeriodStartDay;
      a_.LastDepYear = a_.TypedStartYear;
    }
    if (!Quick()) SurfacePrint(st_.kevra, "");
  }
  StartYear(answer);
  return Next::kEndPrompt;
}

// Claim forms and letters return at once, so restored balances stand. Only the client's own
// question can give false; over a selection all balances become 0 without asking.
bool Selection::Balances(const std::string& upper) {
  if (Claims() || Len(upper) <= 1) return true;
  const std::string& term = st_.frame.settings.ClientTerm;
  const std::string when = StrNum(p_.WorkMonth) + "/" + StrNum(a_.PeriodStartDay) + "/" + StrNum(a_.TypedStartYear);
  const bool group = Selected() >= 2;
  double value = 0;
  if (group) {
    value = 0;
  } else {
    st_.frame.screen->Beep();
    // Asks again until ReadBalance accepts the entry; cancel, Escape or a stop leaves before
    // anything is stored.
    for (;;) {
      const frame::DialogReply r = Ask(
          "", "Now, input the " + term + "'s balance forward for " + when + ".  " +
                  (historyExamined_ ? "Click on <CANC> to redo start date." : ""),
          "These changes become permanent if you later 'update' $ info for this " + term + "!",
          "All $ history information about this " + term + " will be temporarily cleared. ", 2, kOkHighlighted, "0");
      if (frame::Cancelled(r) || r.answer == kEsc || Stopped()) return false;
      if (ReadBalance(r.answer, value)) break;
      st_.frame.screen->Beep();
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
    // An insurer lacking either a balance or a carrier is not asked about, and its balance line is
    // emptied.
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
        st_.frame.screen->Beep();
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
  // A year after 1990 is taken as it is and ends the method. Any other year leads to the question
  // below, whose reply sets WorkYear alone.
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
  const std::string reply = st_.frame.screen->InputBox("Of what year? (Default = " + StrNum(shown) + ")", frame::kProgramTitle,
                                                 StrNum(shown), -1, -1, &cancelled);
  // An empty or zero reply takes the shown year. 85 becomes 1985; 24 becomes 1924, which is below
  // 1980, and so 2024.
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
    deposits::ShowPeriodEndQuestion(k, "Beginning date of statement: " + k.cboDates.text + "\r" +
                                           "Enter ending date (mm/dd/yyyy) of statement or click on desired date:");
  }
  if (Line(15).empty() && p_.LastDepMonth == 0) {
    p_.LastDepMonth = p_.WorkMonth;
    p_.LastDepDay = a_.PeriodStartDay;
    a_.LastDepYear = p_.WorkYear;
  }
  a_.HeadingStartYear = p_.WorkYear;
  int cd = m.CursorDay, cm = m.ShownMonth, cy = m.ShownYear;
  // The cursor's day counts on past the shown month into the next one. With April shown, day 35 is
  // 35 - 30 = 5 May; the year goes up only when the next month is January.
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
  if (!(a_.QueriesOff == 1 && !s_.RunEndChoice.empty()) && !Quick())
    deposits::ShowPeriodEndButtons(k, st_.frame.tables.StartWeekDate(), a_.WholeFormPrint != 0);
  // Over a selection started by a letter the original end can differ from client to client, so the
  // box shows the words "Original end date". EndAnswer recognizes them by their first eight
  // letters and puts heldEnd_ in their place.
  const bool heldBehind = Selected() >= 2 && Len(s_.RunStartChoice) == 1 && s_.RunStartChoice != " ";
  if (!originalEnd_.empty()) {
    heldEnd_ = originalEnd_;
  } else {
    // The cutoff belongs to the original end of a regenerated statement, so it is dropped when
    // there is none.
    p_.PaymentCutoffText.clear();
    heldEnd_ = cursorShort;
  }
  deposits::ProposePeriodEnd(k, heldBehind ? "Original end date" : heldEnd_, !originalEnd_.empty(), cursorShort);
}

// Hands back the end answer and true, or false on a stop or an invalid entry. A remembered answer
// is used without waiting when queries are off or a repeat is under way.
bool Selection::EndAnswer(std::string& answer) {
  deposits::KevraForm& k = f();
  // Copied before RunEndChoice is written below, so that the later test can still tell a fresh
  // answer from a remembered one.
  const std::string remembered = s_.RunEndChoice;
  if (!s_.RunEndChoice.empty() && (a_.QueriesOff == 1 || a_.RepeatDepth != 0)) {
    if (!remembered.empty() && !originalEnd_.empty()) {
      answer = Fix(remembered);
      // A remembered date holds for this client only if the run did not start from a letter. After
      // start "B" a remembered 04/30 gives way to this client's own original end, while "A" is
      // kept in either case.
      const bool keep = (Val(answer) != 0 && Len(s_.RunStartChoice) != 1) || answer == "A";
      if (!keep) answer = originalEnd_;
    } else {
      answer = s_.RunEndChoice;
    }
  } else {
    st_.frame.input.ClearPendingKey();
    deposits::AwaitPeriodEndButton(k);
    if (StatusRun()) {
      a_.QueriesOff = 1;
      // The posted Enter key ends the wait loop below, so a status run needs nobody at the
      // keyboard.
      st_.frame.input.PostKeyCode(kEnter);
    }
    for (;;) {
      // The wait ends with a key or as soon as RunEndChoice is filled; a selection started by A, B
      // or C does not wait at all.
      if (st_.frame.input.PendingKey != frame::Code(frame::PseudoKey::kNone) || !s_.RunEndChoice.empty()) break;
      if (!Wait() || Stopped()) {
        deposits::RestoreDoneButton(f(), doneWasShown_);
        return false;
      }
      const std::string& run = s_.RunStartChoice;
      if (Selected() >= 2 && s_.RunEndChoice.empty() && (run == "A" || run == "B" || run == "C")) break;
    }
    if (!s_.RunEndChoice.empty()) {
      answer = s_.RunEndChoice;
    } else {
      if (k.CheckTypePressed >= 2) {
        // The button number becomes a letter: 2 gives "B" and is turned into "A", 3 stays "C", and
        // 4 gives "D", which becomes the zero date that omits visits.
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
    deposits::RestoreDepositButtons(k, st_.frame.settings.ClientTerm, s_.StatementRunValue > 1 && Selected() >= 2);
  }
  // Regenerating stays as it is: a statement ending on its original date still takes its
  // dated changes and the update safeguard.
  if (answer.empty() || answer == "B") answer = originalEnd_.empty() ? "C" : originalEnd_;
  const bool valid = answer == "A" || answer == "C" || AllZeroDate(answer) || IsCalendarDate(answer);
  if (!valid) {
    st_.frame.screen->Beep();
    // The refused answer must be forgotten, or the next attempt would take it from memory instead
    // of waiting for a new one.
    s_.RunEndChoice.clear();
    return false;
  }
  return true;
}

}  // namespace period_selection


// The Selection lives for this one call, so whatever the caller needs has to be in the arguments
// or the shared state when Run returns.
void SelectStatementPeriod(const StatementParts& st, PeriodArgs& a, PeriodShared& shared) {
  period_selection::Selection selection(st, a, shared);
  selection.Run();
}


}  // namespace statements
