// The paperwork as a user meets it, through the real window: envelopes from an empty slot,
// the deposit entry, a deposit saved, an insurer's check split between clients, the print
// appearance box of the user data, and a start on a practice folder that cannot be written.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

#include <filesystem>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

QWidget* CalendarWindow() { return FindShownWidget(QStringLiteral("calendar")); }

// An appointment box of the shown week with nothing booked in it.
QWidget* EmptyAppointmentBox() {
  QWidget* c = CalendarWindow();
  if (!c) return nullptr;
  for (auto* box : c->findChildren<QLineEdit*>())
    if (box->objectName().startsWith(QLatin1String("appt")) && box->isVisible() && box->text().trimmed().isEmpty())
      return box;
  return nullptr;
}

// Whether a label shows its whole caption: one line that fits its width, or wrapped lines that
// fit its height.
bool ShowsWholeCaption(const QLabel* l) {
  const QFontMetrics m(l->font());
  const QRect inside = l->contentsRect();
  if (l->wordWrap()) {
    const QRect need = m.boundingRect(QRect(0, 0, inside.width(), 10000), Qt::TextWordWrap, l->text());
    return need.height() <= inside.height() && need.width() <= inside.width();
  }
  return m.horizontalAdvance(l->text()) <= inside.width();
}

// --- Envelopes ---

TEST(PaperThroughTheWindow, EnvelopesFromAnEmptySlotAskForTheClient) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickWidget("an empty appointment box", EmptyAppointmentBox));
    ASSERT_TRUE(d.WaitIdle());
    ASSERT_TRUE(d.ChooseMenu("Print", "Address Envelope(s)/Labels"));
    // The printer question answered as offered; the client prompt cancelled.
    const std::vector<Question> questions = d.AnswerUntilCalendar({{"appointment slot selected", "CANC"}});
    bool askedForTheClient = false;
    std::string all;
    for (const Question& q : questions) {
      askedForTheClient |= q.text.contains(QStringLiteral("Empty Client appointment slot selected"));
      all += "  " + q.text.toStdString() + "\n";
    }
    EXPECT_TRUE(askedForTheClient) << all;
    EXPECT_TRUE(d.CalendarTakesKeys());
    EXPECT_TRUE(NewestPdf(d.ProgramFolder()).empty()) << "an envelope was printed after Escape";
  });
}

// --- The deposit entry ---

struct GridCell {
  int row = -1, col = -1;
};

GridCell CurrentCell() {
  GridCell c;
  if (auto* g = qobject_cast<QTableWidget*>(FindShownWidget(QStringLiteral("scroll_entries")))) {
    c.row = g->currentRow() + 1;  // entry numbers count from 1
    c.col = g->currentColumn();
  }
  return c;
}

std::string TotalCaption(bool* whole) {
  auto* t = qobject_cast<QLabel*>(FindShownWidget(QStringLiteral("Total")));
  if (!t) return {};
  *whole = ShowsWholeCaption(t);
  return t->text().toStdString();
}

// Deposit > Deposit Checks, then "Input Checks": the entry waits in the first check's amount.
bool OpenCheckEntry(Driver& d) {
  return d.ChooseMenu("Deposit", "Deposit Checks") &&
         d.WaitFor("the deposit menu", [] { return FindShownWidget(QStringLiteral("LButton0")) != nullptr; }) &&
         d.WaitIdle() && d.ClickWidget("Input Checks", [] { return FindShownWidget(QStringLiteral("LButton0")); }) &&
         d.WaitFor("the amount box", [] {
           QWidget* e = FindShownWidget(QStringLiteral("EdText"));
           return e && e->hasFocus() && CurrentCell().col == 1;
         });
}

// A check's amount and Enter, then its payor typed (not yet entered).
bool TypeAmountAndPayor(Driver& d, const std::string& amount, const std::string& payor) {
  d.Type(amount);
  d.Key("Return");
  if (!d.WaitFor("the payor box", [] { return CurrentCell().col == 2; }) || !d.WaitIdle()) return false;
  d.Type(payor);
  return true;
}

// Done, "Save Current Deposit Info" with its questions answered as offered, and back to the
// calendar by the menu's way back.
bool SaveDepositAndReturn(Driver& d) {
  if (!d.ClickWidget("Done", [] { return FindShownWidget(QStringLiteral("DoneButton")); }) ||
      !d.WaitFor("the deposit menu", [] { return FindShownWidget(QStringLiteral("LButton6")) != nullptr; }) || !d.WaitIdle() ||
      !d.ClickWidget("Save Current Deposit Info", [] { return FindShownWidget(QStringLiteral("LButton6")); }))
    return false;
  d.AnswerUntilWindow("Kevra", {});
  if (!d.ClickWidget("Return to Calendar Screen (ESC)", [] { return FindShownWidget(QStringLiteral("LButton9")); }))
    return false;
  d.AnswerUntilCalendar({});
  return true;
}

// The bytes, in `after`, of the checks files (checksYY.dat) that `before` lacks or holds
// otherwise.
std::string ChangedChecksFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::string checks;
  for (const auto& [name, bytes] : after) {
    const QString n = QString::fromStdString(name);
    if (n.contains(QLatin1String("checks"), Qt::CaseInsensitive) && n.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) &&
        !(before.count(name) && before.at(name) == bytes))
      checks += bytes;
  }
  return checks;
}

TEST(PaperThroughTheWindow, DepositEntryGoesOnToTheNextAmountAndShowsTheTotal) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Deposit", "Deposit Checks"));
    ASSERT_TRUE(d.WaitFor("the deposit menu", [] { return FindShownWidget(QStringLiteral("LButton0")) != nullptr; }));
    ASSERT_TRUE(d.WaitIdle());
    bool whole = false;
    std::string caption;
    d.OnGui([&] { caption = TotalCaption(&whole); });
    EXPECT_EQ(caption, "Amount of Current Deposit is $0.00.");
    EXPECT_TRUE(whole) << "the total's caption is cut";

    ASSERT_TRUE(d.ClickWidget("Input Checks", [] { return FindShownWidget(QStringLiteral("LButton0")); }));
    ASSERT_TRUE(d.WaitFor("the amount box", [] {
      QWidget* e = FindShownWidget(QStringLiteral("EdText"));
      return e && e->hasFocus() && CurrentCell().col == 1;
    }));
    d.Type("50");
    d.Key("Return");
    ASSERT_TRUE(d.WaitFor("the payor box", [] { return CurrentCell().col == 2; }));
    ASSERT_TRUE(d.WaitIdle());
    d.Type("ANDM");
    d.Key("Return");
    ASSERT_TRUE(d.WaitIdle());
    // The next check's amount is typed next, and the entry can be left.
    GridCell at;
    bool doneShown = false;
    d.OnGui([&] {
      at = CurrentCell();
      doneShown = FindShownWidget(QStringLiteral("DoneButton")) != nullptr;
    });
    EXPECT_EQ(at.row, 2);
    EXPECT_EQ(at.col, 1) << "the cursor went on to column " << at.col;
    EXPECT_TRUE(doneShown) << "\"Done\" is hidden";

    // Done: the menu again, with the deposit's amount on the total line.
    ASSERT_TRUE(d.ClickWidget("Done", [] { return FindShownWidget(QStringLiteral("DoneButton")); }));
    ASSERT_TRUE(d.WaitFor("the deposit menu", [] { return FindShownWidget(QStringLiteral("LButton0")) != nullptr; }));
    ASSERT_TRUE(d.WaitIdle());
    d.OnGui([&] { caption = TotalCaption(&whole); });
    EXPECT_EQ(caption, "Amount of Current Deposit is $50.00.");
    EXPECT_TRUE(whole) << "the total's caption is cut";
    d.Key("Escape");
    d.AnswerUntilCalendar({{"button:No", "No"}});
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

// A check typed in, Done, "Save Current Deposit Info": every question on the way answered as
// offered; the day's deposit is then in the year's checks file, and the calendar takes keys.
TEST(PaperThroughTheWindow, ADepositSavedFromItsMenuIsInTheChecksFile) {
  Session s;
  FolderSnapshot before, after;
  s.Run([&](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    before = SnapshotFolder(d.ProgramFolder());
    ASSERT_TRUE(OpenCheckEntry(d));
    ASSERT_TRUE(TypeAmountAndPayor(d, "75", "ANDM"));
    d.Key("Return");
    ASSERT_TRUE(d.WaitIdle());
    ASSERT_TRUE(SaveDepositAndReturn(d));
    EXPECT_TRUE(d.CalendarTakesKeys());
    after = SnapshotFolder(d.ProgramFolder());
  });
  // The year's checks file holds one more check of ANDM's, with its amount.
  auto occurrences = [](const std::string& bytes, const std::string& part) {
    size_t n = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++n;
    return n;
  };
  const std::string checks = ChangedChecksFiles(before, after);
  const std::string old = ChangedChecksFiles(after, before);
  EXPECT_GT(occurrences(checks, "ANDM"), occurrences(old, "ANDM")) << "no checks file holds the saved check";
  EXPECT_NE(checks.find("75"), std::string::npos);
}

// An insurer's check split between two clients: the amount, the insurer, "Insur. Check", the
// number of clients, each client's portion and dates of service on the portion screen, then
// Done and "Save Current Deposit Info". The checks file then holds the check with each
// client's portion in its crediting notes, and the calendar takes keys.
TEST(PaperThroughTheWindow, AnInsuranceCheckSplitBetweenTwoClientsIsSavedWithItsPortions) {
  Session s;
  FolderSnapshot before, after;
  s.Run([&](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    before = SnapshotFolder(d.ProgramFolder());
    ASSERT_TRUE(OpenCheckEntry(d));
    ASSERT_TRUE(TypeAmountAndPayor(d, "80", "MEDB"));
    ASSERT_TRUE(d.ClickWidget("Insur. Check", [] { return FindShownWidget(QStringLiteral("checktype2")); }));
    // One key answers it.
    d.WaitForQuestion("How many Clients is this check for?");
    d.Key("2");
    // Each portion: its dates of service, its client, its amount and Enter.
    struct Portion {
      const char *amount, *client, *dates;
    };
    const Portion portions[] = {{"50", "ANDM", "3/14/2022"}, {"30", "BAKTL", "3/14/2022"}};
    for (const Portion& p : portions) {
      SCOPED_TRACE(p.client);
      ASSERT_TRUE(d.WaitFor("the portion's amount box", [] { return FindShownWidget(QStringLiteral("InsAmts0")) != nullptr; }));
      ASSERT_TRUE(d.WaitIdle());
      ASSERT_TRUE(d.ClickWidget("the dates box", [] { return FindShownWidget(QStringLiteral("InsAmts1")); }));
      d.Key("ctrl+a");
      d.Type(p.dates);
      ASSERT_TRUE(d.ClickWidget("the client box", [] { return FindShownWidget(QStringLiteral("CboClients2")); }));
      d.Key("ctrl+a");
      d.Type(p.client);
      ASSERT_TRUE(d.ClickWidget("the amount box", [] { return FindShownWidget(QStringLiteral("InsAmts0")); }));
      d.Key("ctrl+a");
      d.Type(p.amount);
      d.Key("Return");
      ASSERT_TRUE(d.WaitIdle());
      d.AnswerUntilWindow("Kevra", {});
    }
    ASSERT_TRUE(d.WaitIdle());
    ASSERT_TRUE(SaveDepositAndReturn(d));
    after = SnapshotFolder(d.ProgramFolder());
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
  const std::string checks = ChangedChecksFiles(before, after);
  EXPECT_NE(checks.find("ANDM=50"), std::string::npos) << checks;
  EXPECT_NE(checks.find("BAKTL=30"), std::string::npos) << checks;
}

// --- The print appearance box of the user data ---

TEST(PaperThroughTheWindow, PrintAppearanceStandsOverTheEditorWithTheLinesFont) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Edit", "User Data"));
    ASSERT_TRUE(d.WaitFor("the user data editor", [] {
      QWidget* k = FindShownWidget(QStringLiteral("Kevra"));
      return k && k->windowTitle() == QLatin1String("Edit Therapist Info") && FindShownWidget(QStringLiteral("scroll_entries"));
    }));
    ASSERT_TRUE(d.WaitIdle());
    // The provider's name, line 1.
    QPoint cell;
    d.OnGui([&] {
      auto* g = qobject_cast<QTableWidget*>(FindShownWidget(QStringLiteral("scroll_entries")));
      if (g) cell = g->viewport()->mapToGlobal(g->visualRect(g->model()->index(0, 1)).center());
    });
    ASSERT_FALSE(cell.isNull());
    d.ClickAt(cell);
    ASSERT_TRUE(d.WaitFor("the print appearance box", [] {
      QWidget* f = FindShownWidget(QStringLiteral("Fee"));
      return f && f->windowTitle() == QLatin1String("Set Print Text Appearance");
    }));
    ASSERT_TRUE(d.WaitIdle());
    std::string font, line, underDone;
    bool overEditor = false;
    d.OnGui([&] {
      QWidget* fee = FindShownWidget(QStringLiteral("Fee"));
      QWidget* editor = FindShownWidget(QStringLiteral("Kevra"));
      if (auto* name = fee ? fee->findChild<QLineEdit*>(QStringLiteral("Text1(4)")) : nullptr)
        font = name->text().toStdString();
      if (auto* prompt = fee ? fee->findChild<QLabel*>(QStringLiteral("Label1(0)")) : nullptr)
        line = prompt->text().toStdString();
      // The window system keeps a window over the one it belongs to.
      overEditor = fee && editor && fee->windowHandle() && fee->windowHandle()->transientParent() == editor->windowHandle();
      // What the X server has under the box's Done button.
      if (QWidget* done = fee ? fee->findChild<QWidget*>(QStringLiteral("Command1")) : nullptr) {
        QWidget* at = QApplication::widgetAt(done->mapToGlobal(done->rect().center()));
        underDone = at ? (at->window()->objectName() + QLatin1Char('/') + at->objectName()).toStdString() : "nothing";
      }
      SaveScreenshot("PaperThroughTheWindow.PrintAppearance-box");
    });
    EXPECT_FALSE(font.empty()) << "the font name box is empty for " << line;
    EXPECT_EQ(underDone, "Fee/Command1") << "the box's Done button is covered";
    EXPECT_TRUE(overEditor) << "the box does not belong to the editor, which the window system may keep over it";
    std::string top;
    d.OnGui([&] {
      if (QWidget* w = QApplication::activeModalWidget()) top = w->objectName().toStdString();
    });
    EXPECT_EQ(top, "Fee") << "the box is not the window that takes input";
    // Done with nothing changed is taken, line after line: each Done opens the next line's box,
    // the empty third line among them.
    for (int boxes = 0; boxes < 3; ++boxes) {
      std::string shownLine;
      d.OnGui([&shownLine] {
        QWidget* fee = FindShownWidget(QStringLiteral("Fee"));
        if (auto* prompt = fee ? fee->findChild<QLabel*>(QStringLiteral("Label1(0)")) : nullptr)
          shownLine = prompt->text().toStdString();
      });
      if (shownLine.empty()) break;
      ASSERT_TRUE(d.ClickWidget("the box's Done button", [] {
        QWidget* fee = FindShownWidget(QStringLiteral("Fee"));
        return fee ? fee->findChild<QWidget*>(QStringLiteral("Command1")) : nullptr;
      }));
      ASSERT_TRUE(d.WaitIdle());
      const Question q = d.CurrentQuestion();
      EXPECT_FALSE(q.text.contains(QStringLiteral("is not an available printer font"))) << q.text.toStdString();
      EXPECT_TRUE(d.WaitFor("the box of " + shownLine + " to close", [&shownLine] {
        QWidget* fee = FindShownWidget(QStringLiteral("Fee"));
        auto* prompt = fee ? fee->findChild<QLabel*>(QStringLiteral("Label1(0)")) : nullptr;
        return !prompt || prompt->text().toStdString() != shownLine;
      }));
      if (::testing::Test::HasFailure()) break;
    }
    d.EndProgram();
  });
}

// --- A start on a practice that cannot be written ---

// Root passes over the permissions that make a folder read-only. For the length of a test the
// program's thread, and the threads started from it, give that power up, as an ordinary user
// never had it; the folder is made read-only and given back at the end.
class ReadOnlyPractice {
 public:
  explicit ReadOnlyPractice(const std::string& folder) : folder_(folder) {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (::geteuid() == 0 && syscall(SYS_capget, &header_, saved_) == 0) {
      __user_cap_data_struct now[2] = {saved_[0], saved_[1]};
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        now[cap / 32].effective &= ~(1u << (cap % 32));
      dropped_ = syscall(SYS_capset, &header_, now) == 0;
    }
    Mode(0555, 0444);
  }
  ~ReadOnlyPractice() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
    Mode(0755, 0644);
  }
  // Whether the folder now refuses a new file.
  bool Refuses() const {
    const std::string probe = folder_ + "probe.tmp";
    FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) return true;
    std::fclose(f);
    std::remove(probe.c_str());
    return false;
  }

 private:
  void Mode(mode_t dirs, mode_t files) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_, ec))
      ::chmod(e.path().c_str(), e.is_directory() ? dirs : files);
    ::chmod(folder_.c_str(), dirs);
  }
  std::string folder_;
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

TEST(PaperThroughTheWindow, AReadOnlyPracticeIsToldOnceAtTheStart) {
  Session s;
  ReadOnlyPractice readOnly(s.Folder());
  ASSERT_TRUE(readOnly.Refuses()) << "the folder could not be made read-only";
  std::vector<Question> questions;
  s.Run([&questions](Driver& d) {
    // Every question before the opening screen and after its Run button, answered as offered.
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(d.WaitIdle());
      bool opening = false;
      d.OnGui([&opening] {
        QWidget* top = QApplication::activeModalWidget();
        opening = FindShownWidget(QStringLiteral("op_scrn")) && (!top || top->objectName() == QLatin1String("op_scrn"));
      });
      if (opening) break;
      const Question q = d.CurrentQuestion();
      if (q.kind == Question::Kind::kNone) continue;
      questions.push_back(q);
      d.Key("Return");
    }
    ASSERT_TRUE(d.ClickWidget("the opening screen's Run button", []() -> QWidget* {
      QWidget* opening = FindShownWidget(QStringLiteral("op_scrn"));
      return opening ? opening->findChild<QAbstractButton*>(QStringLiteral("Command1")) : nullptr;
    }));
    for (const Question& q : d.AnswerUntilCalendar({})) questions.push_back(q);
    // The week cannot move on a read-only practice (its month cannot be saved): the calendar
    // is up and taking input.
    EXPECT_TRUE(d.WaitForCalendar());
  });
  // One message for the one cause: every client file the start would save meets the same
  // read-only folder; nothing about a "properties" dialog that Linux has not.
  std::string all;
  for (const Question& q : questions) {
    all += "  " + q.text.toStdString() + "\n";
    EXPECT_FALSE(q.text.contains(QStringLiteral("properties"), Qt::CaseInsensitive)) << q.text.toStdString();
  }
  EXPECT_LE(questions.size(), 1u) << all;
}

}  // namespace
}  // namespace acceptance
