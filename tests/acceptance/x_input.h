// Input through the X server's test extension (XTest), as if from the real pointer and
// keyboard. Kept apart from the Qt code: the X headers define names that Qt's headers use.
#pragma once

#include <string>

namespace acceptance {

class XInput {
 public:
  XInput();  // opens the display that DISPLAY names
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;
  bool Open() const { return display_ != nullptr; }
  void Move(int x, int y);
  void Button(int button, bool down);
  // A key by its keysym name with modifiers: "ctrl+s", "Return", "shift+F12". False when the
  // keyboard has no such key.
  bool Key(const std::string& combo);
  // A key press and release sent straight to one window as a synthetic event (as
  // `xdotool key --window` sends it), not through the input devices.
  bool SendKeyToWindow(unsigned long window, const std::string& keysym);
  // Asks a window to close as a window manager does when its user closes it (the
  // WM_DELETE_WINDOW message of the window's protocols).
  bool CloseWindow(unsigned long window);

 private:
  void* display_ = nullptr;
};

}  // namespace acceptance
