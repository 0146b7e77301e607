// Every command of the calendar's menus, chosen with the mouse through the real window: each
// question on its way is answered, and the command must reach its end with the calendar back
// and taking keys. The same commands again with Escape at the first question: the program
// goes on, the calendar takes keys, and no file of the practice changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "acceptance/window_driver_qt.h"
#include "main_window/menus.h"

namespace acceptance {
namespace {

struct MenuRow {
  std::string menu, item, sub;  // control names of the menu, its item and the submenu's item
  std::string name;             // a test name: the item's control name
  bool firstOfSubmenu = false;
  std::string shortcut = {};    // the item's shortcut key as the menu shows it ("Ctrl+F2")
};

std::string Plain(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (caption[i] != '&') {
      out += caption[i];
    }
  }
  return out;
}

std::string TestName(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

// The name the calendar gives an item's action: an element of an array carries its index.
std::string ActionName(const main_window::MenuItemDef& it) {
  return it.index >= 0 ? it.name + "(" + std::to_string(it.index) + ")" : it.name;
}

// Every item of the ten menus that the sample practice shows, submenu items each on a row.
std::vector<MenuRow> AllMenuRows() {
  std::vector<MenuRow> rows;
  for (const main_window::MenuDef& m : main_window::CalendarMenus()) {
    for (const main_window::MenuItemDef& it : m.items) {
      if (!it.visible) continue;
      const std::string base = TestName(m.name + "_" + it.name + (it.index >= 0 ? std::to_string(it.index) : ""));
      // Captions follow the chosen slot ("Client Info & Fees"); the control names stay.
      if (it.children.empty()) {
        rows.push_back({m.name, ActionName(it), "", base, false, it.shortcut});
        continue;
      }
      bool first = true;
      for (const main_window::MenuItemDef& c : it.children) {
        if (!c.visible || Plain(c.caption).empty()) continue;
        rows.push_back({m.name, it.name, ActionName(c), base + "_" + TestName(c.name + std::to_string(c.index)), first,
                        c.shortcut});
        first = false;
      }
    }
  }
  return rows;
}


// The period questions of the statement form, answered as offered; the client file left as
// it is; a date asked for is the shown week's Monday.
const std::vector<Answer> kAnswers = {{"to begin statement", "OK"},
                                      {"Enter ending date", "OK"},
                                      {"button:Do NOT Update File", "Do NOT Update File"},
                                      // The record editor is left by its Done.
                                      {"button:Find Entry", "Done"},
                                      // The text viewer is left by its File > Quit, the
                                      // text as it was.
                                      {"window:TextEdt", "", "", "", "File>mnuFileExit"},
                                      {"Save it now", "No"}};

// A command that puts the calendar into a mode of its own (the client list editing) shows its
// way out on the calendar: "Quit ... Editing". It is left as its user leaves it.
void LeaveCalendarModes(Driver& d) {
  for (int i = 0; i < 3; ++i) {
    std::string quit;
    d.OnGui([&quit] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("calendar") && w->isVisible())
          for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().startsWith(QLatin1String("Quit ")))
              quit = b->text().toStdString();
    });
    if (quit.empty()) return;
    const QString caption = QString::fromStdString(quit);
    d.ClickWidget("the calendar's \"" + quit + "\"", [caption]() -> QWidget* {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("calendar") && w->isVisible())
          for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == caption) return b;
      return nullptr;
    });
    d.AnswerUntilCalendar(kAnswers);
  }
}

// An item that the chosen slot's state hides is reached by the command that shows it: the
// selection's Unselect after Select.
void PrepareFor(Driver& d, const MenuRow& row) {
  if (row.item == "Spec_UnSel") {
    ASSERT_TRUE(d.ChooseMenu("Cal_special", "Spec_Sel1"));
    d.AnswerUntilCalendar(kAnswers);
    ASSERT_TRUE(d.ClickAppointment("ANDM"));
  }
}

bool EndsTheProgram(const MenuRow& row) { return row.item == "Cal_Exit"; }

// The claims printed to a disk file ask first, as every print does, whether a printer is on;
// Escape there answers "no printer", which a print to disk does not need, so the command goes
// on. In these rows the questions after it are answered as offered, and the claims must reach
// E-HCFA.TXT, the one file written.
bool PrintsToDisk(const MenuRow& row) { return row.item == "Prnt_elec" || row.item == "Prnt_elec_all"; }

// Edit > User Data opens the settings on the File Edit Screen, which has no way out that
// drops what it shows: leaving it writes the settings back, and each write of the main
// user's settings keeps the file as it was in the day's backup copy "userdata.B" + the day.
// The settings themselves stay byte for byte as they were; that copy is the one file added.
bool WritesTheSettingsBack(const MenuRow& row) { return row.item == "Edit_User"; }
bool IsDaysSettingsCopy(const std::string& changed) {
  static const std::regex copy(R"(userdata\.B[0-9]{2} \(added\))");
  return std::regex_match(changed, copy);
}

// What a print to disk may change: E-HCFA.TXT, added with the claims of the row's clients
// (ANDM's for the one client at the cursor; those designated for insurance billing, Baker and
// Delgado, for all), and the shipped claim template that the first claim copies into the
// data folder, byte for byte.
void ExpectOnlyClaimsWritten(const FolderSnapshot& before, const FolderSnapshot& after, const MenuRow& row) {
  for (const std::string& name : ChangedFiles(before, after)) {
    if (name == "E-HCFA.TXT (added)") continue;
    const std::string added = " (added)";
    const bool isAdded = name.size() > added.size() && name.compare(name.size() - added.size(), added.size(), added) == 0;
    const std::string file = isAdded ? name.substr(0, name.size() - added.size()) : name;
    const std::string shipped = std::string(KEVRA_SHARE_DIR) + "/" + file.substr(file.find('/') + 1);
    std::ifstream in(shipped, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(isAdded && file.rfind("INFO/", 0) == 0 && in && after.at(file) == bytes.str())
        << name << ": neither the claim file nor a shipped template copied in";
  }
  const auto claims = after.find("E-HCFA.TXT");
  ASSERT_NE(claims, after.end()) << "no E-HCFA.TXT written";
  std::string upper = claims->second;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::vector<std::string> names =
      row.item == "Prnt_elec" ? std::vector<std::string>{"ANDERSON"} : std::vector<std::string>{"BAKER", "DELGADO"};
  for (const std::string& n : names)
    EXPECT_NE(upper.find(n), std::string::npos) << "no claim of " << n << " in the disk file:\n"
                                                << claims->second.substr(0, 3000);
}

// Test names show the row, not its bytes.
void PrintTo(const MenuRow& row, std::ostream* os) { *os << row.name; }

// The Escape rows press Escape on the first question a command asks (with the pointer over
// its window, as a user sees it), or close its window where Escape is no answer to it (a box
// with an answer box), and answer every question after it the same way. The prints to disk go
// on past the printer question, see PrintsToDisk.
class MenuCommand : public ::testing::TestWithParam<MenuRow> {};

// Runs the row's command, started by `choose` (the mouse on the menu, or the shortcut key),
// to its end: every question answered, the calendar back and taking keys; a command that
// ends the program ends it with exit code 0.
void RunsToItsEnd(const MenuRow& row, const std::function<void(Driver&)>& choose) {
  Session s;
  const int code = s.Run([&row, &choose](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    // The commands that act on a slot act on ANDM's Monday appointment.
    ASSERT_TRUE(d.ClickAppointment("ANDM"));
    PrepareFor(d, row);
    choose(d);
    if (::testing::Test::HasFatalFailure()) return;
    d.AnswerUntilCalendar(kAnswers);
    if (EndsTheProgram(row)) return;
    LeaveCalendarModes(d);
    EXPECT_TRUE(d.CalendarTakesKeys()) << row.menu << " > " << row.item << " " << row.sub << " " << row.shortcut;
  });
  if (EndsTheProgram(row)) {
    EXPECT_EQ(code, 0);
  }
}

TEST_P(MenuCommand, RunsToItsEnd) {
  const MenuRow row = GetParam();
  RunsToItsEnd(row, [&row](Driver& d) { ASSERT_TRUE(d.ChooseMenu(row.menu, row.item, row.sub)); });
}

TEST_P(MenuCommand, EscapeAtTheFirstQuestionChangesNothing) {
  const MenuRow row = GetParam();
  if (EndsTheProgram(row)) GTEST_SKIP() << "the command ends the program";
  // The items of a submenu share their way to the first question; the first item stands for
  // the others.
  if (!row.sub.empty() && !row.firstOfSubmenu) GTEST_SKIP() << "the submenu's first item covers it";
  Session s;
  s.Run([&row](Driver& d) {
    ASSERT_TRUE(d.StartCalendar());
    ASSERT_TRUE(d.ClickAppointment("ANDM"));
    PrepareFor(d, row);
    ASSERT_TRUE(d.WaitIdle());
    const FolderSnapshot before = SnapshotFolder(d.ProgramFolder());
    ASSERT_TRUE(d.ChooseMenu(row.menu, row.item, row.sub));
    ASSERT_TRUE(d.WaitIdle());
    const Question q = d.CurrentQuestion();
    if (q.kind == Question::Kind::kNone) {
      d.AnswerUntilCalendar(kAnswers);
      GTEST_SKIP() << "no question on the way";
    }
    // Escape on the question the user sees, or its window closed where Escape is no answer
    // to it; every question after it the same way. A list that opens in the viewer all the
    // same is left by the viewer's File > Quit.
    d.EscapeOrClose();
    if (PrintsToDisk(row)) d.AnswerUntilCalendar(kAnswers);
    else d.AnswerUntilCalendar({{"window:TextEdt", "", "", "", "File>mnuFileExit"}, {"", "", "", "Escape-or-close"}});
    LeaveCalendarModes(d);
    // The files as the cancelled command left them, before the week is moved to see that the
    // calendar takes keys (leaving the week saves its months).
    const FolderSnapshot after = SnapshotFolder(d.ProgramFolder());
    std::vector<std::string> changed = ChangedFiles(before, after);
    if (WritesTheSettingsBack(row)) std::erase_if(changed, IsDaysSettingsCopy);
    std::string list;
    for (const std::string& c : changed) list += "  " + c + "\n";
    if (PrintsToDisk(row)) {
      EXPECT_TRUE(q.text.contains(QStringLiteral("Is there a printer turned on"))) << q.text.toStdString();
      ExpectOnlyClaimsWritten(before, after, row);
    } else {
      EXPECT_TRUE(changed.empty()) << "files changed after Escape at \"" << q.text.toStdString() << "\":\n" << list;
    }
    EXPECT_TRUE(d.CalendarTakesKeys());
  });
}

// The rows whose item has a shortcut key.
std::vector<MenuRow> ShortcutRows() {
  std::vector<MenuRow> rows;
  for (const MenuRow& r : AllMenuRows())
    if (!r.shortcut.empty()) rows.push_back(r);
  return rows;
}

// "Ctrl+Shift+F12" as the X key names take it: "ctrl+shift+F12"; a letter in lower case.
std::string XKeyCombo(const std::string& shortcut) {
  std::string out, part;
  std::vector<std::string> parts;
  for (char c : shortcut + "+") {
    if (c == '+') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string p = parts[i];
    if (i + 1 < parts.size()) {
      for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out += p + "+";
    } else {
      if (p.size() == 1) p[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(p[0])));
      if (p == "Del") p = "Delete";
      out += p;
    }
  }
  return out;
}

// The same commands by their shortcut keys, typed on the calendar.
class MenuShortcut : public ::testing::TestWithParam<MenuRow> {};

TEST_P(MenuShortcut, RunsToItsEnd) {
  const MenuRow row = GetParam();
  RunsToItsEnd(row, [&row](Driver& d) {
    ASSERT_TRUE(d.WaitIdle());
    d.Key(XKeyCombo(row.shortcut));
  });
}

INSTANTIATE_TEST_SUITE_P(CalendarShortcuts, MenuShortcut, ::testing::ValuesIn(ShortcutRows()),
                         [](const ::testing::TestParamInfo<MenuRow>& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(CalendarMenus, MenuCommand, ::testing::ValuesIn(AllMenuRows()),
                         [](const ::testing::TestParamInfo<MenuRow>& row) { return row.param.name; });

}  // namespace
}  // namespace acceptance
