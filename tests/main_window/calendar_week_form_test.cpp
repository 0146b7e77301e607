// The sample practice's week of 14 March 2022 on the real calendar window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <filesystem>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "platform/paths.h"
#include "support/scripted_screen.h"
#include "support/sample_practice.h"

namespace {

std::string Text(QLineEdit* b) { return frame::FromQString(b->text()); }

TEST(CalendarWeekWindow, ShowsTheSampleWeekWithOffsetsColoursAndCount) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kevra_week_XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  ASSERT_NE(made, nullptr);
  const std::string folder = std::string(made) + "/";
  // The sample practice as scripts/run_sample.sh lays it out: its own files, then the shipped ones.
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
    window.resize(1300, 900);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(main_window::StartCalendar(st, "03/15/2022"));
    QApplication::processEvents();

    EXPECT_EQ(Text(window.Box(7)), "ANDM");          // Monday 9:00
    EXPECT_EQ(Text(window.Box(14)), "BAKTL");        // Monday 10:30
    EXPECT_EQ(Text(window.Box(3)), "Vacation");
    EXPECT_EQ(Text(window.Box(15)), "DELR/CANC");
    // The late start moves its box half a row down; Tuesday's box of that row stays.
    const int rowStep = window.TimeLabel(3)->y() - window.TimeLabel(2)->y();
    EXPECT_NEAR(window.Box(14)->y() - window.TimeLabel(2)->y(), rowStep / 2, 2);
    EXPECT_EQ(window.Box(15)->y(), window.TimeLabel(2)->y());
    // Colours: ordinary text (entry 23) and the cancelled entry (entry 26) differ.
    EXPECT_NE(window.Box(7)->palette().color(QPalette::Text), window.Box(15)->palette().color(QPalette::Text));
    const std::string countLine = frame::FromQString(window.PromptLine(1)->text());
    EXPECT_EQ(countLine.rfind(" 7 clinical appts. scheduled for this week. - Billable for this week: $", 0), 0u) << countLine;
    EXPECT_TRUE(countLine.ends_with("   Duplicate appts: ANDM,BAKTL,")) << countLine;
    EXPECT_EQ(frame::FromQString(window.WeekdayLabel(0)->text()), "Mon:  14");
    EXPECT_EQ(frame::FromQString(window.TimeLabel(5)->text()), "1:00");
    EXPECT_EQ(window.Clients()->geometry().topLeft(), window.Box(0)->geometry().topLeft());

    window.grab().save(QStringLiteral("/tmp/kevra_week_2022_03_14.png"));
    st.screen = &scripted;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
