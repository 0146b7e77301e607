// The client and insurer list in memory: the sorted combo and the arrays that follow it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  std::vector<std::string> ListEntries = std::vector<std::string>(ListCapacity + 2);
  // Changed only through Set: FindClient's index follows them.
  ListColumn ListFiles = ListColumn(ListCapacity + 2);
  ListColumn ListLastNames = ListColumn(ListCapacity + 2);
  int ListCount = 0;
  ClientLookupIndex lookup;  // FindClient's index of ListLastNames and ListFiles
  std::vector<std::string> SelectedClients = std::vector<std::string>(ListCapacity + 2);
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
};

}  // namespace clients
