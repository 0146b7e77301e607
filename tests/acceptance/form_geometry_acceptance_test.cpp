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
};

struct SizedRow {
  FormRow form;
  int width, height;
};

std::vector<SizedRow> Rows() {
  const std::vector<FormRow> forms = {
      {"StatementForm", "Print", "Statement(s)", "ANDM"},
      {"DepositForm", "Deposit", "Deposit Checks", ""},
      {"ClientFile", "Edit", "Client/Insur. Info & Fees", "ANDM"},
      {"UserData", "Edit", "User Data", ""},
      {"ClaimWindow", "CMS-1500", "Display/Edit CMS-1500 form", "BAKTL"},
      {"AddClient", "Edit", "Add Client Ctrl+A", ""},
      {"IncomeReport", "Deposit", "Income Report", ""},
  };
  std::vector<SizedRow> rows;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1600, 1000}})
    for (const FormRow& f : forms) rows.push_back({f, w, h});
  return rows;
}

// Test names show the row, not its bytes.
void PrintTo(const SizedRow& row, std::ostream* os) { *os << row.form.name; }

// Not yet run by default: the forms still show the faults it lists (captions wider than
// their controls, controls over one another); run it with --gtest_also_run_disabled_tests.
class FormGeometry : public ::testing::TestWithParam<SizedRow> {};

TEST_P(FormGeometry, DISABLED_ControlsInPlace) {
  const SizedRow row = GetParam();
  Session s(row.width, row.height);
  s.Run([&row](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    if (!row.form.slot.empty()) {
      ASSERT_TRUE(d.ClickAppointment(row.form.slot));
    }
    // The form's own drawing surface lies under its controls on purpose.
    d.CheckGeometry({QStringLiteral("surface")});
    ASSERT_TRUE(d.ChooseMenu(row.form.menu, row.form.item));
    d.AnswerUntilCalendar({{"to begin statement", "OK"},
                           {"Enter ending date", "OK"},
                           {"button:Do NOT Update File", "Do NOT Update File"}});
    std::string list;
    for (const std::string& f : d.Faults()) list += "  " + f + "\n";
    EXPECT_TRUE(d.Faults().empty()) << list;
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometry, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SizedRow>& row) {
                           return row.param.form.name + "_" + std::to_string(row.param.width) + "x" +
                                  std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace acceptance
