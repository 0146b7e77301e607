// The sample practice's week of 14 March 2022 on the real calendar window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <filesystem>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "support/sample_calendar_qt.h"

namespace {

std::string Text(QLineEdit* b) { return frame::FromQString(b->text()); }

TEST(CalendarWeekWindow, ShowsTheSampleWeekWithOffsetsColoursAndCount) {
  testing_support::SampleCalendar sample("kevra_week");
  ASSERT_TRUE(sample.Open("03/15/2022", 1300, 900));
  main_window::CalendarWindow& window = sample.window();
  {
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
  }
}

TEST(CalendarWeekWindow, TypingIntoABoxThatHoldsAClientReplacesItsText) {
  testing_support::SampleCalendar sample("kevra_week_typing");
  ASSERT_TRUE(sample.Open("03/15/2022", 1300, 900));
  main_window::CalendarWindow& window = sample.window();
  ASSERT_EQ(Text(window.Box(14)), "BAKTL");  // Monday 10:30
  window.BoxGotFocus(14);
  QApplication::processEvents();
  QLineEdit* edit = window.Clients()->lineEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(frame::FromQString(window.Clients()->currentText()), "BAKTL");
  for (const char* key : {"E", "v"}) {
    const Qt::Key code = static_cast<Qt::Key>(QChar::fromLatin1(key[0]).toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, code, key[0] == 'E' ? Qt::ShiftModifier : Qt::NoModifier,
                    QString::fromLatin1(key));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString::fromLatin1(key));
    QApplication::sendEvent(edit, &release);
  }
  QApplication::processEvents();
  // The typed characters take the place of the code the box held; they are not added to it.
  EXPECT_EQ(frame::FromQString(edit->text()), "Ev");
}

}  // namespace
