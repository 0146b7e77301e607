// The sample practice's calendar window run by its command loop, off screen: Page Down, Page
// Up and the arrows as the window system delivers them, then File > Save & Exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_form.h"
#include "main_window/calendar_start.h"
#include "platform/files.h"
#include "main_window/calendar_window_form.h"
#include "platform/paths.h"
#include "platform/wait_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/sample_practice.h"
#include "support/start_parts_of.h"

namespace {

main_window::CalendarWindow* TheWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = dynamic_cast<main_window::CalendarWindow*>(w); c && c->isVisible()) return c;
  return nullptr;
}

TEST(CalendarLoopWindow, PagesAndArrowsMoveTheWeekAndTheSelectionUntilSaveAndExit) {
  testing_support::TempFolder temp("kevra_loopwin");
  const std::string folder = temp.path();
  ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder;
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  base::InitTextTables(st.tables);
  st.tables.StartWeekDate() = "03/15/2022";

  // Each step runs once the loop waits for a key: a key press to the focused widget, or a check.
  std::vector<std::string> captions;
  std::vector<int> selected;
  const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Down};
  size_t step = 0;
  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    main_window::CalendarWindow* w = TheWindow();
    if (!w || st.grid.LoadedHalves() == 0) return;
    // Only while the loop sleeps in its wait for a key, with the last key taken: the timer
    // also fires inside the loop's own yields, where what it posts would be cleared as the
    // loop starts its next wait (on a loaded machine that happens, and the run never ends).
    if (platform::WaitDepth() == 0 || st.input.HasKeys()) return;
    captions.push_back(frame::FromQString(w->findChild<QLabel*>(QStringLiteral("Label2"))->text()));
    selected.push_back(st.main.SelectedSlot);
    if (step < std::size(keys)) {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
      QKeyEvent press(QEvent::KeyPress, keys[step], Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, keys[step], Qt::NoModifier);
      QCoreApplication::sendEvent(to, &press);
      QCoreApplication::sendEvent(to, &release);
      ++step;
      return;
    }
    if (const char* shot = std::getenv("KEVRA_LOOP_SCREENSHOT")) w->grab().save(QString::fromUtf8(shot));
    driver.stop();
    scripted.dialogAnswers.push_back({"3", 0, 3});  // EXIT program
    st.input.PostCommand(frame::Command::kSaveAndExit);  // File > Save & Exit
    st.input.PostKeyCode(1);
  });
  driver.start();
  main_window::ShowCalendarWindow(st);
  driver.stop();

  EXPECT_EQ(step, std::size(keys));
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(st.main.WeekMonth, 3);
  EXPECT_EQ(st.main.WeekStartDay, 21);
  EXPECT_EQ(st.main.SelectedSlot, 8);
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), "Calendar for the Week of Monday, MAR 14, 2022");
  bool sawApril = false;
  for (const std::string& c : captions) sawApril = sawApril || c == "Calendar for the Week of Monday, MAR 28, 2022";
  EXPECT_TRUE(sawApril);
  EXPECT_EQ(captions.back(), "Calendar for the Week of Monday, MAR 21, 2022");
  platform::ClearQuitRequest();
}

TEST(CalendarLoopWindow, ClosingTheWindowSavesTheMonthsInMemory) {
  testing_support::TempFolder temp("kevra_closewin");
  const std::string folder = temp.path();
  ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder;
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  base::InitTextTables(st.tables);
  main_window::CalendarWindow window(st);
  window.show();
  ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "3/15/2022"));
  // An appointment that only the memory holds (as one carried over from a removed file).
  const int march17 = st.tables.MonthDays[2] + 17;
  st.grid.SlotText(march17, 5) = "CLOSEDWITH";
  st.grid.SlotNums(march17, 5, calendar_data::kTime) = 1300;
  scripted.dialogAnswers.push_back(testing_support::Button(1));  // EXIT program
  window.close();
  EXPECT_TRUE(st.input.EndRequested);
  std::string march;
  ASSERT_TRUE(platform::ReadFileBytes(st.settings.DataFolder + "MAR22.CAL", march));
  EXPECT_NE(march.find("CLOSEDWITH"), std::string::npos);
}

}  // namespace
