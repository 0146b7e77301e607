/*
 * Guides the user through measuring a printed sheet and turns the answers into margins and print
 * multipliers. CalibratePrinterScaling drives it: each round prints a sheet, asks for two margins
 * and then two distances, and a refused distance starts a new round with a new sheet. The sheet
 * has two sources, a head drawn straight on the device and rules sent through the print-code
 * interpreter, and the head must come first because the rules end the page. Answers are written
 * into the settings lines as they come, so the copies taken at the start are what an Escape falls
 * back on. Device faults are read through a check that also clears them, so each check covers only
 * the steps since the one before.
 */
#include "printing/print_scaling.h"

#include <cmath>
#include <initializer_list>

#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "frame/dialog_box.h"
#include "frame/dialog_state.h"
#include "frame/protocol.h"
#include "intake_fees/coverage.h"
#include "platform/printer.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/printer_codes.h"
#include "printing/printer_ready.h"
#include "printing/support_phone.h"
#include "frame/settings.h"
#include "frame/screen.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"

namespace printing {

using namespace base;
using platform::PrinterFault;

namespace {

// Offered as the ready answer, so that a plain OK measures 3 and leaves the multiplier unchanged.
const char* const kThreeInches = "3.0000";
const char* const kOkHint = "    (This measure should be exactly three inches. If so just click <OK>.)";
constexpr double kMaxDeviation = 0.12;  // a multiplier further from 1 is a measuring error

// Returns a reference into the settings: an assignment through it takes effect at once, for the
// next printed page too.
std::string& Line(frame::Settings& settings, int n) { return settings.UserData[static_cast<size_t>(n)]; }

// True when the printer took every step since the last check.
bool Took(platform::PrinterDevice* dev) { return dev && dev->TakeFault() == PrinterFault::kNone; }

void Message(frame::Screen& screen, const std::string& text) {
  screen.MessageBox(text, frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
}

// A typed fraction or decimal as its decimal text ("3/16": ".1875"); the " = fixed amt." that
// the coverage form adds to a value above 1 is cut off.
std::string Normalised(frame::FrameState& st, std::string answer) {
  if (answer.empty()) return answer;
  intake_fees::FormatCoverage(*st.screen, answer);
  // For "1.5 = fixed amt." the sign is the fifth character and "1.5 " is kept; an equals sign in
  // first place is left alone, since nothing would remain before it.
  const int eq = InStr(answer, "=");
  if (eq > 1) answer = Left(answer, eq - 1);
  return answer;
}

// One measurement question: the message lines top to bottom, the edit field holding
// `answer`. False on Escape.
bool AskMeasure(frame::FrameState& st, std::initializer_list<std::string> lines, std::string& answer) {
  // Filled from the last element down, because the dialog takes its lines in the reverse of the
  // order given here. There is room for four lines at most.
  std::string l[4];
  int i = 3;
  for (const std::string& text : lines) l[i--] = text;
  int16_t kind = 3, code = 10, layout = 1;
  // The dialog works on a copy, so after an Escape the caller's answer is still the old one.
  std::string typed = answer;
  frame::ShowDialogBox(st, l[0], l[1], l[2], l[3], kind, typed, code, layout);
  if (typed == Chr(27) || code == 1) return false;
  answer = typed;
  return true;
}

// A margin answer is kept when it is a positive number or exactly zero; anything else
// leaves the line as it was, without a word.
void StoreMargin(std::string& line, const std::string& normalised) {
  // Text that is no number also has the value 0, so zero is recognised by its spelling: "0" and
  // "0." are stored, "abc" is not.
  const std::string a = Trim(normalised);
  if (Val(a) > 0 || a == "0" || a == "0.") line = a;
}

// Prints one item of the measuring page's upper half on the printer, ending its line; each
// carriage return in it starts a new line.
void PrintItem(platform::PrinterDevice* dev, const std::string& text) {
  // The end of the text closes a line as well, so n carriage returns make n + 1 line ends: "\r\r"
  // gives three.
  size_t from = 0;
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', from)) {
    dev->PrintText(text.substr(from, cr - from), true);
    from = cr + 1;
  }
  dev->PrintText(text.substr(from), true);
}

// The measuring page's upper half, drawn on the printer: a black square of side t (inches)
// in the printable corner and the first two questions below it.
void DrawMeasuringHead(frame::FrameState& st, platform::PrinterDevice* dev, double t, const SheetStyle& style) {
  if (!dev) return;
  const std::string contact = ContactSentence(st.settings.ProgramFolder);
  // Throws away an older fault, so that the next check speaks for the font name alone and
  // "courier" is tried only when that name was refused.
  dev->TakeFault();
  dev->SetFontName("courier new");
  if (!Took(dev)) dev->SetFontName("courier");
  dev->SetFontSize(12);
  dev->SetFontItalic(false);
  dev->SetFontBold(false);
  dev->SetLineWidth(15);
  // Inches to twips: 0.2 inch becomes 288.
  const int side = static_cast<int>(std::lround(t * 1440));
  dev->DrawBox(0, 0, side, side, true);
  if (!Took(dev))
    Message(*st.screen,
            "An error has occurred while printing a black box in the top left corner of your sheet.  The print "
            "scaling utility may not work properly." +
                contact);
  dev->SetLineWidth(15);
  dev->SetCurrentX(0);
  // Starts the text two squares down, which leaves one square's height blank below the box.
  dev->SetCurrentY(2 * side);
  PrintItem(dev, "  1. Measure in inches from the top of this box ");
  PrintItem(dev, "to the top edge of this page to determine the value of ");
  PrintItem(dev, "'Minimum Top Margin' (line #20 in your UserData list)");
  PrintItem(dev, "\r\r");
  dev->SetCurrentX(0);
  PrintItem(dev, "\r2. Measure in inches from the left edge of the black box on line #1");
  PrintItem(dev, style.breakLeftMarginLine
                     ? "to the left edge of the this page to determine \rthe value of 'Minimum left Margin' (line #18 "
                       "in your UserData list)"
                     : "\rto the left edge of the this page to determine the value of 'Minimum left Margin' (line #18 "
                       "in your UserData list)");
  // Clears a fault left by the text, so that a later check does not take it for its own.
  dev->TakeFault();
}

// Tells the caller how to go on: after kAccepted to the next question, after kRejected to a
// freshly printed sheet, after kEscaped to putting the old values back.
enum class Measured { kAccepted, kRejected, kEscaped };

// One multiplier question, asked again while the answer is no distance at all. On a
// measurement more than 12% off the line is set to the neutral " 1".
Measured AskMultiplier(frame::FrameState& st, const char* name, const char* ends, const char* what, double& multiplier,
                       std::string& line, double& factor) {
  std::string answer = kThreeInches;
  for (;;) {
    if (!AskMeasure(st,
                    {std::string(name) + " multiplier is " + StrNum(multiplier) + ". ",
                     std::string("If the ") + ends + " are not three inches apart, input",
                     "the distance between them as a decimal or a simple fraction now.  Example:  3.125 or 25/8 will be OK",
                     "for 'three and one eighth.'  If the distance is exactly 3 inches, just click <OK>. The default of "
                     "'3.000' is already in the edit field."},
                    answer))
      return Measured::kEscaped;
    // The answer is kept across the loop, so a question asked again shows the refused entry and no
    // longer the ready three inches.
    answer = Normalised(st, answer);
    const double measured = Val(answer);
    const std::string refusal =
        std::string("Incorrect measurement of ") + what + " line.  Measure again and check for typo.";
    if (measured <= 0) {
      Message(*st.screen, refusal);
      continue;
    }
    // The sheet was printed with the current multiplier, so the correction is applied on top of
    // it. From 1, a distance of 3.125 gives 0.96 and is accepted, while 2.6 gives about 1.154 and
    // is refused; the accepted span is roughly 2.68 to 3.41 inches.
    const double m = 3 / measured * multiplier;
    if (std::abs(1 - m) > kMaxDeviation) {
      Message(*st.screen, refusal);
      line = StrNum(1);
      return Measured::kRejected;
    }
    multiplier = m;
    // The settings line holds only the first six characters, while the caller's multiplier keeps
    // its full precision.
    line = Left(StrNum(m), 6);
    factor = 1.0;
    return Measured::kAccepted;
  }
}

}  // namespace

// The opening 16 line ends bring the interpreter's position below the head, which was drawn on the
// device without its knowledge.
std::vector<std::string> MeasuringSheetRules(char pageEnd) {
  std::vector<std::string> items{std::string(16, '\r')};
  for (int i = 1; i <= 30; ++i) {
    items.push_back("[TAB(" + StrNum(i) + ");");
    items.push_back("_");
  }
  items.push_back(" Horizontal");
  items.push_back("\r");
  items.push_back("[TAB( 1);|[TAB( 31);|");
  items.push_back("\r");
  items.push_back(" 3. Horizontal measure: Measure between the above vertical bars.");
  items.push_back("\r");
  items.push_back(kOkHint);
  for (int i = 0; i < 4; ++i) items.push_back("\r");
  items.push_back("___");
  items.push_back("\r");
  // These 17 lines and the closing "|_" make 18, and at six lines to the inch the two hashes stand
  // three inches apart.
  for (int i = 0; i < 17; ++i) {
    items.push_back("|");
    items.push_back("\r");
  }
  items.push_back("|_");
  items.push_back("_ 4. Vertical: Measure between the horizontal hashes.");
  items.push_back("\r");
  items.push_back(kOkHint);
  items.push_back("\r");
  // A string of one character, the page end, which makes the interpreter lay out the page it has
  // collected so far.
  items.emplace_back(1, pageEnd);
  return items;
}

void PrintMeasuringSheet(const PrintParts& parts, const SheetStyle& style) {
  platform::PrinterDevice* dev = CommandPrinter(parts.print);
  // Stands in for the text height when there is no device; the font message then appears too,
  // because fontSet stays false.
  double t = 0.2;
  bool fontSet = false;
  if (dev) {
    dev->TakeFault();
    dev->SetFontName("Courier New");
    dev->SetFontSize(12);
    fontSet = Took(dev);
    t = dev->TextHeight("0000000000") / 1440.0;
  }
  if (!fontSet)
    Message(*parts.frame.screen,
            "An error has occurred setting your printer font to 12 point Courier New.  The print scaling utility may "
            "not work properly." +
                ContactSentence(parts.frame.settings.ProgramFolder));
  // A refusal from the font set-up must not still be standing when the interpreter starts.
  parts.frame.ClearFileError();
  DrawMeasuringHead(parts.frame, dev, t, style);
  for (const std::string& item : MeasuringSheetRules(style.pageEnd)) PrintCodedText(parts, item);
}

void CalibratePrinterScaling(const PrintParts& parts, claims::ClaimPrintState& claimPrint,
                             record_editor::EditorState& editor, double& factor, double& horizontal, double& vertical) {
  frame::FrameState& st = parts.frame;
  PrintState& ps = parts.print;
  // Everything an Escape has to restore is copied here, before the multiplier lines are
  // overwritten below.
  const std::string kept18 = Line(st.settings, 18), kept20 = Line(st.settings, 20), kept44 = Line(st.settings, 44), kept45 = Line(st.settings, 45);
  const double keptFactor = factor, keptHorizontal = horizontal, keptVertical = vertical;
  const std::string keptFont = ps.PrintFont;
  const int16_t keptSize = ps.PrintFontSize;
  // Both multipliers are neutral for the first sheet, so that it shows the printer's own error.
  Line(st.settings, 45) = "1";
  Line(st.settings, 44) = "1";
  bool escaped = false;
  bool checked = false;
  for (;;) {
    if (st.tables.PrinterAnswer() != "Y") EnsurePrinterReady(parts);
    if (st.tables.PrinterAnswer() != "Y") {
      // Only when no sheet was printed at all do the old multipliers return; if the printer is
      // lost in a later round, the lines stay as that round found them.
      if (!checked) {
        Line(st.settings, 44) = kept44;
        Line(st.settings, 45) = kept45;
      }
      break;
    }
    checked = true;

    st.settings.MarkChanged();
    ps.PrintFont = "Courier New";
    ps.PrintFontSize = 12;
    PrintMeasuringSheet(parts, SheetStyle{});
    // Read again in every round, because a refusal resets only the settings line. A horizontal
    // value accepted before a vertical refusal is kept, and the new sheet is already printed with
    // it.
    horizontal = Val(Line(st.settings, 44));
    vertical = Val(Line(st.settings, 45));

    std::string top = Line(st.settings, 20);
    if (!AskMeasure(st,
                    {"Measure the distance in inches from the top of the small black box near the ",
                     "top left corner of the sheet of paper now printing from your printer to the top edge of the sheet.",
                     "Input that distance as a decimal or a simple fraction now.  Example:  '.1875' or '3/16' will both",
                     "be OK and result in the same value (.1875). If the distance given is already precisely correct, "
                     "just click <OK>."},
                    top)) {
      escaped = true;
      break;
    }
    // Stored before the distances are asked, so a repeated round offers this margin as its ready
    // answer.
    StoreMargin(Line(st.settings, 20), Normalised(st, top));

    std::string left = Line(st.settings, 18);
    if (!AskMeasure(st,
                    {"Measure the distance in inches from the left edge of the sheet of paper just printed to the left "
                     "edge of the small black box",
                     " at the beginning of the first line of text (beginning with the number '1') near the top of the "
                     "sheet.",
                     "Input that distance as a decimal or a simple fraction now.  Example:  '.2' or '2/10' or '1/5' will all",
                     "be OK and result in the same value (.2). If the distance given is already precisely correct, just "
                     "click <OK>."},
                    left)) {
      escaped = true;
      break;
    }
    StoreMargin(Line(st.settings, 18), Normalised(st, left));

    const Measured h = AskMultiplier(st, "Horizontal", "vertical bars at each end of the horizontal line on the sheet just printed",
                                     "horizontal (side to side)", horizontal, Line(st.settings, 44), factor);
    if (h == Measured::kEscaped) {
      escaped = true;
      break;
    }
    if (h == Measured::kRejected) continue;
    const Measured v = AskMultiplier(st, "Vertical", "horizontal bars at each end of the vertical line on that sheet",
                                     "vertical (up and down)", vertical, Line(st.settings, 45), factor);
    if (v == Measured::kEscaped) {
      escaped = true;
      break;
    }
    if (v == Measured::kRejected) continue;

    editor.TakeLine(25, Line(st.settings, 25));
    if (st.dialog.DemoMode == 0) SetupEnvelopeAndFormPrinting(parts, claimPrint, editor);
    break;
  }
  if (escaped) {
    Line(st.settings, 18) = kept18;
    Line(st.settings, 20) = kept20;
    Line(st.settings, 44) = kept44;
    Line(st.settings, 45) = kept45;
    factor = keptFactor;
    horizontal = keptHorizontal;
    vertical = keptVertical;
  }
  // Every way out of the loop passes here, so the sheet's font does not stay behind as the base
  // font.
  ps.PrintFont = keptFont;
  ps.PrintFontSize = keptSize;
}

}  // namespace printing
