/*
 * Asks which kind of entries to take, then walks the client list once and either prints each match
 * or adds its file code to the selection. The button's digit drives the tests on the marks at an
 * entry's end and on the billing marks inside it. The walk depends on the list's order: from the
 * first entry starting with "@" on, everything counts as an insurer.
 */
#include "printing/client_list_printout.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "frame/dialog_box.h"
#include "clients/client_list.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "frame/frame_state.h"

namespace printing {

using namespace base;

namespace {

const std::string kEscape(1, '\x1b');

// The order of the captions must match the digits "1" to "7" tested below; the last button is the
// cancel.
void SetCaptions(frame::FrameState& st, ListChoiceMode mode) {
  const std::string t = st.settings.ClientTerm;
  const bool list = mode == ListChoiceMode::kPrintout;
  st.dialog.SetButtons({list ? "All " + t + "s designated to print on list" : "All " + t + "s on " + t + " list printout",
                        "All open accounts", "All open acc'ts who receive statements",
                        "All open acc'ts who receive insurance billing", "All on " + t + " list",
                        list ? "All designated to print (including Insur. Cos.)"
                             : "All " + t + "s and Insur. Cos. on " + t + " list printout",
                        "Closed accounts only", "CANC"});
}

// Whether the entry passes the choice's test of its "*" and "**" marks.
bool PassesMarks(const std::string& choice, const std::string& e) {
  // Choices 1 and 6 refuse a single "*" and so "**" too, while 2, 3 and 4 refuse only "**".
  if (choice == "5") return true;
  if (choice == "7") return Right(e, 2) == "**";
  if (choice == "1" || choice == "6") return Right(e, 1) != "*";
  return Right(e, 2) != "**";
}

}  // namespace

void ChooseListEntries(const PrintParts& parts, clients::ClientList& l, ListChoiceMode mode, std::string& command,
                       int16_t& code) {
  frame::FrameState& st = parts.frame;
  const bool selection = mode == ListChoiceMode::kSelection;
  // Cleared before the question, so a cancel does not bring the earlier selection back.
  if (selection) l.ClearSelection();
  bool insurersReached = false;
  code = 0;
  SetCaptions(st, mode);
  std::string l1 = "Which clients or insurance companies would you like included?", l2, l3, l4;
  int16_t kind = 101, layout = 80;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, command, code, layout);
  if (command == kEscape || code == 1) {
    command = kEscape;
    return;
  }
  const std::string choice = command;
  for (int i = 1; i <= l.ListCount; ++i) {
    const std::string& e = l.ListEntries[static_cast<size_t>(i)];
    const std::string& file = l.ListFiles[static_cast<size_t>(i)];
    if (UCase(Left(file, 3)) == "GP:") continue;
    if (!PassesMarks(choice, e)) continue;
    // The name part ends at the first billing mark from column 10 on, else at the code part.
    const int s = InStr(10, e, "@S"), ins = InStr(10, e, "@I");
    // With only one mark present the other position is 0, so the sum is the position found.
    int p = s > 0 && ins > 0 ? std::min(s, ins) : s + ins;
    if (p == 0) p = InStr(e, "\\");
    // With no mark and no code part, the whole entry is the name.
    if (p == 0) p = Len(e) + 1;
    // Choice 3 needs the "@S" mark and choice 4 the "@I" mark; p = 0 rejects the entry.
    if ((choice == "3" && s == 0) || (choice == "4" && ins == 0)) p = 0;
    if (Left(e, 1) == "@") insurersReached = true;
    // Past the first insurer only choice 6 still takes entries.
    if (!((choice == "6" && insurersReached) || (p > 0 && !insurersReached))) continue;
    if (!selection) {
      PrintCodedText(parts, Left(file + Space(10), 10) + Left(e, p - 1) + "\r");
      continue;
    }
    if (!l.AddSelectedWithinCapacity(file)) {
      st.screen->SetPrompt(2, " capacity exceeded.");
    }
  }
}

}  // namespace printing
