/*
 * Edits single entries of the client list in memory and keeps the selected codes and the code
 * being resolved. Entry i pairs with combo item i - 1, so the edits shift by one between the two;
 * ReactivateByItemText searches by text instead. Of the edits here only RewriteListLine reloads
 * the window's combo.
 */
#include "clients/client_list.h"

#include "base/text.h"
#include "clients/client_list_file.h"

namespace clients {

void ClientList::RewriteEntry(int item, const std::string& comboItem, const std::string& line) {
  cboClients[static_cast<size_t>(item)] = comboItem;
  ListEntries[static_cast<size_t>(item + 1)] = line;
}

// Files and last names go through Set so that FindClient's index follows them; the combo item and
// ListCount stay as they were.
void ClientList::StoreEntry(int index, const std::string& lastName, const std::string& line, const std::string& file) {
  const size_t at = static_cast<size_t>(index);
  ListLastNames.Set(at, lastName);
  ListEntries[at] = line;
  ListFiles.Set(at, file);
}

void ClientList::RewriteListLine(int index, const std::string& line) {
  ListEntries[static_cast<size_t>(index)] = line;
  const size_t item = static_cast<size_t>(index - 1);
  // An entry without a combo item still takes its new line; only the combo part is skipped.
  if (item >= cboClients.size()) return;
  cboClients[item] = MakeComboItem(line, ListFiles[static_cast<size_t>(index)]);
  combo->ReloadItems();
}

void ClientList::SelectOnly(const std::string& code) {
  SelectedClients[0] = code;
  SelectedCount = 1;
}

void ClientList::AddSelected(const std::string& code) { SelectedClients[static_cast<size_t>(SelectedCount++)] = code; }

bool ClientList::AddSelectedWithinCapacity(const std::string& code) {
  // Stored before the check: with 3000 selected, the code lands in place 3000, which the array
  // has, and the count then drops back from 3001 to 3000.
  AddSelected(code);
  if (SelectedCount <= ListCapacity) return true;
  SelectedCount = ListCapacity;
  return false;
}

void ClientList::UnselectAll() {
  SelectedCount = 0;
  SelectAllCaption = "Select All";
}

void ClientList::CancelResolving() { CurrentCode = base::Chr(27); }

void ClientList::TakeEntryWhenNoCode() {
  if (CurrentCode.empty()) CurrentCode = CurrentEntry;
}

void ClientList::BlankWhenNoCode() {
  if (CurrentCode.empty()) CurrentCode = " ";
}

void ClientList::MarkInsurerAdjustment(const std::string& typedHead) {
  if (typedHead == "+" + CurrentCode && base::Left(CurrentCode, 1) == "@") CurrentCode = "+" + CurrentCode;
}

void ClientList::SettlePayorCode(const std::string& typedHead, const std::string& comment) {
  // The confirmed entry must be in CurrentCode before the mark is tested: typed "+@AB" with code
  // "@AB" gives "+@AB". Only the code is upper-cased, not the comment.
  TakeEntryWhenNoCode();
  MarkInsurerAdjustment(typedHead);
  CurrentCode = base::UCase(CurrentCode) + comment;
}

void ClientList::Reactivate(int index) {
  std::string& entry = ListEntries[static_cast<size_t>(index)];
  const size_t item = static_cast<size_t>(index - 1);
  while (base::Right(entry, 1) == "*") {
    entry.pop_back();
    if (item < cboClients.size()) {
      std::string& shown = cboClients[item];
      const size_t star = shown.find('*');
      if (star != std::string::npos) shown.erase(star, 1);
    }
  }
}

void ClientList::ReactivateByItemText(int index) {
  const auto k = static_cast<size_t>(index);
  std::string& entry = ListEntries[k];
  std::string* item = nullptr;
  // Built before the loop strips the marks, since the combo item still carries them; without a
  // match only the entry changes.
  const std::string itemText = MakeComboItem(entry, ListFiles[k]);
  for (std::string& i : cboClients)
    if (i == itemText) item = &i;
  while (base::Right(entry, 1) == "*") {
    entry = base::Left(entry, base::Len(entry) - 1);
    if (item) {
      const int star = base::InStr(*item, "*");
      if (star > 0) *item = base::Left(*item, star - 1) + base::Mid(*item, star + 1, 100);
    }
  }
}

}  // namespace clients
