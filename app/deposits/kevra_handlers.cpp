// The Kevra screen's handlers: its keys, window events, buttons and lists. The window posts
// them (KevraForm::Post) and they run inside the wait, where a command may show its own boxes.
#include <algorithm>
#include <utility>

#include "clients/client_list.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/deposit_store.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/list_order.h"
#include "clients/unpaid_visit_marks.h"
#include "clients/unpaid_visits.h"
#include "deposits/check_portions.h"
#include "deposits/deposit_menu.h"
#include "deposits/deposit_save.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_screen_parts.h"
#include "frame/protocol.h"
#include "frame/input_mailbox.h"

namespace deposits {

using namespace base;

namespace {

// The menu letter of the deposit menu: C chooses button 4; another letter the first button
// whose caption begins with it, Space the first whose caption begins with a blank.
int MenuButtonForKey(const KevraForm& f, int key) {
  // C is settled before the captions are looked at, so a caption beginning with C on another
  // button is never reached by its letter.
  if (key == 'C') return 4;
  for (int i = 0; i < kMenuButtons; ++i) {
    const std::string& c = f.LButton[static_cast<size_t>(i)].caption;
    if (c.empty()) continue;
    if (key == ' ' ? c[0] == ' ' : UCase(Left(c, 1)) == std::string(1, static_cast<char>(key))) return i;
  }
  return -1;
}
}  // namespace

// Turns a key into what the wait reads: a posted key code, an EntryAction and a BoxKeyFlag. The
// order of the branches matters, as the portion labels take Up, Page Up, Page Down and Esc before
// their usual meanings apply. `key` goes back to the caller, while the branches test K, its value
// on entry.
void KevraKeyDown(const KevraParts& p, int16_t& key, int shift, bool refeed) {
  frame::FrameState& st = p.frame;
  KevraForm& f = p.kevra;
  frame::InputMailbox& in = st.input;
  EntryBoxState& box = p.entryBox;
  const int K = key;
  int k = K;
  const int m = FileEditMode(p.editor);
  const bool plain = shift == 0;
  const bool portions = PortionLabelsShown(f);
  const bool recordOrSettings = m == 0 || m == 1;
  f.PageKeyDirection = 0;
  if (!refeed) ++f.KeysPressed;
  // Only the caller's key is dropped while input is held; K is still handled below.
  if (K != kEnter && f.InputHold > 0) key = 0;
  // Cleared before the branches, because postEnter sets it again for the key at hand.
  box.BoxKeyFlag = 0;
  if (key != kEnter && key != 0 && key != 255) {
    f.PointerAtLastKey[0] = f.PointerOverGrid[0];
    f.PointerAtLastKey[1] = f.PointerOverGrid[1];
  }
  // Arrow and page keys leave the entry as Enter does, and the flag tells them apart: 0 Down, 1
  // Up, 2 Page Up, 3 Page Down, 4 Down with the diagnosis list open.
  const auto postEnter = [&](int16_t flag) {
    in.PostKeyCode(kEnter);
    box.EntryAction = kEntryCommitted;
    box.BoxKeyAscii = 0;
    box.BoxKeyFlag = flag;
  };
  if (K == kEnter) {
    box.EntryAction = kEntryCommitted;
    // Enter is posted here only when a payor name was typed; otherwise just the entry is marked
    // committed.
    if (PayorNameTyped(f)) {
      in.PostKeyCode(kEnter);
      box.BoxKeyAscii = 0;
    }
  } else if (K == 16 && shift == 1) {
    in.ClearPendingKey();
  } else if (K == 40 && plain) {
    postEnter(f.DSMbox.shown ? 4 : 0);
  } else if ((K == 38 || K == 33) && plain && portions) {
    BackButtonClick(p.kevra, st.input);
  } else if (K == 38 && plain) {
    postEnter(1);
  } else if (K == 33 && plain) {
    postEnter(2);
    if (recordOrSettings) f.PageKeyDirection = -1;
  } else if (K == 34 && plain && recordOrSettings) {
    if (portions) {
      NextButtonClick(p.kevra, st.input);
    } else {
      postEnter(3);
      f.PageKeyDirection = 1;
    }
  } else if (K == 27 && plain && portions) {
    CancelButtonClick(p.kevra);
  } else if (K == 27 && plain && recordOrSettings) {
    p.main.RequestAbort();
    in.PostKeyCode(kEnter);
  } else if (K == 27 && plain && m == 3) {
    // In this mode Esc works as button 9, and does nothing while that button is hidden.
    if (f.LButton[9].shown) LButtonClick(p, 9);
  } else if (((K >= 65 && K <= 90) || K == 32) && plain && m == 3 && !f.DoneButton.shown && f.LButton[9].shown &&
             !portions) {
    const int button = MenuButtonForKey(f, K);
    // The wait re-feeds its remembered key on every idle pass: a key runs its command once.
    if (button >= 0 && !(refeed && f.refedKeyActed)) {
      if (refeed) f.refedKeyActed = true;
      LButtonClick(p, button);
    }
    // Keeps a menu letter from being posted as a character below, even when no button answers to
    // it.
    k = 0;
  } else {
    in.PostKeyCode(static_cast<int16_t>(K));
  }
  // Without Shift a letter is posted again in lower case: 65 becomes 97. The upper bound 223 keeps
  // the sum within 255.
  if (plain && k >= 65 && k <= 223) in.PostKeyCode(static_cast<int16_t>(k + 32));
}

// While button 5 carries the kUpdateNo caption, a resize only commits the entry; otherwise it ends
// the screen's wait by an abort request and an Enter.
void KevraResize(KevraForm& f, EntryBoxState& entryBox, frame::MainState& main, frame::InputMailbox& input) {
  if (f.checktype[5].caption == kUpdateNo) {
    entryBox.EntryAction = kEntryCommitted;
  } else {
    main.RequestAbort();
    input.PostKeyCode(kEnter);
  }
}

void KevraUnloadEvent(const KevraParts& p) {
  frame::FrameState& st = p.frame;
  KevraForm& f = p.kevra;
  // Saving is offered before the abort is requested and the selection cleared. The answer of
  // AskSaveChanges is not used, so the closing goes on whatever is chosen.
  if (p.main.ChecksDirty == 1 && p.deposits.EditEntryCount > 0) {
    // The entries are offered for saving also while the grid hides the menu.
    if (f.LButton[9].shown) LButtonClick(p, 9);
    else if (FileEditMode(p.editor) == 3) (void)AskSaveChanges(st, p.main, p.kevra, p.deposits);
  }
  st.input.PostKeyCode(kEnter);
  p.main.RequestAbort();
  f.FormClosing = 1;
  p.clients.ClearSelection();
  f.DoneButton.shown = false;
  if (f.checktype[5].caption == kUpdateNo) p.entryBox.EntryAction = kEntryCommitted;
  st.SetFileError(frame::FileErrorCode::kCancelled);
  p.main.RequestAbort();
  f.FormClosing = 1;
}

void KevraFocusGained(EntryBoxState& entryBox) { entryBox.FormFocusFlag = 1; }

// Stored one higher than the button number, so that 0 can mean no button is down.
void KevraMouseDown(KevraForm& kevra, int button) { kevra.KevraMouseButton = static_cast<int16_t>(button + 1); }

void KevraMouseUp(KevraForm& kevra) { kevra.KevraMouseButton = 0; }

void CboDatesDblClick(KevraForm& kevra) {
  KevraForm& f = kevra;
  KevraControl& dates = f.cboDates;
  f.PayorListIndex = static_cast<int16_t>(dates.listIndex);
  // With the grid parked, the list is only moved back to the left and its text stays as it was.
  if (GridParked(f)) {
    dates.left = 100;
  } else {
    if (dates.listIndex >= 0 && static_cast<size_t>(dates.listIndex) < dates.items.size())
      dates.text = dates.items[static_cast<size_t>(dates.listIndex)];
    if (f.scroll_entries.shown) {
      if (f.GridGotFocus) f.GridGotFocus();
      else f.focus = "scroll_entries";
    }
  }
  // The date goes in front of what Text1 already holds: "AB" picked over "12" gives "AB12".
  f.Text1.text = dates.text + f.Text1.text;
  if (f.Text1.shown) f.focus = "Text1";
  if (MenuOnScreen(f)) f.LButton[5].shown = true;
  f.LButton[5].backColour = kLightGrey;
}

void CboDatesKeyDown(frame::InputMailbox& input, int key) {
  if (key == kEnter) input.PostKeyCode(kEnter);
}

// Unlike CboDatesKeyDown, this posts no key and only marks the entry committed.
void CboDeposit2KeyDown(EntryBoxState& entryBox, int key) {
  if (key == kEnter) entryBox.EntryAction = kEntryCommitted;
}

// Handles the row of kind buttons, whose meaning depends on their captions and on the grid. The
// special cases return early; what remains adds the kind's marker to the open entry and commits it
// as Enter would. EntryAction receives the index first, so the early returns leave it set too.
void CheckTypeClick(const KevraParts& p, int index) {
  frame::FrameState& st = p.frame;
  KevraForm& f = p.kevra;
  KevraGrid& g = f.scroll_entries;
  frame::InputMailbox& in = st.input;
  const int m = FileEditMode(p.editor);
  p.entryBox.EntryAction = static_cast<int16_t>(index);
  if (index == 6) {
    st.screen->Beep();
    return;
  }
  // Buttons 4 and 5 need the grid in view; a left edge beyond 2000 counts as moved aside.
  if ((index == 4 || index == 5) && (!g.shown || g.left > 2000)) return;
  if (index == 3 && f.checktype[3].caption == "Find Entry" && (m == 0 || m == 1)) {
    f.SearchRequest = 1;
    return;
  }
  // OK on an empty amount cell means the entry is finished, so the screen is told to end. With
  // text in the box the same button falls through and commits that text.
  if (g.shown && g.left < 2000 && g.col == 1 && f.checktype[0].caption == "OK" && f.EdText.text.empty()) {
    p.main.RequestAbort();
    if (f.DoneButton.caption == kAbortPrinting) {
      st.screen->Beep();
      f.PrintStopRequest = 1;
      st.screen->Beep();
    }
    in.PostKeyCode(kEnter);
    return;
  }
  in.PostKeyCode(kEnter);
  // One higher than the index, so 0 remains free for no button.
  f.CheckTypePressed = static_cast<int16_t>(index + 1);
  if (index == 0 && FindInsPaymentButton(f)) {
    clients::UnpaidVisitsState& u = p.unpaid;
    clients::AskForUnpaidVisitScan(u);
    // The button gets its own caption and width back once; forgetting the saved caption keeps a
    // later press from restoring it again.
    if (!u.SavedCaption.empty()) {
      f.checktype[0].caption = u.SavedCaption;
      f.checktype[0].width = u.SavedWidth;
      u.ForgetSavedCaption();
    }
    f.checktype[0].shown = false;
    int16_t count = 0;
    clients::FindUnpaidInsuranceVisits({p.frame, p.kevra, p.unpaid, p.main, p.statement, p.clients}, count);
    // Removes the pending key, as the Enter posted above would otherwise still be waiting after
    // the search.
    in.ClearPendingKey();
    return;
  }
  // With neither editor open there is nothing to commit, and the posted Enter is the whole effect.
  if (!f.EdText.shown && !f.DSMbox.shown) return;
  if (g.left < 9000) f.EdText.text = WithKindMarker(index, f.EdText.text);
  if (f.EdTextKeyPress) f.EdTextKeyPress(kEnter);
}

void CheckTypeGotFocus(KevraForm& f, const record_editor::EditorState& editor, int index) {
  if (index != 3 || FileEditMode(editor) != 1 || f.FirstLinePending != 1 || f.EdText.shown || f.DSMbox.shown) return;
  KevraGrid& g = f.scroll_entries;
  // GridMoving is set around the change of row and column, which must be finished before GridClick
  // opens the cell they name.
  f.GridMoving = 1;
  g.row = 1;
  g.col = 0;
  g.Cell(1, 0) = " 1";
  g.col = 1;
  f.GridMoving = 0;
  // The line is opened as a click opens it, with its text in the box, so that what is typed
  // there is committed when the line is left.
  if (f.GridClick) f.GridClick();
  f.EdText.shown = true;
  // Clearing the request makes this happen once; later focus on the button opens nothing.
  f.FirstLinePending = 0;
  f.PointerAtLastKey[0] = f.PointerOverGrid[0];
  f.PointerAtLastKey[1] = f.PointerOverGrid[1];
}

void DoneButtonClick(KevraForm& f, frame::MainState& main, frame::FrameState& fs) {
  main.RequestAbort();
  if (f.DoneButton.caption == kAbortPrinting) {
    fs.screen->Beep();
    f.PrintStopRequest = 1;
    fs.screen->Beep();
  }
  fs.input.PostKeyCode(kEnter);
}

// Enter in an amount box acts as OK only while button 0 shows that caption; under another caption
// it would choose a check kind.
void InsAmtsKeyPress(const KevraParts& p, int key) {
  if (key == kEnter && p.kevra.checktype[0].caption == "OK") CheckTypeClick(p, 0);
}

void CboVisitDataClick(const KevraParts& p, int index) {
  // The choice is stored first, because the search is handed the form and could not otherwise see
  // the new index.
  p.kevra.cbovisitdata.listIndex = index;
  int16_t count = 0;
  clients::FindUnpaidInsuranceVisits({p.frame, p.kevra, p.unpaid, p.main, p.statement, p.clients}, count);
}

void CboVisitDataKeyDown(EntryBoxState& entryBox, int key) {
  if (key == kEnter) entryBox.EntryAction = kEntryCommitted;
}

void NextButtonClick(KevraForm& f, frame::InputMailbox& input) { nextbutton_click(f, input); }

void BackButtonClick(KevraForm& f, frame::InputMailbox& input) { backbutton_click(f, input); }

void CancelButtonClick(KevraForm& f) { cancelbutton_click(f); }

void LLabelClick(const KevraParts& p, int index) { LButtonClick(p, index); }

// Sorting separates an item's place from its client's number, so itemData carries the number
// along. ListEntries counts from 1, and the loop stops at whichever ends first, ListCount or the
// vector. Entries without a leading "@" get a blank in front, and equal items keep their list
// order.
void FillPayorList(KevraForm& kevra, const clients::ClientList& clientList) {
  KevraControl& list = kevra.CboClients2;
  const clients::ClientList& l = clientList;
  std::vector<std::pair<std::string, int>> items;
  for (int i = 1; i <= l.ListCount && static_cast<size_t>(i) < l.ListEntries.size(); ++i) {
    const std::string& e = l.ListEntries[static_cast<size_t>(i)];
    items.emplace_back(Left(e, 1) == "@" ? e : " " + e, i);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return clients::ComboItemLess(a.first, b.first); });
  list.items.clear();
  list.itemData.clear();
  // An index from the former filling would point at a different item.
  list.listIndex = -1;
  list.text.clear();
  for (auto& [text, entry] : items) {
    list.items.push_back(std::move(text));
    list.itemData.push_back(entry);
  }
}

// Resolves the picked item to its file name, then puts it in the entry box or leaves it in the
// list, depending on where the list stands. ClientPickBusy turns away a second call made while the
// first still runs, so each path after it is set must reach the last line.
void CboClients2Click(KevraForm& f, frame::MainState& main, const clients::ClientList& clients, int index) {
  KevraControl& list = f.CboClients2;
  if (f.ClientPickBusy == 1) return;
  f.ClientPickBusy = 1;
  list.listIndex = index;
  f.PayorListIndex = static_cast<int16_t>(index);
  // Each item keeps the number of its list entry: the pick names that entry's file.
  const auto item = static_cast<size_t>(index);
  // If the item at index 0 holds 7, the pick is entry 7, which is row 6 for PickListRow. An index
  // of -1 gives entry 0, and so an empty file name.
  const int entry = index >= 0 && item < list.itemData.size() ? list.itemData[item] : index + 1;
  if (index >= 0) frame::PickListRow(main, entry - 1);
  const auto& files = clients.ListFiles;
  const std::string file =
      entry >= 1 && entry <= clients.ListCount && static_cast<size_t>(entry) < files.size()
          ? files[static_cast<size_t>(entry)]
          : std::string();
  const auto focus = [&f](const char* name) {
    f.focus = name;
    // The count rises even when the same control is named again, which the name alone would not
    // show.
    ++f.focusGiven;
  };
  if (GridParked(f)) {
    // Puts the list just beyond the form's right edge; its text is not replaced by the file name.
    list.left = f.width;
  } else {
    list.listIndex = -1;
    list.text = file;
    if (f.scroll_entries.shown && list.listIndex < 0) {
      if (f.GridGotFocus) f.GridGotFocus();
      else focus("scroll_entries");
    }
  }
  // A list standing near or above whotocredit feeds the edit box. With that control at 3000, a
  // list at 0 does and one at 3090 does not.
  if (list.top < f.whotocredit.top + 90) {
    f.EdText.text = list.text + f.EdText.text;
    if (f.EdText.shown) focus("EdText");
    if (MenuOnScreen(f)) {
      KevraControl& confirm = f.LButton[5];
      confirm.shown = true;
      confirm.backColour = kLightGrey;
      // Ampersands are escaped because a button caption would take a single one as the mark of its
      // access key.
      confirm.caption = "Confirm Del.: " + EscapeAmpersands(file);
      list.shown = false;
    }
  } else {
    f.EdText.text.clear();
    if (list.shown) focus("CboClients2");
  }
  // Comes after the menu case, which may just have hidden the list; a hidden list must not get the
  // focus.
  if (f.cancelbutton.shown && list.shown) focus("CboClients2");
  f.ClientPickBusy = 0;
}

void CboClients2DblClick(KevraForm& kevra) {
  KevraForm& f = kevra;
  const std::string& text = f.CboClients2.text;
  // The single click may already have put the name in front, so it is added only if missing. "AB"
  // before "12" gives "AB12", and another double click changes nothing.
  if (Left(f.EdText.text, Len(text)) != text) f.EdText.text = text + f.EdText.text;
}

void CboClients2KeyDown(KevraForm& kevra, frame::InputMailbox& input, int key, int shift) {
  KevraForm& f = kevra;
  if (key == kEnter && !f.EdText.shown) {
    input.PostKeyCode(kEnter);
  } else if (key == 39 && shift == 1) {
    // Shift+Right widens the list so that long names can be read. With a list width of 2000 and
    // InsAmts at 7000 it becomes 6000 wide from 3000, ending at 9000. HidePayorList restores the
    // width.
    f.CboClients2.width = 3 * f.ClientListWidth;
    f.CboClients2.left = f.InsAmts[0].left - 2 * f.ClientListWidth;
  }
}

// An emptied date box falls back to the default text, so it is blank only if that default is.
void CboDatesChange(KevraForm& kevra) {
  KevraControl& dates = kevra.cboDates;
  if (dates.text.empty()) dates.text = kevra.DateListDefault;
}

}  // namespace deposits
