// The sample practice's calendar window and its menu bar: the keys that work the menus, and
// the menu items that the start's settings load sets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <filesystem>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "support/sample_calendar_qt.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/start_parts_of.h"

namespace {

using main_window::CalendarWindow;

// A key as the window system hands it over: to the window that has it, which passes it to the
// open menu or else to the focus widget.
void Key(QWindow* window, Qt::Key key) {
  ASSERT_NE(window, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QGuiApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QGuiApplication::sendEvent(window, &release);
  QApplication::processEvents();
}

// Alt pressed and let go alone: the shortcut check comes first, as the shortcut map sends it to
// the focus widget; the menu bar then takes the keyboard.
void AltAlone(CalendarWindow& w) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(focus, &check);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QGuiApplication::sendEvent(w.windowHandle(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QGuiApplication::sendEvent(w.windowHandle(), &release);
  QApplication::processEvents();
}

// The window a key reaches now: the open menu's, else the calendar's.
QWindow* KeyWindow(CalendarWindow& w) {
  QWidget* popup = QApplication::activePopupWidget();
  return popup ? popup->windowHandle() : w.windowHandle();
}

QString ActiveTitle(CalendarWindow& w) {
  QAction* a = w.menuBar()->activeAction();
  return a ? a->text() : QString();
}

size_t DrainKeys(AppState& st) {
  size_t n = 0;
  frame::KeyPress k;
  while (st.input.TakeKey(k)) ++n;
  return n;
}

// Monday 10:30 (BAKTL) selected, the menu bar worked from the keyboard: Right four times to
// Change, down into it, Left to the menu before it and back. None of those keys reaches the
// loop, so the command chosen at the end acts on BAKTL's slot.
TEST(CalendarMenus, KeysThatWorkTheMenusStayWithTheMenus) {
  testing_support::SampleCalendar sample("kevra_menu_keys");
  ASSERT_TRUE(sample.Open("03/15/2022", 1300, 900));
  CalendarWindow& w = sample.window();
  AppState& st = sample.st;
  ASSERT_EQ(frame::FromQString(w.Box(14)->text()), "BAKTL");
  st.window.EngineRanOnce = 1;
  w.Box(14)->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(st.main.SelectedSlot, 14);

  AltAlone(w);
  DrainKeys(st);
  ASSERT_EQ(QApplication::focusWidget(), w.menuBar()) << "the menu bar takes the keyboard";
  for (int i = 0; i < 4; ++i) Key(KeyWindow(w), Qt::Key_Right);
  EXPECT_EQ(ActiveTitle(w), "&Change");
  Key(KeyWindow(w), Qt::Key_Down);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Down opens the menu";
  EXPECT_EQ(QApplication::activePopupWidget(), w.Menu("Cal_Change"));
  // An item without a submenu hands Left and Right on to the menu bar.
  Key(KeyWindow(w), Qt::Key_Left);
  EXPECT_EQ(ActiveTitle(w), "&CMS-1500");
  Key(KeyWindow(w), Qt::Key_Right);
  EXPECT_EQ(ActiveTitle(w), "&Change");
  EXPECT_EQ(DrainKeys(st), 0u) << "keys of the menus were posted to the loop";
  EXPECT_EQ(st.main.SelectedSlot, 14);

  // Escape closes the menu and leaves the menu bar; the next key is the loop's again.
  Key(KeyWindow(w), Qt::Key_Escape);
  Key(KeyWindow(w), Qt::Key_Escape);
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  ASSERT_NE(QApplication::focusWidget(), w.menuBar());
  DrainKeys(st);
  Key(w.windowHandle(), Qt::Key_Right);
  EXPECT_EQ(DrainKeys(st), 1u);
}

TEST(CalendarMenus, TheUsersMenuListsTheUsersOfTheSettingsLoad) {
  testing_support::SampleCalendar sample("kevra_users_menu");
  ASSERT_TRUE(sample.Open("03/15/2022", 1300, 900));
  CalendarWindow& w = sample.window();
  QAction* okafor = w.Action("cal_user", 1);
  ASSERT_NE(okafor, nullptr);
  EXPECT_EQ(okafor->text(), "Dr. Ben Okafor =bok");
  EXPECT_TRUE(okafor->isVisible());
  EXPECT_TRUE(okafor->isEnabled());
  EXPECT_FALSE(okafor->isChecked());
  EXPECT_TRUE(w.Action("cal_user", 0)->isChecked());
  EXPECT_TRUE(w.Menu("Cal_users")->actions().contains(okafor));
  // The main user may add and delete users.
  EXPECT_TRUE(w.Action("User_add")->isEnabled());
  EXPECT_TRUE(w.Action("edit_holiday")->isEnabled());
  // Choosing the item asks the loop for the switch to that user.
  sample.st.input.ClearPendingCommand();
  okafor->trigger();
  EXPECT_EQ(sample.st.input.PendingCommand, 902);
  EXPECT_EQ(sample.st.window.SwitchUserIndex, 1);
}

// A program folder without a holiday list: the start's load finds none, and the item that
// edits it is greyed.
TEST(CalendarMenus, TheHolidayListItemIsGreyedWhenTheLoadFindsNoList) {
  testing_support::TempFolder folder("kevra_no_holidays");
  ASSERT_TRUE(testing_support::SeedSamplePractice(folder.path()));
  std::filesystem::remove(folder.path() + "holidays");
  std::filesystem::remove(folder.path() + "holidays.org");
  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder.path();
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  {
    CalendarWindow w(st);
    ASSERT_TRUE(w.Action("edit_holiday")->isEnabled());  // before the load
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "03/15/2022"));
    EXPECT_FALSE(st.settings.HolidayMenuEnabled);
    EXPECT_FALSE(w.Action("edit_holiday")->isEnabled());
  }
  st.screen = &scripted;
}

}  // namespace
