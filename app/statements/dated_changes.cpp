/*
 * Moves a regenerated statement forward through the client's history records by rewriting the
 * client lines in place. ApplyDatedChanges loops: ChangeDue compares the caller's date with
 * NextChangeDate, and TakeNextRecord applies one record, lowers RestoredRecordIndex and sets the
 * following date. The loop ends when that date lies ahead or has been cleared. RestoreCurrentFees
 * needs the snapshot from TakeFeeSnapshot, which must therefore be taken before a history record
 * overwrites the lines.
 */
#include "statements/dated_changes.h"

#include "base/text.h"
#include "clients/account_change.h"
#include "clients/client_record.h"
#include "clients/statement_results.h"
#include "frame/frame_state.h"
#include "frame/date_entry.h"
#include "frame/protocol.h"
#include "frame/screen.h"

namespace statements {

using namespace base;

namespace {

constexpr const char* kDeductibleWarning =
    "WARNING! Deductibles are being calculated improperly.  To correct this problem, regenerate each "
    "billing period separately, and update each as you generate them.";

// The deductible part of a copay entry: the text after its first "+", from position 2 on.
double DeductibleOf(const std::string& copay) {
  // With "0.5+100" the plus is at 4 and the result is 100. Without a plus the start falls past the
  // end, so the deductible is 0.
  int plus = InStr(2, copay, "+");
  if (plus == 0) plus = Len(copay) + 1;
  return Val(Mid(copay, plus + 1, 50));
}

// Lines that differ only in leading blanks count as equal: they stay as they are and do not raise
// ClientFeesChanged.
void TakeBackLine(std::vector<std::string>& L, StatementState& s, int line, const std::string& snapshot) {
  std::string& current = L[static_cast<size_t>(line)];
  if (LTrim(current) == LTrim(snapshot)) return;
  current = snapshot;
  s.ClientFeesChanged = 1;
}

// ChangesPending comes first, so an empty NextChangeDate never reaches the date comparison.
bool ChangeDue(frame::FrameState& fs, const StatementState& s, const DatedChangeState& c, const std::string& date) {
  if (!ChangesPending(s, c) || date.empty()) return false;
  return CompareDateTexts(fs, date, c.NextChangeDate) >= 0;
}

// The next newer record takes effect (or, past the newest, the current values come back).
void TakeNextRecord(frame::FrameState& fs, clients::ClientRecordState& record, StatementState& s, PeriodShared& p,
                    DatedChangeState& c, bool groupsOnly) {
  auto& L = record.ClientLines;
  const int n = c.RestoredRecordIndex;
  if (n >= 1) {
    if (n >= 2) {
      // Index n is the record in force, so n - 1 is applied now and n - 2 only supplies its date.
      // With n = 3 ("D" in force) the lookup is "B@-", the request is "C" and the index becomes 2.
      std::string lookup = Chr(n + 63) + "@-";
      // A local copy, so the date lookup leaves c.PeriodStartBalance itself untouched.
      double flag = c.PeriodStartBalance;
      clients::ApplyAccountChangeRecord(fs, record.ClientLines, s, lookup, flag, c.BalanceForward,
                                        c.PeriodStartIns1Balance, c.PeriodStartIns2Balance);
      c.NextChangeDate = lookup;
    } else {
      // Record "A" has no newer one to date its end, so the current values are due the day after
      // SavedLine11. If that is empty, no further change is pending.
      std::string next = p.SavedLine11;
      if (!next.empty()) frame::NextDayText(fs, next);
      c.NextChangeDate = next;
    }
    p.RegeneratedLetter = Chr(n + 64);
    std::string request = Chr(n + 64) + (groupsOnly ? "@" : "");
    clients::ApplyAccountChangeRecord(fs, record.ClientLines, s, request, c.PeriodStartBalance,
                                      c.BalanceForward, c.PeriodStartIns1Balance, c.PeriodStartIns2Balance);
    c.RestoredRecordIndex = static_cast<int16_t>(n - 1);
    return;
  }
  if (groupsOnly) {
    s.GroupMemberList.clear();
    s.GroupsAttendedList = ",";
  } else {
    if (!p.SavedLine11.empty()) clients::PutBackPeriodEndLine(record, p.SavedLine11);
    RestoreCurrentFees(L, s, p);
  }
  // The empty date makes ChangesPending false, which ends the caller's loop.
  c.NextChangeDate.clear();
}

}  // namespace

FeeSnapshot TakeFeeSnapshot(const std::vector<std::string>& L) {
  FeeSnapshot f;
  for (size_t i = 0; i < f.fees.size(); ++i) f.fees[i] = L[38 + i];
  for (size_t i = 0; i < f.userFees.size(); ++i) f.userFees[i] = L[111 + i];
  f.line49 = L[49];
  f.line73 = L[73];
  f.copay = L[5];
  return f;
}

bool ChangesPending(const StatementState& s, const DatedChangeState& c) {
  if (c.Regenerating != 1 || c.NextChangeDate.empty()) return false;
  return c.FeePass < 2 && s.CurrentFeesAnswer != "Y";
}

int CompareDateTexts(frame::FrameState& frameState, const std::string& a, const std::string& b) {
  std::string both = a + "\\\\" + b;
  frame::FixDateEntry(frameState, both);
  // The date entry rewrites the joined text in place and its first character carries the result;
  // anything but "-" or "=" counts as after.
  if (Left(both, 1) == "-") return -1;
  if (Left(both, 1) == "=") return 0;
  return 1;
}

void RestoreCurrentFees(std::vector<std::string>& L, StatementState& s, PeriodShared& p) {
  const FeeSnapshot& f = p.Snapshot;
  for (size_t i = 0; i < f.fees.size(); ++i) TakeBackLine(L, s, static_cast<int>(38 + i), f.fees[i]);
  for (size_t i = 0; i < f.userFees.size(); ++i) TakeBackLine(L, s, static_cast<int>(111 + i), f.userFees[i]);
  // Equal copays with different deductibles still differ.
  if (Val(L[5]) != Val(f.copay) || DeductibleOf(L[5]) != DeductibleOf(f.copay)) {
    L[5] = f.copay;
    s.ClientFeesChanged = 1;
  }
  TakeBackLine(L, s, 49, f.line49);
  TakeBackLine(L, s, 73, f.line73);
  if (Len(s.GroupMemberList) > 1) {
    s.GroupMemberList.clear();
    s.ClientFeesChanged = 1;
  }
}

void ApplyDatedChanges(frame::FrameState& frameState, clients::ClientRecordState& record, StatementState& s,
                       PeriodShared& p, DatedChangeState& c, const std::string& date, bool groupsOnly) {
  auto& L = record.ClientLines;
  // Must be a copy, because the loop below overwrites L[5].
  const std::string copayBefore = L[5];
  // Every change date reached takes effect, oldest first, before the day or visit is used:
  // two records made between two visits are both in force at the second.
  while (ChangeDue(frameState, s, c, date)) TakeNextRecord(frameState, record, s, p, c, groupsOnly);
  const std::string& copayAfter = L[5];
  if (copayAfter == copayBefore) return;
  const int oldPlus = InStr(copayBefore, "+"), newPlus = InStr(copayAfter, "+");
  if (oldPlus == 0 || newPlus == 0) return;
  const std::string oldDeductible = Mid(copayBefore, oldPlus + 1), newDeductible = Mid(copayAfter, newPlus + 1);
  // Going from "0.5+100" to "0.5+200" warns; an old deductible of 0 does not.
  if (newDeductible != oldDeductible && Val(oldDeductible) != 0)
    frameState.screen->MessageBox(kDeductibleWarning, frame::kProgramTitle, static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
}

}  // namespace statements
