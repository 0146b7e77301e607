// The floor of the start-up benchmark: a bare Qt program that shows what kevrac shows at a
// start, an opening screen and then a main window with a menu bar and 119 boxes, in the
// fonts kevrac shows them in, and quits once the main window has been painted.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QFont Font(const char* family, double points, bool bold) {
  QFont f{QString::fromLatin1(family)};
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// The opening screen's texts in the fonts and sizes it shows them in.
class Opening : public QWidget {
 public:
  Opening() {
    setFont(Font("Arial", 18, true));
    auto* layout = new QVBoxLayout(this);
    const double points[] = {12.75, 48, 24, 12.75};
    const char* texts[] = {"Licensed to", "Practice", "Appointments and accounts", "Version"};
    for (int i = 0; i < 4; ++i) {
      auto* l = new QLabel(texts[i]);
      l->setFont(Font("Arial", points[i], false));
      layout->addWidget(l);
    }
    auto* password = new QLineEdit;
    password->setFont(Font("Arial", 13.5, false));
    layout->addWidget(password);
    auto* run = new QPushButton("Run Program");
    run->setFont(Font("MS Sans Serif", 9.75, true));
    layout->addWidget(run);
    auto* demo = new QPushButton("Run Automatic Demo");
    demo->setFont(Font("MS Sans Serif", 9.75, false));
    layout->addWidget(demo);
    resize(480, 320);
  }
};

class Calendar : public QMainWindow {
 public:
  Calendar() {
    setFont(Font("MS Sans Serif", 9.75, true));
    for (const char* menu : {"&File", "&Edit", "&Appointments", "&Clients", "&Reports", "&Print", "&Users", "&Help"}) {
      QMenu* m = menuBar()->addMenu(menu);
      for (int i = 0; i < 8; ++i) m->addAction(QString("Item %1").arg(i + 1));
    }
    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    // 17 rows of 7 days.
    for (int row = 0; row < 17; ++row)
      for (int day = 0; day < 7; ++day) grid->addWidget(new QLineEdit(QString("%1:%2").arg(row).arg(day)), row, day);
    setCentralWidget(central);
    // The whole screen, as kevrac's calendar window takes it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  }
};

// Shows the main window after the opening screen's first paint and quits after the main
// window's.
class Sequence : public QObject {
 public:
  Sequence(Opening* opening, Calendar* calendar) : opening_(opening), calendar_(calendar) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(object)->window();
    if (top == opening_ && !shown_) {
      shown_ = true;
      QTimer::singleShot(0, this, [this] {
        opening_->hide();
        calendar_->show();
      });
    } else if (top == calendar_ && !ending_) {
      ending_ = true;
      QTimer::singleShot(0, this, [] { QApplication::quit(); });
    }
    return false;
  }

 private:
  Opening* opening_;
  Calendar* calendar_;
  bool shown_ = false, ending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Opening opening;
  Calendar calendar;
  Sequence sequence(&opening, &calendar);
  app.installEventFilter(&sequence);
  opening.show();
  return app.exec();
}
