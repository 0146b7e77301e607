// The "Essential Client Info" window off screen, driven with synthetic key and mouse events.
#include "intake_fees/client_info_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "clients/add_client.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "platform/files.h"
#include "platform/wait_qt.h"
#include "program_connections_qt.h"
#include "support/client_parts.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using intake_fees::ClientInfoWindow;

// Drives the real entry window with events sent straight to its widgets. The calls that open the
// form return only when the entry has ended, so a test first sets a waiting hook, which gets the
// window during the call and there types, clicks and checks. Most hooks must also end the entry
// themselves, by Enter, Exit, Escape or closing. Afterwards the tests look at the client list, the
// data folder and the questions the scripted screen was asked.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(to, &release);
}

// The focus events are sent by hand around the keys, so the box's handlers for entering and
// leaving run even though the window may not have the real focus.
void TypeText(QLineEdit* box, const std::string& text) {
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(box, &in);
  // The key code is left unknown and the character travels as the event's text, which is what a
  // line edit inserts. This suits single-byte characters.
  for (char ch : text) SendKey(box, Qt::Key_unknown, Qt::NoModifier, QString(QChar(ch)));
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

void Click(QAbstractButton* b) { b->click(); }

class ClientInfoFormTest : public ::testing::Test {
 protected:
  AppState st;
  testing_support::ScriptedScreen screen;
  testing_support::TempFolder temp{"kevra_client_info_form"};
  const std::string folder = temp.path();

  void SetUp() override {
    // The request is kept for the whole process, not in st, so a fresh fixture alone would not
    // remove it.
    platform::ClearQuitRequest();  // a test run in the same process before may have quit on purpose
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.settings.DataFolder = folder;
    st.settings.NotesFolder = folder;
    st.settings.ClientTerm = "Client";
    st.settings.UserData[4] = "12 Main Street";
    clients::LoadClientListLines(st, st.clients,
        {"Adams, Ann, 555-1111", "ADAMA", "@Harbor Mutual, 555-0100", "@HARBOR"});
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2005;
    st.main.NextMonth = 4;
    st.main.CursorDay = 14;
    // Without this the state keeps the headless form it starts with, no window opens and the hooks
    // are not reached.
    intake_fees::ConnectClientInfoForm(st.intake);
  }
  // The hook is shared by all windows and holds references to the locals of its test. Left in
  // place, it could be called by a later test after those locals are gone.
  void TearDown() override { ClientInfoWindow::SetWaitingHook(nullptr); }

  // Goes through AddNameToList, so the tests also cover what the caller does after the form, such
  // as writing the client's file. It blocks until the entry ends: set the hook and the scripted
  // answers first.
  void Add(const std::string& typed) {
    std::string name = typed;
    st.clients.CurrentCode = typed;
    int16_t index = clients::ListCapacity;
    clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  }
};

TEST_F(ClientInfoFormTest, TheProgramConnectsTheWindow) {
  // A fresh state is needed because SetUp has already connected the window in the fixture's own.
  AppState fresh;
  EXPECT_EQ(fresh.intake.form, &intake_fees::HeadlessClientInfoForm());
  ConnectSubsystems(fresh);
  EXPECT_NE(fresh.intake.form, &intake_fees::HeadlessClientInfoForm());
  EXPECT_NE(dynamic_cast<intake_fees::QtClientInfoForm*>(fresh.intake.form), nullptr);
}

TEST_F(ClientInfoFormTest, NameTypedAndEnterWritesTheNewClientFile) {
  // Set inside the hook and checked after the call. If the hook did not run, the checks within it
  // would be skipped without a failure.
  bool shown = false;
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
    shown = w.isVisible();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Essential Client Info"));
    EXPECT_EQ(w.EntryBox(1)->text(), QStringLiteral("SMITH"));
    // The proposed opening date is the day before the cursor: it stands on 3/14/2005, so the box
    // shows 3/13.
    EXPECT_EQ(w.EntryBox(6)->text(), QStringLiteral(" 3/13/2005"));
    TypeText(w.EntryBox(0), "Ann");
    TypeText(w.EntryBox(4), "1 Elm");
    EXPECT_EQ(w.Entry().c.entryBoxes[0].text, "Ann");
    // Enter in a text box finishes the entry as Done does, so no button is clicked here.
    SendKey(w.EntryBox(4), Qt::Key_Return);
  });
  Add("SMITH");
  EXPECT_TRUE(shown);
  std::vector<std::string> lines;
  ASSERT_TRUE(platform::ReadTextLines(folder + "SMITH.pat", lines));
  ASSERT_EQ(lines.size(), 189u);
  // The file has the first name in front, unlike the client list, which puts the last name first.
  EXPECT_EQ(lines[0], "Ann Smith");
  EXPECT_EQ(lines[1], "1 Elm");
  bool listed = false;
  for (int i = 1; i <= st.clients.ListCount; ++i) listed |= st.clients.ListFiles[i] == "SMITH";
  EXPECT_TRUE(listed);
}

TEST_F(ClientInfoFormTest, ResizeAndLostFocusDoNotFinishTheEntryExitDoes) {
  // Starts at -1, a value the entry doesn't take here, so the 0 expected later also proves that
  // the hook ran.
  int16_t stateAfterResize = -1;
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
    TypeText(w.EntryBox(0), "Ann");
    w.resize(w.width() - 40, w.height() - 40);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&w, &out);
    // Lets queued events run before the state is read; otherwise a late handler could finish the
    // entry unnoticed.
    QCoreApplication::processEvents();
    stateAfterResize = w.Entry().EntryState;
    EXPECT_EQ(st.input.PendingKey, 0);
    // Exit gives the entry up even with a name typed: no question, no list entry, no file.
    Click(w.ExitButton());
  });
  const int before = st.clients.ListCount;
  Add("SMITH");
  EXPECT_EQ(stateAfterResize, 0);
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_FALSE(platform::FileExists(folder + "SMITH.pat"));
  EXPECT_TRUE(screen.inputsAsked.empty());
}

TEST_F(ClientInfoFormTest, ClosingTheWindowAsksForTheMissingNameAndAdds) {
  screen.inputAnswers = {"Bo"};
  // Closing differs from Exit: the missing fields are asked for and the client is added. BAKER is
  // already the last name and a date is proposed, so one question is left.
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) { w.close(); });
  Add("BAKER");
  ASSERT_EQ(screen.inputsAsked.size(), 1u);
  EXPECT_EQ(screen.inputsAsked[0].prompt, "Input a FIRST NAME or Initial for this Client. ");
  EXPECT_TRUE(platform::FileExists(folder + "BAKER.pat"));
}

TEST_F(ClientInfoFormTest, CopayTypedMovesTheBillingOptionAndShowsTheInsurerBox) {
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
    EXPECT_TRUE(w.Option1(0)->isChecked());
    EXPECT_FALSE(w.InsurerBox()->isVisible());
    QLineEdit* copay = w.EntryBox(8);
    // The proposed copay is selected and deleted first, or the 20 would be typed into the old
    // text.
    copay->selectAll();
    SendKey(copay, Qt::Key_Backspace);
    TypeText(copay, "20");
    EXPECT_TRUE(w.Option1(2)->isChecked());
    EXPECT_FALSE(w.Option1(0)->isChecked());
    EXPECT_TRUE(w.InsurerBox()->isVisible());
    w.InsurerList()->setCurrentIndex(0);
    // Setting the index from code does not make a combo box send activated, which comes from the
    // user's choice, so the signal is sent by hand.
    emit w.InsurerList()->activated(0);
    EXPECT_EQ(w.InsurerBox()->text(), QStringLiteral("@HARBOR"));
    SendKey(w.InsurerList()->lineEdit(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The letter typed in the list is passed on as a pending key, 97 for "a", and must not end the
    // entry.
    EXPECT_EQ(st.input.PendingKey, 97);
    EXPECT_EQ(w.Entry().EntryState, 0);
    SendKey(w.InsurerBox(), Qt::Key_Left, Qt::ShiftModifier);
    // One Shift+Left in the insurer box makes its recorded width grow by 608, from 2625 to 3233.
    EXPECT_EQ(w.Entry().c.insurcotext.width, 2625 + 608);
    Click(w.UseLastName());
    EXPECT_FALSE(w.UseCode()->isChecked());
    EXPECT_EQ(w.HelpLine()->text(), QStringLiteral("If neither box is checked, the Client's initials will be used as the code."));
    Click(w.ExitButton());
  });
  Add("SMITH");
}

TEST_F(ClientInfoFormTest, TakenOverFileFinishesAtOnceAndTheDemonstrationFillsTheCompany) {
  std::vector<std::string> old(23);
  old[0] = "Ann Lee";
  old[4] = "1";
  old[10] = "2/1/05";
  old[13] = "LEE, ANN";
  ASSERT_TRUE(platform::WriteTextLines(folder + "LEEA.pat", old));
  // The Y answers the question whether the existing file is to be taken over.
  screen.dialogAnswers = {testing_support::Typed("Y")};
  int hooks = 0;
  // This hook only counts and ends nothing, so Add returning at all shows that the entry finished
  // by itself.
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow&) { ++hooks; });
  Add("LEEA");
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  std::vector<std::string> now;
  ASSERT_TRUE(platform::ReadTextLines(folder + "LEEA.pat", now));
  EXPECT_EQ(now, old);  // listed again, the file untouched
  bool listed = false;
  for (int i = 1; i <= st.clients.ListCount; ++i) listed |= st.clients.ListFiles[i] == "LEEA";
  EXPECT_TRUE(listed);

  // The demonstration's sample insurer: the replay fills the boxes and finishes the entry.
  ASSERT_TRUE(platform::WriteTextLines(folder + "Demokeys", {"#3~4"}));
  ASSERT_TRUE(st.dialog.Script.Open(folder + "Demokeys"));
  st.dialog.DemoMode = 1;
  st.main.DemoPromptLeft = 2000;
  st.intake.ClientInfoArgs.fill("");
  st.intake.ClientInfoArgs[1] = "@BLU";
  st.clients.CurrentCode = "@BLU";
  st.clients.SlotEntryText.clear();
  // Called directly instead of through Add, so the arguments, the current code and the slot text
  // are set by hand above.
  EXPECT_EQ(intake_fees::ClientInfo(testing_support::ClientInfoPartsOf(st)), 1);
  std::vector<std::string> company;
  ASSERT_TRUE(platform::ReadTextLines(folder + "@BLU.pat", company));
  ASSERT_EQ(company.size(), 18u);
  EXPECT_EQ(company[1], intake_fees::DemoInsurer::kStreet);
  st.dialog.DemoMode = 0;
}

// Renders the three layouts; with KEVRA_SCREENSHOT_DIR set the pictures are saved there.
TEST_F(ClientInfoFormTest, EscapeLeavesTheFormAsExitDoes) {
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
    TypeText(w.EntryBox(0), "Ann");
    // The key event carries character 27 as its text too, so both the key code and the typed
    // character say Escape.
    SendKey(w.EntryBox(0), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  });
  const int before = st.clients.ListCount;
  Add("SMITH");
  EXPECT_EQ(st.clients.ListCount, before);
  EXPECT_FALSE(platform::FileExists(folder + "SMITH.pat"));
}

TEST_F(ClientInfoFormTest, TabReachesBothColumnsAndNoCaptionIsCut) {
  std::vector<QWidget*> reached;
  ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
    // The boxes the user can fill, in the order Tab walks them from the first name.
    QWidget* at = w.EntryBox(0);
    // The walk normally stops when it comes back to the first box. The limit of 40 ends it if the
    // chain does not lead back there.
    for (int step = 0; step < 40; ++step) {
      reached.push_back(at);
      at = at->nextInFocusChain();
      while (at != w.EntryBox(0) && !(at->isVisibleTo(&w) && (at->focusPolicy() & Qt::TabFocus))) at = at->nextInFocusChain();
      if (at == w.EntryBox(0)) break;
    }
    // A widget that was not reached gives -1, which would pass as "earlier" in the order checks
    // below; the loop over the boxes is what catches it.
    auto index = [&](QWidget* x) {
      const auto it = std::find(reached.begin(), reached.end(), x);
      return it == reached.end() ? -1 : static_cast<int>(it - reached.begin());
    };
    for (int i = 0; i <= 10; ++i) {
      SCOPED_TRACE(i);
      if (w.EntryBox(i)->isVisibleTo(&w)) {
        EXPECT_GE(index(w.EntryBox(i)), 0) << "Tab never reaches the box";
      }
    }
    // The left-hand column is walked before the right-hand one.
    EXPECT_LT(index(w.EntryBox(5)), index(w.EntryBox(6)));
    EXPECT_LT(index(w.EntryBox(6)), index(w.EntryBox(7)));
    EXPECT_LT(index(w.EntryBox(7)), index(w.EntryBox(8)));
    // Captions of the buttons have room for their text.
    for (QPushButton* b : {w.ExitButton(), w.DoneButton()}) {
      SCOPED_TRACE(b->text().toStdString());
      // The caption's width in the button's own font plus 8 pixels, so the check holds whatever
      // font the style picks.
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8);
    }
    // A caption over its box ends where the box begins, with room for all its lines; a
    // check box lies over no other.
    for (int i = 0; i <= 10; ++i) {
      QLabel* caption = w.Label1(i);
      if (!caption->isVisibleTo(&w) || caption->text().isEmpty()) continue;
      for (int box = 0; box <= 10; ++box) {
        const QRect b = w.EntryBox(box)->geometry();
        // Boxes that begin at or above the caption's top are left out, as they cannot be the box
        // beneath it.
        if (!w.EntryBox(box)->isVisibleTo(&w) || b.top() <= caption->y()) continue;
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_LE(caption->geometry().intersected(b).height(), 2);  // touching by a pixel or two
      }
      if (caption->wordWrap()) {
        // For a wrapped caption the needed height depends on its width, so it is asked for at the
        // width the label really has.
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << caption->text().toStdString();
      }
    }
    if (w.Facility()->isVisibleTo(&w) && w.UseLastName()->isVisibleTo(&w)) {
      // The designed places touch by a pixel or two; the style's taller hint made it more.
      EXPECT_LE(w.Facility()->geometry().intersected(w.UseLastName()->geometry()).height(), 2);
    }
    // A telephone number as the list writes it shows whole in its box.
    for (int box : {2, 3}) {
      QLineEdit* phone = w.EntryBox(box);
      const QString number = QStringLiteral("(217) 555-0111");
      // Four pixels are taken off for the space a line edit keeps around its text.
      EXPECT_GE(phone->contentsRect().width() - 4, phone->fontMetrics().horizontalAdvance(number)) << box;
    }
    Click(w.ExitButton());
  });
  Add("SMITH");
  // Fails if the hook did not run and none of the checks in it were made.
  EXPECT_FALSE(reached.empty());
}

TEST_F(ClientInfoFormTest, ThreeLayoutsAtTheirDesignedPlaces) {
  // Rates for the insurer layout, whose first rate box is expected to show 80.00.
  for (int line = 27; line <= 35; ++line) st.settings.UserData[line] = "80.00";
  struct Case {
    std::string typed, group, file;
  } cases[] = {{"SMITH", "", "client_info_client.png"},
               {"@HARBOR MUTUAL", "", "client_info_insurer.png"},
               {"GROUPSMITH", "Enter the codes of the Clients in this group separated by commas.",
                "client_info_group.png"}};
  const char* dir = std::getenv("KEVRA_SCREENSHOT_DIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClientInfoWindow::SetWaitingHook([&](ClientInfoWindow& w) {
      // The places are given in twips and divided just here, each value on its own, so they round
      // down in the same way as whole pixels.
      const int t = ClientInfoWindow::kTwipsPerPixel;
      if (c.typed == "SMITH") {
        EXPECT_EQ(w.EntryBox(4)->geometry(), QRect(600 / t, 2400 / t, 4575 / t, 390 / t));
        EXPECT_TRUE(w.Option1(3)->isVisible());
        EXPECT_FALSE(w.Text2(1)->isVisible());
        EXPECT_EQ(w.Facility()->text(), QStringLiteral("Facility: office at 12 Main Street"));
      } else if (c.group.empty()) {
        EXPECT_EQ(w.EntryBox(3)->geometry(), QRect(2610 / t, 1560 / t, 3780 / t, 390 / t));
        EXPECT_EQ(w.Label1(0)->text(), QStringLiteral("Full name of insurance company"));
        EXPECT_TRUE(w.Text2(8)->isVisible());
        EXPECT_EQ(w.Text2(1)->text(), QStringLiteral("80.00"));
        EXPECT_FALSE(w.EntryBox(1)->isVisible());
        EXPECT_FALSE(w.Option1(0)->isVisible());
      } else {
        // The group layout has one box of double height, 780 instead of 390, and hides the box
        // below it.
        EXPECT_EQ(w.EntryBox(4)->geometry(), QRect(600 / t, 3240 / t, 4575 / t, 780 / t));
        EXPECT_FALSE(w.EntryBox(5)->isVisible());
        EXPECT_FALSE(w.UseCode()->isVisible());
        EXPECT_EQ(w.Label1(4)->text(), QString::fromStdString(c.group));
      }
      const QPixmap picture = w.grab();
      EXPECT_FALSE(picture.isNull());
      // Without the variable the pictures are still drawn and checked for being non-empty, but not
      // saved.
      if (dir) picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromStdString(c.file)));
      Click(w.ExitButton());
    });
    st.intake.ClientInfoArgs.fill("");
    st.intake.ClientInfoArgs[1] = c.typed;
    // The group prompt chooses the group layout and a leading @ in the name the insurer one; with
    // neither the client layout is shown.
    st.intake.ClientInfoArgs[13] = c.group;
    st.clients.CurrentCode = c.typed;
    st.clients.SlotEntryText.clear();
    // Each hook leaves by Exit, and the call returns that entry's end state, 100.
    EXPECT_EQ(intake_fees::ClientInfo(testing_support::ClientInfoPartsOf(st)), 100);
  }
}

}  // namespace
