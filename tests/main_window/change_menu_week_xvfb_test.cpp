// The sample week after a day of changes through the calendar window (a typed code, moves by
// F3 and by drag and drop, a skip, a charged no-show, a vacation, time, frequency, procedure
// and comment changes) on a real X display, as a person sees it before leaving.
#include <gtest/gtest.h>

#include <QImage>

#include "main_window/change_menu_run_qt.h"
#include "support/xvfb_shot_qt.h"

namespace {

TEST(ChangeMenuOnDisplay, TheChangedWeekIsDrawnOnTheScreen) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  change_menu_run::Run run("kevra_xchange");
  QImage shot, grabbed;
  std::string typedBox, movedBox;
  ASSERT_TRUE(run.Play([&](main_window::CalendarWindow& w) {
    QApplication::processEvents();
    typedBox = frame::FromQString(w.Box(change_menu_run::kTuesday1100)->text());
    movedBox = frame::FromQString(w.Box(change_menu_run::kMonday1100)->text());
    shot = testing_support::ScreenshotFromDisplay(w, "change_menu_week_2022_03_14");
    grabbed = w.grab().toImage();
  }, 1600, 1150));
  EXPECT_EQ(typedBox, "EVAP");
  EXPECT_EQ(movedBox, "ANDM");
  ASSERT_FALSE(shot.isNull()) << "the window was never exposed on the display";
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
  EXPECT_GT(testing_support::SharedPixels(shot, grabbed), 0.9);
}

}  // namespace
