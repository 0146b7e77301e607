// What the calendar window's client-list editor shows of the entry being edited, as plain
// state: the window's form copies it into its controls.
#pragma once

#include <string>

namespace clients {

struct ListEditorFields {
  std::string comboText;                             // cboClients text: the entry's file name
  std::string text1;                                 // Text1: names and phone numbers
  std::string caption = "Names & Phone Nos.:";       // CEditLabel(1) as shown
  // Put back around the edited members text when a group entry is rebuilt.
  std::string GroupEntryHead;
  std::string GroupEntryMark;
};

}  // namespace clients
