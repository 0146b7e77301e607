// Each kind of wait of the frame's forms, off screen: its window closed during the wait, and
// the program quitting during the wait. Each ends cleanly, and the next wait of its kind
// waits for its own answer instead of ending at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "app_state.h"
#include "frame/dialog_box.h"
#include "frame/dialog_form.h"
#include "frame/month_picker_form.h"
#include "frame/text_viewer_form.h"
#include "platform/printer_qt.h"
#include "platform/wait_qt.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The real dialog box over scripted message boxes.
class BoxScreen : public testing_support::ScriptedScreen {
 public:
  explicit BoxScreen(AppState& st) : st_(st) {}
  void RunDialogBox(frame::DialogArgs& args) override {
    frame::DialogForm f(st_, args);
    f.Run();
    ended = f.EndedProgram();
  }
  bool ended = false;

 private:
  AppState& st_;
};

struct FormWaits : ::testing::Test {
  AppState st;
  BoxScreen screen{st};
  testing_support::TempFolder temp{"kevra_form_waits"};
  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
  }
  void TearDown() override {
    frame::DialogForm::SetWaitingHook({});
    platform::ClearQuitRequest();
  }
  // A box of two buttons (OK, Cancel); `during` runs once it waits.
  frame::DialogReply Box(std::function<void(frame::DialogForm&)> during) {
    frame::DialogForm::SetWaitingHook([during](frame::DialogForm& f) {
      QTimer::singleShot(0, &f, [&f, during] { during(f); });
    });
    frame::DialogReply r = frame::AskDialog(st, "Message", "", "", "", 0, "", 0, 2);
    frame::DialogForm::SetWaitingHook({});
    return r;
  }
};

void ClickButton(frame::DialogForm& f, int number) {
  QPushButton* b = f.Button(number - 1);
  ASSERT_NE(b, nullptr);
  b->click();
}

// Closing the box's window answers it as its Cancel button would, whatever the box: one key
// (where Escape would choose a button), or a typed answer (where Escape does not end the
// wait, and the typed text is not taken).
TEST_F(FormWaits, ClosingTheDialogBoxAnswersAsCancelledAndTheNextBoxWaits) {
  struct Case {
    const char* name;
    int16_t kind, layout;
    std::string answer;
  };
  const Case cases[] = {
      {"OK and Cancel", 0, 2, ""},
      {"one key, Yes and No, No highlighted", 1, 203, ""},
      {"typed answer with text", 2, 2, "SMITH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool stillWaiting = false;
    frame::DialogForm::SetWaitingHook([&](frame::DialogForm& f) {
      QTimer::singleShot(0, &f, [&f, &stillWaiting] {
        QCloseEvent close;
        QApplication::sendEvent(&f, &close);
        stillWaiting = f.isVisible();
        // A box that went on waiting is answered by a click, so that the test fails, not hangs.
        QTimer::singleShot(0, &f, [&f] {
          if (!f.WindowClosed()) ClickButton(f, 1);
        });
      });
    });
    frame::DialogReply r = frame::AskDialog(st, "Message", "", "", "", c.kind, c.answer, 0, c.layout);
    frame::DialogForm::SetWaitingHook({});
    EXPECT_TRUE(stillWaiting);  // the window closes when the box is answered, not before
    EXPECT_EQ(r.answer, std::string(1, '\x1b'));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.layout, 27);
    EXPECT_TRUE(frame::Cancelled(r));
    EXPECT_FALSE(screen.ended);
    EXPECT_FALSE(st.input.EndRequested);
    EXPECT_FALSE(st.dialog.BoxRunning);
    // The next box waits for its own click.
    frame::DialogReply next = Box([](frame::DialogForm& f) { ClickButton(f, 1); });
    EXPECT_EQ(next.answer, "1");
  }
}

TEST_F(FormWaits, DialogBoxAnswersAsCancelledWhenTheProgramQuits) {
  frame::DialogReply r = Box([](frame::DialogForm&) { platform::RequestQuit(); });
  EXPECT_EQ(r.answer, std::string(1, '\x1b'));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.layout, 27);
  EXPECT_TRUE(screen.ended);
  EXPECT_FALSE(st.dialog.BoxRunning);
  // While the program quits, a box asked afterwards does not wait at all.
  frame::DialogReply during = frame::AskDialog(st, "Message", "", "", "", 0, "", 0, 2);
  EXPECT_EQ(during.layout, 27);
  platform::ClearQuitRequest();
  st.input.ClearEndRequest();
  frame::DialogReply next = Box([](frame::DialogForm& f) { ClickButton(f, 2); });
  EXPECT_EQ(next.answer, "2");
  EXPECT_FALSE(screen.ended);
}

struct ViewerWaits : FormWaits {
  std::string root;
  void SetUp() override {
    FormWaits::SetUp();
    root = temp.path() + "viewer";
    fs::create_directories(root + "/notes");
    st.settings.ProgramFolder = root + "/";
    st.settings.DataFolder = root + "/";
    st.settings.NotesFolder = root + "/notes/";
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2004;
    st.main.CursorDay = 5;
    st.clients.CurrentClientFile = "SMITH";
  }
  frame::PrinterFactory Pdf() {
    return [this] {
      return std::unique_ptr<platform::PrinterDevice>(new platform::QtPrinterDevice("", root + "/out.pdf"));
    };
  }
};

TEST_F(ViewerWaits, ClosingTheViewerEndsItsWaitAndTheNextOneWaitsForQuit) {
  {
    frame::TextEdt form(st, Pdf());
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    form.show();
    form.RunUntilQuit();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(st.main.TextEditDirty, 0);
    EXPECT_EQ(st.main.TextEditMode, 0);
  }
  frame::TextEdt again(st, Pdf());
  bool quitChosen = false;
  QTimer::singleShot(0, &again, [&] {
    quitChosen = true;
    again.action("mnuFileExit")->trigger();
  });
  again.show();
  again.RunUntilQuit();
  EXPECT_TRUE(quitChosen);  // the second wait lasted until its own Quit
}

TEST_F(ViewerWaits, QuittingEndsTheViewersWait) {
  frame::TextEdt form(st, Pdf());
  QTimer::singleShot(0, &form, [] { platform::RequestQuit(); });
  form.show();
  form.RunUntilQuit();
  EXPECT_EQ(st.main.TextEditMode, 0);
  EXPECT_TRUE(platform::QuitRequested());
}

struct PickerWaits : FormWaits {
  void SetUp() override {
    FormWaits::SetUp();
    ShowDecember();
  }
  void ShowDecember() {
    st.monthPick = frame::MonthPickResult{};
    st.monthPick.month = 12;
    st.monthPick.year = 2004;
    st.monthPick.markDay = 24;
  }
  void ClickDay(frame::MonthPickerForm& form, int cell) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form.cell(cell), &press);
  }
};

TEST_F(PickerWaits, ClosingOrQuittingEndsThePickerWithNothingPicked) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "closed");
    frame::MonthPickerForm form(st);
    QTimer::singleShot(0, &form, [&form, quit] {
      if (quit) platform::RequestQuit();
      else form.close();
    });
    form.RunUntilDone();
    EXPECT_EQ(st.monthPick.done, 1);
    EXPECT_EQ(st.monthPick.day, 0);
    platform::ClearQuitRequest();
    // The next picker waits for its click (December 2004: cell 9 is the 8th). The picker
    // taking the focus clears what it was asked to show, so it is asked afresh.
    ShowDecember();
    frame::MonthPickerForm next(st);
    QTimer::singleShot(0, &next, [&] { ClickDay(next, 9); });
    next.RunUntilDone();
    EXPECT_EQ(st.monthPick.day, 8);
    ShowDecember();
  }
}

}  // namespace
