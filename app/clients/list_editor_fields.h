// What the calendar window's client-list editor shows of the entry being edited, and the
// editor's own words, as plain state: the window's form copies the fields into its controls.
#pragma once

#include <cstdint>
#include <string>

namespace clients {

struct ListEditorFields {
  std::string comboText;                             // cboClients text: the entry's file name
  std::string text1;                                 // Text1: names and phone numbers
  std::string caption = "Names & Phone Nos.:";       // CEditLabel(1) as shown
  // Put back around the edited members text when a group entry is rebuilt (EntryPrefix and
  // EntrySuffix: the group line up to its first comma, and chr(240)).
  std::string GroupEntryHead;
  std::string GroupEntryMark;

  // The code (file name) of the edited entry as last taken over from the combo or the list;
  // empty after the delete button.
  std::string EditCodeText;
  std::string EditCode;  // the code typed or chosen, upper case
  // Guard of the combo's Click handler: 0 or below commit and load, 1 load only, 2 to 10
  // neither; above 10 nothing at all. Back to 0 at the end of every Click.
  int16_t ClickGuard = 0;
  int16_t ClickIndex = 0;     // position to select again after a commit or a deletion
  int16_t PrevEditIndex = -1;
  int16_t ComboClicked = 0;
  int16_t TextFocusFlag = 0;
  int16_t KeyRaw = 0;         // 259 after a commit by the Click handler

  // The combo's next selections are the editor's own: its Click handler neither commits nor
  // loads until ReleaseClicks.
  void HoldClicks() { ClickGuard = 2; }
  // The combo's Click handler commits and loads again.
  void ReleaseClicks() { ClickGuard = 0; }
  // The code typed for the entry, as the editor takes it over.
  void TakeTypedCode(const std::string& code) {
    EditCode = code;
    EditCodeText = code;
  }
};

}  // namespace clients
