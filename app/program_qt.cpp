#include "program_qt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app_state.h"
#include "frame/opening_screen_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/startup.h"
#include "base/text_tables.h"
#include "main_window/calendar_form.h"
#include "platform/paths.h"

namespace program {

using namespace base;
using namespace frame;

namespace {

bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

}  // namespace

int RunProgram(int argc, char** argv, const frame::StartOptions& options) {
  QApplication app(argc, argv);
  AppState st;
  QtScreen screen(st);
  st.screen = &screen;
  std::string folder = options.programFolder.empty() ? platform::DefaultProgramFolder()
                                                     : platform::WithTrailingSlash(options.programFolder);
  platform::IoStatus seeded = platform::SeedProgramFolder(folder, platform::ShippedFolder());
  if (!seeded) {
    std::fprintf(stderr, "kevrac: cannot prepare the program folder %s: %s\n", folder.c_str(),
                 seeded.message.c_str());
    return 1;
  }
  st.settings.ProgramFolder = folder;

  // The opening screen's load: settings, lock and the flags taken from the settings.
  if (!RunStartup(st, platform::TempFolder())) return st.settings.EndRequested ? 1 : 0;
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
      if (st.settings.EndRequested) QApplication::exit(1);
      else if (!AnyWindowVisible()) QApplication::quit();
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
  int code = app.exec();
  opening.reset();
  return st.settings.EndRequested ? 1 : code;
}

}  // namespace program
