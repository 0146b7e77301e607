// Each form as the user meets it, at three screen sizes: every window that comes up on the way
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

std::vector<SizedRow> Rows() {
  const std::vector<FormRow> forms = {
      {"StatementForm", "Print", "Statement(s)", "ANDM"},
      // The run over all clients, on the form's bare surface.
      {"StatementsForAll", "Print", "Statements for ALL", "", {}, 80},
      // The deposit menu is left by its own way back, not by Enter on its first button.
      {"DepositForm", "Deposit", "Deposit Checks", "",
       {{"button:Return to Calendar Screen (ESC)", "Return to Calendar Screen (ESC)"}}},
      {"ClientFile", "Cal_edit", "Edit_Info", "ANDM", {{"Info Line #", "Done"}}},
      // The box of each line it opens on is closed with Escape, which leaves the line as it
      // was; the first line the screen waits on itself ends it by its Done.
      {"UserData", "Edit", "User Data", "", {{"window:Fee", "", "", "Escape"}, {"Info Line #", "Done"}}},
      {"ClaimWindow", "CMS-1500", "Display/Edit CMS-1500 form", "BAKTL"},
      // A new client's code, so that the question about a name the list does not hold (with
      // the client list as its answer) and then the new client's form come up.
      {"AddClient", "Cal_edit", "edit_add", "",
       {{"Input the Client's last name", "", "Zedler"}, {"window:ClientInfo", "EXIT (Do not add to Client list)"}}},
      {"IncomeReport", "Deposit", "Income Report", ""},
  };
  std::vector<SizedRow> rows;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1600, 1000}, {1920, 1080}})
    for (const FormRow& f : forms) rows.push_back({f, w, h});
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

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometry, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
}  // namespace acceptance
