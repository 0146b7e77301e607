#include "frame/program_qt.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "app_state.h"
#include "frame/qt_screen_qt.h"
#include "frame/text_tables.h"
#include "platform/paths.h"

namespace frame {

int RunProgram(int argc, char** argv, const StartOptions& options) {
  QApplication app(argc, argv);
  AppState st;
  QtScreen screen(st);
  st.screen = &screen;
  std::string folder = options.programFolder.empty() ? platform::DefaultProgramFolder()
                                                     : platform::WithTrailingSlash(options.programFolder);
  platform::IoStatus seeded = platform::SeedProgramFolder(folder, KEVRA_SHARE_DIR);
  if (!seeded) {
    std::fprintf(stderr, "kevrac: cannot prepare the program folder %s: %s\n", folder.c_str(),
                 seeded.message.c_str());
    return 1;
  }
  st.settings.ProgramFolder = folder;
  InitTextTables(st.tables);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("KEVRA"));
  window.resize(800, 600);
  window.show();
  return app.exec();
}

}  // namespace frame
