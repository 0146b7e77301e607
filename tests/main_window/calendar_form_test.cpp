#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <functional>
#include <string>

#include "app_state.h"
#include "base/money.h"
#include "base/text_tables.h"
#include "clients/client_combo.h"
#include "main_window/key_translation.h"
#include "frame/colour_scheme_qt.h"
#include "main_window/calendar_window_form.h"
#include "platform/wait_qt.h"
#include "support/scripted_screen.h"

namespace {

using main_window::CalendarWindow;

struct Window {
  AppState st;
  testing_support::ScriptedScreen screen;
  std::unique_ptr<CalendarWindow> w;
  Window() {
    st.screen = &screen;
    st.clients.cboClients = {" Adams, Bo\\ADAB=ADAB", " Smith, Ann\\SMIA=SMIA", "@BLUE CROSS\\@BC=@BC"};
    w = std::make_unique<CalendarWindow>(st);
  }
};

TEST(CalendarWindow, HasTheGridOfBoxesInRowsAndColumns) {
  Window f;
  int shown = 0;
  for (int i = 0; i < main_window::kBoxCount; ++i) {
    ASSERT_NE(f.w->Box(i), nullptr);
    if (!f.w->Box(i)->isHidden()) ++shown;
  }
  EXPECT_EQ(shown, 119);
  EXPECT_TRUE(f.w->Box(119)->isHidden());
  // Columns left to right, rows downwards, each box overlapping the row below.
  for (int row = 0; row < main_window::kRows; ++row) {
    for (int col = 1; col < main_window::kColumns; ++col) {
      EXPECT_GT(f.w->Box(row * 7 + col)->x(), f.w->Box(row * 7 + col - 1)->x());
      EXPECT_EQ(f.w->Box(row * 7 + col)->y(), f.w->Box(row * 7)->y());
    }
    if (row + 1 < main_window::kRows) {
      QLineEdit* box = f.w->Box(row * 7 + 2);
      QLineEdit* below = f.w->Box(row * 7 + 9);
      EXPECT_GT(box->y() + box->height(), below->y()) << row;
    }
  }
  EXPECT_EQ(f.w->Box(5)->width(), f.w->Box(6)->width());
  EXPECT_GT(f.w->Box(4)->width(), f.w->Box(5)->width());
  EXPECT_EQ(f.w->WeekdayLabel(0)->text(), "Mon");
  EXPECT_EQ(f.w->WeekdayLabel(6)->text(), "Sun");
  EXPECT_EQ(f.w->TimeLabel(0)->text(), "7:00");
  EXPECT_EQ(f.w->TimeLabel(16)->text(), "11:00");
  EXPECT_EQ(f.w->Clients()->count(), 3);
  EXPECT_GT(f.w->PromptLine(0)->y(), f.w->Box(118)->y());
}

// The logic reaches the client combo and the colour scheme's repaint through hooks; the real
// window sets them when it is built and takes them down when it goes.
TEST(CalendarWindow, SetsTheHooksTheLogicCallsAndTakesThemDown) {
  auto f = std::make_unique<Window>();
  AppState& st = f->st;
  ASSERT_EQ(st.clients.combo, &f->w->Combo());
  ASSERT_TRUE(st.colours.Repaint);

  f->w->show();
  clients::ClientCombo& combo = *st.clients.combo;
  QComboBox* cbo = f->w->Clients();
  for (bool visible : {true, false}) {
    cbo->setVisible(visible);
    EXPECT_EQ(combo.Visible(), visible);
  }
  cbo->show();
  cbo->setEditText(QStringLiteral("SMIA"));
  EXPECT_EQ(combo.Text(), "SMIA");
  combo.Select(2);
  EXPECT_EQ(cbo->currentIndex(), 2);
  EXPECT_EQ(combo.Index(), 2);
  combo.Select(7);  // past the list's end: the selection stays
  EXPECT_EQ(cbo->currentIndex(), 2);
  combo.Select(-1);
  EXPECT_EQ(cbo->currentIndex(), 2);
  // A text set by code counts as an edit, as the user's typing does.
  st.main.ComboEdited = 0;
  combo.SetText("EVAP");
  EXPECT_EQ(cbo->currentText(), "EVAP");
  EXPECT_EQ(st.main.ComboEdited, 1);
  EXPECT_EQ(st.main.SavedComboText, "EVAP");
  // Placed over a box in twips of the designed window, shown, and as wide as asked.
  cbo->hide();
  combo.Place(f->w->BoxLeft(9), f->w->BoxTop(9));
  EXPECT_TRUE(cbo->isVisible());
  EXPECT_EQ(cbo->geometry().topLeft(), f->w->Box(9)->geometry().topLeft());
  EXPECT_EQ(combo.Left(), f->w->BoxLeft(9));
  EXPECT_EQ(combo.Top(), f->w->BoxTop(9));
  combo.SetWidth(3000);
  EXPECT_EQ(cbo->width(), f->w->Px(3000));
  EXPECT_FALSE(combo.InEditorPosition());

  // The prompt lines take entry 18 of the colour table as their background.
  st.colours.ColourTable[18] = 0x00336699;
  st.main.RepaintAll = 0;
  st.colours.Repaint();
  EXPECT_EQ(f->w->PromptLine(0)->palette().color(QPalette::Window), frame::ToQColor(0x00336699));
  EXPECT_EQ(st.main.RepaintAll, 1);  // the next display lays the day columns out anew

  f->w.reset();
  EXPECT_EQ(st.clients.combo, &clients::NoCombo());
  EXPECT_FALSE(st.clients.combo->Visible());
  EXPECT_FALSE(st.colours.Repaint);
}

// The logic doubles "&" for captions that read it as a mnemonic; the prompt lines print text
// as it stands and show one "&" (File > Save's message, a couple on the information line).
TEST(CalendarWindow, ThePromptLinesShowOneAmpersandForTwo) {
  Window f;
  main_window::CalendarScreen screen(&f.screen, f.w.get());
  struct Case {
    int line;
    std::string given;
    QString shown;
  };
  const Case cases[] = {
      {1, "CALENDAR INFO && CLIENT LIST SAVED.", QStringLiteral("CALENDAR INFO & CLIENT LIST SAVED.")},
      {0, base::EscapeAmpersands("Brennan/Walsh Tom & E  10:00 AM Weekly"),
       QStringLiteral("Brennan/Walsh Tom & E  10:00 AM Weekly")},
      {2, "A && B && C", QStringLiteral("A & B & C")},
      {3, "no ampersand", QStringLiteral("no ampersand")},
  };
  for (const Case& c : cases) {
    screen.SetPrompt(c.line, c.given);
    EXPECT_EQ(f.w->PromptLine(c.line)->text(), c.shown) << c.given;
  }
}

// The logic sets the menus through one interface: single items, items of a menu control
// array and whole menus of the menu bar, by name and index.
TEST(CalendarWindow, MenuControlsReachItemsArrayItemsAndWholeMenus) {
  Window f;
  frame::MenuControls& menus = *f.w;
  menus.SetMenuCaption("Prnt_Disable", "Enable Printer");
  EXPECT_EQ(f.w->Action("Prnt_Disable")->text(), "Enable Printer");
  menus.SetMenuCaption({"newtime", 3}, "15");
  menus.SetMenuVisible({"newtime", 3}, false);
  EXPECT_EQ(f.w->Action("newtime", 3)->text(), "15");
  EXPECT_FALSE(f.w->Action("newtime", 3)->isVisible());
  menus.SetMenuChecked({"newtime", 2}, true);
  EXPECT_TRUE(f.w->Action("newtime", 2)->isChecked());
  menus.SetMenuChecked({"newtime", 2}, false);
  EXPECT_FALSE(f.w->Action("newtime", 2)->isChecked());
  menus.SetMenuEnabled("spec_palm", false);
  EXPECT_FALSE(f.w->Action("spec_palm")->isEnabled());
  menus.SetMenuVisible("Cal_users", true);
  EXPECT_TRUE(f.w->Menu("Cal_users")->menuAction()->isVisible());
  menus.SetMenuEnabled("Cal_Deposit", false);
  EXPECT_FALSE(f.w->Menu("Cal_Deposit")->menuAction()->isEnabled());
  // A name the window does not have changes nothing and does not fail.
  menus.SetMenuCaption({"nosuch", 4}, "x");
  menus.SetMenuEnabled("nosuch", false);
}

TEST(CalendarWindow, MenuBarInOrderWithUsersHidden) {
  Window f;
  QStringList titles;
  for (QAction* a : f.w->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Display", "&CMS-1500", "&Change", "&Print", "&Appt.", "&Special",
                                 "Deposi&t", "&Users"}));
  EXPECT_FALSE(f.w->Menu("Cal_users")->menuAction()->isVisible());
  EXPECT_FALSE(f.w->Action("spec_integrate")->isVisible());
  EXPECT_EQ(f.w->Action("Cal_Jump")->shortcut(), QKeySequence("Ctrl+J"));
  EXPECT_EQ(f.w->Submenu("Chng_Proced")->actions().size(), 18);
  EXPECT_FALSE(f.w->Action("proced", 12)->isEnabled());
  EXPECT_TRUE(f.w->Action("proced", 11)->isEnabled());
}

TEST(CalendarWindow, EveryActionPostsThroughTheProtocol) {
  Window f;
  struct Case { const char* name; int index; int16_t code; };
  const Case kCases[] = {{"Cal_Jump", -1, 102}, {"Prnt_State1", -1, 502}, {"Appt_Move", -1, 606},
                         {"freq", 8, 403},      {"Dep_Report", -1, 802},  {"disp_billing", -1, 316}};
  for (const Case& c : kCases) {
    f.st.input.ClearPendingCommand();
    f.st.input.ClearPendingKey();
    QAction* a = f.w->Action(c.name, c.index);
    ASSERT_NE(a, nullptr) << c.name;
    a->trigger();
    EXPECT_EQ(f.st.input.PendingCommand, c.code) << c.name;
  }
}

TEST(CalendarWindow, FrequencySubmenuClosedWithoutAChoice) {
  Window f;
  QMenu* freq = f.w->Submenu("Chng_Freq");
  ASSERT_NE(freq, nullptr);
  f.st.input.PostKeyCode(321);
  emit freq->aboutToShow();
  emit freq->aboutToHide();
  // Posted once no menu is open any more.
  EXPECT_TRUE(platform::WaitUntil([&f] { return f.st.input.PendingCommand == 403; }, 2000));
  EXPECT_EQ(f.st.main.CommandChoice, -1);
  EXPECT_EQ(f.st.input.PendingKey, 1);
}

TEST(CalendarWindow, UsersMenuFollowsTheSettings) {
  Window f;
  f.st.settings.UserMenu = {{"Main User", true, true, false}, {"Dr. Jones =jon", true, true, true}};
  f.st.settings.UserAddEnabled = true;
  f.st.settings.HolidayMenuEnabled = false;
  f.w->RefreshUsersMenu();
  ASSERT_NE(f.w->Action("cal_user", 1), nullptr);
  EXPECT_EQ(f.w->Action("cal_user", 1)->text(), "Dr. Jones =jon");
  EXPECT_TRUE(f.w->Action("cal_user", 1)->isChecked());
  EXPECT_TRUE(f.w->Action("User_add")->isEnabled());
  EXPECT_FALSE(f.w->Action("edit_holiday")->isEnabled());
  f.w->Action("cal_user", 0)->trigger();
  EXPECT_EQ(f.st.input.PendingCommand, 902);
  EXPECT_EQ(f.st.window.SwitchUserIndex, 0);
  EXPECT_FALSE(f.w->Action("cal_user", 0)->isChecked());  // the switch, not the click, moves the mark
  f.st.input.ClearPendingCommand();
  f.w->Action("cal_user", 1)->trigger();
  EXPECT_EQ(f.st.input.PendingCommand, 0);
  EXPECT_EQ(f.st.input.PendingKey, 1);
}

TEST(CalendarWindow, KeysReachTheTranslationThroughThePreview) {
  Window f;
  f.w->show();
  f.st.window.EngineRanOnce = 1;
  f.w->Box(9)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.st.main.SelectedSlot, 9);
  EXPECT_EQ(f.st.input.PendingKey, 253);
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  struct Case { Qt::Key key; Qt::KeyboardModifiers mods; int16_t code; };
  const Case kCases[] = {{Qt::Key_A, Qt::NoModifier, 97}, {Qt::Key_A, Qt::ShiftModifier, 65},
                         {Qt::Key_PageDown, Qt::NoModifier, 130}, {Qt::Key_1, Qt::KeypadModifier, 49}};
  for (const Case& c : kCases) {
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    // The press waits in the queue, once, until the key reader translates it.
    ASSERT_EQ(f.st.input.Keys.size(), 1u) << c.key;
    frame::KeyPress queued;
    ASSERT_TRUE(f.st.input.TakeKey(queued));
    main_window::TranslateKey(f.st.input, f.st.window, queued.virtualKey, queued.shift);
    EXPECT_EQ(f.st.input.PendingKey, c.code) << c.key;
  }
}

TEST(CalendarWindow, SelectingABoxLaysTheComboOverIt) {
  Window f;
  f.w->show();
  f.st.window.EngineRanOnce = 1;
  f.w->Box(3)->setText("SMIA");
  f.w->BoxGotFocus(3);
  EXPECT_EQ(f.w->Clients()->pos(), f.w->Box(3)->pos());
  EXPECT_EQ(f.w->Clients()->currentText(), "SMIA");
  // Sunday: 45 % of a box width further left.
  f.w->BoxGotFocus(13);
  EXPECT_EQ(f.w->Clients()->y(), f.w->Box(13)->y());
  EXPECT_EQ(f.w->Clients()->x(), f.w->Box(13)->x() - static_cast<int>(0.45 * f.w->Box(0)->width()));
  EXPECT_EQ(f.st.main.PreviousSlotBox, 3);
}

// The week of Monday 14 March 2022 shown, with a one-time appointment selected on Monday at
// the third row.
void ShowAWeekWithAnAppointment(Window& f) {
  auto& m = f.st.main;
  base::InitTextTables(f.st.tables);
  m.ShownMonth = 3;
  m.ShownYear = 2022;
  m.NextMonth = 4;
  m.NextMonthYear = 2022;
  m.WeekMonth = 3;
  m.WeekStartDay = 14;
  m.CursorColumn = 1;
  m.CursorSlot = 2;
  m.CursorDay = 14;
  f.st.grid.LoadedHalves() = 3;
  f.st.grid.SlotText(14, 2) = "SMIA";
  f.st.grid.SlotNums(14, 2, calendar_data::kStatus) = 4;
  f.st.grid.SlotNums(14, 2, calendar_data::kTime) = 900;
}

TEST(CalendarWindow, ADropLiftsTheDraggedAppointmentAndPostsItsPseudoKey) {
  for (bool off : {false, true}) {
    Window f;
    ShowAWeekWithAnAppointment(f);
    if (off) f.st.settings.UserData[46] = "1*";
    f.st.input.ClearPendingKey();
    f.w->BoxDragDrop(20);
    EXPECT_EQ(f.st.input.PendingKey, off ? 0 : 996);
    EXPECT_EQ(f.st.main.DragBoxIndex, off ? -1 : 20);
    // A drag is a temporary move, lifted without a question.
    EXPECT_TRUE(f.screen.dialogsAsked.empty());
    EXPECT_EQ(f.st.editBlock.MovePending, off ? 0 : 1);
    EXPECT_EQ(f.st.grid.SlotText(14, 2), off ? "SMIA" : ">");
  }
  // Nothing to lift: nothing is posted.
  Window f;
  ShowAWeekWithAnAppointment(f);
  f.st.grid.SlotText(14, 2).clear();
  f.st.input.ClearPendingKey();
  f.w->BoxDragDrop(20);
  EXPECT_EQ(f.st.input.PendingKey, 0);
}

TEST(CalendarWindow, ADropWhileAnEngineDialogWaitsChangesNothing) {
  Window f;
  ShowAWeekWithAnAppointment(f);
  f.st.appointmentEdit.EditorBusy = true;  // as while the cancel menu waits for its answer
  f.st.input.ClearPendingKey();
  f.w->BoxDragDrop(20);
  EXPECT_EQ(f.screen.beeps, 1);
  EXPECT_EQ(f.st.input.PendingKey, 0);
  EXPECT_EQ(f.st.grid.SlotText(14, 2), "SMIA");
  EXPECT_EQ(f.st.editBlock.MovePending, 0);
}

TEST(CalendarWindow, AnAbandoningPressPutsTheWaitingMoveBack) {
  Window f;
  ShowAWeekWithAnAppointment(f);
  f.w->BoxDragDrop(20);
  ASSERT_EQ(f.st.editBlock.MovePending, 1);
  f.st.main.ApptMouseMoves = 0;
  f.w->BoxMouseDown(30, 1);
  EXPECT_EQ(f.st.editBlock.MovePending, 0);
  EXPECT_EQ(f.st.grid.SlotText(14, 2), "SMIA");
  EXPECT_EQ(f.st.grid.SlotNums(14, 2, calendar_data::kTime), 900);
}

TEST(CalendarWindow, ItsTitleNamesTheProgramAndItOpensMaximisedOnTheScreen) {
  Window f;
  ASSERT_TRUE(f.w->Load());
  EXPECT_FALSE(f.w->windowTitle().trimmed().isEmpty());
  // Maximised, a window manager keeps the title bar on the screen.
  EXPECT_TRUE(f.w->windowState() & Qt::WindowMaximized);
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(avail.contains(f.w->frameGeometry())) << "the window lies beyond the screen";
}

TEST(CalendarWindow, MenuPicturesFilledByTheLoad) {
  Window f;
  ASSERT_TRUE(f.w->Load());
  EXPECT_EQ(f.w->MenuPicture(5)->count(), 19);
  EXPECT_EQ(f.w->MenuPicture(7)->item(1)->text(), "Income Report");
  EXPECT_TRUE(f.w->MenuPicture(5)->isHidden());
  EXPECT_GT(f.st.main.DemoPromptLeft, 0);
  f.w->ShowMenuPicture(5, true);
  EXPECT_FALSE(f.w->MenuPicture(5)->isHidden());
  // A picture of the window for a look by eye, when asked for.
  if (const char* shot = std::getenv("KEVRA_CALENDAR_SHOT")) {
    f.w->ShowMenuPicture(5, false);
    for (int i = 0; i < 119; i += 8) f.w->Box(i)->setText("SMITH");
    f.w->grab().save(QString::fromLocal8Bit(shot));
  }
}

// Each menu picture, shown during the demonstration's prompt, lies over the week's boxes and
// the prompt lines it covers, holds its menu's lines, and goes away again; hiding one never
// shown leaves the window as it was.
TEST(CalendarWindow, EachMenuPictureShownLiesOverTheWeek) {
  Window f;
  ASSERT_TRUE(f.w->Load());
  f.w->show();
  const int counts[8] = {0, 0, 7, 14, 6, 19, 7, 2};
  for (int n = 2; n <= 7; ++n) {
    SCOPED_TRACE(n);
    f.w->ShowMenuPicture(n, false);
    QListWidget* list = f.w->MenuPicture(n);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHidden());
    f.w->ShowMenuPicture(n, true);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->count(), counts[n]);
    QWidget* area = f.w->centralWidget();
    const QPoint centre = list->geometry().center();
    QWidget* top = area->childAt(centre);
    EXPECT_TRUE(top == list || list->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");
    f.w->ShowMenuPicture(n, false);
    EXPECT_TRUE(list->isHidden());
  }
  EXPECT_EQ(f.w->MenuPicture(1), nullptr);
  EXPECT_EQ(f.w->MenuPicture(8), nullptr);
}

// A scheme painted over another leaves each part in the colours of the last one, whichever of
// its colours changed: painting the same scheme again (as a start does) changes nothing, and a
// part whose colour it already had keeps it when the window's own colour changes after.
TEST(CalendarWindow, EachPartTakesTheColoursOfTheSchemePaintedLast) {
  const auto scheme = [](uint32_t back, uint32_t text, uint32_t window) {
    frame::CalendarColours c;
    c.labelBack = back;
    c.label6Back = back ^ 0x010101;
    c.labelText = text;
    c.promptBack = back;
    c.promptText = text;
    c.timeBack = text;
    c.timeText = back;
    c.windowBack = window;
    c.headingBack = text;
    c.headingText = back;
    c.paintFixedParts = true;
    c.firstHeading = 1;
    c.lastHeading = 7;
    return c;
  };
  struct Case {
    const char* what;
    frame::CalendarColours first, second;
  };
  const Case cases[] = {
      {"the same scheme again", scheme(0xC0C0C0, 0x800000, 0xFFFFC0), scheme(0xC0C0C0, 0x800000, 0xFFFFC0)},
      {"the texts only", scheme(0xC0C0C0, 0x800000, 0xFFFFC0), scheme(0xC0C0C0, 0x008000, 0xFFFFC0)},
      {"the backgrounds only", scheme(0xC0C0C0, 0x800000, 0xFFFFC0), scheme(0x00FFFF, 0x800000, 0xFFFFC0)},
      {"the window only", scheme(0xC0C0C0, 0x800000, 0xFFFFC0), scheme(0xC0C0C0, 0x800000, 0x0000FF)},
      // The labels' background is the window's colour of the first scheme.
      {"the labels in the window's old colour", scheme(0xC0C0C0, 0x800000, 0xFFFFC0),
       scheme(0xFFFFC0, 0x800000, 0x0000FF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window f;
    f.w->PaintColours(c.first);
    f.w->PaintColours(c.second);
    const auto expect = [](QWidget* w, uint32_t back, uint32_t text, const char* part) {
      EXPECT_EQ(w->palette().color(QPalette::Window), frame::ToQColor(back)) << part;
      EXPECT_EQ(w->palette().color(QPalette::WindowText), frame::ToQColor(text)) << part;
      EXPECT_TRUE(w->autoFillBackground()) << part;
    };
    const frame::CalendarColours& k = c.second;
    expect(f.w->centralWidget(), k.windowBack, k.labelText, "window");
    expect(f.w->TimeLabel(3), k.timeBack, k.timeText, "time label");
    expect(f.w->WeekdayLabel(6), k.headingBack, k.headingText, "heading");
    expect(f.w->PromptLine(0), k.promptBack, k.promptText, "prompt line");
    expect(f.w->findChild<QLabel*>(QStringLiteral("Label1")), k.labelBack, k.labelText, "Label1");
    // The window painted after the labels: the labels keep their own colours.
    f.w->PaintColours(scheme(0x123456, 0x654321, 0x00FF00));
    f.w->PaintColours(k);
    expect(f.w->TimeLabel(0), k.timeBack, k.timeText, "time label after another scheme");
    expect(f.w->centralWidget(), k.windowBack, k.labelText, "window after another scheme");
  }
}

}  // namespace

// At the program's start the combo's items go in only after the week's first paint. However
// they are first wanted, the combo then shows what it shows when they go in at once: the
// same items, no item chosen unless one was, and the text as it stood, wholly selected.
TEST(CalendarWindow, ComboItemsHeldBackAtTheStartComeInKeepingWhatTheComboShows) {
  struct Case {
    const char* what;
    std::function<void(CalendarWindow&, clients::ClientCombo&)> firstUse;
    int index;  // the item chosen after the first use
  };
  const Case cases[] = {
      {"the week painted", [](CalendarWindow& w, clients::ClientCombo&) { w.FinishStart(); }, -1},
      {"an item chosen", [](CalendarWindow&, clients::ClientCombo& c) { c.Select(2); }, 2},
      {"the combo read", [](CalendarWindow& w, clients::ClientCombo&) { (void)w.Clients(); }, -1},
  };
  for (const Case& c : cases) {
    for (bool start : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (start ? ", held back" : ", at once"));
      Window f;
      f.w->show();
      f.st.main.PaintWeekFirst = start;
      clients::ClientCombo& combo = *f.st.clients.combo;
      combo.ReplaceItems();
      f.st.main.PaintWeekFirst = false;
      combo.SetText("SMIA");
      combo.Place(combo.Left(), combo.Top());
      c.firstUse(*f.w, combo);
      QComboBox* cbo = f.w->Clients();
      ASSERT_EQ(cbo->count(), 3);
      EXPECT_EQ(cbo->itemText(1), QStringLiteral(" Smith, Ann\\SMIA=SMIA"));
      EXPECT_EQ(cbo->currentIndex(), c.index);
      if (c.index < 0) {
        EXPECT_EQ(cbo->currentText(), QStringLiteral("SMIA"));
        EXPECT_EQ(cbo->lineEdit()->selectedText(), QStringLiteral("SMIA"));
      }
      // Put in once: a later reading finds the same items.
      f.w->FinishStart();
      EXPECT_EQ(f.w->Clients()->count(), 3);
    }
  }
}
