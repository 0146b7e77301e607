// The print-code interpreter: collects the coded text of a page and lays it out line by line
// on the printer device (positioned in inches from the printable corner, a column being
// 0.1 inch and a line 1/6 inch, each times its scale factor), on the plain-text printer or
// into the claim file. Every position the engine sets is read back; a printer that did not
// go where it was told gets the printer's own column tab instead and, when the printer codes
// ask for it, a numbered message.
#include <cmath>
#include <string>

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "printing/claim_form_picture.h"
#include "printing/print_sink.h"

namespace printing {

using namespace base;
using platform::PrinterFault;

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kVt = '\x0b';
constexpr char kFf = '\x0c';
constexpr char kJobReset = '\xf9';  // chr(249): closes a landscape run, never printed
constexpr char kIgnored = '\xfc';   // chr(252)
constexpr char kDiscard = '\xfd';   // chr(253): empties the page being collected
constexpr size_t kForcedPageEnd = 31000;
constexpr double kColumnInches = 0.1;        // a column: a tenth of an inch
constexpr double kLineInches = 0.166666666;  // a line: six lines to the inch
// The claim form's own grid, from the paper's top-left corner: character cell 1 of a line
// starts 0.35 inch from the left edge and line 1's cell 0.24 inch from the top; the form has
// 66 lines. Text is set a hundredth of an inch higher than the grid's cell: the form's
// published field positions lie on average that much above it, and box 33's first line
// needs it to stay clear of its bottom rule. A template's first printed line (its row 4) is line 1, and its columns count
// tenths of an inch so that column 4 is the grid's cell 1: half a column to the right of
// the statements' columns.
constexpr double kFormFirstLineTop = 0.23;
constexpr double kFormHalfColumn = 0.05;
constexpr int kFormLines = 66;
constexpr int kBusyRetries = 5;
const char* const kWholeFormFont = "Times New Roman";

int Twips(double inches) { return static_cast<int>(std::lround(inches * 1440.0)); }
double Inches(int twips) { return twips / 1440.0; }
int Round(double x) { return static_cast<int>(RoundHalfEven(x)); }
// A scale line left blank counts as the neutral 1 rather than piling every line on one spot.
double ScaleValue(const std::string& line) {
  double v = Val(line);
  return v == 0 ? 1.0 : v;
}

class Engine {
 public:
  explicit Engine(AppState& st) : st_(st), ps_(st.print) {}

  void Interpret(const std::string& text) {
    ps_.Text = text;
    ps_.DocumentEnd = 0;
    ps_.Column = 1;
    const std::string& t = ps_.Text;
    if (!t.empty() && t[0] == kJobReset && ps_.LandscapeActive == 1) {
      ps_.LandscapeActive = 0;
      if (AcquireDevice()) LandscapeCloseByReset();
      return;
    }
    const size_t n = t.size();
    const char pageEnd = ps_.Options.PageEnd;
    if (n >= 2 && t[n - 2] == kVt && t[n - 1] == pageEnd) {
      ps_.DocumentEnd = 1;
      // What came before the document end is the page's last text.
      ps_.Text = t.substr(0, n - 2) + pageEnd;
      return PrintPage();
    }
    if (n >= 1 && t[n - 1] == pageEnd) return PrintPage();
    if (t.size() == 1 && t[0] == kDiscard) {
      ps_.PageBuffer.clear();
      return;
    }
    if (t.size() == 1 && t[0] == kIgnored) return;
    if (ps_.PageBuffer.size() > kForcedPageEnd) {
      // A text beginning with chr(249) is never printed, not even as a full page's last line.
      if (!t.empty() && t[0] == kJobReset) ps_.Text.clear();
      ps_.Text += pageEnd;
      return PrintPage();
    }
    if (t.empty() || t[0] != kJobReset) ps_.PageBuffer += t;
  }

 private:
  AppState& st_;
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
  int16_t WholeForm() const { return Switches() ? st_.claimPrint.WholeFormPrint : int16_t{0}; }
  bool ClaimRun() const { return Switches() && st_.main.PrintToDisk == 1; }
  bool PagePrinter() const {
    return ps_.OutputKind == PrintOutput::kPagePrinter || ps_.OutputKind == PrintOutput::kPagePrinter2;
  }
  bool AtLastClient() const {
    return st_.clients.SelectedCount <= 1 || st_.statement.StatementRunValue == st_.clients.SelectedCount;
  }
  double TopMargin() { return Val(ps_.TopMarginText); }
  double FirstRow(double bias) { return std::max(0.0, 2 - (TopMargin() * 6 + bias) + 2 * WholeForm()); }
  std::string FallbackFont() { return WholeForm() == 1 ? kWholeFormFont : "Courier New"; }

  void Message(const std::string& text, int icon) {
    st_.screen->MessageBox(text, frame::kShortTitle, frame::kMbOk | icon);
  }
  void NumberedMessage(const std::string& text) {
    if (ShowErrors()) Message(text, frame::kMbIconStop);
  }
  // An error that is neither busy nor a refused value.
  void OtherError(const std::string& text, bool always) {
    ps_.ErrNumber = 2;
    ps_.ErrText = text;
    st_.FileError = frame::Code(frame::FileErrorCode::kPrinterFailed);
    if (always) {
      if (ps_.DeviceFailureShown) return;
      ps_.DeviceFailureShown = true;
      Message(text + " The pages that follow are printed as far as the printer allows.", frame::kMbIconStop);
    } else if (ShowErrors()) {
      Message(text, frame::kMbIconStop);
    }
  }

  bool AcquireDevice() {
    dev_ = CommandPrinter(ps_);
    if (!dev_) OtherError("No printer and no print file could be set up; the page was not printed.", true);
    return dev_ != nullptr;
  }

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
      if (fault == PrinterFault::kRefused) st_.FileError = frame::Code(frame::FileErrorCode::kPrinterRefused);
      if (fault == PrinterFault::kFailed) {
        std::string why = dev_->ErrorText();
        OtherError(why.empty() ? std::string("The printer failed.") : why, true);
      }
      return;
    }
  }
  bool Refused() {
    if (st_.FileError != frame::Code(frame::FileErrorCode::kPrinterRefused)) return false;
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    return true;
  }

  void WriteClaimFile(const std::string& text) {
    if (!ps_.ClaimFile) {
      OtherError("The claim file is not open; the claim text was not written.", true);
      return;
    }
    ps_.ClaimFile->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*ps_.ClaimFile) OtherError("The claim file could not be written (the disk may be full).", true);
  }

  void CountColumns(size_t n) {
    if (ps_.Column < 30000) ps_.Column = static_cast<int16_t>(std::min<size_t>(30000, ps_.Column + n));
  }

  // Text at the current position, counted in Column.
  void Emit(const std::string& text) {
    if (text.empty()) return;
    if (ps_.OutputKind == PrintOutput::kClaimFile) WriteClaimFile(text);
    else Step([&] { dev_->PrintText(text, false); });
    CountColumns(text.size());
  }

  void PadTo(double column) {
    const int target = Round(column);
    const int pad = target - ps_.Column;
    // A column already passed adds nothing: Column stays where the text really is.
    if (pad > 0) Emit(std::string(static_cast<size_t>(pad), ' '));
  }

  // ----- page set-up -----

  void NormalisePageSize() {
    std::string& calendarPage = Setting(17);
    std::string& page = Setting(19);
    calendarPage = UCase(calendarPage);
    page = UCase(page);
    if (InStr(page, "X") == 0) {
      if (InStr(calendarPage, "X") == 0) calendarPage = page + " X " + calendarPage;
      page = InStr(page, "*") > 0 ? "8.5 X 11 *" : "8.5 X 11";
    }
    if (InStr(page, "*") > 0 && Val(page) == 0) page = "8.5 X 11 *";
    else if (Val(page) == 0) page = "8.5 X 11";
  }

  void PageSetUp() {
    ps_.TopMarginText = ClaimRun() ? ".25" : Setting(20);
    ps_.LeftMarginText = ClaimRun() ? ".25" : Setting(18);
    NormalisePageSize();
    const std::string& page = Setting(19);
    if (WholeForm() == 0) {
      ps_.PageWidth = Val(page);
      ps_.WidthFactor = ps_.PageWidth / 8.5;
      ps_.PageHeight = Val(Mid(page, InStr(page, "X") + 1));
      ps_.LineChars = static_cast<int16_t>(Round((ps_.PageWidth - 2) * 10));
    } else {
      ps_.PageWidth = 8.5;
      ps_.WidthFactor = 1;
      ps_.PageHeight = 11;
      ps_.LineChars = 65;
    }
    ps_.BaseFontSize = 12;
    ps_.PrintStep[0] = kColumnInches;
    ps_.PrintStep[1] = kLineInches;
    double tenChars = 1.0;  // ten characters of 12-point Courier New
    if (!ClaimRun() && dev_) {
      if (ps_.PageHeight > 0 && ps_.PageWidth > 0) Step([&] { dev_->SetPageSize(ps_.PageWidth, ps_.PageHeight); });
      Step([&] { dev_->SetFontName("Courier New"); });
      Step([&] { dev_->SetFontSize(12); });
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      tenChars = Inches(dev_->TextWidth("0000000000"));
    }
    ps_.TenCharWidth = tenChars * ScaleValue(Setting(44));
    ps_.LineWidth = ps_.LineChars * ps_.TenCharWidth / 10;
    ps_.CentreX = (ps_.PageWidth / 2 - Val(ps_.LeftMarginText)) * ps_.TenCharWidth;
    if (WholeForm() == 1) {
      if (!ClaimRun() && dev_) Step([&] { dev_->SetFontBold(true); });
      ps_.PrintFontBold = 1;
    }
  }

  void ScaleAndKind() {
    ps_.PrintScale[1] = ScaleValue(Setting(44)) * ps_.WidthFactor;
    ps_.PrintScale[2] = ScaleValue(Setting(45));
    const double lead = Val(Codes());
    if (ClaimRun()) ps_.OutputKind = PrintOutput::kClaimFile;
    else if (lead == 4) ps_.OutputKind = PrintOutput::kPlainPrinter;
    else if (lead == 2) ps_.OutputKind = PrintOutput::kPagePrinter2;
    else ps_.OutputKind = PrintOutput::kPagePrinter;
  }

  // The base font; check 0 sets it without a check, -1 checks each of the four on its own
  // (messages 2 to 5), any other number checks all four together under that number.
  void BaseFont(int check) {
    if (!PagePrinter()) return;
    const bool italic = Switches() && ps_.PrintFontItalic != 0, bold = Switches() && ps_.PrintFontBold != 0;
    const double size = ps_.PrintFontSize;
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    if (check == -1) {
      Step([&] { dev_->SetFontName(ps_.PrintFont); });
      if (Refused()) NumberedMessage("Printer error #2");
      Step([&] { dev_->SetFontSize(size); });
      if (Refused()) NumberedMessage("Printer error #3");
      Step([&] { dev_->SetFontItalic(italic); });
      if (Refused()) NumberedMessage("Printer error #4");
      Step([&] { dev_->SetFontBold(bold); });
      if (Refused()) NumberedMessage("Printer error #5");
      return;
    }
    Step([&] { dev_->SetFontName(ps_.PrintFont); });
    Step([&] { dev_->SetFontSize(size); });
    Step([&] { dev_->SetFontItalic(italic); });
    Step([&] { dev_->SetFontBold(bold); });
    if (check == 0) {
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      return;
    }
    if (Refused()) NumberedMessage("Printer error #" + StrNumNoBlank(check));
  }

  // ----- positions -----

  // Vertical position of the line at Row; `message` names the place (6, 7 or 17).
  void PositionLine(int message, bool newSheet, bool lineEnd) {
    const double targetY = (ps_.ExtraLines + ps_.PrintScale[2] * ps_.Row) * ps_.PrintStep[1];
    if (newSheet) Step([&] { dev_->SetCurrentY(Twips(std::floor(targetY))); });
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    if (!NoPositioning()) Step([&] { dev_->SetCurrentY(Twips(targetY)); });
    const double y = Inches(dev_->CurrentY());
    const bool failed = std::abs(std::floor(y * 1000 - targetY * 1000)) > 1 || st_.FileError == frame::Code(frame::FileErrorCode::kPrinterRefused);
    if (failed) {
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      NumberedMessage("Vertical spacing printer error #" + StrNumNoBlank(message));
      if (ps_.ExtraLines > 0 && InStr(Codes(), "B") > 0) {
        ps_.ExtraLines = 0;
        Step([&] { dev_->PrintText("", true); });
      }
    }
    if (lineEnd) {
      if (!failed) Step([&] { dev_->SetCurrentX(0); });
      ps_.LastTab = 0;
    }
  }

  // Horizontal position with read-back; on a miss the printer's own column tab in the
  // fall-back font puts the text at the column's character cell.
  void PositionX(double targetX, int tabColumn, const std::string& font, double size, int message) {
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    if (!NoPositioning()) Step([&] { dev_->SetCurrentX(Twips(targetX)); });
    const double x = Inches(dev_->CurrentX());
    const bool failed = std::abs(std::floor((x - targetX) * 1000)) > 1 || st_.FileError == frame::Code(frame::FileErrorCode::kPrinterRefused);
    if (!failed) return;
    const double keptSize = dev_->FontSize();
    const std::string keptName = dev_->FontName();
    Step([&] { dev_->SetFontName(font); });
    Step([&] { dev_->SetFontSize(size); });
    Step([&] { dev_->ColumnTab(tabColumn); });
    Step([&] { dev_->SetFontName(keptName); });
    Step([&] { dev_->SetFontSize(keptSize); });
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    NumberedMessage("Horizontal positioning printer error #" + StrNumNoBlank(message));
  }

  // A "[Tab(" to n, or (grid) the next character cell after LastColumn.
  void MoveToColumn(double n, bool grid) {
    if (grid) n = ps_.LastColumn + 1;
    if (!PagePrinter()) {
      const double c = grid ? n : n > 2000 ? n - 2000 : n > 1000 ? n - 1000 : n;
      if (grid || n <= 1000) ps_.LastColumn = n;
      if (grid) {
        // The characters of an amount follow one another: the distance to the next cell is
        // rounded, not the cell, so a half column never opens a gap inside the number.
        const int pad = Round(c - ps_.Column);
        if (pad > 0) Emit(std::string(static_cast<size_t>(pad), ' '));
        return;
      }
      PadTo(c);
      return;
    }
    const double h = ps_.PrintScale[1];
    const double shift = ps_.ClaimFormPage ? kFormHalfColumn : 0;
    if (!grid && n > 2000) {
      Step([&] { dev_->SetFontSize(9); });
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      PositionX((n - 2000) * ps_.PrintStep[0] * h + shift, Round(n - 2000), "Courier New", 9, 8);
      ps_.SmallFontLine = 9;
    } else if (!grid && n > 1000) {
      PositionX((n - 1000) * ps_.PrintStep[0] * h + shift, Round(n - 1000), FallbackFont(), 12, 8);
    } else {
      ps_.LastColumn = n;
      PositionX(n * ps_.PrintStep[0] * h + shift, Round(n * h), FallbackFont(), 12, 9);
    }
  }

  // ----- line ends and pages -----

  void EndLine() {
    switch (ps_.OutputKind) {
      case PrintOutput::kClaimFile:
        WriteClaimFile("\r\n");
        ps_.Column = 1;
        break;
      case PrintOutput::kPlainPrinter:
        Step([&] { dev_->PrintText("", true); });
        ps_.Column = 1;
        break;
      default:
        if (Left(UCase(st_.claimPrint.ClaimTemplateName), 3) == "HCF" && ps_.SmallFontLine > 0 && WholeForm() == 1 &&
            !ClaimRun() && !ps_.ClaimFormPage)
          ps_.ExtraLines -= (12 - ps_.SmallFontLine) * ps_.PrintScale[2] / 12;
        BaseFont(0);
        // Without positions of its own the engine lets the printer feed the line.
        if (NoPositioning()) Step([&] { dev_->PrintText("", true); });
        PositionLine(17, false, true);
        ps_.Column = 1;
        break;
    }
    ps_.LastTab = 0;
  }

  // Keeps the orientation across an end of job, so that one page's job does not change the
  // next page's orientation.
  void EndJob() {
    ps_.SavedOrientation = static_cast<int16_t>(dev_->Orientation());
    Step([&] { dev_->NewPage(); });
    Step([&] { dev_->EndDoc(); });
    Step([&] { dev_->SetOrientation(ps_.SavedOrientation); });
  }

  void EndPage() {
    if (ps_.LandscapeActive == 1 && AtLastClient() && ps_.OutputKind != PrintOutput::kClaimFile) {
      ps_.DocumentEnd = 0;
      ps_.LandscapeActive = 0;
      LandscapeCloseAtLastClient();
    } else if (ps_.OutputKind == PrintOutput::kClaimFile) {
      WriteClaimFile(std::string(1, kFf));
    } else {
      EndJob();
      if (PagePrinter()) Step([&] { dev_->SetFontName(ps_.PrintFont); });
    }
    ps_.LastTab = 0;
    ps_.Row = FirstRow(0.001) + 1;
  }

  void EndEmptyJob() {
    EndJob();
    ps_.Column = 1;
    ps_.LastTab = 0;
    if (Val(Codes()) != 4) {
      const std::string name = WholeForm() == 1 ? kWholeFormFont : ps_.PrintFont;
      Step([&] { dev_->SetFontName(name); });
    }
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
  }

  void Overflow() {
    EndPage();
    if (WholeForm() == 0 && ps_.OutputKind != PrintOutput::kClaimFile) {
      Step([&] { dev_->SetCurrentY(0); });
      Step([&] { dev_->SetCurrentX(1440); });
      ++ps_.PageNumber;
      const std::string head = "Page " + StrNumNoBlank(ps_.PageNumber);
      Step([&] { dev_->PrintText(head, true); });
    }
    ps_.Row = FirstRow(0.001);
    if (PagePrinter()) {
      PositionLine(7, true, false);
    } else if (ps_.OutputKind == PrintOutput::kClaimFile) {
      WriteClaimFile("\r\n");
      EndLine();
    } else {
      EndLine();
    }
    ps_.Row += 1;
    BaseFont(12);
  }

  // ----- landscape run -----

  void LandscapeStart() {
    if (!HasLs()) {
      Step([&] { dev_->SetOrientation(2); });
      Step([&] { dev_->EndDoc(); });
      ps_.LastTab = 0;
      ps_.LandscapeActive = 1;
      Step([&] { dev_->SetOrientation(2); });
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      return;
    }
    Step([&] { dev_->PrintText("", false); });
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    Step([&] { dev_->SetOrientation(2); });
    if (Refused()) {
      NumberedMessage("Printer error in Landscape Orientation");
      EndJob();
    }
    ps_.LastTab = 0;
    Step([&] { dev_->SetFontName(ps_.PrintFont); });
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
  }

  void LandscapeCloseByReset() {
    Step([&] { dev_->NewPage(); });
    Step([&] { dev_->EndDoc(); });
    ps_.LastTab = 0;
    if (!HasLs()) Step([&] { dev_->SetOrientation(1); });
  }

  void LandscapeCloseAtLastClient() {
    if (!HasLs()) {
      EndJob();
      ps_.LastTab = 0;
      Step([&] { dev_->SetOrientation(1); });
      return;
    }
    Step([&] { dev_->SetOrientation(1); });
    Step([&] { dev_->NewPage(); });
    Step([&] { dev_->EndDoc(); });
    ps_.LastTab = 0;
    Step([&] { dev_->SetOrientation(1); });
  }

  // ----- the form picture -----

  // The form is drawn under the data of a whole claim form, from the paper's corner: the
  // margins of settings lines 18 and 20 are where the printer's own area begins, the same
  // origin the fields' columns and lines are measured from.
  void FormPicture() {
    if (InStr(Codes(), "*") == 0) return;
    if (!(st_.claimPrint.PrintFromClaimForm > 0 || WholeForm() == 1) || ClaimRun()) return;
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    const auto& lines = st_.record.ClientLines;
    ps_.ClaimTemplate = lines.size() > 101 ? UCase(lines[101]) : std::string();
    const std::string kind = Left(ps_.ClaimTemplate, 3);
    if (kind != "HCF" && kind != "CMS") return;
    const ::printing::FormPicture& form = ClaimFormPicture(kind == "HCF");
    const double ox = -Val(ps_.LeftMarginText), oy = -TopMargin();
    auto X = [&](double x) { return Twips(x + ox); };
    auto Y = [&](double y) { return Twips(y + oy); };
    Step([&] { dev_->SetInk(kFormTint); });
    for (const FormShade& s : form.shades) Step([&] { dev_->DrawBox(X(s.x1), Y(s.y1), X(s.x2), Y(s.y2), true); });
    Step([&] { dev_->SetInk(kFormRed); });
    for (const FormRule& r : form.rules) {
      Step([&] { dev_->SetLineWidth(static_cast<int>(std::lround(r.points * 20))); });
      Step([&] { dev_->DrawLine(X(r.x1), Y(r.y1), X(r.x2), Y(r.y2)); });
    }
    Step([&] { dev_->SetFontName("Arial"); });
    for (const FormLabel& l : form.labels) {
      Step([&] { dev_->SetFontSize(l.points); });
      Step([&] { dev_->SetFontBold(l.bold); });
      Step([&] { dev_->SetCurrentX(X(l.x)); });
      Step([&] { dev_->SetCurrentY(Y(l.y)); });
      Step([&] { dev_->PrintText(l.text, false); });
    }
    Step([&] { dev_->SetInk(0); });
    Step([&] { dev_->SetLineWidth(15); });
    Step([&] { dev_->SetFontBold(ps_.PrintFontBold != 0); });
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
  }

  // ----- one line -----

  static bool IsDigitGrid(const std::string& s) {
    return !s.empty() && s[0] >= '1' && s[0] <= '9' && s.find('.') != std::string::npos &&
           s.find(' ') == std::string::npos;
  }

  void PlainText(const std::string& s) {
    if (s.empty()) return;
    const bool afterTab = afterTab_;
    afterTab_ = false;
    if (WholeForm() == 1 && IsDigitGrid(s)) {
      // On the claim grid an amount starts in the cell its tab names, as on a preprinted form.
      if (ps_.ClaimFormPage && afterTab) ps_.LastColumn -= 1;
      for (char c : s) {
        MoveToColumn(0, true);
        Emit(std::string(1, c));
      }
      return;
    }
    Emit(s);
  }

  // An amount in brackets: only digits and characters below "0" between the brackets, and a
  // digit among them. "$" and thousands commas do not end the number.
  static bool IsAmount(const std::string& line, size_t open, size_t close) {
    if (close == std::string::npos) return false;
    bool digit = false;
    for (size_t i = open + 1; i < close; ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c > '9') return false;
      if (c >= '0') digit = true;
    }
    return digit;
  }

  void Amount(size_t open, size_t close, size_t& scan) {
    afterTab_ = false;
    scan = close + 1;
    int16_t width = 5;
    if (line_.compare(scan, 2, "]]") == 0) {
      scan += 2;
      width = 3;
    } else if (scan < line_.size() && line_[scan] == ']') {
      scan += 1;
      width = 3;
    }
    std::string digits;
    for (size_t i = open + 1; i < close; ++i)
      if (line_[i] != '$' && line_[i] != ',') digits += line_[i];
    double amount = Val(digits);
    const std::string field = MoneyField(st_.tables, amount, width);
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    Emit("$");
    for (size_t i = 1; i < field.size(); ++i) {
      MoveToColumn(0, true);
      Emit(std::string(1, field[i]));
    }
    if (Refused()) NumberedMessage("Printer error #13");
  }

  void SetSize(double size, bool report) {
    if (!PagePrinter()) return;
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    Step([&] { dev_->SetFontSize(size); });
    Step([&] { dev_->PrintText("", false); });
    if (Refused() && report) {
      Message(StrNum(size) + " is not accepted as a font size by your printer!", frame::kMbIconExclamation);
      ps_.SizeRejected = 1;
    }
  }

  // "{" text "}": false when the text was a vertical nudge (nothing to centre).
  bool FontChange(const std::string& braced) {
    const double v = ps_.PrintScale[2];
    if (!braced.empty() && braced[0] == '.') {
      ps_.ExtraLines += v * Val(braced) / ps_.BaseFontSize;
      return false;
    }
    ps_.SizeRejected = 0;
    std::string sizeText;
    int sizePos = 1;
    if (Val(braced) >= 1) {
      wantedSize_ = Val(braced);
      sizeText = StrNumNoBlank(wantedSize_);
      sizePos = std::max(1, InStr(braced, sizeText));
      ps_.ExtraLines += (wantedSize_ - 12) * v / ps_.BaseFontSize;
      SetSize(wantedSize_, true);
    } else {
      wantedSize_ = PagePrinter() ? dev_->FontSize() : 12;
    }
    std::string name = Mid(braced, sizePos + Len(sizeText));
    const std::string upper = UCase(name);
    const int italic = InStr(upper, "ITALIC"), bold = InStr(upper, "BOLD");
    if (ps_.OutputKind != PrintOutput::kClaimFile) {
      if (italic > 0) Step([&] { dev_->SetFontItalic(true); });
      if (bold > 0) Step([&] { dev_->SetFontBold(true); });
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    }
    if (bold > 0) name = Left(name, bold - 1);
    if (italic > 0) name = Left(name, italic - 1);
    name = Trim(name);
    if (!name.empty() && PagePrinter()) {
      st_.FileError = frame::Code(frame::FileErrorCode::kNone);
      Step([&] { dev_->SetFontName(name); });
      if (Refused() && ps_.FontWarned == 0) {
        ps_.FontWarned = 1;
        Message(name + " is not recognized as a font name by your printer!", frame::kMbIconExclamation);
      }
      SetSize(wantedSize_, false);
    }
    return true;
  }

  void Centre(const std::string& rest) {
    const double v = ps_.PrintScale[2];
    const double indent = st_.statement.StatementIndent;
    const int length = Len(rest);
    const double width = PagePrinter() ? Inches(dev_->TextWidth(rest)) : length * kColumnInches;
    ps_.CentreOffset = ps_.LineWidth / 2 - width * v / 2;
    // The plain outputs count in columns.
    if (!PagePrinter()) ps_.CentreOffset = std::floor(ps_.LineChars / 2.0 - length / 2.0);
    if (PagePrinter() && dev_->FontSize() != wantedSize_ && ps_.SizeRejected == 0 && dev_->FontSize() > 0)
      ps_.CentreOffset = std::floor(ps_.CentreOffset / dev_->FontSize() * wantedSize_);
    if (!PagePrinter()) {
      PadTo(indent + ps_.CentreOffset);
      return;
    }
    // A line that had a tab keeps the position the tab gave it; otherwise the text's middle
    // goes to the middle of the page.
    if (ps_.LastTab > 0) return;
    const double targetX = (ps_.CentreX - width / 2) * ScaleValue(Setting(44));
    PositionX(targetX, Round(ps_.CentreOffset / kColumnInches + indent), FallbackFont(), 12, 28);
  }

  void ScanLine() {
    afterTab_ = false;
    const std::string& line = line_;
    const size_t len = line.size();
    size_t scan = 0;
    while (scan < len) {
      const size_t bracket = line.find('[', scan), brace = line.find('{', scan);
      const size_t token = std::min(bracket, brace);
      if (token == std::string::npos) {
        PlainText(line.substr(scan));
        return;
      }
      if (token == brace) {
        const size_t close = line.find('}', brace + 1);
        if (close == std::string::npos) {
          PlainText(line.substr(scan, token + 1 - scan));
          scan = token + 1;
          continue;
        }
        scan = close + 1;
        if (FontChange(LTrim(line.substr(brace + 1, close - brace - 1)))) Centre(line.substr(scan));
        continue;
      }
      if (UCase(line.substr(bracket + 1, 4)) == "TAB(") {
        PlainText(line.substr(scan, bracket - scan));
        const size_t semi = line.find(");", bracket + 5);
        if (semi == std::string::npos) {
          // Not a tab after all: it prints as it stands.
          PlainText(line.substr(bracket));
          return;
        }
        scan = semi + 2;
        const double n = Val(line.substr(bracket + 5, semi - bracket - 5));
        ps_.LastTab = n;
        MoveToColumn(n, false);
        afterTab_ = true;
        continue;
      }
      const size_t close = line.find(']', bracket);
      if (IsAmount(line, bracket, close)) {
        Emit(line.substr(scan, bracket - scan));
        Amount(bracket, close, scan);
        continue;
      }
      PlainText(line.substr(scan, token + 1 - scan));
      scan = token + 1;
    }
  }

  // ----- one page -----

  bool OverflowDue() {
    // A claim form's page holds all of the form's lines, on preprinted forms as on blank paper.
    if (ps_.ClaimFormPage) return ps_.Row > FirstRow(0.0001) + kFormLines;
    if (ps_.Row > 57 + 9 * WholeForm()) return true;
    if (ps_.OutputKind == PrintOutput::kClaimFile) return false;
    return Inches(dev_->CurrentY()) / (ps_.PrintStep[1] * ps_.PrintScale[2]) > (ps_.PageHeight - 1 + WholeForm()) * 6;
  }

  // On a claim form the page's first line goes onto the form's line 1, measured from the
  // paper's top edge: the top margin (settings line 20) is where the printable area begins.
  void FormGridStart() {
    if (!ps_.ClaimFormPage || !PagePrinter()) return;
    const double firstLine = (kFormFirstLineTop - TopMargin()) * 6;
    ps_.ExtraLines = firstLine - ps_.PrintScale[2] * ps_.Row;
  }

  void DropPage() {
    if (dev_) {
      dev_->KillDoc();
      dev_->TakeFault();
    }
    ps_.PageBuffer.clear();
    ps_.PageDropped = false;
    st_.FileError = frame::Code(frame::FileErrorCode::kPrinterFailed);
  }

  void PrintPage() {
    ps_.PageNumber = 1;
    if (Switches() && st_.main.ReceivablesUpdateOnly == 1) {
      ps_.PageBuffer.clear();
      return;
    }
    std::string tail = ps_.Text.substr(0, ps_.Text.size() - 1);
    if (Switches() && st_.claimPrint.PrintUpperCase == 1) {
      ps_.PageBuffer = UCase(ps_.PageBuffer);
      tail = UCase(tail);
    }
    if (!ClaimRun()) {
      // The user said no printer is on: the page is let go, and the next one starts clean.
      if ((Switches() && st_.tables.PrinterAnswer() == "N") || !AcquireDevice()) {
        ps_.PageBuffer.clear();
        return;
      }
    }
    ps_.SmallFontLine = 0;
    PageSetUp();
    if (ps_.PageBuffer.empty() && tail.empty()) {
      if (!ClaimRun()) EndEmptyJob();
      return;
    }
    ps_.ExtraLines = 0;
    if (ps_.DocumentEnd == 1 && Val(Codes()) != 4 && !ClaimRun() &&
        (st_.clients.SelectedCount <= 1 || st_.statement.StatementRunValue == 1))
      LandscapeStart();
    ScaleAndKind();
    BaseFont(-1);
    ps_.PageBuffer += tail;
    for (char& c : ps_.PageBuffer)
      if (c == kLf) c = kCr;
    if (PagePrinter()) FormPicture();
    ps_.Row = FirstRow(0.0001);
    FormGridStart();
    if (PagePrinter()) PositionLine(6, false, false);
    BaseFont(10);
    if (ps_.Options.FullFontSetUp || st_.tables.PrinterAnswer() == "Y") BaseFont(11);
    LineLoop();
  }

  void LineLoop() {
    const std::string& buffer = ps_.PageBuffer;
    size_t pos = 0;
    for (;;) {
      if (ps_.PageDropped) return DropPage();
      if (pos >= buffer.size()) {
        EndPage();
        if (ps_.PageDropped) return DropPage();
        ps_.PageBuffer.clear();
        return;
      }
      const size_t end = buffer.find(kCr, pos);
      ps_.Row += 1;
      if (OverflowDue()) Overflow();
      if (end == std::string::npos) {
        line_.assign(buffer, pos);
        pos = buffer.size();
      } else {
        line_.assign(buffer, pos, end - pos);
        pos = end + 1;
      }
      ScanLine();
      EndLine();
      BaseFont(0);
    }
  }
};

}  // namespace

platform::PrinterDevice* CommandPrinter(PrintState& ps) {
  if (ps.Device) return ps.Device;
  if (!ps.OwnedDevice && ps.MakeDevice) ps.OwnedDevice = ps.MakeDevice();
  return ps.OwnedDevice.get();
}

void PrintCodedText(AppState& app, const std::string& text) {
  if (app.print.SentTextTap) app.print.SentTextTap(text);
  Engine engine(app);
  engine.Interpret(text);
}

std::string PrintoutFileMessage(const std::string& file) {
  return "No printer is set up: the printout was written to the PDF file " + file + ".";
}

void FinishPrintCommand(AppState& app) {
  PrintState& ps = app.print;
  platform::PrinterDevice* dev = ps.Device ? ps.Device : ps.OwnedDevice.get();
  if (dev && !dev->Close()) {
    if (!ps.DeviceFailureShown) {
      app.FileError = frame::Code(frame::FileErrorCode::kPrinterFailed);
      app.screen->MessageBox(dev->ErrorText().empty() ? std::string("The printout could not be finished.")
                                                      : dev->ErrorText(),
                             frame::kShortTitle, static_cast<int>(frame::kMbIconStop));
    }
  } else if (dev && !ps.Device && !dev->WrittenFile().empty()) {
    // No printer was there: the user is told where the pages are rather than left looking
    // for paper. (A device the caller set is the caller's to report.)
    app.screen->MessageBox(PrintoutFileMessage(dev->WrittenFile()), frame::kShortTitle, frame::kMbOk);
  }
  if (dev) dev->TakeFault();
  ps.OwnedDevice.reset();
  ps.DeviceFailureShown = false;
}

}  // namespace printing
