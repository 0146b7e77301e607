// The client and insurer list in memory: the sorted combo and the arrays that follow it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_table.h"
#include "clients/client_combo.h"
#include "clients/client_lookup_index.h"
#include "clients/list_column.h"
#include "clients/list_editor_fields.h"

namespace clients {

constexpr int ListCapacity = 3000;

struct ClientList {
  // Items of the main window's sorted combo cboClients: list line, "=", file name, with a
  // leading blank for entries not beginning with "@". Entry i of the arrays is item i - 1.
  std::vector<std::string> cboClients;
  // The window's combo that shows those items; the calendar window sets it.
  ClientCombo* combo = &NoCombo();
  // The arrays are made when the list is first used: a start that shows the week before it
  // reads the list does without them until then.
  base::FixedTable<std::string> ListEntries = base::FixedTable<std::string>(ListCapacity + 2);
  // Changed only through Set: FindClient's index follows them.
  ListColumn ListFiles = ListColumn(ListCapacity + 2);
  ListColumn ListLastNames = ListColumn(ListCapacity + 2);
  int ListCount = 0;
  ClientLookupIndex lookup;  // FindClient's index of ListLastNames and ListFiles
  base::FixedTable<std::string> SelectedClients = base::FixedTable<std::string>(ListCapacity + 2);
  int SelectedCount = 0;
  // Caption of the main window's Spec_UnSelA menu item, which follows the selected set.
  std::string SelectAllCaption = "Select All";
  // Set by LoadClientList when the file held more entries than the arrays take: the list in
  // memory is then shorter than its file, and the file must not be overwritten by it.
  bool ListTruncated = false;
  // Set by LoadClientList when lines of the file did not unscramble to text: the file was
  // scrambled in another way, and the garbage in memory must never be saved over it.
  bool ListUndecodable = false;
  // The start paints the week before it reads the list: this reads it, once, for whatever
  // needs the list first (LoadPendingList). Empty when the list in memory is the file's.
  std::function<void()> pendingLoad;
  // The client being resolved and what the matching routines hand each other.
  std::string CurrentCode;        // the code being resolved; receives the result
  std::string CurrentEntry;       // empty after a cancelled question about an unlisted name
  std::string CurrentClientFile;  // the client's code followed by ".PAT", or empty
  std::string SlotEntryText;      // the slot or list text being processed
  int16_t EditListIndex = -1;    // row the list editor works on (below 0 = none)
  int16_t PickedListIndex = -1;  // row picked in a client pick list
  ListEditorFields listEditor;   // the list editor's fields for the entry being edited

  // The list shows in the window's combo `shown` (the calendar window sets it).
  void ShowInCombo(ClientCombo* shown) { combo = shown; }
  // The combo `gone` is destroyed: when the list showed in it, it shows in none.
  void LeaveCombo(const ClientCombo* gone) {
    if (combo == gone) combo = &NoCombo();
  }
  // The list holds no entries until it is read again.
  void ForgetEntries() { ListCount = 0; }
  // The list opens one more place at its end; returns its index.
  int OpenNewPlace() { return ++ListCount; }
  // The list ends after entry `count`: the entries after it are given up.
  void ShortenTo(int count) { ListCount = count; }
  // Entry `index` holds the list line `line`, the last name `lastName` and the file `file`.
  void StoreEntry(int index, const std::string& lastName, const std::string& line, const std::string& file);
  // The list is read by `load` when something first needs it (see pendingLoad).
  void DeferLoad(std::function<void()> load) { pendingLoad = std::move(load); }
  // Combo item `item` (0-based) becomes `comboItem` and its entry's list line `line`; the file
  // and the last name stay.
  void RewriteEntry(int item, const std::string& comboItem, const std::string& line);
  // Entry `index`'s list line becomes `line`, and its combo item with it, which the window's
  // combo shows anew.
  void RewriteListLine(int index, const std::string& line);

  // No client counts as selected (the names stay in SelectedClients until overwritten).
  void ClearSelection() { SelectedCount = 0; }
  // `code` alone is selected.
  void SelectOnly(const std::string& code);
  // The first place of the selection holds `code`; how many are selected does not change.
  void PutFirstSelected(const std::string& code) { SelectedClients[0] = code; }
  // Place `at` of SelectedClients holds `code` when the arrays have that place; the count
  // does not change.
  void PutSelectedAt(size_t at, const std::string& code) {
    if (at < SelectedClients.size()) SelectedClients[at] = code;
  }
  // `code` joins the selection at its end.
  void AddSelected(const std::string& code);
  // Like AddSelected; false when the selection went over ListCapacity (it then stays at it).
  bool AddSelectedWithinCapacity(const std::string& code);
  // The first `count` places of SelectedClients are the selection again.
  void KeepSelected(int count) { SelectedCount = count; }
  // Nothing is selected and the menu offers Select All again.
  void UnselectAll();
  // The Select All menu item reads `caption`.
  void ShowSelectAllCaption(const std::string& caption) { SelectAllCaption = caption; }

  // The matching resolves `code` next (and leaves its result in CurrentCode).
  void ResolveCode(const std::string& code) { CurrentCode = code; }
  // No code is being resolved.
  void ForgetCode() { CurrentCode.clear(); }
  // The resolving was cancelled (the code reads Escape).
  void CancelResolving();
  // A code that came back empty is the entry the user confirmed instead.
  void TakeEntryWhenNoCode();
  // An empty code becomes one blank, so that a lookup of it is not taken for no lookup.
  void BlankWhenNoCode();
  // An insurer's code that the typed text `typedHead` adjusts ("+" and the code) gets the "+".
  void MarkInsurerAdjustment(const std::string& typedHead);
  // The payor code a lookup settled on: the confirmed entry when no code came back, with the
  // adjustment mark of an insurer, upper case and followed by the typed `comment`.
  void SettlePayorCode(const std::string& typedHead, const std::string& comment);
  // The client's file is `file` (code + ".PAT"; empty: none).
  void NameClientFile(const std::string& file) { CurrentClientFile = file; }
  // The text of the slot or list entry being processed is `text` (empty: none).
  void HandOverSlotText(const std::string& text) { SlotEntryText = text; }
  void ForgetSlotText() { SlotEntryText.clear(); }
  // The list editor works on row `row` (below 0: none).
  void EditRow(int row) { EditListIndex = static_cast<int16_t>(row); }
  // Row `row` of a client pick list was picked (below 0: none).
  void PickRow(int row) { PickedListIndex = static_cast<int16_t>(row); }
  // The inactive marks ("*") come off entry `index` (1..ListCount) and its combo item.
  void Reactivate(int index);
  // The inactive marks ("*") come off entry `index` and off the last combo item whose text is
  // the entry's item as it stood (the entry, "=", its file name), wherever that item is.
  void ReactivateByItemText(int index);
  // The list becomes the one kept before a pass that loaded the users' lists in turn.
  void TakeBack(const ClientList& kept) { *this = kept; }
};

}  // namespace clients
