// The calendar window as the logic sees it: the boxes, labels, frame and colours of the week
// (CalendarView, in the designed window's twips), the waits and pictures the key reader asks
// for, and the prompt lines of its screen.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "frame/colour_scheme.h"
#include "frame/colour_scheme_qt.h"
#include "frame/demo_script.h"
#include "frame/frame_state.h"
#include "frame/modal_stack_qt.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_window_form.h"
#include "platform/wait_qt.h"

namespace main_window {

using frame::FromQString;
using frame::ToQString;

void CalendarWindow::SetBoxText(int box, const std::string& text) {
  if (QLineEdit* b = Box(box)) b->setText(ToQString(text));
}
std::string CalendarWindow::BoxText(int box) const {
  QLineEdit* b = Box(box);
  return b ? FromQString(b->text()) : std::string();
}
void CalendarWindow::SetBoxColours(int box, uint32_t text, uint32_t back) {
  QLineEdit* b = Box(box);
  if (!b) return;
  const QColor textColour = frame::ToQColor(text), backColour = frame::ToQColor(back);
  QPalette p = b->palette();
  // Most boxes keep their colours from one week to the next; the palette is then left alone.
  if (p.color(QPalette::Text) == textColour && p.color(QPalette::Base) == backColour &&
      p.color(QPalette::Window) == backColour)
    return;
  p.setColor(QPalette::Text, textColour);
  p.setColor(QPalette::Base, backColour);
  p.setColor(QPalette::Window, backColour);
  b->setPalette(p);
}
int CalendarWindow::BoxTop(int box) const { return Box(box) ? Tw(Box(box)->y()) : 0; }
void CalendarWindow::SetBoxTop(int box, int top) {
  if (QLineEdit* b = Box(box)) b->move(b->x(), Px(top));
}
int CalendarWindow::BoxLeft(int box) const { return Box(box) ? Tw(Box(box)->x()) : 0; }
int CalendarWindow::BoxWidth(int box) const { return Box(box) ? Tw(Box(box)->width()) : 0; }
int CalendarWindow::BoxHeight(int box) const { return Box(box) ? Tw(Box(box)->height()) : 0; }
void CalendarWindow::SetBoxColumn(int box, int left, int width) {
  if (QLineEdit* b = Box(box)) b->setGeometry(Px(left), b->y(), std::max(1, Px(width)), b->height());
}
void CalendarWindow::SetBoxVisible(int box, bool visible) {
  if (QLineEdit* b = Box(box)) b->setVisible(visible);
}
void CalendarWindow::SetTimeLabel(int row, const std::string& caption) {
  if (row >= 0 && row < kRows) timelabel_[row]->setText(ToQString(caption));
}
int CalendarWindow::TimeLabelTop(int row) const {
  return row >= 0 && row < kRows ? Tw(timelabel_[row]->y()) : 0;
}
int CalendarWindow::TimeLabelWidth(int row) const {
  return row >= 0 && row < kRows ? Tw(timelabel_[row]->width()) : 0;
}
void CalendarWindow::SetWeekCaption(const std::string& caption) { label_[2]->setText(ToQString(caption)); }
void CalendarWindow::SetWeekdayCaption(int column0, const std::string& caption) {
  if (column0 >= 0 && column0 < kColumns) weekday_[column0]->setText(ToQString(caption));
}
void CalendarWindow::SetWeekdayColumn(int column0, int left, int width) {
  if (column0 < 0 || column0 >= kColumns) return;
  QLabel* w = weekday_[column0];
  w->setGeometry(Px(left), w->y(), std::max(1, Px(width)), w->height());
}
int CalendarWindow::ScaleWidth() const { return Tw(centralWidget() ? centralWidget()->width() : width()); }
void CalendarWindow::LayOutFrame(int rightStripLeft) {
  const int inner = ScaleWidth();
  // The bands across the window follow its width; the band right of Sunday and the grid's
  // backdrop follow the day columns.
  for (int i : {1, 2, 4, 5, 8, 9}) {
    QLabel* l = label_[i];
    l->setGeometry(i == 8 ? l->x() : 0, l->y(), std::max(1, Px(inner) - (i == 8 ? l->x() : 0)), l->height());
  }
  label_[7]->move(Px(rightStripLeft), label_[7]->y());
  label_[8]->resize(std::max(1, Px(rightStripLeft) - label_[8]->x()), label_[8]->height());
  label_[10]->resize(std::max(1, Px(rightStripLeft) - label_[10]->x()), label_[10]->height());
  for (QLabel* l : dilabel_) l->resize(std::max(1, Px(rightStripLeft) - l->x()), l->height());
}
void CalendarWindow::PaintColours(const frame::CalendarColours& c) {
  auto paint = [](QWidget* w, uint32_t back, uint32_t text) {
    const QColor backColour = frame::ToQColor(back), textColour = frame::ToQColor(text);
    QPalette p = w->palette();
    // The start applies the scheme several times over: a part that has these colours set
    // already would get the same palette again, which costs a pass over its children.
    const auto alreadySet = [&p](QPalette::ColorRole role, const QColor& colour) {
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (!p.isBrushSet(g, role) || p.color(g, role) != colour) return false;
      return true;
    };
    if (w->autoFillBackground() && alreadySet(QPalette::Window, backColour) &&
        alreadySet(QPalette::WindowText, textColour))
      return;
    p.setColor(QPalette::Window, backColour);
    p.setColor(QPalette::WindowText, textColour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  if (c.paintFixedParts) {
    for (int i = 1; i <= 8; ++i) paint(label_[i], i == 6 ? c.label6Back : c.labelBack, c.labelText);
    for (QLabel* l : dilabel_) paint(l, c.promptBack, c.promptText);
    for (QLabel* l : timelabel_) paint(l, c.timeBack, c.timeText);
    paint(centralWidget(), c.windowBack, c.labelText);
  }
  for (int k = c.firstHeading; k <= c.lastHeading && k <= kColumns; ++k)
    if (k >= 1) paint(weekday_[k - 1], c.headingBack, c.headingText);
}
void CalendarWindow::SetAlertsVisible(bool visible) {
  alerts_->setVisible(visible);
  if (visible) alerts_->raise();
}
void CalendarWindow::ClearAlertLines() {
  alertHtml_.clear();
  alertLines_->clear();
}
void CalendarWindow::AddAlertLine(const std::string& text, bool due) {
  alertHtml_ += QStringLiteral("<div style=\"white-space:pre; color:%1\">%2</div>")
                    .arg(due ? QStringLiteral("#ff0000") : QStringLiteral("#0000ff"), ToQString(text).toHtmlEscaped());
  alertLines_->setText(alertHtml_);
  alertLines_->adjustSize();
}
void CalendarWindow::SelectBox(int box) {
  if (box < 0 || box >= kBoxCount) return;
  xlabel_->hide();
  BoxGotFocus(box);
}
void CalendarWindow::ShowWindow() {
  if (!isVisible()) show();
}
void CalendarWindow::HideWindow() {
  if (isVisible()) hide();
}

void CalendarWindow::SetComboVisible(bool visible) { cbo_->setVisible(visible); }

bool CalendarWindow::SaveWindowPicture(const std::string& path, int& widthTwips, int& heightTwips) {
  // The window's client area as it is painted now, boxes hidden for the print included.
  QWidget* area = centralWidget() != nullptr ? centralWidget() : this;
  const QPixmap picture = area->grab();
  if (picture.isNull()) return false;
  widthTwips = Tw(area->width());
  heightTwips = Tw(area->height());
  return picture.save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

void CalendarWindow::WaitFor(const std::function<bool()>& ready) {
  if (!platform::WaitUntil(ready)) frame_.input.RequestEnd();
}
void CalendarWindow::YieldOnce() { platform::Yield(); }
bool CalendarWindow::DeleteClientVisible() const { return deleteClient_->isVisible(); }
bool CalendarWindow::CodeFieldVisible() const { return text2_->isVisible(); }
std::string CalendarWindow::CodeFieldText() const { return FromQString(text2_->text()); }

void CalendarWindow::ShowMenuPicture(int n, bool show) {
  // A picture never shown has nothing to hide.
  if (!show && (n < 2 || n > 7 || menuPictures_[static_cast<size_t>(n)] == nullptr)) return;
  if (QListWidget* list = MenuPicture(n)) {
    list->setVisible(show);
    if (show) list->raise();
  }
}

void CalendarWindow::FinishDemonstration() { frame::EndDemonstration(frame_); }

bool CalendarWindow::PickColour(uint32_t& colour) { return frame::QtColourPicker(this)(colour); }

bool CalendarWindow::ShowLongText(const std::string& title, const std::string& text) {
  QDialog box(this);
  box.setWindowTitle(ToQString(title));
  auto* layout = new QVBoxLayout(&box);
  auto* view = new QPlainTextEdit(&box);
  view->setObjectName(QStringLiteral("foundText"));
  view->setReadOnly(true);
  view->setFont(QFont(QStringLiteral("Courier New"), 10));
  view->setPlainText(ToQString(base::Replace(text, "\r\n", "\n")));
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.resize(Px(6000), Px(4000));
  frame::ShowOnTop(&box);
  // The box waits in the program's one wait, so the quit flag still ends it.
  platform::WaitUntil([&box] { return !box.isVisible(); });
  return true;
}

void CalendarScreen::SetPrompt(int line, const std::string& text) {
  inner_->SetPrompt(line, text);
  // The logic doubles "&" for captions that read it as a mnemonic; the prompt lines print
  // text as it stands, so they show one.
  if (line >= 0 && line < 4 && window_) window_->PromptLine(line)->setText(ToQString(base::Replace(text, "&&", "&")));
}

std::string CalendarScreen::Prompt(int line) const { return inner_->Prompt(line); }

}  // namespace main_window
