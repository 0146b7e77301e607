/*
 * Puts the procedure of the slot under the cursor into words. The checks run from the special
 * cases to the general one, and the first that fits decides: the non-clinical number, a cancelled
 * entry, no procedure, an unlisted one kept in the note. Only a listed number goes on to the
 * statement state and the fee table's parser.
 */
#include "calendar_data/cell_procedure.h"

#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "statements/statement_state.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"

namespace calendar_data {

using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;

bool IsCancelledEntry(const std::string& entry) {
  const int slash = InStr(entry, "/");
  if (slash == 0) return false;
  const std::string mark = UCase(base::RTrim(Mid(entry, slash + 1, 80)));
  // The whole remainder is compared, so "AB/can" is cancelled but "AB/CANCEL" is not.
  return mark.empty() || mark == "C" || mark == "CA" || mark == "CAN" || mark == "CANC";
}

namespace {

// The text between the first two part separators of the note's tail, as claim posting
// writes an unlisted procedure; empty when the tail holds no such pair.
std::string UnlistedProcedureText(const std::string& note) {
  std::string head, tail;
  SplitEntryNote(note, head, tail);
  const std::string& sep = intake_fees::PartSeparator;
  // Dropping the tail's first character, the opening separator, lets the search find the closing
  // one. This relies on a separator one character long.
  const std::string rest = Mid(tail, 2);
  const int end = InStr(rest, sep);
  return end > 0 ? Left(rest, end - 1) : std::string();
}

}  // namespace

void DescribeCellProcedure(const CellProcedureParts& parts, std::string& text) {
  text.clear();
  const int day = parts.main.CursorDay, row = parts.main.CursorSlot;
  if (day < 0 || day >= kGridDays || row < 0 || row >= kGridRows) return;
  const MonthGrid& g = parts.grid;
  const int16_t n = g.SlotNums(day, row, kProcedure);
  if (n == 99) {
    text = "non-clinical";
    return;
  }
  if (IsCancelledEntry(g.SlotText(day, row))) {
    text = "Cancel/NoShow";
    return;
  }
  if (n == 0) return;
  if (n == -1) {
    text = UnlistedProcedureText(g.SlotNote(day, row));
    return;
  }

  // This prepares the statement state for the reading, so it must come before ParseProcedureEntry.
  parts.statement.ReadCellProcedure();
  std::string entry = base::StrNumNoBlank(n);
  const auto& lines = parts.record.ClientLines;
  if (!parts.statement.EngineNoteText.empty() &&
      (InStr(UCase(lines[38]), "G") > 0 || base::Val(lines[57]) == 1))
    entry += "@";
  text = intake_fees::ParseProcedureEntry({parts.frame, parts.record, parts.fees, parts.statement, parts.claimPrint},
                                          entry);
  // A text starting with 90834 gets the prefix; one starting with 90000 does not.
  if (!text.empty() && text[0] >= '1' && text[0] <= '9' && base::Val(text) > 90000) text = "C.P.T. " + text;
  if (text.empty() && n >= 11 && n <= 16) {
    const std::string& line = parts.frame.settings.UserData[static_cast<size_t>(48 + n)];
    const int at = InStr(line, "@");
    text = at > 0 ? Left(line, at - 1) : line;
  }
}

}  // namespace calendar_data
