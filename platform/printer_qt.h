// The printer device over Qt's QPrinter: a CUPS printer by name, or a PDF file when no
// printer is named (and always off screen / in CI). On a printer every EndDoc is a print job
// of its own; into a file, the jobs of one print command follow each other in the one file,
// which Close (or the end of the device) writes.
#pragma once

#include <QFont>
#include <memory>
#include <string>

#include "platform/printer.h"

class QFontMetricsF;
class QPainter;
class QPrinter;

namespace platform {

class QtPrinterDevice : public PrinterDevice {
 public:
  // An empty printerName prints into the PDF file pdfPath.
  QtPrinterDevice(const std::string& printerName, const std::string& pdfPath);
  ~QtPrinterDevice() override;
  QtPrinterDevice(const QtPrinterDevice&) = delete;
  QtPrinterDevice& operator=(const QtPrinterDevice&) = delete;

  bool PrintsToFile() const { return toFile_; }

  int PageWidth() const override;
  int PageHeight() const override;
  int CurrentX() const override {
    ResolveX();
    return x_;
  }
  int CurrentY() const override { return y_; }
  void SetCurrentX(int twips) override { SetX(twips); }
  void SetCurrentY(int twips) override { y_ = twips; }
  std::string FontName() const override { return fontName_; }
  void SetFontName(const std::string& name) override;
  double FontSize() const override { return font_.pointSizeF(); }
  void SetFontSize(double points) override;
  bool FontBold() const override { return font_.bold(); }
  void SetFontBold(bool on) override;
  bool FontItalic() const override { return font_.italic(); }
  void SetFontItalic(bool on) override;
  bool FontUnderline() const override { return font_.underline(); }
  void SetFontUnderline(bool on) override;
  bool FontExists(const std::string& name) const override;
  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;
  void PrintText(const std::string& text, bool endLine) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawBox(int x1, int y1, int x2, int y2, bool filled) override;
  void SetLineWidth(int twips) override { lineWidth_ = twips; }
  void SetInk(unsigned rgb) override { ink_ = rgb; }
  bool DrawPicture(const std::string& path, int x, int y, int width, int height) override;
  void NewPage() override;
  bool EndDoc() override;
  void KillDoc() override;
  std::string ErrorText() const override { return error_; }
  std::string WrittenFile() const override { return written_; }
  PrinterFault TakeFault() override;
  int Orientation() const override { return orientation_; }
  void SetOrientation(int orientation) override;
  void SetPageSize(double widthInches, double heightInches) override;
  void ColumnTab(int column) override;
  bool Close() override;

  // Whether the family is installed or fontconfig maps it to a metric twin (Courier New ->
  // Liberation Mono and so on); shared so that other forms can ask the same question.
  static bool FamilyInstalled(const std::string& name);

 private:
  bool Begin();  // starts the painter on first use
  bool Ink();    // Begin, then the page a NewPage asked for
  double ToDevice(int twips) const;
  int ToTwips(double device) const;
  void ApplyFont();
  const QFontMetricsF& Metrics() const;
  static bool FamilySearch(const QString& lowerName);
  void ApplyLayout();  // orientation and paper size for the page about to start
  void Fault(PrinterFault f);

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  bool toFile_ = false;
  std::string written_;  // the PDF file once it was written
  bool failed_ = false;
  bool pendingNewPage_ = false;
  bool pageHasInk_ = false;
  int orientation_ = 1;
  // Inches. Letter until told otherwise: the paper never comes from the machine's locale.
  double paperWidth_ = 8.5, paperHeight_ = 11;
  int appliedOrientation_ = 0;               // what the printer was last told
  double appliedWidth_ = 0, appliedHeight_ = 0;
  PrinterFault fault_ = PrinterFault::kNone;
  std::string fontName_ = "Courier New";
  QFont font_;
  mutable std::unique_ptr<QFontMetricsF> metrics_;
  bool fontDirty_ = false;
  mutable int x_ = 0;
  int y_ = 0;
  mutable QString pendingWidth_;  // the last text, until its width is needed
  void ResolveX() const;
  void SetX(int twips);
  int lineWidth_ = 15;
  unsigned ink_ = 0;
  std::string error_;
};

}  // namespace platform
