#include "main_window/key_reader.h"

#include <cstdint>

#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/demo_script.h"
#include "base/text.h"
#include "main_window/key_translation.h"
#include "main_window/window_state.h"
#include "frame/input_mailbox.h"

namespace main_window {

using namespace base;
using frame::Code;
using frame::Command;
using frame::PseudoKey;

namespace {

constexpr int kPromptTop = 100;
constexpr int kPromptLow = 2200;

bool ExitCancelled(const WindowState& window) { return window.ExitCancelMark == base::Chr(27); }

bool StopWaiting(const frame::InputMailbox& input, const WindowState& window) {
  return ExitCancelled(window) || input.EndRequested;
}

int16_t LineNumber(const std::string& text) {
  bool overflow = false;
  int16_t v = base::ToInt16(base::RoundHalfEven(base::Val(text)), &overflow);
  return overflow ? int16_t{-1} : v;
}

// A demonstration prompt in the input box; an empty answer ends the program.
bool DemoPromptOrEnd(frame::FrameState& st, const std::string& prompt, int y) {
  if (frame::DemoPrompt(st, prompt, y)) return true;
  st.input.RequestEnd();
  return false;
}

// The pause box; Cancel ends the program.
bool DemoConfirm(frame::FrameState& st) {
  if (frame::DemoPause(st)) return true;
  st.input.RequestEnd();
  return false;
}

void EndDemonstration(frame::InputMailbox& input, KeyReaderHost& host) {
  host.FinishDemonstration();
  input.RequestEnd();
}

void SetFlags(frame::MainState& m, int first, int second, int third, int fourth) {
  // -1 leaves that flag as it was.
  const int v[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i) {
    if (v[i] >= 0) m.SetReportFlag(i + 1, static_cast<int16_t>(v[i]));
  }
}

// A "#" line: a key, pseudo key or special step.
void SpecialStep(frame::FrameState& st, frame::MainState& m, clients::ClientList& list, KeyReaderHost& host,
                 const std::string& line) {
  frame::InputMailbox& in = st.input;
  const int16_t n = LineNumber(base::Mid(line, 2, 80));
  const std::string prompt = base::Mid(line, 5, 200);
  if (n == 0) return;  // wait for the user
  in.PostKeyCode(n);
  in.PostCommand(frame::Command::kNavigate);

  // Steps that show a prompt, with or without a menu picture, and then post Enter.
  auto promptThenEnter = [&](int y, int picture, int16_t command) {
    if (picture) host.ShowMenuPicture(picture, true);
    bool go = DemoPromptOrEnd(st, prompt, y);
    if (picture) host.ShowMenuPicture(picture, false);
    if (!go) return false;
    in.PostPseudoKey(frame::PseudoKey::kEnter);
    in.PostCommandCode(command);
    return true;
  };

  switch (n) {
    case 119:
      in.PostCommand(Command::kClientInfo);
      frame::SetClaimFormInfoMode(m, 1);
      break;
    case 305:
      if (DemoPromptOrEnd(st, prompt, kPromptTop)) EndDemonstration(st.input, host);
      break;
    case 310:
      promptThenEnter(kPromptLow, 7, 801);
      break;
    case 311:
      if (promptThenEnter(kPromptTop, 3, 306)) SetFlags(m, 1, 1, -1, 0);
      break;
    case 321:
      in.PostPseudoKey(frame::PseudoKey::kEnter);
      in.PostCommand(frame::Command::kPrintStatements);
      SetFlags(m, 1, 0, 1, 0);
      break;
    case 322:
      if (promptThenEnter(kPromptTop, 0, 515)) SetFlags(m, 0, 0, 0, 0);
      break;
    case 323:
      if (promptThenEnter(kPromptTop, 0, 503)) SetFlags(m, 1, 0, -1, 0);
      break;
    case 324:
      if (promptThenEnter(kPromptTop, 0, 0)) list.combo->SetWidth(3 * m.ComboBaseWidth);
      break;
    case 332:
      promptThenEnter(kPromptTop, 2, 0);
      break;
    case 334:
      promptThenEnter(kPromptTop, 4, 0);
      break;
    case 335:
      promptThenEnter(kPromptLow, 5, 0);
      break;
    case 336:
      promptThenEnter(kPromptLow, 6, 0);
      break;
    case 337:
      promptThenEnter(kPromptLow, 7, 0);
      break;
    default:
      break;  // key = the number, command -1
  }
}

// One line of the demonstration script, acted on by its kind.
void DemoStep(frame::FrameState& st, frame::MainState& m, clients::ClientList& list, KeyReaderHost& host) {
  frame::InputMailbox& in = st.input;
  std::string line;
  if (!st.dialog.Script.ReadLine(line)) {
    // The script ended without its end step: end as the end step does.
    EndDemonstration(st.input, host);
    return;
  }
  const char first = line.empty() ? '\0' : line[0];
  if (first == '#') {
    SpecialStep(st, m, list, host, line);
  } else if (first == '~') {
    list.combo->SetText(base::Mid(line, 2, 80));
    in.PostPseudoKey(frame::PseudoKey::kEnter);
    DemoConfirm(st);
  } else if (line.empty()) {
    in.PostPseudoKey(frame::PseudoKey::kEnter);
    DemoConfirm(st);
  } else if (line.size() == 1) {
    in.PostKeyCode(static_cast<int16_t>(base::Asc(line)));
  } else if (line.size() <= 3) {
    in.PostKeyCode(LineNumber(line));
  } else {
    int y = kPromptTop;
    if (base::InStr(line, "EDIT menu") > 0) host.ShowMenuPicture(2, true);
    if (base::InStr(line, "SPECIAL menu") > 0) {
      y = kPromptLow;
      host.ShowMenuPicture(6, true);
    }
    if (base::InStr(line, "PRINT menu") > 0) {
      y = kPromptTop;
      host.ShowMenuPicture(5, true);
    }
    if (base::InStr(line, "DISPLAY menu") > 0) host.ShowMenuPicture(3, true);
    bool go = DemoPromptOrEnd(st, line, y);
    for (int picture : {2, 6, 3, 5}) host.ShowMenuPicture(picture, false);
    if (go) in.PostPseudoKey(frame::PseudoKey::kEnter);
  }
}

// A picked list line (names, "\", code, "=", file name) is reduced to its file name.
void TidyCombo(const frame::MainState& m, WindowState& w, clients::ClientCombo& combo, KeyReaderHost& host) {
  if (!combo.Visible() || host.DeleteClientVisible()) return;
  const std::string text = combo.Text();
  const int p = base::InStr(text, "\\");
  const int q = base::InStr(p + 1, text, "=");
  if (q > 0 || w.ListPicked > 0) {
    w.ListPicked = 0;
    // No item picked (-1): the text the user typed comes back. The first item (index 0)
    // is a client like any other.
    if (combo.Index() < 0) combo.SetText(m.SavedComboText);
    else combo.SetText(base::Mid(text, q + 1, 100));
  }
}

bool NothingPending(const frame::InputMailbox& input, const frame::MainState& main) {
  return input.PendingKey == frame::Code(frame::PseudoKey::kNone) && input.PendingCommand == frame::Code(frame::Command::kNone) && main.ListEditActive == 0;
}

// What the window's handlers post besides key presses: a key code of their own (a box taking
// the focus, a click, a drop), a command, a list edit.
struct Posted {
  int16_t key = 0, command = 0, listEdit = 0;
  bool operator==(const Posted&) const = default;
};

Posted Snapshot(const frame::InputMailbox& input, const frame::MainState& main) {
  return {input.PendingKey, input.PendingCommand, main.ListEditActive};
}

// One step of the wait. With `wait`, sleeps until something is posted (unless a key press is
// queued already), then reads one queued key press unless a handler posted meanwhile: what a
// handler posts is read first, a queued key in the step after. Without `wait` it only looks at
// what is posted already. False when the wait is to stop.
bool Step(frame::InputMailbox& in, const frame::MainState& m, WindowState& w, KeyReaderHost& host, bool wait) {
  const Posted before = Snapshot(in, m);
  if (wait && !in.HasKeys()) {
    host.WaitFor([&in, &m, &w, &before] { return StopWaiting(in, w) || in.HasKeys() || !(Snapshot(in, m) == before); });
  }
  if (StopWaiting(in, w)) return false;
  frame::KeyPress key;
  if (wait && Snapshot(in, m) == before && in.TakeKey(key)) TranslateKey(in, w, key.virtualKey, key.shift);
  return true;
}

std::string KeyText(int16_t code) {
  return code >= 0 && code < 256 ? base::Chr(code) : std::string();
}

}  // namespace

void GetKey(frame::FrameState& st, frame::MainState& m, WindowState& w, clients::ClientList& list, KeyReaderHost& host,
            std::string& text, int& keyCode) {
  frame::InputMailbox& in = st.input;
  in.ClearPendingKey();
  in.NoteRawKey(0);
  // The first key code the second wait takes; the later keys of this call leave it as it is.
  int32_t rawKey = 0;
  host.YieldOnce();
  w.TextEntryActive = 0;
  in.ClearPendingCommand();

  if (st.dialog.DemoMode == 1) {
    DemoStep(st, m, list, host);
    if (in.EndRequested) return;
  }

  // A step of the demonstration has posted already; otherwise the wait starts by sleeping.
  bool wait = NothingPending(in, m);
  for (;;) {
    w.ListReselectIndex = static_cast<int16_t>(list.combo->Index());
    if (!Step(in, m, w, host, wait)) return;
    wait = true;
    TidyCombo(m, w, *list.combo, host);
    if (in.PendingKey == frame::Code(frame::PseudoKey::kNone)) TranslateKey(in, w, 0, 0);
    if (NothingPending(in, m)) continue;
    if (in.KeyRaw == 0) in.NoteRawKey(in.PendingKey);
    if (in.PendingKey == frame::Code(frame::PseudoKey::kNone)) {
      host.YieldOnce();
      if (NothingPending(in, m)) continue;
      break;
    }
    // Escape is no character of a box: it ends the wait like Enter, so the loop can ask
    // the exit question.
    if (in.PendingKey != Code(PseudoKey::kEnter) && in.PendingKey != Code(PseudoKey::kQuitListEdit) &&
        in.PendingKey != Code(PseudoKey::kEscape) && in.PendingKey < 128 &&
        in.PendingCommand == frame::Code(frame::Command::kNone) && st.dialog.DemoMode == 0) {
      w.TextEntryActive = 1;  // a character typed into the selected box: the wait goes on
      continue;
    }
    if (w.TextEntryActive == 1 && (in.PendingKey == 133 || in.PendingKey == 135) && in.PendingCommand == frame::Code(frame::Command::kNone)) {
      continue;  // Left and Right move the caret while typing
    }
    break;
  }

  if (host.CodeFieldVisible()) list.combo->SetText(host.CodeFieldText());
  w.TextEntryActive = 0;
  if (in.PendingKey == Code(PseudoKey::kQuitListEdit)) in.PostPseudoKey(PseudoKey::kEnter);
  if (in.PendingKey < 256) text = KeyText(in.PendingKey);
  in.NoteLastKey(in.KeyRaw);

  // The key that ended the first wait is read at once; a key that gives no text (an Alt
  // code in a pass without a key) waits for the next one.
  wait = in.PendingKey == frame::Code(frame::PseudoKey::kNone) && rawKey == 0 && in.PendingCommand == frame::Code(frame::Command::kNone) && m.ListEditActive == 0;
  for (;;) {
    for (;;) {
      if (!Step(in, m, w, host, wait)) return;
      wait = true;
      if (in.PendingKey != frame::Code(frame::PseudoKey::kNone)) break;
      TranslateKey(in, w, rawKey, 0);
      if (!(in.PendingKey == frame::Code(frame::PseudoKey::kNone) && rawKey == 0 && in.PendingCommand == frame::Code(frame::Command::kNone) && m.ListEditActive == 0)) break;
    }
    if (rawKey == 0) rawKey = in.PendingKey;
    if (in.PendingKey < 256) text = KeyText(in.PendingKey);
    if (text.empty() && in.PendingKey == Code(PseudoKey::kQuitListEdit)) text = base::Chr(13);
    in.NoteLastKey(rawKey);

    if (in.PendingKey == Code(PseudoKey::kDrop) || in.PendingKey == Code(PseudoKey::kListCommitted)) return;

    if (text.empty() && keyCode != -99 && in.LastKeyCode >= 0) {
      const int r = in.LastKeyCode % 8;
      if (r >= 4 && r <= 7) text = base::Chr(0) + base::Chr(2);
    }
    if (!text.empty()) break;
  }
  keyCode = 0;
  if (text.size() > 1) keyCode = static_cast<unsigned char>(text.back());
}

}  // namespace main_window
