// The print-code interpreter: collects the coded text of a page and lays it out line by line
// on the printer device (positioned in inches from the printable corner, a column being
// 0.1 inch and a line 1/6 inch, each times its scale factor), on the plain-text printer or
// into the claim file. Every position the engine sets is read back; a printer that did not
// go where it was told gets the printer's own column tab instead and, when the printer codes
// ask for it, a numbered message.
#include "printing/print_engine.h"

#include <string_view>

namespace printing {

namespace print_engine {

void Engine::Interpret(const std::string& text) {
  // The call's text is taken into Text only where a page is printed: nearly every call only
  // adds to the page being collected.
  ps_.DocumentEnd = 0;
  ps_.Column = 1;
  const std::string& t = text;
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
  if (n >= 1 && t[n - 1] == pageEnd) {
    ps_.Text = t;
    return PrintPage();
  }
  if (t.size() == 1 && t[0] == kDiscard) {
    ps_.PageBuffer.clear();
    return;
  }
  if (t.size() == 1 && t[0] == kIgnored) return;
  if (ps_.PageBuffer.size() > kForcedPageEnd) {
    // A text beginning with chr(249) is never printed, not even as a full page's last line.
    ps_.Text = t;
    if (!t.empty() && t[0] == kJobReset) ps_.Text.clear();
    ps_.Text += pageEnd;
    return PrintPage();
  }
  if (t.empty() || t[0] != kJobReset) ps_.PageBuffer += t;
}

void Engine::OtherError(const std::string& text, bool always) {
  ps_.ErrNumber = 2;
  ps_.ErrText = text;
  st_.SetFileError(frame::FileErrorCode::kPrinterFailed);
  if (always) {
    if (ps_.DeviceFailureShown) return;
    ps_.DeviceFailureShown = true;
    Message(text + " The pages that follow are printed as far as the printer allows.", frame::kMbIconStop);
  } else if (ShowErrors()) {
    Message(text, frame::kMbIconStop);
  }
}

bool Engine::AcquireDevice() {
  dev_ = CommandPrinter(ps_);
  if (!dev_) OtherError("No printer and no print file could be set up; the page was not printed.", true);
  return dev_ != nullptr;
}

bool Engine::Refused() {
  if (st_.FileError != frame::Code(frame::FileErrorCode::kPrinterRefused)) return false;
  st_.ClearFileError();
  return true;
}

void Engine::WriteClaimFile(const std::string& text) {
  if (!ps_.ClaimFile) {
    OtherError("The claim file is not open; the claim text was not written.", true);
    return;
  }
  ps_.ClaimFile->write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!*ps_.ClaimFile) OtherError("The claim file could not be written (the disk may be full).", true);
}

void Engine::Emit(const std::string& text) {
  if (text.empty()) return;
  if (ps_.OutputKind == PrintOutput::kClaimFile) WriteClaimFile(text);
  else Step([&] { dev_->PrintText(text, false); });
  CountColumns(text.size());
}

void Engine::PadTo(double column) {
  const int target = Round(column);
  const int pad = target - ps_.Column;
  // A column already passed adds nothing: Column stays where the text really is.
  if (pad > 0) Emit(std::string(static_cast<size_t>(pad), ' '));
}

void Engine::EndLine() {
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
      // The template's name is looked at last: the other conditions rule out nearly every line.
      if (ps_.SmallFontLine > 0 && WholeForm() == 1 && !ClaimRun() && !ps_.ClaimFormPage &&
          Left(UCase(parts_.claimPrint.ClaimTemplateName), 3) == "HCF")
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

void Engine::EndJob() {
  ps_.SavedOrientation = static_cast<int16_t>(dev_->Orientation());
  Step([&] { dev_->NewPage(); });
  Step([&] { dev_->EndDoc(); });
  Step([&] { dev_->SetOrientation(ps_.SavedOrientation); });
}

void Engine::EndPage() {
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

void Engine::EndEmptyJob() {
  EndJob();
  ps_.Column = 1;
  ps_.LastTab = 0;
  if (Val(Codes()) != 4) {
    const std::string name = WholeForm() == 1 ? kWholeFormFont : ps_.PrintFont;
    Step([&] { dev_->SetFontName(name); });
  }
  st_.ClearFileError();
}

void Engine::Overflow() {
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

void Engine::PlainText(const std::string& s) {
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

bool Engine::IsAmount(const std::string& line, size_t open, size_t close) {
  if (close == std::string::npos) return false;
  bool digit = false;
  for (size_t i = open + 1; i < close; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c > '9') return false;
    if (c >= '0') digit = true;
  }
  return digit;
}

void Engine::Amount(size_t open, size_t close, size_t& scan) {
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
  st_.ClearFileError();
  Emit("$");
  for (size_t i = 1; i < field.size(); ++i) {
    MoveToColumn(0, true);
    Emit(std::string(1, field[i]));
  }
  if (Refused()) NumberedMessage("Printer error #13");
}

void Engine::SetSize(double size, bool report) {
  if (!PagePrinter()) return;
  st_.ClearFileError();
  Step([&] { dev_->SetFontSize(size); });
  Step([&] { dev_->PrintText("", false); });
  if (Refused() && report) {
    Message(StrNum(size) + " is not accepted as a font size by your printer!", frame::kMbIconExclamation);
    ps_.SizeRejected = 1;
  }
}

bool Engine::FontChange(const std::string& braced) {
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
    st_.ClearFileError();
  }
  if (bold > 0) name = Left(name, bold - 1);
  if (italic > 0) name = Left(name, italic - 1);
  name = Trim(name);
  if (!name.empty() && PagePrinter()) {
    st_.ClearFileError();
    Step([&] { dev_->SetFontName(name); });
    if (Refused() && ps_.FontWarned == 0) {
      ps_.FontWarned = 1;
      Message(name + " is not recognized as a font name by your printer!", frame::kMbIconExclamation);
    }
    SetSize(wantedSize_, false);
  }
  return true;
}

void Engine::Centre(const std::string& rest) {
  const double v = ps_.PrintScale[2];
  const double indent = parts_.statement.StatementIndent;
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

// Whether "Tab(" in any letter case starts at `at`: looked at in place, as every line of a
// report has a few tabs and each test would otherwise copy and upper-case a piece of it.
bool Engine::OpensTab(const std::string& line, size_t at) {
  if (at > line.size() || line.size() - at < 4) return false;
  const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  return lower(line[at]) == 't' && lower(line[at + 1]) == 'a' && lower(line[at + 2]) == 'b' && line[at + 3] == '(';
}

void Engine::ScanLine() {
  afterTab_ = false;
  const std::string& line = line_;
  const size_t len = line.size();
  size_t scan = 0;
  // The next "{" is sought again only once the scan has passed the last one found: a line
  // has many tabs and amounts and seldom a font change.
  size_t brace = line.find('{');
  while (scan < len) {
    if (brace != std::string::npos && brace < scan) brace = line.find('{', scan);
    const size_t bracket = line.find('[', scan);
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
    if (OpensTab(line, bracket + 1)) {
      PlainText(line.substr(scan, bracket - scan));
      const size_t semi = line.find(");", bracket + 5);
      if (semi == std::string::npos) {
        // Not a tab after all: it prints as it stands.
        PlainText(line.substr(bracket));
        return;
      }
      scan = semi + 2;
      const double n = Val(std::string_view(line).substr(bracket + 5, semi - bracket - 5));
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

bool Engine::OverflowDue() {
  // A claim form's page holds all of the form's lines, on preprinted forms as on blank paper.
  if (ps_.ClaimFormPage) return ps_.Row > FirstRow(0.0001) + kFormLines;
  if (ps_.Row > 57 + 9 * WholeForm()) return true;
  if (ps_.OutputKind == PrintOutput::kClaimFile) return false;
  return Inches(dev_->CurrentY()) / (ps_.PrintStep[1] * ps_.PrintScale[2]) > (ps_.PageHeight - 1 + WholeForm()) * 6;
}

void Engine::FormGridStart() {
  if (!ps_.ClaimFormPage || !PagePrinter()) return;
  const double firstLine = (kFormFirstLineTop - TopMargin()) * 6;
  ps_.ExtraLines = firstLine - ps_.PrintScale[2] * ps_.Row;
}

void Engine::DropPage() {
  if (dev_) {
    dev_->KillDoc();
    dev_->TakeFault();
  }
  ps_.PageBuffer.clear();
  ps_.PageDropped = false;
  st_.SetFileError(frame::FileErrorCode::kPrinterFailed);
}

void Engine::PrintPage() {
  ps_.PageNumber = 1;
  if (Switches() && parts_.main.ReceivablesUpdateOnly == 1) {
    ps_.PageBuffer.clear();
    return;
  }
  std::string tail = ps_.Text.substr(0, ps_.Text.size() - 1);
  if (Switches() && parts_.claimPrint.PrintUpperCase == 1) {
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
      (parts_.clients.SelectedCount <= 1 || parts_.statement.StatementRunValue == 1))
    LandscapeStart();
  ScaleAndKind();
  BaseFont(-1);
  ps_.PageBuffer += tail;
  // Line feeds end lines as carriage returns do; a page has few of them, so they are sought
  // rather than every character of the page looked at.
  std::string& page = ps_.PageBuffer;
  for (size_t lf = page.find(kLf); lf != std::string::npos; lf = page.find(kLf, lf + 1)) page[lf] = kCr;
  if (PagePrinter()) FormPicture();
  ps_.Row = FirstRow(0.0001);
  FormGridStart();
  if (PagePrinter()) PositionLine(6, false, false);
  BaseFont(10);
  if (ps_.Options.FullFontSetUp || st_.tables.PrinterAnswer() == "Y") BaseFont(11);
  LineLoop();
}

void Engine::LineLoop() {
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

}  // namespace print_engine

using print_engine::Engine;

platform::PrinterDevice* CommandPrinter(PrintState& ps) {
  if (ps.Device) return ps.Device;
  if (!ps.OwnedDevice && ps.MakeDevice) ps.OwnedDevice = ps.MakeDevice();
  return ps.OwnedDevice.get();
}

void PrintCodedText(const PrintParts& parts, const std::string& text) {
  if (parts.print.SentTextTap) parts.print.SentTextTap(text);
  Engine engine(parts);
  engine.Interpret(text);
}

std::string PrintoutFileMessage(const std::string& file) {
  return "No printer is set up: the printout was written to the PDF file " + file + ".";
}

void FinishPrintCommand(frame::FrameState& fs, PrintState& ps) {
  platform::PrinterDevice* dev = ps.Device ? ps.Device : ps.OwnedDevice.get();
  if (dev && !dev->Close()) {
    if (!ps.DeviceFailureShown) {
      fs.SetFileError(frame::FileErrorCode::kPrinterFailed);
      fs.screen->MessageBox(dev->ErrorText().empty() ? std::string("The printout could not be finished.")
                                                   : dev->ErrorText(),
                            frame::kShortTitle, static_cast<int>(frame::kMbIconStop));
    }
  } else if (dev && !ps.Device && !dev->WrittenFile().empty()) {
    // No printer was there: the user is told where the pages are rather than left looking
    // for paper. (A device the caller set is the caller's to report.)
    fs.screen->MessageBox(PrintoutFileMessage(dev->WrittenFile()), frame::kShortTitle, frame::kMbOk);
  }
  if (dev) dev->TakeFault();
  ps.OwnedDevice.reset();
  ps.DeviceFailureShown = false;
}

}  // namespace printing
