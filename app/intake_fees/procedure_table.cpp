/*
 * Looks procedures up in one table string, which ProcedureLookup first rebuilds for the current
 * client and code year. An item there reads name, "@", fee, "^", number, "~", and the searches
 * rely on those marks. A lookup goes either from a number to a name or from typed text to a number
 * and a fee. The default procedure comes from the settings lines alone.
 */
#include "intake_fees/procedure_table.h"

#include "base/clock.h"
#include "base/text.h"
#include "frame/code_lists.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_state.h"

namespace intake_fees {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::UCase;

namespace {

constexpr int kProcedures = 16;

// A line outside the list reads as empty, so a short settings list counts as unmarked.
std::string LineOf(const std::vector<std::string>& lines, int n) {
  return n >= 0 && n < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n)] : std::string();
}

}  // namespace

int CodeYear(const FeeState& fees, const base::Clock& clock) {
  return fees.CodeYearOfVisit > 0 ? fees.CodeYearOfVisit : clock.Now().year;
}

void RebuildProcedureTable(frame::FrameState& frame, const FeeState& fees,
                           const std::vector<std::string>& clientLines) {
  (void)frame::BuildProcedureFeeTableFor(frame.settings, CodeYear(fees, frame.clock), clientLines);
}

std::string TableFeePartAt(const std::string& table, int found, int& procedure) {
  const int caret = InStr(found, table, "^");
  procedure = caret > 0 ? static_cast<int>(base::RoundHalfEven(base::Val(Mid(table, caret + 1, 8)))) : -1;
  // A user procedure's item holds the default fee and then the client's: the second "@"
  // before the item's end marks the client's fee.
  int feeAt = InStr(found, table, "@");
  // In "@80@95^11~" the second "@" comes before "~" and "^", so the fee part is "@95"; in
  // "@80^3~NEXT@90^4~" it belongs to the next item and "@80" stays.
  const int second = feeAt > 0 ? InStr(feeAt + 1, table, "@") : 0;
  const int end = InStr(found, table, "~");
  if (second > 0 && second < end && second < caret) feeAt = second;
  return feeAt > 0 && feeAt < caret ? Mid(table, feeAt, caret - feeAt) : std::string();
}

void ProcedureLookup(frame::FrameState& frame, const FeeState& fees, const std::vector<std::string>& clientLines,
                     std::string& text, std::string& head, int& procedure, std::string& feePart) {
  RebuildProcedureTable(frame, fees, clientLines);
  const std::string& table = frame.settings.ProcedureFeeTable;

  if (head.empty() && procedure >= 1) {
    if (procedure > kProcedures) {
      head.clear();
      return;
    }
    int start = 2;
    // An item starts right after the mark that closes the one before: for procedure 12 that is
    // "^11~", two digits and 2 more characters.
    if (procedure > 1) start = InStr(table, "^" + std::to_string(procedure - 1) + "~") + Len(std::to_string(procedure - 1)) + 2;
    const int at = InStr(start, table, "@");
    head = base::LTrim(Mid(table, start, (at > 0 ? at : Len(table) + 1) - start));
    return;
  }

  int sep = InStr(text, PartSeparator);
  if (sep == 0) sep = Len(text) + 1;
  // "Test@75" gives head "Test" and fee "@75"; an "@" behind the separator belongs to a later
  // field and leaves the fee empty.
  int at = InStr(text, "@");
  if (at == 0 || sep <= at) at = sep;
  const std::string typedFee = Mid(text, at, sep - at);
  head = Left(text, at - 1);

  int found = InStr(table, UCase(text));
  // A typed fee unlike the table's spoils the whole match, so the first five characters are tried
  // next: "FAMILY@90" is then sought as "FAMIL".
  if (found == 0) found = InStr(table, UCase(Left(text, 5)));
  if (Len(text) <= 3 || found <= 1) {
    procedure = -1;
    feePart = typedFee.empty() ? "?" : typedFee;
    return;
  }
  feePart = TableFeePartAt(table, found, procedure);
}

void FindDefaultProcedure(const std::vector<std::string>& userData, int16_t& procedure) {
  const auto marked = [&](int line) { return InStr(LineOf(userData, line), "*") > 0; };
  procedure = 1;
  for (int line = 27; line <= 37; ++line) {
    if (marked(line)) {
      procedure = static_cast<int16_t>((line == 37 ? 36 : line) - 26);
      break;
    }
  }
  if (procedure != 1) return;
  for (int line = 59; line <= 64; ++line) {
    if (marked(line)) {
      procedure = static_cast<int16_t>(line - 48);
      return;
    }
  }
}

}  // namespace intake_fees
