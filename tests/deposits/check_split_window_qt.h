// The deposit screen's window with a client list of two clients and an insurer, their files in
// a temporary data folder, and the helpers that type into its boxes; for the tests that split
// an insurance check on it.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_window_form.h"
#include "platform/files.h"
#include "record_editor/file_edit_screen.h"
#include "support/edit_screen_parts_of.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/kevra_parts_of.h"

namespace check_split {

inline deposits::KevraWindow* ShownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* k = dynamic_cast<deposits::KevraWindow*>(w); k && k->isVisible()) return k;
  return nullptr;
}

inline void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

inline void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->clear();
  for (QChar c : text) Key(box, c.toUpper().unicode(), QString(c));
}

inline void Click(QLabel* label) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &press);
}

struct SplitWindow {
  testing_support::TempFolder dir{"kevra_split"};
  AppState st;
  testing_support::ScriptedScreen screen;
  int step = 0, tries = 0;

  SplitWindow() {
    st.screen = &screen;
    st.settings.DataFolder = dir.path();
    st.settings.UserData[0] = dir.path();
    base::InitTextTables(st.tables);
    st.tables.StartWeekDate() = "03/08/2004";
    clients::LoadClientListLines(st, st.clients,
        {"Maple, Ann", "MAPLE", "Cedar, Bob", "CEDAR", "@insco Insurance Co", "@INSCO"});
    for (const char* code : {"MAPLE", "CEDAR"}) {
      std::vector<std::string> lines(189);
      lines[0] = std::string(code) + " Client";
      lines[1] = "1 Main St";
      lines[2] = "Town, ST 00000";
      lines[10] = "2/28/2004";  // billed from, and the start of billing: a complete record
      lines[15] = "2/15/04";
      (void)(platform::WriteTextLines(dir.path() + code + ".PAT", lines));
    }
    st.main.ListPick = -1;
    deposits::ConnectKevraForm(KevraPartsOf(st));
    record_editor::ConnectFileEditScreen(EditScreenPartsOf(st));
  }
  template <typename T>
  T* Child(deposits::KevraWindow* k, const char* name) {
    return k->findChild<T*>(QString::fromLatin1(name));
  }
  // Types a portion into the boxes and the name list and ends it with Enter.
  void TypePortion(deposits::KevraWindow* k, const QString& amount, const QString& payor, const QString& dates) {
    Type(Child<QLineEdit>(k, "InsAmts1"), dates);
    Type(Child<QComboBox>(k, "CboClients2")->lineEdit(), payor);
    QLineEdit* box = Child<QLineEdit>(k, "InsAmts0");
    Type(box, amount);
    Key(box, Qt::Key_Return, "\r");
  }
};

}  // namespace check_split
