// What the record editor (the File Edit Screen on the full-screen form) shares with the client
// readers, the name matching and the key wait: the sub-mode, the working copy of the record
// and the state of the floating editors that outlives one event.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/fixed_table.h"

namespace record_editor {

class ClaimFormShare;

// FileEditMode values the readers and writers of client files test.
constexpr int16_t kEditClientRecord = 0;
constexpr int16_t kEditSettings = 1;
constexpr int16_t kEditClientList = 2;
constexpr int16_t kEditDeposit = 3;
constexpr int16_t kSaveAsking = 4;  // the save writes ClientLines and asks for a missing billing start
constexpr int16_t kQuickMode = 5;  // ReadClientFile stops after line 15; the save asks nothing

struct EditorState {
  // The editor's mode word: 0 client or insurer record, 1 settings, 2 client list, 3 deposit
  // entry list, 4 further client lines (typed changes not kept) and the save modes 4 and 5.
  int16_t FileEditMode = kEditClientRecord;
  // 1 when the open cell's text was changed (edit box or diagnosis list) since it opened.
  int16_t DiagnosisEdited = 0;
  // The working copy of the record or list being edited (elements 0..3001); element 0 of a
  // client record is its required-line list. Made when the editor first works on it.
  base::FixedTable<std::string> EditLines = base::FixedTable<std::string>(3002);
  // The text the cell being committed showed when its commit began.
  std::string EditCellText;
  // Guard of the edit box's key handler against re-entry.
  int16_t EdTextBusy = 0;
  // The screen's remembered line: 1 after the set-up, the search's start, read by the opener.
  int16_t EditScrollValue = 0;
  // The Find Entry phrase, offered again by the next search of the same screen.
  std::string SearchPhrase;
  // The diagnosis picker's search: the last search text with its "?" (one blank after a
  // sub-code was taken) and the index after which the next search goes on.
  std::string DiagnosisSearchText;
  int16_t DiagnosisSearchFrom = 0;
  // Shows the File Edit Screen modally over EditLines for a sub-mode; set by the program's
  // windows at start-up (unset, as in logic tests, the screen runs without a window).
  std::function<void(int16_t subMode)> RunFileEditScreen;
  // The on-screen claim form while it is open (the line checks then talk to it; null: they
  // use the least form over the main window's flags).
  ClaimFormShare* OpenClaimForm = nullptr;
  // Asks for one colour of the screen-colour settings line, preset to the colour given; false
  // when the user gave up. Set by the program's windows; unset, the line is left as it was.
  std::function<bool(uint32_t& colour)> PickColour;

  // The mode word from now on (the client file readers and writers test it).
  void EnterMode(int16_t mode) { FileEditMode = mode; }
  // The open cell counts as unchanged (the program set its text), or as changed by the user.
  void ForgetCellEdit() { DiagnosisEdited = 0; }
  void NoteCellEdited() { DiagnosisEdited = 1; }
  // The text the cell being committed showed when its commit began.
  void NoteCommitText(const std::string& text) { EditCellText = text; }
  // The working copy, grown to hold line `last` at least.
  std::vector<std::string>& LinesUpTo(int last) {
    if (EditLines.size() <= static_cast<size_t>(last)) EditLines.resize(static_cast<size_t>(last) + 1);
    return EditLines;
  }
  // Line `n` of the working copy holds `text`, the copy grown to hold it.
  void TakeLine(int n, const std::string& text) { LinesUpTo(n)[static_cast<size_t>(n)] = text; }
  // Lines 12 and 74 of the working copy emptied where they still hold the older layout's
  // "Misc. " captions.
  void ClearMiscCaptions() {
    for (size_t n : {size_t{12}, size_t{74}})
      if (EditLines[n].compare(0, 6, "Misc. ") == 0) EditLines[n].clear();
  }
};

}  // namespace record_editor
