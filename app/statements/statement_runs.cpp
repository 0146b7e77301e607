/*
 * Turns the buttons and keys a user answers with into the values a statement run works by, and
 * skips a question when the run's flags already settle it. AskRunQuestions calls
 * AskUpdateBillingData and hands its results back in RunQuestionValues; the copy count, the
 * fee-change flag and the earlier standard fee go into StatementState and outlast the call. Button
 * replies pass through Interrupted, so a closing form or a pending abort ends a question as a
 * cancel does. On a cancel AskRunQuestions leaves the cancelled file error set, while AskCopies
 * clears it; both return false. RunAborted works on the abort marks instead and asks only when the
 * run is not already cancelled.
 */
#include "statements/statement_runs.h"

#include <cmath>

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "deposits/kevra_state.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "printing/print_sink.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {

const std::string kEsc(1, '\x1b');
const std::string kEnterKey(1, '\r');
constexpr double kMostCopies = 32767;

bool Interrupted(const RunQuestionParts& parts, const std::string& answer) {
  return answer == kEsc || parts.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled) ||
         parts.main.AbortRequest == 1 || parts.kevra.FormClosing == 1;
}

void SetCaptions(frame::DialogState& dialog, std::initializer_list<const char*> captions) {
  dialog.SetButtons(std::vector<std::string>(captions.begin(), captions.end()));
}

// A button captioned "Yes" or "No" answers "Y" or "N"; other buttons answer their position.
std::string ButtonAnswer(const frame::DialogState& dialog, const frame::DialogReply& r) {
  // Only a reply whose text is its own button number is mapped by caption; a typed letter passes
  // through unchanged. The captions are those of the last SetCaptions, so call this before another
  // dialog sets its own.
  if (r.code >= 1 && r.code <= 9 && r.answer == std::to_string(r.code)) {
    const std::string& caption = dialog.DialogCaptions[static_cast<size_t>(r.code)];
    if (caption == "Yes") return "Y";
    if (caption == "No") return "N";
  }
  return r.answer;
}

// Yes, No and Cancel (No highlighted): "Y", "N", or Escape for Cancel and a closed form.
std::string AskYesNoCancel(const RunQuestionParts& parts, const std::string& question) {
  SetCaptions(parts.frame.dialog, {"Yes", "No", "Cancel"});
  const frame::DialogReply r = frame::AskDialog(parts.frame, " ", question, " ", " ", 11, "", 0, 204);
  // Escape is left out of this test because here it means the default and becomes "N" below.
  if (r.answer != kEsc && Interrupted(parts, r.answer)) return kEsc;
  std::string a = UCase(ButtonAnswer(parts.frame.dialog, r));
  // Cancel is the third button and has no letter of its own, so it arrives as its position.
  if (a == "3") return kEsc;
  if (a == kEsc || a == kEnterKey || a.empty()) a = "N";
  return a;
}

}  // namespace

std::string AskUpdateBillingData(const RunQuestionParts& parts, int16_t subMode) {
  StatementState& s = parts.statement;
  const std::string& term = parts.frame.settings.ClientTerm;
  const bool quick = parts.main.ReportFlags[frame::kFlagQuickStatus] == 1;
  const bool fromForm = parts.claimPrint.PrintFromClaimForm == 1;
  std::string answer;
  // This test comes first, so a receivables update answers "Y" even when the quick-status flag is
  // set.
  if (parts.main.ReceivablesUpdateOnly == 1) {
    answer = "Y";
  } else if (quick && !fromForm) {
    answer = "N";
  } else {
    answer = AskYesNoCancel(parts, "Do you wish to update " + term + " billing and $ info? (Y/N) [Default = N] ");
    if (answer == kEsc) return answer;
  }
  if (answer != "Y") return answer;
  // A receivables update changes balances only: it never resets the standard fees.
  if ((subMode == 13 || subMode == 14) && !quick && !fromForm && parts.main.ReceivablesUpdateOnly != 1) {
    const std::string second = AskYesNoCancel(
        parts, "After this billing, do you wish to automatically change the standard fees for all of these " + term +
                "s to the default fees in your current USERDATA file? (Y/N) [Default = N] ");
    // Any other answer, Cancel included, leaves the flag as it was, and the billing update still
    // goes ahead.
    if (second == "Y") s.UpdateBillingAnswer = 1;
  }
  std::string fee = StrNum(Val(parts.frame.settings.UserData[27]));
  if (s.UpdateBillingAnswer == 1) {
    SetCaptions(parts.frame.dialog, {"OK"});
    const frame::DialogReply r = frame::AskDialog(
        parts.frame, " ",
        "What was your standard full fee for 45 minutes of individual psychotherapy (90806 or 90834) before this "
        "change?",
        " ", " ", 3, fee, 0, 1);
    // Escape keeps the fee from the settings that was offered as the default.
    if (r.answer != kEsc) fee = r.answer;
    fee = LTrim(UCase(fee));
    if (Left(fee, 1) == "$") fee = Left(Mid(fee, 2), 20);
    s.PreviousStandardFee = fee;
  }
  return "Y";
}

bool AskRunQuestions(const RunQuestionParts& parts, RunQuestionValues& v) {
  const bool claims = parts.claimPrint.WholeFormPrint == 1;
  // Below mode 13 the questions belong only to a whole-form claim print; otherwise both answers
  // stay as the caller set them.
  if (v.subMode < 13 && !claims) return true;
  while (v.UpdateAnswer.empty()) {
    std::string a = parts.print.BillingReportMode == 1 ? "N" : AskUpdateBillingData(parts, v.subMode);
    if (a == kEsc) {
      parts.frame.SetFileError(frame::FileErrorCode::kCancelled);
      return false;
    }
    if (a == "Y" || a == "N") v.UpdateAnswer = a;
    else parts.frame.screen->Beep();
  }
  // Mode 11 gets this far only in a whole-form claim print, and a single selected client leaves
  // nothing to choose.
  const bool overSelection =
      v.subMode == 13 || v.subMode == 14 || (v.subMode == 11 && parts.clients.SelectedCount >= 2);
  if (!overSelection) return true;
  if ((claims && v.subMode == 14) || !v.AllClientsAnswer.empty()) return true;
  for (;;) {
    std::string a;
    if (parts.print.BillingReportMode == 1) {
      a = "2";
    } else {
      SetCaptions(parts.frame.dialog, {"Print all", "Print only those with activity or unpaid balances",
                              "Print only those with unpaid balances", "CANC"});
      const frame::DialogReply r = frame::AskDialog(
          parts.frame, "for this period, or only those with unpaid balances(Default)? ",
          "Do you wish to print all " + parts.frame.settings.ClientTerm + "s, only those with activity", "", "", 1,
          "", 0, 340);
      // Unlike in the update question, Escape cancels here; Enter or an empty answer takes the
      // default, "3".
      a = Interrupted(parts, r.answer) ? kEsc : r.answer;
    }
    if (a == kEnterKey || a.empty()) a = "3";
    if (a == kEsc || a == "4") {
      parts.frame.SetFileError(frame::FileErrorCode::kCancelled);
      return false;
    }
    if (a == "1" || a == "2" || a == "3") {
      // The digit becomes a letter by its distance from "1": "2" gives 'A' + 1, so "B".
      v.AllClientsAnswer = std::string(1, static_cast<char>('A' + (a[0] - '1')));
      return true;
    }
    parts.frame.screen->Beep();
  }
}

int16_t CopiesFromReply(const std::string& reply) {
  const std::string a = UCase(reply);
  // The 2 set for "1" does not last: Val gives 1 below and the count becomes 1. "Y" has no number
  // and keeps 2; "N" keeps 1.
  int16_t count = a == "Y" || a == "1" ? 2 : 1;
  const double n = Val(a);
  if (n > 0) {
    const double rounded = std::nearbyint(n);
    // The range is tested before the cast because a larger number would not fit in int16_t. A
    // reply of "0.3" rounds to 0 and is refused too.
    if (rounded < 1 || rounded > kMostCopies) return 0;
    count = static_cast<int16_t>(rounded);
  }
  return count;
}

bool AskCopies(const RunQuestionParts& parts, int16_t subMode) {
  StatementState& s = parts.statement;
  // A count already stored is kept, so the question comes up again only after StatementCopyCount
  // is back to 0.
  if (subMode == 11 || subMode == 12 || subMode == 13 || s.StatementCopyCount >= 1) return true;
  const bool unasked = parts.main.ReportFlags[frame::kFlagQuickStatus] == 1 || parts.main.PrintToDisk == 1 ||
                       parts.claimPrint.PrintFromClaimForm != 0 || parts.main.ReceivablesUpdateOnly == 1;
  if (unasked) {
    s.StatementCopyCount = CopiesFromReply(parts.main.ReceivablesUpdateOnly == 1 ? "N" : "1");
    return true;
  }
  for (;;) {
    SetCaptions(parts.frame.dialog, {"Yes", "No", "More than two", "CANC"});
    const frame::DialogReply r = frame::AskDialog(parts.frame, "", "Do you wish to print multiple statement copies? ",
                                                  "<N> = the default.)", "", 1011, "", 0, 240);
    // The caption mapping matters here: the Yes button replies "1" and No replies "2", which
    // CopiesFromReply would read as 1 and 2 copies. As "Y" and "N" they give 2 and 1.
    std::string a = Interrupted(parts, r.answer) ? kEsc : UCase(ButtonAnswer(parts.frame.dialog, r));
    if (a == "4" || a == kEsc) {
      parts.frame.ClearFileError();
      return false;
    }
    int16_t count = 0;
    if (a == "3") {
      // A typed number outside what a copy count can hold is refused and asked for again.
      for (;;) {
        bool cancelled = false;
        const std::string typed = Trim(parts.frame.screen->InputBox("Type the number of copies you want (>2).",
                                                                    frame::kProgramTitle, "", -1, -1, &cancelled));
        count = CopiesFromReply(typed.empty() ? "N" : typed);
        // CopiesFromReply gives 1 for text without a number, so the Val test is what refuses
        // "abc". An empty entry is accepted as one copy.
        if (count >= 1 && (typed.empty() || Val(typed) > 0)) break;
        parts.frame.screen->MessageBox("Type a number of copies from 1 to 32767.", frame::kProgramTitle, frame::kMbOk);
      }
    } else {
      count = CopiesFromReply(a);
      if (count == 0) {
        parts.frame.screen->MessageBox("Type a number of copies from 1 to 32767.", frame::kProgramTitle, frame::kMbOk);
        continue;
      }
    }
    s.StatementCopyCount = count;
    return true;
  }
}

bool RunAborted(const RunQuestionParts& parts, int16_t cancelRun) {
  StatementState& s = parts.statement;
  if (s.AbortPrinting != 1 && cancelRun != 1) return false;
  if (cancelRun != 1) {
    const int reply = parts.frame.screen->MessageBox(
        "Click <IGNORE> to continue printing, or <ABORT> to stop printing and return to calendar. Note that in any "
        "case statements already sent to the printer will be in the printer's spooler and will continue to print.",
        frame::kProgramTitle, frame::kMbAbortRetryIgnore);
    // Any other reply stops the run and leaves AbortPrinting at 1.
    if (reply == frame::kAnswerRetry || reply == frame::kAnswerIgnore) {
      // Interrupted also reads AbortRequest, so a request left standing would make the next
      // question count as cancelled.
      parts.main.ClearAbortRequest();
      s.AbortPrinting = 0;
      return false;
    }
  }
  return true;
}

}  // namespace statements
