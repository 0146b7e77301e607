#include "frame/program_qt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app_state.h"
#include "frame/application_qt.h"
#include "frame/opening_screen_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/startup.h"
#include "base/text_tables.h"
#include "main_window/calendar_form.h"
#include "platform/paths.h"
#include "platform/wait_qt.h"

namespace frame {

using namespace base;

namespace {

bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

}  // namespace

int RunProgram(int argc, char** argv, const StartOptions& options) {
  Application app(argc, argv);
  AppState st;
  QtScreen screen(st);
  st.screen = &screen;
  app.SetErrorReport([&st](const std::string& message) {
    st.screen->MessageBox(message, "Practice KEVRA", kMbOk);
  });
  std::string folder = options.programFolder.empty() ? platform::DefaultProgramFolder()
                                                     : platform::WithTrailingSlash(options.programFolder);
  platform::IoStatus seeded = platform::SeedProgramFolder(folder, KEVRA_SHARE_DIR);
  if (!seeded) {
    std::fprintf(stderr, "kevrac: cannot prepare the program folder %s: %s\n", folder.c_str(),
                 seeded.message.c_str());
    return 1;
  }
  st.settings.ProgramFolder = folder;

  // The opening screen's load: settings, lock and the flags taken from the settings.
  if (!RunStartup(st, platform::TempFolder())) return st.input.ExitStatus;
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
      main_window::ShowCalendarWindow(st);
      calendarRunning = false;
      // The calendar's loop has ended, by the user, the demonstration or the quit flag.
      if (st.input.EndRequested || platform::QuitRequested() || !AnyWindowVisible())
        QApplication::exit(st.input.ExitStatus);
    });
  };
  std::unique_ptr<OpeningScreen> opening = std::make_unique<OpeningScreen>(st, showMainWindow);
  if (options.demo) {
    opening->RunDemoClicked();
  } else {
    opening->show();
    opening->raise();
    opening->activateWindow();
  }
  int code = platform::QuitRequested() ? 0 : app.exec();
  opening.reset();
  return st.input.ExitStatus != 0 ? st.input.ExitStatus : code;
}

}  // namespace frame
