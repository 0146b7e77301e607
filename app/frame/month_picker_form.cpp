/*
 * Shows a month as clickable day labels and holds the caller until the choice is over. Show copies
 * view_ into the widgets, so it has to follow each change the picker's logic makes there.
 * RunUntilDone loads and shows the form, then waits while the event handlers report back through
 * st_.monthPick.done. The result stays in the state, which outlives the form.
 */
#include "frame/month_picker_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "frame/modal_stack_qt.h"
#include "frame/frame_state.h"
#include "frame/colour_scheme_qt.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"

namespace frame {

namespace {
constexpr int kTwipsPerPixel = 15;
// Integer division drops any remainder; the sizes passed here are multiples of 15, so 255 twips
// give exactly 17 pixels.
int Px(int twips) { return twips / kTwipsPerPixel; }
}  // namespace

MonthPickerForm::MonthPickerForm(FrameState& st, QWidget* parent) : QDialog(parent), st_(st) {
  setObjectName(QStringLiteral("monthx"));
  setWindowTitle(QStringLiteral("Click a date"));
  setFixedSize(Px(1725), Px(2430));
  dateId_ = new QPushButton(QStringLiteral("Jan, 2004"), this);
  dateId_->setObjectName(QStringLiteral("DateID"));
  dateId_->setGeometry(0, 0, Px(1725), Px(330));
  const int top = Px(330);
  const int size = Px(255);
  for (int i = 0; i < 49; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("days%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->installEventFilter(this);
    if (i < 42) {
      // Cells 0 to 41 fill six rows of seven below the headings: cell 8 is column 1, row 1, so x =
      // 17 and y = 22 + 17 + 17 = 56.
      l->setGeometry((i % 7) * size, top + size + (i / 7) * size, size, size);
    } else {
      // Headings 48 down to 42 stand left to right above the columns.
      static const char* const kHeads = "MTWTFSS";
      int column = 48 - i;
      l->setGeometry(column * size, top, size, size);
      l->setText(QString(QLatin1Char(kHeads[column])));
      l->setStyleSheet(QStringLiteral("color: white; background-color: %1;").arg(ToQColor(0x00FF0000).name()));
    }
    cells_[static_cast<size_t>(i)] = l;
  }
  const int bottom = top + 7 * size + Px(60);
  prev_ = new QPushButton(QStringLiteral("Prev"), this);
  prev_->setObjectName(QStringLiteral("Command2"));
  prev_->setGeometry(0, bottom, Px(600), Px(330));
  next_ = new QPushButton(QStringLiteral("Next"), this);
  next_->setObjectName(QStringLiteral("Command1"));
  next_->setGeometry(Px(1725 - 600), bottom, Px(600), Px(330));
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(Px(600), bottom, Px(525), Px(330));
  connect(next_, &QPushButton::clicked, this, [this] {
    MonthPickerNext(st_, view_);
    Show();
  });
  connect(prev_, &QPushButton::clicked, this, [this] {
    MonthPickerPrev(st_, view_);
    Show();
  });
}

void MonthPickerForm::Show() {
  dateId_->setText(ToQString(view_.caption));
  for (int i = 0; i < 42; ++i) {
    QLabel* l = cells_[static_cast<size_t>(i)];
    l->setText(ToQString(view_.cells[static_cast<size_t>(i)]));
    l->setStyleSheet(QStringLiteral("background-color: %1;").arg(ToQColor(view_.cellColours[static_cast<size_t>(i)]).name()));
  }
}

void MonthPickerForm::Start() {
  OpenMonthPicker(st_, view_);
  Show();
}

void MonthPickerForm::RunUntilDone() {
  Start();
  ShowOnTop(this);
  const std::pair<int32_t, int32_t> click = st_.links.session->LastClaimClick();
  // Raised only after ShowOnTop, so focus events that arrive during that call neither clear nor
  // end the pick.
  waiting_ = true;
  // Sleeps until a day is picked, the picker is closed or left, or a click on the claim form
  // moves on; the program quitting ends it as closing does.
  const bool picked = platform::WaitUntil([this, click] {
    if (st_.links.session->LastClaimClick() != click) st_.monthPick.done = 1;
    return st_.monthPick.done == 1;
  });
  // A wait cut short leaves done unset; with this line callers find 1 on every return.
  if (!picked) st_.monthPick.done = 1;
  waiting_ = false;
  hide();
}

// Labels have no click signal, so the form watches their presses itself. The index goes on
// unchanged, headings 42 to 48 included.
bool MonthPickerForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 49; ++i)
      if (watched == cells_[static_cast<size_t>(i)]) {
        MonthPickerClick(st_, view_, i);
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

bool MonthPickerForm::event(QEvent* e) {
  if (waiting_) {
    // Focus arriving after a pick (activation can come late) must not undo the pick.
    if (e->type() == QEvent::WindowActivate && st_.monthPick.done != 1) {
      MonthPickResult& r = st_.monthPick;
      r.day = r.month = r.year = r.done = 0;
    } else if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Close) {
      st_.monthPick.done = 1;
    }
  }
  return QDialog::event(e);
}

// QDialog calls this for Escape and for closing a visible form. Hiding is left to RunUntilDone,
// once its wait has seen done.
void MonthPickerForm::reject() { st_.monthPick.done = 1; }

void RunMonthPicker(FrameState& st) {
  MonthPickerForm form(st);
  form.RunUntilDone();
}

}  // namespace frame
