/*
 * Drives the note viewer's Qt window through its named menu actions and text box, then checks what
 * reaches the disk, the clipboard or a PDF. The tests fill the shared state first, because the
 * form picks its file, title and menus from it when it starts. Most call Start and work on the
 * form directly. Two enter RunUntilQuit instead and queue their steps on a zero timer beforehand,
 * since that call holds the test until the viewer exits.
 */
#include "frame/text_viewer_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "app_state.h"
#include "platform/files.h"
#include "platform/printer_qt.h"
#include "support/app_fixture.h"
#include "support/run_tool.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::HaveTool;
using testing_support::RunTool;

struct ViewerFormFixture : testing_support::AppFixture {
  const std::string root = temp.path() + "viewer";
  std::string pdf;
  void SetUp() override {
    base::InitTextTables(st.tables);
    fs::create_directories(root + "/notes");
    st.settings.ProgramFolder = root + "/";
    st.settings.DataFolder = root + "/";
    st.settings.NotesFolder = root + "/notes/";
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2004;
    st.main.CursorDay = 5;
    st.clients.CurrentClientFile = "SMITH";
    pdf = root + "/out.pdf";
  }
  // The lambda captures the fixture and reads pdf when the factory is called, so the fixture has
  // to outlive the form.
  frame::PrinterFactory Pdf() {
    return [this] { return std::unique_ptr<platform::PrinterDevice>(new platform::QtPrinterDevice("", pdf)); };
  }
};

TEST_F(ViewerFormFixture, MissingNotesShowSaveAndTheStamp) {
  frame::TextEdt form(st, Pdf());
  ASSERT_TRUE(form.Start());
  // The stamp comes from the fixture's cursor date: month 3, day 5 and year 2004 give 3/5/04, with
  // a blank in front and a colon and a blank behind.
  EXPECT_EQ(form.textBox()->toPlainText(), QStringLiteral(" 3/5/04: "));
  EXPECT_TRUE(form.action("mnuFileSave")->isVisible());
  EXPECT_FALSE(form.action("mnuFileApnd")->isVisible());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("SMITH"));
  form.textBox()->setPlainText(QStringLiteral(" 3/5/04: line one\nline two"));
  form.action("mnuFileSave")->trigger();
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(root + "/notes/SMITH.NOT", bytes).ok);
  // The text box parts lines with a bare line feed; saving turns it into CR LF and also ends the
  // last line, which was typed without one.
  EXPECT_EQ(bytes, " 3/5/04: line one\r\nline two\r\n");
}

TEST_F(ViewerFormFixture, PrintMakesAPdfHoldingTheNote) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  // With Y already stored, printing does not stop to ask whether a printer is there.
  st.tables.PrinterAnswer() = "Y";
  frame::TextEdt form(st, Pdf());
  ASSERT_TRUE(form.Start());
  form.textBox()->setPlainText(QStringLiteral(" 3/5/04: Client reports better sleep this week\nPlan: continue"));
  form.action("FileMenuPrint")->trigger();
  ASSERT_TRUE(fs::exists(pdf));
  std::string text = RunTool("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Client reports better sleep this week"), std::string::npos) << text;
  EXPECT_NE(text.find("Plan: continue"), std::string::npos) << text;
}

TEST_F(ViewerFormFixture, ViewOnlyKindHidesEditing) {
  ASSERT_TRUE(platform::ReplaceFile(root + "/E-HCFA.TXT", "CLAIM 1\r\n").ok);
  // Mode 2 selects E-HCFA.TXT, which is found in root because the fixture points the program
  // folder there.
  st.main.TextEditMode = 2;
  frame::TextEdt form(st, Pdf());
  ASSERT_TRUE(form.Start());
  EXPECT_EQ(form.textBox()->toPlainText(), QStringLiteral("CLAIM 1\n"));
  EXPECT_EQ(form.action("mnuFileExit")->text(), QStringLiteral("Quit Viewer"));
  EXPECT_FALSE(form.action("mnuFileSave")->isVisible());
  EXPECT_FALSE(form.action("mnuFileNew")->isVisible());
  EXPECT_TRUE(form.action("FileMenuPrint")->isVisible());
  EXPECT_TRUE(form.textBox()->isReadOnly());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("E-HCFA file waiting to be transmitted"));
}

// The income report opens the viewer without a size of its own: it takes the screen and keeps
// the report's columns on their lines.
TEST_F(ViewerFormFixture, TheIncomeReportFillsTheScreenAndKeepsItsColumns) {
  st.deposits.DepositYearOpen = 2022;
  const std::string row = "BAKTL      03/15/22   Insurance check   @MEDB:DELR=96: 1/22          $  140.00";
  std::string report;
  // Two rows and three blanks make lines of about 160 characters, long enough to wrap in a narrow
  // window.
  for (int i = 0; i < 40; ++i) report += row + "   " + row + "\r\n";
  ASSERT_TRUE(platform::ReplaceFile(root + "/DEPOSITS.22", report).ok);
  st.main.TextEditFile = 1;
  frame::TextEdt form(st, Pdf());
  QRect seen;
  // Starts as the wrapping mode, so the NoWrap check fails if the timer's lambda did not run.
  QPlainTextEdit::LineWrapMode wrap = QPlainTextEdit::WidgetWidth;
  int lines = 0;
  // The values are taken while the window is up; the exit at the end lets RunUntilQuit return.
  QTimer::singleShot(0, &form, [&] {
    seen = form.geometry();
    wrap = form.textBox()->lineWrapMode();
    lines = form.textBox()->document()->lineCount();
    if (QString::fromLatin1(std::getenv("KEVRA_SCREENSHOT_DIR") ? std::getenv("KEVRA_SCREENSHOT_DIR") : "").size())
      form.grab().save(QString::fromLocal8Bit(std::getenv("KEVRA_SCREENSHOT_DIR")) + "/income_report_viewer.png");
    form.action("mnuFileExit")->trigger();
  });
  form.RunUntilQuit();
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GE(seen.width(), avail.width() * 9 / 10) << seen.width() << " x " << seen.height();
  EXPECT_GE(seen.height(), avail.height() * 8 / 10);
  EXPECT_LE(seen.width(), avail.width());
  EXPECT_LE(seen.height(), avail.height());
  EXPECT_EQ(wrap, QPlainTextEdit::NoWrap);
  // 40 report lines and the empty one after the last line end make 41; a wrapped line would raise
  // the count.
  EXPECT_LE(lines, 41) << "the report's lines were wrapped";
}

TEST_F(ViewerFormFixture, CutAndPasteGoThroughTheClipboard) {
  frame::TextEdt form(st, Pdf());
  ASSERT_TRUE(form.Start());
  form.textBox()->setPlainText(QStringLiteral("abc def"));
  QTextCursor c = form.textBox()->textCursor();
  c.setPosition(0);
  // Moving to 4 while the anchor stays at 0 selects the four characters "abc ", blank included.
  c.setPosition(4, QTextCursor::KeepAnchor);
  form.textBox()->setTextCursor(c);
  form.action("mnuEditcut")->trigger();
  EXPECT_EQ(form.textBox()->toPlainText(), QStringLiteral("def"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc "));
  form.textBox()->moveCursor(QTextCursor::End);
  form.action("mnuEditPaste")->trigger();
  EXPECT_EQ(form.textBox()->toPlainText(), QStringLiteral("defabc "));
  EXPECT_EQ(form.textBox()->textCursor().position(), 7);
}

TEST_F(ViewerFormFixture, ClosingWithUnsavedTextCanBeCancelled) {
  frame::TextEdt form(st, Pdf());
  // The wait loop runs; the window is closed with typed text, the first answer is Cancel,
  // then Quit with No ends the viewer.
  screen.dialogAnswers = {{std::string(1, '\x1b'), 1, 27}, {"N", 0, 0}};
  QTimer::singleShot(0, &form, [&] {
    form.textBox()->setPlainText(QStringLiteral(" 3/5/04: unsaved words"));
    QCloseEvent close;
    // sendEvent delivers at once, so the event already holds the verdict on the next line.
    QApplication::sendEvent(&form, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(form.textBox()->toPlainText(), QStringLiteral(" 3/5/04: unsaved words"));
    form.action("mnuFileExit")->trigger();
  });
  form.show();
  form.RunUntilQuit();
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  // Mode and end flag are both back at 0 after the loop, so the next opening starts from the notes
  // kind.
  EXPECT_EQ(st.main.TextEditDirty, 0);
  EXPECT_EQ(st.main.TextEditMode, 0);
  EXPECT_FALSE(fs::exists(root + "/notes/SMITH.NOT"));
}

}  // namespace
