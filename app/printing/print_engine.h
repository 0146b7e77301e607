// The print-code interpreter's engine: the page collected, its lines laid out on the printer
// device, the plain-text printer or the claim file. Its page set-up, positions, landscape run
// and form picture are in print_engine_page_setup.cpp; the rest in print_engine.cpp.
#pragma once

#include <cmath>
#include <string>

#include "base/money.h"
#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "printing/claim_form_picture.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/statement_state.h"

namespace printing::print_engine {

using namespace base;
using platform::PrinterFault;

inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';
inline constexpr char kVt = '\x0b';
inline constexpr char kFf = '\x0c';
inline constexpr char kJobReset = '\xf9';  // chr(249): closes a landscape run, never printed
inline constexpr char kIgnored = '\xfc';   // chr(252)
inline constexpr char kDiscard = '\xfd';   // chr(253): empties the page being collected
inline constexpr size_t kForcedPageEnd = 31000;
inline constexpr double kColumnInches = 0.1;        // a column: a tenth of an inch
inline constexpr double kLineInches = 0.166666666;  // a line: six lines to the inch
// The claim form's own grid, from the paper's top-left corner: character cell 1 of a line
// starts 0.35 inch from the left edge and line 1's cell 0.24 inch from the top; the form has
// 66 lines. Text is set a hundredth of an inch higher than the grid's cell: the form's
// published field positions lie on average that much above it, and box 33's first line
// needs it to stay clear of its bottom rule. A template's first printed line (its row 4) is line 1, and its columns count
// tenths of an inch so that column 4 is the grid's cell 1: half a column to the right of
// the statements' columns.
inline constexpr double kFormFirstLineTop = 0.23;
inline constexpr double kFormHalfColumn = 0.05;
inline constexpr int kFormLines = 66;
inline constexpr int kBusyRetries = 5;
inline constexpr const char* kWholeFormFont = "Times New Roman";

inline int Twips(double inches) { return static_cast<int>(std::lround(inches * 1440.0)); }
inline double Inches(int twips) { return twips / 1440.0; }
inline int Round(double x) { return static_cast<int>(RoundHalfEven(x)); }
// A scale line left blank counts as the neutral 1 rather than piling every line on one spot.
inline double ScaleValue(const std::string& line) {
  double v = Val(line);
  return v == 0 ? 1.0 : v;
}

class Engine {
 public:
  explicit Engine(const PrintParts& parts) : parts_(parts), st_(parts.frame), ps_(parts.print) {}

  void Interpret(const std::string& text);

 private:
  PrintParts parts_;
  frame::FrameState& st_;
  PrintState& ps_;
  platform::PrinterDevice* dev_ = nullptr;
  std::string line_;
  bool afterTab_ = false;  // the text now scanned directly follows a tab
  double wantedSize_ = 12;

  std::string& Setting(int n) { return st_.settings.UserData[static_cast<size_t>(n)]; }
  const std::string& Codes() { return Setting(25); }
  bool ShowErrors() { return InStr(Codes(), "E") > 0; }
  bool NoPositioning() { return Codes() == "1BT"; }
  bool HasLs() { return InStr(Codes(), "LS") > 0; }
  bool Switches() const { return ps_.Options.ProgramSwitches; }
  int16_t WholeForm() const { return Switches() ? parts_.claimPrint.WholeFormPrint : int16_t{0}; }
  bool ClaimRun() const { return Switches() && parts_.main.PrintToDisk == 1; }
  bool PagePrinter() const {
    return ps_.OutputKind == PrintOutput::kPagePrinter || ps_.OutputKind == PrintOutput::kPagePrinter2;
  }
  bool AtLastClient() const {
    return parts_.clients.SelectedCount <= 1 || parts_.statement.StatementRunValue == parts_.clients.SelectedCount;
  }
  double TopMargin() { return Val(ps_.TopMarginText); }
  double FirstRow(double bias) { return std::max(0.0, 2 - (TopMargin() * 6 + bias) + 2 * WholeForm()); }
  // The font of the printer's own column tab; named once, as every column move passes it.
  const std::string& FallbackFont() {
    static const std::string wholeForm = kWholeFormFont, courier = "Courier New";
    return WholeForm() == 1 ? wholeForm : courier;
  }

  void Message(const std::string& text, int icon) {
    st_.screen->MessageBox(text, frame::kShortTitle, frame::kMbOk | icon);
  }
  void NumberedMessage(const std::string& text) {
    if (ShowErrors()) Message(text, frame::kMbIconStop);
  }
  // An error that is neither busy nor a refused value.
  void OtherError(const std::string& text, bool always);
  bool AcquireDevice();

  // One step on the printer: a busy printer is asked again a few times, then the page is
  // given up; a refused value leaves the error flag at 1; anything else at 2.
  template <class F>
  void Step(F&& f) {
    if (ps_.PageDropped || !dev_) return;
    for (int tries = 0;; ++tries) {
      f();
      const PrinterFault fault = dev_->TakeFault();
      if (fault == PrinterFault::kBusy) {
        if (tries < kBusyRetries) continue;
        ps_.PageDropped = true;
        OtherError("The printer stays busy; the page was not printed.", false);
        return;
      }
      if (fault == PrinterFault::kRefused) st_.SetFileError(frame::FileErrorCode::kPrinterRefused);
      if (fault == PrinterFault::kFailed) {
        std::string why = dev_->ErrorText();
        OtherError(why.empty() ? std::string("The printer failed.") : why, true);
      }
      return;
    }
  }
  bool Refused();
  void WriteClaimFile(const std::string& text);

  void CountColumns(size_t n) {
    if (ps_.Column < 30000) ps_.Column = static_cast<int16_t>(std::min<size_t>(30000, ps_.Column + n));
  }

  // Text at the current position, counted in Column.
  void Emit(const std::string& text);
  void PadTo(double column);

  // ----- page set-up -----

  void NormalisePageSize();
  void PageSetUp();
  void ScaleAndKind();

  // The base font; check 0 sets it without a check, -1 checks each of the four on its own
  // (messages 2 to 5), any other number checks all four together under that number.
  void BaseFont(int check);

  // ----- positions -----

  // Vertical position of the line at Row; `message` names the place (6, 7 or 17).
  void PositionLine(int message, bool newSheet, bool lineEnd);

  // Horizontal position with read-back; on a miss the printer's own column tab in the
  // fall-back font puts the text at the column's character cell.
  void PositionX(double targetX, int tabColumn, const std::string& font, double size, int message);

  // A "[Tab(" to n, or (grid) the next character cell after LastColumn.
  void MoveToColumn(double n, bool grid);

  // ----- line ends and pages -----

  void EndLine();

  // Keeps the orientation across an end of job, so that one page's job does not change the
  // next page's orientation.
  void EndJob();
  void EndPage();
  void EndEmptyJob();
  void Overflow();

  // ----- landscape run -----

  void LandscapeStart();
  void LandscapeCloseByReset();
  void LandscapeCloseAtLastClient();

  // ----- the form picture -----

  // The form is drawn under the data of a whole claim form, from the paper's corner: the
  // margins of settings lines 18 and 20 are where the printer's own area begins, the same
  // origin the fields' columns and lines are measured from.
  void FormPicture();

  // ----- one line -----

  static bool IsDigitGrid(const std::string& s) {
    return !s.empty() && s[0] >= '1' && s[0] <= '9' && s.find('.') != std::string::npos &&
           s.find(' ') == std::string::npos;
  }

  void PlainText(const std::string& s);

  // An amount in brackets: only digits and characters below "0" between the brackets, and a
  // digit among them. "$" and thousands commas do not end the number.
  static bool IsAmount(const std::string& line, size_t open, size_t close);
  void Amount(size_t open, size_t close, size_t& scan);
  void SetSize(double size, bool report);

  // "{" text "}": false when the text was a vertical nudge (nothing to centre).
  bool FontChange(const std::string& braced);
  void Centre(const std::string& rest);
  static bool OpensTab(const std::string& line, size_t at);
  void ScanLine();

  // ----- one page -----

  bool OverflowDue();

  // On a claim form the page's first line goes onto the form's line 1, measured from the
  // paper's top edge: the top margin (settings line 20) is where the printable area begins.
  void FormGridStart();
  void DropPage();
  void PrintPage();
  void LineLoop();
};

}  // namespace printing::print_engine
