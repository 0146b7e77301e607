// Stand-in: replaced when the slot procedure description lands.
#include "calendar_data/cell_procedure_least.h"

#include "app_state.h"
#include "base/text.h"
#include "intake_fees/procedure_entry.h"
#include "printing/print_command.h"

namespace calendar_data {

void DescribeCellProcedure(AppState& st, std::string& text) {
  text.clear();
  const int day = st.main.CursorDay, row = st.main.CursorSlot;
  if (day < 0 || day >= kGridDays || row < 0 || row >= kGridRows) return;
  std::string entry = st.grid.SlotText(day, row);
  // The entry's own marks are tested before the procedure number, so a leading "." or a
  // cancellation decides even when a number is stored.
  if (base::Left(entry, 1) == ".") {
    text = "non-clinical";
    return;
  }
  // The function gets a local copy of the entry, so cutting the mark leaves the grid's text as it
  // was.
  if (printing::CutCancellationMark(entry)) {
    text = "Cancel/NoShow";
    return;
  }
  const int16_t procedure = st.grid.SlotNums(day, row, kProcedure);
  if (procedure == 99) {
    text = "non-clinical";
    return;
  }
  // Both 0 and negative numbers such as -1 end here with an empty text.
  if (procedure < 1) return;
  text = base::StrNumNoBlank(procedure);
  // The text carries the number in and the description out; an empty result leads to the settings
  // lookup below.
  text = intake_fees::ParseProcedureEntry(st, text);
  const char first = text.empty() ? '\0' : text[0];
  if (first >= '1' && first <= '9' && base::Val(text) > 90000) text = "C.P.T. " + text;
  if (text.empty() && procedure >= 11 && procedure <= 16) {
    // The user procedure's name: settings lines 59 to 64 hold the description before "@".
    const std::string& line = st.settings.UserData[static_cast<size_t>(procedure + 48)];
    const int at = base::InStr(line, "@");
    text = base::Trim(at > 0 ? base::Left(line, at - 1) : line);
  }
}

}  // namespace calendar_data
