#include "program_qt.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "answer_with_enter_qt.h"
#include "app_state.h"
#include "frame/application_qt.h"
#include "frame/opening_screen_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/screen_text_qt.h"
#include "frame/text_viewer_form.h"
#include "frame/startup.h"
#include "base/text_tables.h"
#include "main_window/calendar_form.h"
#include "handheld_link/conversion_link.h"
#include "platform/paths.h"
#include "platform/registration.h"
#include "platform/wait_qt.h"

namespace program {

using namespace base;
using namespace frame;

namespace {

bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

// The sign, on standard output, that the week is on screen: the day headings and how many
// appointment boxes hold text.
void SayWhatIsShown(const QWidget& calendar) {
  std::string days;
  for (int c = 0; c < 7; ++c)
    if (const QLabel* l = calendar.findChild<QLabel*>(QStringLiteral("Weekday%1").arg(c)))
      days += (c ? " | " : "") + FromQString(l->text());
  int filled = 0;
  for (const QLineEdit* box : calendar.findChildren<QLineEdit*>())
    if (box->objectName().startsWith(QLatin1String("appt")) && !box->text().trimmed().isEmpty()) ++filled;
  std::printf("kevrac: week shown: %s\nkevrac: appointment boxes filled: %d\n", days.c_str(), filled);
  std::fflush(stdout);
}

// With --exit-when-shown the start runs by itself and ends as soon as the calendar's week
// is on screen, so that the time of a start can be measured: Run is pressed once the
// opening screen has been painted, and the program ends once the main window has been
// painted with a month loaded.
class ExitWhenShown : public QObject {
 public:
  ExitWhenShown(AppState& st, OpeningScreen* opening) : st_(st), opening_(opening) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(object)->window();
    if (top == opening_ && !runPressed_) {
      runPressed_ = true;
      QTimer::singleShot(0, opening_, [this] { opening_->RunClicked(); });
    } else if (top != opening_ && top->inherits("QMainWindow") && st_.grid.LoadedHalves() != 0 && !ending_) {
      // The loop ends as when the window is closed, once this paint is done. A timer that
      // keeps firing wakes the wait that follows at once instead of at the end of its step.
      ending_ = true;
      SayWhatIsShown(*top);
      // The calendar loop ends at its next look at the flag, before the work that follows
      // the week's first paint (the billing line).
      st_.input.RequestEnd();
      QTimer::singleShot(0, this, [] { platform::RequestQuit(); });
      wake_.start(1);
    }
    return false;
  }

 private:
  AppState& st_;
  OpeningScreen* opening_;
  bool runPressed_ = false, ending_ = false;
  QTimer wake_;
};

}  // namespace

int RunProgram(int argc, char** argv, const frame::StartOptions& options,
               const std::function<void(AppState&)>& connect) {
  frame::Application app(argc, argv);
  AppState st;
  if (connect) connect(st);
  QtScreen screen(st);
  st.screen = &screen;
  // The income report opens DEPOSITS.<yy> in the text viewer when the user asks to see it.
  st.deposits.ShowReportViewer = [&st] {
    TextEdt viewer(st);
    viewer.RunUntilQuit();
  };
  app.SetErrorReport([&st](const std::string& message) {
    st.screen->MessageBox(message, "Practice KEVRA", kMbOk);
  });
  std::string folder = options.programFolder.empty() ? platform::DefaultProgramFolder()
                                                     : platform::WithTrailingSlash(options.programFolder);
  platform::IoStatus seeded = platform::SeedProgramFolder(folder, platform::ShippedFolder());
  if (!seeded) {
    std::fprintf(stderr, "kevrac: cannot prepare the program folder %s: %s\n", folder.c_str(),
                 seeded.message.c_str());
    return 1;
  }
  st.settings.ProgramFolder = folder;
  // The first start registers the conversion control installed beside the program.
  if (platform::IoStatus r = platform::RegisterControlIfNone(folder, handheld_link::kConversionControlName,
                                                             platform::ExecutableFolder(),
                                                             handheld_link::kConversionControlFile);
      !r)
    std::fprintf(stderr, "kevrac: %s\n", r.message.c_str());

  // The opening screen's load: settings, lock and the flags taken from the settings.
  if (!RunStartup(st)) return st.input.ExitStatus;
  st.tables.StartWeekDate() = options.weekDate;

  // Run and Run Automatic Demo take the opening screen down; the main window follows once
  // the button's handler has returned.
  // The program ends when its loop ends, not when a window happens to close: between the
  // opening screen and the calendar window (the demonstration's first message, for one) no
  // window may be open, and quitting then would end every wait that follows at once.
  app.setQuitOnLastWindowClosed(false);
  bool calendarRunning = false;
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&calendarRunning] {
    if (!calendarRunning) QApplication::quit();
  });
  auto showMainWindow = [&st, &app, &calendarRunning] {
    QTimer::singleShot(0, &app, [&st, &calendarRunning] {
      if (st.tables.FillerMark.empty()) InitTextTables(st.tables);
      calendarRunning = true;
      // The week is painted before its billing line is worked out.
      st.main.PaintWeekFirst = true;
      main_window::ShowCalendarWindow(st);
      calendarRunning = false;
      // The calendar's loop has ended, by the user, the demonstration or the quit flag.
      if (st.input.EndRequested || platform::QuitRequested() || !AnyWindowVisible())
        QApplication::exit(st.input.ExitStatus);
    });
  };
  std::unique_ptr<OpeningScreen> opening = std::make_unique<OpeningScreen>(st, showMainWindow);
  std::unique_ptr<ExitWhenShown> exitWhenShown;
  if (options.exitWhenShown) {
    exitWhenShown = std::make_unique<ExitWhenShown>(st, opening.get());
    app.installEventFilter(exitWhenShown.get());
  }
  std::unique_ptr<AnswerWithEnter> answers;
  if (options.answerWithEnter || options.closeAfterAnswers > 0)
    answers = std::make_unique<AnswerWithEnter>(st, options.closeAfterAnswers);
  if (options.demo) {
    opening->RunDemoClicked();
  } else {
    opening->show();
    opening->raise();
    opening->activateWindow();
  }
  int code = platform::QuitRequested() ? 0 : app.exec();
  if (exitWhenShown) app.removeEventFilter(exitWhenShown.get());
  opening.reset();
  return st.input.ExitStatus != 0 ? st.input.ExitStatus : code;
}

}  // namespace program
