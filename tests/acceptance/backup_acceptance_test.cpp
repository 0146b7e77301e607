// Backup as a new practice meets it, through the real window: Save & Exit, "Backup & EXIT", OK
// on the disk prompt of the shipped settings, a folder chosen in the folder chooser; the
// practice's files are then in that folder, byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

// The files under `folder` whose name (without its folder) is `name`, case ignored.
std::vector<fs::path> FilesNamed(const std::string& folder, const std::string& name) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec) &&
        QString::fromStdString(it->path().filename().string()).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
      found.push_back(it->path());
  return found;
}

// When the system's file or folder chooser is up: `path` typed into its name box, then Enter.
// False when no chooser is up.
bool AnswerChooser(Driver& d, const std::string& path) {
  bool chooser = false;
  d.OnGui([&chooser] { chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
  if (!chooser || !d.ClickWidget("the chooser's name box", []() -> QWidget* {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      }))
    return false;
  d.Key("ctrl+a");
  d.Type(path);
  d.Key("Return");
  return true;
}

TEST(BackupThroughTheWindow, BackupAndExitCopiesThePracticeIntoTheChosenFolder) {
  Session s;
  // Beside the practice, as a disk of its own would be.
  const std::string target = fs::path(s.Folder()).parent_path().parent_path().string() + "/backup-disk";
  fs::create_directories(target);
  std::vector<Question> asked;
  bool chooserTyped = false;
  const int code = s.Run([&](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Cal_File", "Cal_Exit"));
    for (int step = 0; step < 30 && !d.ProgramEnded(); ++step) {
      if (!d.WaitIdle()) return;
      // The folder chooser: the folder's path typed into its name box, then Enter.
      if (AnswerChooser(d, target)) {
        chooserTyped = true;
        continue;
      }
      const Question q = d.CurrentQuestion();
      if (q.kind == Question::Kind::kNone) continue;
      asked.push_back(q);
      // Captions come with their "&" taken out: "Backup EXIT".
      if (q.buttons.contains(QStringLiteral("Backup EXIT"), Qt::CaseInsensitive)) {
        ASSERT_TRUE(d.ClickAnswer("Backup & EXIT"));
      } else if (q.text.contains(QLatin1String("floppy drive"))) {
        // The shipped settings name the A: drive: its prompt is answered OK.
        ASSERT_TRUE(d.ClickAnswer("OK"));
      } else {
        d.AnswerUntilCalendar({{"button:OK", "OK"}});
      }
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(chooserTyped) << "no folder chooser came up";
  bool diskAsked = false;
  for (const Question& q : asked) {
    diskAsked |= q.text.contains(QLatin1String("floppy drive"));
    EXPECT_FALSE(q.text.contains(QLatin1String("Not everything was backed up"))) << q.text.toStdString();
  }
  EXPECT_TRUE(diskAsked);
  // The client list and the month shown, as the practice holds them.
  for (const char* name : {"Clients.lst", "MAR22.CAL"}) {
    const std::vector<fs::path> copies = FilesNamed(target, name);
    ASSERT_FALSE(copies.empty()) << name << " is not in the backup folder";
    const std::vector<fs::path> originals = FilesNamed(s.Folder() + "INFO", name);
    ASSERT_FALSE(originals.empty()) << name;
    EXPECT_EQ(SnapshotFolder(copies.front().parent_path().string())[copies.front().filename().string()],
              SnapshotFolder(originals.front().parent_path().string())[originals.front().filename().string()])
        << name;
  }
}

// File > Restore Backup File(s), "Select a File to Restore": the file chooser comes up, and the
// client file chosen in it replaces the practice's after Yes to the overwrite question.
TEST(BackupThroughTheWindow, RestoreOfAChosenFileTakesItsBytes) {
  Session s;
  const std::string source = fs::path(s.Folder()).parent_path().parent_path().string() + "/older-copy";
  fs::create_directories(source);
  const FolderSnapshot practice = SnapshotFolder(s.Folder() + "INFO");
  ASSERT_TRUE(practice.count("ANDM.pat"));
  // The client file as an older backup holds it: the client lived at another number.
  std::string older = practice.at("ANDM.pat");
  const size_t street = older.find("1207 Walnut Avenue");
  ASSERT_NE(street, std::string::npos);
  older.replace(street, 4, "1209");
  {
    std::ofstream out(source + "/ANDM.pat", std::ios::binary);
    out << older;
  }
  bool chooserTyped = false;
  std::vector<Question> asked;
  s.Run([&](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Cal_File", "Cal_restore"));
    for (int step = 0; step < 30; ++step) {
      if (!d.WaitIdle()) return;
      if (AnswerChooser(d, source + "/ANDM.pat")) {
        chooserTyped = true;
        continue;
      }
      const Question q = d.CurrentQuestion();
      if (q.kind == Question::Kind::kNone) break;
      asked.push_back(q);
      if (q.buttons.contains(QStringLiteral("Select a File to Restore"), Qt::CaseInsensitive)) {
        ASSERT_TRUE(d.ClickAnswer("Select a File to Restore"));
      } else if (q.text.contains(QLatin1String("Do you want to overwrite it?"))) {
        ASSERT_TRUE(d.ClickAnswer("Yes"));
      } else {
        d.AnswerUntilCalendar({});
      }
    }
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
  EXPECT_TRUE(chooserTyped) << "no file chooser came up";
  bool overwriteAsked = false;
  for (const Question& q : asked) overwriteAsked |= q.text.contains(QLatin1String("Do you want to overwrite it?"));
  EXPECT_TRUE(overwriteAsked);
  // The older copy is the client's file now (the program fills in the fields it derives when
  // it reads a file again, so the bytes are compared by the line that differs).
  const std::string now = SnapshotFolder(s.Folder() + "INFO")["ANDM.pat"];
  EXPECT_NE(now.find("1209 Walnut Avenue"), std::string::npos) << now;
  EXPECT_EQ(now.find("1207 Walnut Avenue"), std::string::npos) << now;
}

}  // namespace
}  // namespace acceptance
