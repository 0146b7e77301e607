// The menus of the forms that have their own, chosen with the mouse through the real window:
// the text viewer's File and Edit menus (on a client's notes) and the claim window's File
// menu. Each command must do what it says and leave the program taking keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The text the viewer shows; read on the program's thread (as WaitFor's tests are).
std::string ShownViewerText() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("TextEdt") && w->isVisible())
      if (auto* t = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))) return t->toPlainText().toStdString();
  return {};
}

// The same from the script's thread.
std::string ViewerText(Driver& d) {
  std::string text;
  d.OnGui([&text] { text = ShownViewerText(); });
  return text;
}

// The notes files of the practice with their bytes: the files that a command on the notes
// viewer may have written.
std::vector<std::pair<std::string, std::string>> NotesFiles(const FolderSnapshot& files) {
  std::vector<std::pair<std::string, std::string>> notes;
  for (const auto& [name, bytes] : files)
    if (Has(name, "ANDM") && !Has(name, ".pat") && !Has(name, ".PAT")) notes.emplace_back(name, bytes);
  return notes;
}

// The answers on the way: a notes file that is not there yet is made; the print questions
// go as offered.
const std::vector<Answer> kViewerAnswers = {{"Do you want to create a new one", "Yes"}};

// Opens ANDM's notes in the viewer and types `text` into it.
bool OpenNotes(Driver& d, const std::string& text) {
  if (!d.StartCalendar() || !d.ClickAppointment("ANDM") || !d.ChooseMenu("Cal_edit", "Edit_Notes")) return false;
  d.AnswerUntilWindow("TextEdt", kViewerAnswers);
  if (!d.ClickWidget("the viewer's text", []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->objectName() == QLatin1String("TextEdt") && w->isVisible())
            return w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        return nullptr;
      }))
    return false;
  d.Key("ctrl+End");
  if (!text.empty()) d.Type(text);
  return d.WaitFor("the typed text in the viewer", [&text] { return Has(ShownViewerText(), text); });
}

// Quits the viewer with File > Quit, answering the save question with `save`.
void QuitViewer(Driver& d, const std::string& save) {
  ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "File", "mnuFileExit"));
  d.AnswerUntilCalendar({{"Save it now", save}});
  EXPECT_TRUE(d.CalendarTakesKeys());
}

struct ViewerRow {
  std::string name;
  std::function<void(Driver&)> script;
};

void PrintTo(const ViewerRow& row, std::ostream* os) { *os << row.name; }

std::vector<ViewerRow> ViewerRows() {
  return {
      {"QuitSavesTheTypedNote",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Seen for intake"));
         QuitViewer(d, "Yes");
         bool saved = false;
         for (const auto& [name, bytes] : NotesFiles(SnapshotFolder(d.ProgramFolder())))
           saved = saved || Has(bytes, "Seen for intake");
         EXPECT_TRUE(saved) << "no notes file holds the typed note";
       }},
      {"QuitWithoutSavingKeepsTheFile",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Not to be kept"));
         QuitViewer(d, "No");
         for (const auto& [name, bytes] : NotesFiles(SnapshotFolder(d.ProgramFolder())))
           EXPECT_FALSE(Has(bytes, "Not to be kept")) << name;
       }},
      {"PrintPrintsTheText",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Printed note line"));
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "File", "FileMenuPrint"));
         d.AnswerUntilWindow("TextEdt", {});
         const std::string pdf = NewestPdf(d.ProgramFolder());
         ASSERT_FALSE(pdf.empty()) << "no PDF written";
         EXPECT_TRUE(Has(PdfText(pdf), "Printed note line")) << PdfText(pdf);
         QuitViewer(d, "No");
       }},
      {"NewStartsAFreshNote",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Old words"));
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "File", "mnuFileNew"));
         d.AnswerUntilWindow("TextEdt", {{"Save it now", "No"}});
         EXPECT_FALSE(Has(ViewerText(d), "Old words")) << ViewerText(d);
         QuitViewer(d, "No");
       }},
      {"LoadOfAFileNotMadeMakesNone",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Typed words"));
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "File", "mnuFileOpen"));
         // The client has no notes file yet: Load offers to make one; No leaves the viewer.
         const std::vector<Question> asked = d.AnswerUntilCalendar({{"Do you want to create a new one", "No"}});
         ASSERT_FALSE(asked.empty());
         EXPECT_TRUE(asked.front().text.contains(QStringLiteral("was not found"))) << asked.front().text.toStdString();
         EXPECT_TRUE(d.CalendarTakesKeys());
         EXPECT_TRUE(NotesFiles(SnapshotFolder(d.ProgramFolder())).empty());
       }},
      {"CopyThenPasteDoublesTheText",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Twice"));
         d.Key("ctrl+a");
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "Edit", "mnuEditCopy"));
         d.Key("ctrl+End");
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "Edit", "mnuEditPaste"));
         EXPECT_TRUE(d.WaitFor("the pasted copy", [] {
           const std::string t = ShownViewerText();
           const size_t first = t.find("Twice");
           return first != std::string::npos && t.find("Twice", first + 1) != std::string::npos;
         }));
         QuitViewer(d, "No");
       }},
      {"CutTakesTheTextAway",
       [](Driver& d) {
         ASSERT_TRUE(OpenNotes(d, "Gone soon"));
         d.Key("ctrl+a");
         ASSERT_TRUE(d.ChooseFormMenu("TextEdt", "Edit", "mnuEditcut"));
         EXPECT_TRUE(d.WaitFor("the text cut away", [] { return !Has(ShownViewerText(), "Gone soon"); }));
         QuitViewer(d, "No");
       }},
  };
}

class ViewerMenu : public ::testing::TestWithParam<ViewerRow> {};

TEST_P(ViewerMenu, DoesWhatItSays) {
  Session s;
  s.Run(GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(NotesViewer, ViewerMenu, ::testing::ValuesIn(ViewerRows()),
                         [](const ::testing::TestParamInfo<ViewerRow>& row) { return row.param.name; });


const std::vector<Answer> kClaimAnswers = {{"to begin statement", "OK"},
                                           {"Enter ending date", "OK"},
                                           {"window:hcfa", "Done"}};

TEST(ClaimWindowMenu, FilePrintOnInsuranceFormPrintsTheClaim) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    ASSERT_TRUE(d.ChooseFormMenu("hcfa", "File", "Print on Insurance Form"));
    d.AnswerUntilCalendar(kClaimAnswers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    const std::string pdf = NewestPdf(d.ProgramFolder());
    ASSERT_FALSE(pdf.empty()) << "no PDF written";
    EXPECT_TRUE(Has(PdfText(pdf), "Baker, Tom")) << PdfText(pdf);
  });
}

TEST(ClaimWindowMenu, FileSaveAndExitReturnsToTheCalendar) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    ASSERT_TRUE(d.ChooseFormMenu("hcfa", "File", "Save and Exit form editing"));
    d.AnswerUntilCalendar(kClaimAnswers);
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

}  // namespace
}  // namespace acceptance
