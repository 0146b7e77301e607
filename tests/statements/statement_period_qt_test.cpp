// The statement period's start prompt on the Kevra window off screen: the headline, the OK
// button and the date list with the beginnings of the earlier statements are on the
// picture while the selection waits for the start answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <cstdlib>
#include <set>
#include <string>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_window_form.h"
#include "statements/statement_period.h"
#include "support/scripted_screen.h"
#include "support/kevra_parts_of.h"

namespace {

// Walks Qt's top-level widgets because the window is made inside the form's own code and no
// pointer to it reaches the test. Returns null when no Kevra window is visible, so the caller has
// to check.
deposits::KevraWindow* ShownKevra() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<deposits::KevraWindow*>(w); k && k->isVisible()) return k;
  return nullptr;
}

TEST(StatementPeriodWindow, StartPromptShowsTheDateList) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  st.settings.ClientTerm = "Client";
  base::InitTextTables(st.tables);
  st.tables.StartWeekDate() = "03/15/2005";
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2005;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2005;
  st.main.CursorDay = 20;
  st.clients.CurrentClientFile = "HIST.PAT";
  auto& L = st.record.ClientLines;
  L.assign(190, "");
  L[1] = "Hanna Hist";
  L[11] = "3/31/2005";
  L[103] = "3/25/05:2/28/2005:2/28/2005::" + base::Chr(250) + ":@BCBS:";
  L[105] = "2/25/05:1/31/2005:1/31/2005::" + base::Chr(250) + ":@BCBS:";

  deposits::ConnectKevraForm(KevraPartsOf(st));
  st.dialog.KevraMode[0] = 7;
  deposits::RunKevra(KevraPartsOf(st));
  // ShowModeless is a callable that must be set by now; calling an empty one would throw, so the
  // test stops here instead.
  ASSERT_TRUE(st.kevra.ShowModeless);
  st.kevra.ShowModeless();

  QImage picture;
  QStringList items;
  QString headline;
  int waits = 0;
  // Runs once per wait. The first call takes the picture before Enter is sent, because the answer
  // moves the form on from the start prompt. From the second call on, the end is accepted as well.
  st.kevra.WaitSteps = [&](int) {
    if (waits++ == 0) {
      deposits::KevraWindow* k = ShownKevra();
      if (k) {
        picture = k->grab().toImage();
        if (auto* c = k->findChild<QComboBox*>(QStringLiteral("cboDates")))
          for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        if (auto* h = k->findChild<QLabel*>(QStringLiteral("headline"))) headline = h->text();
        const char* dir = std::getenv("KEVRA_SCREENSHOTS");
        // The picture goes to disk only when the environment variable names a directory, so
        // ordinary runs leave no file behind.
        if (dir && *dir) picture.save(QString::fromLocal8Bit(dir) + "/statement_start_prompt.png");
      }
    }
    deposits::CboDatesKeyDown(st.input, 13);  // the start, then the end as proposed
    if (waits > 1) deposits::CheckTypeClick(KevraPartsOf(st), 0);
    return true;
  };
  statements::PeriodArgs a;
  a.LastEndMonth = 3;
  a.LastEndDay = 31;
  a.LastEndYear = 2005;
  statements::PeriodShared shared;
  shared.SavedLine11 = L[11];
  statements::SelectStatementPeriod(st.Statements(), a, shared);
  if (st.kevra.HideModeless) st.kevra.HideModeless();

  ASSERT_FALSE(picture.isNull());
  // Sampling one pixel in seven each way is enough to tell a drawn window from a flat fill.
  std::set<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 7)
    for (int x = 0; x < picture.width(); x += 7) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 2u);  // not a blank picture
  EXPECT_EQ(items, (QStringList{QStringLiteral("03/01/2005"), QStringLiteral("02/01/2005")}));
  // The first letter is left out so that both "begin" and "Begin" match.
  EXPECT_TRUE(headline.contains(QStringLiteral("egin statement for HIST")));
  EXPECT_EQ(a.EndDateReply, "3/20/05");
}

}  // namespace
