// The calendar's typing box (the client combo over the selected appointment), driven through
// the real window: what is typed into it stays as typed, and through a restore from the last
// backup the box shows no stale text: the restore reads the client
// list and the months again, and the box lets go of the text it held for the old ones, so an
// Enter afterwards types nothing into the restored slot, and the week shown again from the
// restored month puts the slot's restored text back into the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The file in `folder` whose name is `name` in any letter case ("" when there is none).
std::string FindFile(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string n = e.path().filename().string();
    if (QString::fromStdString(n).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
      return e.path().string();
  }
  return {};
}

QWidget* Calendar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("calendar") && w->isVisible()) return w;
  return nullptr;
}

QComboBox* TypingBox() {
  QWidget* c = Calendar();
  return c ? c->findChild<QComboBox*>(QStringLiteral("cboClients")) : nullptr;
}

// The first appointment box of the shown week whose text is `text`.
QLineEdit* BoxShowing(const QString& text) {
  QWidget* c = Calendar();
  if (!c) return nullptr;
  for (auto* box : c->findChildren<QLineEdit*>())
    if (box->objectName().startsWith(QLatin1String("appt")) && box->isVisible() && box->text().trimmed() == text)
      return box;
  return nullptr;
}

TEST(TypingBox, LetsGoOfItsTextWhenARestoreReadsTheListAndMonthsAgain) {
  Session s;
  // The last backup holds the March month in which Paul Evans's appointments went to Rosa
  // Delgado; the main user's settings name its folder as the backup target.
  const std::string backup = s.Folder() + "backup/";
  fs::create_directories(backup);
  const std::string month = FindFile(s.Folder() + "INFO", "MAR22.CAL");
  ASSERT_FALSE(month.empty());
  const std::string restoredMonth = ReplaceAll(ReadBytes(month), "EVAP", "DELR");
  ASSERT_NE(restoredMonth, ReadBytes(month));
  WriteBytes(backup + "MAR22.CAL", restoredMonth);
  WriteBytes(backup + "backup.lst", "03-11-2022 at 17:45:10\r\nMAR22.CAL\r\n");
  const std::string settingsFile = FindFile(s.Folder(), "Userdata.kvr");
  ASSERT_FALSE(settingsFile.empty());
  std::vector<std::string> lines;
  {
    std::istringstream in(ReadBytes(settingsFile));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  ASSERT_GE(lines.size(), 54u);
  lines[53] = backup + "\r";
  std::string settings;
  for (const std::string& l : lines) settings += l + "\n";
  WriteBytes(settingsFile, settings);

  s.Run([&](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    std::string boxName;
    d.OnGui([&boxName] {
      if (QLineEdit* box = BoxShowing(QStringLiteral("EVAP"))) boxName = box->objectName().toStdString();
    });
    ASSERT_FALSE(boxName.empty()) << "no appointment of EVAP in the week";
    auto box = [&boxName]() -> QLineEdit* {
      QWidget* c = Calendar();
      return c ? c->findChild<QLineEdit*>(QString::fromStdString(boxName)) : nullptr;
    };
    ASSERT_TRUE(d.ClickWidget("EVAP's appointment", [&box]() -> QWidget* { return box(); }));
    ASSERT_TRUE(d.WaitFor("the typing box over EVAP's appointment", [] {
      QComboBox* t = TypingBox();
      return t && t->isVisible() && t->currentText() == QLatin1String("EVAP");
    }));
    ASSERT_TRUE(d.WaitIdle());

    ASSERT_TRUE(d.ChooseMenu("Cal_File", "Cal_restore"));
    const std::vector<Question> asked = d.AnswerUntilCalendar({{"You can select a specific file", "Restore files from last backup"},
                                                               {"Are you sure you want to restore", "Yes"},
                                                               {"Older files may also", "No"}});
    bool restoreAsked = false;
    for (const Question& q : asked) restoreAsked = restoreAsked || q.text.contains(QLatin1String("Are you sure you want to restore"));
    ASSERT_TRUE(restoreAsked) << d.Describe();
    ASSERT_EQ(ReadBytes(month), restoredMonth) << "the backup's month was not restored";

    // The box no longer holds the code the slot had before the restore.
    std::string afterRestore = "(none)";
    d.OnGui([&afterRestore] {
      if (QComboBox* t = TypingBox()) afterRestore = t->currentText().toStdString();
    });
    EXPECT_EQ(afterRestore, "");

    // Enter types nothing into the restored slot; the week is shown again from the restored
    // month, and the box takes the slot's restored text.
    d.Key("Return");
    ASSERT_TRUE(d.WaitIdle());
    std::string boxText, typingText;
    d.WaitFor("the week shown from the restored month", [&box] {
      QLineEdit* b = box();
      return b && b->text().trimmed() == QLatin1String("DELR");
    });
    d.OnGui([&] {
      if (QLineEdit* b = box()) boxText = b->text().trimmed().toStdString();
      if (QComboBox* t = TypingBox()) typingText = t->currentText().toStdString();
    });
    EXPECT_EQ(boxText, "DELR");
    EXPECT_EQ(typingText, "DELR");
    EXPECT_TRUE(d.CalendarTakesKeys());
    d.EndProgram();
  });
  // Whatever the end saved, no EVAP went back into the restored month.
  EXPECT_EQ(ReadBytes(month).find("EVAP"), std::string::npos);
}

// What is typed into an empty slot's box is what the box holds: the list's items are not
// completed into it, an insurer's "@" included.
TEST(TypingBox, HoldsWhatIsTypedAsTyped) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickWidget("an empty appointment box", []() -> QWidget* { return BoxShowing(QString()); }));
    ASSERT_TRUE(d.WaitFor("the typing box over the empty box", [] {
      QComboBox* t = TypingBox();
      return t && t->isVisible() && t->currentText().isEmpty();
    }));
    ASSERT_TRUE(d.WaitIdle());
    for (const std::string& typed : {std::string("@me"), std::string("dr")}) {
      d.Type(typed);
      std::string shown = "(none)";
      d.WaitFor("the typed text in the box", [&shown, &typed] {
        QComboBox* t = TypingBox();
        shown = t ? t->currentText().toStdString() : "(none)";
        return shown.size() >= typed.size();
      });
      ASSERT_TRUE(d.WaitIdle());
      d.OnGui([&shown] {
        if (QComboBox* t = TypingBox()) shown = t->currentText().toStdString();
      });
      EXPECT_EQ(shown, typed);
      // The typed text goes again, character by character.
      for (size_t i = 0; i < typed.size(); ++i) d.Key("BackSpace");
      ASSERT_TRUE(d.WaitFor("the box emptied", [] {
        QComboBox* t = TypingBox();
        return t && t->currentText().isEmpty();
      }));
    }
    d.EndProgram();
  });
}

}  // namespace
}  // namespace acceptance
