// The claim form window off screen: its buttons and menus set the editor's flags, the
// Procedure menu writes codes by the service line's year, and the editor draws the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <utility>

#include "app_state.h"
#include "claims/claim_window_form.h"
#include "claims/claim_field_table.h"
#include "frame/screen_text_qt.h"
#include "printing/claim_form_picture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/waiting_claim_form_qt.h"
#include "support/xvfb_shot_qt.h"

// The window system's entry for a mouse event, exported by QtGui for Qt's own test library:
// the event comes in as one from the window system (spontaneous, subject to modal windows,
// moving the focus) rather than straight to a widget.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

using testing_support::WaitingClaimForm;

class ClaimWindowTest : public testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_claimwin"};
  testing_support::ScriptedScreen screen;
  AppState st;
  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = temp.path();
    st.settings.DataFolder = temp.path();
    st.editor.EditLines[14] = "Evans, Paul";
    st.editor.EditLines[101] = "CMS1500";
  }
  // Runs the window with `step` done once it shows and the editor waits.
  void RunWith(const std::function<void(claims::HcfaForm&)>& step) {
    WaitingClaimForm form(st, [&form, &step] { step(form); });
    // Whatever the step leaves, the form is left in the end (late enough for a loaded machine).
    QTimer::singleShot(60000, &form, [&form] { form.DoneButton()->click(); });
    form.Run();
    EXPECT_FALSE(form.isVisible());
  }
};

TEST_F(ClaimWindowTest, ButtonsSetTheFlagsTheCallerActsOn) {
  RunWith([](claims::HcfaForm& f) { f.DiskButton()->click(); });
  EXPECT_EQ(st.claimPrint.PrintFromClaimForm, 1);
  EXPECT_EQ(st.main.PrintToDisk, 1);
  EXPECT_EQ(st.claimPrint.WholeFormPrint, 1);
  EXPECT_EQ(st.main.AbortRequest, 1);

  st.claimPrint.PrintFromClaimForm = 0;
  st.main.PrintToDisk = 0;
  RunWith([](claims::HcfaForm& f) { f.close(); });  // the close box prints nothing
  EXPECT_EQ(st.claimPrint.PrintFromClaimForm, 0);
  EXPECT_EQ(st.main.AbortRequest, 1);
  EXPECT_EQ(st.claimForm.FormClosing, 0);  // cleared once the window is gone

  // No printer connected: the message, and the form stays until Done.
  st.tables.PrinterAnswer() = "N";
  RunWith([](claims::HcfaForm& f) {
    f.PrintButton()->click();
    QTimer::singleShot(50, &f, [&f] { f.DoneButton()->click(); });
  });
  bool told = false;
  for (const auto& m : screen.messagesShown) told |= m.text == "Can not print until printer is connected.";
  EXPECT_TRUE(told);
  EXPECT_EQ(st.claimPrint.PrintFromClaimForm, 0);
}

TEST_F(ClaimWindowTest, ProcedureMenuNamesAndCodes) {
  st.settings.UserData[61] = "Biofeedback@65";
  st.claimPrint.ServiceLines[1][1] = "12/3/2012";
  st.claimPrint.ServiceLines[2][1] = "1/7/2013";
  std::string item1OnLine1, item1OnLine2, item2OnLine1, item13;
  bool item13Enabled = false, item12Enabled = true;
  QString item13Caption;
  RunWith([&](claims::HcfaForm& f) {
    item13Enabled = f.ProcedureItem(13)->isEnabled();
    item12Enabled = f.ProcedureItem(12)->isEnabled();
    item13Caption = f.ProcedureItem(13)->text();
    st.claimForm.EditingField = 92;
    f.ProcedureItem(1)->trigger();
    item1OnLine1 = frame::FromQString(f.AnswerBox()->text());
    f.ProcedureItem(2)->trigger();
    item2OnLine1 = frame::FromQString(f.AnswerBox()->text());
    st.claimForm.EditingField = 94;
    f.ProcedureItem(1)->trigger();
    item1OnLine2 = frame::FromQString(f.AnswerBox()->text());
    f.ProcedureItem(13)->trigger();
    item13 = frame::FromQString(f.AnswerBox()->text());
    f.DoneButton()->click();
  });
  EXPECT_EQ(item1OnLine1, "90806");
  EXPECT_EQ(item2OnLine1, "90847");
  EXPECT_EQ(item1OnLine2, "90834");
  EXPECT_EQ(item13, "BIOFEEDBACK");
  EXPECT_TRUE(item13Enabled);
  EXPECT_FALSE(item12Enabled);
  EXPECT_EQ(item13Caption, QStringLiteral("Biofeedback"));
}

TEST_F(ClaimWindowTest, TheEditorDrawsTheFormOnThePicture) {
  bool drawn = false;
  RunWith([&](claims::HcfaForm& f) {
    const QImage image = f.Drawing().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) red += image.pixelColor(x, y) == QColor(255, 0, 0);
    drawn = red > 100;
    f.DoneButton()->click();
  });
  EXPECT_TRUE(drawn);
}

// A click on a field of the picture, at a column and screen line of the page as shown.
void ClickAt(claims::HcfaForm& form, const AppState& st, double column, int line) {
  const auto& f = st.claimForm;
  const int x = static_cast<int>(f.HcfaColumnWidth * column);
  const int y = f.HcfaTopOffset + f.HcfaRowHeight * (line - f.HcfaFirstLine) + 10;
  form.PictureMouseDown(1, x, y);
  form.PictureMouseUp(1, x, y);
}

// Runs `then` once `ready` holds, looking every 20 ms; after 20 s it runs anyway, and the
// test's checks say what never came.
void WhenTrue(QObject* owner, std::function<bool()> ready, std::function<void()> then, int tries = 1000) {
  if (ready() || tries <= 0) {
    then();
    return;
  }
  QTimer::singleShot(20, owner, [owner, ready, then, tries] { WhenTrue(owner, ready, then, tries - 1); });
}

// The field editor on the window: a click on the patient's name, typing and Enter store it
// (the pointer never moved over the picture, so the box waits for the keyboard); Enter goes
// on to the sex field, whose option is taken by a click; the fee form is never asked.
TEST_F(ClaimWindowTest, EditingFieldsOnTheWindow) {
  int feeForms = 0;
  st.feeBox.Show = [&feeForms] { ++feeForms; };
  st.editor.EditLines[25] = "";
  bool waitedForEnter = false;
  int optionField = 0;
  bool optionShown = false;
  RunWith([&](claims::HcfaForm& f) {
    claims::HcfaForm* form = &f;
    ClickAt(f, st, 10, 9);
    // Each step waits for what the one before brings, however slow the machine.
    WhenTrue(form, [&, form] { return form->AnswerBox()->isVisible() && st.claimForm.EditingField == 8; }, [&, form] {
      waitedForEnter = form->AnswerBox()->isVisible() && st.claimForm.EditingField == 8;
      form->AnswerBox()->setText(QStringLiteral("Smith, Ann"));
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(form->AnswerBox(), &enter);
      WhenTrue(form, [&, form] { return st.claimForm.EditingField == 9 && form->Option(1)->isVisible(); }, [&, form] {
        optionField = st.claimForm.EditingField;
        optionShown = form->Option(1)->isVisible();
        form->Option(1)->click();
        WhenTrue(form, [&] { return st.editor.EditLines[25] == "2"; }, [form] { form->DoneButton()->click(); });
      });
    });
  });
  EXPECT_TRUE(waitedForEnter);
  EXPECT_EQ(st.editor.EditLines[14], "Smith, Ann");
  EXPECT_EQ(optionField, 9);
  EXPECT_TRUE(optionShown);
  EXPECT_EQ(st.editor.EditLines[25], "2");
  EXPECT_EQ(feeForms, 0);
}

// The window shows the printed form under the editor's fields: each field lies in the box
// the printing grid gives it, whose red rules run along the field's top and, at the box's
// column on the grid, down its left side; the field has no outline of its own there, the
// printed label stands in its first line and its value lies inside. The picture follows the
// page when the form scrolls.
struct FieldOnForm {
  int field;
  const char* box;
  int column;  // the print column where the box's first character cell starts
};
constexpr FieldOnForm kFieldsOnForm[] = {
    {8, "2", 1},   {10, "3", 31}, {11, "4", 50}, {12, "5", 1},  {26, "9", 1},   {43, "12", 1}, {44, "13", 50},
    {45, "14", 1}, {55, "21", 1}, {58, "22", 50}, {63, "25", 1}, {64, "26", 23}, {72, "33", 50},
};

QColor FormRed() { return QColor(static_cast<QRgb>(printing::kFormRed)); }

// How many pixels of the colour lie within the rectangle (pixels, corners included).
int Count(const QImage& image, QRect area, const std::function<bool(QColor)>& is) {
  area = area.normalized().intersected(image.rect());
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += is(image.pixelColor(x, y));
  return n;
}

// A field's box in pixels of the drawing, from its start and end on the editor's grid.
QRect FieldBox(const claims::ClaimFormState& f, int field) {
  const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
  const int top = claims::FieldLine(pos[claims::kFieldStart]), bottom = 2 * (pos[claims::kFieldEnd] / 100);
  auto x = [&](int column) { return static_cast<int>(f.HcfaColumnWidth * column) / 15; };
  auto y = [&](int line) { return (f.HcfaTopOffset + f.HcfaRowHeight * (line - f.HcfaFirstLine)) / 15; };
  return QRect(QPoint(x(pos[claims::kFieldStart] % 100), y(top)), QPoint(x(pos[claims::kFieldEnd] % 100), y(bottom)));
}

void ExpectFieldInItsBox(const QImage& image, const claims::ClaimFormState& f, const FieldOnForm& c) {
  SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + ", box " + c.box);
  const QRect box = FieldBox(f, c.field);
  ASSERT_TRUE(image.rect().adjusted(0, 0, 1, 1).contains(box)) << "the box lies on the page shown";
  const auto formRed = [](QColor p) { return p == FormRed(); };
  const auto ownRed = [](QColor p) { return p == QColor(255, 0, 0); };
  // Print column c starts one column of the editor's grid right of the box's rule.
  const int rule = static_cast<int>(f.HcfaColumnWidth * (c.column - 1)) / 15;
  EXPECT_GE(box.left(), rule) << "the field starts inside the box";
  EXPECT_LE(box.left(), rule + static_cast<int>(f.HcfaColumnWidth) / 15 + 1) << "the field starts inside the box";
  const QRect topSide(box.left() + 4, box.top() - 2, box.width() - 8, 5);
  const QRect leftSide(rule - 2, box.top() + 4, 5, box.height() - 8);
  EXPECT_GT(Count(image, topSide, formRed), topSide.width() * 3 / 4) << "the printed rule along the top";
  EXPECT_GT(Count(image, leftSide, formRed), leftSide.height() * 3 / 4) << "the printed rule along the left";
  EXPECT_EQ(Count(image, topSide, ownRed) + Count(image, leftSide, ownRed), 0) << "no outline of the field's own";
  // The printed label: reddish text in the box's first screen line.
  const QRect firstLine(rule + 3, box.top() + 3, box.width() / 2, f.HcfaRowHeight / 15 - 4);
  EXPECT_GT(Count(image, firstLine, [](QColor p) { return p.red() > 150 && p.green() < 140 && p.blue() < 150; }), 10)
      << "the printed label";
}

TEST_F(ClaimWindowTest, TheWindowShowsThePrintedForm) {
  st.editor.EditLines[14] = "Evans, Paul";
  QImage top, scrolled;
  claims::ClaimFormState atTop, afterScroll;
  RunWith([&](claims::HcfaForm& f) {
    top = f.Drawing().toImage();
    atTop = st.claimForm;
    top.save(testing_support::ScreenshotPath("claim_window_printed_form"));
    claims::HcfaForm* form = &f;
    const int first = st.claimForm.HcfaFirstLine;
    f.ScrollBar()->setValue(100);
    WhenTrue(form, [&st = st, first] { return st.claimForm.HcfaFirstLine != first; }, [&, form] {
      scrolled = form->Drawing().toImage();
      scrolled.save(testing_support::ScreenshotPath("claim_window_printed_form_foot"));
      afterScroll = st.claimForm;
      form->DoneButton()->click();
    });
  });
  ASSERT_FALSE(top.isNull());
  for (const FieldOnForm& c : kFieldsOnForm) {
    const QRect box = FieldBox(atTop, c.field);
    if (box.bottom() < top.height()) ExpectFieldInItsBox(top, atTop, c);
  }
  // The patient's name in bold black on the second line of box 2, inside its rules.
  const QRect box2 = FieldBox(atTop, 8);
  const auto black = [](QColor p) { return p.lightness() < 60; };
  EXPECT_GT(Count(top, box2.adjusted(3, atTop.HcfaRowHeight / 15, -3, -2), black), 20);
  // Box 3 beside it shows no value: nothing of the name spills over its rule.
  EXPECT_EQ(Count(top, FieldBox(atTop, 10).adjusted(2, 2, -2, -2), black), 0);

  ASSERT_FALSE(scrolled.isNull());
  ASSERT_NE(afterScroll.HcfaFirstLine, atTop.HcfaFirstLine);
  for (int field : {63, 72}) ExpectFieldInItsBox(scrolled, afterScroll, {field, "after scrolling", field == 63 ? 1 : 50});
}

// A click inside a box of the printed form, at a print line and column of the grid, opens
// the field laid in that box.
TEST_F(ClaimWindowTest, AClickInAPrintedBoxOpensItsField) {
  int opened = 0;
  RunWith([&](claims::HcfaForm& f) {
    claims::HcfaForm* form = &f;
    // Box 4, the insured's name: print line 10, column 60 is screen line 9, column 59.
    ClickAt(f, st, 59.5, 9);
    WhenTrue(form, [&, form] { return st.claimForm.EditingField != 0 && form->AnswerBox()->isVisible(); }, [&, form] {
      opened = st.claimForm.EditingField;
      form->DoneButton()->click();
    });
  });
  EXPECT_EQ(opened, 11);
}

// The window as the program shows it, but for one thing: when the answer box of `field` comes
// up, a click at the point that `where` gives (pixels on the picture) is queued, and at the
// program's next look at its events it comes in through the window system's entry, as a
// click the user makes while the field opens does.
class ClickAsTheFieldOpens : public WaitingClaimForm {
 public:
  ClickAsTheFieldOpens(AppState& st, int field, std::function<QPoint()> where, std::function<void()> firstWait)
      : WaitingClaimForm(st, std::move(firstWait)), st_(st), field_(field), where_(std::move(where)) {}
  void ShowAnswerBox(int x, int y, int width, const std::string& text) override {
    HcfaForm::ShowAnswerBox(x, y, width, text);
    if (queued_ || st_.claimForm.EditingField != field_ || !windowHandle()) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          const QPoint click = where_();
          const QPointF at = Picture()->mapTo(this, click);
          const QPointF global = Picture()->mapToGlobal(click);
          qt_handleMouseEvent(windowHandle(), at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                              Qt::NoModifier, 100000);
          qt_handleMouseEvent(windowHandle(), at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                              Qt::NoModifier, 100050);
        },
        Qt::QueuedConnection);
  }
  bool Queued() const { return queued_; }

 private:
  AppState& st_;
  const int field_;
  const std::function<QPoint()> where_;
  bool queued_ = false;
};

// A click that comes while a field opens counts as any later click does: the patient's name
// it interrupts is left and the field clicked (box 5, the patient's street) opens.
TEST_F(ClaimWindowTest, AClickAsAFieldOpensIsNotLost) {
  const auto box5 = [&st = st] {
    // Print line 12, column 6 is screen line 11, column 5.
    const auto& f = st.claimForm;
    return QPoint(static_cast<int>(f.HcfaColumnWidth * 5.5) / 15,
                  (f.HcfaTopOffset + f.HcfaRowHeight * (11 - f.HcfaFirstLine) + 10) / 15);
  };
  bool queued = false;
  int opened = 0;
  ClickAsTheFieldOpens* shown = nullptr;
  ClickAsTheFieldOpens form(st, 8, box5, [&] {
    ClickAt(*shown, st, 10, 9);  // the patient's name, box 2
    WhenTrue(shown, [&] { return st.claimForm.EditingField == 12 && shown->AnswerBox()->isVisible(); }, [&] {
      queued = shown->Queued();
      opened = st.claimForm.EditingField;
      shown->DoneButton()->click();
    });
  });
  shown = &form;
  QTimer::singleShot(60000, &form, [&form] { form.DoneButton()->click(); });
  form.Run();
  EXPECT_TRUE(queued);
  EXPECT_EQ(opened, 12);
}

}  // namespace
