// A mouse click on one of the calendar window's appointment boxes, as the user gives it: the
// box takes the focus, then gets the press and the release.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include "main_window/calendar_window_form.h"

namespace testing_support {

// The left button pressed on the box, which takes the focus first as a real click gives it.
inline void PressBox(main_window::CalendarWindow& w, int box) {
  QLineEdit* b = w.Box(box);
  b->setFocus(Qt::MouseFocusReason);
  const QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(b, &press);
}

inline void ClickBox(main_window::CalendarWindow& w, int box) {
  PressBox(w, box);
  QLineEdit* b = w.Box(box);
  const QPointF at(4, 4);
  QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(b, &release);
}

}  // namespace testing_support
