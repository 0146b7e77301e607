// Stand-in: replaced when the full-screen Kevra form lands.
// The entry-box variables: the value that the File Edit Screen's grid, the claim form editor
// and the procedure menu hand to the fee box and take back, with the key that ended the entry,
// and the keys that the client form's insurer list posts for the entry-box waits.
#pragma once

#include <cstdint>
#include <string>

namespace deposits {

// GridRow values that are no settings or client-record row.
constexpr int16_t kNoGridRow = -1;         // the value belongs to no row
constexpr int16_t kNewProcedureRow = -2;   // a procedure typed in for one visit
// A client-record row is passed as its line number plus this.
constexpr int16_t kClientRowBase = 1000;

struct EntryBoxState {
  // In: the value being edited; out: the value the entry box returns.
  std::string GridCellText;
  // The row code of that value: a settings row, a client-record row + 1000, -1 or -2.
  int16_t GridRow = kNoGridRow;
  // 1 when an entry form is finished or one of its boxes took the focus, 2 when it gave up
  // (its window was closed or Escape was pressed); the waits of the entry forms end on it.
  int16_t FormFocusFlag = 0;
  // 0 at every key; 1 Up, 2 PageUp, 3 PageDown pressed in an entry box: the grid moves its
  // cursor that way when the entry is committed.
  int16_t BoxKeyFlag = 0;
  // The last character typed in an entry box; the moving keys set it to 0.
  int16_t BoxKeyAscii = 0;
  // The pending action of the entry boxes; 5 = Enter or a moving key.
  int16_t EntryAction = 0;
};

// EntryAction after Enter or a moving key in a list or entry box.
constexpr int16_t kEntryCommitted = 5;

}  // namespace deposits
