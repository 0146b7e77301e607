// A printer that prints nothing and keeps a record of every call, for tests. Text widths are
// those of a fixed-pitch font: each character is 0.6 of the font size wide.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

class RecordingPrinter : public PrinterDevice {
 public:
  struct Call {
    std::string op;    // "font", "text", "line", "box", "picture", "newpage", "enddoc", "killdoc"
    std::string text;  // the printed text, font name or picture path
    int x = 0, y = 0, x2 = 0, y2 = 0;
    bool flag = false;  // text: line ended; box: filled
    double size = 0;    // font size at the time of the call
  };

  RecordingPrinter(int pageWidth = 11520, int pageHeight = 15120);

  std::vector<Call> calls;
  // Families FontExists answers true for (any letter case).
  std::set<std::string> installedFonts = {"courier new", "arial", "times new roman", "ms sans serif"};
  bool failEndDoc = false;

  // The printed lines: texts of consecutive "text" calls joined until one ends its line.
  std::vector<std::string> PrintedLines() const;
  int PageCount() const;  // pages ended by NewPage or EndDoc
  int CallCount(const std::string& op) const;

  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }
  int CurrentX() const override { return x_; }
  int CurrentY() const override { return y_; }
  void SetCurrentX(int twips) override { x_ = twips; }
  void SetCurrentY(int twips) override { y_ = twips; }
  std::string FontName() const override { return fontName_; }
  void SetFontName(const std::string& name) override;
  double FontSize() const override { return fontSize_; }
  void SetFontSize(double points) override { fontSize_ = points; }
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool on) override { bold_ = on; }
  bool FontItalic() const override { return italic_; }
  void SetFontItalic(bool on) override { italic_ = on; }
  bool FontUnderline() const override { return underline_; }
  void SetFontUnderline(bool on) override { underline_ = on; }
  bool FontExists(const std::string& name) const override;
  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;
  void PrintText(const std::string& text, bool endLine) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawBox(int x1, int y1, int x2, int y2, bool filled) override;
  void SetLineWidth(int twips) override { lineWidth_ = twips; }
  bool DrawPicture(const std::string& path, int x, int y, int width, int height) override;
  void NewPage() override;
  bool EndDoc() override;
  void KillDoc() override;
  std::string ErrorText() const override { return error_; }

 private:
  int pageWidth_, pageHeight_;
  int x_ = 0, y_ = 0;
  std::string fontName_ = "Courier New";
  double fontSize_ = 10;
  bool bold_ = false, italic_ = false, underline_ = false;
  int lineWidth_ = 15;
  bool pageHasInk_ = false;
  std::string error_;
};

}  // namespace platform
