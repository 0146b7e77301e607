#include "platform/printer_qt.h"

#include <QFontDatabase>
#include <QHash>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <cmath>

#include "platform/screen_text_qt.h"

namespace platform {

namespace {

// Families whose metric twins the program relies on; fontconfig substitutes the twin when
// the original is asked for.
struct Twin {
  const char* family;
  const char* twin;
};
constexpr Twin kTwins[] = {{"courier new", "liberation mono"},
                           {"arial", "liberation sans"},
                           {"times new roman", "liberation serif"},
                           {"ms sans serif", "liberation sans"}};

QString Lower(const std::string& s) { return ToQString(s).trimmed().toLower(); }

}  // namespace

bool QtPrinterDevice::FamilyInstalled(const std::string& name) {
  QString wanted = Lower(name);
  if (wanted.isEmpty()) return false;
  // The font database is asked once per family: the print engine names its fonts at every line.
  static QHash<QString, bool> known;
  auto found = known.constFind(wanted);
  if (found != known.constEnd()) return found.value();
  const bool installed = FamilySearch(wanted);
  known.insert(wanted, installed);
  return installed;
}

bool QtPrinterDevice::FamilySearch(const QString& wanted) {
  const QStringList families = QFontDatabase::families();
  auto has = [&](const QString& f) {
    for (const QString& fam : families)
      if (fam.toLower() == f) return true;
    return false;
  };
  if (has(wanted)) return true;
  for (const Twin& t : kTwins)
    if (wanted == QLatin1String(t.family) && has(QLatin1String(t.twin))) return true;
  return false;
}

QtPrinterDevice::QtPrinterDevice(const std::string& printerName, const std::string& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (printerName.empty()) {
    toFile_ = true;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromLocal8Bit(pdfPath.c_str()));
    // A file has no unprintable edge of its own: it gets the quarter inch of a usual printer,
    // so that what is measured from the printable corner lands where it would on paper.
    printer_->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  } else {
    printer_->setPrinterName(ToQString(printerName));
  }
  printer_->setFullPage(false);
  font_ = QFont(ToQString(fontName_));
  font_.setPointSizeF(10);
}

QtPrinterDevice::~QtPrinterDevice() {
  if (painter_ && painter_->isActive()) painter_->end();
}

double QtPrinterDevice::ToDevice(int twips) const { return twips * printer_->resolution() / 1440.0; }

int QtPrinterDevice::ToTwips(double device) const {
  return static_cast<int>(std::lround(device * 1440.0 / printer_->resolution()));
}

int QtPrinterDevice::PageWidth() const { return ToTwips(printer_->pageRect(QPrinter::DevicePixel).width()); }
int QtPrinterDevice::PageHeight() const { return ToTwips(printer_->pageRect(QPrinter::DevicePixel).height()); }

void QtPrinterDevice::ResolveX() const {
  if (pendingWidth_.isEmpty()) return;
  x_ += ToTwips(Metrics().horizontalAdvance(pendingWidth_));
  pendingWidth_.clear();
}

void QtPrinterDevice::SetX(int twips) {
  pendingWidth_.clear();
  x_ = twips;
}

// Font changes reach the painter when text is drawn, and the metrics are measured once per
// font: the print engine sets the base font at every line, mostly to what it already is.
void QtPrinterDevice::ApplyFont() {
  metrics_.reset();
  fontDirty_ = true;
}

const QFontMetricsF& QtPrinterDevice::Metrics() const {
  if (!metrics_) metrics_ = std::make_unique<QFontMetricsF>(font_, printer_.get());
  return *metrics_;
}

void QtPrinterDevice::Fault(PrinterFault f) {
  if (static_cast<int>(f) > static_cast<int>(fault_)) fault_ = f;
}

PrinterFault QtPrinterDevice::TakeFault() {
  PrinterFault f = fault_;
  fault_ = PrinterFault::kNone;
  return f;
}

void QtPrinterDevice::ApplyLayout() {
  // Only a real change goes to the printer: the engine repeats the page's layout for every page.
  if (orientation_ != appliedOrientation_) {
    printer_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    appliedOrientation_ = orientation_;
  }
  if (paperWidth_ > 0 && paperHeight_ > 0 && (paperWidth_ != appliedWidth_ || paperHeight_ != appliedHeight_)) {
    printer_->setPageSize(QPageSize(QSizeF(paperWidth_, paperHeight_), QPageSize::Inch));
    appliedWidth_ = paperWidth_;
    appliedHeight_ = paperHeight_;
  }
}

void QtPrinterDevice::SetOrientation(int orientation) {
  if (orientation != 1 && orientation != 2) return Fault(PrinterFault::kRefused);
  orientation_ = orientation;
  // Between pages the change reaches the page that starts next; on an open page it waits.
  if (!pageHasInk_) ApplyLayout();
}

void QtPrinterDevice::SetPageSize(double widthInches, double heightInches) {
  if (widthInches <= 0 || heightInches <= 0) return Fault(PrinterFault::kRefused);
  paperWidth_ = widthInches;
  paperHeight_ = heightInches;
  if (!pageHasInk_) ApplyLayout();
}

void QtPrinterDevice::ColumnTab(int column) { SetX((column < 1 ? 0 : column - 1) * TextWidth("0")); }

void QtPrinterDevice::SetFontName(const std::string& name) {
  // A family the font database does not know counts as refused, as a printer refuses a font
  // it does not have; the name is kept and Qt prints in its substitute.
  if (!FamilyInstalled(name)) Fault(PrinterFault::kRefused);
  if (name == fontName_) return;
  ResolveX();
  fontName_ = name;
  double size = font_.pointSizeF();
  bool b = font_.bold(), i = font_.italic(), u = font_.underline();
  font_ = QFont(ToQString(name));
  font_.setPointSizeF(size > 0 ? size : 10);
  font_.setBold(b);
  font_.setItalic(i);
  font_.setUnderline(u);
  ApplyFont();
}

void QtPrinterDevice::SetFontSize(double points) {
  if (points <= 0) return Fault(PrinterFault::kRefused);
  if (font_.pointSizeF() == points) return;
  ResolveX();
  font_.setPointSizeF(points);
  ApplyFont();
}
void QtPrinterDevice::SetFontBold(bool on) {
  if (font_.bold() == on) return;
  ResolveX();
  font_.setBold(on);
  ApplyFont();
}
void QtPrinterDevice::SetFontItalic(bool on) {
  if (font_.italic() == on) return;
  ResolveX();
  font_.setItalic(on);
  ApplyFont();
}
void QtPrinterDevice::SetFontUnderline(bool on) {
  if (font_.underline() == on) return;
  ResolveX();
  font_.setUnderline(on);
  ApplyFont();
}

bool QtPrinterDevice::FontExists(const std::string& name) const { return FamilyInstalled(name); }

int QtPrinterDevice::TextWidth(const std::string& text) const {
  if (text.empty()) return 0;
  return ToTwips(Metrics().horizontalAdvance(ToQString(text)));
}

int QtPrinterDevice::TextHeight(const std::string&) const { return ToTwips(Metrics().height()); }

bool QtPrinterDevice::Begin() {
  if (painter_ && painter_->isActive()) return true;
  if (failed_) return false;
  painter_ = std::make_unique<QPainter>();
  ApplyLayout();
  if (!painter_->begin(printer_.get())) {
    failed_ = true;
    Fault(PrinterFault::kFailed);
    error_ = toFile_ ? "The file " + printer_->outputFileName().toStdString() + " could not be written."
                     : "The printer " + printer_->printerName().toStdString() + " could not be started.";
    return false;
  }
  painter_->setFont(font_);
  fontDirty_ = false;
  return true;
}

bool QtPrinterDevice::Ink() {
  if (!Begin()) return false;
  // A page is only started when something is put on it, so that a NewPage right before
  // EndDoc does not add a blank sheet.
  if (pendingNewPage_) {
    pendingNewPage_ = false;
    ApplyLayout();
    if (!printer_->newPage()) {
      error_ = "A new page could not be started.";
      Fault(PrinterFault::kFailed);
      return false;
    }
  }
  pageHasInk_ = true;
  return true;
}

void QtPrinterDevice::PrintText(const std::string& text, bool endLine) {
  if (!text.empty() && Ink()) {
    if (fontDirty_) {
      painter_->setFont(font_);
      fontDirty_ = false;
    }
    painter_->setPen(QPen(QColor::fromRgb(ink_)));
    ResolveX();
    painter_->drawText(QPointF(ToDevice(x_), ToDevice(y_) + Metrics().ascent()), ToQString(text));
  }
  if (endLine) {
    SetX(0);
    y_ += TextHeight(text);
  } else {
    ResolveX();
    // Measured only when someone asks where the text ended (most texts are followed by a
    // position of their own).
    pendingWidth_ = ToQString(text);
  }
}

void QtPrinterDevice::DrawLine(int x1, int y1, int x2, int y2) {
  if (Ink()) {
    painter_->setPen(QPen(QColor::fromRgb(ink_), ToDevice(lineWidth_)));
    painter_->drawLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
  }
  SetX(x2);
  y_ = y2;
}

void QtPrinterDevice::DrawBox(int x1, int y1, int x2, int y2, bool filled) {
  if (Ink()) {
    QRectF r(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
    if (filled) {
      painter_->fillRect(r.normalized(), QColor::fromRgb(ink_));
    } else {
      painter_->setPen(QPen(QColor::fromRgb(ink_), ToDevice(lineWidth_)));
      painter_->setBrush(Qt::NoBrush);
      painter_->drawRect(r.normalized());
    }
  }
  SetX(x2);
  y_ = y2;
}

bool QtPrinterDevice::DrawPicture(const std::string& path, int x, int y, int width, int height) {
  QImage image(QString::fromLocal8Bit(path.c_str()));
  if (image.isNull()) return false;
  if (!Ink()) return false;
  painter_->drawImage(QRectF(ToDevice(x), ToDevice(y), ToDevice(width), ToDevice(height)), image);
  return true;
}

void QtPrinterDevice::NewPage() {
  if (painter_ && painter_->isActive() && pageHasInk_) pendingNewPage_ = true;
  pageHasInk_ = false;
  SetX(0);
  y_ = 0;
}

bool QtPrinterDevice::EndDoc() {
  SetX(0);
  y_ = 0;
  if (toFile_) {
    // The file collects the jobs: the next one starts on a page of its own.
    if (pageHasInk_) pendingNewPage_ = true;
    pageHasInk_ = false;
    if (failed_) {
      Fault(PrinterFault::kFailed);
      return false;
    }
    return true;
  }
  return Close();
}

bool QtPrinterDevice::Close() {
  pendingNewPage_ = false;
  pageHasInk_ = false;
  // Nothing open: nothing to write (a printer's job ended with its EndDoc).
  if (!painter_ || !painter_->isActive()) {
    SetX(0);
    y_ = 0;
    return !failed_;
  }
  bool ok = painter_->end();
  if (ok && toFile_) written_ = printer_->outputFileName().toLocal8Bit().toStdString();
  if (!ok && error_.empty()) error_ = "The document could not be printed.";
  if (!ok) Fault(PrinterFault::kFailed);
  painter_.reset();
  SetX(0);
  y_ = 0;
  return ok;
}

void QtPrinterDevice::KillDoc() {
  if (painter_ && painter_->isActive()) {
    printer_->abort();
    painter_->end();
  }
  painter_.reset();
  pendingNewPage_ = false;
  pageHasInk_ = false;
  SetX(0);
  y_ = 0;
}

}  // namespace platform
