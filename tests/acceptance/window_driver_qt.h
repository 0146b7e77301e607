// Drives the real program as a user does, for the window-level acceptance tests.
//
// Each test starts its own X server (Xvfb) and runs the real program in this process: the
// opening screen, the calendar window, the program's own dialog box, message boxes and forms,
// on the sample practice copied into a temporary folder. The test's script runs on a thread of
// its own and reaches the program only as a user would: the pointer and the keyboard go
// through the X server (XTest), so a window that a modal one blocks takes nothing, as for a
// user. The script reads what is on the screen (window titles, captions, where a button is)
// through calls run on the program's own thread between its events; it never calls a handler.
//
// A watchdog turns a hang into a failure: when the program's thread has not handled events for
// a generous time, the script stops, the stack of the program's thread is printed and the
// test fails.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

class QWidget;

namespace acceptance {

// What a question window on the screen shows: the program's dialog box, a message box or an
// input box.
struct Question {
  enum class Kind { kNone, kDialogBox, kMessageBox, kInputBox, kOther } kind = Kind::kNone;
  QString title;
  QString text;                // the message, blocks joined by "\n"
  QStringList buttons;         // captions as shown, "&" taken out
  bool answerBox = false;      // a box to type the answer in
  QString windowName;          // the window's object name or class
};

// One visible top-level window.
struct ShownWindow {
  QString name;       // object name, or the class name when it has none
  QString className;
  QString title;
  QRect geometry;     // on the screen
  bool modal = false;
  bool blocked = false;  // a modal window blocks it
};

// How to answer a question on the way of a command: the first rule whose fragment the
// question's text holds (case ignored) answers it. A fragment "window:NAME" matches a modal
// window of that object name that waits with no question in it (a form waiting for a key);
// "button:CAPTION" matches a question that shows that button.
struct Answer {
  std::string fragment;
  std::string button = {};  // click this button; or
  std::string type = {};    // type this into the answer box, then Enter; or
  std::string key = {};     // press this key ("Return", "Escape", ...; "Escape-or-close" for
                            // Driver::EscapeOrClose); or
  std::string menu = {};    // choose "MENU>ITEM" on the menu bar of the window that waits
};

class Driver;
using Script = std::function<void(Driver&)>;

// The files of a folder, each with its bytes, to compare before and after a command.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotFolder(const std::string& folder);
// The names that differ between two snapshots (added, removed or changed).
std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after);

class Driver {
 public:
  // Seconds the script waits for what it expects before it fails.
  static constexpr int kWaitSeconds = 60;

  explicit Driver(const std::string& programFolder);
  ~Driver();

  const std::string& ProgramFolder() const { return folder_; }

  // --- Reading the screen (run on the program's thread) ---
  std::vector<ShownWindow> Windows();
  // The question on top of the screen, if any.
  Question CurrentQuestion();
  // The texts of every visible window, for a failure message.
  std::string Describe();

  // Runs `f` on the program's thread and waits for it (the watchdog applies).
  void OnGui(const std::function<void()>& f);

  // --- Waiting ---
  // Waits until `done` (evaluated on the program's thread) holds; fails the test with what is
  // on the screen when it does not within kWaitSeconds.
  bool WaitFor(const std::string& what, const std::function<bool()>& done, int seconds = kWaitSeconds);
  // Waits for a question whose text holds `fragment`, until the program waits on it with the
  // pointer over its window, so that the next key is its answer.
  Question WaitForQuestion(const std::string& fragment);
  // Waits until the program's thread sleeps in a wait: little processor time over a stretch.
  bool WaitIdle();
  // The processor share of the program's thread over `ms` milliseconds (1.0 = a whole core).
  double MainThreadLoad(int ms);
  // The seconds so far that the script spent making sure the program was done: the quiet
  // stretches that ended a wait for idle, and the pause before the calendar is taken as back.
  // The program slept through them, so a timing of what the user waits for leaves them out.
  double QuietSeconds() const { return quietSeconds_; }

  // --- Input through the X server ---
  void ClickAt(QPoint global, int button = 1);
  void MoveTo(QPoint global);
  // A key by its X keysym name ("Return", "Escape", "F2", "Next", "a"), with modifiers
  // "ctrl", "shift", "alt" joined by "+": Key("ctrl+s").
  void Key(const std::string& combo);
  void Type(const std::string& text);
  // A synthetic key event sent to the top-level window whose object name is `windowName`.
  bool SendKeyToWindow(const std::string& windowName, const std::string& keysym);
  // Closes the window of the question on top as its user closes it through the window
  // manager; false when no question is up.
  bool CloseQuestionWindow();
  // Escape on the question on top; where Escape leaves that question up (a typed-answer box
  // takes Escape as no answer), its window is closed instead, which counts as Cancel.
  void EscapeOrClose();

  // Clicks the centre of the first visible widget that `find` returns (run on the program's
  // thread); fails when there is none. Button 0 only moves the pointer there.
  bool ClickWidget(const std::string& what, const std::function<QWidget*()>& find, int button = 1);
  // Clicks at the point that `at` gives in the coordinates of the widget that `find` returns
  // (both run on the program's thread), once the widget is visible and the point lies in its
  // visible part; fails when it never does.
  bool ClickInWidget(const std::string& what, const std::function<QWidget*()>& find,
                     const std::function<QPoint(QWidget*)>& at, int button = 1);
  // Clicks a button of the question on top by its caption ("&" taken out, case ignored).
  bool ClickAnswer(const std::string& caption);
  // Opens the list of the visible combo box named `comboName` by its arrow and clicks the
  // first item whose text holds `fragment` (case ignored); fails when it cannot.
  bool ChooseListItem(const std::string& comboName, const std::string& fragment);

  // Answers each question that comes up by the rules (a question no rule names is answered
  // with Enter) until the calendar is back and idle with nothing over it. Returns the
  // questions in the order they came; fails when more than `most` come. Returns as well
  // when the program has ended (a command that ends it).
  std::vector<Question> AnswerUntilCalendar(const std::vector<Answer>& rules, int most = 40);
  // The same until the form named `homeWindow` is back on top with nothing over it (an empty
  // name: the calendar).
  std::vector<Question> AnswerUntilWindow(const std::string& homeWindow, const std::vector<Answer>& rules,
                                          int most = 40);
  // Whether the program has ended.
  bool ProgramEnded() const;

  // With this on, every window that asks on the way is checked for how it lays out its
  // controls (GeometryFaults); the faults found, each once, are kept in Faults().
  void CheckGeometry(const QStringList& under) {
    checkGeometry_ = true;
    under_ = under;
  }
  const std::vector<std::string>& Faults() const { return faults_; }
  // Runs `look` on the program's thread at every question AnswerUntil... meets, before it is
  // answered: to read what the screen shows at those moments (the progress of a run).
  void WatchQuestions(std::function<void()> look) { watch_ = std::move(look); }

  // --- The calendar window ---
  bool WaitForCalendar();
  // Clicks Run on the opening screen and waits for the calendar's week, idle.
  bool StartCalendar();
  // From the opening screen to the claim window of the client in the slot that shows
  // `slotText`, through the CMS-1500 menu; waits until the window is on top and idle.
  bool OpenClaimWindow(const std::string& slotText);
  // Chooses a menu item of the calendar's menu bar with the mouse: the menu's title, then the
  // item (and a submenu's item), by caption with "&" and spacing taken out, or by the
  // control name of the menu or item.
  bool ChooseMenu(const std::string& menu, const std::string& item, const std::string& subItem = "");
  // The same on the menu bar of the visible window named `window` (the claim window "hcfa",
  // the text viewer "TextEdt").
  bool ChooseFormMenu(const std::string& window, const std::string& menu, const std::string& item,
                      const std::string& subItem = "");
  // The calendar is back: the only window that takes input, and it takes keys (PgDn shows the
  // next week, PgUp the week before again).
  bool CalendarTakesKeys();
  // Clicks the appointment box that shows `text`; returns false when none does.
  bool ClickAppointment(const std::string& text);
  // The texts of the calendar's information line and prompt lines.
  std::string CalendarPrompt();

  // Ends the program (as a session ending would) once the script is done.
  void EndProgram();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string folder_;
  bool checkGeometry_ = false;
  QStringList under_;
  std::vector<std::string> faults_;
  std::function<void()> watch_;
  double quietSeconds_ = 0;
};

// The session of one test: an X server of the given size, the sample practice in a fresh
// folder, the program run on this thread and the script on its own. Returns the program's
// exit code; failures of the script are gtest failures.
class Session {
 public:
  Session(int width = 1600, int height = 1000);
  ~Session();
  const std::string& Folder() const { return folder_; }
  // Extra command-line arguments before the week date.
  void AddArguments(const std::vector<std::string>& args) { args_.insert(args_.end(), args.begin(), args.end()); }
  int Run(const Script& script, const std::string& weekDate = "03/14/2022");
  bool Started() const { return display_ >= 0; }
  // Where this session's pictures go (KEVRA_SCREENSHOT_DIR, or the build folder's).
  static std::string ScreenshotFolder();

 private:
  testing_support::TempFolder temp_;
  std::string folder_;
  std::vector<std::string> args_;
  int display_ = -1;
  int serverPid_ = -1;
  std::string oldTmp_;
};

// The visible widget of that object name in any visible top-level window (the window itself
// too), or null; runs on the program's thread.
QWidget* FindShownWidget(const QString& name);
// The widget of that object name in any top-level window, shown or not, or null.
QWidget* FindWidget(const QString& name);
// A caption as the user reads it: "&" marks taken out, blanks run together.
QString PlainCaption(QString caption);

// Saves a picture of `window` (the whole screen when null) as <name>.png in the screenshot
// folder; runs on the program's thread.
void SaveScreenshot(const std::string& name, QWidget* window = nullptr);

// What is wrong with how `window` lays out its visible controls: a caption wider than its
// control, a designer's placeholder caption, two controls over one another (but for those the
// form means to lie under the others, named in `under`, or over one other, named "A:B"), an
// empty button, or a part off the screen. One line each; empty when nothing is wrong. Runs on
// the program's thread.
std::vector<std::string> GeometryFaults(QWidget* window, const QStringList& under = {});

// The text of a PDF file as pdftotext reads it (layout kept), and its page count.
std::string PdfText(const std::string& path);
int PdfPages(const std::string& path);
// The newest .pdf (any case) in `folder` written after `since` (seconds since the epoch).
std::string NewestPdf(const std::string& folder, long long since = 0);

}  // namespace acceptance
