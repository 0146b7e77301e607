// Where the interpreter's parts are taken from the program's state: the one place that knows
// which of its parts the interpreter works on.
#include "printing/print_parts.h"

#include "app_state.h"
#include "printing/print_sink.h"

namespace printing {

PrintParts PrintPartsOf(AppState& st) {
  return {st, st.print, st.main, st.clients, st.record, st.statement, st.claimPrint};
}

}  // namespace printing
