/*
 * Turns the payor text typed for a check into a settled payor entry and stores it, upper-cased, in
 * the check's row. ProcCheckNam drives this for the grid's current row; PayorText sorts the text
 * by its leading mark, resolves and credits the code, and calls Ask when no payor came of it. Ask
 * sets the form's fields, waits for Enter, and its answer runs through the same steps again. The
 * payor found travels in the shared client list, in CurrentCode and CurrentEntry, not in a return
 * value.
 */
#include "deposits/payor_lookup.h"

#include <optional>

#include "base/text.h"
#include "deposits/check_portions.h"
#include "deposits/credit_portion.h"
#include "clients/client_list.h"
#include "clients/list_entries.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/payor_parts.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"

namespace deposits {

using namespace base;

namespace {

constexpr int16_t kEnter = 13;

// The mark PayorText puts back before the settled code; a plain payor and an "@" entry both stay
// kNone.
enum class Kind { kNone, kCash, kAdjustment, kInsuranceAdjustment };

bool Aborting(const frame::FrameState& frame, const frame::MainState& main) {
  return main.AbortRequest == 1 || frame.FileError == frame::Code(frame::FileErrorCode::kCancelled);
}

// The bottom row as the check entry shows it: "Client Check" beside "Done", the portion
// labels gone, the grid back.
void RestoreCheckTypeRow(KevraForm& f) {
  f.DoneButton.caption = "Done";
  f.checktype[0].height = f.DoneButton.height;
  // Half a button's height stays free under the row: a form 6000 high with a button of 300 gives
  // 6000 - 450 = 5550.
  f.checktype[0].top = f.height - static_cast<int>(1.5 * f.DoneButton.height);
  f.DoneButton.top = f.checktype[0].top;
  f.checktype[0].shown = true;
  f.backbutton.shown = false;
  f.nextbutton.shown = false;
  f.cancelbutton.shown = false;
  f.whotocredit.shown = false;
  f.scroll_entries.shown = true;
}

// The note of a payor who is no insurer: its code and its list entry, or that it is not listed.
std::string PayorNote(const clients::ClientList& clientList, const frame::Settings& settings, int16_t index) {
  const clients::ClientList& l = clientList;
  // An empty result makes the caller keep the note it already has.
  if (l.CurrentCode.empty() || IsInsuranceEntry(l.CurrentCode)) return {};
  // Entries count from 1, so index 0 or one past ListCount means not listed: "MAPLE" then gives
  // "MAPLE= not in Client list." when the term is "Client".
  const bool listed = index >= 1 && index <= l.ListCount;
  const std::string note = listed ? UCase(l.CurrentCode) + " =" + l.ListEntries[static_cast<size_t>(index)]
                                  : l.CurrentCode + "= not in " + settings.ClientTerm + " list.";
  return Left(note, 50);
}

// Refers to the caller's jent and jjz, so it must not outlive the ProcCheckNam call that builds
// it.
struct Lookup {
  const PayorParts& st;
  int16_t& jent;
  std::string& jjz;
  int16_t jz;
  std::string question;
  // Tells ProcCheckNam an abort from an empty answer, since PayorText returns nothing.
  bool aborted = false;

  // The payor question; the answer, or nothing after an abort. `fromEmptyCodes` skips the
  // layout over the list's row.
  std::optional<std::string> Ask(bool fromEmptyCodes) {
    KevraForm& f = st.kevra;
    clients::ClientList& l = st.clients;
    l.BlankWhenNoCode();
    f.InsQues[0].caption = question;
    KevraControl& list = f.CboClients2;
    list.text.clear();
    list.listIndex = -1;
    list.shown = true;
    // The list is moved onto the row of whotocredit once; while its top stays there, later
    // questions take one of the two layouts below.
    if (list.top != f.whotocredit.top && !fromEmptyCodes) {
      f.EdText.shown = false;
      list.width = f.ClientListWidth;
      f.InsAmts[0].shown = false;
      f.InsAmts[1].shown = false;
      list.top = f.whotocredit.top;
      if (list.listIndex < 0) {
        f.focus = "CboClients2";
        // The redraw compares this count as well as the name, so the focus is given again even
        // when the same control had it last.
        ++f.focusGiven;
      }
    } else if (list.left == 0) {
      f.InsAmts[0].shown = false;
      f.InsAmts[1].shown = false;
      f.EdText.shown = true;
      f.focus = "EdText";
      ++f.focusGiven;
    } else {
      f.checktype[0].shown = false;
      f.backbutton.shown = f.nextbutton.shown = f.cancelbutton.shown = true;
      f.InsAmts[0].shown = f.InsAmts[1].shown = f.InsQues[1].shown = true;
      f.EdText.shown = false;
      f.focus = "InsAmts0";
      ++f.focusGiven;
      list.width = 3300;
      const KevraGrid& g = f.scroll_entries;
      if (g.top + g.height > f.InsQues[0].top) f.scroll_entries.shown = false;
    }
    // Both ways out of the wait put this value back, while CheckEntryBusy simply returns to 0.
    const int16_t keptMoving = f.GridMoving;
    f.GridMoving = 1;
    f.CheckEntryBusy = 1;
    for (;;) {
      std::string h;
      int16_t hx = 0;
      WaitForEntry(st.Screen(), h, hx);
      // Tested before the key, so an abort wins over an Enter that is pending at the same time.
      // Any other key just waits again.
      if (Aborting(st.frame, st.main) || st.frame.input.EndRequested) {
        if (f.FormClosing != 1) list.width = f.ClientListWidth;
        f.CheckEntryBusy = 0;
        f.GridMoving = keptMoving;
        RestoreCheckTypeRow(f);
        aborted = true;
        return std::nullopt;
      }
      if (st.frame.input.PendingKey == kEnter) break;
    }
    list.width = f.ClientListWidth;
    f.GridMoving = keptMoving;
    f.CheckEntryBusy = 0;
    std::string answer = f.EdText.text;
    const bool placeholder = list.text == st.frame.settings.ClientTerm + " & Ins. Co. List";
    // The list's text replaces the edit box's when an item was picked or the edit box was hidden,
    // but not while the list still shows its placeholder line.
    if (!f.InsAmts[0].shown && !placeholder && (list.listIndex >= 0 || !f.EdText.shown)) {
      answer = list.text;
      // A picked item names its entry: the lookup takes it as the list's quick pick.
      const auto item = static_cast<size_t>(list.listIndex);
      // The index is tested first, because -1 cast to size_t is a huge number. Item data counts
      // from 1: 5 picks row 4.
      if (list.listIndex >= 0 && item < list.itemData.size())
        frame::PickListRow(st.main, list.itemData[item] - 1);
      if (f.InsAmts[1].shown) answer = list.text + ":" + Replace(f.InsAmts[1].text, "=", "~");
    }
    f.EdText.shown = false;
    return answer;
  }

  // The payor-text step on `typed`; the working entry text comes back in `entry`.
  void PayorText(std::string typed, std::string& entry) {
    clients::ClientList& l = st.clients;
    // Each answer to the question starts a new round with that answer as the typed text; the bound
    // ends an endless exchange.
    for (int round = 0; round < 100; ++round) {
      std::string t = LTrim(typed);
      if (t.empty() || t == "." || t == "$" || t == "+" || t == "+@" || t == "@") {
        entry = NoPayorComment(st.frame.settings.ClientTerm);
        return;
      }
      t = LTrim(LCase(t));
      if (Left(t, 1) == "." || Left(t, 2) == "+." || Left(t, 2) == "$.") {
        entry = t;
        return;
      }
      // "+@" has to be tested before "+", which would match it too.
      Kind kind = Kind::kNone;
      if (Left(t, 1) == "@") {
      } else if (Left(t, 2) == "+@") {
        kind = Kind::kInsuranceAdjustment;
        t = UCase(t);
      } else if (Left(t, 1) == "+") {
        kind = Kind::kAdjustment;
      } else if (Left(t, 1) == "$") {
        kind = Kind::kCash;
      } else if (InStr(t, "&") == 0 && Len(t) != 2) {
        // "maple" becomes "Maple"; a two-character text or one with "&" keeps its lower case.
        t = UCase(Left(t, 1)) + Mid(t, 2);
      }
      entry = t;
      std::string code = Left(t, 1) == "$" || Left(t, 1) == "+" ? Mid(t, 2) : t;
      std::string comment;
      // The comment keeps its colon: "maple:paid" splits into the code "maple" and the comment
      // ":paid".
      if (const int colon = InStr(code, ":"); colon > 0) {
        comment = Mid(code, colon);
        code = Trim(Left(code, colon - 1));
      }
      l.ResolveCode(code);
      if (!code.empty()) {
        // A copy is passed, so the entry stays as typed whatever the crediting does to its
        // argument.
        std::string credited = entry;
        const int16_t index = CreditCheckPortion(st, credited, jent, st.kevra.PortionAmount, 0);
        if (std::string note = PayorNote(st.clients, st.frame.settings, index); !note.empty()) jjz = note;
      }
      if (l.CurrentEntry == "@") clients::SetCurrentClient(l, entry, entry);
      if (l.CurrentCode.empty() && l.CurrentEntry.empty()) {
        const auto answer = Ask(true);
        if (!answer || answer->empty() || *answer == "\x1b") return;
        typed = *answer;
        continue;
      }
      std::string head = UCase(entry);
      // The comment is handed over separately, so the head ends before the colon; it still carries
      // its "$" or "+".
      if (const int colon = InStr(head, ":"); colon > 0) head = Left(head, colon - 1);
      l.SettlePayorCode(head, comment);
      entry = l.CurrentCode;
      // The settled code may lack the typed mark: "MAPLE" becomes "$MAPLE", while "$MAPLE" is left
      // alone.
      if (kind == Kind::kCash && Left(entry, 1) != "$") entry = "$" + entry;
      if (kind == Kind::kAdjustment && Left(entry, 1) != "+") entry = "+" + entry;
      if (kind == Kind::kInsuranceAdjustment && Left(entry, 1) != "+") entry = "+@" + entry;
      // With kAskPayorAlways the question follows even a settled payor; an empty answer or Esc
      // then keeps the entry just settled.
      if (jz != kAskPayorAlways) return;
      const auto answer = Ask(false);
      if (!answer || answer->empty() || *answer == "\x1b") return;
      typed = *answer;
    }
  }
};

}  // namespace

std::string NoPayorComment(const std::string& clientTerm) {
  return "   :You must input a payor name here; no " + clientTerm + "/Ins. Co. credited yet with this deposit";
}

bool IsInsuranceEntry(const std::string& text) {
  return (Left(text, 1) == "@" && Left(text, 3) != "@  ") || Left(text, 2) == "+@";
}

void ProcCheckNam(const PayorParts& st, int16_t& jent, std::string& sij, std::string& jjz, int16_t jz) {
  KevraForm& f = st.kevra;
  DepositStore& d = st.deposits;
  clients::ClientList& l = st.clients;
  f.EdText.shown = false;
  jent = static_cast<int16_t>(f.scroll_entries.row);
  std::string entry;
  const auto finish = [&](bool writeBox) {
    if (writeBox && f.FormClosing != 1) f.EdText.text = entry;
    sij = entry;
    if (f.FormClosing != 1) f.EdText.shown = true;
  };
  // The row and the one after it must lie within the tables.
  if (jent < 0 || static_cast<size_t>(jent) + 1 >= d.CheckTexts.size()) {
    finish(false);
    return;
  }
  // Fixed before the lookup, which is handed jent by reference, so the text goes back to the row
  // it was taken from.
  const auto k = static_cast<size_t>(jent);
  // Copied before the row is cleared, because an abort has to put this text back.
  std::string previous(d.CheckTexts[k].view());
  d.CheckTexts[k].clear();
  // A check without an amount has no payor: its text and the next row are cleared, and the box and
  // sij come back empty.
  if (d.CheckAmounts[k] == 0) {
    d.CheckTexts[k + 1].clear();
    d.CheckAmounts[k + 1] = 0;
    finish(true);
    return;
  }
  Lookup lookup{st, jent, jjz, jz, st.frame.tables.PayorPrompt};
  std::string typed = sij;
  // Up to three tries with the same typed text, until one leaves a current code; after the third
  // the entry is stored even without one.
  for (int round = 0; round < 3; ++round) {
    l.BlankWhenNoCode();
    lookup.PayorText(typed, entry);
    if (lookup.aborted) {
      // The row keeps a payor text: the one it had, or the no-payor comment.
      d.CheckTexts[k] = previous.empty() ? UCase(NoPayorComment(st.frame.settings.ClientTerm)) : previous;
      finish(true);
      return;
    }
    if (!l.CurrentCode.empty()) break;
    typed = sij;
  }
  d.CheckTexts[k] = UCase(entry);
  // Set by an earlier insurance check below. This pass uses it up and posts Enter, so the portion
  // step is not run a second time.
  if (f.InsuranceCredited == 1) {
    f.InsuranceCredited = 0;
    st.frame.input.PostKeyCode(kEnter);
    finish(false);
    return;
  }
  if (IsInsuranceEntry(UCase(entry))) {
    int16_t counter = 0;
    // The portion step can change the row's amount, hence the test for zero after it. Whatever it
    // leaves in sij is replaced by the entry in finish.
    fn40180(st, sij, entry, jent, f.PortionAmount, previous, counter);
    if (d.CheckAmounts[k] == 0) {
      d.CheckAmounts[k + 1] = 0;
      f.surfaceCleared = true;
    }
    st.frame.input.PostKeyCode(kEnter);
    f.InsuranceCredited = 1;
    finish(false);
    return;
  }
  if (d.CheckAmounts[k] == 0) {
    d.CheckAmounts[k + 1] = 0;
    f.surfaceCleared = true;
  }
  finish(true);
}

}  // namespace deposits
