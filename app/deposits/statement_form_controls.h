// What the statement engine does to the Kevra form while a statement runs on it: the
// statement-period prompts (the date list, the headline, the end-date buttons), the update
// choice after a statement, the done button and the lists of visits, deposits and status.
// Each routine is one step of those screens, so the form's controls change only here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace deposits {

struct DepositStore;
struct EntryBoxState;
struct KevraForm;

// The check-type buttons that become the update choice after a statement: their indices are
// also the entry answers the buttons give.
constexpr int16_t kUpdateFileButton = 4, kKeepFileButton = 5;

// The captions the two update-choice buttons had before the choice took them over.
struct UpdateChoiceCaptions {
  std::string update, keep;
};

// Hides the done button and shows the update choice ("Update File", "Do NOT Update File"),
// the focus on keeping the file; returns the captions to put back.
UpdateChoiceCaptions ShowUpdateChoice(KevraForm& k);
// Puts the buttons' captions back and hides them and the first check-type button; the done
// button comes back when `showDone`; the entries grid is parked off the form.
void PutAwayUpdateChoice(KevraForm& k, const UpdateChoiceCaptions& saved, bool showDone);

// Shows the done button with the focus on it.
void ShowDoneButtonFocused(KevraForm& k);
// Shows or hides the done button as it was before a prompt took it away.
void RestoreDoneButton(KevraForm& k, bool shown);
// Shows the done button.
void ShowDoneButton(KevraForm& k);
// Hides the done button for a prompt unless it offers to abort the printing; returns whether
// it was shown before.
bool HideDoneButtonForPrompt(KevraForm& k);

// The visit list's title bar shows `title`.
void ShowVisitListTitle(KevraForm& k, const std::string& title);
// Empties the visit list, the deposit list and the status box.
void ClearStatementLists(KevraForm& k);
// Shows the visit list, the deposit list and the status box, the visit list titled `title`.
void ShowStatementLists(KevraForm& k, const std::string& title);

// The statement period's headline across the form's whole width.
void ShowPeriodHeadline(KevraForm& k, const std::string& line);
// The date list offers `dates` (none selected) and is shown.
void ShowPeriodDateList(KevraForm& k, const std::vector<std::string>& dates);
// The date list, placed at the form's left, proposes `text`; `padding` fills the list up to
// its length where it holds fewer items.
void ProposePeriodStart(KevraForm& k, const std::string& text, const std::vector<std::string>& padding);
// The start prompt's OK button and date list take the screen, the date box hidden under the
// list; the done button goes when `hideDone`. The focus ends on the date list.
void ShowPeriodStartButtons(KevraForm& k, bool hideDone);
// The date list's box shows `text`.
void ShowInPeriodDateList(KevraForm& k, const std::string& text);
// No item of the date list is selected.
void DeselectPeriodDate(KevraForm& k);
// An emptied date list that is shown takes its saved default again.
void RefillEmptyPeriodDateList(KevraForm& k);
// The date list and the date box leave the screen.
void HidePeriodDateEntry(KevraForm& k);
// Forgets the check-type button pressed last.
void ForgetCheckTypePressed(KevraForm& k);

// The start prompt gives way to the end prompt: the label, moved up by its height, asks
// `question`; the date list and the headline are hidden.
void ShowPeriodEndQuestion(KevraForm& k, const std::string& question);
// The end prompt's buttons: the first three shown, the others hidden, the second captioned
// `weekCaption`, the date box shown beside the third; with `omitVisits` the fourth offers
// "Omit visits" and the done button is hidden.
void ShowPeriodEndButtons(KevraForm& k, const std::string& weekCaption, bool omitVisits);
// The date box proposes `boxText`; the third button offers `cursorCaption` when
// `offerCursorDay`, else it is hidden. The focus goes to the date box when it is shown.
void ProposePeriodEnd(KevraForm& k, const std::string& boxText, bool offerCursorDay,
                      const std::string& cursorCaption);
// The end prompt waits for a button: none pressed yet, the focus on the first when shown.
void AwaitPeriodEndButton(KevraForm& k);
// After the end prompt: the done button shown (captioned "Abort printing" when
// `abortPrinting`), the check-type buttons captioned for deposits again ("<clientTerm>
// Check", "Insur. Check", "Cash", "Adjustment") and hidden with the date box.
void RestoreDepositButtons(KevraForm& k, const std::string& clientTerm, bool abortPrinting);

// The period is chosen: the label shows `label`, the date list is emptied (text, items and
// selection).
void ShowPeriodChosen(KevraForm& k, const std::string& label);
// The focus goes to the last check-type button when it is shown.
void FocusLastCheckButton(KevraForm& k);

// The visit list gains `line`.
void AddVisitLine(KevraForm& k, const std::string& line);
// The first check-type button offers "Find Ins. Payments", `width` wide, shown when `shown`;
// the first insurance question is hidden.
void OfferFindInsPayments(KevraForm& k, int width, bool shown);
// The visit and deposit lists leave the screen.
void HideVisitAndDepositLists(KevraForm& k);
// The first check-type button leaves the screen, its caption and width put back first when
// `restore`.
void PutAwayFirstCheckButton(KevraForm& k, bool restore, const std::string& caption, int width);
// The status box leaves the screen.
void HideStatusBox(KevraForm& k);
// The billing report's totals take the screen: the visit list and the done button hidden.
void HideForBillingTotals(KevraForm& k);
// The status box is emptied.
void ClearStatusBox(KevraForm& k);
// `text` added to the status box, one item a line: a carriage return, with or without its line
// feed, starts a new line.
void AddStatusLines(KevraForm& k, const std::string& text);
// The statement engine's display surface emptied, as the form's Cls does.
void ClearSurface(KevraForm& k);
// `line` printed on the display surface, as the form's Print does.
void PrintOnSurface(KevraForm& k, const std::string& line);

// The window's title bar shows `caption`.
void ShowFormCaption(KevraForm& k, const std::string& caption);
// The form is no longer loaded and no close of it is pending.
void MarkFormUnloaded(KevraForm& k);
// Whether the done button asked the run to stop since the last look; the request is taken.
bool TakePrintStopRequest(KevraForm& k);

// The deposit list gains `line`.
void AddDepositLine(KevraForm& k, const std::string& line);
// No button or key of the form has answered yet.
void ClearEntryAction(EntryBoxState& e);
// The next check the deposits' loading takes goes to `index` of the check tables.
void LoadNextCheckAt(DepositStore& d, int16_t index);

// A new scan of the deposits may say again that its checks did not fit.
void RearmCheckLimitWarning(DepositStore& d);

}  // namespace deposits
