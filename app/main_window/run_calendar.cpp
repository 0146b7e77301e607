#include "main_window/run_calendar.h"

#include "app_state.h"
#include "base/text.h"
#include "main_window/calendar_start.h"
#include "main_window/key_reader.h"

namespace main_window {

using namespace base;

namespace {

std::string Shown(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 32 || c == 127) out += "<" + base::StrNumNoBlank(c) + ">";
    else out += static_cast<char>(c);
  }
  return out;
}

bool HeldSubmenu(const MainState& m) {
  return (m.PendingCommand == 403 || m.PendingCommand == 406) && m.CommandChoice == -1;
}

}  // namespace

std::string DescribeRead(int16_t key, const std::string& text, int16_t command, int16_t choice) {
  std::string line = "Key" + base::StrNum(key);
  if (!text.empty()) line += " \"" + Shown(text) + "\"";
  if (command != 0) line += "   Command" + base::StrNum(command);
  if (command == 402 || command == 403 || command == 406) line += "   Choice" + base::StrNum(choice);
  return line;
}

void RunCalendar(AppState& st, KeyReaderHost& host, int16_t& weekStartDay, int16_t& cursorColumn) {
  MainState& m = st.main;
  m.WeekStartDay = weekStartDay;
  m.CursorColumn = cursorColumn;
  // The program's week-date argument, as the start-up left it in StartWeekDate.
  const std::string commandLine = st.tables.StartWeekDate();
  if (!StartCalendar(st, commandLine)) {
    m.EndRequested = true;
    weekStartDay = m.WeekStartDay;
    cursorColumn = m.CursorColumn;
    return;
  }
  std::string text;
  int keyCode = -99;
  while (!m.EndRequested && m.ExitCancelMark != base::Chr(27)) {
    // A Frequency or Procedure submenu is open: its item refines the command before it runs.
    while (HeldSubmenu(m) && !m.EndRequested) host.WaitStep();
    if (m.PendingKey == 0 && m.PendingCommand == 0) GetKey(st, host, text, keyCode);
    if (m.EndRequested || m.ExitCancelMark == base::Chr(27)) break;
    if (HeldSubmenu(m)) continue;
    st.screen->SetPrompt(0, DescribeRead(m.PendingKey, text, m.PendingCommand, m.CommandChoice));
    if (m.PendingCommand == 103) m.EndRequested = true;
    m.PendingKey = 0;
    m.PendingCommand = 0;
    m.CommandChoice = 0;
    text.clear();
    keyCode = -99;
  }
  weekStartDay = m.WeekStartDay;
  cursorColumn = m.CursorColumn;
}

}  // namespace main_window
