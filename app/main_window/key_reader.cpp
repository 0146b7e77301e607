#include "main_window/key_reader.h"

#include <cstdint>

#include "app_state.h"
#include "frame/demo_script.h"
#include "base/text.h"
#include "main_window/key_translation.h"

namespace main_window {

using namespace base;

namespace {

constexpr int kPromptTop = 100;
constexpr int kPromptLow = 2200;

bool ExitCancelled(const AppState& st) { return st.main.ExitCancelMark == base::Chr(27); }

bool StopWaiting(const AppState& st) { return ExitCancelled(st) || st.main.EndRequested; }

int16_t LineNumber(const std::string& text) {
  bool overflow = false;
  int16_t v = base::ToInt16(base::RoundHalfEven(base::Val(text)), &overflow);
  return overflow ? int16_t{-1} : v;
}

// A demonstration prompt in the input box; an empty answer ends the program.
bool DemoPrompt(AppState& st, const std::string& prompt, int y) {
  if (frame::DemoPrompt(st, prompt, y)) return true;
  st.main.EndRequested = true;
  return false;
}

// The pause box; Cancel ends the program.
bool DemoConfirm(AppState& st) {
  if (frame::DemoPause(st)) return true;
  st.main.EndRequested = true;
  return false;
}

void EndDemonstration(AppState& st, KeyReaderHost& host) {
  host.FinishDemonstration();
  st.main.EndRequested = true;
}

void SetFlags(MainState& m, int first, int second, int third, int fourth) {
  // -1 leaves that flag as it was.
  const int v[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i) {
    if (v[i] >= 0) m.ReportFlags[i + 1] = static_cast<int16_t>(v[i]);
  }
}

// A "#" line: a key, pseudo key or special step.
void SpecialStep(AppState& st, KeyReaderHost& host, const std::string& line) {
  MainState& m = st.main;
  const int16_t n = LineNumber(base::Mid(line, 2, 80));
  const std::string prompt = base::Mid(line, 5, 200);
  if (n == 0) return;  // wait for the user
  m.PendingKey = n;
  m.PendingCommand = -1;

  // Steps that show a prompt, with or without a menu picture, and then post Enter.
  auto promptThenEnter = [&](int y, int picture, int16_t command) {
    if (picture) host.ShowMenuPicture(picture, true);
    bool go = DemoPrompt(st, prompt, y);
    if (picture) host.ShowMenuPicture(picture, false);
    if (!go) return false;
    m.PendingKey = 13;
    m.PendingCommand = command;
    return true;
  };

  switch (n) {
    case 119:
      m.PendingCommand = 201;
      m.ClaimFormInfoMode = 1;
      break;
    case 305:
      if (DemoPrompt(st, prompt, kPromptTop)) EndDemonstration(st, host);
      break;
    case 310:
      promptThenEnter(kPromptLow, 7, 801);
      break;
    case 311:
      if (promptThenEnter(kPromptTop, 3, 306)) SetFlags(m, 1, 1, -1, 0);
      break;
    case 321:
      m.PendingKey = 13;
      m.PendingCommand = 502;
      SetFlags(m, 1, 0, 1, 0);
      break;
    case 322:
      if (promptThenEnter(kPromptTop, 0, 515)) SetFlags(m, 0, 0, 0, 0);
      break;
    case 323:
      if (promptThenEnter(kPromptTop, 0, 503)) SetFlags(m, 1, 0, -1, 0);
      break;
    case 324:
      if (promptThenEnter(kPromptTop, 0, 0)) host.SetComboWidth(3 * m.ComboBaseWidth);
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
void DemoStep(AppState& st, KeyReaderHost& host) {
  MainState& m = st.main;
  std::string line;
  if (!st.dialog.Script.ReadLine(line)) {
    // The script ended without its end step: end as the end step does.
    EndDemonstration(st, host);
    return;
  }
  const char first = line.empty() ? '\0' : line[0];
  if (first == '#') {
    SpecialStep(st, host, line);
  } else if (first == '~') {
    host.SetComboText(base::Mid(line, 2, 80));
    m.PendingKey = 13;
    DemoConfirm(st);
  } else if (line.empty()) {
    m.PendingKey = 13;
    DemoConfirm(st);
  } else if (line.size() == 1) {
    m.PendingKey = static_cast<int16_t>(base::Asc(line));
  } else if (line.size() <= 3) {
    m.PendingKey = LineNumber(line);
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
    bool go = DemoPrompt(st, line, y);
    for (int picture : {2, 6, 3, 5}) host.ShowMenuPicture(picture, false);
    if (go) m.PendingKey = 13;
  }
}

// A picked list line (names, "\", code, "=", file name) is reduced to its file name.
void TidyCombo(MainState& m, KeyReaderHost& host) {
  if (!host.ComboVisible() || host.DeleteClientVisible()) return;
  const std::string text = host.ComboText();
  const int p = base::InStr(text, "\\");
  const int q = base::InStr(p + 1, text, "=");
  if (q > 0 || m.ListPicked > 0) {
    m.ListPicked = 0;
    // No item picked (-1): the text the user typed comes back. The first item (index 0)
    // is a client like any other.
    if (host.ComboListIndex() < 0) host.SetComboText(m.SavedComboText);
    else host.SetComboText(base::Mid(text, q + 1, 100));
  }
}

bool NothingPending(const MainState& m) {
  return m.PendingKey == 0 && m.PendingCommand == 0 && m.ListEditActive == 0;
}

std::string KeyText(int16_t code) {
  return code >= 0 && code < 256 ? base::Chr(code) : std::string();
}

}  // namespace

void GetKey(AppState& st, KeyReaderHost& host, std::string& text, int& keyCode) {
  MainState& m = st.main;
  m.PendingKey = 0;
  m.KeyRaw = 0;
  m.KeyRawGetchar = 0;
  host.YieldOnce();
  m.TextEntryActive = 0;
  m.PendingCommand = 0;

  if (st.dialog.DemoMode == 1) {
    DemoStep(st, host);
    if (m.EndRequested) return;
  }

  for (;;) {
    m.ListReselectIndex = static_cast<int16_t>(host.ComboListIndex());
    host.WaitStep();
    if (StopWaiting(st)) return;
    TidyCombo(m, host);
    if (m.PendingKey == 0) TranslateKey(m, 0, 0);
    if (NothingPending(m)) continue;
    if (m.KeyRaw == 0) m.KeyRaw = m.PendingKey;
    if (m.PendingKey == 0) {
      host.YieldOnce();
      if (NothingPending(m)) continue;
      break;
    }
    // Escape is no character of a box: it ends the wait like Enter, so the loop can ask
    // the exit question.
    if (m.PendingKey != 13 && m.PendingKey != 267 && m.PendingKey != 27 && m.PendingKey < 128 &&
        m.PendingCommand == 0 && st.dialog.DemoMode == 0) {
      m.TextEntryActive = 1;  // a character typed into the selected box: the wait goes on
      continue;
    }
    if (m.TextEntryActive == 1 && (m.PendingKey == 133 || m.PendingKey == 135) && m.PendingCommand == 0) {
      continue;  // Left and Right move the caret while typing
    }
    break;
  }

  if (host.CodeFieldVisible()) host.SetComboText(host.CodeFieldText());
  m.TextEntryActive = 0;
  if (m.PendingKey == 267) m.PendingKey = 13;
  if (m.PendingKey < 256) text = KeyText(m.PendingKey);
  m.LastKeyCode = m.KeyRaw;

  for (;;) {
    // Final poll.
    for (;;) {
      host.WaitStep();
      if (StopWaiting(st)) return;
      if (m.PendingKey != 0) break;
      TranslateKey(m, m.KeyRawGetchar, 0);
      if (!(m.PendingKey == 0 && m.KeyRawGetchar == 0 && m.PendingCommand == 0 && m.ListEditActive == 0)) break;
    }
    if (m.KeyRawGetchar == 0) m.KeyRawGetchar = m.PendingKey;
    if (m.PendingKey < 256) text = KeyText(m.PendingKey);
    if (text.empty() && m.PendingKey == 267) text = base::Chr(13);
    m.LastKeyCode = m.KeyRawGetchar;

    if (m.PendingKey == 996 || m.PendingKey == 998) return;

    if (text.empty() && keyCode != -99 && m.LastKeyCode >= 0) {
      const int r = m.LastKeyCode % 8;
      if (r >= 4 && r <= 7) text = base::Chr(0) + base::Chr(2);
    }
    if (!text.empty()) break;
  }
  keyCode = 0;
  if (text.size() > 1) keyCode = static_cast<unsigned char>(text.back());
}

}  // namespace main_window
