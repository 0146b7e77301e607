#include "printing/printer_ready.h"

#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/calendar_prompts.h"
#include "claims/claim_print_state.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/input_mailbox.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "platform/printer.h"
#include "printing/print_sink.h"
#include "frame/settings.h"
#include "frame/screen.h"

namespace printing {

using namespace base;
using platform::PrinterFault;

namespace {

// A printer or dialog that fails, or a box that gets no answer at all, is tried this often.
constexpr int kTries = 3;
// Questions answered with another key before the check gives up (it never loops for ever).
constexpr int kMaxQuestions = 10;
constexpr int kBusyRetries = 5;

std::string& Line(frame::Settings& settings, int n) { return settings.UserData[static_cast<size_t>(n)]; }

// One printer property step: a busy printer is asked again a few times. True when the
// printer took the value.
template <class F>
bool Try(platform::PrinterDevice* dev, F&& f) {
  if (!dev) return true;
  for (int tries = 0;; ++tries) {
    f();
    const PrinterFault fault = dev->TakeFault();
    if (fault == PrinterFault::kBusy && tries < kBusyRetries) continue;
    return fault == PrinterFault::kNone;
  }
}

void Warn(frame::Screen& screen, const std::string& text) {
  screen.MessageBox(text, frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
}

// Ends the printer's current document. False when the printer failed.
bool EndCurrentDocument(PrintState& ps, std::string& why) {
  platform::PrinterDevice* dev = ps.Device ? ps.Device : ps.OwnedDevice.get();
  if (!dev) return true;
  bool ended = true;
  const bool took = Try(dev, [&] { ended = dev->EndDoc(); });
  if (ended && took) return true;
  why = dev->ErrorText();
  return false;
}

// The printer dialog. False when it failed; a new printer takes over from the next job.
bool ShowPrinterDialog(frame::FrameState& st, PrintState& ps) {
  std::string printer = ps.ChosenPrinter;
  const frame::PrinterDialogResult r = st.screen->ChoosePrinter(printer);
  if (r == frame::PrinterDialogResult::kFailed) return false;
  if (r == frame::PrinterDialogResult::kChosen && printer != ps.ChosenPrinter) {
    ps.ChosenPrinter = printer;
    // A device already made for this command prints on the old printer: it is closed so
    // that the next page gets the new one.
    if (ps.OwnedDevice) {
      ps.OwnedDevice->Close();
      ps.OwnedDevice.reset();
    }
  }
  return true;
}

// The question and, on Yes, the printer dialog. True when the steps ran; false when one of
// them failed (FileError is then 26).
bool AskOnce(frame::FrameState& st, PrintState& ps, std::string& command, int16_t& code, std::string& why) {
  std::string line1 = "Is there a printer turned on and connected to your computer", line2, line3, line4;
  int16_t kind = 101, layout = 4;
  code = 0;
  frame::ShowDialogBox(st, line1, line2, line3, line4, kind, command, code, layout);
  if (command == Chr(27) || code == 1) {
    frame::SetPrinterAnswer(st.tables, "N");
    return true;
  }
  frame::SetPrinterAnswer(st.tables, UCase(command));
  if (st.tables.PrinterAnswer() != "Y") return true;
  st.screen->SetPrompt(1, "WARNING: Be sure printer is turned on and ONLINE.");
  if (!EndCurrentDocument(ps, why)) {
    st.SetFileError(frame::FileErrorCode::kPrinterNotReady);
    return false;
  }
  st.screen->SetPrompt(2, "WARNING: Printer is not responding");
  const bool shown = ShowPrinterDialog(st, ps);
  st.screen->SetPrompt(2, "");
  if (!shown) {
    why = "The printer dialog could not be shown.";
    st.SetFileError(frame::FileErrorCode::kPrinterNotReady);
    return false;
  }
  return true;
}

// The answer as the question and the printer dialog leave it; "N" after repeated failures.
void AskUntilAnswered(frame::FrameState& st, PrintState& ps, std::string& command, int16_t& code) {
  const std::string& answer = st.tables.PrinterAnswer();
  int failures = 0;
  std::string why;
  for (int asked = 0; asked < kMaxQuestions; ++asked) {
    int16_t first = 1;
    calendar_data::ClearCalendarPrompts(*st.screen, first);
    if (!answer.empty() && st.input.PendingCommand != frame::Code(frame::Command::kDisablePrinter)) return;
    if (!AskOnce(st, ps, command, code, why)) {
      frame::SetPrinterAnswer(st.tables, "");
      if (++failures >= kTries) break;
      continue;
    }
    if (answer == "Y" || answer == "N") return;
    // A box that closed with no key at all (no screen to answer it) counts as a failure.
    if (command.empty() && ++failures >= kTries) break;
    frame::SetPrinterAnswer(st.tables, "");
  }
  frame::SetPrinterAnswer(st.tables, "N");
  st.screen->MessageBox("The printer could not be reached" + (why.empty() ? std::string() : " (" + why + ")") +
                            ".  Nothing is printed until Print > Disable Printer is chosen again.",
                        frame::kShortTitle, static_cast<int>(frame::kMbIconStop));
}

void KeepMultiplierInRange(std::string& line, const char* fallback) {
  const double v = Val(line);
  if (v < 0.7 || v > 1.5) line = fallback;
}

// The text after the size at the start of t, as the size is written ("10.5Arial": "Arial").
std::string AfterSize(const std::string& t) {
  size_t i = 0;
  bool point = false;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !point))) {
    if (t[i] == '.') point = true;
    ++i;
  }
  return t.substr(i);
}

}  // namespace

void EnsurePrinterReady(const PrintParts& parts, std::string& command, int16_t& code) {
  frame::FrameState& st = parts.frame;
  const auto& flags = parts.main.ReportFlags;
  const bool quickStatus = flags[frame::kFlagQuickStatus] == 1 && flags[frame::kFlagTotalsOnly] == 0 &&
                           parts.claimPrint.PrintFromClaimForm != 1;
  if (!quickStatus) {
    AskUntilAnswered(st, parts.print, command, code);
    for (;;) {
      if (st.tables.PrinterAnswer() != "Y") break;
      KeepMultiplierInRange(Line(st.settings, 44), "1");
      KeepMultiplierInRange(Line(st.settings, 45), ".96");
      if (Val(Line(st.settings, 25)) == 4) break;
      if (!SetUpPrintFont(st, parts.print)) break;
    }
  }
  st.screen->SetPrompt(1, "");
}

void EnsurePrinterReady(const PrintParts& parts) {
  std::string command = "*";
  int16_t code = 0;
  EnsurePrinterReady(parts, command, code);
}

bool SetUpPrintFont(frame::FrameState& st, PrintState& ps) {
  platform::PrinterDevice* dev = CommandPrinter(ps);
  std::string& line = Line(st.settings, 57);
  st.ClearFileError();
  const std::string s = Trim(line);
  ps.PrintFont.clear();
  ps.PrintFontSize = 11;
  ps.PrintFontBold = 0;
  ps.PrintFontItalic = 0;
  auto setName = [&](const std::string& name) { return Try(dev, [&] { dev->SetFontName(name); }); };
  auto setSize = [&](double size) { return Try(dev, [&] { dev->SetFontSize(size); }); };

  setSize(12);
  if (!setName("Courier New")) setName("Arial");
  if (dev) {
    ps.PrintStep[0] = dev->TextWidth("0") / 1440.0;
    ps.PrintStep[1] = dev->TextHeight("0") / 1440.0;
  }

  const std::string t = LTrim(s);
  if (Left(t, 1) == "{") {
    line = Mid(line, 2);
    const int close = InStr(line, "}");
    if (close > 0) line = Left(line, close - 1) + Mid(line, close + 1);
    return true;
  }

  std::string name;
  const char first = t.empty() ? '\0' : t[0];
  if (first >= '1' && first <= '9') {
    ps.PrintFontSize = static_cast<int16_t>(std::min(RoundHalfEven(Val(t)), 12.0));
    name = AfterSize(t);
  } else {
    name = t;
  }
  const std::string upper = UCase(name);
  const int italicAt = InStr(upper, "ITALIC"), boldAt = InStr(upper, "BOLD");
  if (boldAt > 0) name = Left(name, boldAt - 1);
  if (italicAt > 0) name = Left(name, italicAt - 1);
  name = Trim(name);

  if (!name.empty() && setName(name)) {
    ps.PrintFont = name;
  } else {
    if (!name.empty())
      Warn(*st.screen, name + " is not recognized as a font name by your printer!  12 point COURIER NEW will be used instead.");
    struct Fallback { const char* name; const char* next; };
    // Each font the printer refuses names the one tried after it.
    const Fallback chain[] = {{"Courier New", "12 point Arial will be tried instead."},
                              {"Arial", "12 point Courier will be tried instead."},
                              {"Courier", nullptr}};
    ps.PrintFontSize = 12;
    bool taken = false;
    for (const Fallback& f : chain) {
      ps.PrintFont = f.name;
      line = "12" + ps.PrintFont;
      if (setName(ps.PrintFont)) {
        taken = true;
        break;
      }
      if (f.next) Warn(*st.screen, ps.PrintFont + " is not recognized as a font name by your printer!  " + f.next);
    }
    if (!taken) {
      ps.PrintFont = "TIMES NEW ROMAN";
      line = "12TIMES NEW ROMAN";
    }
  }

  if (!setSize(ps.PrintFontSize)) {
    Warn(*st.screen, StrNum(ps.PrintFontSize) + " is not accepted as a font size for " + ps.PrintFont + " by your printer!");
    ps.PrintFontSize = 12;
    setSize(12);
  }
  if (boldAt > 0) {
    if (Try(dev, [&] { dev->SetFontBold(true); })) ps.PrintFontBold = -1;
    else Warn(*st.screen, "Bold is not recognized for " + ps.PrintFont + "by your printer!");
  }
  if (italicAt > 0) {
    if (Try(dev, [&] { dev->SetFontItalic(true); })) ps.PrintFontItalic = -1;
    else Warn(*st.screen, "Italic is not recognized for " + ps.PrintFont + "by your printer!");
  }
  if (ps.PrintFont.empty()) ps.PrintFont = "Courier New";
  if (ps.PrintFontSize == 0) ps.PrintFontSize = 11;

  st.ClearFileError();
  const bool italic = ps.PrintFontItalic != 0, bold = ps.PrintFontBold != 0;
  bool set = setName(ps.PrintFont);
  set = setSize(ps.PrintFontSize) && set;
  set = Try(dev, [&] { dev->SetFontItalic(italic); }) && set;
  set = Try(dev, [&] { dev->SetFontBold(bold); }) && set;
  if (!set) st.SetFileError(frame::FileErrorCode::kFailed);
  return false;
}

}  // namespace printing
