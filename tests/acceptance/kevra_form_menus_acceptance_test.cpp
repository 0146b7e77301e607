// The full-screen form's own menu, through the real window: every menu button of its deposit
// mode, chosen with the mouse on the button, on its shortcut label and by its shortcut key,
// each question on its way answered through its real buttons or keys. Each row checks that the
// command reached its end (the menu back and taking keys, then the calendar) and that what the
// command makes is there: the entries in the grid, the printed list read back from its PDF,
// the deposit in the checks file, the recalled total, the voided day, the shortened name list.
// The same buttons again with Escape (or the question's window closed) at the first question:
// the form goes on, takes keys, and no file changed.
//
// The other modes of the form (the statement form, the File Edit Screen) show no menu
// buttons: their own buttons answer the questions of the commands that open them, and the rows
// of those commands are in statements_acceptance_test.cpp and menu_commands_acceptance_test.cpp.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

enum class Way { kButton, kLabel, kKey };

struct ButtonRow {
  int index = 0;
  std::string caption;  // as the sample practice shows it
  std::string label;    // the shortcut label beside it
  std::string key;      // the shortcut key, as the X key names take it
  Way way = Way::kButton;
  std::string name;     // the test's name
};

void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.name; }

// The ten buttons of the deposit menu, each with its shortcut label and key.
std::vector<ButtonRow> MenuButtons() {
  struct Def {
    const char *caption, *label, *key, *name;
  };
  static const Def defs[] = {{"Input Checks", "<I>", "i", "InputChecks"},
                             {"Add checks to Current Deposit", "<A>", "a", "AddChecks"},
                             {"Edit/Review Current Deposit", "<E>", "e", "EditReview"},
                             {"Print Deposit Slip", "<P>", "p", "PrintDepositSlip"},
                             {" Print by Category", "<C>", "c", "PrintByCategory"},
                             {"Delete Client from List", "<D>", "d", "DeleteClientFromList"},
                             {"Save Current Deposit Info", "<S>", "s", "SaveCurrentDeposit"},
                             {"Recall Previous Deposit(s)", "<R>", "r", "RecallPreviousDeposit"},
                             {"Void a Previous Deposit", "<V>", "v", "VoidAPreviousDeposit"},
                             {"Return to Calendar Screen (ESC)", "ESC", "Escape", "ReturnToCalendar"}};
  std::vector<ButtonRow> rows;
  for (int i = 0; i < 10; ++i) {
    const Def& d = defs[i];
    rows.push_back({i, d.caption, d.label, d.key, Way::kButton, std::string(d.name)});
  }
  return rows;
}

std::vector<ButtonRow> AllWays() {
  std::vector<ButtonRow> rows;
  for (ButtonRow r : MenuButtons()) {
    const std::string base = r.name;
    r.way = Way::kButton;
    r.name = base + "_Button";
    rows.push_back(r);
    r.way = Way::kLabel;
    r.name = base + "_Label";
    rows.push_back(r);
    r.way = Way::kKey;
    r.name = base + "_Key";
    rows.push_back(r);
  }
  return rows;
}

QWidget* Kevra() { return FindShownWidget(QStringLiteral("Kevra")); }

QString Caption(const char* name) {
  QWidget* w = FindShownWidget(QString::fromLatin1(name));
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

std::string TotalLine(Driver& d) {
  std::string t;
  d.OnGui([&t] { t = Caption("Total").toStdString(); });
  return t;
}

// The deposit menu is up, on top with nothing over it, and the program waits for the user.
bool MenuBack(Driver& d) {
  return d.WaitFor("the deposit menu", [] {
    QWidget* top = QApplication::activeModalWidget();
    return top && top->objectName() == QLatin1String("Kevra") && FindShownWidget(QStringLiteral("LButton0")) &&
           FindShownWidget(QStringLiteral("LButton9")) && !FindShownWidget(QStringLiteral("dialogf"));
  }) && d.WaitIdle();
}

bool OpenMenu(Driver& d) {
  return d.StartCalendar() && d.ChooseMenu("Deposit", "Deposit Checks") && MenuBack(d);
}

struct GridCellAt {
  int row = -1, col = -1;
};

// The current cell of the entries grid; entries count from 1, as the grid's rows do.
GridCellAt CellOf(const char* grid) {
  GridCellAt c;
  if (auto* g = qobject_cast<QTableWidget*>(FindShownWidget(QString::fromLatin1(grid)))) {
    c.row = g->currentRow() + 1;  // the heads' row is the grid's header
    c.col = g->currentColumn();
  }
  return c;
}

// The entry waits in the amount of `row`.
bool AmountBoxAt(Driver& d, int row) {
  return d.WaitFor("the amount box of entry " + std::to_string(row), [row] {
    QWidget* e = FindShownWidget(QStringLiteral("EdText"));
    const GridCellAt c = CellOf("scroll_entries");
    return e && e->hasFocus() && c.row == row && c.col == 1;
  }) && d.WaitIdle();
}

// One check typed into the open entry grid: its amount, Enter, its payor, Enter.
bool TypeCheck(Driver& d, int row, const std::string& amount, const std::string& payor) {
  if (!AmountBoxAt(d, row)) return false;
  d.Type(amount);
  d.Key("Return");
  if (!d.WaitFor("the payor box", [] { return CellOf("scroll_entries").col == 2; }) || !d.WaitIdle()) return false;
  d.Type(payor);
  d.Key("Return");
  return AmountBoxAt(d, row + 1);
}

bool ClickNamed(Driver& d, const std::string& name) {
  const QString n = QString::fromStdString(name);
  return d.ClickWidget(name, [n] { return FindShownWidget(n); });
}

// "Input Checks", one check of 75.00 from ANDM, Done: the menu with a deposit to print or save.
bool EnterOneCheck(Driver& d) {
  return ClickNamed(d, "LButton0") && TypeCheck(d, 1, "75", "ANDM") && ClickNamed(d, "DoneButton") && MenuBack(d) &&
         TotalLine(d) == "Amount of Current Deposit is $75.00.";
}

// Chooses the row's button its way; the pointer stands over the form for a key.
void Choose(Driver& d, const ButtonRow& row) {
  const std::string button = "LButton" + std::to_string(row.index);
  const std::string label = "lLabel" + std::to_string(row.index);
  std::string shown, shownLabel;
  d.OnGui([&] {
    shown = PlainCaption(Caption(button.c_str())).toStdString();
    shownLabel = Caption(label.c_str()).toStdString();
  });
  // The captions the user reads, not the designer's.
  EXPECT_EQ(shown, row.index == 5 ? "Delete Client from List" : PlainCaption(QString::fromStdString(row.caption)).toStdString());
  EXPECT_EQ(shownLabel, row.label);
  switch (row.way) {
    case Way::kButton:
      ASSERT_TRUE(ClickNamed(d, button));
      break;
    case Way::kLabel:
      ASSERT_TRUE(ClickNamed(d, label));
      break;
    case Way::kKey:
      ASSERT_TRUE(d.ClickWidget("the form's total line", [] { return FindShownWidget(QStringLiteral("Total")); }, 0));
      d.Key(row.key);
      break;
  }
}

// The day of the first deposit date the recall shows for its month, going back a month at a
// time until one shows; empty when none does.
std::string FirstShownDepositDate(Driver& d) {
  for (int months = 0; months < 4; ++months) {
    std::string date;
    d.OnGui([&date] { date = Caption("DATELABEL1").toStdString(); });
    if (!date.empty()) return date;
    if (!ClickNamed(d, "DATELABEL32")) return {};
    d.WaitIdle();
  }
  return {};
}

// The bytes of the files named checksYY.* that changed between the snapshots.
std::vector<std::string> ChecksFilesChanged(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::vector<std::string> out;
  for (const std::string& name : ChangedFiles(before, after))
    if (QString::fromStdString(name).contains(QLatin1String("checks"), Qt::CaseInsensitive)) out.push_back(name);
  return out;
}

std::string NewBytesOfChecksFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::string bytes;
  for (const auto& [name, b] : after)
    if (QString::fromStdString(name).contains(QLatin1String("checks"), Qt::CaseInsensitive) &&
        !(before.count(name) && before.at(name) == b))
      bytes += b;
  return bytes;
}

bool NeedsACheck(const ButtonRow& row) { return row.index == 3 || row.index == 4 || row.index == 6; }

// Leaves the menu by its Escape and checks that the calendar takes keys; unsaved entries are
// let go.
void LeaveToCalendar(Driver& d) {
  ASSERT_TRUE(d.ClickWidget("the form's total line", [] { return FindShownWidget(QStringLiteral("Total")); }, 0));
  d.Key("Escape");
  d.AnswerUntilCalendar({{"Save them now", "No"}});
  EXPECT_TRUE(d.CalendarTakesKeys());
}

class DepositMenuButton : public ::testing::TestWithParam<ButtonRow> {};

TEST_P(DepositMenuButton, RunsToItsEnd) {
  const ButtonRow row = GetParam();
  Session s;
  FolderSnapshot before, after;
  long long since = 0;
  s.Run([&](Driver& d) {
    ASSERT_TRUE(OpenMenu(d));
    if (NeedsACheck(row)) {
      ASSERT_TRUE(EnterOneCheck(d));
    }
    before = SnapshotFolder(d.ProgramFolder());
    since = static_cast<long long>(std::time(nullptr)) - 1;
    Choose(d, row);
    if (::testing::Test::HasFatalFailure()) return;
    switch (row.index) {
      case 0:
      case 1:
      case 2: {
        // The entry grid opens with the edit box in the first check's amount, and takes it.
        ASSERT_TRUE(TypeCheck(d, 1, "50", "DELR"));
        std::string amount, payor;
        d.OnGui([&] {
          if (auto* g = qobject_cast<QTableWidget*>(FindShownWidget(QStringLiteral("scroll_entries")))) {
            if (g->item(0, 1)) amount = g->item(0, 1)->text().trimmed().toStdString();
            if (g->item(0, 2)) payor = g->item(0, 2)->text().trimmed().toStdString();
          }
        });
        EXPECT_NE(amount.find("50"), std::string::npos) << amount;
        EXPECT_EQ(payor, "DELR");
        ASSERT_TRUE(ClickNamed(d, "DoneButton"));
        ASSERT_TRUE(MenuBack(d));
        EXPECT_EQ(TotalLine(d), "Amount of Current Deposit is $50.00.");
        break;
      }
      case 3:
      case 4: {
        // The printer question, the print dialog: answered as offered.
        const std::vector<Question> asked = d.AnswerUntilWindow("Kevra", {});
        bool printerAsked = false;
        for (const Question& q : asked) printerAsked |= q.text.contains(QStringLiteral("printer turned on"));
        EXPECT_TRUE(printerAsked);
        ASSERT_TRUE(MenuBack(d));
        const std::string pdf = NewestPdf(d.ProgramFolder(), since);
        ASSERT_FALSE(pdf.empty()) << "no PDF written";
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("ANDM"), std::string::npos) << text;
        EXPECT_NE(text.find("75.00"), std::string::npos) << text;
        EXPECT_NE(text.find(row.index == 3 ? "CHECK TOTAL" : "PROFESSIONAL TOTAL"), std::string::npos) << text;
        break;
      }
      case 5: {
        // The name list stands where the button was; an entry picked in it, the button
        // confirms its deletion.
        ASSERT_TRUE(d.WaitFor("the name list", [] { return FindShownWidget(QStringLiteral("CboClients2")) != nullptr; }));
        ASSERT_TRUE(d.WaitIdle());
        ASSERT_TRUE(d.ChooseListItem("CboClients2", "Delgado, Rosa"));
        ASSERT_TRUE(d.WaitFor("the confirmation", [] { return Caption("LButton5").startsWith(QLatin1String("Confirm Del.:")); }));
        ASSERT_TRUE(d.WaitIdle());
        std::string confirm;
        d.OnGui([&] { confirm = Caption("LButton5").toStdString(); });
        EXPECT_EQ(confirm, "Confirm Del.: DELR");
        ASSERT_TRUE(ClickNamed(d, "LButton5"));
        ASSERT_TRUE(MenuBack(d));
        bool inForm = true, inCalendar = true;
        d.OnGui([&] {
          auto* list = qobject_cast<QComboBox*>(Kevra()->findChild<QWidget*>(QStringLiteral("CboClients2")));
          inForm = list && list->findText(QStringLiteral("Delgado, Rosa"), Qt::MatchContains) >= 0;
          auto* cal = qobject_cast<QComboBox*>(FindWidget(QStringLiteral("cboClients")));
          inCalendar = !cal || cal->findText(QStringLiteral("Delgado, Rosa"), Qt::MatchContains) >= 0;
        });
        EXPECT_FALSE(inForm) << "the form's name list still holds Rosa Delgado";
        EXPECT_FALSE(inCalendar) << "the calendar's client list still holds Rosa Delgado";
        break;
      }
      case 6: {
        d.AnswerUntilWindow("Kevra", {{"A deposit already exists", "Proceed anyway"}});
        ASSERT_TRUE(MenuBack(d));
        after = SnapshotFolder(d.ProgramFolder());
        const std::string bytes = NewBytesOfChecksFiles(before, after);
        EXPECT_NE(bytes.find("ANDM"), std::string::npos) << "no checks file holds the saved check";
        EXPECT_NE(bytes.find("75"), std::string::npos);
        std::string surface;
        d.OnGui([&] { surface = Caption("surface").toStdString(); });
        EXPECT_NE(surface.find("Check data saved."), std::string::npos) << surface;
        break;
      }
      case 7: {
        // The month's deposit dates stand on the form over the recall question; a click on
        // one retrieves that day's deposit.
        ASSERT_NE(d.WaitForQuestion("To retrieve a deposit record").kind, Question::Kind::kNone);
        const std::string date = FirstShownDepositDate(d);
        ASSERT_FALSE(date.empty()) << "no deposit date shown";
        ASSERT_TRUE(ClickNamed(d, "DATELABEL1"));
        d.AnswerUntilWindow("Kevra", {}, 3);
        ASSERT_TRUE(MenuBack(d));
        const std::string total = TotalLine(d);
        EXPECT_NE(total, "Amount of Current Deposit is $0.00.") << "nothing was retrieved for " << date;
        EXPECT_EQ(total.rfind("Amount of Current Deposit is $", 0), 0u) << total;
        break;
      }
      case 8: {
        // The date typed into the question's box, Void, and Yes to "Are you sure".
        ASSERT_NE(d.WaitForQuestion("To void a previous deposit").kind, Question::Kind::kNone);
        const std::string date = FirstShownDepositDate(d);
        ASSERT_FALSE(date.empty()) << "no deposit date shown";
        ASSERT_TRUE(d.ClickWidget("the question's answer box", [] {
          QWidget* box = FindShownWidget(QStringLiteral("dialogf"));
          return box ? box->findChild<QWidget*>(QStringLiteral("Text1")) : nullptr;
        }));
        d.Key("ctrl+a");
        d.Type(date);
        ASSERT_TRUE(d.ClickAnswer("Void"));
        const std::vector<Question> asked = d.AnswerUntilWindow("Kevra", {{"VOID this deposit", "", "", "y"}});
        bool sure = false;
        for (const Question& q : asked) sure |= q.text.contains(QStringLiteral("Are you sure you want to VOID"));
        EXPECT_TRUE(sure);
        ASSERT_TRUE(MenuBack(d));
        after = SnapshotFolder(d.ProgramFolder());
        EXPECT_FALSE(ChecksFilesChanged(before, after).empty()) << "no checks file changed by the void of " << date;
        EXPECT_EQ(TotalLine(d), "Amount of Current Deposit is $0.00.");
        // The day is gone from the month's deposit dates.
        ClickNamed(d, "LButton7");
        ASSERT_NE(d.WaitForQuestion("To retrieve a deposit record").kind, Question::Kind::kNone);
        std::vector<std::string> dates;
        d.OnGui([&] {
          for (int i = 1; i <= 31; ++i) {
            const std::string c = Caption(("DATELABEL" + std::to_string(i)).c_str()).toStdString();
            if (!c.empty()) dates.push_back(c);
          }
        });
        for (const std::string& c : dates) EXPECT_NE(c, date) << "the voided day is still listed";
        d.AnswerUntilWindow("Kevra", {{"", "Cancel"}});
        ASSERT_TRUE(MenuBack(d));
        break;
      }
      case 9:
        d.AnswerUntilCalendar({});
        EXPECT_TRUE(d.CalendarTakesKeys());
        return;
    }
    if (::testing::Test::HasFatalFailure()) return;
    LeaveToCalendar(d);
  });
}

// Escape at the first question the button asks, or its window closed where Escape is no
// answer to it; every question after it the same way. The form goes on and takes keys, and no
// file changed.
class DepositMenuEscape : public ::testing::TestWithParam<ButtonRow> {};

TEST_P(DepositMenuEscape, AtTheFirstQuestionChangesNothing) {
  const ButtonRow row = GetParam();
  Session s;
  s.Run([&](Driver& d) {
    ASSERT_TRUE(OpenMenu(d));
    if (NeedsACheck(row)) {
      ASSERT_TRUE(EnterOneCheck(d));
    }
    const FolderSnapshot before = SnapshotFolder(d.ProgramFolder());
    Choose(d, row);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(d.WaitIdle());
    const Question q = d.CurrentQuestion();
    if (q.kind == Question::Kind::kNone || q.windowName == QLatin1String("Kevra")) {
      if (row.index == 9) {
        d.AnswerUntilCalendar({});
      } else {
        d.AnswerUntilWindow("Kevra", {});
        if (!FindShownWidget(QStringLiteral("LButton0"))) {
          ClickNamed(d, "DoneButton");
          d.AnswerUntilWindow("Kevra", {});
        }
      }
      GTEST_SKIP() << "no question on the way";
    }
    d.EscapeOrClose();
    d.AnswerUntilWindow("Kevra", {{"", "", "", "Escape-or-close"}});
    ASSERT_TRUE(MenuBack(d)) << "after Escape at \"" << q.text.toStdString() << "\"";
    const FolderSnapshot after = SnapshotFolder(d.ProgramFolder());
    std::string list;
    for (const std::string& c : ChangedFiles(before, after)) list += "  " + c + "\n";
    EXPECT_TRUE(list.empty()) << "files changed after Escape at \"" << q.text.toStdString() << "\":\n" << list;
    if (NeedsACheck(row)) {
      EXPECT_EQ(TotalLine(d), "Amount of Current Deposit is $75.00.") << "the deposit was lost";
    }
    LeaveToCalendar(d);
  });
}

INSTANTIATE_TEST_SUITE_P(DepositMenu, DepositMenuButton, ::testing::ValuesIn(AllWays()),
                         [](const ::testing::TestParamInfo<ButtonRow>& row) { return row.param.name; });

// The way a button is chosen does not change its questions: the Escape rows click the buttons.
INSTANTIATE_TEST_SUITE_P(DepositMenu, DepositMenuEscape, ::testing::ValuesIn(MenuButtons()),
                         [](const ::testing::TestParamInfo<ButtonRow>& row) { return row.param.name; });

}  // namespace
}  // namespace acceptance
