// Statements, the receivables report and claim forms run to their end through the real window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"
#include "practice_generator.h"

namespace acceptance {
namespace {

// Whether `text` holds `part`, runs of blanks read as one: the PDF reader's columns move with
// the paper and the fonts.
std::string OneBlank(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}
bool Has(const std::string& text, const std::string& part) {
  return OneBlank(text).find(OneBlank(part)) != std::string::npos;
}
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The print dialog, when it is the window on top, taken as offered (Enter on it).
void AcceptPrintDialogIfShown(Driver& d) {
  std::string top;
  d.OnGui([&top] {
    if (QWidget* w = QApplication::activeModalWidget()) top = w->metaObject()->className();
  });
  if (top == "QPrintDialog") {
    d.ClickWidget("the print dialog", [] { return QApplication::activeModalWidget(); }, 0);
    d.Key("Return");
  }
}

// The period questions of a statement on the statement form: the start offered, the end
// offered, and the file left as it is.
const std::vector<Answer> kStatementAnswers = {{"to begin statement", "OK"},
                                               {"Enter ending date", "OK"},
                                               {"button:Do NOT Update File", "Do NOT Update File"}};

TEST(StatementsThroughTheWindow, StatementForOneClient) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickAppointment("ANDM"));
    ASSERT_TRUE(d.ChooseMenu("Print", "Statement(s)"));
    const std::vector<Question> questions = d.AnswerUntilCalendar(kStatementAnswers);
    bool askedCopies = false;
    for (const Question& q : questions) askedCopies |= q.text.contains(QStringLiteral("multiple statement copies"));
    EXPECT_TRUE(askedCopies);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Mary Anderson")) << text;
    EXPECT_TRUE(Has(text, "03/14/2022   90834 Ind Psychotherapy")) << text;
    EXPECT_TRUE(Has(text, "Total fees for the period ending 03/14/22   $600.00")) << text;
    EXPECT_TRUE(Has(text, "Balances as of 3/14/22")) << text;
    EXPECT_TRUE(Has(text, "Total copay due:             $40.00")) << text;
  });
}

TEST(StatementsThroughTheWindow, StatementsForAll) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Print", "Statements for ALL"));
    const std::vector<Question> questions = d.AnswerUntilCalendar(kStatementAnswers, 80);
    bool askedUpdate = false;
    for (const Question& q : questions) askedUpdate |= q.text.contains(QStringLiteral("update Client billing"));
    EXPECT_TRUE(askedUpdate);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    // The clients with unpaid balances, each on a statement of their own.
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Mary Anderson")) << text;
    EXPECT_TRUE(Has(text, "Tom and Lisa Baker")) << text;
    EXPECT_GE(PdfPages(pdf), 2);
  });
}

// While Statements for ALL goes through the selection, the statement form tells at its foot
// which client of how many the run is at: read at each question on the way, it moves on from
// the first client's period questions and stands at the last client when the run's end asks.
TEST(StatementsThroughTheWindow, StatementsForAllShowWhereTheRunIs) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    std::vector<std::string> seen;
    d.WatchQuestions([&seen] {
      for (QWidget* w : QApplication::allWidgets()) {
        auto* line = qobject_cast<QLabel*>(w);
        if (!line || line->objectName() != QLatin1String("runProgress") || !line->isVisible()) continue;
        const std::string text = line->text().toStdString();
        if (seen.empty() || seen.back() != text) seen.push_back(text);
      }
    });
    ASSERT_TRUE(d.ChooseMenu("Print", "Statements for ALL"));
    d.AnswerUntilCalendar(kStatementAnswers, 80);
    d.WatchQuestions(nullptr);
    EXPECT_TRUE(d.CalendarTakesKeys());
    ASSERT_GE(seen.size(), 2u) << "the progress line was seen " << seen.size() << " times";
    int last = 0, total = -1;
    for (const std::string& text : seen) {
      int n = 0, of = 0;
      ASSERT_EQ(std::sscanf(text.c_str(), "Client %d of %d", &n, &of), 2) << text;
      if (total < 0) total = of;
      EXPECT_EQ(of, total) << text;
      EXPECT_GT(n, last) << text;
      last = n;
    }
    EXPECT_EQ(seen.front(), "Client 1 of " + std::to_string(total));
    EXPECT_EQ(seen.back(), "Client " + std::to_string(total) + " of " + std::to_string(total));
    // Gone once the run is over.
    bool shown = true;
    d.OnGui([&shown] {
      shown = false;
      for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("runProgress") && w->isVisible()) shown = true;
    });
    EXPECT_FALSE(shown);
  });
}

// Statements for ALL stopped by its user while it runs: once the statement form's Done button
// reads "Abort printing" (from the run's second client), a click on it asks whether to stop,
// and Abort ends the run there. The calendar then takes keys, and the printout holds the
// statements of the clients before the stop and none after it: no more pages than the
// position the form showed when the run asked.
TEST(StatementsThroughTheWindow, StatementsForAllCancelledWhileItRuns) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Print", "Statements for ALL"));
    // The run's questions up to its period, answered as StatementsForAll answers them; the
    // last one ("Enter ending date") starts the run over the clients.
    for (int i = 0; i < 20; ++i) {
      const Question q = d.WaitForQuestion("");
      if (q.text.contains(QStringLiteral("Enter ending date"))) {
        ASSERT_TRUE(d.ClickAnswer("OK"));
        break;
      }
      if (q.text.contains(QStringLiteral("to begin statement"))) {
        ASSERT_TRUE(d.ClickAnswer("OK"));
        continue;
      }
      d.ClickWidget("the question's window", [] { return QApplication::activeModalWidget(); }, 0);
      d.Key("Return");
      ASSERT_TRUE(d.WaitIdle());
      AcceptPrintDialogIfShown(d);
    }
    // The user's way to stop the run: the form's own button, once it offers to stop.
    ASSERT_TRUE(d.WaitFor("\"Abort printing\"", [] {
      auto* done = qobject_cast<QAbstractButton*>(FindShownWidget(QStringLiteral("DoneButton")));
      return done && done->text() == QLatin1String("Abort printing");
    }));
    ASSERT_TRUE(d.ClickWidget("Abort printing", [] { return FindShownWidget(QStringLiteral("DoneButton")); }));
    // The sample has four clients and asks nothing between them: on a fast machine the run can
    // reach its end question before the click is taken. Then there is nothing to stop.
    // The end question is asked on the same form, so the click may even land on one of its
    // answers: then the next thing shown is the notice of the printout written.
    // On a loaded machine the click may even answer the run's last notice, so that nothing
    // is asked after it: the calendar is back.
    ASSERT_TRUE(d.WaitIdle());
    bool calendarBack = false;
    d.OnGui([&calendarBack] { calendarBack = QApplication::activeModalWidget() == nullptr; });
    if (calendarBack && d.CurrentQuestion().kind == Question::Kind::kNone) {
      EXPECT_TRUE(d.CalendarTakesKeys());
      GTEST_SKIP() << "the run ended before the click on \"Abort printing\" was taken (nothing asked after it)";
    }
    const Question stop = d.WaitForQuestion("");
    if (stop.text.contains(QStringLiteral("SELECT: address envelopes")) ||
        stop.text.contains(QStringLiteral("the printout was written to the PDF file"))) {
      d.AnswerUntilCalendar(kStatementAnswers, 20);
      EXPECT_TRUE(d.CalendarTakesKeys());
      GTEST_SKIP() << "the run ended before the click on \"Abort printing\" was taken (" << stop.text.toStdString()
                   << ")";
    }
    ASSERT_TRUE(stop.text.contains(QStringLiteral("to stop printing and return to calendar"))) << stop.text.toStdString();
    int at = 0, of = 0;
    d.OnGui([&at, &of] {
      if (auto* line = qobject_cast<QLabel*>(FindShownWidget(QStringLiteral("runProgress"))))
        std::sscanf(line->text().toStdString().c_str(), "Client %d of %d", &at, &of);
    });
    ASSERT_TRUE(d.ClickAnswer("Abort"));
    // What the run asks at its end is answered as offered; no other client is asked about.
    for (const Question& q : d.AnswerUntilCalendar(kStatementAnswers, 20))
      EXPECT_FALSE(q.text.contains(QStringLiteral("to begin statement"))) << "the run went on: " << q.text.toStdString();
    EXPECT_TRUE(d.CalendarTakesKeys());
    bool progressShown = true;
    d.OnGui([&progressShown] { progressShown = FindShownWidget(QStringLiteral("runProgress")) != nullptr; });
    EXPECT_FALSE(progressShown) << "the run's position is still shown";
    ASSERT_GE(at, 1) << "the form did not show where the run stood";
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Mary Anderson")) << text;
    EXPECT_LE(PdfPages(pdf), at) << "pages past the stop at client " << at << " of " << of << ":\n" << text;
  });
}

// The position "Client n of N" the run's form shows, or 0 when none is shown.
int RunPosition(Driver& d, int* of = nullptr) {
  int at = 0, count = 0;
  d.OnGui([&at, &count] {
    if (auto* line = qobject_cast<QLabel*>(FindShownWidget(QStringLiteral("runProgress"))))
      std::sscanf(line->text().toStdString().c_str(), "Client %d of %d", &at, &count);
  });
  if (of) *of = count;
  return at;
}

// A run too long to end before the user's click: a generated practice of a few hundred clients
// seen in its last month (December 2025) in place of the sample's four. The run's form shows
// where it stands and the line moves; "Abort printing" stops it at the client it has reached.
TEST(StatementsThroughTheWindow, StatementsForAllOnManyClientsStopsWhereTheUserStopsIt) {
  Session s;
  {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(s.Folder()) / "INFO";
    fs::remove_all(data);
    bench::PracticeSize size;
    size.clients = 300;
    size.months = 2;
    size.firstMonth = 11;
    size.firstYear = 2025;
    size.insurers = 2;
    std::string error;
    ASSERT_TRUE(bench::GeneratePractice(data.string() + "/", size, error)) << error;
    ASSERT_TRUE(bench::FitSettingsToGeneratedRows((fs::path(s.Folder()) / "Userdata.kvr").string(), error)) << error;
  }
  s.Run(
      [](Driver& d) {
        ASSERT_TRUE(d.StartCalendar());
        ASSERT_TRUE(d.ChooseMenu("Print", "Statements for ALL"));
        // Every client, once, no envelopes; the period offered; the last question before the
        // run ("Enter ending date") starts it.
        const std::vector<std::pair<QString, QString>> before = {
            {QStringLiteral("designated to receive statements"), QStringLiteral("No")},
            {QStringLiteral("Process ONLY active"), QStringLiteral("No")},
            {QStringLiteral("Do you wish to print all "), QStringLiteral("Print all")},
            {QStringLiteral("to begin statement"), QStringLiteral("OK")},
            {QStringLiteral("Enter ending date"), QStringLiteral("OK")}};
        bool started = false;
        for (int i = 0; i < 20 && !started; ++i) {
          const Question q = d.WaitForQuestion("");
          ASSERT_NE(q.kind, Question::Kind::kNone) << d.Describe();
          bool answered = false;
          for (const auto& [fragment, button] : before)
            if (q.text.contains(fragment)) {
              ASSERT_TRUE(d.ClickAnswer(button.toStdString()));
              answered = true;
              started = fragment.startsWith(QStringLiteral("Enter ending"));
              break;
            }
          if (!answered) {
            d.ClickWidget("the question's window", [] { return QApplication::activeModalWidget(); }, 0);
            d.Key("Return");
          }
          if (started) break;
          ASSERT_TRUE(d.WaitIdle());
          AcceptPrintDialogIfShown(d);
        }
        ASSERT_TRUE(started) << "the run never asked for its ending date";
        // The line moves while the run goes on.
        int first = 0;
        ASSERT_TRUE(d.WaitFor("\"Client n of N\"", [&first] {
          auto* line = qobject_cast<QLabel*>(FindShownWidget(QStringLiteral("runProgress")));
          return line && std::sscanf(line->text().toStdString().c_str(), "Client %d", &first) == 1 && first >= 1;
        }));
        ASSERT_TRUE(d.WaitFor("the run's position to move past " + std::to_string(first), [first] {
          int now = 0;
          auto* line = qobject_cast<QLabel*>(FindShownWidget(QStringLiteral("runProgress")));
          return line && std::sscanf(line->text().toStdString().c_str(), "Client %d", &now) == 1 && now > first;
        }));
        ASSERT_TRUE(d.ClickWidget("Abort printing", [] {
          auto* done = qobject_cast<QAbstractButton*>(FindShownWidget(QStringLiteral("DoneButton")));
          return done && done->text() == QLatin1String("Abort printing") ? done : nullptr;
        }));
        const Question stop = d.WaitForQuestion("to stop printing and return to calendar");
        ASSERT_TRUE(stop.text.contains(QStringLiteral("to stop printing and return to calendar"))) << stop.text.toStdString();
        int of = 0;
        const int at = RunPosition(d, &of);
        ASSERT_GE(at, 1) << "the form did not show where the run stood";
        ASSERT_LT(at, of) << "the run had reached its last client when it was stopped";
        ASSERT_TRUE(d.ClickAnswer("Abort"));
        for (const Question& q : d.AnswerUntilCalendar(kStatementAnswers, 20))
          EXPECT_FALSE(q.text.contains(QStringLiteral("to begin statement"))) << "the run went on: " << q.text.toStdString();
        EXPECT_TRUE(d.CalendarTakesKeys());
        EXPECT_EQ(RunPosition(d), 0) << "the run's position is still shown";
        const std::string pdf = NewestPdf(d.ProgramFolder());
        ASSERT_FALSE(pdf.empty()) << "no PDF written";
        const int pages = PdfPages(pdf);
        std::printf("[stopped] at client %d of %d (first seen at %d); %d pages printed\n", at, of, first, pages);
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, at) << "pages past the stop at client " << at << " of " << of;
      },
      "01/05/2026");
}

TEST(StatementsThroughTheWindow, ReceivablesReportForAll) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ChooseMenu("Print", "Receivables Report for ALL"));
    d.AnswerUntilCalendar(kStatementAnswers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "ANDM")) << text;
    EXPECT_TRUE(Has(text, "Total Receivables:")) << text;
  });
}

TEST(ClaimsThroughTheWindow, PrintForm) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickAppointment("BAKTL"));
    ASSERT_TRUE(d.ChooseMenu("CMS-1500", "Print form"));
    d.AnswerUntilCalendar(kStatementAnswers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    // The claim of the client, with the patient's name and the visit of March 14th.
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Baker, Tom")) << text;
    EXPECT_TRUE(Has(text, "90847")) << text;
    EXPECT_TRUE(Has(text, "130.00")) << text;
  });
}

TEST(ClaimsThroughTheWindow, PrintFormToDiskFile) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickAppointment("BAKTL"));
    ASSERT_TRUE(d.ChooseMenu("CMS-1500", "Print form to disk file"));
    d.AnswerUntilCalendar(kStatementAnswers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    // The claim went into the file for electronic filing.
    const FolderSnapshot files = SnapshotFolder(d.ProgramFolder());
    const auto claim = files.find("E-HCFA.TXT");
    ASSERT_NE(claim, files.end());
    EXPECT_TRUE(Has(claim->second, "Baker, Tom")) << claim->second;
  });
}

TEST(ClaimsThroughTheWindow, ClaimWindowPrintInsuranceForm) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    ASSERT_TRUE(d.ClickAnswer("Print Insurance Form"));
    std::vector<Answer> answers = kStatementAnswers;
    answers.push_back({"window:hcfa", "Done"});
    d.AnswerUntilCalendar(answers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Baker, Tom")) << text;
    EXPECT_TRUE(Has(text, "90847")) << text;
    // The service line's charge and box 28 are the client's fee for family therapy, not the
    // procedure code read as an amount.
    EXPECT_GE(Count(text, "130.00"), 2) << text;
    EXPECT_FALSE(Has(text, "90847.00")) << text;
  });
}

// Printing from the claim window, the status box tells the claim's period: in the year of
// the claim, and every line of it within the box, none running past its right edge. The box
// is read while the run asks for envelopes, the last question before the run ends.
TEST(ClaimsThroughTheWindow, ClaimWindowPrintTellsThePeriodWhole) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    ASSERT_TRUE(d.ClickAnswer("Print Insurance Form"));
    ASSERT_NE(d.WaitForQuestion("printer turned on").kind, Question::Kind::kNone);
    d.Key("Return");
    ASSERT_TRUE(d.WaitFor("the print dialog", [] {
      QWidget* top = QApplication::activeModalWidget();
      return top && QLatin1String(top->metaObject()->className()) == QLatin1String("QPrintDialog");
    }));
    ASSERT_TRUE(d.WaitIdle());
    d.Key("Return");
    ASSERT_NE(d.WaitForQuestion("update Client billing").kind, Question::Kind::kNone);
    d.Key("Return");
    ASSERT_NE(d.WaitForQuestion("address envelopes").kind, Question::Kind::kNone);
    QStringList lines;
    int room = 0;
    std::vector<int> widths;
    d.OnGui([&] {
      for (QWidget* w : QApplication::allWidgets()) {
        auto* box = qobject_cast<QLabel*>(w);
        if (!box || box->objectName() != QLatin1String("statusbox")) continue;
        room = box->contentsRect().width();
        lines = box->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) widths.push_back(box->fontMetrics().horizontalAdvance(line));
      }
    });
    std::vector<Answer> answers = kStatementAnswers;
    answers.push_back({"window:hcfa", "Done"});
    d.AnswerUntilCalendar(answers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(room, 0);
    EXPECT_TRUE(Has(all, "found for BAKTL")) << all;
    EXPECT_TRUE(Has(all, "/22")) << all;
    EXPECT_FALSE(Has(all, "/00")) << all;
    for (size_t i = 0; i < widths.size(); ++i)
      EXPECT_LE(widths[i], room) << lines[static_cast<int>(i)].toStdString();
  });
}

}  // namespace
}  // namespace acceptance
