/*
 * Lets the user pick a visit's procedure and hands back its number as text, ready for
 * ParseProcedureEntry. ChooseProcedure takes the choice from a posted menu command or from a
 * dialog built by ProcedureMenuLines, and repeats until it is valid or cancelled. Items 2 to 7 are
 * described by the settings lines that the user procedures 11 to 16 read, while item 8 opens the
 * fee box for free text.
 */
#include "intake_fees/procedure_menu.h"

#include <algorithm>
#include <exception>

#include "base/text.h"
#include "deposits/kevra_state.h"
#include "frame/calendar_view.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "intake_fees/fee_box_state.h"

namespace intake_fees {

using namespace base;

namespace {

constexpr int kFirstUserLine = 57;  // settings line 57 + i describes menu item i (2 to 7)
constexpr int kOtherProcedure = 8;

std::string Description(const std::vector<std::string>& userData, int item) {
  const size_t line = static_cast<size_t>(kFirstUserLine + item);
  return line < userData.size() ? ProcedureDescription(userData[line]) : std::string();
}

// The procedure typed into the fee box, or empty when none was given.
std::string AskOtherProcedure(frame::FrameState& st, frame::MainState& main, deposits::EntryBoxState& e,
                              const FeeBoxState& feeBox) {
  // The row and the empty text must be in place before the box opens, since it works on these
  // variables.
  e.HandToBox(deposits::kNewProcedureRow, "");
  main.ClearAbortRequest();
  st.ClearFileError();
  st.screen->YieldEvents();
  try {
    if (feeBox.Show) feeBox.Show();
  } catch (const std::exception&) {
    // A failure is recorded and not passed on, so that the row is still forgotten below.
    st.SetFileError(frame::FileErrorCode::kFailed);
  }
  e.ForgetRow();
  const std::string typed = e.GridCellText;
  if (typed.empty() || typed == Chr(27)) return std::string();
  const size_t start = typed.find_first_not_of("$ ");
  // Leading "$" and blanks go: "$ 90901" gives the mark and "90901". If nothing else was typed,
  // the mark alone comes back, which is not empty.
  return kTypedProcedureMark + (start == std::string::npos ? std::string() : typed.substr(start));
}

}  // namespace

std::string ProcedureDescription(const std::string& line) {
  const int at = InStr(line, "@");
  return at > 0 ? Left(line, at - 1) : line;
}

std::array<std::string, 4> ProcedureMenuLines(const std::vector<std::string>& userData) {
  std::array<std::string, 8> items;
  items[1] = "  1: or J: Indiv user def'd";
  for (int i = 2; i <= 7; ++i) items[static_cast<size_t>(i)] = " " + StrNum(i) + ": " + Left(Description(userData, i), 36);
  // Fills the left column to 39 characters so that the right one lines up. A full 36-character
  // description with its number is longer than that, hence the floor of 0.
  auto padded = [](const std::string& s) { return s + Space(std::max(0, 39 - Len(s))); };
  const std::string cr = Chr(13);
  return {padded(items[1]) + items[2] + cr, padded(items[3]) + items[4] + cr, padded(items[5]) + items[6] + cr,
          padded(items[7]) + "  8: TO SPECIFY OTHER PROCEDURE"};
}

void RefreshProcedureMenu(const frame::MainState& main, const frame::Settings& settings) {
  frame::CalendarView* view = main.View;
  if (!view) return;
  for (int i = 2; i <= 7; ++i) {
    // Menu entries 12 to 17 stand for items 2 to 7; ChooseProcedure takes the 10 off again.
    const frame::MenuRef item("proced", i + 10);
    view->SetMenuCaption(item, Description(settings.UserData, i));
    view->SetMenuVisible(item, true);
    view->SetMenuEnabled(item, true);
  }
}

// Replaces text with the chosen procedure, or with an empty string when the user cancels. The
// caption refresh request returns early and leaves text alone.
void ChooseProcedure(frame::FrameState& st, frame::MainState& main, deposits::EntryBoxState& entryBox,
                     const FeeBoxState& feeBox, std::string& text) {
  // A choice posted from the Procedure menu is taken once; a choice it cannot make is asked
  // for instead of being taken again and again.
  bool fromMenu = st.input.PendingCommand == frame::Code(frame::Command::kChangeProcedure);
  std::string result;
  for (;;) {
    RefreshProcedureMenu(main, st.settings);
    // The caption refresh comes first, so that it never takes a pending menu choice.
    if (text == kRefreshProcedureCaptions) return;
    std::string choice;
    int16_t code = 0;
    if (fromMenu) {
      choice = StrNumNoBlank(main.CommandChoice - 10);
      fromMenu = false;
    } else {
      const std::array<std::string, 4> lines = ProcedureMenuLines(st.settings.UserData);
      std::string l1 = lines[3], l2 = lines[2], l3 = lines[1], l4 = lines[0];
      int16_t kind = 1, layout = 1;
      frame::ShowDialogBox(st, l1, l2, l3, l4, kind, choice, code, layout);
    }
    if (choice.empty() || choice == Chr(27) || code == 1) break;
    if (choice == "J" || choice == "j" || choice == "0") choice = "1";
    const double value = Val(choice);
    if (value < 1 || value > kOtherProcedure) {
      st.screen->Beep();
      continue;
    }
    // Drops a fraction: "2.5" chooses item 2, while "8.5" was already refused above.
    int item = static_cast<int>(value);
    if (item == kOtherProcedure) {
      result = AskOtherProcedure(st, main, entryBox, feeBox);
      break;
    }
    if (item >= 2 && item <= 7) {
      const size_t line = static_cast<size_t>(kFirstUserLine + item);
      // An item without a settings line has no procedure behind it and falls back to item 1.
      if (line >= st.settings.UserData.size() || st.settings.UserData[line].empty()) item = 1;
    }
    result = StrNumNoBlank(item + 9);
    break;
  }
  // The menu's question leaves the calendar's first prompt line empty again, without a beep.
  st.screen->SetPrompt(0, "");
  text = result;
}

}  // namespace intake_fees
