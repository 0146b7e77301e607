// The automatic demonstration on a real X display, from the program's own start-up to its
// last step: the claim form of the typed client is opened, diagnosis A is found with a "?"
// search and stored, Done leaves the form, and the run ends. Every box is answered as the
// viewer's Enter would answer it. HOME and the temporary folder point into a test folder
// holding a copy of the sample practice, so the user's own folders can be checked afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_window_form.h"
#include "frame/dialog_form.h"
#include "frame/qt_screen_qt.h"
#include "frame/screen_text_qt.h"
#include "frame/startup.h"
#include "main_window/calendar_form.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "program_connections_qt.h"
#include "support/temp_folder.h"
#include "support/xvfb_shot_qt.h"

namespace {

namespace fs = std::filesystem;

// The script's steps this test waits for, by the start of their prompt.
constexpr const char* kHitShown = "The entry below the one found";
constexpr const char* kDoneStep = "Done leaves the claim form";
constexpr const char* kAfterDone = "The claim form is closed";
constexpr const char* kLastStep = "The demonstration is over.";

// Every file under `root` with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  if (!fs::exists(root, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec))
      files[fs::relative(it->path(), root).string()] = testing_support::FileBytes(it->path().string());
  }
  return files;
}

// Names and times of change of what lies under `root`, for a folder too large to read.
std::map<std::string, fs::file_time_type> TimesUnder(const std::string& root) {
  std::map<std::string, fs::file_time_type> times;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return times;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    times[it->path().string()] = fs::last_write_time(it->path(), ec);
  }
  return times;
}

class Environment {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    const char* old = std::getenv(name);
    kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    unsetenv(name);
  }
  ~Environment() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

void PressEnter(QWidget* box) {
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

claims::HcfaForm* OpenClaimForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<claims::HcfaForm*>(w); form && form->isVisible()) return form;
  return nullptr;
}

// The claim form's rectangle as the display shows it, saved for a person to look at.
QImage ShotOfForm(QWidget& form, const std::string& name) {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  const QRect area = form.frameGeometry();
  QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  shot.save(testing_support::ScreenshotPath(name));
  return shot;
}

int RedPixels(const QImage& shot) {
  int red = 0;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) red += shot.pixelColor(x, y) == QColor(255, 0, 0);
  return red;
}

class ClaimDemoOnDisplay : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_claim_demo"};
  Environment env;
  std::string realHome, home, tmp, program;

  void SetUp() override {
    ASSERT_TRUE(testing_support::OnXDisplay());
    const char* h = std::getenv("HOME");
    realHome = h ? h : "";
    home = temp.path() + "home/";
    tmp = temp.path() + "tmp/";
    fs::create_directories(home);
    fs::create_directories(tmp);
    env.Set("HOME", home);
    env.Set("TMPDIR", tmp);
    env.Unset("XDG_DATA_HOME");
    // The user's practice: the sample, as a user who tried it would have it, in the
    // program folder the program finds by itself.
    program = platform::DefaultProgramFolder();
    ASSERT_EQ(program.rfind(home, 0), 0u) << program;
    fs::create_directories(program);
    fs::copy(std::string(KEVRA_SHARE_DIR) + "/sample", program, fs::copy_options::recursive);
    ASSERT_TRUE(platform::SeedProgramFolder(program, std::string(KEVRA_SHARE_DIR)));
  }

  std::vector<std::string> DemoCopiesLeft() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp))
      if (e.path().filename().string().rfind("kevrac-demo-", 0) == 0) left.push_back(e.path().string());
    return left;
  }
};

TEST_F(ClaimDemoOnDisplay, RunsTheClaimSectionToItsEndOnACopy) {
  const auto homeBefore = FilesUnder(home);
  const std::string realProgram = realHome.empty() ? std::string() : realHome + "/.local/share/kevrac";
  const auto realBefore = TimesUnder(realProgram);
  ASSERT_FALSE(homeBefore.empty());

  AppState st;
  ConnectSubsystems(st);
  frame::QtScreen screen(st);
  st.screen = &screen;
  st.settings.ProgramFolder = program;
  ASSERT_TRUE(frame::RunStartup(st));
  if (st.tables.FillerMark.empty()) base::InitTextTables(st.tables);
  frame::StartDemonstration(st);

  // What the run showed and what the form held at two of its steps.
  std::vector<std::string> prompts;
  std::string listedAtHit, lineAtDone;
  bool listOpenAtDone = true;
  QImage hitShot, doneShot;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* m = qobject_cast<QMessageBox*>(modal)) {
      prompts.push_back(frame::FromQString(m->text().simplified()));
      PressEnter(m);
      return;
    }
    if (auto* in = qobject_cast<QInputDialog*>(modal)) {
      const std::string text = frame::FromQString(in->labelText().simplified());
      if (!prompts.empty() && prompts.back() == text) return;  // answered, not yet closed
      prompts.push_back(text);
      claims::HcfaForm* form = OpenClaimForm();
      if (form && text.rfind(kHitShown, 0) == 0) {
        if (QListWidgetItem* hit = form->DiagnosisBox()->currentItem()) listedAtHit = frame::FromQString(hit->text());
        hitShot = ShotOfForm(*form, "claim_demo_search_hit");
      }
      if (form && text.rfind(kDoneStep, 0) == 0) {
        lineAtDone = st.editor.EditLines[7];
        listOpenAtDone = form->DiagnosisBox()->isVisible();
        doneShot = ShotOfForm(*form, "claim_demo_diagnosis_stored");
      }
      PressEnter(in);
      return;
    }
    if (modal) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<frame::DialogForm*>(w);
      if (!d || !d->isVisible() || st.dialog.DemoMode == 1 || !st.dialog.BoxRunning || st.input.HasKeys()) continue;
      prompts.push_back(d->Block(0) ? frame::FromQString(d->Block(0)->text().simplified()) : std::string());
      PressEnter(d);
    }
  });
  // A run that stops short of its end must not hang the tests.
  QTimer stop;
  stop.setSingleShot(true);
  bool stopped = false;
  QObject::connect(&stop, &QTimer::timeout, [&] {
    stopped = true;
    st.input.RequestEnd();
  });
  const bool quitOnClose = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  answer.start();
  stop.start(150000);
  main_window::ShowCalendarWindow(st);
  answer.stop();
  stop.stop();
  QApplication::setQuitOnLastWindowClosed(quitOnClose);
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();

  ASSERT_FALSE(stopped) << "the demonstration did not reach its end";
  auto at = [&](const char* start) {
    for (size_t i = 0; i < prompts.size(); ++i)
      if (prompts[i].rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  // The steps came in the script's order, the last one answered last.
  ASSERT_GE(at(kHitShown), 0);
  EXPECT_LT(at(kHitShown), at(kDoneStep));
  EXPECT_LT(at(kDoneStep), at(kAfterDone));
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts.back().rfind(kLastStep, 0), 0u) << prompts.back();
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_FALSE(st.dialog.Script.IsOpen());

  // The search selected the first entry holding its text; the step after it moved to the
  // entry below and stored it, and the form showed it when Done was pressed.
  std::vector<std::string> codes;
  ASSERT_TRUE(platform::ReadTextLines(program + "DSMCODES", codes));
  int hit = -1;
  for (size_t i = 1; i < codes.size() && hit < 0; ++i)
    if (base::InStr(base::UCase(codes[i]), "ADJUSTMENT") > 0) hit = static_cast<int>(i);
  ASSERT_GT(hit, 0);
  ASSERT_LT(static_cast<size_t>(hit) + 1, codes.size());
  EXPECT_EQ(listedAtHit, codes[static_cast<size_t>(hit) + 1]);
  EXPECT_EQ(lineAtDone, codes[static_cast<size_t>(hit) + 1]);
  EXPECT_FALSE(listOpenAtDone);

  // The pictures show the red form with its values.
  for (const QImage* shot : {&hitShot, &doneShot}) {
    ASSERT_FALSE(shot->isNull());
    EXPECT_GT(testing_support::DistinctColours(*shot), 16);
    EXPECT_GT(RedPixels(*shot), 100);
  }

  // The demonstration worked on its own copy, now gone; the user's files are as they were.
  // Only the program folder's lock files are the start's own.
  EXPECT_TRUE(DemoCopiesLeft().empty());
  EXPECT_TRUE(st.dialog.DemoFolder.empty());
  const auto homeAfter = FilesUnder(home);
  for (const auto& [path, bytes] : homeBefore) {
    auto it = homeAfter.find(path);
    ASSERT_NE(it, homeAfter.end()) << path << " was removed";
    EXPECT_EQ(it->second, bytes) << path << " was changed";
  }
  const std::string prefix = fs::relative(program, home).string() + "/";
  for (const auto& [path, bytes] : homeAfter) {
    if (homeBefore.count(path)) continue;
    EXPECT_TRUE(path == prefix + "direxist.t~t" || path == prefix + "inuse.t~t") << path << " was written";
  }
  EXPECT_EQ(TimesUnder(realProgram), realBefore);
}

}  // namespace
