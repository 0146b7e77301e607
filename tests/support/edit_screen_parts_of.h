// The File Edit Screen's parts of a whole test state, and the parts of them that the grid, the
// line checks and the crediting of a check's payor work on, for the tests that drive them over
// one AppState.
#pragma once

#include "app_state.h"
#include "deposits/payor_parts.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/info_line_rules.h"

inline record_editor::EditScreenParts EditScreenPartsOf(AppState& st) {
  return {st,        st.main,    st.grid,       st.kevra,           st.deposits, st.entryBox,
          st.editor, st.clients, st.record,     st.statement,       st.unpaid,   st.feeBox,
          st.print,  st.claimPrint, st.appointmentEdit, st.intake,  st.fees,     st.claimForm};
}

inline record_editor::GridParts GridPartsOf(AppState& st) { return EditScreenPartsOf(st).Grid(); }
inline deposits::PayorParts PayorPartsOf(AppState& st) { return EditScreenPartsOf(st).Payor(); }
inline record_editor::InfoLineParts InfoLinePartsOf(AppState& st) { return EditScreenPartsOf(st).InfoLine(); }
