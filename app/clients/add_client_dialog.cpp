/*
 * Asks for a client or insurer code in a dialog, turns the reply into one upper-case code, and
 * hands a new one to the interview that adds the entry. The code must first pass as a file name
 * and then miss in the list lookup; each failed check ends the work before anything is added.
 * CurrentCode and CurrentEntry in the client list carry the code through the unlisted-name
 * question into AddNameToList.
 */
#include "clients/add_client_dialog.h"

#include "base/text.h"
#include "clients/add_client.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "clients/name_entry_parts.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace clients {

using namespace base;

namespace {

constexpr int16_t kThreeCustomButtons = 30;
constexpr int16_t kCancelButton = 1;

}  // namespace

void AddClientFromMenu(const NameEntryParts& parts) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  frame::InputMailbox& in = st.input;
  const std::string term = st.settings.ClientTerm;
  in.Wake();

  std::string line1, line2 = "If you are adding an Insurance Co., enter the name or code you would like to use.",
                     line3 = "Input the " + term + "'s last name or the " + term +
                             " code you would like to use for this " + term + ".",
                     line4, answer;
  st.dialog.SetButtons({"OK (" + term + ")", "Insurance Co.", "CANC"});
  st.dialog.SetTypedAnswer();
  int16_t kind = 2, key = 0, layout = kThreeCustomButtons;
  frame::ShowDialogBox(st, line1, line2, line3, line4, kind, answer, key, layout);
  const std::string typed = LTrim(st.dialog.TypedAnswer);
  answer = LTrim(answer);

  // A cancel can show up in the answer, the key or the layout, so all three are tested before the
  // answer is read.
  if (answer == Chr(27) || key == 27 || key == kCancelButton || layout == 27) return;
  std::string code;
  const double first = Val(Left(answer, 1));
  // One character is a button number, anything longer a typed name, so "2ND" stays a client code.
  // Button 2 turns "acme" into "@ACME", while a typed "@acme" goes this way and keeps its single
  // "@". A lone "3" leaves code empty and ends below.
  if (first < 2 || Len(answer) >= 2 || (Left(typed, 1) == "@" && answer == "2")) code = UCase(typed);
  else if (first == 2) code = "@" + UCase(typed);

  code = Trim(code);
  if (code.empty()) return;
  if (!platform::IsSafeName(code + ".pat")) {
    // The code becomes the name of the new entry's file.
    st.screen->Beep();
    frame::Inform(st, "\"" + code + "\" cannot be a file name: use letters and digits for the code.");
    return;
  }
  l.SlotEntryText = code;
  int16_t index = -1;
  std::string look = code;
  FindClient(l, *st.screen, look, index, 0);
  if (index >= 1) {
    frame::AskDialog(st, code + " is already in your " + term + "list.", "", "", "", 2, "", 0, 1);
    return;
  }
  l.CurrentCode = code;
  int16_t number = 0;
  ConfirmUnlistedName(st, l, parts.record.matching, parts.editor, parts.kevra, l.CurrentEntry, l.CurrentCode, number);
  // An empty CurrentEntry after the question means nothing is to be added.
  if (l.CurrentEntry.empty()) {
    l.CurrentCode.clear();
    return;
  }
  if (number != 0 && number < ListCapacity) return;  // an existing entry was chosen
  // ListCapacity lies below 10000 and so selects the name modes of AddNameToList.
  number = ListCapacity;
  in.PostCommand(frame::Command::kEditList);  // the command the interview sees while it adds
  AddNameToList(parts, l.CurrentCode, number);
  in.ClearPendingCommand();
}

}  // namespace clients
