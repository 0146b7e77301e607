#include "platform/printer_qt.h"

#include <QFontDatabase>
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

void QtPrinterDevice::ApplyFont() {
  if (painter_ && painter_->isActive()) painter_->setFont(font_);
}

void QtPrinterDevice::SetFontName(const std::string& name) {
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
  if (points <= 0) return;
  font_.setPointSizeF(points);
  ApplyFont();
}
void QtPrinterDevice::SetFontBold(bool on) {
  font_.setBold(on);
  ApplyFont();
}
void QtPrinterDevice::SetFontItalic(bool on) {
  font_.setItalic(on);
  ApplyFont();
}
void QtPrinterDevice::SetFontUnderline(bool on) {
  font_.setUnderline(on);
  ApplyFont();
}

bool QtPrinterDevice::FontExists(const std::string& name) const { return FamilyInstalled(name); }

int QtPrinterDevice::TextWidth(const std::string& text) const {
  QFontMetricsF fm(font_, printer_.get());
  return ToTwips(fm.horizontalAdvance(ToQString(text)));
}

int QtPrinterDevice::TextHeight(const std::string&) const {
  QFontMetricsF fm(font_, printer_.get());
  return ToTwips(fm.height());
}

bool QtPrinterDevice::Begin() {
  if (painter_ && painter_->isActive()) return true;
  if (failed_) return false;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    failed_ = true;
    error_ = toFile_ ? "The file " + printer_->outputFileName().toStdString() + " could not be written."
                     : "The printer " + printer_->printerName().toStdString() + " could not be started.";
    return false;
  }
  painter_->setFont(font_);
  return true;
}

bool QtPrinterDevice::Ink() {
  if (!Begin()) return false;
  // A page is only started when something is put on it, so that a NewPage right before
  // EndDoc does not add a blank sheet.
  if (pendingNewPage_) {
    pendingNewPage_ = false;
    if (!printer_->newPage()) {
      error_ = "A new page could not be started.";
      return false;
    }
  }
  return true;
}

void QtPrinterDevice::PrintText(const std::string& text, bool endLine) {
  if (Ink()) {
    QFontMetricsF fm(font_, printer_.get());
    painter_->setPen(QPen(Qt::black));
    painter_->drawText(QPointF(ToDevice(x_), ToDevice(y_) + fm.ascent()), ToQString(text));
  }
  if (endLine) {
    x_ = 0;
    y_ += TextHeight(text);
  } else {
    x_ += TextWidth(text);
  }
}

void QtPrinterDevice::DrawLine(int x1, int y1, int x2, int y2) {
  if (Ink()) {
    painter_->setPen(QPen(Qt::black, ToDevice(lineWidth_)));
    painter_->drawLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
  }
  x_ = x2;
  y_ = y2;
}

void QtPrinterDevice::DrawBox(int x1, int y1, int x2, int y2, bool filled) {
  if (Ink()) {
    QRectF r(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
    if (filled) {
      painter_->fillRect(r.normalized(), Qt::black);
    } else {
      painter_->setPen(QPen(Qt::black, ToDevice(lineWidth_)));
      painter_->setBrush(Qt::NoBrush);
      painter_->drawRect(r.normalized());
    }
  }
  x_ = x2;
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
  if (painter_ && painter_->isActive()) pendingNewPage_ = true;
  x_ = 0;
  y_ = 0;
}

bool QtPrinterDevice::EndDoc() {
  pendingNewPage_ = false;
  bool ok = Begin();
  if (ok) ok = painter_->end();
  if (!ok && error_.empty()) error_ = "The document could not be printed.";
  painter_.reset();
  x_ = 0;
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
  x_ = 0;
  y_ = 0;
}

}  // namespace platform
