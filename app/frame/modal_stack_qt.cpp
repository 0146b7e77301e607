#include "frame/modal_stack_qt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace frame {

QWidget* TopModalWindow() { return QApplication::activeModalWidget(); }

void ReturnFocusToTop() {
  static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
  if (!canRaise) return;
  QWidget* top = QApplication::activeModalWidget();
  if (!top) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == QLatin1String("calendar")) top = w;
  }
  if (top && top->isVisible()) {
    top->raise();
    top->activateWindow();
  }
}

void ShowOnTop(QWidget* window, bool maximised) {
  if (!window) return;
  if (!window->isVisible()) {
    // Modality is taken when the window is shown; the newest modal window is the one the
    // window system's input reaches.
    if (window->windowModality() != Qt::ApplicationModal) window->setWindowModality(Qt::ApplicationModal);
    if (maximised) window->showMaximized();
    else window->show();
  }
  // Off screen there is nothing to stack, and raising there can make the platform send
  // activation events that tests do not expect.
  static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
  if (canRaise) {
    window->raise();
    window->activateWindow();
  }
}

}  // namespace frame
