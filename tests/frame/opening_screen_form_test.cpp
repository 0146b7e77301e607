/*
 * Tests the opening screen as a Qt widget: its layout at several screen sizes, its captions and
 * colours, and what the keys and the two buttons do. The form gets the application state, a
 * callback that starts the program and the size to lay itself out for. Most behaviour is seen
 * through a counter in that callback, together with the form's visibility and the demo, security
 * and link settings in the state. These tests store no password, so the password row stays hidden.
 */
#include "frame/opening_screen_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

#include "app_state.h"

namespace {

using frame::OpeningScreen;

// Sends the press and the release straight to the widget, so the result does not depend on which
// window the platform has made active.
void PressKey(QWidget* w, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Turns a width in pixels back into twips, the unit of the layout figures compared below.
int Twips(int pixels) { return pixels * OpeningScreen::kTwipsPerPixel; }

TEST(OpeningScreenForm, LaidOutOverTheScreen) {
  struct Case {
    int width, height;
  } cases[] = {{1024, 768}, {1920, 1080}, {800, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    AppState st;
    // The size is passed in so that the layout is tested for each row whatever the real screen
    // measures. No callback is needed, as nothing is pressed.
    OpeningScreen form(st, nullptr, QSize(c.width, c.height));
    EXPECT_EQ(form.width(), c.width);
    EXPECT_EQ(form.height(), c.height);
    // Every label is centred on the screen.
    for (int i = 0; i < 4; ++i) {
      QLabel* l = form.Label3(i);
      // This is twice the label's centre, compared with the full width, which avoids halving odd
      // numbers. The tolerance of 2 therefore allows one pixel.
      int centre = l->x() * 2 + l->width();
      EXPECT_NEAR(centre, c.width, 2) << "Label3(" << i << ")";
      // Whole pixels cannot match 5412 twips exactly, so both sides are cut to hundreds: a width
      // from 5400 to 5499 twips passes.
      EXPECT_EQ(Twips(l->width()) / 100, 5412 / 100);
    }
    EXPECT_EQ(form.Label3(1)->text(), QStringLiteral("KEVRA"));
    EXPECT_EQ(form.Label3(2)->text(), QStringLiteral("For Linux"));
    // Run lines up with the labels' left edge, the demonstration button with their right.
    EXPECT_EQ(form.Command1()->x(), form.Label3(2)->x());
    EXPECT_NEAR(form.Command2()->x() + form.Command2()->width(), form.Label3(0)->x() + form.Label3(0)->width(), 1);
    // The password row is hidden and the buttons took its place.
    EXPECT_TRUE(form.Passwordlab()->isHidden());
    EXPECT_TRUE(form.Password()->isHidden());
    EXPECT_EQ(form.Command1()->y(), form.Passwordlab()->y());
    EXPECT_EQ(form.Command2()->y(), form.Passwordlab()->y());
    // The row's height on the screen is a fixed 5280 twips, the same for all three screen sizes.
    EXPECT_EQ(form.Passwordlab()->y(), 5280 / OpeningScreen::kTwipsPerPixel);
    EXPECT_EQ(form.Password()->x(), form.Passwordlab()->x() + form.Passwordlab()->width());
    EXPECT_EQ(form.Passwordlab()->x(), form.Label3(3)->x());
  }
}

TEST(OpeningScreenForm, CaptionsAndNames) {
  AppState st;
  OpeningScreen form(st, nullptr, QSize(1024, 768));
  EXPECT_EQ(form.objectName(), QStringLiteral("op_scrn"));
  EXPECT_EQ(form.Command1()->text(), QStringLiteral("Run KEVRA Program"));
  EXPECT_EQ(form.Command2()->text(), QStringLiteral("Run Automatic Demo"));
  EXPECT_EQ(form.Passwordlab()->text(), QStringLiteral("Type password:"));
  EXPECT_EQ(form.Password()->objectName(), QStringLiteral("password"));
  EXPECT_TRUE(form.Command1()->isDefault());
}

// Relative luminance of the web's accessibility guidelines.
double Luminance(const QColor& c) {
  // Undoes the sRGB gamma for one channel given from 0 to 1: a straight line near black, a power
  // curve above it. The weights below add up to 1, so white gives 1 and black 0.
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

TEST(OpeningScreenForm, ThePasswordPromptIsReadableOnTheDarkRed) {
  AppState st;
  OpeningScreen form(st, nullptr, QSize(1024, 768));
  const QColor text = form.Passwordlab()->palette().color(QPalette::WindowText);
  // The label paints no background of its own: the form's dark red is behind it.
  ASSERT_FALSE(form.Passwordlab()->autoFillBackground());
  const QColor back = form.palette().color(QPalette::Window);
  const double a = Luminance(text), b = Luminance(back);
  // The contrast ratio puts the lighter colour on top, whichever of the two it is. Black on white
  // would give 1.05 / 0.05 = 21; 4.5 is the guidelines' minimum for text of normal size.
  EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
}

TEST(OpeningScreenForm, EnterPressesRun) {
  AppState st;
  int runs = 0;
  OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  // The key goes to the form and not to a button, so it is the default button, Run, that has to
  // answer it.
  PressKey(&form, Qt::Key_Return);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(st.dialog.DemoMode, 0);
  // A second press after the screen is gone does not run the program twice.
  form.RunClicked();
  EXPECT_EQ(runs, 1);
}

TEST(OpeningScreenForm, EscapeKeepsTheScreen) {
  AppState st;
  int runs = 0;
  OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  PressKey(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(runs, 0);
}

TEST(OpeningScreenForm, DemonstrationRunsWithoutLinkOrScrambling) {
  AppState st;
  // The level and the link mode start at values other than 0, so the zeros expected below can only
  // come from starting the demonstration.
  st.security.SecurityLevel = 2;
  st.security.PasswordDigest = 5000;
  st.sync.SyncMode = 1;
  int runs = 0;
  OpeningScreen form(st, [&] { ++runs; }, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  form.Command2()->click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(st.dialog.DemoMode, 1);
  EXPECT_EQ(st.security.SecurityLevel, 0);
  EXPECT_EQ(st.sync.SyncMode, 0);
}

TEST(OpeningScreenForm, FocusMakesTheButtonBold) {
  AppState st;
  OpeningScreen form(st, nullptr, QSize(1024, 768));
  form.show();
  QApplication::processEvents();
  form.activateWindow();
  form.Command2()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // Some platforms give no window the keyboard focus. The bold font follows the focus, so without
  // it there is nothing to check and the test is skipped.
  if (!form.Command2()->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  EXPECT_TRUE(form.Command2()->font().bold());
  EXPECT_FALSE(form.Command1()->font().bold());
  // Moving the focus on must also take the bold away from the button that loses it, not just give
  // it to the other.
  form.Command1()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(form.Command1()->font().bold());
  EXPECT_FALSE(form.Command2()->font().bold());
}

}  // namespace
