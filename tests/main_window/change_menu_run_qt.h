// A day's work on the sample practice's week of Monday 14 March 2022, run by the command loop
// on the real calendar window: keys go to the menu shortcut that owns them or else to the
// focused widget, clicks and a drop to the appointment boxes, dialogs are answered by script.
// The run types a client code, pages the information line with End and Home, moves an
// appointment with F3 and a click and another by drag and drop, skips with Shift+Del,
// charges a no-show with F4, marks a vacation with Ctrl+V, changes a time, a frequency, a
// procedure and a comment, then saves the months and leaves with File > Save & Exit.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_form.h"
#include "main_window/calendar_window_form.h"
#include "main_window/exit_and_save.h"
#include "platform/wait_qt.h"
#include "support/sample_practice.h"
#include "support/box_click_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace change_menu_run {

// Rows from 8:00, one an hour; box = row * 7 + column - 1 (Monday is column 1).
constexpr int Box(int row, int column) { return row * 7 + column - 1; }
constexpr int kMonday900 = Box(1, 1), kMonday1100 = Box(3, 1);
constexpr int kTuesday1100 = Box(3, 2);
constexpr int kWednesday1400 = Box(6, 3), kWednesday1600 = Box(8, 3);
constexpr int kFriday900 = Box(1, 5), kFriday1200 = Box(4, 5), kFriday1500 = Box(7, 5);
constexpr int kSaturday1000 = Box(2, 6);

// A scripted screen that can act while one of its dialogs is up, as a user can drop an
// appointment while a question waits.
class ActingScreen : public testing_support::ScriptedScreen {
 public:
  std::function<void(const frame::DialogArgs&)> whileAsked;
  void RunDialogBox(frame::DialogArgs& args) override {
    if (whileAsked) whileAsked(args);
    ScriptedScreen::RunDialogBox(args);
  }
};

inline main_window::CalendarWindow* TheWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = dynamic_cast<main_window::CalendarWindow*>(w); c && c->isVisible()) return c;
  return nullptr;
}

class Run {
 public:
  explicit Run(const std::string& prefix) : temp_(prefix) {}

  // What the run saw on the way, for the tests to check.
  std::vector<std::string> infoLines;  // the information line after End, End and Home
  int beepsAtDrop = -1, dropsRefused = 0;
  std::string slotAtRefusedDrop;

  // Runs the whole script; `atEnd` runs on the window before File > Save & Exit. A width
  // above 0 sizes the window (at the top left) before the first step.
  bool Play(const std::function<void(main_window::CalendarWindow&)>& atEnd, int width = 0, int height = 0) {
    if (!testing_support::SeedSamplePractice(temp_.path())) return false;
    st.screen = &screen;
    st.settings.ProgramFolder = temp_.path();
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    base::InitTextTables(st.tables);
    st.tables.StartWeekDate() = "03/15/2022";
    BuildSteps(atEnd);
    QTimer driver;
    driver.setInterval(15);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      // A run that stops moving ends the program instead of hanging the test.
      if (++ticks_ > 4000) {
        ADD_FAILURE() << "the run stopped at step " << next_;
        driver.stop();
        platform::RequestQuit();
        return;
      }
      main_window::CalendarWindow* w = TheWindow();
      if (!w || st.grid.LoadedHalves() == 0) return;
      if (width > 0 && !sized_) {
        sized_ = true;
        w->move(0, 0);
        w->resize(width, height);
        return;
      }
      if (!w->isActiveWindow()) w->activateWindow();
      // One step at a time, once the loop has read everything the last one posted.
      const frame::InputMailbox& in = st.input;
      if (in.PendingKey != 0 || in.PendingCommand != 0 || in.HasKeys()) return;
      if (++idle_ < 3) return;
      idle_ = 0;
      if (next_ < steps_.size()) steps_[next_++](*w);
      else driver.stop();
    });
    driver.start();
    main_window::ShowCalendarWindow(st);
    driver.stop();
    platform::ClearQuitRequest();
    return next_ == steps_.size();
  }

  const std::string& folder() const { return temp_.path(); }
  int Monday() const { return st.main.WeekStartDay + st.grid.GridDayOffset; }

  ActingScreen screen;
  AppState st;

 private:
  using Step = std::function<void(main_window::CalendarWindow&)>;

  static void Click(main_window::CalendarWindow& w, int box) { testing_support::ClickBox(w, box); }
  // A press on the source box, then the drop of its drag on the target box.
  static void Press(main_window::CalendarWindow& w, int box) { testing_support::PressBox(w, box); }
  // The drop of a drag on the target box, as the box's drop handler takes it (an offscreen
  // window has no drag in progress for a drop event to belong to).
  static void Drop(main_window::CalendarWindow& w, int to) { w.BoxDragDrop(to); }
  // A key as the window system hands it on: to the menu item it is the shortcut of, else to
  // the focused widget.
  static void Key(main_window::CalendarWindow& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  const QString& text = QString()) {
    const QKeySequence seq(QKeyCombination(mods, static_cast<Qt::Key>(key)));
    for (QAction* a : w.findChildren<QAction*>()) {
      if (a->isEnabled() && a->shortcuts().contains(seq)) {
        a->trigger();
        return;
      }
    }
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
  }
  // A menu item without a shortcut, chosen with the mouse: found by its name ("newtime(3)").
  static void Menu(main_window::CalendarWindow& w, const char* name) {
    for (QAction* a : w.findChildren<QAction*>()) {
      if (a->objectName() != QLatin1String(name)) continue;
      a->trigger();
      return;
    }
    ADD_FAILURE() << "no menu item " << name;
  }
  void Answer(std::vector<testing_support::DialogAnswer> answers, std::vector<int> messages = {}) {
    for (auto& a : answers) screen.dialogAnswers.push_back(a);
    for (int m : messages) screen.messageAnswers.push_back(m);
  }
  std::string Info(main_window::CalendarWindow& w) { return frame::FromQString(w.PromptLine(0)->text()); }

  void BuildSteps(const std::function<void(main_window::CalendarWindow&)>& atEnd) {
    using testing_support::Button;
    using testing_support::Typed;
    auto& s = steps_;
    // A client code typed into Tuesday 11:00, letter by letter, and Enter.
    s.push_back([](auto& w) { Click(w, kTuesday1100); });
    s.push_back([](auto& w) {
      for (const char c : std::string("evap")) Key(w, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar::fromLatin1(c)));
      Key(w, Qt::Key_Return);
    });
    // The information line's pages: End, End, then Home.
    s.push_back([this](auto& w) { infoLines.push_back(Info(w)); Key(w, Qt::Key_End); });
    s.push_back([this](auto& w) { infoLines.push_back(Info(w)); Key(w, Qt::Key_End); });
    s.push_back([this](auto& w) { infoLines.push_back(Info(w)); Key(w, Qt::Key_Home); });
    s.push_back([this](auto& w) { infoLines.push_back(Info(w)); });
    // Monday 9:00 moves for good with F3 and a click on Monday 11:00; the next week's visit is
    // reported as already scheduled.
    s.push_back([](auto& w) { Click(w, kMonday900); });
    s.push_back([this](auto& w) {
      Answer({Typed("")});
      Key(w, Qt::Key_F3);
    });
    s.push_back([](auto& w) { Click(w, kMonday1100); });
    // Friday 15:30 is dragged to Friday 12:00 (this week only).
    s.push_back([](auto& w) { Press(w, kFriday1500); });
    s.push_back([](auto& w) { Drop(w, kFriday1200); });
    // Wednesday 14:00 is skipped without charge with Shift+Del.
    s.push_back([](auto& w) { Click(w, kWednesday1400); });
    s.push_back([](auto& w) { Key(w, Qt::Key_Delete, Qt::ShiftModifier); });
    // Wednesday 16:00 is a no-show charged the normal fee with F4.
    s.push_back([](auto& w) { Click(w, kWednesday1600); });
    s.push_back([this](auto& w) {
      Answer({Button(2)});  // Normal CHARGE
      Key(w, Qt::Key_F4);
    });
    // Saturday from 10:00 is a vacation day (Ctrl+V).
    s.push_back([](auto& w) { Click(w, kSaturday1000); });
    s.push_back([](auto& w) { Key(w, Qt::Key_V, Qt::ControlModifier); });
    // The typed appointment starts a quarter past (Change > Time > 15).
    s.push_back([](auto& w) { Click(w, kTuesday1100); });
    s.push_back([](auto& w) { Menu(w, "newtime(3)"); });  // 15
    // Friday 9:00 moves to 2 pm for this week only, typed into Change > Time > Other.
    s.push_back([](auto& w) { Click(w, kFriday900); });
    s.push_back([this](auto& w) {
      Answer({Typed("2"), Typed("N")}, {frame::kAnswerYes});
      Menu(w, "newtime(12)");  // Other
    });
    // The moved Monday appointment becomes a regular weekly one (Ctrl+F9).
    s.push_back([](auto& w) { Click(w, kMonday1100); });
    s.push_back([](auto& w) { Key(w, Qt::Key_F9, Qt::ControlModifier); });
    // The typed appointment is a 30-minute session (Change > Procedure).
    s.push_back([](auto& w) { Click(w, kTuesday1100); });
    s.push_back([](auto& w) { Menu(w, "proced(3)"); });  // 30 min individual Psychotherapy
    // A comment for this session on the moved Friday appointment (Ctrl+C); a drop tried while
    // its question waits changes nothing.
    s.push_back([](auto& w) { Click(w, Box(6, 5)); });
    s.push_back([this](auto& w) {
      screen.whileAsked = [this, &w](const frame::DialogArgs&) {
        if (dropsRefused > 0) return;
        ++dropsRefused;
        const int before = screen.beeps;
        Drop(w, kFriday900);
        beepsAtDrop = screen.beeps - before;
        slotAtRefusedDrop = st.grid.SlotText(Monday() + 4, 1);
      };
      Answer({Typed("bring the forms")});
      Key(w, Qt::Key_C, Qt::ControlModifier);
    });
    s.push_back([this, atEnd](auto& w) {
      screen.whileAsked = nullptr;
      if (atEnd) atEnd(w);
      main_window::CalSave({st, st.main, st.grid, st.clients, st.sync, st.forms});
      Answer({Button(3)});  // EXIT program
      st.input.PostCommand(frame::Command::kSaveAndExit);  // File > Save & Exit
      st.input.PostKeyCode(1);
    });
  }

  testing_support::TempFolder temp_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int idle_ = 0, ticks_ = 0;
  bool sized_ = false;
};

}  // namespace change_menu_run
