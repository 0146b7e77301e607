// The floor of the printing benchmarks: a bare Qt PDF writer drawing the texts a run recorded
// at their places, a page per page, with nothing of the program's print engine in between.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <string>

#include "bench_support.h"
#include "frame/screen_text_qt.h"
#include "platform/recording_printer.h"

namespace bench {

// Seconds taken to write `pdf`; -1 when the PDF could not be begun.
inline double BarePdf(const platform::RecordingPrinter& rec, const std::string& pdf) {
  const auto t0 = Clock::now();
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&printer)) return -1;
    const double scale = printer.resolution() / 1440.0;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(12);
    painter.setFont(font);
    QFontMetricsF fm(font, &printer);
    bool ink = false;
    for (const auto& c : rec.calls) {
      if (c.op == "font") {
        font.setFamily(frame::ToQString(c.text));
        painter.setFont(font);
        fm = QFontMetricsF(font, &printer);
      } else if (c.op == "text" && !c.text.empty()) {
        if (font.pointSizeF() != c.size || font.bold() != c.bold || font.italic() != c.italic) {
          font.setPointSizeF(c.size);
          font.setBold(c.bold);
          font.setItalic(c.italic);
          painter.setFont(font);
          fm = QFontMetricsF(font, &printer);
        }
        painter.drawText(QPointF(c.x * scale, c.y * scale + fm.ascent()), frame::ToQString(c.text));
        ink = true;
      } else if ((c.op == "newpage" || c.op == "enddoc") && ink) {
        printer.newPage();
        ink = false;
      }
    }
    painter.end();
  }
  return Seconds(Clock::now() - t0);
}

}  // namespace bench
