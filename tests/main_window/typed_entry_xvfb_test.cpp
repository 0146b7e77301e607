// Typed entries on a real X display: "evans" typed into Tuesday 10:00 and a client code into
// Monday 11:00 of the sample week, then Schedule Next Week; the week it moved to, with the
// carried weekly appointment, as a person sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_form.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "main_window/typed_slot_entry.h"
#include "support/sample_calendar_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/xvfb_shot_qt.h"

namespace {

using main_window::LoopEntry;

TEST(TypedEntryOnDisplay, TheCarriedWeekIsDrawnOnTheScreen) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  testing_support::SampleCalendar sample("kevra_xtyped");
  ASSERT_TRUE(sample.Open("03/15/2022", 1500, 1150));
  AppState& st = sample.st;
  main_window::CalendarWindow& window = sample.window();
  st.settings.UserData[53] = "Y";  // weekly by default, so that there is a series to carry
  {
    main_window_test::ScriptedHost host(st);
    main_window::LoopState loop;
    // The text typed into the combo over a box, and Enter, as the loop's tail enters it.
    auto type = [&](int box, const char* text) {
      window.BoxGotFocus(box);
      st.main.CursorSlot = static_cast<int16_t>(box / 7);
      st.main.CursorColumn = static_cast<int16_t>(box % 7 + 1);
      st.main.CursorDay = static_cast<int16_t>(st.main.WeekStartDay + st.main.CursorColumn - 1 + st.grid.GridDayOffset);
      window.Clients()->setEditText(QString::fromLatin1(text));
      st.input.PostKeyCode(13);
      main_window::TypedSlotEntry(st.Window(), st.editor, st.claimPrint, loop, host);
      QApplication::processEvents();
    };
    type(2 * 7 + 1, "evans");
    EXPECT_NE(frame::FromQString(window.PromptLine(0)->text()).find("Evans P"), std::string::npos);
    type(3 * 7, "delr");
    loop.LoopKeyCode = 59;  // F1
    main_window::RunLoopEntry(st, loop, host, LoopEntry::kAfterWeekMove);
    QApplication::processEvents();
    EXPECT_EQ(frame::FromQString(window.findChild<QLabel*>(QStringLiteral("Label2"))->text()),
              "Calendar for the Week of Monday, MAR 21, 2022");
    EXPECT_EQ(frame::FromQString(window.Box(3 * 7)->text()), "DELR");

    const QImage shot = testing_support::ScreenshotFromDisplay(window, "typed_entry_week_2022_03_21");
    ASSERT_FALSE(shot.isNull()) << "the window was never exposed on the display";
    EXPECT_GT(testing_support::DistinctColours(shot), 16);
    EXPECT_GT(testing_support::SharedPixels(shot, window.grab().toImage()), 0.9);
  }
}

}  // namespace
