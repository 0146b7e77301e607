// GetKey: the command loop's wait for the next key, pseudo key or command, with the typing
// rule of the calendar window and the replay of the demonstration script.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace clients {
class ListEditorPanel;
struct ClientList;
}  // namespace clients

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace main_window {

struct WindowState;

// What the key reader needs of the calendar window beside its client combo (the state's
// ClientList::combo). The Qt form implements it; tests use a scripted one.
class KeyReaderHost {
 public:
  virtual ~KeyReaderHost() = default;
  // Blocks, handling the window's events, until `ready()` holds. When the program quits
  // meanwhile it sets input.EndRequested and returns.
  virtual void WaitFor(const std::function<bool()>& ready) = 0;
  // Handles the pending events once.
  virtual void YieldOnce() = 0;

  virtual bool DeleteClientVisible() const = 0;  // the list editor's Delete button
  virtual bool CodeFieldVisible() const = 0;     // the list editor's code box Text2
  virtual std::string CodeFieldText() const = 0;
  // Shows or hides the demonstration picture of menu 2 (Edit) .. 7 (Deposit).
  virtual void ShowMenuPicture(int menuNumber, bool show) = 0;

  // The demonstration's end step: puts the user's data back as it was.
  virtual void FinishDemonstration() = 0;

  // What the command loop asks of the window beside the key wait.
  // The colour dialog of Change Screen Colors, preset to `colour`; false when cancelled.
  virtual bool PickColour(uint32_t& colour) {
    (void)colour;
    return false;
  }
  // Shows a long text in a scrollable read-only box until the user closes it; false when the
  // host has no such box (the caller shows a message box instead).
  virtual bool ShowLongText(const std::string& title, const std::string& text) {
    (void)title;
    (void)text;
    return false;
  }
  // The week has been painted: what the start left for after its first paint is done now.
  virtual void FinishStart() {}
  // Builds the calendar window anew after its exit question was cancelled.
  virtual void RebuildWindow() {}
  // The client-list editor's panel for the editing mode: shown with the combo over its code
  // box, hidden at the mode's end.
  virtual clients::ListEditorPanel& EditorPanel() = 0;
  virtual void ShowClientListEditor() {}
  virtual void HideClientListEditor() {}
};

// Waits for the next key or command. `text` is the loop's TypedSlotText, `keyCode` its
// LoopKeyCode (-99 while the pass has taken no key). Returns at once, text and code
// unchanged, when a closed window's exit was cancelled or the program is to end
// (st.input.EndRequested). In the demonstration each call first takes one line of the script
// st.dialog.Script. Of the client list it uses the combo.
void GetKey(frame::FrameState& st, frame::MainState& main, WindowState& window, clients::ClientList& list,
            KeyReaderHost& host, std::string& text, int& keyCode);

}  // namespace main_window
