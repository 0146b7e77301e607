// The restore's dialog box and the system's file dialog, off screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app_state.h"
#include "backup/restore_dialog.h"
#include "frame/dialog_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/screen_text_qt.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Calls `look` every few milliseconds until it says it is done or time runs out.
void Poll(const std::function<bool()>& look) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  // The function is captured by value because Poll returns before the first tick. What it refers
  // to belongs to the test, so it must report done before the test ends. The timer has no owner
  // and is deleted with deleteLater, since it is still inside its own signal here.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
    if (look()) timer->deleteLater();
  });
  // Ticks arrive once an event loop runs. The tests therefore call Poll first and then open the
  // dialog, whose own loop drives the timer.
  timer->start();
}

// Qt also lists hidden top-level widgets, so a box that is not on screen is passed over.
frame::DialogForm* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<frame::DialogForm*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Every second pixel in both directions is enough to tell a drawn box from a blank one, which
// would give a single colour.
int Colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

// RestoreBackupFiles does not return while the box is open, so the polled function does the
// looking and then clicks Cancel to let it end.
TEST(RestoreDialogForm, TheBoxShowsItsFiveButtonsAndItsPicture) {
  AppState st;
  frame::QtScreen screen(st);
  st.screen = &screen;
  QImage picture;
  QStringList captions;
  QElapsedTimer clock;
  clock.start();
  Poll([&] {
    frame::DialogForm* box = OpenBox();
    // After ten seconds without a box the polling stops, and the picture stays null for the check
    // below to report.
    if (!box) return clock.elapsed() > 10000;
    // A visible box may not be waiting for its answer yet, so the click is held back until it is.
    if (!st.dialog.BoxRunning) return false;
    picture = box->grab().toImage();
    for (int i = 0; i < 5; ++i)
      if (QPushButton* b = box->Button(i); b && b->isVisible()) captions << b->text();
    // Buttons count from 0 here, so 4 is the fifth. The picture and captions are taken before the
    // click because it closes the box.
    if (QPushButton* cancel = box->Button(4)) cancel->click();
    return true;
  });
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 100);
  EXPECT_GT(Colours(picture), 3) << "the picture is not blank";
  ASSERT_EQ(captions.size(), 5);
  // Qt marks a button's shortcut letter with an ampersand inside the text, so it is removed before
  // comparing.
  EXPECT_EQ(captions[0].remove(QLatin1Char('&')), QStringLiteral("Select a File to Restore"));
  EXPECT_EQ(captions[4].remove(QLatin1Char('&')), QStringLiteral("Cancel"));
  EXPECT_EQ(st.main.RedisplayWeek, 0) << "Cancel does nothing";
}

TEST(RestoreDialogForm, TheFileDialogListsNothingFirstAndThenFilesOfEitherCase) {
  testing_support::TempFolder temp{"kevra_restore_files"};
  const std::string folder = temp.path();
  // Three files with names in mixed letter case: two are client files, and the calendar file must
  // stay out of the second count.
  for (const char* name : {"smi.pat", "JON.PAT", "JAN19.CAL"}) std::ofstream(folder + name) << "x";
  AppState st;
  frame::QtScreen screen(st);
  st.screen = &screen;
  frame::FileOpenRequest request;
  request.title = "Select the file(s) you wish to restore.";
  request.folder = folder;
  request.filters = {{"select file type first", "*.xxx"}, {"Clients", "*.PAT"}};
  request.multiple = true;

  // Starting at -1 keeps a list that was not counted apart from one that was counted and found
  // empty.
  int listedFirst = -1, listedPat = -1;
  QString title;
  QElapsedTimer clock;
  clock.start();
  int stage = 0;
  Poll([&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return clock.elapsed() > 10000;
    // Both object names looked up here belong to Qt's own file dialog.
    auto* view = dlg->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model()) return false;
    const int rows = view->model()->rowCount(view->rootIndex());
    if (stage == 0) {
      title = dlg->windowTitle();
      // Give the folder's listing time to arrive before counting what the filter lets through.
      if (clock.elapsed() < 600) return false;
      listedFirst = rows;
      dlg->selectNameFilter(dlg->nameFilters().at(1));
      stage = 1;
      return false;
    }
    // The new filter's rows arrive later, so this waits for both. At eight seconds it takes
    // whatever is there, which lets the test fail on the count and not hang.
    if (rows < 2 && clock.elapsed() < 8000) return false;
    listedPat = rows;
    // Several names are entered as quoted names with blanks between them.
    if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      edit->setText(QStringLiteral("\"smi.pat\" \"JON.PAT\""));
    // QFileDialog's own accept is protected, so it is called through the base class; being
    // virtual, it still runs the file dialog's version.
    static_cast<QDialog*>(dlg)->accept();
    return true;
  });
  frame::FileChoice choice;
  const bool chosen = screen.ChooseFiles(request, choice);
  EXPECT_EQ(frame::FromQString(title), request.title);
  EXPECT_EQ(listedFirst, 0) << "the first filter matches no file";
  EXPECT_EQ(listedPat, 2) << "*.PAT finds the client files whatever their letter case";
  ASSERT_TRUE(chosen);
  EXPECT_EQ(choice.folder, folder);
  EXPECT_EQ(choice.names, (std::vector<std::string>{"smi.pat", "JON.PAT"})) << "names keep their letter case";
}

}  // namespace
