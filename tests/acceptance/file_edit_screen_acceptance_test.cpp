// The File Edit Screen's own buttons through the real window, on a client's record: Find
// Entry asks for a word or phrase and goes to the first line after the current one that holds
// it (in its prompt or its value); Escape at that question leaves the screen where it was and
// changes nothing; Done leaves for the calendar, which takes keys again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>

#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

std::string Text(Driver& d, const char* name) {
  std::string text;
  d.OnGui([&text, name] {
    QWidget* w = FindShownWidget(QString::fromLatin1(name));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text().toStdString();
  });
  return text;
}

// The line of the record the grid's current cell stands on (the grid's rows count the lines
// from 1 under its heads).
int CurrentLine(Driver& d) {
  int row = -1;
  d.OnGui([&row] {
    if (auto* g = qobject_cast<QTableWidget*>(FindShownWidget(QStringLiteral("scroll_entries"))))
      row = g->currentRow() + 1;
  });
  return row;
}

// The File Edit Screen is up on the record, waiting, with nothing over it.
bool EditScreenUp(Driver& d) {
  return d.WaitFor("the File Edit Screen's Find Entry",
                   [] {
                     auto* b = qobject_cast<QAbstractButton*>(FindShownWidget(QStringLiteral("checktype3")));
                     QWidget* top = QApplication::activeModalWidget();
                     return b && PlainCaption(b->text()) == QLatin1String("Find Entry") && top &&
                            top->objectName() == QLatin1String("Kevra") && !FindShownWidget(QStringLiteral("dialogf"));
                   }) &&
         d.WaitIdle();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool AskedForThePhrase(const std::vector<Question>& asked) {
  for (const Question& q : asked)
    if (q.text.contains(QStringLiteral("word or phrase you are looking for"))) return true;
  return false;
}

TEST(FileEditScreenButtons, FindEntryGoesToTheLineThatHoldsThePhraseAndDoneLeaves) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickAppointment("ANDM"));
    ASSERT_TRUE(d.ChooseMenu("Cal_edit", "Edit_Info"));
    ASSERT_TRUE(EditScreenUp(d));
    const FolderSnapshot before = SnapshotFolder(d.ProgramFolder());
    const int startLine = CurrentLine(d);
    const std::string startHeadline = Text(d, "headline");
    EXPECT_TRUE(Has(startHeadline, "Info Line # 1:")) << startHeadline;

    // Escape at the question (or its window closed, as its answer box keeps an Escape): the
    // screen stays on its line and no file changes.
    ASSERT_TRUE(d.ClickWidget("Find Entry", [] { return FindShownWidget(QStringLiteral("checktype3")); }));
    std::vector<Question> asked = d.AnswerUntilWindow("Kevra", {{"word or phrase you are looking for", "", "", "Escape-or-close"}});
    EXPECT_TRUE(AskedForThePhrase(asked));
    ASSERT_TRUE(EditScreenUp(d));
    EXPECT_EQ(CurrentLine(d), startLine);
    EXPECT_EQ(Text(d, "headline"), startHeadline);
    EXPECT_TRUE(ChangedFiles(before, SnapshotFolder(d.ProgramFolder())).empty());

    // A phrase of a prompt further down: the first line after the current one that holds it,
    // line 24, the client's date of birth (no line before it says "date of birth").
    ASSERT_TRUE(d.ClickWidget("Find Entry", [] { return FindShownWidget(QStringLiteral("checktype3")); }));
    asked = d.AnswerUntilWindow("Kevra", {{"word or phrase you are looking for", "", "date of birth"}});
    EXPECT_TRUE(AskedForThePhrase(asked));
    ASSERT_TRUE(EditScreenUp(d));
    EXPECT_EQ(CurrentLine(d), 24);
    EXPECT_TRUE(Has(Text(d, "headline"), "Info Line # 24 ")) << Text(d, "headline");

    // Once more from there, the question offering the phrase last looked for and Enter taking
    // it: the next line that says it, the insured's date of birth (36).
    ASSERT_TRUE(d.ClickWidget("Find Entry", [] { return FindShownWidget(QStringLiteral("checktype3")); }));
    d.AnswerUntilWindow("Kevra", {{"word or phrase you are looking for", "", "", "Return"}});
    ASSERT_TRUE(EditScreenUp(d));
    EXPECT_EQ(CurrentLine(d), 36);
    EXPECT_TRUE(Has(Text(d, "headline"), "Info Line # 36 ")) << Text(d, "headline");

    // Done: the calendar is back and takes keys.
    ASSERT_TRUE(d.ClickWidget("Done", [] { return FindShownWidget(QStringLiteral("DoneButton")); }));
    d.AnswerUntilCalendar({});
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

}  // namespace
}  // namespace acceptance
