// The handheld settings window drawn off screen: the boxes hold the stored settings and the
// picture is the form, not an empty window. KEVRA_SHOT_DIR saves the picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "app_state.h"
#include "base/text_tables.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/palm_setup_form.h"
#include "support/scripted_screen.h"

namespace {

// Every item of both lists shows whole in its list ("No encryption (Maximum speed)" was cut).
TEST(PalmSetupWindow, TheListsShowTheirItemsWhole) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  handheld_link::PalmSetup form(st.MonthLoad());
  form.Open();
  handheld_link::PalmSetupWindow window(form);
  for (QComboBox* list : {window.encryptionList(), window.transferList()}) {
    for (int i = 0; i < list->count(); ++i) {
      SCOPED_TRACE(list->itemText(i).toStdString());
      list->setCurrentIndex(i);
      // The text's room: the list's width less its arrow and frame, as the style draws it.
      QStyleOptionComboBox option;
      option.initFrom(list);
      option.editable = list->isEditable();
      const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
      EXPECT_GE(room.width(), list->fontMetrics().horizontalAdvance(list->itemText(i)));
    }
    EXPECT_LE(list->x() + list->width(), window.minimumWidth());
  }
  if (const char* dir = std::getenv("KEVRA_SCREENSHOT_DIR")) {
    window.resize(std::max(window.width(), window.minimumWidth()), window.height());
    window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("palm_setup.png")));
  }
}

TEST(PalmSetupWindow, ShowsTheStoredSettingsInTheDrawnForm) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.UserData[67] = "x, 3, 4,Bob,c:\\palm,5,,00,";
  st.settings.MonthsBack = 3;
  st.settings.MonthsAhead = 4;
  st.settings.HandheldUser = "Bob";
  st.settings.PalmFolder = "c:\\palm";
  st.settings.SyncTransferChoice = "5";
  handheld_link::PalmSetup form(st.MonthLoad());
  form.Open();
  handheld_link::PalmSetupWindow window(form);
  EXPECT_EQ(window.userBox()->text(), QStringLiteral("Bob"));
  EXPECT_EQ(window.folderBox()->text(), QStringLiteral("c:\\palm"));
  EXPECT_EQ(window.monthsBackBox()->text().trimmed(), QStringLiteral("3"));
  EXPECT_EQ(window.monthsAheadBox()->text().trimmed(), QStringLiteral("4"));
  EXPECT_GT(window.transferList()->count(), 1);
  EXPECT_FALSE(window.doneButton()->text().isEmpty());

  const QImage picture = window.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  // The dark red ground, the light green boxes, the buttons and the text: many colours, and
  // the ground is not the whole picture.
  std::set<QRgb> colours;
  int ground = 0;
  const QRgb corner = picture.pixel(2, 2);
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) {
      colours.insert(picture.pixel(x, y));
      ground += picture.pixel(x, y) == corner;
    }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_LT(ground, (picture.width() / 3) * (picture.height() / 3) * 9 / 10);
  const QColor c(corner);
  EXPECT_GT(c.red(), c.green() + 40) << "dark red ground";
  if (const char* dir = std::getenv("KEVRA_SHOT_DIR"))
    picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("palm_setup.png")));
}

// Every caption's text fits its label in the window's font: no wrapped line runs past the
// label's width and all its lines are inside its height, and no label lies over a box, a list
// or a button. Both programs' texts are measured.
TEST(PalmSetupWindow, NoCaptionIsClipped) {
  for (const bool testProgram : {false, true}) {
    SCOPED_TRACE(testProgram ? "test program" : "main program");
    AppState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    base::InitTextTables(st.tables);
    handheld_link::PalmSetupRules rules;
    if (testProgram) {
      rules.calendarTransfer = false;
      rules.transferCaption = "Which part of your client list would you like transfered to your handheld?";
    }
    handheld_link::PalmSetup form(st.MonthLoad(), rules);
    form.Open();
    handheld_link::PalmSetupWindow window(form);
    window.ensurePolished();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 8);
    for (QLabel* l : labels) {
      l->ensurePolished();
      const QFontMetrics fm(l->font());
      const QRect room = l->contentsRect();
      const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
      EXPECT_LE(need.height(), room.height()) << l->text().toStdString();
      for (const QString& word : l->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_LE(fm.horizontalAdvance(word), room.width()) << word.toStdString();
      for (QWidget* other : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == l || other->isHidden()) continue;
        EXPECT_FALSE(l->geometry().intersects(other->geometry()))
            << l->text().toStdString() << " / " << other->metaObject()->className();
      }
    }
    EXPECT_EQ(window.passwordButton()->text().isEmpty(), testProgram);
    EXPECT_EQ(window.transferButton()->text().isEmpty(), testProgram);
  }
}

}  // namespace
