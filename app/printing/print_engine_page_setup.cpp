// The print engine's page set-up (paper size, margins, scale and kind of printer, the base
// font), its positions on the page with their read-back, the landscape run and the claim
// form's picture under a whole form's data.
#include "printing/print_engine.h"

namespace printing::print_engine {

void Engine::NormalisePageSize() {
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

void Engine::PageSetUp() {
  ps_.TopMarginText = ClaimRun() ? ".25" : Setting(20);
  ps_.LeftMarginText = ClaimRun() ? ".25" : Setting(18);
  NormalisePageSize();
  const std::string& page = Setting(19);
  if (WholeForm() == 0) {
    ps_.PageWidth = Val(page);
    ps_.WidthFactor = ps_.PageWidth / 8.5;
    // Reads the number after the X: in "8.5 X 14" the X is the fifth character, so " 14" gives 14.
    ps_.PageHeight = Val(Mid(page, InStr(page, "X") + 1));
    // Ten characters to the inch after two inches are taken off: 8.5 inches give 65, the same as
    // the fixed value for whole forms.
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
  // In a claim run or without a device tenChars stays at 1 inch, so the widths below still get a
  // value.
  if (!ClaimRun() && dev_) {
    if (ps_.PageHeight > 0 && ps_.PageWidth > 0) Step([&] { dev_->SetPageSize(ps_.PageWidth, ps_.PageHeight); });
    Step([&] { dev_->SetFontName("Courier New"); });
    Step([&] { dev_->SetFontSize(12); });
    st_.ClearFileError();
    tenChars = Inches(dev_->TextWidth("0000000000"));
  }
  ps_.TenCharWidth = tenChars * ScaleValue(Setting(44));
  ps_.LineWidth = ps_.LineChars * ps_.TenCharWidth / 10;
  // Counted from the left margin, not the paper's edge: 8.5 inch paper, a margin of .25 and a
  // ten-character width of 1 give 4.
  ps_.CentreX = (ps_.PageWidth / 2 - Val(ps_.LeftMarginText)) * ps_.TenCharWidth;
  if (WholeForm() == 1) {
    if (!ClaimRun() && dev_) Step([&] { dev_->SetFontBold(true); });
    // Kept in the state as well as on the device, because BaseFont and FormPicture set the weight
    // again from this field and would otherwise drop the bold.
    ps_.PrintFontBold = 1;
  }
}

// Uses WidthFactor, so PageSetUp has to run first. A claim run outranks the printer codes;
// otherwise their whole leading number decides, so 4 gives the plain printer, while 42 or no
// number at all gives the page printer.
void Engine::ScaleAndKind() {
  ps_.PrintScale[1] = ScaleValue(Setting(44)) * ps_.WidthFactor;
  ps_.PrintScale[2] = ScaleValue(Setting(45));
  const double lead = Val(Codes());
  if (ClaimRun()) ps_.OutputKind = PrintOutput::kClaimFile;
  else if (lead == 4) ps_.OutputKind = PrintOutput::kPlainPrinter;
  else if (lead == 2) ps_.OutputKind = PrintOutput::kPagePrinter2;
  else ps_.OutputKind = PrintOutput::kPagePrinter;
}

// The argument chooses the error handling: -1 tests after each step and reports numbers 2 to 5, 0
// drops a refusal silently, and another value tests once at the end and reports that value.
void Engine::BaseFont(int check) {
  if (!PagePrinter()) return;
  const bool italic = Switches() && ps_.PrintFontItalic != 0, bold = Switches() && ps_.PrintFontBold != 0;
  const double size = ps_.PrintFontSize;
  st_.ClearFileError();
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
    st_.ClearFileError();
    return;
  }
  if (Refused()) NumberedMessage("Printer error #" + StrNumNoBlank(check));
}

void Engine::PositionLine(int message, bool newSheet, bool lineEnd) {
  const double targetY = (ps_.ExtraLines + ps_.PrintScale[2] * ps_.Row) * ps_.PrintStep[1];
  // A new sheet is first moved to the whole inch at or above the target; a refusal of this step is
  // cleared on the next line and does not count as a failure.
  if (newSheet) Step([&] { dev_->SetCurrentY(Twips(std::floor(targetY))); });
  st_.ClearFileError();
  if (!NoPositioning()) Step([&] { dev_->SetCurrentY(Twips(targetY)); });
  const double y = Inches(dev_->CurrentY());
  // The difference is floored in thousandths of an inch, so -1 up to just under 2 passes: 1.9
  // floors to 1 and is accepted, -1.2 floors to -2 and fails. One twip, about 0.7 thousandths,
  // stays within that.
  const bool failed = std::abs(std::floor(y * 1000 - targetY * 1000)) > 1 || st_.FileError == frame::Code(frame::FileErrorCode::kPrinterRefused);
  if (failed) {
    st_.ClearFileError();
    NumberedMessage("Vertical spacing printer error #" + StrNumNoBlank(message));
    // With a B in the printer codes the extra offset is given up and an empty line printed, so
    // later targets are computed from Row alone.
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

// Moves, reads the position back and, when it is off or refused, falls back to a column tab made
// in the caller's font and size. The font found on entry is put back afterwards, and refusals
// during the fallback are cleared.
void Engine::PositionX(double targetX, int tabColumn, const std::string& font, double size, int message) {
  st_.ClearFileError();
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
  st_.ClearFileError();
  NumberedMessage("Horizontal positioning printer error #" + StrNumNoBlank(message));
}

// The size of n carries a mode: up to 1000 is a plain column, 1025 means column 25 and 2030 means
// column 30 in 9 point. Only plain and grid moves are remembered in LastColumn; a grid move
// ignores n and goes one column past it.
void Engine::MoveToColumn(double n, bool grid) {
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
    // Set before PositionX, whose fallback puts back the size it finds, so 9 point stays in force
    // after the move.
    Step([&] { dev_->SetFontSize(9); });
    st_.ClearFileError();
    PositionX((n - 2000) * ps_.PrintStep[0] * h + shift, Round(n - 2000), "Courier New", 9, 8);
    ps_.SmallFontLine = 9;
  } else if (!grid && n > 1000) {
    PositionX((n - 1000) * ps_.PrintStep[0] * h + shift, Round(n - 1000), FallbackFont(), 12, 8);
  } else {
    ps_.LastColumn = n;
    PositionX(n * ps_.PrintStep[0] * h + shift, Round(n * h), FallbackFont(), 12, 9);
  }
}

// Without HasLs() the open document is ended and LandscapeActive set; with it the orientation is
// changed inside the running job, and a refusal is reported and the job ended.
void Engine::LandscapeStart() {
  if (!HasLs()) {
    Step([&] { dev_->SetOrientation(2); });
    Step([&] { dev_->EndDoc(); });
    ps_.LastTab = 0;
    ps_.LandscapeActive = 1;
    // Set again after EndDoc so that the next document starts in landscape.
    Step([&] { dev_->SetOrientation(2); });
    st_.ClearFileError();
    return;
  }
  Step([&] { dev_->PrintText("", false); });
  st_.ClearFileError();
  Step([&] { dev_->SetOrientation(2); });
  if (Refused()) {
    NumberedMessage("Printer error in Landscape Orientation");
    EndJob();
  }
  ps_.LastTab = 0;
  Step([&] { dev_->SetFontName(ps_.PrintFont); });
  st_.ClearFileError();
}

// The page is thrown before the document ends, and the return to portrait is left out when HasLs()
// holds.
void Engine::LandscapeCloseByReset() {
  Step([&] { dev_->NewPage(); });
  Step([&] { dev_->EndDoc(); });
  ps_.LastTab = 0;
  if (!HasLs()) Step([&] { dev_->SetOrientation(1); });
}

// With HasLs() portrait is set before the last page is thrown and again once the document has
// ended.
void Engine::LandscapeCloseAtLastClient() {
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

void Engine::FormPicture() {
  if (InStr(Codes(), "*") == 0) return;
  if (!(parts_.claimPrint.PrintFromClaimForm > 0 || WholeForm() == 1) || ClaimRun()) return;
  st_.ClearFileError();
  const auto& lines = parts_.record.ClientLines;
  ps_.ClaimTemplate = lines.size() > 101 ? UCase(lines[101]) : std::string();
  const std::string kind = Left(ps_.ClaimTemplate, 3);
  if (kind != "HCF" && kind != "CMS") return;
  // Qualified because inside this method the plain name FormPicture finds the method and not the
  // type.
  const ::printing::FormPicture& form = ClaimFormPicture(kind == "HCF");
  // Form positions count from the paper's edge and the device's from the margins: x 0.5 with a
  // left margin of .25 is drawn at 0.25.
  const double ox = -Val(ps_.LeftMarginText), oy = -TopMargin();
  auto X = [&](double x) { return Twips(x + ox); };
  auto Y = [&](double y) { return Twips(y + oy); };
  Step([&] { dev_->SetInk(kFormTint); });
  // Shades go first, so that rules and labels lie on top of the tint.
  for (const FormShade& s : form.shades) Step([&] { dev_->DrawBox(X(s.x1), Y(s.y1), X(s.x2), Y(s.y2), true); });
  Step([&] { dev_->SetInk(kFormRed); });
  for (const FormRule& r : form.rules) {
    // A point is 20 twips, so a half-point rule is 10 wide.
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
  // Ink, line width and weight are reset, but the font name and size stay as the last label left
  // them, so text printed next needs its font set first.
  Step([&] { dev_->SetInk(0); });
  Step([&] { dev_->SetLineWidth(15); });
  Step([&] { dev_->SetFontBold(ps_.PrintFontBold != 0); });
  st_.ClearFileError();
}

}  // namespace printing::print_engine
