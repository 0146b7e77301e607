/*
 * Sets the controls of the form one screen step at a time. The routines work on the object passed
 * in and keep nothing between calls, so the order of the steps rests with the caller. Several
 * steps borrow controls of deposit entry, above all the checktype buttons. Borrowed captions come
 * back either from values the caller carries from one call to the next, or as fixed deposit
 * captions written anew. The period prompts share cboDates, Text1 and Label1, the start prompt
 * coming before the end prompt.
 */
#include "deposits/statement_form_controls.h"

#include "deposits/date_list_default.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_screen_parts.h"
#include "deposits/kevra_state.h"

namespace deposits {
namespace {

// Where the entries grid waits while the statement screens use the form.
constexpr int kParkedLeft = 20000;

}  // namespace

UpdateChoiceCaptions ShowUpdateChoice(KevraForm& k) {
  auto& update = k.checktype[kUpdateFileButton];
  auto& keep = k.checktype[kKeepFileButton];
  k.DoneButton.shown = false;
  // Copied before the captions are overwritten below; taken later, the copy would hold the
  // choice's own texts and the former captions would be lost.
  UpdateChoiceCaptions saved{update.caption, keep.caption};
  update.caption = "Update File";
  keep.caption = kUpdateNo;
  update.shown = keep.shown = true;
  // The name spells out index 5, so it must change together with kKeepFileButton.
  k.GiveFocus("checktype5");
  return saved;
}

void PutAwayUpdateChoice(KevraForm& k, const UpdateChoiceCaptions& saved, bool showDone) {
  auto& update = k.checktype[kUpdateFileButton];
  auto& keep = k.checktype[kKeepFileButton];
  update.caption = saved.update;
  keep.caption = saved.keep;
  k.checktype[0].shown = update.shown = keep.shown = false;
  if (showDone) k.DoneButton.shown = true;
  // The grid is moved, not hidden: its shown flag stays as it was, and whoever needs the grid
  // again must set its left.
  k.scroll_entries.left = kParkedLeft;
}

void ShowDoneButtonFocused(KevraForm& k) {
  k.DoneButton.shown = true;
  k.GiveFocus("DoneButton");
}

void ShowDoneButton(KevraForm& k) { k.DoneButton.shown = true; }

void RestoreDoneButton(KevraForm& k, bool shown) { k.DoneButton.shown = shown; }

// The result is meant for RestoreDoneButton, so that a button already hidden before the prompt
// stays hidden after it.
bool HideDoneButtonForPrompt(KevraForm& k) {
  const bool wasShown = k.DoneButton.shown;
  if (k.DoneButton.caption != kAbortPrinting) k.DoneButton.shown = false;
  return wasShown;
}

void ShowVisitListTitle(KevraForm& k, const std::string& title) { k.cbovisitdata.text = title; }

void ClearStatementLists(KevraForm& k) {
  k.cbovisitdata.items.clear();
  k.cboDeposit2.items.clear();
  k.statusbox.ClearItems();
}

void ShowStatementLists(KevraForm& k, const std::string& title) {
  k.cbovisitdata.shown = k.cboDeposit2.shown = k.statusbox.shown = true;
  k.cbovisitdata.text = title;
}

void ShowPeriodHeadline(KevraForm& k, const std::string& line) {
  k.ShowHeadline(line);
  k.headline.width = k.width;
  k.headline.height = 1000;
}

void ShowPeriodDateList(KevraForm& k, const std::vector<std::string>& dates) {
  k.cboDates.items = dates;
  k.cboDates.listIndex = -1;
  k.cboDates.shown = true;
}

void ProposePeriodStart(KevraForm& k, const std::string& text, const std::vector<std::string>& padding) {
  k.cboDates.left = 100;
  k.cboDates.text = text;
  // With 3 items in the list and 5 in the padding, only padding[3] and padding[4] are appended; a
  // list at least as long as the padding is unchanged.
  for (size_t i = k.cboDates.items.size(); i < padding.size(); ++i) k.cboDates.items.push_back(padding[i]);
}

void ShowPeriodStartButtons(KevraForm& k, bool hideDone) {
  k.checktype[0].caption = "OK";
  k.checktype[0].shown = true;
  k.cboDates.shown = true;
  k.Text1.shown = false;
  // Copies the list's present position, so ProposePeriodStart has to place the list first.
  k.Text1.left = k.cboDates.left;
  if (hideDone) k.DoneButton.shown = false;
  k.focus = "cboDates";
}

void ShowInPeriodDateList(KevraForm& k, const std::string& text) { k.cboDates.text = text; }

void DeselectPeriodDate(KevraForm& k) { k.cboDates.listIndex = -1; }

void RefillEmptyPeriodDateList(KevraForm& k) {
  if (k.cboDates.shown && k.cboDates.text.empty() && !DateListDefault(k).empty()) k.cboDates.text = DateListDefault(k);
}

void HidePeriodDateEntry(KevraForm& k) {
  k.cboDates.shown = false;
  k.Text1.shown = false;
}

void ForgetCheckTypePressed(KevraForm& k) { k.CheckTypePressed = 0; }

void ShowPeriodEndQuestion(KevraForm& k, const std::string& question) {
  k.Label1.caption = question;
  k.cboDates.shown = false;
  k.headline.shown = false;
  // The move is relative: a top of 2000 and a height of 300 give 1700, and a second call would
  // give 1400.
  k.Label1.top -= k.Label1.height;
  k.Label1.shown = true;
}

void ShowPeriodEndButtons(KevraForm& k, const std::string& weekCaption, bool omitVisits) {
  for (size_t i = 0; i <= 2; ++i) k.checktype[i].shown = true;
  for (size_t i = 3; i <= 5; ++i) k.checktype[i].shown = false;
  k.Text1.left = k.checktype[2].left + k.checktype[2].width + 800;
  k.Text1.shown = true;
  k.checktype[1].caption = weekCaption;
  // Must follow the loop that hides buttons 3 to 5, or the fourth button would vanish again.
  if (omitVisits) {
    k.checktype[3].caption = "Omit visits";
    k.checktype[3].shown = true;
    k.DoneButton.shown = false;
  }
}

void ProposePeriodEnd(KevraForm& k, const std::string& boxText, bool offerCursorDay,
                      const std::string& cursorCaption) {
  k.Text1.text = boxText;
  // Only the caption is set here; the button is visible because ShowPeriodEndButtons showed it
  // before.
  if (offerCursorDay) k.checktype[2].caption = cursorCaption;
  else k.checktype[2].shown = false;
  if (k.Text1.shown) k.focus = "Text1";
}

void AwaitPeriodEndButton(KevraForm& k) {
  // Cleared so that a press left from an earlier prompt is not taken as the answer to this one.
  k.CheckTypePressed = 0;
  if (k.checktype[0].shown) k.focus = "checktype0";
}

void RestoreDepositButtons(KevraForm& k, const std::string& clientTerm, bool abortPrinting) {
  if (abortPrinting) k.DoneButton.caption = kAbortPrinting;
  k.DoneButton.shown = true;
  // The first caption is a blank placeholder, since button 0 is named from clientTerm and the loop
  // starts at 1.
  static const char* const kDeposit[4] = {"", "Insur. Check", "Cash", "Adjustment"};
  k.checktype[0].caption = clientTerm + " Check";
  for (size_t i = 1; i < 4; ++i) k.checktype[i].caption = kDeposit[i];
  k.Text1.shown = false;
  for (size_t i = 0; i <= 5; ++i) k.checktype[i].shown = false;
}

void ShowPeriodChosen(KevraForm& k, const std::string& label) {
  k.Label1.caption = label;
  k.cboDates.items.clear();
  // If the list is still shown, RefillEmptyPeriodDateList would fill this emptied box with the
  // default again.
  k.cboDates.text.clear();
  k.cboDates.listIndex = -1;
}

void FocusLastCheckButton(KevraForm& k) {
  if (k.checktype[6].shown) k.focus = "checktype6";
}

void AddVisitLine(KevraForm& k, const std::string& line) { k.cbovisitdata.items.push_back(line); }

// The old caption and width are not returned, so the caller must read them before this call to
// hand them to PutAwayFirstCheckButton.
void OfferFindInsPayments(KevraForm& k, int width, bool shown) {
  auto& button = k.checktype[0];
  button.caption = "Find Ins. Payments";
  button.width = width;
  button.shown = shown;
  k.InsQues[0].shown = false;
}

void HideVisitAndDepositLists(KevraForm& k) {
  k.cbovisitdata.shown = false;
  k.cboDeposit2.shown = false;
}

void PutAwayFirstCheckButton(KevraForm& k, bool restore, const std::string& caption, int width) {
  if (restore) {
    k.checktype[0].caption = caption;
    k.checktype[0].width = width;
  }
  k.checktype[0].shown = false;
}

void HideStatusBox(KevraForm& k) { k.statusbox.shown = false; }

void HideForBillingTotals(KevraForm& k) {
  k.cbovisitdata.shown = false;
  k.DoneButton.shown = false;
}

void ClearStatusBox(KevraForm& k) { k.statusbox.ClearItems(); }

// "A\r\nB\rC" gives three items. A closing line break adds an empty last item, and empty text adds
// one empty item. A line feed without a carriage return before it stays inside its item.
void AddStatusLines(KevraForm& k, const std::string& text) {
  auto& items = k.statusbox.items;
  size_t from = 0;
  for (;;) {
    const size_t cr = text.find('\r', from);
    items.push_back(text.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
    if (cr == std::string::npos) break;
    from = cr + 1;
    if (from < text.size() && text[from] == '\n') ++from;
  }
}

void ClearSurface(KevraForm& k) {
  k.surfaceLines.clear();
  k.surfaceCleared = true;
}

void PrintOnSurface(KevraForm& k, const std::string& line) { k.surfaceLines.push_back(line); }

void ShowFormCaption(KevraForm& k, const std::string& caption) { k.caption = caption; }

void MarkFormUnloaded(KevraForm& k) {
  k.FormClosing = 0;
  k.loaded = false;
}

bool TakePrintStopRequest(KevraForm& k) {
  // Only the value 1 counts as a request. Taking it resets it, so a caller that drops a true
  // result loses the stop.
  if (k.PrintStopRequest != 1) return false;
  k.PrintStopRequest = 0;
  return true;
}

void AddDepositLine(KevraForm& k, const std::string& line) { k.cboDeposit2.items.push_back(line); }

void ClearEntryAction(EntryBoxState& e) { e.EntryAction = 0; }

void LoadNextCheckAt(DepositStore& d, int16_t index) { d.EditEntryCount = index; }

void RearmCheckLimitWarning(DepositStore& d) { d.CheckLimitWarned = 0; }

}  // namespace deposits
