// The sample practice's week of 15 March 2022 on a real X display: the picture a person sees,
// with the information line of the slot under the cursor and the week's count and billing line.
#include <gtest/gtest.h>

#include <QLabel>

#include "frame/screen_text_qt.h"
#include "support/sample_calendar_qt.h"
#include "support/xvfb_shot_qt.h"

namespace {

TEST(CalendarWeekOnDisplay, TheSampleWeekIsDrawnOnTheScreenWithItsCountLine) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  testing_support::SampleCalendar sample("kevra_xweek");
  ASSERT_TRUE(sample.Open("03/15/2022", 1500, 1150));
  main_window::CalendarWindow& window = sample.window();

  const std::string countLine = frame::FromQString(window.PromptLine(1)->text());
  EXPECT_NE(countLine.find("clinical appts. scheduled for this week. - Billable for this week: $"), std::string::npos)
      << countLine;

  const QImage shot = testing_support::ScreenshotFromDisplay(window, "calendar_week_2022_03_15");
  ASSERT_FALSE(shot.isNull()) << "the window was never exposed on the display";
  EXPECT_EQ(shot.size(), window.size());
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
  // What the display holds is what the window paints: the server really drew it.
  EXPECT_GT(testing_support::SharedPixels(shot, window.grab().toImage()), 0.9);
}

}  // namespace
