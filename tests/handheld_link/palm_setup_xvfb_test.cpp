// The handheld settings window on a real X display, for a person to look at: the captions
// whole in yellow on dark red, the green boxes holding the stored settings.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "app_state.h"
#include "base/text_tables.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/palm_setup_form.h"
#include "support/scripted_screen.h"
#include "support/xvfb_shot_qt.h"

namespace {

TEST(PalmSetupOnDisplay, TheSettingsFormWithItsCaptions) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.UserData[67] = "x, 3, 4,Bob,c:\\palm,5,,00,";
  st.settings.MonthsBack = 3;
  st.settings.MonthsAhead = 4;
  st.settings.HandheldUser = "Bob";
  st.settings.PalmFolder = "c:\\palm";
  st.settings.SyncTransferChoice = "5";
  handheld_link::PalmSetup form(st.MonthLoad());
  form.Open();
  handheld_link::PalmSetupWindow window(form);
  QImage shot;
  QTimer::singleShot(400, &window, [&] {
    shot = testing_support::ScreenshotFromDisplay(window, "palm_setup");
    window.close();
  });
  QTimer::singleShot(8000, &window, [&window] { window.close(); });
  window.Run();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 8);
  int yellow = 0, green = 0;
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) {
      const QColor c = shot.pixelColor(x, y);
      yellow += c == QColor(255, 255, 0);
      green += c == QColor(0x80, 0xff, 0x80);
    }
  EXPECT_GT(yellow, 200);  // the captions reached the screen
  EXPECT_GT(green, 500);   // and the boxes
  EXPECT_EQ(window.userBox()->text(), QStringLiteral("Bob"));
}

}  // namespace
