/*
 * Shows the splash form, checks its label, colours and default button, then clicks the button and
 * expects the form to be hidden. Widgets are looked up by object name, so a renamed one gives null
 * and the ASSERT stops the test before the pointer is used.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "op_scrn_form.h"

namespace {

TEST(OpScrnForm, SplashShowsTheTitleAndItsButtonClosesIt) {
  printer_tests::OpScrn splash(QStringLiteral("Print-scaling test sheet"));
  splash.show();
  auto* title = splash.findChild<QLabel*>(QStringLiteral("Label3_1"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Kevra Print Test"));
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(128, 0, 0));
  auto* button = splash.findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Click Here to Continue"));
  EXPECT_TRUE(button->isDefault());
  EXPECT_TRUE(splash.isVisible());
  button->click();
  EXPECT_FALSE(splash.isVisible());
}

}  // namespace
