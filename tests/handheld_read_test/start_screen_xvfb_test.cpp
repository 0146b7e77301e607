// The handheld-read test program's windows on a real X display, for a person to look at: the
// start screen with its password row, and its handheld settings form with the test program's
// texts and its captionless buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text_tables.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/palm_setup_form.h"
#include "platform/files.h"
#include "platform/wait_qt.h"
#include "read_run.h"
#include "start_screen.h"
#include "start_screen_form.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/xvfb_shot_qt.h"

namespace {

using handheld_read_test::ReadTest;

TEST(ReadTestOnDisplay, StartScreenWithItsPasswordRow) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  testing_support::TempFolder temp{"kevra_xosterlin"};
  std::vector<std::string> lines(71);
  lines[66] = "x, 2, 2,Bob,c:\\palm,5,,34113,";
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "Userdata.kvr", lines));
  testing_support::ScriptedScreen screen;
  ReadTest t;
  t.st.screen = &screen;
  t.st.settings.ProgramFolder = temp.path();
  ASSERT_TRUE(handheld_read_test::LoadStartScreen(t));
  ASSERT_TRUE(t.passwordRowShown);
  handheld_read_test::StartScreen start(t);
  start.show();
  QImage shot;
  // The form closes once the picture is taken: a close timer of its own could fire while the
  // picture still waits for the paint on a busy machine.
  QTimer::singleShot(400, &start, [&] {
    shot = testing_support::ScreenshotFromDisplay(start, "osterlin_start");
    start.close();
  });
  platform::WaitUntil([&start] { return start.PendingRequest() != handheld_read_test::StartRequest::kNone; }, 8000);
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 8);
  EXPECT_TRUE(start.passwordBox()->isVisible() || start.passwordBox()->isVisibleTo(&start));
  EXPECT_EQ(start.clickHereButton()->text(), QStringLiteral("Click here "));
  EXPECT_TRUE(start.endButton()->text().isEmpty());
}

TEST(ReadTestOnDisplay, SettingsFormWithTheTestProgramsRules) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  testing_support::ScriptedScreen screen;
  ReadTest t;
  t.st.screen = &screen;
  base::InitTextTables(t.st.tables);
  t.st.settings.MonthsBack = 3;
  t.st.settings.HandheldUser = "Bob";
  t.st.settings.PalmFolder = "c:\\palm";
  t.st.settings.SyncTransferChoice = "7";
  handheld_link::PalmSetup form(t.st.MonthLoad(), handheld_read_test::TestProgramRules(t));
  form.Open();
  ASSERT_EQ(form.EncryptionItems().size(), 6u);
  EXPECT_EQ(form.EncryptionItems()[4], "All files except 'Calendar..");
  EXPECT_EQ(t.st.settings.MonthsAhead, 2);  // the least this form takes
  handheld_link::PalmSetupWindow window(form);
  QImage shot;
  QTimer::singleShot(400, &window, [&] {
    shot = testing_support::ScreenshotFromDisplay(window, "osterlin_palm_setup");
    window.close();
  });
  QTimer::singleShot(8000, &window, [&window] { window.close(); });
  window.Run();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 8);
  EXPECT_TRUE(window.passwordButton()->text().isEmpty());
  EXPECT_TRUE(window.transferButton()->text().isEmpty());
  EXPECT_TRUE(form.Closed());
}

}  // namespace
