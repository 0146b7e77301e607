// The client list editor at the bottom of the calendar, opened with Edit > Client List on
// ANDM's Monday appointment and driven through the real window: the panel shows the entry's
// code and names in the boxes under their labels, its Quit saves the list as it was, and its
// Delete takes the client out of the list only after Yes, the editor going on either way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

QWidget* Calendar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("calendar") && w->isVisible()) return w;
  return nullptr;
}

template <typename T>
T* CalendarChild(const char* name) {
  QWidget* c = Calendar();
  return c ? c->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The main user's client list file and its bytes ("" when there is none): in the program
// folder or its INFO folder; another user's list lies in a folder of his own.
std::string ClientListBytes(const std::string& folder) {
  for (const auto& [name, bytes] : SnapshotFolder(folder)) {
    const QString n = QString::fromStdString(name).toLower();
    if (n == QLatin1String("clients.lst") || n == QLatin1String("info/clients.lst")) return bytes;
  }
  return {};
}

// The box a user reads as the one under a label: the visible text box or combo of the
// calendar that starts nearest below the label's bottom edge and spans the label's first
// characters.
QWidget* BoxUnder(QLabel* label) {
  QWidget* c = Calendar();
  if (!c || !label || !label->isVisible()) return nullptr;
  const QRect l(label->mapTo(c, QPoint(0, 0)), label->size());
  const int probe = l.left() + 6;
  QWidget* best = nullptr;
  int bestTop = 0;
  auto consider = [&](QWidget* w) {
    if (!w->isVisible()) return;
    const QRect r(w->mapTo(c, QPoint(0, 0)), w->size());
    if (r.top() < l.bottom() - 2 || r.left() > probe || r.right() < probe) return;
    if (!best || r.top() < bestTop) {
      best = w;
      bestTop = r.top();
    }
  };
  for (QComboBox* w : c->findChildren<QComboBox*>()) consider(w);
  for (QLineEdit* w : c->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(w->parentWidget())) consider(w);
  return best;
}

std::string TextOf(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  return {};
}

// What the panel shows, read on the program's thread.
struct PanelView {
  std::string underCodeLabel, underNamesLabel;  // the texts of the boxes under the two labels
  std::string underCodeName, underNamesName;    // and their control names
  std::string names, code, combo;               // Text1, Text2 and the combo
};

PanelView ReadPanel(Driver& d) {
  PanelView v;
  d.OnGui([&v] {
    auto* codeLabel = CalendarChild<QLabel>("CEditLabel0");
    auto* namesLabel = CalendarChild<QLabel>("CEditLabel1");
    if (QWidget* b = BoxUnder(codeLabel)) {
      v.underCodeLabel = TextOf(b);
      v.underCodeName = b->objectName().toStdString();
    }
    if (QWidget* b = BoxUnder(namesLabel)) {
      v.underNamesLabel = TextOf(b);
      v.underNamesName = b->objectName().toStdString();
    }
    if (auto* t = CalendarChild<QLineEdit>("Text1")) v.names = t->text().toStdString();
    if (auto* t = CalendarChild<QLineEdit>("Text2")) v.code = t->text().toStdString();
    if (auto* t = CalendarChild<QComboBox>("cboClients")) v.combo = t->currentText().toStdString();
  });
  return v;
}

// Opens the editor on ANDM's appointment through the Edit menu and waits for its panel.
bool OpenEditorOnAndm(Driver& d) {
  if (!d.StartCalendar() || !d.ClickAppointment("ANDM") || !d.ChooseMenu("Cal_edit", "Edit_List")) return false;
  return d.WaitFor("the client list editor's panel", [] {
    auto* quit = CalendarChild<QPushButton>("ClientEditDone");
    return quit && quit->isVisible() && !QApplication::activeModalWidget();
  }) && d.WaitIdle();
}

bool ClickPanelButton(Driver& d, const char* name) {
  return d.ClickWidget(std::string("the editor's ") + name,
                       [name]() -> QWidget* { return CalendarChild<QPushButton>(name); });
}

// Quits the editor with its button; a deletion question on the way is answered No and kept
// in `asked`, so that the practice's list survives a failing test.
void QuitEditor(Driver& d, std::vector<Question>* asked = nullptr) {
  ASSERT_TRUE(ClickPanelButton(d, "ClientEditDone"));
  std::vector<Question> q = d.AnswerUntilCalendar({{"Are you sure you want to delete", "No"}});
  if (asked) *asked = q;
  EXPECT_TRUE(d.WaitFor("the editor's panel hidden", [] {
    auto* quit = CalendarChild<QPushButton>("ClientEditDone");
    return quit && !quit->isVisible();
  }));
}

// The sample practice's entries, each its list line (as it begins) and its code.
const std::vector<std::pair<std::string, std::string>> kSampleEntries = {
    {"Anderson, Mary (217) 555-0142 @S", "ANDM"},       {"Baker, Tom & Lisa (217) 555-0199 @S@I", "BAKTL"},
    {"Delgado, Rosa (217) 555-0177 @S@I", "DELR"},      {"Evans, Paul 217-555-0123", "EVAP"},
    {"@Blue Cross Blue Shield of Illinois", "@BCBSIL"}, {"@Medicare Part B", "@MEDB"}};

// The saved list holds every sample entry, its list line and its code each on a line of its
// own; with `andmDeleted`, all but Mary Anderson's, of which nothing is left.
void ExpectEntries(const std::string& bytes, bool andmDeleted) {
  const QStringList lines = QString::fromStdString(bytes).split(QStringLiteral("\r\n"));
  auto listed = [&lines](const std::string& start) {
    for (const QString& l : lines) {
      if (l.startsWith(QString::fromStdString(start), Qt::CaseInsensitive)) return true;
    }
    return false;
  };
  for (const auto& [line, code] : kSampleEntries) {
    const bool gone = andmDeleted && code == "ANDM";
    EXPECT_EQ(listed(line), !gone) << line << ":\n" << bytes;
    EXPECT_EQ(listed(code), !gone) << code << ":\n" << bytes;
  }
  if (andmDeleted) {
    EXPECT_FALSE(Has(bytes, "Anderson")) << bytes;
  }
}

TEST(ClientListEditor, ShowsTheEntryUnderItsLabelsAndQuitKeepsTheList) {
  Session s;
  s.Run([](Driver& d) {
    const std::string before = ClientListBytes(d.ProgramFolder());
    ASSERT_TRUE(Has(before, "ANDM"));
    ASSERT_TRUE(OpenEditorOnAndm(d));
    const PanelView v = ReadPanel(d);
    EXPECT_EQ(v.combo, "ANDM");
    EXPECT_EQ(v.code, "ANDM");
    EXPECT_TRUE(Has(v.names, "Anderson, Mary")) << v.names;
    EXPECT_FALSE(Has(v.names, "ANDM")) << v.names;
    // The box under "Client Code:" holds the code, the one under "Names & Phone Nos.:" the
    // names.
    EXPECT_EQ(v.underCodeLabel, "ANDM") << v.underCodeName;
    EXPECT_TRUE(Has(v.underNamesLabel, "Anderson, Mary")) << v.underNamesName << ": " << v.underNamesLabel;
    EXPECT_NE(v.underCodeName, v.underNamesName);
    std::vector<Question> asked;
    QuitEditor(d, &asked);
    for (const Question& q : asked)
      EXPECT_FALSE(q.text.contains(QLatin1String("delete"), Qt::CaseInsensitive)) << q.text.toStdString();
    // Every entry is still in the list, with its names and its code, one each a line.
    ExpectEntries(ClientListBytes(d.ProgramFolder()), false);
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

struct DeleteRow {
  std::string name;
  std::string answer;  // to "Are you sure you want to delete ...?"
  bool removed;
  std::string shownAfter;  // the code the editor shows once the question is answered
};

void PrintTo(const DeleteRow& row, std::ostream* os) { *os << row.name; }

class ClientListDelete : public ::testing::TestWithParam<DeleteRow> {};

// The editor goes on after the question, either way: after No on the same entry, after Yes
// on the entry that took the deleted one's place.
TEST_P(ClientListDelete, DeletesOnlyAfterYes) {
  const DeleteRow row = GetParam();
  Session s;
  s.Run([&row](Driver& d) {
    ExpectEntries(ClientListBytes(d.ProgramFolder()), false);
    ASSERT_TRUE(OpenEditorOnAndm(d));
    ASSERT_TRUE(ClickPanelButton(d, "DeleteClient"));
    const Question q = d.WaitForQuestion("Are you sure you want to delete");
    EXPECT_TRUE(q.text.contains(QLatin1String("Anderson"))) << q.text.toStdString();
    ASSERT_TRUE(d.ClickAnswer(row.answer));
    ASSERT_TRUE(d.WaitFor("the question answered", [] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(d.WaitIdle());
    bool panelShown = false;
    d.OnGui([&panelShown] {
      auto* quit = CalendarChild<QPushButton>("ClientEditDone");
      panelShown = quit && quit->isVisible();
    });
    ASSERT_TRUE(panelShown) << "the editor ended with the question";
    const PanelView v = ReadPanel(d);
    EXPECT_EQ(v.code, row.shownAfter);
    EXPECT_EQ(v.combo, row.shownAfter);
    std::vector<Question> asked;
    QuitEditor(d, &asked);
    // One answer, one deletion: the quit asks about no other entry.
    for (const Question& later : asked)
      EXPECT_FALSE(later.text.contains(QLatin1String("delete"), Qt::CaseInsensitive)) << later.text.toStdString();
    // The list as a quit without the deletion would have saved it, less the deleted entry.
    ExpectEntries(ClientListBytes(d.ProgramFolder()), row.removed);
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

INSTANTIATE_TEST_SUITE_P(ClientListEditor, ClientListDelete,
                         ::testing::Values(DeleteRow{"NoKeepsTheClient", "No", false, "ANDM"},
                                           DeleteRow{"YesDeletesTheClient", "Yes", true, "BAKTL"}),
                         [](const ::testing::TestParamInfo<DeleteRow>& row) { return row.param.name; });

}  // namespace
}  // namespace acceptance
