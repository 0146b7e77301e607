// A printer that prints nothing and keeps a record of every call, for tests. Text widths are
// those of a fixed-pitch font: each character is 0.6 of the font size wide. It can be told to
// refuse values and to be busy, so that the callers' fall-backs can be seen at work.
#pragma once

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

class RecordingPrinter : public PrinterDevice {
 public:
  struct Call {
    // "font", "text", "line", "box", "picture", "newpage", "enddoc", "killdoc", "tab",
    // "orientation", "pagesize", "close", "ink" (x: the colour)
    std::string op;
    std::string text;  // the printed text, font name or picture path
    int x = 0, y = 0, x2 = 0, y2 = 0;
    bool flag = false;  // text: line ended; box: filled
    double size = 0;    // font size at the time of the call
    bool bold = false;  // text: bold and italic at the time of the call
    bool italic = false;
  };

  RecordingPrinter(int pageWidth = 11520, int pageHeight = 15120);

  // A deque: a long run's record grows without its calls being moved or copied again.
  std::deque<Call> calls;
  // Families FontExists answers true for (any letter case).
  std::set<std::string> installedFonts = {"courier new", "arial", "times new roman", "ms sans serif"};
  bool failEndDoc = false;
  // Values it refuses: the call reports kRefused and the old value stays (a refused font
  // name is kept, as a real printer keeps it and prints in its fallback). A font name that
  // FontExists denies is refused as well.
  std::set<double> refusedSizes;
  bool refuseBold = false, refuseItalic = false;
  bool refuseX = false, refuseY = false, refuseOrientation = false;
  // Positions it ignores without a word: the old value stays and no fault is reported.
  bool ignoreX = false, ignoreY = false;
  // The next `busyCalls` calls that can fail report kBusy and do nothing.
  int busyCalls = 0;

  // The orientation of each page, in the order the pages were ended.
  std::vector<int> PageOrientations() const;

  // The printed lines: texts of consecutive "text" calls joined until one ends its line.
  std::vector<std::string> PrintedLines() const;
  int PageCount() const;  // pages ended by NewPage or EndDoc
  int CallCount(const std::string& op) const;

  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }
  int CurrentX() const override { return x_; }
  int CurrentY() const override { return y_; }
  void SetCurrentX(int twips) override;
  void SetCurrentY(int twips) override;
  std::string FontName() const override { return fontName_; }
  void SetFontName(const std::string& name) override;
  double FontSize() const override { return fontSize_; }
  void SetFontSize(double points) override;
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool on) override;
  bool FontItalic() const override { return italic_; }
  void SetFontItalic(bool on) override;
  bool FontUnderline() const override { return underline_; }
  void SetFontUnderline(bool on) override { underline_ = on; }
  bool FontExists(const std::string& name) const override;
  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;
  void PrintText(const std::string& text, bool endLine) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawBox(int x1, int y1, int x2, int y2, bool filled) override;
  void SetLineWidth(int twips) override { lineWidth_ = twips; }
  void SetInk(unsigned rgb) override { Add("ink", static_cast<int>(rgb)); }
  bool DrawPicture(const std::string& path, int x, int y, int width, int height) override;
  void NewPage() override;
  bool EndDoc() override;
  void KillDoc() override;
  std::string ErrorText() const override { return error_; }
  PrinterFault TakeFault() override;
  int Orientation() const override { return orientation_; }
  void SetOrientation(int orientation) override;
  void SetPageSize(double widthInches, double heightInches) override;
  void ColumnTab(int column) override;
  bool Close() override;

 private:
  bool Busy();  // counts one busy call down; true when this call is one
  // A new call at the end of the record, with the font size of the time of the call. Filled
  // where it stands in the record: no temporary call is built and moved in.
  template <size_t N>
  Call& Add(const char (&op)[N], int x = 0, int y = 0, int x2 = 0, int y2 = 0, bool flag = false) {
    Call& c = calls.emplace_back();
    c.op.assign(op, N - 1);
    c.x = x;
    c.y = y;
    c.x2 = x2;
    c.y2 = y2;
    c.flag = flag;
    c.size = fontSize_;
    return c;
  }
  void Fault(PrinterFault f);
  void Ink();

  int pageWidth_, pageHeight_;
  int x_ = 0, y_ = 0;
  std::string fontName_ = "Courier New";
  double fontSize_ = 10;
  bool bold_ = false, italic_ = false, underline_ = false;
  int lineWidth_ = 15;
  bool pageHasInk_ = false;
  int orientation_ = 1;
  int pageOrientation_ = 1;  // the orientation of the page being inked
  PrinterFault fault_ = PrinterFault::kNone;
  std::string error_;
};

}  // namespace platform
