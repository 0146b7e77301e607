// Stand-in: replaced when the File Edit Screen lands.
// What the record editor (the File Edit Screen on the full-screen form)
// shares with the client readers and the name matching, until the editor itself exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace record_editor {

// FileEditMode values the readers and writers of client files test.
constexpr int16_t kEditClientRecord = 0;
constexpr int16_t kEditSettings = 1;
constexpr int16_t kSaveAsking = 4;  // the save writes ClientLines and asks for a missing billing start
constexpr int16_t kQuickMode = 5;  // ReadClientFile stops after line 15; the save asks nothing

struct EditorState {
  // The editor's mode word: 0 client or insurer record, 1 settings, 2 client list, 3 deposit
  // entry list, 4 and 5 save modes (5 also the quick read).
  int16_t FileEditMode = kEditClientRecord;
  // 1 when the diagnosis picker was changed or clicked.
  int16_t DiagnosisEdited = 0;
  // The working copy of the record or list being edited (elements 0..3001).
  std::vector<std::string> EditLines = std::vector<std::string>(3002);
  // Shows the File Edit Screen modally over EditLines for a sub-mode; set by the program's
  // windows at start-up (unset, as in logic tests, nothing is shown).
  std::function<void(int16_t subMode)> RunFileEditScreen;
};

}  // namespace record_editor
