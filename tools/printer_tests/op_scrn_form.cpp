/*
 * Lays out the splash window: four grey labels on dark red and one button, at positions given in
 * twips. The widgets are children of the window, which deletes them with itself. Nothing here
 * knows about the printing; the caller supplies only the task line.
 */
#include "op_scrn_form.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace printer_tests {

namespace {

// Whole division drops the remainder: 312 twips become 20 pixels.
int Px(int twips) { return twips / 15; }  // twips to pixels at 96 dpi

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w, int h, double points) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(Px(x), Px(y), Px(w), Px(h));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // QFont takes whole points here, so adding 0.5 rounds to the nearest: 39.6 becomes 40 and 13.8
  // becomes 14.
  label->setFont(QFont(QStringLiteral("Arial"), static_cast<int>(points + 0.5)));
  // Without this the label would not paint its grey, and the window's dark red would show through.
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 192));
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  label->setPalette(p);
  return label;
}

}  // namespace

OpScrn::OpScrn(const QString& task, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("op_scrn"));
  setWindowTitle(QStringLiteral("Kevra Print Test"));
  setGeometry(Px(48), Px(312), Px(9528), Px(6696));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(128, 0, 0));
  setPalette(p);
  Label(this, QStringLiteral("Kevra Print Test"), 1935, 840, 5400, 2535, 39.6)->setObjectName(QStringLiteral("Label3_1"));
  Label(this, QStringLiteral("For Windows"), 1920, 3360, 5415, 855, 24);
  Label(this, task, 1920, 4200, 5415, 495, 13.8);
  Label(this, QStringLiteral("The printer's pages follow."), 1920, 4680, 5415, 615, 13.8);
  auto* button = new QPushButton(QStringLiteral("Click Here to Continue"), this);
  button->setObjectName(QStringLiteral("Command1"));
  button->setGeometry(Px(3480), Px(5760), Px(2415), Px(495));
  QFont f(QStringLiteral("MS Sans Serif"), 8);
  f.setBold(true);
  button->setFont(f);
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace printer_tests
