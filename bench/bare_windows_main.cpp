// The floor of the start-up benchmark: a bare Qt program that draws what kevrac draws at a
// start, in the same sizes, colours and fonts: an opening screen over the whole screen and
// then a main window with a menu bar and 119 boxes over the available screen, and quits once
// the main window has been painted. `--filled N` writes an appointment into the first N boxes
// (every third box without it), so that the floor draws as many as kevrac shows.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

QFont Font(const char* family, double points, bool bold) {
  QFont f{QString::fromLatin1(family)};
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QColor Bgr(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A background of its own, as kevrac's windows paint them.
void Colour(QWidget* w, unsigned back, unsigned text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Bgr(back));
  p.setColor(QPalette::Base, Bgr(back));
  p.setColor(QPalette::WindowText, Bgr(text));
  p.setColor(QPalette::Text, Bgr(text));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The opening screen as kevrac draws it: a dialog over the whole screen in its own colour,
// the four texts on grey bands across its middle, the two buttons (one with a style sheet)
// and the password box with its style sheet, hidden as in a practice without a password.
class Opening : public QDialog {
 public:
  Opening() {
    setFont(Font("Arial", 18, true));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 0, 0));
    setPalette(pal);
    QSize screen(800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    setGeometry(4, 23, screen.width(), screen.height());
    const double points[] = {12.75, 48, 24, 12.75};
    const char* texts[] = {"The office program of the counselling practice", "KEVRA", "For Windows",
                           "Calendar, statements, claims and deposits"};
    const int tops[] = {288, 32, 200, 256}, heights[] = {41, 169, 57, 33};
    const int width = 361, left = screen.width() / 2 - width / 2;
    for (int i = 0; i < 4; ++i) {
      auto* l = new QLabel(texts[i], this);
      l->setAlignment(Qt::AlignCenter);
      l->setWordWrap(i == 0 || i == 3);
      l->setAutoFillBackground(true);
      QPalette lp = l->palette();
      lp.setColor(QPalette::Window, QColor(192, 192, 192));
      lp.setColor(QPalette::WindowText, QColor(0, 0, 192));
      l->setPalette(lp);
      l->setFont(Font("Arial", points[i], false));
      l->setGeometry(left, tops[i], width, heights[i]);
    }
    auto* passwordLabel = new QLabel("Type password:", this);
    passwordLabel->setFont(Font("Arial", 13.5, false));
    auto* password = new QLineEdit(this);
    password->setFont(Font("Arial", 13.5, false));
    password->setStyleSheet("QLineEdit { background: rgb(255, 255, 192); }");
    password->setEchoMode(QLineEdit::Password);
    passwordLabel->hide();
    password->hide();
    auto* run = new QPushButton("Run KEVRA Program", this);
    run->setFont(Font("MS Sans Serif", 9.75, true));
    run->setStyleSheet("QPushButton { background: rgb(255, 0, 0); }");
    run->setDefault(true);
    run->setGeometry(left, 352, 161, 33);
    auto* demo = new QPushButton("Run Automatic Demo", this);
    demo->setFont(Font("MS Sans Serif", 9.75, false));
    demo->setGeometry(left + width - 161, 352, 161, 33);
  }
};

// The calendar window as kevrac draws it: the whole available screen with its layout of
// 9,750 by 6,510 twips scaled to it, the bands and headings, 17 time labels, 7 day headings
// and 119 coloured read-only boxes with appointments in some, the client combo, and a menu
// bar of 8 menus with 88 items, 33 of them with a shortcut.
class Calendar : public QMainWindow {
 public:
  explicit Calendar(int filled) {
    setFont(Font("MS Sans Serif", 9.75, true));
    const char* const keys[] = {"F1",     "F2",     "F3",     "F4",     "F5",     "F6",     "F7",
                                "F8",     "F9",     "F10",    "F11",    "Ctrl+A", "Ctrl+B", "Ctrl+C",
                                "Ctrl+D", "Ctrl+E", "Ctrl+F", "Ctrl+G", "Ctrl+H", "Ctrl+I", "Ctrl+J",
                                "Ctrl+K", "Ctrl+L", "Ctrl+N", "Ctrl+O", "Ctrl+P", "Ctrl+R", "Ctrl+S",
                                "Ctrl+T", "Ctrl+U", "Ctrl+W", "Ctrl+Y", "Ctrl+Z"};
    int shortcuts = 0;
    for (const char* menu : {"&File", "&Edit", "&Appointments", "&Clients", "&Reports", "&Print", "&Users", "&Help"}) {
      QMenu* m = menuBar()->addMenu(menu);
      for (int i = 0; i < 11; ++i) {
        QAction* a = m->addAction(QString("Item %1").arg(i + 1));
        if (i % 3 == 0 && shortcuts < 33) a->setShortcut(QKeySequence(QString::fromLatin1(keys[shortcuts++])));
      }
    }
    QRect r(0, 0, 800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) r = screen->availableGeometry();
    scale_ = std::max(1.0, std::min(r.width() * 15.0 / 9750, (r.height() - 60) * 15.0 / 6510));
    auto* central = new QWidget;
    setCentralWidget(central);
    const unsigned formBack = 0xFFFFC0, formText = 0x000080, boxBack = 0xFFFF80, boxText = 0x000080;
    Colour(central, formBack, formText);
    Colour(this, formBack, formText);
    const auto label = [&](const QString& text, double x, double y, double w, double h) {
      auto* l = new QLabel(text, central);
      Place(l, x, y, w, h);
      return l;
    };
    label("Practice KEVRA  -  the office calendar of your practice", 600, 0, 8895, 240)->setAlignment(Qt::AlignCenter);
    label("Click on Appt.", 0, 0, 600, 480)->setWordWrap(true);
    const double bands[6][4] = {{0, 480, 9750, 15},   {0, 5040, 9750, 15}, {540, 480, 45, 4455},
                                {9495, 480, 45, 4455}, {600, 780, 8895, 45}, {0, 4980, 9750, 45}};
    for (const auto& b : bands) Colour(label(QString(), b[0], b[1], b[2], b[3]), 0x800000, formText);
    Colour(label(QString(), 600, 840, 8895, 4095), 0xC0C0C0, formText);
    for (int row = 0; row < 17; ++row)
      label(QString("%1:%2").arg(7 + row / 2).arg(row % 2 ? "30" : "00"), 0, 840 + 240 * row, 495, 240)
          ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int columnX[7] = {600, 1920, 3240, 4560, 5880, 7200, 8400};
    const char* const days[7] = {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};
    for (int c = 0; c < 7; ++c)
      label(QString("%1 3/%2").arg(days[c]).arg(c + 1), columnX[c], 480, c < 5 ? 1215 : 1095, 285)
          ->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 119; ++i) {
      auto* b = new QLineEdit(central);
      b->setReadOnly(true);
      Colour(b, boxBack, boxText);
      b->setCursor(Qt::ArrowCursor);
      if (filled < 0 ? i % 3 == 0 : i < filled) b->setText(QString("CLIENT%1").arg(i));
      const int row = i / 7, col = i % 7;
      Place(b, columnX[col], 840 + 240 * row, col < 5 ? 1215 : 1095, i == 71 ? 360 : 285);
    }
    for (int n = 0; n < 4; ++n) label(QString(), 600, 5100 + 240 * n, 8895, n == 3 ? 1155 : 240);
    auto* combo = new QComboBox(central);
    combo->setEditable(true);
    for (int i = 0; i < 12; ++i) combo->addItem(QString("Client %1").arg(i));
    Place(combo, 2160, 5160, 1958, 285);
    setGeometry(r);
  }

 private:
  void Place(QWidget* w, double x, double y, double width, double height) {
    const auto px = [this](double twips) { return static_cast<int>(std::lround(twips * scale_ / 15)); };
    w->setGeometry(px(x), px(y), std::max(1, px(width)), std::max(1, px(height)));
  }
  double scale_ = 1;
};

// Builds and shows the main window after the opening screen's first paint, as kevrac does
// once Run is pressed, and quits after the main window's.
class Sequence : public QObject {
 public:
  Sequence(Opening* opening, int filled) : opening_(opening), filled_(filled) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(object)->window();
    if (top == opening_ && !shown_) {
      shown_ = true;
      QTimer::singleShot(0, this, [this] {
        opening_->hide();
        calendar_ = std::make_unique<Calendar>(filled_);
        calendar_->show();
      });
    } else if (calendar_ && top == calendar_.get() && !ending_) {
      ending_ = true;
      QTimer::singleShot(0, this, [] { QApplication::quit(); });
    }
    return false;
  }

 private:
  Opening* opening_;
  int filled_;
  std::unique_ptr<Calendar> calendar_;
  bool shown_ = false, ending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int filled = -1;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--filled") filled = std::clamp(std::atoi(argv[i + 1]), 0, 119);
  Opening opening;
  Sequence sequence(&opening, filled);
  app.installEventFilter(&sequence);
  opening.show();
  const int code = app.exec();
  app.removeEventFilter(&sequence);
  return code;
}
