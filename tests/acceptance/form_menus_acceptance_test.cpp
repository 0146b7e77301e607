// The menus of the forms that have their own, chosen with the mouse through the real window:
// the text viewer's File and Edit menus (on a client's notes) and the claim window's File
// menu. Each command must do what it says and leave the program taking keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QPlainTextEdit>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"
#include "claims/claim_form_state.h"
#include "claims/claim_window_form.h"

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

// --- The claim window's Procedure menu, on the procedure of the claim's first service line ---

// The claim window on the screen (run on the program's thread).
claims::HcfaForm* ShownClaimWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<claims::HcfaForm*>(w); form && form->isVisible()) return form;
  return nullptr;
}

// The first service line's procedure (box 24D): it starts at screen line 43 (print line 44)
// and column 24 of the form, as the grid lays it.
constexpr int kProcedureLine = 43;
constexpr double kProcedureColumn = 24.5;

// Where that box lies on the picture as shown, in pixels; a point above the picture when the
// page shown does not reach it.
QPoint ProcedureBoxOnPicture(const claims::HcfaForm& form) {
  const auto& f = form.Form();
  const int x = static_cast<int>(f.HcfaColumnWidth * kProcedureColumn);
  const int y = f.HcfaTopOffset + f.HcfaRowHeight * (kProcedureLine - f.HcfaFirstLine) + f.HcfaRowHeight / 2;
  return {x / 15, y / 15};
}

// Pages the form down with clicks in the scroll bar's trough until the box of the first
// service line's procedure shows on the picture.
bool ShowProcedureBox(Driver& d) {
  for (int page = 0; page < 12; ++page) {
    bool shown = false;
    d.OnGui([&shown] {
      claims::HcfaForm* form = ShownClaimWindow();
      shown = form && form->Picture()->visibleRegion().contains(ProcedureBoxOnPicture(*form));
    });
    if (shown) return true;
    int firstLine = 0;
    d.OnGui([&firstLine] {
      if (claims::HcfaForm* form = ShownClaimWindow()) firstLine = form->Form().HcfaFirstLine;
    });
    if (!d.ClickInWidget("the claim window's scroll bar",
                         []() -> QWidget* {
                           claims::HcfaForm* form = ShownClaimWindow();
                           return form ? form->ScrollBar() : nullptr;
                         },
                         [](QWidget* bar) { return QPoint(bar->width() / 2, bar->height() - bar->width() * 2); }))
      return false;
    if (!d.WaitFor("the form paged down", [firstLine] {
          claims::HcfaForm* form = ShownClaimWindow();
          return form && form->Form().HcfaFirstLine > firstLine;
        }))
      return false;
    d.WaitIdle();
  }
  return false;
}

// Opens the first service line's procedure with a click in its printed box.
bool OpenProcedureField(Driver& d) {
  if (!ShowProcedureBox(d)) return false;
  if (!d.ClickInWidget("the box of the first service line's procedure",
                       []() -> QWidget* {
                         claims::HcfaForm* form = ShownClaimWindow();
                         return form ? form->Picture() : nullptr;
                       },
                       [](QWidget*) {
                         claims::HcfaForm* form = ShownClaimWindow();
                         return form ? ProcedureBoxOnPicture(*form) : QPoint(-1, -1);
                       }))
    return false;
  return d.WaitFor("the procedure field open", [] {
    claims::HcfaForm* form = ShownClaimWindow();
    return form && form->Form().EditingField == 92 && form->AnswerBox()->isVisible();
  }) && d.WaitIdle();
}

std::string AnswerBoxText(Driver& d) {
  std::string text;
  d.OnGui([&text] {
    if (claims::HcfaForm* form = ShownClaimWindow()) text = form->AnswerBox()->text().toStdString();
  });
  return text;
}

// The items of the Procedure menu that can be chosen (1..16; 0 is none), as the window
// holds them.
std::vector<int> EnabledProcedureItems(Driver& d, bool& menuEnabled) {
  std::vector<int> items;
  d.OnGui([&items, &menuEnabled] {
    claims::HcfaForm* form = ShownClaimWindow();
    if (!form) return;
    menuEnabled = form->ProcedureMenu()->isEnabled();
    for (int i = 1; i <= 16; ++i)
      if (form->ProcedureItem(i)->isEnabled()) items.push_back(i);
  });
  return items;
}

// The lines of a text file.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct ProcedureRow {
  std::string name;
  std::string item;  // the item's caption on the menu
  std::string code;  // what it puts in the field (a visit of 03/14/2022)
};

void PrintTo(const ProcedureRow& row, std::ostream* os) { *os << row.name; }

// Representative items: codes of the standard procedures by the visit's year, and a
// procedure of the practice's own, named in its settings, which the field takes by name.
std::vector<ProcedureRow> ProcedureRows() {
  return {
      {"IndividualFiftyMinutes", "45-50 Min. Indiv. Psych.", "90834"},
      {"IndividualThirtyMinutes", "25-30 Min. Indiv. Psych.", "90832"},
      {"GroupPsychotherapy", "Group Psychotherapy", "90853"},
      {"DiagnosticInterview", "Diagnostic Interview", "90791"},
      {"PracticesOwnProcedure", "Phone session", "PHONE SESSION"},
  };
}

const std::vector<Answer> kDiskAnswers = {{"Is there a printer turned on", "No"}};

class ClaimProcedureMenu : public ::testing::TestWithParam<ProcedureRow> {};

// The item chosen with the mouse while the procedure field is open puts its code in the field;
// the claim printed to the disk file carries that code on the service line.
TEST_P(ClaimProcedureMenu, PutsItsCodeInTheFieldAndOnTheClaim) {
  const ProcedureRow row = GetParam();
  Session s;
  s.Run([&row](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    ASSERT_TRUE(OpenProcedureField(d));
    ASSERT_TRUE(d.ChooseFormMenu("hcfa", "Procedure", row.item));
    ASSERT_TRUE(d.WaitFor("the code in the field", [&row] {
      claims::HcfaForm* form = ShownClaimWindow();
      return form && form->AnswerBox()->text().toStdString() == row.code;
    })) << AnswerBoxText(d);
    ASSERT_TRUE(d.ClickWidget("the window's disk button", []() -> QWidget* {
      claims::HcfaForm* form = ShownClaimWindow();
      return form ? form->DiskButton() : nullptr;
    }));
    d.AnswerUntilCalendar(kDiskAnswers, 80);
    EXPECT_TRUE(d.CalendarTakesKeys());
    // Print line 44 is the first service line: its dates, then the procedure in box 24D, in
    // place of the family psychotherapy the claim had.
    const std::vector<std::string> lines = FileLines(d.ProgramFolder() + "/E-HCFA.TXT");
    ASSERT_GE(lines.size(), 44u) << "no claim in the disk file";
    const std::string& serviceLine = lines[43];
    EXPECT_TRUE(Has(serviceLine, "03 14 22")) << serviceLine;
    EXPECT_TRUE(Has(serviceLine, " " + row.code + " ")) << serviceLine;
    EXPECT_FALSE(Has(serviceLine, "90847")) << serviceLine;
  });
}

// The menu is there only while a procedure is edited: closed on the form, open with every item
// that has a procedure (the standard ones and the practice's named ones) in the procedure
// field, closed again once the field is left for another.
TEST(ClaimWindowMenu, ProcedureMenuOnlyInAProcedureField) {
  Session s;
  s.Run([](Driver& d) {
    ASSERT_TRUE(d.OpenClaimWindow("BAKTL"));
    bool enabled = true;
    EnabledProcedureItems(d, enabled);
    EXPECT_FALSE(enabled) << "the Procedure menu is open before any field is";
    ASSERT_TRUE(OpenProcedureField(d));
    const std::vector<int> items = EnabledProcedureItems(d, enabled);
    EXPECT_TRUE(enabled) << "the Procedure menu is closed in the procedure field";
    // Items 1 to 10 always; the sample practice names two procedures of its own (11, 12).
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    d.Key("Return");
    EXPECT_TRUE(d.WaitFor("the Procedure menu closed after the field", [] {
      claims::HcfaForm* form = ShownClaimWindow();
      return form && form->Form().EditingField != 92 && !form->ProcedureMenu()->isEnabled();
    }));
    ASSERT_TRUE(d.ClickAnswer("Done"));
    d.AnswerUntilCalendar({{"window:hcfa", "Done"}});
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

INSTANTIATE_TEST_SUITE_P(FirstServiceLine, ClaimProcedureMenu, ::testing::ValuesIn(ProcedureRows()),
                         [](const ::testing::TestParamInfo<ProcedureRow>& row) { return row.param.name; });

}  // namespace
}  // namespace acceptance
