// The start of the program through the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <thread>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

// An Enter that reaches the opening screen as a synthetic event (as a desktop automation tool
// sends it) starts the program as a click on Run does, and the calendar then sleeps in its
// wait instead of working on and on.
TEST(StartThroughTheWindow, SyntheticEnterOnTheOpeningScreenLeavesTheCalendarIdle) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.WaitFor("the opening screen", [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("op_scrn")) return true;
      return false;
    }));
    ASSERT_TRUE(d.WaitIdle());
    ASSERT_TRUE(d.SendKeyToWindow("op_scrn", "Return"));
    ASSERT_TRUE(d.WaitForCalendar());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    EXPECT_LT(d.MainThreadLoad(3000), 0.01);
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

// The start paints the week before it works out the week's billing line; once the calendar
// waits for the user the line holds the count and the billing of the sample's week, with
// the clients seen twice named.
TEST(StartThroughTheWindow, TheBillingLineIsFilledAfterTheStart) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    const std::string prompt = d.CalendarPrompt();
    EXPECT_NE(prompt.find(" 7 clinical appts. scheduled for this week. - Billable for this week: $740.01"
                          "   Duplicate appts: ANDM,BAKTL,\n"),
              std::string::npos)
        << prompt;
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

}  // namespace
}  // namespace acceptance
