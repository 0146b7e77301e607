#include "printing/printer_codes.h"

#include <initializer_list>
#include <optional>

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "frame/dialog_box.h"
#include "frame/dialog_state.h"
#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "record_editor/editor_state.h"

namespace printing {

using namespace base;

namespace {

constexpr double kProbeLineInches = 0.166666666;  // six lines to the inch, as the forms are laid out
constexpr double kNewSheetInches = 5;             // a position this high up means a new sheet began

// One question of the interview: the message lines from top to bottom (the box shows its
// fourth line at the top), the captions of its buttons and its layout. Empty when Escape
// ended the interview.
std::optional<std::string> Ask(frame::FrameState& st, std::initializer_list<std::string> lines,
                               std::initializer_list<std::string> captions, int16_t layout) {
  std::string l[4];
  int i = 3;
  for (const std::string& text : lines) {
    if (i < 0) break;
    l[i--] = text;
  }
  st.dialog.SetButtons(captions);
  int16_t kind = 1, code = 0;
  std::string answer;
  frame::ShowDialogBox(st, l[0], l[1], l[2], l[3], kind, answer, code, layout);
  if (answer == Chr(27)) return std::nullopt;
  return answer;
}

bool Has(const std::string& s, const char* code) { return InStr(s, code) > 0; }

// The codes only the printer readers know, as the line the interview started from holds
// them; they go back after the interview's own codes.
struct KeptCodes {
  std::string nf = "NF";  // "NF14" and "NF2" stand for a written "NF"
  std::string bm = "BM1"; // "BM" with its own number stands for a written "BM1"
  std::string tail;       // "E", "LS", a "B" of its own, then a trailing "A"

  explicit KeptCodes(const std::string& start) {
    if (Has(start, "NF14")) nf = "NF14";
    else if (Has(start, "NF2")) nf = "NF2";
    const int bmAt = InStr(start, "BM");
    if (bmAt > 0) {
      std::string digits;
      for (char c : Mid(start, bmAt + 2, 2)) {
        if (c < '0' || c > '9') break;
        digits += c;
      }
      if (Val(digits) >= 1) bm = "BM" + digits;
    }
    if (Has(start, "E")) tail += "E";
    if (Has(start, "LS")) tail += "LS";
    for (size_t i = 0; i < start.size(); ++i)
      if (start[i] == 'B' && start.compare(i, 2, "BM") != 0) {
        tail += "B";
        break;
      }
    if (!start.empty() && start.back() == 'A') tail += "A";
  }
};

// Sends the texts to the print engine, one call each. False when the printer failed.
bool PrintPageTexts(const PrintParts& parts, std::initializer_list<std::string> texts) {
  const bool shownBefore = parts.print.DeviceFailureShown;
  parts.frame.ClearFileError();
  for (const std::string& t : texts) PrintCodedText(parts, t);
  return parts.frame.FileError != frame::Code(frame::FileErrorCode::kPrinterFailed) &&
         (shownBefore || !parts.print.DeviceFailureShown);
}

// Prints 56 to 59 at the form lines of the CMS-1500's last rows. The device never starts a
// sheet by itself, so a line that would reach past its printable height goes on a new sheet,
// as a printer does, and ends the probe. Returns the final vertical position in inches, or
// nothing when the printer failed.
std::optional<double> ProbePrintableArea(const frame::Settings& settings, PrintState& ps,
                                         claims::ClaimPrintState& claimPrint) {
  ps.PrintStep[0] = 0.1;
  ps.PrintStep[1] = kProbeLineInches;
  claimPrint.BeginWholeFormPrint();
  platform::PrinterDevice* dev = CommandPrinter(ps);
  if (!dev) {
    claimPrint.EndWholeFormPrint();
    return std::nullopt;
  }
  const double v = ps.PrintScale[2];
  const double top = Val(settings.UserData[20]);
  const double w = claimPrint.WholeFormPrint;
  bool failed = false;
  for (int n = 56; n <= 59; ++n) {
    const double y = v * (n + 2 - (6 * top + 0.001) + 2 * w) * kProbeLineInches;
    const std::string number = StrNum(n);
    const int yTwips = static_cast<int>(y * 1440 + 0.5);
    const bool fits = yTwips + dev->TextHeight(number) <= dev->PageHeight();
    if (fits) {
      dev->SetCurrentY(yTwips);
    } else {
      dev->NewPage();
    }
    dev->PrintText(number, true);
    if (dev->TakeFault() == platform::PrinterFault::kFailed) {
      failed = true;
      break;
    }
    if (dev->CurrentY() / 1440.0 <= kNewSheetInches) break;
  }
  claimPrint.EndWholeFormPrint();
  if (failed) return std::nullopt;
  return dev->CurrentY() / 1440.0;
}

void ReportFailedTestPage(frame::FrameState& st, const PrintState& ps) {
  if (ps.DeviceFailureShown) return;
  st.screen->MessageBox("The test page could not be printed.  The printer codes (line #25) were left as they were.",
                        frame::kShortTitle, static_cast<int>(frame::kMbIconStop));
}

// The print font set aside while the envelope test pages print in Courier.
struct SavedFont {
  bool saved = false;
  std::string font;
  int16_t size = 0;
};

void RestoreFont(PrintState& ps, const SavedFont& f) {
  ps.PrintFont = f.font;
  ps.PrintFontSize = f.size;
}

// Asks where a lengthwise envelope is fed and which way up, prints the test page and asks which
// of its ends comes out first; line gets the envelope's codes. False ends the setup.
bool AskLengthwiseEnvelope(const PrintParts& parts, const std::string& start, const KeptCodes& kept,
                           std::string& line, SavedFont& saved) {
  PrintState& ps = parts.print;
  line = "1";
  const int16_t positionLayout = Has(start, "CF") ? 230 : Has(start, "LF") ? 130 : 330;
  auto position = Ask(parts.frame,
                      {"Orient yourself as if you were an envelope being fed into the printer.",
                       "Are you being fed on the left side of the paper tray, the center or the right side of "
                       "the paper tray?"},
                      {"right side", "center", "left side"}, positionLayout);
  if (!position) return false;
  if (*position == "2") {
    line = "1CF";
  } else {
    auto face = Ask(parts.frame,
                    {"When you feed an envelope into the printer,", "is it face up on the paper tray or is the flap up?"},
                    {"face up", "flap up"}, 220);
    if (!face) return false;
    if ((*position == "1" && *face == "2") || (*position == "3" && *face == "1")) line = "1LF";
  }

  saved.font = ps.PrintFont;
  saved.size = ps.PrintFontSize;
  saved.saved = true;
  ps.PrintFont = "Courier New";
  ps.PrintFontSize = 12;
  if (platform::PrinterDevice* dev = CommandPrinter(ps)) {
    dev->SetFontName("Courier New");
    dev->SetFontSize(12);
    dev->TakeFault();
  }
  const bool printed = PrintPageTexts(parts, {"TOP " + std::string(82, '_') + " BOTTOM", "\x0b\x0c", "\xfd", "\xf9"});
  if (!printed) {
    RestoreFont(ps, saved);
    ReportFailedTestPage(parts.frame, parts.print);
    return false;
  }
  auto direction = Ask(parts.frame,
                       {"A test page is now printing from your printer. Does the word TOP or BOTTOM come out of",
                        "the printer first?"},
                       {"BOTTOM comes out first", "TOP comes out first"}, Has(start, "NF") ? 220 : 120);
  if (!direction) {
    RestoreFont(ps, saved);
    parts.frame.settings.PutLine(25, start);
    return false;
  }
  if (*direction != "2") line += kept.nf;
  return true;
}

// Tells what the probe found of the printable area; when it is too small, asks whether the
// claim form's bottom line may be skipped (line gets its code) or explains how to enlarge it.
// False when a question was closed: the setup ends.
bool AskAboutPrintableArea(frame::FrameState& st, double finalY, const KeptCodes& kept, std::string& line) {
  if (finalY > kNewSheetInches) {
    auto ok = Ask(st,
                  {"Another test page is now printing from your printer. Assuming your print page size is set to "
                   "8.5x11,",
                   "Kevra has determined that your printer's printable area is adequate to print the entire CMS-1500"},
                  {}, 1);
    return ok.has_value();
  }
  auto bottom = Ask(st,
                    {"More than one test pages are now printing from your printer. ",
                     "Kevra has determined that your printer's printable area is too small to print the entire "
                     "CMS-1500 unless you set",
                     "the paper size in the printer properties dialog box to '8.5 x 13' or '8.5 x 14.'",
                     "Do you not require the bottom line of the CMS-1500 to print (signature date & PIN#) or is it "
                     "OK to skip it?."},
                    {"OK, skip bottom line.", "Yes, I need the bottom line to print."}, 120);
  if (!bottom) return false;
  if (*bottom != "2") {
    line += kept.bm;
    return true;
  }
  auto info = Ask(st,
                  {"To increase your printer's printable area, exit KEVRA, go to SETTINGS on your START MENU",
                   "then select PRINTERS and then double-click on your printer's icon.",
                   "Then select PROPERTIES from the PRINTER menu, then PAPER and then PAPER SIZE, selecting '8.5 x "
                   "13' or '8.5 x 14'.",
                   "For normal printing, you may later want to change this setting back to '8.5x11'."},
                  {}, 1);
  return info.has_value();
}

// Asks whether claim forms are printed whole or filled in on preprinted ones; line gets "*"
// for the whole form. False when the question was closed.
bool AskWholeClaimForm(frame::FrameState& st, const std::string& start, std::string& line) {
  const bool wholeNow = Has(start, "*");
  auto whole = Ask(st,
                   {"When KEVRA fills out a CMS-1500 insurance form would you like it to print the whole form and fill "
                    "it out, or just",
                    "fill out a preprinted form. Currently KEVRA is set to",
                    wholeNow ? "print the whole form and fill it out." : "fill out a preprinted CMS-1500 insurance form."},
                   {"Print the form", "Fill out preprinted form"}, wholeNow ? 120 : 220);
  if (!whole) return false;
  if (*whole == "1" || *whole == "\r" || whole->empty()) line += "*";
  return true;
}

}  // namespace

void SetupEnvelopeAndFormPrinting(const PrintParts& parts, claims::ClaimPrintState& claimPrint,
                                  const record_editor::EditorState& editor) {
  frame::FrameState& st = parts.frame;
  const std::string start = UCase(editor.EditLines[25]);
  st.settings.PutLine(25, start);
  if (start == "1BT") return;
  const KeptCodes kept(start);
  auto store = [&](const std::string& line) { st.settings.PutLine(25, UCase(line) + kept.tail); };
  std::string line;

  const bool lengthwiseNow = RoundHalfEven(Val(start)) >= 1;
  auto feed = Ask(st, {"Do you put envelopes in your printer lengthwise(end first) or across?"},
                  {"lengthwise", "across"}, lengthwiseNow ? 120 : 220);
  if (!feed) return;
  SavedFont saved;
  if (*feed != "2") {
    if (!AskLengthwiseEnvelope(parts, start, kept, line, saved)) return;
  } else {
    line = "0";
  }

  store(line);
  const std::optional<double> finalY = ProbePrintableArea(st.settings, parts.print, claimPrint);
  const bool jobEnded = finalY && PrintPageTexts(parts, {"\x0c", "\xfd", "\xf9"});
  if (saved.saved) RestoreFont(parts.print, saved);
  if (!jobEnded) {
    st.settings.PutLine(25, start);
    ReportFailedTestPage(st, parts.print);
    return;
  }
  if (!AskAboutPrintableArea(st, *finalY, kept, line)) {
    st.settings.PutLine(25, start);
    return;
  }

  store(line);
  if (Has(line, "BM")) return;
  if (!AskWholeClaimForm(st, start, line)) {
    st.settings.PutLine(25, start);
    return;
  }
  store(line);
}

}  // namespace printing
