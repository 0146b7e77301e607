// The on-screen claim form on a real X display, for a person to look at: red boxes and
// labels, bold values, the diagnosis list open beside box 21 and the notice at the foot.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app_state.h"
#include "claims/claim_window_form.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/xvfb_shot_qt.h"

namespace {

TEST(ClaimFormOnDisplay, TheFormWithItsValuesAndTheDiagnosisList) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  testing_support::TempFolder temp{"kevra_xclaim"};
  testing_support::ScriptedScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = temp.path();
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "ICD9CODE",
                                       {"F32.9 Major depressive disorder", "F41.1 Generalized anxiety disorder",
                                        "F43.10 Post-traumatic stress disorder"}));
  auto& el = st.editor.EditLines;
  el[14] = "Evans, Paul";
  el[2] = "12 Elm Street";
  el[24] = "04/02/1971";
  el[25] = "1";
  el[28] = "XYZ123456789";
  el[29] = "@BCBSIL";
  el[30] = "300 E Randolph St";
  el[31] = "Chicago, IL  60601";
  el[7] = "F32.9";
  el[101] = "CMS1500:2";
  st.claimPrint.ServiceLines[1][1] = "3/14/2022";
  st.claimPrint.ServiceLines[1][2] = "90834";

  claims::HcfaForm form(st);
  QImage shot;
  QTimer::singleShot(300, &form, [&] {
    QListWidget* list = form.DiagnosisBox();
    list->setGeometry(form.Picture()->width() * 55 / 80, form.Picture()->height() / 2, form.Picture()->width() / 4,
                      120);
    list->show();
    shot = testing_support::ScreenshotFromDisplay(form, "claim_form");
    form.DoneButton()->click();
  });
  QTimer::singleShot(8000, &form, [&form] { form.DoneButton()->click(); });
  form.Run();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
  int red = 0;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) red += shot.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GT(red, 100);  // the red boxes and labels reached the screen
}

}  // namespace
