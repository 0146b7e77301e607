// The Print menu of the real calendar window, off screen, on a small practice of three clients
// and their insurer (tests/fixtures/statements_menu: a March month file, a deposit year and
// statements that last ended with February). The program's own loop runs; menu items are
// triggered as a click would, the dialog box answers by script, and the statement form is
// worked through its own widgets. With no printer chosen the runs print into PRINTOUT.PDF,
// read back with pdftotext.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "main_window/calendar_form.h"
#include "main_window/calendar_window_form.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wait_qt.h"
#include "program_connections_qt.h"
#include "support/run_tool.h"
#include "support/box_click_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Typed;

const std::string kFixture = std::string(KEVRA_FIXTURES) + "/statements_menu";
// The client lines a statement's update writes: office, end of the statement, balance, last
// deposit considered, the insurers' balances.
constexpr int kBillingLines[] = {10, 11, 15, 16, 18, 19};

// Rows from 8:00, one an hour; box = row * 7 + column - 1 (Monday is column 1).
constexpr int Box(int row, int column) { return row * 7 + column - 1; }
// The week of Monday 14 March 2022: ANDM Monday 9:00, EVAP Wednesday 14:00, DELR Friday 9:00.
constexpr int kAndm = Box(1, 1), kEvap = Box(6, 3), kDelr = Box(1, 5);

template <class W>
W* OnForm(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != QLatin1String("Kevra") || !top->isVisible()) continue;
    if (auto* w = top->findChild<W*>(QLatin1String(name)); w && w->isVisible()) return w;
  }
  return nullptr;
}

main_window::CalendarWindow* TheCalendar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = dynamic_cast<main_window::CalendarWindow*>(w); c && c->isVisible()) return c;
  return nullptr;
}

void Type(QWidget* to, const std::string& text) {
  for (char ch : text) {
    const QString t(QChar::fromLatin1(ch));
    const int key = ch == '/' ? Qt::Key_Slash : ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0') : Qt::Key_A;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(to, &release);
  }
}

void Enter(QWidget* to) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(to, &release);
}

void Space(QWidget* to) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(to, &release);
}

// One step of the script: done when it could act (its widget is up), else tried again.
using Step = std::function<bool(main_window::CalendarWindow&)>;

class StatementsMenu : public ::testing::Test {
 protected:
  // The practice's own files, copied before the shipped ones.
  virtual std::string Practice() const { return kFixture; }
  void SetUp() override {
    if (!testing_support::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_TRUE(platform::SeedProgramFolder(folder, Practice()));
    ASSERT_TRUE(platform::SeedProgramFolder(folder, KEVRA_SHARE_DIR));
    st.screen = &screen;
    st.settings.ProgramFolder = folder;
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    base::InitTextTables(st.tables);
    st.tables.StartWeekDate() = "03/15/2022";
    ConnectSubsystems(st);
  }

  // Runs the program's loop through the steps, then leaves with File > Save & Exit.
  void Play() {
    Calendar([this](auto&) {
      screen.dialogAnswers.push_back(Button(3));  // EXIT program
      st.input.PostCommand(frame::Command::kSaveAndExit);
      st.input.PostKeyCode(1);
    });
    size_t next = 0;
    int ticks = 0, idle = 0;
    QTimer driver;
    driver.setInterval(15);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      // A run that stops moving ends the program instead of hanging the test.
      if (++ticks > 3000) {
        ADD_FAILURE() << "the run stopped at step " << next << "\n" << Told() << FormShows();
        driver.stop();
        platform::RequestQuit();
        return;
      }
      main_window::CalendarWindow* w = TheCalendar();
      if (!w || st.grid.LoadedHalves() == 0 || next >= steps.size()) return;
      if (++idle < 3) return;
      if (steps[next](*w)) {
        ++next;
        idle = 0;
      }
    });
    driver.start();
    main_window::ShowCalendarWindow(st);
    driver.stop();
    platform::ClearQuitRequest();
    EXPECT_EQ(next, steps.size()) << Told();
  }

  // Calendar steps wait until the loop has read what the last one posted.
  static bool LoopIdle(const AppState& s) {
    return s.input.PendingKey == 0 && s.input.PendingCommand == 0 && !s.input.HasKeys();
  }
  void Calendar(std::function<void(main_window::CalendarWindow&)> act) {
    steps.push_back([this, act](main_window::CalendarWindow& w) {
      if (!LoopIdle(st) || OnForm<QWidget>("cboDates")) return false;
      act(w);
      return true;
    });
  }
  static void Click(main_window::CalendarWindow& w, int box) { testing_support::ClickBox(w, box); }
  static void Menu(main_window::CalendarWindow& w, const char* name) {
    for (QAction* a : w.findChildren<QAction*>()) {
      if (a->objectName() != QLatin1String(name)) continue;
      ASSERT_TRUE(a->isEnabled()) << name;
      a->trigger();
      return;
    }
    ADD_FAILURE() << "no menu item " << name;
  }
  // Chooses the client of each box with Special > Select Client.
  void Select(std::vector<int> boxes) {
    for (int b : boxes) {
      Calendar([b](auto& w) { Click(w, b); });
      Calendar([](auto& w) { Menu(w, "Spec_Sel1"); });
    }
  }
  // The menu item, with the dialog box's answers for the run it starts.
  void Print(const char* item, std::vector<DialogAnswer> answers) {
    Calendar([this, item, answers](auto& w) {
      std::filesystem::remove(folder + "PRINTOUT.PDF");
      for (const auto& a : answers) screen.dialogAnswers.push_back(a);
      Menu(w, item);
    });
  }
  // The statement period on the form: the start in the dates list, the end in its box, Enter.
  void Period(const std::string& start, const std::string& end) {
    steps.push_back([start](auto&) {
      QComboBox* dates = OnForm<QComboBox>("cboDates");
      if (!dates || !dates->isEnabled()) return false;
      QAbstractButton* ok = OnForm<QAbstractButton>("checktype0");
      if (!ok) return false;
      dates->setEditText(QString::fromLatin1(start.c_str()));
      ok->click();
      return true;
    });
    steps.push_back([end](auto&) {
      QLineEdit* box = OnForm<QLineEdit>("Text1");
      if (!box) return false;
      box->setFocus();
      box->selectAll();
      Type(box, end);
      if (QAbstractButton* ok = OnForm<QAbstractButton>("checktype0")) ok->click();
      else Enter(box);
      return true;
    });
  }
  // The space bar on the statement form, once its update buttons are gone, until the run asks
  // its next question: the wait after a single statement ends on a key.
  void KeyOnForm() {
    steps.push_back([this](auto&) {
      if (keyAt_ > 0 && screen.dialogsAsked.size() > keyAt_) return true;
      if (OnForm<QAbstractButton>("checktype4") || !OnForm<QWidget>("statusbox")) return false;
      if (keyAt_ == 0) keyAt_ = screen.dialogsAsked.size();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Kevra") && top->isVisible()) Space(top);
      return false;
    });
  }
  // A button of the statement form once it shows `caption`.
  void FormButton(const char* name, const std::string& caption) {
    steps.push_back([name, caption](auto&) {
      QAbstractButton* b = OnForm<QAbstractButton>(name);
      if (!b || b->text().toStdString() != caption) return false;
      b->click();
      return true;
    });
  }

  std::string Pdf() {
    const std::string pdf = folder + "PRINTOUT.PDF";
    if (!std::filesystem::exists(pdf)) return "";
    return testing_support::RunTool("pdftotext -layout '" + pdf + "' -");
  }
  std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(path, lines).ok) << path;
    lines.resize(189);
    return lines;
  }
  // The statement form's visible texts, for a failure's message.
  static std::string FormShows() {
    std::string out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != QLatin1String("Kevra") || !top->isVisible()) continue;
      for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString t;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) t = c->currentText();
        else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
        out += "form " + w->objectName().toStdString() + ": " + t.toStdString() + "\n";
      }
    }
    return out;
  }
  // What the run asked and said, for a failure's message.
  std::string Told() const {
    std::string out;
    for (size_t i = 0; i < screen.dialogsAsked.size(); ++i) out += "asked: " + screen.DialogText(i) + "\n";
    for (const auto& m : screen.messagesShown) out += "said: " + m.text + "\n";
    for (const auto& m : screen.inputsAsked) out += "input: " + m.prompt + "\n";
    return out;
  }

  testing_support::TempFolder temp{"kevra_stmenu"};
  const std::string folder = temp.path();
  testing_support::ScriptedScreen screen;
  AppState st;
  std::vector<Step> steps;
  std::string sent;  // every coded text the run sent to the print engine
  size_t keyAt_ = 0;
};

// The pages of the printout (pdftotext ends each with a form feed).
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  size_t from = 0;
  for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', from)) {
    pages.push_back(text.substr(from, ff - from));
    from = ff + 1;
  }
  return pages;
}

// Three selected clients, one statement each, in one printout; the first client's update
// answer holds for the others, so the three files take the new billing lines.
TEST_F(StatementsMenu, StatementsForThreeSelectedClients) {
  Select({kAndm, kEvap, kDelr});
  // Printer on; one copy; at the end neither envelopes nor labels.
  Print("Prnt_State1", {Typed("Y"), Button(2), Typed("3")});
  Period("3/1/2022", "3/31/22");
  FormButton("checktype4", "Update File");
  Play();
  EXPECT_TRUE(screen.dialogAnswers.empty()) << Told();
  EXPECT_EQ(screen.unexpected, 0) << Told();

  const std::vector<std::string> pages = Pages(Pdf());
  ASSERT_EQ(pages.size(), 3u) << Pdf();
  struct Due {
    const char* code;
    const char* name;
    const char* due;
  };
  // What each owes after March: the balance brought forward, less what came in after the
  // last statement's deposit date, plus the copays of the month's visits.
  const Due dues[] = {
      {"ANDM", "Mary Anderson", "$80.00"},    // 120 - 120 (check) + 4 x 20
      {"EVAP", "Paul Evans", "$340.00"},      // 0 - 60 (cash) + 4 x 100
      {"DELR", "Rosa Delgado", "$50.01"},     // 24 - 14 (adjustment) + 20 + 20 + .01 (late cancellation)
  };
  for (size_t n = 0; n < 3; ++n) {
    const Due& d = dues[n];
    SCOPED_TRACE(d.code);
    const std::string& page = pages[n];
    EXPECT_NE(page.find(d.name), std::string::npos) << page;
    const size_t due = page.find("Total copay due:");
    ASSERT_NE(due, std::string::npos) << page;
    const size_t end = page.find('\n', due);
    EXPECT_NE(page.substr(due, end - due).find(d.due), std::string::npos) << page;
  }
  // The insurer's check of 11 March, with a note of digits, credits DELR its 96 dollars.
  EXPECT_NE(pages[2].find("$96.00"), std::string::npos) << pages[2];
  // The deposit before the last statement's deposit date is no payment of this period.
  EXPECT_EQ(pages[0].find("$50.00"), std::string::npos) << pages[0];

  // The billing lines the update wrote.
  for (const Due& d : dues) {
    SCOPED_TRACE(d.code);
    const std::string name = std::string(d.code) + ".pat";
    const std::vector<std::string> got = Lines(folder + "INFO/" + name);
    const std::string golden = kFixture + "/golden/" + name;
    if (const char* w = std::getenv("KEVRA_WRITE_GOLDEN"); w && std::string(w) == "1") {
      ASSERT_TRUE(platform::WriteTextLines(golden, std::vector<std::string>(got.begin(), got.end())));
      continue;
    }
    const std::vector<std::string> want = Lines(golden);
    for (int line : kBillingLines)
      EXPECT_EQ(got[static_cast<size_t>(line - 1)], want[static_cast<size_t>(line - 1)]) << "line " << line;
  }
}

// Receivables Report for ALL: one status block per client, then the totals on paper, the
// last of them "Total Receivables:  ", and a form feed that ends the page.
TEST_F(StatementsMenu, ReceivablesReportEndsItsPage) {
  st.print.SentTextTap = [this](const std::string& t) { sent += t; };
  // Printer on; no list of unreimbursed visits; no update; all clients; a copy on paper.
  Print("Prnt_StatusA", {Typed("Y"), Typed("N"), Typed("N"), Button(1), Typed("Y")});
  Period("3/1/2022", "3/31/22");
  Play();
  EXPECT_TRUE(screen.dialogAnswers.empty()) << Told();
  EXPECT_EQ(screen.unexpected, 0) << Told();

  const size_t total = sent.rfind("Total Receivables:  ");
  ASSERT_NE(total, std::string::npos) << sent;
  const size_t feed = sent.find('\f', total);
  ASSERT_NE(feed, std::string::npos) << sent.substr(total);
  // Between the totals and the form feed only the secondary carriers' line.
  EXPECT_EQ(sent.substr(total, feed - total).find("Status for"), std::string::npos);
  const std::string text = Pdf();
  for (const char* part : {"Status for ANDM", "Status for DELR", "Status for EVAP", "Total Receivables:"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // Without the update the billing lines stay as they were.
  for (const char* code : {"ANDM", "DELR", "EVAP"}) {
    const std::vector<std::string> got = Lines(folder + "INFO/" + code + ".pat");
    const std::vector<std::string> before = Lines(kFixture + "/INFO/" + code + ".pat");
    for (int line : kBillingLines)
      EXPECT_EQ(got[static_cast<size_t>(line - 1)], before[static_cast<size_t>(line - 1)]) << code << " line " << line;
  }
}

// Address Envelope(s)/Labels over the selection: one envelope each, the practice's return
// address above the addressee; the client billed to her insurer gets the insurer's.
TEST_F(StatementsMenu, AddressEnvelopesForTheSelection) {
  Select({kAndm, kEvap, kDelr});
  Print("Prnt_Env", {Typed("Y")});
  Play();
  EXPECT_TRUE(screen.dialogAnswers.empty()) << Told();
  EXPECT_EQ(screen.unexpected, 0) << Told();

  const std::vector<std::string> pages = Pages(Pdf());
  ASSERT_EQ(pages.size(), 3u) << Pdf();
  const char* const addressees[][2] = {{"Mary Anderson", "1207 Walnut Avenue"},
                                       {"Paul Evans", "18 Lincoln Park Drive"},
                                       {"P.O. Box 6703", "Indianapolis, IN 46206"}};
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_NE(pages[n].find("418 Elm Street, Suite 2"), std::string::npos) << pages[n];
    for (const char* part : addressees[n]) EXPECT_NE(pages[n].find(part), std::string::npos) << part << "\n" << pages[n];
  }
}

// The shipped sample practice carries its billing history: the statement of February and
// March for one of its clients lists the checks deposited after January's statement.
class SampleStatement : public StatementsMenu {
 protected:
  std::string Practice() const override { return std::string(KEVRA_SHARE_DIR) + "/sample"; }
};

TEST_F(SampleStatement, ListsTheClientsPayments) {
  Calendar([](auto& w) { Click(w, kAndm); });
  // Printer on; one copy; no edit; confirmed; at the end neither envelopes nor labels.
  Print("Prnt_State1", {Typed("Y"), Button(2), Typed("N"), Button(1), Typed("3")});
  Period("2/1/2022", "3/31/22");
  FormButton("checktype5", "Do NOT Update File");
  // A single statement waits on its form for a key.
  KeyOnForm();
  Play();
  EXPECT_TRUE(screen.dialogAnswers.empty()) << Told();
  EXPECT_EQ(screen.unexpected, 0) << Told();
  const std::string text = Pdf();
  EXPECT_NE(text.find("Mary Anderson"), std::string::npos) << text;
  // January's balance of 20 paid on 10 February, the copays of February's three visits on
  // 4 March.
  for (const char* part : {"02/10/2022", "03/04/2022", "$20.00", "$60.00", "Client Payments made this period: $80.00"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

}  // namespace
