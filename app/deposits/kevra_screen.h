// The full-screen form Kevra: its load (layout, resets and, for the deposit menu, the wait
// loop), its key wait WaitForEntry with the demonstration replay, and the handlers of its keys,
// window events and buttons. The window only posts its events (KevraForm::Post); the
// handlers run inside the wait, where a command may show its own boxes.
#pragma once

#include <cstdint>
#include <string>

#include "deposits/kevra_parts.h"
#include "deposits/kevra_state.h"
#include "frame/input_mailbox.h"

namespace clients {
struct ClientList;
}

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace deposits {

// --- pure texts
// The amount laid out for the grid's amount column: by the picture, two decimals, at least
// 8 characters with blanks in front ("###,###.##": '12' gives "   12.00").
std::string FormatMoney8(const std::string& amount, const std::string& format);
// "Amount of Current Deposit is $1,234.50."; 0 gives "$0.00".
std::string DepositTotalLine(double total);
// Caption of menu button i (button 4 by settings line 49) and the shortcut label of a caption.
std::string MenuButtonCaption(int index, const std::string& line49);
std::string ShortcutLabel(const std::string& caption);
// The payor line with the kind marker of check-type button 0..5 in front.
std::string WithKindMarker(int button, const std::string& line);

// Named views of geometry the handlers read.
inline bool GridParked(const KevraForm& f) { return f.scroll_entries.left >= 5000; }
inline bool MenuOnScreen(const KevraForm& f) { return f.LButton[4].shown && f.LButton[4].left < 2000; }
inline bool FindInsPaymentButton(const KevraForm& f) { return f.checktype[0].width == 1800; }
inline bool PayorNameTyped(const KevraForm& f) {
  return f.CboClients2.shown && f.EdText.shown && f.EdText.width > 4000;
}
inline bool PortionLabelsShown(const KevraForm& f) { return f.cancelbutton.shown; }

// --- the form's life
// A fresh form as designed, keeping the hooks the window and the editors set.
void UnloadKevra(KevraForm& form);
// The whole load: layout and resets, then for the deposit menu (and, through its hook, the
// File Edit Screen) the wait loop, returning when the screen is left; modes 7 and 0 return
// at once.
void RunKevra(const KevraParts& p);
// The Deposit command 801: mode 1, a fresh form shown modally, unloaded again afterwards.
void RunDepositMenu(const KevraParts& p);

// --- the key wait
// Waits until an entry ends with Enter (h = chr(13)) or the screen is being left (h kept).
void WaitForEntry(const KevraParts& p, std::string& h, int16_t& hx);
// Runs the events the window posted, oldest first, until one of them posts a key.
void RunPostedEvents(KevraForm& f, const frame::InputMailbox& input);

// --- handlers
// Key-down of the form: key is the virtual-key code (the control with the focus gets 0 back
// while InputHold holds keys), shift the Shift/Ctrl/Alt bits. `refeed` marks the wait's
// idle re-feed of its remembered key.
void KevraKeyDown(const KevraParts& p, int16_t& key, int shift, bool refeed = false);
// A resize while the portion dialogue asks to update the file commits its entry; otherwise it
// ends the wait (the calendar window's abort flag and an Enter).
void KevraResize(KevraForm& f, EntryBoxState& entryBox, frame::MainState& main, frame::InputMailbox& input);
void KevraUnloadEvent(const KevraParts& p);
void KevraFocusGained(EntryBoxState& entryBox);
void KevraMouseDown(KevraForm& kevra, int button);
void KevraMouseUp(KevraForm& kevra);
void CboDatesDblClick(KevraForm& kevra);
void CboDatesKeyDown(frame::InputMailbox& input, int key);
void CboDeposit2KeyDown(EntryBoxState& entryBox, int key);

void CheckTypeClick(const KevraParts& p, int index);
// The first focus of button 3 on the settings screen opens line 1 as a click would.
void CheckTypeGotFocus(KevraForm& f, const record_editor::EditorState& editor, int index);
// Done ends the wait (the calendar window's abort flag and an Enter); while printing it also
// asks the print to stop, with two beeps on frame's screen.
void DoneButtonClick(KevraForm& f, frame::MainState& main, frame::FrameState& fs);
void InsAmtsKeyPress(const KevraParts& p, int key);
void CboVisitDataClick(const KevraParts& p, int index);
void CboVisitDataKeyDown(EntryBoxState& entryBox, int key);

void NextButtonClick(KevraForm& f, frame::InputMailbox& input);
void BackButtonClick(KevraForm& f, frame::InputMailbox& input);
void CancelButtonClick(KevraForm& f);
void LLabelClick(const KevraParts& p, int index);
// The payor list CboClients2 from the client list, in the one list order, each item holding
// its entry number.
void FillPayorList(KevraForm& kevra, const clients::ClientList& clientList);
// A pick in the payor list: its entry's file name goes where the list stands (the payor cell,
// the portion's name, the deletion of the deposit menu); the calendar window's ListPick
// becomes the entry picked.
void CboClients2Click(KevraForm& f, frame::MainState& main, const clients::ClientList& clients, int index);
// A double click puts the list's text in front of the edit box's (once).
void CboClients2DblClick(KevraForm& kevra);
// Enter while the edit box is hidden posts Enter; Shift+Right (Shift alone) widens the list
// to three times its width, keeping its right part where it was.
void CboClients2KeyDown(KevraForm& kevra, frame::InputMailbox& input, int key, int shift);
// The change of cboDates: emptied, it gets the saved default text back.
void CboDatesChange(KevraForm& kevra);

}  // namespace deposits
