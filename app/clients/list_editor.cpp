/*
 * Carries the user's events on the combo and the editing panel into the client list. ComboClick is
 * the hub: it composes a line from the panel, has EditListEntry delete the edited entry or rename
 * it along with its files, and then loads the entry just picked. Texts set by the rules pass
 * through ComboChange, which keeps the combo, the panel's code and the EditCode fields in step.
 * Selections made by the rules run ComboClick again, and ClickGuard decides how much of its work
 * such a run does.
 */
#include "clients/list_editor.h"

#include <algorithm>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "clients/client_list_save.h"
#include "clients/client_phones.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace clients {

using namespace base;

namespace {

constexpr int kCodeLength = 8;
constexpr int16_t kKeyCommitted = 998;
constexpr int16_t kKeyQuit = 267;
constexpr int16_t kKeyDoubleClick = 13;
constexpr int16_t kKeyRawCommit = 259;
constexpr int16_t kFirstNavigationKey = 128, kLastNavigationKey = 190;
// Values of ClickGuard. At 0 ComboClick commits the edited entry and loads the picked one,
// kLoadOnly leaves out the commit, and the two others leave out both; a run of ComboClick sets it
// back to 0.
constexpr int16_t kLoadOnly = 1;
constexpr int16_t kNeither = 2;
constexpr int16_t kNothingAtAll = 11;
// A rename that keeps moving the entry's files from name to name gives up after this many.
constexpr int kRenameRounds = 4;

// The index counts from 0, as cboClients does; ListEntries, ListFiles and ListLastNames count from
// 1, so entry n belongs to item n - 1.
bool InRange(const ClientList& l, int index) { return index >= 0 && index < static_cast<int>(l.cboClients.size()); }

// A working text rebuilt around the file name: the names part, "\", the file name, "=",
// the file name and the marker the text carried.
std::string RebuildWorkingText(const std::string& text, const std::string& file) {
  // With file NEW, "Smith,J\OLD*=OLD" gives the head "Smith,J" and the marker "*", so the result
  // is "Smith,J\NEW=NEW*".
  int cut = InStr(text, "\\");
  if (cut == 0) cut = InStr(text, "=");
  std::string head;
  std::string marker;
  const int b = InStr(text, "\\");
  const std::string tail = b > 0 ? Mid(text, b + 1) : text;
  const std::string beforeEq = Left(tail, InStr(tail, "=") > 0 ? InStr(tail, "=") - 1 : Len(tail));
  if (Right(beforeEq, 2) == "**" || InStr(tail, "**") > 0) marker = "**";
  else if (Right(beforeEq, 1) == "*") marker = "*";
  if (cut > 0) {
    head = Left(text, cut - 1);
  } else {
    head = text;
    while (!head.empty() && head.back() == '*') head.pop_back();
  }
  return head + "\\" + file + "=" + file + marker;
}

// A text the rules put in the combo runs its Change rule, as the user's typing does.
void SetComboTextByRule(ClientList& l, frame::MainState& main, ListEditorPanel& panel, const std::string& text) {
  l.combo->SetText(text);
  ComboChange(l, main, panel);
}

}  // namespace

// A code starting with "@" is an insurer's and gets three base widths and no client controls. In
// both layouts the code box is 0.15 of a base width narrower than the combo.
PanelLayout LayoutForCode(const std::string& term, const std::string& code, int comboBaseWidth) {
  PanelLayout p;
  if (Left(code, 1) != "@") {
    p.deleteCaption = "Delete " + term + " From List";
    p.clientControls = true;
    p.comboWidth = comboBaseWidth;
    p.codeWidth = static_cast<int>(0.85 * comboBaseWidth);
  } else {
    p.deleteCaption = "Delete Ins. Co. From List";
    p.clientControls = false;
    p.comboWidth = 3 * comboBaseWidth;
    p.codeWidth = static_cast<int>(2.85 * comboBaseWidth);
  }
  return p;
}

PanelCaptions CaptionsFor(const std::string& term) {
  PanelCaptions c;
  c.quit = "Quit " + term + " List Editing";
  c.remove = "Delete " + term + " From List";
  return c;
}

// Names "Smith,John\OLD" with billing index 3, code SMITH1 and a closed account give
// "Smith,John@S@I\SMITH1**" when prefix and suffix are empty. Whatever stood behind the backslash
// gives way to the code.
std::string ComposeListLine(const std::string& names, int billingIndex, const std::string& code, bool include,
                            bool closed, const std::string& prefix, const std::string& suffix) {
  const int b = InStr(names, "\\");
  std::string line = prefix + (b > 0 ? Left(names, b - 1) : names);
  if (billingIndex == 1) line += "@S";
  else if (billingIndex == 2) line += "@I";
  else if (billingIndex == 3) line += "@S@I";
  std::string shortCode = code;
  ShortenToEightChars(shortCode);
  line += suffix + "\\" + shortCode;
  // A closed account is "**" whether or not it shows in printouts: one "*" alone would read
  // back as an open account left out of them.
  if (closed) line += "**";
  else if (!include) line += "*";
  // An "=" inside the line could be taken for the separator before the file name in a combo item.
  return Replace(line, "=", "-");
}

int WidenedComboWidth(int comboLeft, int comboBaseWidth, int gridRight) {
  return std::max(0, std::min(3 * comboBaseWidth, gridRight - comboLeft));
}

std::string FileNameOfItem(const std::string& item) {
  // Split where the list file reader and RebuildListArrays split: at the last "=".
  const int eq = static_cast<int>(ComboItemSeparator(item));
  return eq > 0 ? Mid(item, eq + 1, 100) : std::string();
}

void ShowEntryOnPanel(ClientList& l, frame::MainState& main, ListEditorPanel& panel, const std::string& item) {
  std::string entry = LTrim(item);
  int16_t atPos = 0, eqPos = 0;
  ShowClientEntry(l.listEditor, entry, atPos, eqPos);
  const ListEditorFields& f = l.listEditor;
  SetComboTextByRule(l, main, panel, f.comboText);
  panel.SetNames(f.text1);
  panel.SetNamesCaption(f.caption);
}

// The Click rule is run by hand after the selection, so ClickGuard has to hold the wanted value
// before this call and is 0 after it.
void SelectListItem(const ListEditorParts& parts, ListEditorPanel& panel, int index) {
  parts.list.combo->Select(index);
  ComboClick(parts, panel);
}

void ComboChange(ClientList& l, frame::MainState& main, ListEditorPanel& panel) {
  ListEditorFields& e = l.listEditor;
  const std::string text = l.combo->Text();
  const int p = InStr(text, "\\");
  if (l.combo->Visible() && p == 0) frame::SaveComboText(main, text);
  const int q = InStr(p + 1, text, "=");
  if (l.combo->InEditorPosition() && q == 0) {
    e.EditCodeText = text;
    panel.SetCode(text);
    e.EditCode = UCase(text);
  } else if (q > 0) {
    // A whole item is cut to what stands behind its "=", and the rule runs again on that; the text
    // gets shorter each time, so this ends.
    SetComboTextByRule(l, main, panel, Mid(text, q + 1, 100));
  }
  frame::NoteComboEdited(main);
}

// The combo already stands on the picked item while EditListIndex still names the entry that was
// edited. The commit therefore comes first: the load further down overwrites EditListIndex,
// EditCode and EditCodeText, on which the commit depends.
void ComboClick(const ListEditorParts& parts, ListEditorPanel& panel) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  ListEditorFields& e = l.listEditor;
  frame::MainState& m = parts.main;
  frame::InputMailbox& in = st.input;
  if (e.ClickGuard > 10) {
    e.ClickGuard = 0;
    return;
  }
  if (e.ClickGuard <= 0) {
    e.ComboClicked = 1;
    if (parts.list.combo->InEditorPosition() && l.EditListIndex >= 0 && l.EditListIndex < l.ListCount) {
      ShortenToEightChars(e.EditCode);
      e.KeyRaw = kKeyRawCommit;
      e.ClickIndex = static_cast<int16_t>(parts.list.combo->Index());
      const std::string names = panel.Names();
      const std::string line = ComposeListLine(names, panel.BillingIndex(), e.EditCode, panel.IncludeChecked(),
                                               panel.ClosedChecked(), e.GroupEntryHead, e.GroupEntryMark);
      const int b = InStr(names, "\\");
      // An empty names part commits nothing, which is why DeleteClientClick puts "*" into an empty
      // names box.
      if (!(b > 0 ? Left(names, b - 1) : names).empty()) {
        int16_t n = static_cast<int16_t>(l.EditListIndex + 1);
        const std::string oldItem = InRange(l, l.EditListIndex) ? LTrim(l.cboClients[static_cast<size_t>(l.EditListIndex)]) : "";
        const bool lineChanged = oldItem.compare(0, line.size(), line) != 0;
        const bool changed = lineChanged || UCase(panel.Code()) != l.ListFiles[static_cast<size_t>(n)] ||
                             m.ListEditActive == 1;
        if (changed) {
          // Done before EditListEntry, while ListFiles(n) still has the name from before the edit.
          if (lineChanged && m.ListEditActive != 1) {
            std::string item = " " + line + "=" + l.ListFiles[static_cast<size_t>(n)];
            UpdateClientPhones(st, parts.list, parts.record, parts.editor, parts.statement, n, item);
          }
          std::string code;
          EditListEntry(parts, panel, e.ClickIndex, code, line);
          in.ClearPendingKey();
          // The selection inside resets ClickGuard, so the value is kept and put back. Load only
          // stops the inner ComboClick from committing a second time.
          const int16_t kept = e.ClickGuard;
          e.ClickGuard = kLoadOnly;
          if (l.EditListIndex >= 0) SelectListItem(parts, panel, l.EditListIndex);
          e.ClickGuard = kept;
        }
        // A deletion writes no line back: the entry the line was composed for may be gone, and
        // EditListIndex may already name its neighbour.
        if (m.ListEditActive == 1) {
          frame::SetListEditActive(m, false);
        } else if (l.EditListIndex >= 0 && l.EditListIndex < l.ListCount) {
          const int i = l.EditListIndex;
          // Read after EditListEntry, so a number added to make the name unique stands behind the
          // "=" of the new item.
          const std::string& file = l.ListFiles[static_cast<size_t>(i + 1)];
          l.cboClients[static_cast<size_t>(i)] = MakeComboItem(line, file);
          l.ListEntries[static_cast<size_t>(i + 1)] = line;
          if (!e.GroupEntryHead.empty()) {
            l.CurrentCode = file;
            std::string code = file, groupLine;
            int16_t index = -1;
            ExpandGroupEntry(parts.list, *st.screen, code, index, groupLine);
            if (index >= 1 && index <= l.ListCount) {
              l.EditListIndex = static_cast<int16_t>(index - 1);
              std::string& item = l.cboClients[static_cast<size_t>(index - 1)];
              item = UCase(item);
              parts.list.combo->ReloadItems();
              e.ClickGuard = kLoadOnly;
              SelectListItem(parts, panel, l.EditListIndex);
              e.ClickGuard = 0;
            }
          }
          RebuildListArrays(parts.list);
        }
        parts.list.combo->ReloadItems();
        in.PostKeyCode(kKeyCommitted);
      }
    }
  }
  if (e.ClickGuard <= kLoadOnly) {
    e.PrevEditIndex = l.EditListIndex;
    l.EditListIndex = static_cast<int16_t>(parts.list.combo->Index());
    if (InRange(l, l.EditListIndex) && (in.PendingKey < kFirstNavigationKey || in.PendingKey > kLastNavigationKey)) {
      frame::PickListRow(m, l.EditListIndex);
      const std::string file = FileNameOfItem(l.cboClients[static_cast<size_t>(l.EditListIndex)]);
      SetComboTextByRule(l, m, panel, file);
      panel.SetCode(file);
      e.EditCode = UCase(file);
      // Set last, because ComboChange has just put the combo's text here; EditListEntry compares
      // this field with ListFiles and needs the list's own spelling.
      e.EditCodeText = l.ListFiles[static_cast<size_t>(l.EditListIndex + 1)];
    }
  }
  e.ClickGuard = 0;
}

void ComboDblClick(ClientList& l, frame::MainState& main, frame::InputMailbox& input, ListEditorPanel& panel) {
  l.EditListIndex = static_cast<int16_t>(l.combo->Index());
  if (InRange(l, l.EditListIndex)) {
    const std::string item = l.cboClients[static_cast<size_t>(l.EditListIndex)];
    panel.SetCode(item);
    SetComboTextByRule(l, main, panel, item);
  }
  input.PostKeyCode(kKeyDoubleClick);
}

void ComboDropDown(const ListEditorParts& parts, ListEditorPanel& panel) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  ListEditorFields& e = l.listEditor;
  e.ClickGuard = kNeither;
  std::string code = parts.list.combo->Text();
  int16_t index = -1;
  FindClient(parts.list, *st.screen, code, index, 1);
  if (panel.DeleteButtonVisible() || index < 1) {
    // An EditListIndex outside 1 to ListCount - 1 falls back to the first item. The guard is reset
    // by hand as well, because an empty list runs no Click.
    if (l.EditListIndex < 1 || l.EditListIndex > l.ListCount - 1) l.EditListIndex = 0;
    if (!l.cboClients.empty()) SelectListItem(parts, panel, l.EditListIndex);
    e.ClickGuard = 0;
  } else {
    // The Click this selection raises resets the guard.
    SelectListItem(parts, panel, index - 1);
  }
}

void ClientEditDoneClick(frame::FrameState& st, ClientList& list, handheld_link::SyncState& sync,
                         handheld_link::HandheldForms& forms, frame::MainState& main) {
  SaveClientList(st, list, sync, forms, main);
  st.input.PostKeyCode(kKeyQuit);
}

// Deletes by way of the Click rule: the flag makes EditListEntry treat the edited entry as a
// deletion, and selecting item 0 runs ComboClick, which calls it. The entry removed is the one at
// EditListIndex, not item 0.
void DeleteClientClick(const ListEditorParts& parts, ListEditorPanel& panel) {
  frame::SetListEditActive(parts.main, true);
  if (panel.Names().empty()) panel.SetNames("*");
  parts.list.listEditor.EditCodeText.clear();
  if (!parts.list.cboClients.empty()) SelectListItem(parts, panel, 0);
}

void InactiveOptClick(ListEditorPanel& panel) {
  if (panel.ClosedChecked()) panel.SetIncludeChecked(false);
}

bool Text1KeyDown(frame::InputMailbox& input, int keyCode) {
  input.PostKeyCode(static_cast<int16_t>(keyCode));
  return keyCode == 13;
}

bool Text2Change(const frame::Settings& settings, const frame::MainState& main, ListEditorPanel& panel,
                 PanelLayout& layout) {
  if (!panel.QuitButtonVisible()) return false;
  const std::string code = panel.Code();
  if (Len(code) > kCodeLength) {
    // Setting the shorter text runs this rule again, which lays the panel out.
    panel.SetCode(Left(code, kCodeLength));
    return false;
  }
  layout = LayoutForCode(settings.ClientTerm, code, main.ComboBaseWidth);
  return true;
}

void Text2GotFocus(ClientList& l) { l.listEditor.TextFocusFlag = 1; }

// Handing the code to the combo runs ComboChange, which sets EditCode and EditCodeText for the
// next commit while the combo is in the editor position.
void Text2LostFocus(ClientList& l, frame::MainState& main, ListEditorPanel& panel) {
  SetComboTextByRule(l, main, panel, panel.Code());
}

// Acts on the entry at EditListIndex: deletes it, leaves it alone, or gives it the new code and
// lets its files follow. selectPos is written by a deletion, code by a changed line. A declined
// deletion or a code that cannot be a file name leaves the list as it was.
void EditListEntry(const ListEditorParts& parts, ListEditorPanel& panel, int16_t& selectPos, std::string& code,
                   const std::string& line) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  ListEditorFields& e = l.listEditor;
  parts.editor.EnterMode(record_editor::kEditClientList);
  int16_t n = static_cast<int16_t>(l.EditListIndex + 1);
  if (n < 1 || n > l.ListCount) return;
  const bool deletion = (!line.empty() && e.EditCodeText.empty()) || parts.main.ListEditActive == 1;
  if (deletion) {
    const std::string& file = l.ListFiles[static_cast<size_t>(n)];
    // The question shows the first letter of the code, or the letters around "&": JSMITH gives
    // "J", J&MSMITH gives "J&M", and a code with "@" in front gives none.
    int a = InStr(file, "&");
    if (Left(file, 1) == "@") a = -1;
    const std::string question = "Are you sure you want to delete " + Left(file, a + 1) + " " +
                                 l.ListLastNames[static_cast<size_t>(n)] + "?";
    if (st.screen->MessageBox(question, "KEVRA",
                              static_cast<int>(frame::kMbYesNo) + static_cast<int>(frame::kMbIconExclamation)) !=
        frame::kAnswerYes)
      return;
    l.cboClients.erase(l.cboClients.begin() + (n - 1));
    selectPos = static_cast<int16_t>(n - 1);
    // The arrays move down only as far as the entries go: a full list reads nothing past its end.
    const int oldCount = l.ListCount;
    l.ListCount = oldCount - 1;
    // Deleting entry 3 of 5 copies 4 to 3 and 5 to 4; slot 5 is cleared afterwards.
    for (int k = n; k < oldCount; ++k) {
      l.ListEntries[static_cast<size_t>(k)] = l.ListEntries[static_cast<size_t>(k + 1)];
      l.ListFiles.Set(static_cast<size_t>(k), l.ListFiles[static_cast<size_t>(k + 1)]);
      l.ListLastNames.Set(static_cast<size_t>(k), l.ListLastNames[static_cast<size_t>(k + 1)]);
    }
    l.ListEntries[static_cast<size_t>(oldCount)].clear();
    l.ListFiles.Clear(static_cast<size_t>(oldCount));
    l.ListLastNames.Clear(static_cast<size_t>(oldCount));
    l.EditListIndex = static_cast<int16_t>(n - 1);
    // The selection keeps its place and so lands on the next entry; past the end it steps back
    // one, and an emptied list gives -1.
    if (l.EditListIndex == static_cast<int>(l.cboClients.size())) --l.EditListIndex;
    parts.list.combo->ReloadItems();
    if (l.EditListIndex < 0) return;
    ShowEntryOnPanel(parts.list, parts.main, panel, l.cboClients[static_cast<size_t>(l.EditListIndex)]);
    e.ClickGuard = kLoadOnly;
    SelectListItem(parts, panel, l.EditListIndex);
    e.ClickGuard = kNothingAtAll;
    SelectListItem(parts, panel, l.EditListIndex);
    return;
  }
  if (line == l.ListEntries[static_cast<size_t>(n)] && l.ListFiles[static_cast<size_t>(n)] == e.EditCodeText) return;
  if (!platform::IsSafeName(e.EditCodeText + ".pat")) {
    // An edited code becomes the name of the entry's files: one that cannot be a file name
    // changes nothing.
    st.screen->Beep();
    frame::Inform(st, "\"" + e.EditCodeText + "\" cannot be a file name, so the code was not changed.");
    e.EditCodeText = l.ListFiles[static_cast<size_t>(n)];
    return;
  }
  std::string work;
  const std::string item = LTrim(l.cboClients[static_cast<size_t>(n - 1)]);
  if (line != l.ListEntries[static_cast<size_t>(n)]) {
    // Keeps the old name for RenameClientFiles, which expects the new one in ListFiles by then and
    // may number it or put the old one back.
    code = l.ListFiles[static_cast<size_t>(n)];
    l.ListFiles.Set(static_cast<size_t>(n), e.EditCodeText);
    RenameClientFiles(st, parts.list, code, n);
    work = RebuildWorkingText(item, l.ListFiles[static_cast<size_t>(n)]);
  } else {
    work = item;
  }
  // Each round derives a code from the working text and, when it differs from the entry's name,
  // renames to it. Numbering may give yet another name, so the next round looks again. It ends
  // when name and derived code agree, when the old name came back, or after four renames (rounds 0
  // to 3).
  for (int round = 0;; ++round) {
    if (InStr(work, ",") == 0) work += ",";
    std::string derived;
    MakeListCode(work, derived);
    if (n == l.ListCount + 1) st.settings.MarkInfoChanged();
    std::string remembered = l.ListFiles[static_cast<size_t>(n)];
    const int b = InStr(work, "\\");
    const int eq = InStr(b + 1, work, "=");
    if (eq > 0) work = Left(work, eq - 1);
    l.ListEntries[static_cast<size_t>(n)] = work;
    if (!remembered.empty() && remembered != derived && round < kRenameRounds) {
      l.ListFiles.Set(static_cast<size_t>(n), derived);
      SetClientListEntry(parts.list, work + "=" + derived, n);
      RenameClientFiles(st, parts.list, remembered, n);
      work = l.ListEntries[static_cast<size_t>(n)];
      // With the old name back in place another round would bring nothing new, so the text is
      // rebuilt around that name and the loop ends.
      if (l.ListFiles[static_cast<size_t>(n)] != remembered) continue;
      work = RebuildWorkingText(work, l.ListFiles[static_cast<size_t>(n)]);
    } else if (l.ListFiles[static_cast<size_t>(n)] != derived) {
      work = RebuildWorkingText(work, l.ListFiles[static_cast<size_t>(n)]);
    }
    break;
  }
  SetClientListEntry(parts.list, work, n);
  l.CurrentCode = l.ListFiles[static_cast<size_t>(n)];
}

}  // namespace clients
