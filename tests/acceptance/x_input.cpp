/*
 * Drives an X display in two ways: Move, Button and Key inject device events through XTest, while
 * SendKeyToWindow and CloseWindow build an event and send it to one given window. All share the
 * connection the constructor opens; if opening failed it stays null, the void methods do nothing
 * and the bool ones return false. After queuing its events each of them calls XSync, so the server
 * has handled them on return, though the application under test may not have reacted yet.
 */
#include "acceptance/x_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>
#include <vector>

namespace acceptance {

namespace {
Display* D(void* p) { return static_cast<Display*>(p); }
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

XInput::XInput() : display_(XOpenDisplay(nullptr)) {}

XInput::~XInput() {
  if (display_) XCloseDisplay(D(display_));
}

void XInput::Move(int x, int y) {
  if (!display_) return;
  // Screen -1 means the one the pointer is on; x and y are root window coordinates.
  XTestFakeMotionEvent(D(display_), -1, x, y, CurrentTime);
  XSync(D(display_), False);
}

void XInput::Button(int button, bool down) {
  if (!display_) return;
  XTestFakeButtonEvent(D(display_), static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(D(display_), False);
}

bool XInput::Key(const std::string& combo) {
  Display* d = D(display_);
  if (!d) return false;
  std::vector<KeyCode> mods;
  std::string rest = combo;
  // Peels known modifiers off the front: "ctrl+shift+s" leaves "s". A plus at either end stops the
  // loop, so "ctrl++" leaves "+" as the key.
  for (;;) {
    const size_t plus = rest.find('+');
    if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size()) break;
    const std::string m = rest.substr(0, plus);
    const KeySym ms = m == "ctrl" ? XK_Control_L : m == "shift" ? XK_Shift_L : m == "alt" ? XK_Alt_L : NoSymbol;
    if (ms == NoSymbol) break;
    mods.push_back(XKeysymToKeycode(d, ms));
    rest = rest.substr(plus + 1);
  }
  KeySym sym = XStringToKeysym(rest.c_str());
  // Latin-1 keysyms equal their character codes, so "+", whose keysym name is "plus", is still
  // found as 0x2B.
  if (sym == NoSymbol && rest.size() == 1) sym = static_cast<KeySym>(static_cast<unsigned char>(rest[0]));
  const KeyCode code = XKeysymToKeycode(d, sym);
  if (code == 0) return false;
  // A capital letter or a shifted sign needs Shift on the keymap.
  if (XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym)
    mods.push_back(XKeysymToKeycode(d, XK_Shift_L));
  for (KeyCode m : mods) XTestFakeKeyEvent(d, m, True, CurrentTime);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XSync(d, False);
  Pause(15);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  // Without these releases the server would keep the modifiers held for later input.
  for (auto it = mods.rbegin(); it != mods.rend(); ++it) XTestFakeKeyEvent(d, *it, False, CurrentTime);
  XSync(d, False);
  return true;
}

bool XInput::SendKeyToWindow(unsigned long window, const std::string& keysym) {
  Display* d = D(display_);
  if (!d) return false;
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
  if (code == 0) return false;
  for (const bool press : {true, false}) {
    XKeyEvent e{};
    e.type = press ? KeyPress : KeyRelease;
    e.display = d;
    e.window = window;
    e.root = DefaultRootWindow(d);
    e.subwindow = 0;
    e.time = CurrentTime;
    e.x = e.y = e.x_root = e.y_root = 1;
    e.same_screen = True;
    e.keycode = code;
    // No modifiers are sent, and the name is looked up whole, without Key's "ctrl+" prefixes.
    e.state = 0;
    XSendEvent(d, window, True, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
  }
  XSync(d, False);
  return true;
}

bool XInput::CloseWindow(unsigned long window) {
  Display* d = D(display_);
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
  return true;
}

}  // namespace acceptance
