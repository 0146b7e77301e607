/*
 * Builds the start screen and decides how the program goes on from it. The constructor creates the
 * controls at their designed places in twips, then LayOut centres them and settles whether the
 * password row shows, so the settings must be loaded before the form is built. Both buttons end in
 * Leave, which takes the form down and calls onRun_; a failed password check ends the event loop
 * instead. Once left_ is set, further clicks do nothing.
 */
#include "frame/opening_screen_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "frame/frame_state.h"
#include "frame/password.h"
#include "frame/screen_text_qt.h"
#include "frame/startup.h"

namespace frame {

namespace {

QFont ArialFont(double points, bool bold = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont SansSerifFont(double points, bool bold) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Adding half a pixel rounds to the nearest: 5412 twips give 5419 / 15 = 361 pixels. A pixel count
// turned into twips and back comes out unchanged, so LayOut can place controls again without
// drift.
int ToPixels(int twips) { return (twips + OpeningScreen::kTwipsPerPixel / 2) / OpeningScreen::kTwipsPerPixel; }
int ToTwips(int pixels) { return pixels * OpeningScreen::kTwipsPerPixel; }

}  // namespace

OpeningScreen::OpeningScreen(FrameState& st, std::function<void()> onRun, QSize screenSize)
    : QDialog(nullptr), st_(st), onRun_(std::move(onRun)) {
  setObjectName(QStringLiteral("op_scrn"));
  setWindowTitle(QStringLiteral("KEVRA"));
  setModal(false);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 0, 0));
  setPalette(pal);
  setFont(ArialFont(18, true));

  static const char* const kTexts[4] = {
      "The office program of the counselling practice",  // the maker line
      "KEVRA",                                                            // the product's name
      "For Linux",
      "Calendar, statements, claims and deposits",  // the notice line
  };
  static const double kPoints[4] = {12.75, 48, 24, 12.75};
  for (int i = 0; i < 4; ++i) {
    QLabel* l = new QLabel(QString::fromLatin1(kTexts[i]), this);
    l->setObjectName(QStringLiteral("Label3_%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(i == 0 || i == 3);
    l->setAutoFillBackground(true);
    QPalette lp = l->palette();
    lp.setColor(QPalette::Window, QColor(192, 192, 192));
    lp.setColor(QPalette::WindowText, QColor(0, 0, 192));
    l->setPalette(lp);
    l->setFont(ArialFont(kPoints[i]));
    label3_[i] = l;
  }
  // From top to bottom the labels stand in the order 1, 2, 3, 0. Each starts 12 twips above the
  // end of the one before (480 + 2532 = 3012 against 3000), so no dark red shows between them.
  Place(label3_[1], 1920, 480, 5412, 2532);
  Place(label3_[2], 1920, 3000, 5412, 852);
  Place(label3_[3], 1920, 3840, 5412, 492);
  Place(label3_[0], 1920, 4320, 5412, 612);

  passwordLab_ = new QLabel(QStringLiteral("Type password:"), this);
  passwordLab_->setObjectName(QStringLiteral("Passwordlab"));
  passwordLab_->setFont(ArialFont(13.5));
  // Light text on the form's dark red: the toolkit's black would be nearly unreadable there.
  QPalette pp = passwordLab_->palette();
  pp.setColor(QPalette::WindowText, QColor(255, 255, 255));
  passwordLab_->setPalette(pp);
  Place(passwordLab_, 1920, 5280, 2052, 432);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("password"));
  password_->setFont(ArialFont(13.5));
  password_->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }"));
  Place(password_, 3960, 5280, 3372, 432);
  // The box keeps the typed characters (Shift, Backspace and the keypad act as usual); an
  // entry longer than any password presses Run.
  password_->setEchoMode(QLineEdit::Password);
  // textEdited reports the user's typing and not setText. Blanks at the ends do not count, so an
  // entry presses Run at its eleventh character after trimming.
  connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (PasswordEntryOverLong(FromQString(text))) RunClicked();
  });

  command1_ = new QPushButton(QStringLiteral("Run KEVRA Program"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setFont(SansSerifFont(9.75, true));
  command1_->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 0, 0); }"));
  command1_->setDefault(true);
  command1_->setAutoDefault(true);
  Place(command1_, 1920, 6000, 2415, 495);
  command2_ = new QPushButton(QStringLiteral("Run Automatic Demo"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  command2_->setFont(SansSerifFont(9.75, false));
  command2_->setAutoDefault(true);
  Place(command2_, 4920, 6000, 2415, 495);
  command1_->installEventFilter(this);
  command2_->installEventFilter(this);
  connect(command1_, &QPushButton::clicked, this, [this] { RunClicked(); });
  connect(command2_, &QPushButton::clicked, this, [this] { RunDemoClicked(); });

  LayOut(screenSize);
}

void OpeningScreen::Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void OpeningScreen::LayOut(QSize screenSize) {
  // A default QSize is invalid and asks for the primary screen; 800 by 600 serves when there is
  // none.
  if (!screenSize.isValid()) {
    QScreen* screen = QGuiApplication::primaryScreen();
    screenSize = screen ? screen->geometry().size() : QSize(800, 600);
  }
  // The form covers the screen; its place stays as designed.
  setGeometry(ToPixels(60), ToPixels(345), screenSize.width(), screenSize.height());
  const int screenWidth = ToTwips(screenSize.width());
  auto left = [](QWidget* w) { return ToTwips(w->x()); };
  auto width = [](QWidget* w) { return ToTwips(w->width()); };
  // The labels move first, because the controls below take their left edges from them. On a screen
  // 800 pixels wide a label of 361 pixels lands at x = 220.
  for (QLabel* l : label3_) {
    int w = width(l);
    Place(l, screenWidth / 2 - w / 2, ToTwips(l->y()), w, ToTwips(l->height()));
  }
  Place(command1_, left(label3_[2]), ToTwips(command1_->y()), width(command1_), ToTwips(command1_->height()));
  // The right edges of button and label meet: 220 + 361 - 161 gives x = 420 on the same screen.
  Place(command2_, left(label3_[0]) + width(label3_[0]) - width(command2_), ToTwips(command2_->y()), width(command2_),
        ToTwips(command2_->height()));

  // The password row lines up under the notice line. It shows only when the password feature
  // is on and a password is stored, so a level without a password never locks anyone out.
  Place(passwordLab_, left(label3_[3]), ToTwips(passwordLab_->y()), width(passwordLab_),
        ToTwips(passwordLab_->height()));
  Place(password_, left(passwordLab_) + width(passwordLab_), ToTwips(password_->y()), width(password_),
        ToTwips(password_->height()));
  // With the row gone the buttons move up into its place, from y = 400 to y = 352.
  if (!PasswordRowShown(st_)) {
    passwordLab_->hide();
    password_->hide();
    command1_->move(command1_->x(), passwordLab_->y());
    command2_->move(command2_->x(), passwordLab_->y());
  }
}

// Bold type follows the focus between the two buttons. The event is passed on, so the button still
// handles its focus as usual.
bool OpeningScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == command1_ || watched == command2_)) {
    QFont f1 = command1_->font(), f2 = command2_->font();
    f1.setBold(watched == command1_);
    f2.setBold(watched == command2_);
    command1_->setFont(f1);
    command2_->setFont(f2);
  }
  return QDialog::eventFilter(watched, event);
}

void OpeningScreen::RunClicked() {
  if (left_) return;
  // isHidden tells whether LayOut took the row out; isVisible would also be false while the form
  // itself is not shown.
  if (!password_->isHidden()) {
    st_.settings.PasswordKeys = FromQString(password_->text());
    if (!RunStartupPasswordCheck(st_)) {
      // This path does not call onRun_, so no main window follows a wrong password.
      left_ = true;
      hide();
      QCoreApplication::exit(1);
      return;
    }
  }
  Leave();
}

void OpeningScreen::RunDemoClicked() {
  if (left_) return;
  StartDemonstration(st_);
  Leave();
}

// left_ is set before the callback runs, so a click handled meanwhile cannot call onRun_ a second
// time.
void OpeningScreen::Leave() {
  left_ = true;
  hide();
  if (onRun_) onRun_();
}

}  // namespace frame
