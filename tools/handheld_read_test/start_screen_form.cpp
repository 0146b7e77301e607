/*
 * Builds the start screen and turns key presses, clicks and closing into one pending request. The
 * constructor lays out the widgets and puts an event filter on the password box and both buttons.
 * Typed keys go through the filter to PasswordKeyTyped, which works on the shared ReadTest, and
 * the box is then redrawn as asterisks. Handlers only set request_, and the program's loop
 * collects it with TakeRequest, so no check or dialog runs inside a Qt event.
 */
#include "start_screen_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "frame/screen_text_qt.h"
#include "read_test_state.h"
#include "start_screen.h"

namespace handheld_read_test {

namespace {

constexpr double kTwip = 1.0 / 15.0;  // pixels per twip at 96 dpi

// The cast drops the fraction: 5412 twips give 360.8 and so 360 pixels.
int Px(int twips) { return static_cast<int>(twips * kTwip); }

QLabel* TitleLabel(QWidget* parent, const QString& text, int top, int height, double points) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(points);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192); color: rgb(0, 0, 192);"));
  l->setGeometry(0, Px(top), Px(5412), Px(height));
  return l;
}

}  // namespace

// The screen keeps a reference to `t`, which must outlive it. passwordRowShown is read here alone,
// so it has to be settled before the screen is built; a later change does not move the buttons.
StartScreen::StartScreen(ReadTest& t, QWidget* parent) : QWidget(parent), t_(t) {
  setObjectName(QStringLiteral("op_scrn"));
  setWindowTitle(QStringLiteral("Palm Hotsync test"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 0, 0));
  setPalette(pal);
  QScreen* scr = QGuiApplication::primaryScreen();
  // With no primary screen the layout falls back to 1024 by 768, so the centring below still has a
  // width to work from.
  const QRect area = scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
  resize(area.size());

  // The labels are centred across the screen; the buttons line up with their edges.
  QLabel* labels[4] = {
      TitleLabel(this, QStringLiteral("Handheld desktop link test"), 4320, 612, 12.6),
      TitleLabel(this, QStringLiteral("Kevra"), 480, 2532, 48),
      TitleLabel(this, QStringLiteral("Palm Hotsync test"), 3000, 852, 24),
      TitleLabel(this, QStringLiteral("Address book and datebook read"), 3840, 492, 12.6),
  };
  // TitleLabel gives the same width to each label, so the first one's serves for all: on a 1024
  // pixel screen 512 - 180 puts the left edge at 332.
  const int left = width() / 2 - labels[0]->width() / 2;
  for (QLabel* l : labels) l->move(left, l->y());

  QFont row(QStringLiteral("Arial"));
  row.setPointSizeF(13.8);
  passwordLab_ = new QLabel(QStringLiteral("Type password:"), this);
  passwordLab_->setFont(row);
  passwordLab_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
  passwordLab_->setGeometry(left, Px(5280), Px(2052), Px(432));
  password_ = new QLineEdit(this);
  password_->setFont(row);
  password_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192); color: rgb(0, 0, 0);"));
  password_->setGeometry(left + passwordLab_->width(), Px(5280), Px(3372), Px(432));
  // The filter sees each key before the line edit does, which is what keeps the typed characters
  // out of the box.
  password_->installEventFilter(this);

  QFont small(QStringLiteral("MS Sans Serif"));
  small.setPointSizeF(7.8);
  command1_ = new QPushButton(QStringLiteral("Click here "), this);
  command1_->setFont(small);
  command1_->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); color: rgb(0, 0, 0);"));
  command1_->setDefault(true);
  command2_ = new QPushButton(QString(), this);
  command2_->setFont(small);
  // Without the password row the buttons move up into its place, 5280 twips down instead of 6000.
  const int top = t.passwordRowShown ? Px(6000) : Px(5280);
  command1_->setGeometry(left, top, Px(2415), Px(495));
  // One button width back from the labels' right edge, so both right edges meet.
  command2_->setGeometry(left + labels[0]->width() - Px(2415), top, Px(2415), Px(495));
  passwordLab_->setVisible(t.passwordRowShown);
  password_->setVisible(t.passwordRowShown);
  command1_->installEventFilter(this);
  command2_->installEventFilter(this);
  Bold(command1_);

  connect(command1_, &QPushButton::clicked, this, [this] { request_ = StartRequest::kClickHere; });
  connect(command2_, &QPushButton::clicked, this, [this] {
    // Only this button sets DemoMode; closing the window asks for the same end but leaves it
    // alone.
    t_.DemoMode = 1;
    request_ = StartRequest::kEnd;
  });
}

// Reading clears the request, so each one is carried out once. There is a single slot: a newer
// request replaces one not yet taken.
StartRequest StartScreen::TakeRequest() {
  const StartRequest r = request_;
  request_ = StartRequest::kNone;
  return r;
}

void StartScreen::Bold(QPushButton* on) {
  for (QPushButton* b : {command1_, command2_}) {
    QFont f = b->font();
    f.setBold(b == on);
    b->setFont(f);
  }
}

bool StartScreen::eventFilter(QObject* watched, QEvent* event) {
  // The bold caption follows the focus. The event is not consumed and still reaches the button.
  if (event->type() == QEvent::FocusIn && (watched == command1_ || watched == command2_))
    Bold(static_cast<QPushButton*>(watched));
  if (watched == password_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      request_ = StartRequest::kClickHere;
      return true;
    }
    const bool backspace = key->key() == Qt::Key_Backspace;
    const QString text = key->text();
    // Backspace is known by its key code because its text is not printable. Keys with no printable
    // text, such as the arrows, pass on to the line edit.
    const bool character = !text.isEmpty() && text.at(0).isPrint();
    if (!backspace && !character) return QWidget::eventFilter(watched, event);
    if (PasswordKeyTyped(t_, character ? frame::FromQString(text) : std::string(), backspace))
      request_ = StartRequest::kClickHere;
    // The box is rebuilt from the stored password and never read back: three stored characters
    // show as "***".
    password_->setText(QString(static_cast<int>(t_.TypedPassword.size()), QLatin1Char('*')));
    // Consuming the key stops the line edit from adding the real character after the asterisks.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void StartScreen::closeEvent(QCloseEvent* event) {
  request_ = StartRequest::kEnd;
  event->accept();
}

}  // namespace handheld_read_test
