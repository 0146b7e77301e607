// The sample practice's week of 15 March 2022 on a real X display: the picture a person sees,
// with the information line of the slot under the cursor and the week's count and billing line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/xvfb_shot_qt.h"

namespace {

TEST(CalendarWeekOnDisplay, TheSampleWeekIsDrawnOnTheScreenWithItsCountLine) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  std::string tmpl = (std::filesystem::temp_directory_path() / "kevra_xweek_XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  ASSERT_NE(made, nullptr);
  const std::string folder = std::string(made) + "/";
  ASSERT_TRUE(testing_support::SeedSamplePractice(folder));

  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder;
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  {
    main_window::CalendarWindow window(st);
    main_window::CalendarScreen screen(&scripted, &window);
    st.screen = &screen;
    window.move(0, 0);
    window.resize(1500, 1150);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(main_window::StartCalendar(st, "03/15/2022"));
    QApplication::processEvents();

    const std::string countLine = frame::FromQString(window.PromptLine(1)->text());
    EXPECT_NE(countLine.find("clinical appts. scheduled for this week. - Billable for this week: $"), std::string::npos)
        << countLine;

    const QImage shot = testing_support::ScreenshotFromDisplay(window, "calendar_week_2022_03_15");
    ASSERT_FALSE(shot.isNull()) << "the window was never exposed on the display";
    EXPECT_EQ(shot.size(), window.size());
    EXPECT_GT(testing_support::DistinctColours(shot), 16);
    // What the display holds is what the window paints: the server really drew it.
    EXPECT_GT(testing_support::SharedPixels(shot, window.grab().toImage()), 0.9);
    st.screen = &scripted;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
