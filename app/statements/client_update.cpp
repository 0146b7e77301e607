/*
 * Decides, after a statement, whether its results go to the client file, and carries that out.
 * UpdateAfterStatement first settles on a standing answer or marks the question as due; its loop
 * then asks through AskUpdateClientFile, acts on the reply, and goes round again for a repeat
 * request or an unknown answer. The reply is kept both in the statement's work area and in the
 * run's memory, which lets later clients pass without a question. Waiting on the form is done in
 * short steps that keep handling events and notice a closed form or a program end.
 */
#include "statements/client_update.h"

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_file_save.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/unpaid_visit_marks.h"
#include "clients/unpaid_visits.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/demo_script.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "record_editor/editor_state.h"
#include "statements/period_setup.h"
#include "statements/statement_state.h"
#include "statements/statement_surface.h"

namespace statements {

using namespace base;

namespace {

constexpr int16_t kSaveMode = 4;
constexpr int16_t kUpdateButton = deposits::kUpdateFileButton, kKeepButton = deposits::kKeepFileButton;
const std::string kEsc(1, '\x1b');
const std::string kDefaultNo = "        [Default = N]";
const std::string kDemoText =
    "'Updating' the client file causes the current balance, copay and fees to be recorded for later retrieval if "
    "necessary, and the ending date of this statement will be set as the default beginning date for the next one.";

// One 100 ms step of a wait on the statement form; false once nobody can answer any more (the
// form closed, the program is ending, or there is no window to wait on).
bool WaitStep(frame::FrameState& st, deposits::KevraForm& k) {
  if (k.Refresh) k.Refresh();
  // Without a wait function the callers' loops would spin with nobody able to click, so they are
  // told to stop.
  if (!k.WaitSteps) return false;
  if (!k.WaitSteps(100)) st.input.RequestEnd();
  st.screen->YieldEvents();
  deposits::RunPostedEvents(k, st.input);
  // Tested after the posted events have run, so a form closed by one of them ends the wait in this
  // same step.
  return !st.input.EndRequested && k.FormClosing == 0 && st.FileError != frame::Code(frame::FileErrorCode::kCancelled);
}

// The two buttons of the statement form; "N" unless Update File was chosen.
std::string AskOnForm(const ClientUpdateParts& parts, int16_t count) {
  frame::FrameState& st = parts.frame;
  deposits::KevraForm& k = parts.kevra;
  const deposits::UpdateChoiceCaptions saved = deposits::ShowUpdateChoice(k);
  // A button press left over from earlier would otherwise answer the question at once.
  deposits::ClearEntryAction(parts.entryBox);
  // Stays "N" for a closed form, an ended wait and the whole demonstration; only the Update File
  // button changes it.
  std::string answer = "N";
  if (st.dialog.DemoMode == 1 && parts.main.ReportFlags[frame::kFlagQuickStatus] == 1) {
    bool cancelled = false;
    const std::string reply = st.screen->InputBox(kDemoText, "Automated KEVRA Demo",
                                                  "Press ENTER or click OK to Continue.", parts.main.DemoPromptLeft,
                                                  100, &cancelled);
    // An empty reply ends the demonstration as the end of its script does; the statement
    // run stops, and the program goes on with the user's own data.
    if (reply.empty() || cancelled) frame::EndDemonstration(parts.frame);
    parts.main.RequestAbort();
  } else {
    while (parts.entryBox.EntryAction != kUpdateButton && parts.entryBox.EntryAction != kKeepButton) {
      if (!WaitStep(st, parts.kevra)) break;
    }
    if (parts.entryBox.EntryAction == kUpdateButton && k.FormClosing == 0) answer = "Y";
  }
  // The saved captions are put back only while the form is not closing.
  if (k.FormClosing != 1) {
    deposits::PutAwayUpdateChoice(k, saved, count != 1);
  }
  parts.main.RequestAbort();
  st.input.PostPseudoKey(frame::PseudoKey::kEnter);
  return answer;
}

}  // namespace

std::string AskUpdateClientFile(const ClientUpdateParts& parts, std::string& answer, int16_t count,
                                const std::string& preset, int16_t copiesLeft, int16_t copyCount) {
  frame::FrameState& st = parts.frame;
  deposits::KevraForm& k = parts.kevra;
  deposits::ShowVisitListTitle(k, "Dates of Service, procedures, and fees: (For visit dates, click on grey arrow ====>)");
  // The plural is made by adding "s" to the term: with "client" and a count of 3 the question ends
  // in "these clients? (Y/N) ".
  const std::string& term = st.settings.ClientTerm;
  const std::string question = "Do you wish to update payment and billing data on disk for " +
                               std::string(count > 1 ? "these " : "this ") + term +
                               (count > 1 ? "s? (Y/N) " : "? (Y/N) ");
  // The order of these cases counts: a later copy is refused before a preset "Y" could be taken.
  if (copiesLeft != copyCount) {
    answer = "N";
  } else if (!preset.empty()) {
    // AskOnForm leaves an abort request behind; if it still stood, the wait below would end before
    // it began.
    parts.main.ClearAbortRequest();
    deposits::ShowDoneButtonFocused(k);
    // With two or more clients selected there is no wait at all, so a run does not stop at each
    // statement. The preset is taken however the wait ends.
    while (k.DoneButton.caption != "Abort printing" && count < 2 && parts.main.AbortRequest == 0) {
      if (!WaitStep(st, parts.kevra)) break;
    }
    answer = preset;
  } else if (parts.claimPrint.WholeFormPrint == 1) {
    st.dialog.PlaceNextBoxLow();
    const frame::DialogReply r = frame::AskDialog(st, kDefaultNo, question, " ", " ", 1011, answer, 0, 203);
    st.dialog.PlaceNextBoxLow(false);
    // Escape and a closed form keep the file as it is.
    const bool interrupted = frame::Cancelled(r) || r.answer == kEsc ||
                             st.FileError == frame::Code(frame::FileErrorCode::kCancelled) ||
                             parts.main.AbortRequest == 1 || k.FormClosing == 1;
    answer = interrupted ? "N" : r.answer;
  } else {
    answer = AskOnForm(parts, count);
  }
  answer = UCase(answer);
  if (answer == "\r" || answer.empty()) answer = "N";
  return answer;
}

void UpdateAfterStatement(const ClientUpdateParts& parts, StatementWork& w, UpdateValues& u, UpdateEntry entry) {
  frame::FrameState& st = parts.frame;
  StatementState& s = parts.statement;
  auto& L = parts.record.ClientLines;
  u.Written = false;
  std::string answer;
  bool ask = false;

  if (entry == UpdateEntry::kNormal) {
    // Month 13 is the carry into the next year: month 13 of 2023 becomes month 1 of 2024. It must
    // be settled before LastDepYear takes the year and the results are stored.
    if (w.shared.LastDepMonth == 13) {
      w.shared.LastDepMonth = 1;
      w.shared.WorkYear = static_cast<int16_t>(w.shared.WorkYear + 1);
    }
    w.period.LastDepYear = w.shared.WorkYear;
    StoreStatementResults(st, parts.record, parts.statement, parts.claimPrint, w);
  }
  if (entry == UpdateEntry::kNormal || entry == UpdateEntry::kClaimPath) {
    parts.editor.EnterMode(kSaveMode);
    answer = w.UpdateAnswer;
    if (w.UpdateAnswer == "Y" && w.FeePass < 2) {
      answer = "Y";
    } else if (u.PrintHeading != 1) {
      // No heading was printed, so no question is due. If this answer is empty, the loop below
      // clears both answers and leaves without writing.
      answer = w.UpdateAnswer;
    } else if (!u.RememberedAnswer.empty() && parts.clients.SelectedCount >= 2 && s.StatementRunValue >= 1) {
      // In a run over several clients the first answer given stands for the following ones.
      answer = u.RememberedAnswer;
    } else {
      ask = true;
    }
  } else if (entry == UpdateEntry::kRepeatPass) {
    answer = w.UpdateAnswer;
  } else {
    answer = w.UpdateAnswer = u.RememberedAnswer = "N";
  }

  for (;;) {
    if (ask) {
      std::string preset = w.UpdateAnswer;
      if (w.period.Regenerating == 1 && s.ClientFeesChanged == 1) {
        // The lines hold a regenerated statement's values: the file keeps its own unless the
        // user chooses Update File, so both buttons are offered with the other one focused.
        w.UpdateAnswer = u.RememberedAnswer = answer = "N";
        // An empty preset sends AskUpdateClientFile past its preset case, so the user is really
        // asked.
        preset.clear();
      } else if (!w.UpdateAnswer.empty()) {
        answer = w.UpdateAnswer;
      }
      answer =
          AskUpdateClientFile(parts, answer, parts.clients.SelectedCount, preset, u.CopiesLeft, s.StatementCopyCount);
      w.UpdateAnswer = u.RememberedAnswer = answer;
      ask = false;
    }
    // Applied after the question, so the user's own choice stays in UpdateAnswer and
    // RememberedAnswer although this step writes nothing.
    if (entry == UpdateEntry::kClaimPath || parts.claimPrint.ClaimPostPending == 1) answer = "N";
    if (answer == "N") break;
    if (answer == "A" || answer == "B") {
      SurfaceClear(parts.kevra);
      StatusBoxPrint(parts.kevra, "Repeat last statement");
      w.period.RepeatDepth = answer == "A" ? 1 : 2;
      // Asked again for real: a standing "A" would otherwise answer itself for ever.
      u.RememberedAnswer.clear();
      w.UpdateAnswer.clear();
      ask = true;
      continue;
    }
    if (answer == "Y") {
      // Only the copy printed while the counts agree updates the file, a standing "Y" too.
      if (entry == UpdateEntry::kRepeatPass && u.CopiesLeft != s.StatementCopyCount) break;
      // On a repeat pass this is the first store, as only a normal entry stored above. The
      // client's lines must hold the results before the record goes to SaveClientFile.
      StoreStatementResults(st, parts.record, parts.statement, parts.claimPrint, w);
      parts.editor.EnterMode(kSaveMode);
      int16_t mode = kSaveMode;
      // Copies are handed over, so the period keeps its own dates whatever the save does with its
      // arguments.
      int16_t month = w.period.LastEndMonth, day = w.period.LastEndDay, year = w.period.LastEndYear;
      std::string spare1, spare2;
      // An older error would otherwise be taken for a failure of this save when Written is set.
      st.ClearFileError();
      clients::SaveClientFile(st, parts.clients, parts.record, parts.editor, parts.statement, mode, month, day, year,
                              spare1, spare2);
      u.Written = st.FileError == frame::Code(frame::FileErrorCode::kNone);
      break;
    }
    // Reached by any other answer, such as "X". Both memories are emptied, or the same text would
    // come back as the preset each time round.
    u.RememberedAnswer.clear();
    w.UpdateAnswer.clear();
    // The question belongs to a printed statement; without one nothing is written.
    if (u.PrintHeading != 1) break;
    ask = true;
  }

  // Runs whatever the answer was, since the loop is left only by break. The count found is not
  // used further.
  if (Len(L[29]) >= 2 && s.InsuranceRunFlag == 1 && Val(L[5]) != 1) {
    clients::AskForUnpaidVisitScan(parts.unpaid);
    int16_t count = 0;
    clients::FindUnpaidInsuranceVisits({st, parts.kevra, parts.unpaid, parts.main, parts.statement, parts.clients},
                                       count);
  }
}

}  // namespace statements
