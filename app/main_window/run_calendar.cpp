#include "main_window/run_calendar.h"

#include "app_state.h"
#include "frame/protocol.h"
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

bool HeldSubmenu(const AppState& st) {
  const int16_t c = st.input.PendingCommand;
  return (c == frame::Code(frame::Command::kChangeFrequency) || c == frame::Code(frame::Command::kChangeProcedure)) &&
         st.main.CommandChoice == -1;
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
  frame::InputMailbox& in = st.input;
  m.WeekStartDay = weekStartDay;
  m.CursorColumn = cursorColumn;
  // The program's week-date argument, as the start-up left it in StartWeekDate.
  const std::string commandLine = st.tables.StartWeekDate();
  if (!StartCalendar(st, commandLine)) {
    in.EndRequested = true;
    weekStartDay = m.WeekStartDay;
    cursorColumn = m.CursorColumn;
    return;
  }
  std::string text;
  int keyCode = -99;
  while (!in.EndRequested && m.ExitCancelMark != base::Chr(27)) {
    // A Frequency or Procedure submenu is open: its item refines the command before it runs.
    if (HeldSubmenu(st)) host.WaitFor([&st] { return !HeldSubmenu(st) || st.input.EndRequested; });
    if (in.PendingKey == 0 && in.PendingCommand == 0) GetKey(st, host, text, keyCode);
    if (in.EndRequested || m.ExitCancelMark == base::Chr(27)) break;
    if (HeldSubmenu(st)) continue;
    st.screen->SetPrompt(0, DescribeRead(in.PendingKey, text, in.PendingCommand, m.CommandChoice));
    if (in.PendingCommand == frame::Code(frame::Command::kSaveAndExit)) in.EndRequested = true;
    in.PendingKey = 0;
    in.PendingCommand = 0;
    m.CommandChoice = 0;
    text.clear();
    keyCode = -99;
  }
  weekStartDay = m.WeekStartDay;
  cursorColumn = m.CursorColumn;
}

}  // namespace main_window
