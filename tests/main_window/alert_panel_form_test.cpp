/*
 * Shows two alerts in the real calendar window and checks the panel twice: the label's rich text
 * for colours and order, and a picture of the panel for the pixels drawn. The appointments go into
 * the grid first, then the panel is made visible, and ListAlerts fills it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/appointment_alerts.h"
#include "main_window/calendar_window_form.h"
#include "support/scripted_screen.h"

namespace {

// Counts the pixels that are mostly red and mostly blue.
void CountColours(const QImage& image, int& red, int& blue) {
  red = blue = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The limits leave out the pale edges of smoothed letters: (200, 60, 60) counts as red,
      // (200, 120, 120) does not.
      if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
      if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++blue;
    }
  }
}

TEST(AlertPanel, ListsDueAlertsInRedAndTheOthersInBlue) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  main_window::CalendarWindow window(st);
  st.main.View = &window;
  st.main.ShownMonth = 10;
  st.main.ShownYear = 2024;
  st.main.NextMonth = 11;
  st.main.NextMonthYear = 2024;
  st.main.CursorDay = 20;
  auto put = [&](int day, int row, const std::string& text, int16_t visit, const std::string& note) {
    st.grid.SlotText(day, row) = text;
    st.grid.SlotNums(day, row, calendar_data::kVisit) = visit;
    st.grid.SlotNote(day, row) = note;
  };
  // Visit 12 has reached its alert "#12", so it is due and red. The other is visit 2 with an alert
  // for 9, so it is blue.
  put(20, 3, "SMITHJ", 12, "#12:Call the insurer=ALERT! ");
  put(24, 5, "DOEA", 2, "#9:Later=ALERT! ");
  window.resize(800, 600);
  window.show();
  window.SetAlertsVisible(true);
  // The answer must be queued before ListAlerts runs, because its dialog is answered during the
  // call.
  screen.dialogAnswers = {testing_support::Button(2)};
  int16_t command = 0;
  calendar_data::ListAlerts(st, st.main, st.grid, st.clients, command);

  auto* lines = window.Alerts()->findChild<QLabel*>(QStringLiteral("alertLines"));
  ASSERT_NE(lines, nullptr);
  const QString html = lines->text();
  const int red = static_cast<int>(html.indexOf(QStringLiteral("#ff0000")));
  const int blue = static_cast<int>(html.indexOf(QStringLiteral("#0000ff")));
  // indexOf gives -1 for a missing colour, so these two checks also prove that both are there.
  ASSERT_GE(red, 0);
  ASSERT_GT(blue, red);
  EXPECT_GT(html.indexOf(QStringLiteral("***SMITHJ on  10/ 20")), red);
  EXPECT_GT(html.indexOf(QStringLiteral("DOEA on  10/ 24")), blue);

  // What the panel shows: both colours drawn.
  const QImage shot = window.Alerts()->grab().toImage();
  int redPixels = 0, bluePixels = 0;
  CountColours(shot, redPixels, bluePixels);
  EXPECT_GT(redPixels, 20);
  EXPECT_GT(bluePixels, 20);
  window.SetAlertsVisible(false);
  // The window is destroyed before st, which must not keep a pointer to it.
  st.main.View = nullptr;
}

}  // namespace
