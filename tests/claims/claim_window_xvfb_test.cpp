// The on-screen claim form on a real X display, for a person to look at: red boxes and
// labels, bold values, the diagnosis list open beside box 21 and the notice at the foot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app_state.h"
#include "claims/claim_window_form.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/waiting_claim_form_qt.h"
#include "support/xvfb_shot_qt.h"

namespace {

// Each test writes a small ICD9CODE file into a temporary folder, fills an AppState and opens a
// WaitingClaimForm whose callback works the window, takes a screenshot and clicks Done. That click
// ends Run, so the checks on the picture stand after it. A second timer clicks Done after eight
// seconds, so that a callback which gets stuck ends in a failed check and not in a hanging test.
// The tests need a real X display, because the picture is taken back from the display itself.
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

  QImage shot;
  // The callback is handed over before the form exists, so it captures this pointer by reference.
  // The pointer must be set between the constructor and Run, since the callback dereferences it.
  testing_support::WaitingClaimForm* window = nullptr;
  testing_support::WaitingClaimForm form(st, [&] {
    QListWidget* list = window->DiagnosisBox();
    // Multiplying before dividing matters in whole numbers: 55 / 80 alone would be 0. At a picture
    // width of 800 the list starts at 550 and is 200 wide, so it ends at 750, still inside the
    // picture.
    list->setGeometry(window->Picture()->width() * 55 / 80, window->Picture()->height() / 2, window->Picture()->width() / 4,
                      120);
    list->show();
    shot = testing_support::ScreenshotFromDisplay(*window, "claim_form");
    window->DoneButton()->click();
  });
  window = &form;
  // With the form as its context the timer is dropped when the form goes, so no late click reaches
  // a destroyed window.
  QTimer::singleShot(8000, &form, [&form] { form.DoneButton()->click(); });
  form.Run();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
  // Looks at one pixel in nine and counts exact red only, so blended edges of letters do not
  // count. More than 100 hits stand for roughly 900 red pixels.
  int red = 0;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) red += shot.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GT(red, 100);  // the red boxes and labels reached the screen
}

// The field editor's controls on the display: an open choice field with its option boxes,
// and the diagnosis list after a "?" search found its entry.
class ClaimEditOnDisplay : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_xedit"};
  // Declared before the state, so it is destroyed after the AppState that points to it.
  testing_support::ScriptedScreen screen;
  AppState st;
  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = temp.path();
    // Only one of these entries contains "anxiety", so the search test has a single right answer.
    ASSERT_TRUE(platform::WriteTextLines(
        temp.path() + "ICD9CODE",
        {"F32.0 Major depressive disorder, single episode, mild", "F32.1 Major depressive disorder, moderate",
         "F32.9 Major depressive disorder, unspecified", "F33.1 Major depressive disorder, recurrent",
         "F34.1 Dysthymic disorder", "F41.0 Panic disorder", "F41.1 Generalized anxiety disorder",
         "F42.2 Obsessive-compulsive disorder", "F43.10 Post-traumatic stress disorder",
         "F43.21 Adjustment disorder with depressed mood"}));
    st.editor.EditLines[14] = "Evans, Paul";
    st.editor.EditLines[101] = "CMS1500:2";
  }
  void Click(claims::HcfaForm& form, double column, int line) {
    const auto& f = st.claimForm;
    const int x = static_cast<int>(f.HcfaColumnWidth * column);
    const int y = f.HcfaTopOffset + f.HcfaRowHeight * (line - f.HcfaFirstLine) + 10;
    form.PictureMouseDown(1, x, y);
    form.PictureMouseUp(1, x, y);
  }
};

TEST_F(ClaimEditOnDisplay, AnOpenChoiceField) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  QImage shot;
  bool shown = false;
  testing_support::WaitingClaimForm* window = nullptr;
  testing_support::WaitingClaimForm form(st, [&] {
    Click(*window, 45, 9);  // box 3, the patient's sex
    // The wait gives the event loop time to open and paint the option boxes before the picture is
    // taken. The references captured here are to the test's locals, which live until Run has
    // returned.
    QTimer::singleShot(500, window, [&] {
      shown = window->Option(0)->isVisible() && window->Option(1)->isVisible();
      shot = testing_support::ScreenshotFromDisplay(*window, "claim_option_field");
      window->DoneButton()->click();
    });
  });
  window = &form;
  QTimer::singleShot(8000, &form, [&form] { form.DoneButton()->click(); });
  form.Run();
  EXPECT_TRUE(shown);
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
}

TEST_F(ClaimEditOnDisplay, TheDiagnosisListAfterASearch) {
  ASSERT_TRUE(testing_support::OnXDisplay());
  QImage shot;
  std::string found;
  testing_support::WaitingClaimForm* window = nullptr;
  testing_support::WaitingClaimForm form(st, [&] {
    Click(*window, 10, 37);  // diagnosis A
    QTimer::singleShot(500, window, [&] {
      window->DiagnosisLine()->setText(QStringLiteral("?anxiety"));
      // sendEvent delivers the key before it returns, so the event may live on the stack.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(window->DiagnosisLine(), &enter);
      // A second wait lets the result of the search be drawn; the text is read at the same moment
      // as the picture.
      QTimer::singleShot(500, window, [&] {
        found = window->DiagnosisLine()->text().toStdString();
        shot = testing_support::ScreenshotFromDisplay(*window, "claim_diagnosis_search");
        window->DoneButton()->click();
      });
    });
  });
  window = &form;
  QTimer::singleShot(8000, &form, [&form] { form.DoneButton()->click(); });
  form.Run();
  // The whole entry has taken the place of the typed "?anxiety", code included.
  EXPECT_EQ(found, "F41.1 Generalized anxiety disorder");
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(testing_support::DistinctColours(shot), 16);
}

}  // namespace
