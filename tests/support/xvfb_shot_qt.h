// Screenshots taken from a real X server (the tests of this kind run under xvfb-run with the xcb
// platform). Unlike QWidget::grab, which paints the widget into a pixmap by itself, these pixels
// come back from the display, so they show that the window was mapped and drawn there.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>

namespace testing_support {

// Where the pictures go, for a person to look at: $KEVRA_SCREENSHOT_DIR, else the temporary folder.
inline QString ScreenshotPath(const std::string& name) {
  const char* dir = std::getenv("KEVRA_SCREENSHOT_DIR");
  QString folder = dir && *dir ? QString::fromLocal8Bit(dir) : QStringLiteral("/tmp");
  return folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
}

// True when the tests really run on an X display (not the offscreen platform).
inline bool OnXDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Shows the window, lets the display expose and paint it, reads its rectangle back from the
// screen and saves it as <name>.png. An empty image when the window never became exposed.
inline QImage ScreenshotFromDisplay(QWidget& window, const std::string& name) {
  window.show();
  window.raise();
  window.activateWindow();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 5000 && !(window.windowHandle() && window.windowHandle()->isExposed())) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  if (!window.windowHandle() || !window.windowHandle()->isExposed()) return {};
  // A few more rounds, so the paint that follows the expose reaches the server.
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  const QRect area = window.geometry();
  QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  shot.save(ScreenshotPath(name));
  return shot;
}

// How many colours a picture uses: a blank or unpainted window has one or two.
inline int DistinctColours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

// The share of pixels two pictures of one size have in common (0 when the sizes differ).
inline double SharedPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  long same = 0;
  long all = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c, ++all) same += x.pixel(c, r) == y.pixel(c, r);
  return all ? static_cast<double>(same) / static_cast<double>(all) : 0.0;
}

}  // namespace testing_support
