/*
 * Drives the fee box over the shared entry-box, editor and printer state, without touching any
 * window itself. OpenFeeBox lays the caller's value out over the FeeBox view, FeeBoxPass rebuilds
 * box.value from that view until a flag ends the wait, and CloseFeeBox either writes the answer or
 * sends the box back to waiting. The event functions change the view or the flags in between, so
 * the view must hold the current control contents before a pass or a key is handled.
 */
#include "intake_fees/fee_box_session.h"

#include <memory>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_box_state.h"
#include "intake_fees/fee_state.h"
#include "printing/print_sink.h"
#include "record_editor/editor_state.h"
#include "base/text.h"
#include "clients/find_client.h"
#include "frame/protocol.h"
#include "frame/screen.h"

namespace intake_fees {

using namespace base;

namespace {

// Fills the insurer list and finds the entry the value names.
void PresetInsurerBox(clients::ClientList& clientList, frame::Screen& screen, FeeBoxSetUp& in) {
  int firstInsurer = -1;
  in.insurerItems = InsurerItemsOf(clientList.cboClients, firstInsurer);
  std::string value = in.value;
  // A long value is a question for the user, not an insurer.
  if (Len(value) > 25) {
    in.insurerPrompt = value;
    value.clear();
  }
  // Place 0 also serves an empty value, a long one that became the prompt, and a name the lookup
  // did not find, so the first insurer is preselected for them.
  int position = 0;
  if (!value.empty()) {
    int16_t found = -1;
    clients::FindClient(clientList, screen, value, found, 0);
    if (found >= 1) {
      // The second lookup works on a copy, so value, which becomes the box's text, stays as the
      // first lookup left it.
      std::string byFileName = value;
      int16_t again = -1;
      clients::FindClient(clientList, screen, byFileName, again, 1);
      if (again >= 1) found = again;
      // found counts from 1 over the whole client list, position from 0 over the insurers alone.
      // With firstInsurer 5, found 8 gives 2, while found 3 gives -3 and leads to the message
      // below.
      position = found - 1 - firstInsurer;
    }
  }
  const int count = static_cast<int>(in.insurerItems.size());
  if (position >= 0 && position < count) {
    in.insurerIndex = position;
  } else if (count > 0) {
    screen.MessageBox("There is a problem with listindex." + StrNum(position), "KEVRA", frame::kMbOk);
    in.insurerIndex = -1;
  }
  in.insurerText = value;
}

// CloseFeeBox calls this on both ways that end the box, but not when a font is refused, because
// the box then stays open in its own mode.
void RestoreCallerEditMode(record_editor::EditorState& editor, const FeeBox& box) {
  editor.EnterMode(box.callerEditMode);
}

}  // namespace

void OpenFeeBox(frame::Screen& screen, clients::ClientList& clientList, const clients::ClientRecordState& record,
                deposits::EntryBoxState& entryBox, record_editor::EditorState& editor, frame::MainState& main,
                FeeBox& box) {
  deposits::EntryBoxState& e = entryBox;
  e.KeepWaiting();
  box = FeeBox{};
  // Must follow the reset of box, which would wipe it, and precede EnterMode, which replaces the
  // caller's mode.
  box.callerEditMode = editor.FileEditMode;
  box.startValue = e.GridCellText;

  FeeBoxSetUp in;
  in.value = e.GridCellText;
  in.where = FeeBoxRowOf(e.GridRow, editor.FileEditMode);
  e.SetRow(in.where.row);
  editor.EnterMode(in.where.set);
  const int row = in.where.row;
  const auto& prompts = record.FieldPrompts;
  // The row may be -1, which as a size_t would index far outside the prompts.
  if (in.where.mode == FeeBoxMode::kPrintAppearance && row >= 0 && row < static_cast<int>(prompts.size()))
    in.fieldPrompt = prompts[static_cast<size_t>(row)][clients::kSettingsPromptSet];
  if (in.where.mode == FeeBoxMode::kInsurerSelection) PresetInsurerBox(clientList, screen, in);

  SetUpFeeBox(box, in);
  if (in.where.mode == FeeBoxMode::kInsurerSelection) {
    editor.ForgetCellEdit();
    frame::ForgetListPick(main);
  }
  box.value = Replace(BuildFeeBoxValue(box), "$", " ");
}

// The value is rebuilt before the flags are tested, so CloseFeeBox finds the last state of the
// controls in it. Each "$" becomes a blank: "$25" turns into " 25".
bool FeeBoxPass(const deposits::EntryBoxState& e, const frame::MainState& main, FeeBox& box) {
  box.value = Replace(BuildFeeBoxValue(box), "$", " ");
  return e.FormFocusFlag != 0 || e.BoxKeyFlag != 0 || main.AbortRequest == 1;
}

bool CloseFeeBox(frame::FrameState& st, deposits::EntryBoxState& entryBox, record_editor::EditorState& editor,
                 frame::MainState& main, printing::PrintState& print, const FeeBoxState& feeBox, FeeBox& box) {
  deposits::EntryBoxState& e = entryBox;
  // A box given up skips the font check, so a refused name cannot keep it open.
  if (e.FormFocusFlag == 2) {
    e.Answer(box.startValue);
    RestoreCallerEditMode(editor, box);
    return true;
  }
  FeeBoxView& v = box.view;
  if (box.where.mode == FeeBoxMode::kPrintAppearance) {
    const std::string name = v[kText1_4].text;
    // No name is no font to try on the printer: the line keeps the printer's own font.
    if (!Trim(name).empty() && !PrinterTakesFont(print, name)) {
      st.screen->MessageBox(name + " is not an available printer font.  Type another font name or click on 'Font Help.'",
                            "KEVRA", static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
      st.ClearFileError();
      e.KeepWaiting();
      e.StartKey();
      // An AbortRequest still at 1 would make the next FeeBoxPass end the new wait at once.
      main.ClearAbortRequest();
      return false;
    }
  }
  if (box.where.mode == FeeBoxMode::kInsurerSelection) {
    // This refers into the view, so the window's next Push shows the answered text as well.
    FeeBoxControl& list = v[kInsurerBox];
    // A moving key that ended the box may have moved the list on as well: the result is then
    // what the box showed when the key was pressed.
    if (v.insurerIndex == feeBox.ListIndexAtKey) list.text = InsurerValueOf(list.text);
    else list.text = box.value;
    e.Answer(list.text);
  } else {
    e.Answer(box.value);
  }
  RestoreCallerEditMode(editor, box);
  return true;
}

// Tries the device in use, then the owned one, and only then makes one. A device made here is
// destroyed on return, so its pointer must not be kept.
bool PrinterTakesFont(printing::PrintState& p, const std::string& name) {
  platform::PrinterDevice* device = p.Device ? p.Device : p.OwnedDevice.get();
  std::unique_ptr<platform::PrinterDevice> made;
  if (!device && p.MakeDevice) {
    made = p.MakeDevice();
    device = made.get();
  }
  // Without any printer there is nothing that could refuse the name.
  if (!device) return true;
  if (!device->FontExists(name)) return false;
  device->SetFontName(name);
  return true;
}

void FeeBoxKeyDown(deposits::EntryBoxState& entryBox, frame::InputMailbox& input, FeeBoxState& feeBox,
                   const record_editor::EditorState& editor, FeeBox& box, FeeKeyPlace place, int virtualKey,
                   int shift) {
  // ListIndexAtKey is handed over together with the current list index; CloseFeeBox later compares
  // the two to see whether the list moved after the key.
  FeeBoxKey({entryBox, input.PendingKey, feeBox.ListIndexAtKey}, place, virtualKey, shift, editor.FileEditMode,
            box.view.insurerIndex);
}

void FeeBoxFinished(deposits::EntryBoxState& entryBox) { entryBox.Finish(); }

void FeeBoxGivenUp(deposits::EntryBoxState& entryBox) { entryBox.GiveUp(); }

void FeeBoxFontHelp(frame::Screen& screen, FeeBox& box) {
  FeeBoxView& v = box.view;
  frame::FontChoice choice;
  choice.name = v[kText1_4].text;
  choice.size = Val(v[kText1_5].text);
  choice.bold = v[kOption2].checked;
  choice.italic = v[kOption1].checked;
  // The dialog works on a copy, so a cancelled choice leaves the view as it was.
  if (screen.ChooseFont("Select the desired font.", choice)) ApplyFontChoice(v, choice);
}

void InsurerBoxEdited(record_editor::EditorState& editor) { editor.NoteCellEdited(); }

namespace {
// The client list is told of the index before the range check, even for -1; the view changes only
// for an index within insurerItems.
void PickInsurer(clients::ClientList& clientList, FeeBox& box, int index) {
  FeeBoxView& v = box.view;
  clientList.PickRow(index);
  if (index >= 0 && index < static_cast<int>(v.insurerItems.size())) {
    v.insurerIndex = index;
    v[kInsurerBox].text = v.insurerItems[static_cast<size_t>(index)];
  }
}
}  // namespace

void InsurerBoxClicked(clients::ClientList& clientList, frame::MainState& main, FeeBox& box, int index) {
  PickInsurer(clientList, box, index);
  if (index >= 0) frame::PickListRow(main, index);
}

void InsurerBoxDoubleClicked(clients::ClientList& clientList, deposits::EntryBoxState& entryBox,
                             frame::InputMailbox& input, FeeBox& box, int index) {
  // The pick comes first, so that the chosen company is in the view when the box's value is next
  // built.
  PickInsurer(clientList, box, index);
  entryBox.CommitWithoutKey();
  input.PostPseudoKey(frame::PseudoKey::kEnter);
}

}  // namespace intake_fees
