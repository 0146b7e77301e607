// Each form as the user meets it, at two screen sizes: every window that comes up on the way
// of a command shows its controls at their places, with their captions, none over another
// unless the form means it, all on the screen. A picture of each is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <ostream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"

namespace acceptance {
namespace {

struct FormRow {
  std::string name;
  std::string menu, item;
  std::string slot;  // the appointment selected first, if any
  // How the user leaves this form's own questions, before the rules every row shares.
  std::vector<Answer> rules = {};
  int most = 40;  // questions on the way at most
};

struct SizedRow {
  FormRow form;
  int width, height;
};

// `ready`: the rows run by default; the other waits for the dialog box's layout (its answer
// box over its list) and runs with --gtest_also_run_disabled_tests.
std::vector<SizedRow> Rows(bool ready) {
  const std::vector<std::pair<FormRow, bool>> forms = {
      {{"StatementForm", "Print", "Statement(s)", "ANDM"}, true},
      // The run over all clients, on the form's bare surface.
      {{"StatementsForAll", "Print", "Statements for ALL", "", {}, 80}, true},
      // The deposit menu is left by its own way back, not by Enter on its first button.
      {{"DepositForm", "Deposit", "Deposit Checks", "",
        {{"button:Return to Calendar Screen (ESC)", "Return to Calendar Screen (ESC)"}}},
       true},
      {{"ClientFile", "Cal_edit", "Edit_Info", "ANDM", {{"Info Line #", "Done"}}}, true},
      // The box of each line it opens on is closed with Escape, which leaves the line as it
      // was; the first line the screen waits on itself ends it by its Done.
      {{"UserData", "Edit", "User Data", "", {{"window:Fee", "", "", "Escape"}, {"Info Line #", "Done"}}}, true},
      {{"ClaimWindow", "CMS-1500", "Display/Edit CMS-1500 form", "BAKTL"}, true},
      // A new client's code, so that the new client's form comes up.
      {{"AddClient", "Cal_edit", "edit_add", "", {{"Input the Client's last name", "", "Zedler"},
        {"window:ClientInfo", "EXIT (Do not add to Client list)"}}},
       false},
      {{"IncomeReport", "Deposit", "Income Report", ""}, true},
  };
  std::vector<SizedRow> rows;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1600, 1000}})
    for (const auto& [f, isReady] : forms)
      if (isReady == ready) rows.push_back({f, w, h});
  return rows;
}

// Test names show the row, not its bytes.
void PrintTo(const SizedRow& row, std::ostream* os) { *os << row.form.name; }

class FormGeometry : public ::testing::TestWithParam<SizedRow> {};

TEST_P(FormGeometry, ControlsInPlace) {
  const SizedRow row = GetParam();
  Session s(row.width, row.height);
  s.Run([&row](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    if (!row.form.slot.empty()) {
      ASSERT_TRUE(d.ClickAppointment(row.form.slot));
    }
    // The form's own drawing surface lies under its controls on purpose, and the editor of a
    // grid line floats over the line it edits.
    d.CheckGeometry({QStringLiteral("surface"), QStringLiteral("EdText:scroll_entries"),
                     QStringLiteral("DSMbox:scroll_entries"), QStringLiteral("DSMboxList:scroll_entries"),
                     QStringLiteral("CboClients2:scroll_entries")});
    ASSERT_TRUE(d.ChooseMenu(row.form.menu, row.form.item));
    std::vector<Answer> rules = row.form.rules;
    rules.insert(rules.end(), {{"to begin statement", "OK"},
                               {"Enter ending date", "OK"},
                               {"button:Do NOT Update File", "Do NOT Update File"}});
    // The form came up and was looked at: at least one question stood on the way.
    EXPECT_FALSE(d.AnswerUntilCalendar(rules, row.form.most).empty());
    std::string list;
    for (const std::string& f : d.Faults()) list += "  " + f + "\n";
    EXPECT_TRUE(d.Faults().empty()) << list;
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

std::string RowName(const ::testing::TestParamInfo<SizedRow>& row) {
  return row.param.form.name + "_" + std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometry, ::testing::ValuesIn(Rows(true)), RowName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Forms, FormGeometry, ::testing::ValuesIn(Rows(false)), RowName);

}  // namespace
}  // namespace acceptance
