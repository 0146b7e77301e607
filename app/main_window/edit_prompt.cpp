#include "main_window/edit_prompt.h"

#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/claim_posting.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_list_save.h"
#include "clients/client_matching.h"
#include "clients/client_phones.h"
#include "clients/find_client.h"
#include "clients/list_editor.h"
#include "frame/client_engine.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "frame/calendar_view.h"
#include "handheld_merge/appointment_parts.h"
#include "main_window/find_appointments.h"
#include "main_window/key_reader.h"
#include "main_window/window_state.h"
#include "platform/files.h"
#include "printing/print_command.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "statements/statement_state.h"

namespace main_window {

using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;

namespace {

constexpr int16_t kKeyRight = 135;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyBoxFocus = 253;
constexpr int16_t kKeyQuitEditing = 267;
constexpr int16_t kKeyCommitted = 998;
constexpr int16_t kKeyOther = 1256;
constexpr int kCancelledEntryLength = 10;
constexpr const char* kGroupsRefused = "This function is not permitted with groups.";

void RepaintDepositMenu(const frame::MainState& main) {
  // Hiding and showing the menu repaints the menu bar after a form.
  if (main.View) {
    main.View->SetMenuVisible("Cal_Deposit", false);
    main.View->SetMenuVisible("Cal_Deposit", true);
  }
}

void FillCaptions(frame::FrameState& st) {
  const std::string& term = st.settings.ClientTerm;
  st.dialog.SetButtons({"edit Information about a " + term, "edit " + term + " list", "<U> edit User data",
                        "edit " + term + " notes", "Cancel", "edit HOLIDAYS LIST"});
}

bool IsGroup(const std::string& file) { return InStr(UCase(file), "GP:") > 0; }

// The information screen (and claim form) of the client the cursor's slot names, after that
// client's receivables check when the claim form is asked for; a changed claim form is shown
// again, and a kept one posts its service lines to the calendar.
void EditClientInformation(const printing::PrintCommandParts& command, const handheld_merge::AppointmentParts& appointments,
                           LoopState& loop) {
  frame::FrameState& st = command.frame;
  frame::MainState& m = command.main;
  clients::ClientList& l = command.clients;
  claims::ClaimPrintState& claim = command.claimPrint;
  statements::StatementState& engine = command.statement;
  for (;;) {
    engine.PostMode(5);
    engine.ForgetClient();
    int16_t index = 0;
    clients::SelectSlotClient(command.Names(), index);
    if (l.CurrentCode == base::Chr(27) || index == -9999) return;
    if (index >= 1) {
      engine.TakeClient(l.ListFiles[static_cast<size_t>(index)]);
      l.SelectOnly(engine.EngineClientCode);
    }
    const int16_t keptIndex = index, keptFormMode = m.ClaimFormInfoMode;
    const std::string keptFile = l.CurrentClientFile;
    claim.ClearServiceLines(6);
    loop.LoopKeyCode = 0;
    frame::ForgetTypedText(m);
    const int16_t keptCommand = st.input.PendingCommand;
    st.input.PostCommand(frame::Command::kCheckReceivables);
    m.SetReportFlag(frame::kFlagQuickStatus, 1);
    m.SetReportFlag(frame::kFlagQuickSummary, 1);
    claim.BeginPostCheck();
    const int16_t keptSubMode = engine.EngineSubMode, keptMode = engine.EngineMode;
    if (Left(l.CurrentClientFile, 1) != "@" && keptCommand == 201 && keptFormMode == 1) {
      if (IsGroup(l.CurrentClientFile)) {
        frame::Inform(st, kGroupsRefused);
      } else {
        // The receivables check of this client comes before its claim form.
        int16_t code = loop.LoopKeyCode;
        printing::PrintCommand(command, m.TypedSlotText, code);
        loop.LoopKeyCode = code;
        if (m.TypedSlotText == base::Chr(27)) {
          engine.RestoreModes(keptMode, keptSubMode);
          return;
        }
      }
    }
    claim.EndPostCheck();
    m.SetReportFlag(frame::kFlagQuickSummary, 0);
    (void)keptIndex;
    l.NameClientFile(keptFile);
    engine.PostMode(9);
    frame::SetClaimFormInfoMode(m, keptFormMode);
    if (IsGroup(l.CurrentClientFile)) {
      frame::Inform(st, kGroupsRefused);
      return;
    }
    if (l.CurrentClientFile.empty()) {
      // The client was named but has no file to open (a name answered without one).
      frame::Inform(st, "There is no " + st.settings.ClientTerm + " file for this entry.");
      return;
    }
    frame::RunClientEngine(st, engine.EngineMode);
    if (claim.PrintFromClaimForm == 1) {
      claim.NotePrintedFromForm();
    } else if (claim.TakeFormChange()) {
      // A changed form is shown again until it is left unchanged or printed.
      frame::SetClaimFormInfoMode(m, 1);
      st.input.PostCommand(frame::Command::kClientInfo);
      continue;
    }
    st.ClearFileError();
    if (l.CurrentCode == base::Chr(27)) return;
    if (m.ClaimFormInfoMode == 1) calendar_data::PostClaimServiceLines(appointments, claim);
    RepaintDepositMenu(m);
    return;
  }
}

void EditUserData(frame::FrameState& st, statements::StatementState& engine, const frame::MainState& main) {
  engine.PostMode(6);
  frame::RunClientEngine(st, engine.EngineMode);
  st.ClearFileError();
  RepaintDepositMenu(main);
  st.settings.UsePatientTerm(st.settings.UserData[43] == "1");
}

void OpenTextScreen(frame::FrameState& st, frame::MainState& main, clients::ClientList& list,
                    const calendar_data::MonthGrid& grid, bool holidays) {
  if (holidays) {
    frame::SetTextEditMode(main, -1);
  } else {
    const int day = main.CursorDay, row = main.CursorSlot;
    std::string slot;
    if (day >= 0 && day < grid.SlotText.Days() && row >= 0 && row < calendar_data::kGridRows)
      slot = grid.SlotText(day, row);
    const std::string code = NotesCodeOfSlot(slot);
    if (code.empty()) {
      frame::Inform(st, "No " + st.settings.ClientTerm + " is chosen: select a slot that holds a " +
                            st.settings.ClientTerm + " code to open the notes.");
      return;
    }
    if (!platform::IsSafeName(code + ".NOT")) {
      frame::Inform(st, "\"" + code + "\" cannot be a file name, so no notes were opened.");
      return;
    }
    list.NameClientFile(code);
  }
  if (main.RunTextScreen) main.RunTextScreen();
  st.screen->YieldEvents();
  RepaintDepositMenu(main);
}

// The list as the file holds it, to tell whether a commit changed it.
std::vector<std::string> ListSnapshot(const clients::ClientList& l) {
  std::vector<std::string> s(l.ListEntries.begin(), l.ListEntries.begin() + l.ListCount + 1);
  s.insert(s.end(), l.ListFiles.begin(), l.ListFiles.begin() + l.ListCount + 1);
  return s;
}

}  // namespace

bool ShowListEntry(clients::ClientList& l, frame::MainState& main, const frame::InputMailbox& input,
                   clients::ListEditorPanel& panel) {
  if (l.EditListIndex < 0 || l.EditListIndex >= static_cast<int>(l.cboClients.size())) return false;
  std::string entry = base::LTrim(l.cboClients[static_cast<size_t>(l.EditListIndex)]);
  int16_t atPos = 0, eqPos = 0;
  clients::ShowClientEntry(l.listEditor, entry, atPos, eqPos);
  panel.SetNames(l.listEditor.text1);
  panel.SetNamesCaption(l.listEditor.caption);
  // The file name goes into the combo as a pick does, through the combo's Change rule: it
  // fills the code box under the combo and the edited code too. The key reader puts the code
  // box back into the combo before every key, so a code box left empty would empty the
  // combo, and the next commit would take the entry for one to delete.
  l.combo->SetText(l.listEditor.comboText);
  clients::ComboChange(l, main, panel);
  const std::string text = eqPos > 0 ? Left(entry, eqPos - 1) : entry;
  int billing = panel.BillingIndex();
  if (atPos <= 0) {
    billing = 0;
  } else if (Mid(text, atPos + 2, 1) == "@") {
    billing = 3;
  } else {
    const std::string c = UCase(Mid(text, atPos + 1, 1));
    if (c == "S") billing = 1;
    else if (c == "I") billing = 2;
  }
  panel.SetBillingIndex(billing);
  const bool closed = base::Right(text, 2) == "**";
  panel.SetIncludeChecked(base::Right(text, 1) != "*");
  panel.SetClosedChecked(closed);
  if (closed) panel.SetIncludeChecked(false);
  return input.PendingKey != kKeyQuitEditing && input.PendingCommand == frame::Code(frame::Command::kNone);
}

EditChoice EditChoiceFor(const std::string& answer, int16_t code) {
  if (answer == base::Chr(27) || code == 1 || answer == "5" || code == kKeyRight) return EditChoice::kEnd;
  const std::string a = UCase(answer);
  if (a == "I" || a == "1") return EditChoice::kClientInfo;
  if (a == "U" || a == "3") return EditChoice::kUserData;
  if (a == "N" || a == "4") return EditChoice::kNotes;
  if (a == "H" || a == "6") return EditChoice::kHolidays;
  if (a == "2" || a == "C" || a == "P") return EditChoice::kClientList;
  return EditChoice::kAskAgain;
}

std::string PresetEditAnswer(int16_t pendingCommand) {
  switch (pendingCommand) {
    case 201: return "I";
    case 202: return "C";
    case 203: return "U";
    case 204: return "N";
    case 209: return "H";
    default: return "";
  }
}

std::string NotesCodeOfSlot(const std::string& slotText) {
  const std::string code = base::RTrim(CodeCut(base::RTrim(slotText)));
  if (code.empty() || code[0] == '.' || code[0] == '>') return "";
  return code;
}

std::string RenamedSlotText(const std::string& text, const std::string& oldCode, const std::string& newCode) {
  const std::string upperText = UCase(text), upperOld = UCase(oldCode);
  if (upperOld.empty()) return text;
  if (upperText == upperOld) return UCase(newCode);
  if (upperText.compare(0, upperOld.size(), upperOld) != 0) return text;
  const std::string mark = text.substr(upperOld.size());
  const bool cancelled = (mark.size() >= 2 && UCase(mark.substr(0, 2)) == "/C") || mark == "/";
  if (!cancelled) return text;
  return Left(UCase(newCode) + mark, kCancelledEntryLength);
}

void RenameCodeInCalendar(const frame::MainState& m, const base::TextTables& tables, calendar_data::MonthGrid& grid,
                          const std::string& oldCode, const std::string& newCode) {
  const int days = tables.MonthDays[static_cast<size_t>(m.ShownMonth)] +
                   (m.NextMonth >= 1 && m.NextMonth <= 12 ? tables.MonthDays[static_cast<size_t>(m.NextMonth)] : 0);
  calendar_data::RewriteSlotTexts(grid, days, m.SlotsPerDay, [&oldCode, &newCode](const std::string& t) {
    return RenamedSlotText(t, oldCode, newCode);
  });
  if (frame::CalendarView* view = m.View)
    for (int box = 0; box <= 119; ++box) view->SetBoxText(box, RenamedSlotText(view->BoxText(box), oldCode, newCode));
}

namespace {

// A typed code that is another entry's: that entry is selected, and the names in the panel go
// into the entry being edited; no file changes its name.
void GoToListedCode(clients::ClientList& l, frame::MainState& m, WindowState& window, frame::InputMailbox& in,
                    clients::ListEditorPanel& panel, int16_t found) {
  clients::ListEditorFields& e = l.listEditor;
  clients::ClientCombo& combo = *l.combo;
  e.HoldClicks();
  const int16_t edited = l.EditListIndex;
  combo.Select(found - 1);
  window.ListReselectIndex = static_cast<int16_t>(found - 1);
  // The panel goes into the edited entry; no file changes its name on this path.
  const std::string names = panel.Names();
  const int b = InStr(names, "\\");
  const std::string shown = b > 0 ? Left(names, b - 1) : names;
  if (!shown.empty() && edited >= 0 && edited < l.ListCount) {
    const std::string line = clients::ComposeListLine(shown, panel.BillingIndex(), e.EditCode, panel.IncludeChecked(),
                                                      panel.ClosedChecked(), e.GroupEntryHead, e.GroupEntryMark);
    const std::string& file = l.ListFiles[static_cast<size_t>(edited + 1)];
    const std::string item = (Left(line, 1) == "@" ? "" : " ") + line + "=" + file;
    if (item != l.cboClients[static_cast<size_t>(edited)]) l.RewriteEntry(edited, item, line);
  }
  e.ReleaseClicks();
  l.EditRow(found - 1);
  in.PostKeyCode(kKeyCommitted);
  frame::SetListEditActive(m, true);
}

// Asks whether the entry's code changes from oldFile to typed (the shown months are changed
// in the calendar with it).
bool ConfirmCodeChange(frame::FrameState& st, const frame::MainState& m, const std::string& oldFile,
                       const std::string& typed) {
  const std::string& term = st.settings.ClientTerm;
  const auto abbr = [&st](int month) {
    return month >= 1 && month <= 12 ? st.tables.MonthAbbr[static_cast<size_t>(month)] : std::string();
  };
  const std::string question =
      "If you change the " + term +
      " code, you must also change it everywhere it appears in the calendar, in order for it to be recognized.  "
      "Changes in the months of " +
      abbr(m.ShownMonth) + " and " + abbr(m.NextMonth) +
      " will be made for you automatically.  Do you intend to change the code of this " + term + " from " + oldFile +
      " to " + typed + "?";
  return st.screen->MessageBox(question, "KEVRA", static_cast<int>(frame::kMbYesNo)) == frame::kAnswerYes;
}

// Opens the editor at the entry of the client in the cursor's slot (the first entry when the
// slot holds none and nothing is chosen).
void SelectCursorEntry(const clients::ListEditorParts& parts, const calendar_data::MonthGrid& grid,
                       clients::ListEditorPanel& panel) {
  clients::ClientList& l = parts.list;
  const frame::MainState& m = parts.main;
  std::string slot;
  if (m.CursorDay >= 0 && m.CursorDay < grid.SlotText.Days() && m.CursorSlot >= 0 &&
      m.CursorSlot < calendar_data::kGridRows)
    slot = base::RTrim(grid.SlotText(m.CursorDay, m.CursorSlot));
  l.ResolveCode(slot);
  if (!slot.empty() && slot[0] != '>') {
    int16_t index = -1;
    clients::FindClient(l, *parts.frame.screen, l.CurrentCode, index, 1);
    l.EditRow(index >= 1 ? index - 1 : 0);
  } else if (l.combo->Index() < 0 && !l.cboClients.empty()) {
    l.EditRow(0);
  }
  l.listEditor.HoldClicks();
  clients::SelectListItem(parts, panel, l.EditListIndex);
}

// After an entry was committed, chooses the entry the commit left selected (the last one when
// the list shrank). False when the list is empty: the editing ends.
bool ReselectCommittedEntry(const clients::ListEditorParts& parts, WindowState& window,
                            clients::ListEditorPanel& panel) {
  clients::ClientList& l = parts.list;
  frame::MainState& m = parts.main;
  l.listEditor.HoldClicks();
  if (l.cboClients.empty()) return false;
  if (window.ListReselectIndex >= static_cast<int>(l.cboClients.size()))
    window.ListReselectIndex = static_cast<int16_t>(l.cboClients.size() - 1);
  clients::SelectListItem(parts, panel, window.ListReselectIndex);
  l.EditRow(window.ListReselectIndex);
  l.listEditor.ReleaseClicks();
  panel.FocusNames();
  frame::SetListEditActive(m, false);
  parts.frame.input.ClearPendingKey();
  return true;
}

// Enter on an entry whose code is unchanged (or emptied) commits it as the last act of the
// editing.
void CommitUnchangedCode(const clients::ListEditorParts& parts, handheld_link::SyncState& sync,
                         handheld_link::HandheldForms& forms, clients::ListEditorPanel& panel, bool quit,
                         const std::string& typed, const std::string& oldFile) {
  clients::ClientList& l = parts.list;
  if (quit && typed.empty() && parts.main.ListEditActive != 1 && !oldFile.empty()) {
    // Quitting never deletes: an emptied code is the entry's own code again, so the last
    // commit keeps the entry (with any edit of its names) instead of asking to delete it
    // with Yes as the default.
    l.combo->SetText(oldFile);
    clients::ComboChange(l, parts.main, panel);
  }
  const std::vector<std::string> before = ListSnapshot(l);
  clients::ComboClick(parts, panel);
  // The Quit button wrote the file before this last commit: it is written again so
  // that the file holds the last edit too.
  if (quit && ListSnapshot(l) != before) clients::SaveClientList(parts.frame, l, sync, forms, parts.main);
}

// Gives the entry its new code, in the list and in the calendar's shown months.
void ChangeEntryCode(const clients::ListEditorParts& parts, const WindowState& window, calendar_data::MonthGrid& grid,
                     clients::ListEditorPanel& panel, const std::string& oldFile, const std::string& typed) {
  clients::ClientList& l = parts.list;
  clients::ListEditorFields& e = l.listEditor;
  clients::ClientCombo& combo = *l.combo;
  RenameCodeInCalendar(parts.main, parts.frame.tables, grid, oldFile, typed);
  combo.SetText(typed);
  e.TakeTypedCode(typed);
  panel.SetCode(typed);
  clients::ComboClick(parts, panel);
  parts.frame.input.ClearPendingKey();
  if (combo.Index() < 0) {
    e.HoldClicks();
    if (l.EditListIndex == -1) l.EditRow(e.PrevEditIndex);
    clients::SelectListItem(parts, panel, window.ListReselectIndex);
  }
}

}  // namespace

void RunClientListEditing(const clients::ListEditorParts& parts, WindowState& window, calendar_data::MonthGrid& grid,
                          handheld_link::SyncState& sync, handheld_link::HandheldForms& forms, KeyReaderHost& host) {
  frame::FrameState& st = parts.frame;
  clients::ListEditorPanel& panel = host.EditorPanel();
  clients::ClientList& l = parts.list;
  frame::MainState& m = parts.main;
  frame::InputMailbox& in = st.input;
  clients::ClientCombo& combo = *l.combo;

  int16_t all = -1;
  calendar_data::ClearCalendarPrompts(*st.screen, all);
  in.ClearPendingCommand();
  host.ShowClientListEditor();
  SelectCursorEntry(parts, grid, panel);
  bool showing = ShowListEntry(parts.list, parts.main, st.input, panel);
  std::vector<std::string> listAtStart = ListSnapshot(l);

  while (showing && !in.EndRequested) {
    int keyCode = -99;
    GetKey(st, parts.main, window, parts.list, host, m.TypedSlotText, keyCode);
    if (in.EndRequested) break;
    const int16_t key = in.PendingKey;
    const bool quit = in.KeyRaw == kKeyQuitEditing || in.LastKeyCode == kKeyQuitEditing;
    if (!(key == kKeyEnter || key == 0 || key == kKeyBoxFocus || key == kKeyQuitEditing || key == kKeyCommitted ||
          key == kKeyOther || in.PendingCommand != frame::Code(frame::Command::kNone)))
      continue;
    if (key == kKeyCommitted || m.ListEditActive == 1) {
      if (!ReselectCommittedEntry(parts, window, panel)) break;
      showing = ShowListEntry(parts.list, parts.main, st.input, panel);
      continue;
    }
    if (in.PendingCommand != frame::Code(frame::Command::kNone)) {
      m.SelectBox(m.PreviousSlotBox);
      in.ClearPendingKey();
      frame::ForgetTypedText(m);
      panel.FocusNames();
      // A File menu command is dropped; any other ends the mode without being carried out.
      if (in.PendingCommand > 200) break;
      in.ClearPendingCommand();
      continue;
    }
    if (key != kKeyEnter) {
      showing = ShowListEntry(parts.list, parts.main, st.input, panel);
      continue;
    }
    if (l.EditListIndex == -1) l.EditRow(combo.Index());
    std::string typed = UCase(combo.Text());
    const int n = l.EditListIndex + 1;
    const std::string oldFile = n >= 1 && n <= l.ListCount ? l.ListFiles[static_cast<size_t>(n)] : std::string();
    if (typed.empty() || typed == UCase(oldFile)) {
      CommitUnchangedCode(parts, sync, forms, panel,
                          quit, typed, oldFile);
      break;
    }
    base::ShortenToEightChars(typed);
    std::string code = typed;
    int16_t found = -1;
    clients::FindClient(parts.list, *st.screen, code, found, 1);
    if (found >= 1) {
      GoToListedCode(parts.list, parts.main, window, st.input, panel, found);
      continue;
    }
    if (!platform::IsSafeName(typed + ".pat")) {
      st.screen->Beep();
      frame::Inform(st, "\"" + typed + "\" cannot be a " + st.settings.ClientTerm + " code, so nothing was changed.");
      combo.SetText(oldFile);
      in.ClearPendingKey();
      continue;
    }
    if (!ConfirmCodeChange(st, parts.main, oldFile, typed)) {
      combo.SetText(oldFile);
      in.ClearPendingKey();
      continue;
    }
    ChangeEntryCode(parts, window, grid, panel, oldFile, typed);
    showing = ShowListEntry(parts.list, parts.main, st.input, panel);
  }
  (void)listAtStart;
  host.HideClientListEditor();
  parts.statement.PostMode(7);
  m.ForgetSavedComboText();
  st.ClearFileError();
}

void EditPrompt(const printing::PrintCommandParts& command, const handheld_merge::AppointmentParts& appointments,
                WindowState& window, LoopState& loop, KeyReaderHost& host) {
  frame::FrameState& st = command.frame;
  frame::MainState& m = command.main;
  for (;;) {
    FillCaptions(st);
    std::string answer = PresetEditAnswer(st.input.PendingCommand);
    int16_t code = loop.LoopKeyCode;
    if (answer.empty()) {
      std::string l1, l2, l3, l4;
      int16_t kind = 1, layout = 60;
      answer = m.TypedSlotText;
      frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
      frame::PostTypedText(m, answer);
      loop.LoopKeyCode = code;
    }
    switch (EditChoiceFor(answer, code)) {
      case EditChoice::kEnd:
        st.ClearFileError();
        return;
      case EditChoice::kAskAgain:
        st.screen->Beep();
        st.input.ClearPendingCommand();
        continue;
      case EditChoice::kClientInfo:
        EditClientInformation(command, appointments, loop);
        break;
      case EditChoice::kUserData:
        EditUserData(st, command.statement, m);
        break;
      case EditChoice::kNotes:
        OpenTextScreen(st, m, command.clients, command.grid, false);
        break;
      case EditChoice::kHolidays:
        OpenTextScreen(st, m, command.clients, command.grid, true);
        break;
      case EditChoice::kClientList:
        command.statement.PostMode(7);
        if (command.clients.cboClients.empty()) frame::Inform(st, "There are currently no clients in your client list.");
        else
          RunClientListEditing({st, command.clients, m, command.record, command.editor, command.statement}, window,
                               appointments.grid, appointments.sync, appointments.forms, host);
        m.ForgetSavedComboText();
        break;
    }
    st.ClearFileError();
    return;
  }
}

}  // namespace main_window
