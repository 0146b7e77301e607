// The statement engine's display surface off screen: the Kevra window stays up while the
// engine asks its questions and shows the client summary; the engine's exit takes it away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "platform/files.h"
#include "statements/statement_engine.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/kevra_parts_of.h"

namespace {

// Looks at the window when the engine asks its first question.
class LookingScreen : public testing_support::ScriptedScreen {
 public:
  QString surface;
  bool windowShown = false;
  void RunDialogBox(frame::DialogArgs& args) override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (windowShown) break;  // the summary belongs to the first question
      auto* k = dynamic_cast<deposits::KevraWindow*>(w);
      if (!k || !k->isVisible()) continue;
      windowShown = true;
      if (auto* l = k->findChild<QLabel*>(QStringLiteral("surface"))) surface = l->text();
      const char* dir = std::getenv("KEVRA_SCREENSHOTS");
      if (dir && *dir) k->grab().save(QString::fromLocal8Bit(dir) + "/statement_summary.png");
    }
    ScriptedScreen::RunDialogBox(args);
  }
};

TEST(StatementSurface, TheSummaryShowsOnTheWindowWhileTheEngineAsks) {
  testing_support::TempFolder temp;
  AppState st;
  LookingScreen screen;
  st.screen = &screen;
  st.settings.DataFolder = temp.path();
  st.settings.UserData[0] = temp.path();
  st.settings.ClientTerm = "Client";
  base::InitTextTables(st.tables);
  std::vector<std::string> lines(189);
  lines[0] = "John Smith";
  lines[1] = "1 Main St";
  lines[9] = "1";
  lines[10] = "2/28/2005";
  lines[13] = "Smith, John";
  lines[14] = "100";
  lines[15] = "2/15/05";
  lines[37] = "$90";
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "SMITH.PAT", lines));
  deposits::ConnectKevraForm(KevraPartsOf(st));
  ASSERT_TRUE(st.kevra.ShowModeless);  // the program's window is connected
  st.statement.EngineClientCode = "SMITH";
  st.statement.StatementCopyCount = 1;  // one copy, asked earlier in the print command
  screen.dialogAnswers = {testing_support::Typed("N")};
  int16_t mode = 3;
  statements::ProcessClientData(st, mode);
  EXPECT_TRUE(screen.windowShown);
  EXPECT_TRUE(screen.surface.contains(QStringLiteral("1: Name = Smith, John")));
  EXPECT_TRUE(screen.surface.contains(QStringLiteral("10: Primary insurance Co. = none")));
  bool stillShown = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<deposits::KevraWindow*>(w)) stillShown |= k->isVisible();
  EXPECT_FALSE(stillShown);
}

}  // namespace
