/*
 * Passes each question to the screen through the one argument block in the shared dialog state,
 * and copies the outcome back to the caller. ShowDialogBox does this work; AskDialog wraps it for
 * callers without variables of their own, and the named forms build on AskDialog with fixed kinds
 * and layouts.
 */
#include "frame/dialog_box.h"

#include "frame/frame_state.h"
#include "frame/dialog_logic.h"

namespace frame {

void ShowDialogBox(FrameState& st, std::string& line1, std::string& line2, std::string& line3,
                   std::string& line4, int16_t& kind, std::string& answer, int16_t& code,
                   int16_t& layout) {
  DialogState& d = st.dialog;
  DialogArgs& a = d.Args;
  if (d.BoxRunning) {
    // A box is already waiting (this call comes from an event handler that ran inside its
    // wait). Showing a second one would take the first one's place; it is refused instead and
    // answers as cancelled, which every caller handles.
    ++d.RefusedBoxes;
    // A negative layout shows no box, so there is nothing to refuse and the caller's variables
    // stay as they are.
    if (layout >= 0) {
      st.screen->Beep();
      answer = std::string(1, '\x1b');
      code = 1;
      layout = 27;
    }
    return;
  }
  // Put back at the end, so a mark set before this call outlives it.
  const int16_t wasOpen = a.open;
  a.open = 1;
  a.line1 = line1;
  a.line2 = line2;
  a.line3 = line3;
  a.line4 = line4;
  a.kind = kind;
  a.answer = answer;
  a.code = code;
  a.layout = layout;
  a.result = layout;
  // A leftover text here would answer the new box as Enter at once.
  d.DepositDateText.clear();

  if (layout >= 0) {
    DialogCodes codes = ReadDialogCodes(kind, answer, layout, d.DialogCaptions);
    if (codes.beep) st.screen->Beep();
    d.BoxRunning = true;
    st.screen->RunDialogBox(a);
    d.BoxRunning = false;
    st.screen->YieldEvents();
    answer = a.answer;
    code = a.code;
    // Taken from `result` because the form resets `layout` to -1 when it finishes.
    layout = a.result;
    d.KevraMode[1] = 0;
    if (d.DemoMode == -1) d.DemoMode = 1;
  }
  a.layout = -1;
  a.open = wasOpen;
}

DialogReply AskDialog(FrameState& st, std::string line1, std::string line2, std::string line3,
                      std::string line4, int16_t kind, std::string answer, int16_t code,
                      int16_t layout) {
  ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code, layout);
  return {answer, code, layout};
}

bool Cancelled(const DialogReply& reply) {
  return reply.answer == std::string(1, '\x1b') || reply.layout == 27 || reply.code == 1;
}

void Inform(FrameState& st, const std::string& line1, const std::string& line2) {
  AskDialog(st, line1, line2, "", "", 1, "", 0, 1);
}

bool AskYesNo(FrameState& st, const std::string& line1, const std::string& line2) {
  const DialogReply r = AskDialog(st, line1, line2, "", "", 0, "", 0, 3);
  return !Cancelled(r) && !r.answer.empty() && (r.answer[0] == 'Y' || r.answer[0] == 'y');
}

// An emptied answer that was not cancelled still counts: `text` becomes empty and the result is
// true.
bool AskText(FrameState& st, const std::string& line1, std::string& text, int16_t width) {
  const DialogReply r = AskDialog(st, line1, "", "", "", 2, text, width, 2);
  if (Cancelled(r)) return false;
  text = r.answer;
  return true;
}

}  // namespace frame
