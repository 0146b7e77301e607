// The parts the calendar's start and its restart pass work on, taken from a test's whole
// state.
#pragma once

#include "app_state.h"
#include "main_window/start_parts.h"

namespace testing_support {

inline main_window::StartParts StartPartsOf(AppState& st) {
  return {st.Window(), st.print, st.claimPrint, st.edi.tables, st.editor, st.deposits};
}

}  // namespace testing_support
