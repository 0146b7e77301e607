// Users > Add/Delete User through the real window: a name left empty adds no user, and the
// calendar takes keys again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

// The captions of the visible items of the calendar's Users menu, one a line.
std::string UsersMenuItems(Driver& d) {
  std::string items;
  d.OnGui([&items] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QLatin1String("calendar")) continue;
      auto* menu = w->findChild<QMenu*>(QStringLiteral("Cal_users"));
      if (!menu) continue;
      for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) items += a->text().toStdString() + "\n";
    }
  });
  return items;
}

// The settings files of the practice's users.
std::vector<std::string> UserFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : SnapshotFolder(folder))
    if (QString::fromStdString(name).contains(QLatin1String("userdata."), Qt::CaseInsensitive)) names.push_back(name);
  return names;
}

// Twice over: the second time the command runs from wherever the calendar's loop waits then.
TEST(UsersMenu, AnEmptyNewUserNameAddsNoUser) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    const std::string before = UsersMenuItems(d);
    ASSERT_FALSE(before.empty());
    const std::vector<std::string> files = UserFiles(d.ProgramFolder());
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_TRUE(d.ChooseMenu("Cal_users", "User_add"));
      d.WaitForQuestion("Add new user name or Delete existing user name?");
      d.Key("Return");
      const Question name = d.WaitForQuestion("Input the name of the new user");
      EXPECT_EQ(name.kind, Question::Kind::kInputBox);
      d.Key("Return");
      // Whatever the program says about the empty name is answered as offered.
      d.AnswerUntilCalendar({});
      ASSERT_TRUE(d.CalendarTakesKeys());
      EXPECT_EQ(UsersMenuItems(d), before);
    }
    EXPECT_EQ(UserFiles(d.ProgramFolder()), files);
  });
}

}  // namespace
}  // namespace acceptance
