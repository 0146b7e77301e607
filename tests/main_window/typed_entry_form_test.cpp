// The sample practice's calendar window run by its command loop, off screen: a name typed
// into Tuesday 10:00 and Enter, a client code into Monday 11:00, the
// time of that client's visit a week before (so it is weekly), Schedule Next Week (F1),
// then File > Save; the month files written equal the golden ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_form.h"
#include "main_window/calendar_window_form.h"
#include "platform/files.h"
#include "platform/wait_qt.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

main_window::CalendarWindow* TheWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = dynamic_cast<main_window::CalendarWindow*>(w); c && c->isVisible()) return c;
  return nullptr;
}

void PostKey(Qt::Key key) {
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : TheWindow();
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

std::string Golden(const std::string& name) {
  std::string bytes;
  if (!platform::ReadFileBytes(std::string(KEVRA_FIXTURES) + "/main_window/typed_entry/" + name, bytes)) return "(none)";
  return bytes;
}

TEST(TypedEntryWindow, ATypedNameIsPlacedCarriedByScheduleNextWeekAndSaved) {
  testing_support::TempFolder temp("kevra_typedwin");
  const std::string folder = temp.path();
  ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder;
  st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
  base::InitTextTables(st.tables);
  st.tables.StartWeekDate() = "03/15/2022";

  constexpr int kTuesday1000 = 2 * 7 + 1;   // rows from 8:00; Tuesday is the second column
  constexpr int kMonday1100 = 3 * 7;
  constexpr int kFebruary = 28;              // the grid starts with February and March
  std::string infoLine, carried;
  int weeklyStatus = 0, weeklyVisit = 0, carriedVisit = 0;
  bool saved = false;
  auto type = [&](main_window::CalendarWindow& w, int box, const char* text) {
    if (st.main.SelectedSlot != box) return false;
    w.Clients()->setEditText(QString::fromLatin1(text));
    PostKey(Qt::Key_Return);
    return true;
  };
  // Each step runs once the loop waits for a key with nothing pending.
  std::vector<std::function<bool(main_window::CalendarWindow&)>> steps = {
      [&](main_window::CalendarWindow& w) {
        // The sample enters irregular appointments by default; here an appointment at the
        // time of last week's visit is weekly, so that Schedule Next Week has one to carry.
        st.settings.UserData[53] = "Y";
        w.BoxGotFocus(kTuesday1000);
        return true;
      },
      [&](main_window::CalendarWindow& w) { return type(w, kTuesday1000, "evans"); },
      [&](main_window::CalendarWindow& w) {
        if (st.grid.SlotText(kFebruary + 15, 2) != "EVAP") return false;
        infoLine = frame::FromQString(w.PromptLine(0)->text());
        w.BoxGotFocus(kMonday1100);
        return true;
      },
      [&](main_window::CalendarWindow& w) { return type(w, kMonday1100, "delr"); },
      [&](main_window::CalendarWindow&) {
        if (st.grid.SlotText(kFebruary + 14, 3) != "DELR") return false;
        weeklyStatus = st.grid.SlotNums(kFebruary + 14, 3, calendar_data::kStatus);
        weeklyVisit = st.grid.SlotNums(kFebruary + 14, 3, calendar_data::kVisit);
        PostKey(Qt::Key_F1);
        return true;
      },
      [&](main_window::CalendarWindow& w) {
        // The caption is set once the series pass of the new week is over.
        const QString caption = w.findChild<QLabel*>(QStringLiteral("Label2"))->text();
        if (caption != QStringLiteral("Calendar for the Week of Monday, MAR 21, 2022")) return false;
        // The move made March the first month of the grid.
        const int monday = st.main.WeekStartDay + st.grid.GridDayOffset;
        carried = st.grid.SlotText(monday, 3);
        carriedVisit = st.grid.SlotNums(monday, 3, calendar_data::kVisit);
        w.Action("Cal_Save")->trigger();
        saved = true;
        return true;
      },
  };
  size_t step = 0;
  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    main_window::CalendarWindow* w = TheWindow();
    if (!w || st.grid.LoadedHalves() == 0) return;
    if (st.input.PendingKey != 0 || st.input.PendingCommand != 0 || st.input.HasKeys()) return;
    if (step < steps.size()) {
      if (steps[step](*w)) ++step;
      return;
    }
    if (const char* shot = std::getenv("KEVRA_TYPED_SCREENSHOT")) w->grab().save(QString::fromUtf8(shot));
    driver.stop();
    scripted.dialogAnswers.push_back({"3", 0, 3});  // EXIT program
    st.input.PendingCommand = 103;                   // File > Save & Exit
    st.input.PendingKey = 1;
  });
  driver.start();
  main_window::ShowCalendarWindow(st);
  driver.stop();
  platform::ClearQuitRequest();

  ASSERT_EQ(step, steps.size());
  EXPECT_TRUE(saved);
  EXPECT_NE(infoLine.find("Evans P"), std::string::npos) << infoLine;
  EXPECT_EQ(weeklyStatus, 6);
  EXPECT_EQ(carried, "DELR");
  EXPECT_EQ(carriedVisit, weeklyVisit + 1);
  // February was written when the move let it go, March and April by File > Save.
  for (const char* name : {"FEB22.CAL", "MAR22.CAL", "APR22.CAL"}) {
    SCOPED_TRACE(name);
    std::string written;
    ASSERT_TRUE(platform::ReadFileBytes(st.settings.DataFolder + name, written));
    if (const char* out = std::getenv("KEVRA_TYPED_GOLDEN_OUT")) {
      std::ofstream f(std::string(out) + "/" + name, std::ios::binary);
      f << written;
    }
    EXPECT_EQ(written, Golden(name));
  }
}

}  // namespace
