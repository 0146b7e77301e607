// The practice's sixteen procedures: the table text with the current client's fees, the
// lookup of a procedure by its text or number, and the default procedure of new visits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace base {
class Clock;
}
namespace frame {
struct FrameState;
}

namespace intake_fees {

struct FeeState;

// The year whose CPT codes apply: the visit's year when the caller pricing a visit set one
// (FeeState::CodeYearOfVisit), else today's.
int CodeYear(const FeeState& fees, const base::Clock& clock);

// Rebuilds the settings' ProcedureFeeTable from the current client's lines, the settings and
// CodeYear (frame's state gives the settings and the clock).
void RebuildProcedureTable(frame::FrameState& frame, const FeeState& fees, const std::vector<std::string>& clientLines);

// Finds a procedure in the table rebuilt as RebuildProcedureTable does.
// By text (head not empty, or procedure below 1): text is a procedure as typed, optionally
// followed by "@" and a fee, or by PartSeparator and further fields. head becomes the text
// before its fee part; procedure the found item's number, or -1 when the text has three
// characters or fewer or is not in the table; feePart the item's "@" and fee (the client's
// fee of a user procedure), or for -1 the text's own "@" and fee, "?" when it has none.
// By number (head empty and procedure 1 to 16): head becomes the item's name as the table
// holds it, without leading blanks; feePart is left alone. A number above 16 gives an
// empty head.
void ProcedureLookup(frame::FrameState& frame, const FeeState& fees, const std::vector<std::string>& clientLines,
                     std::string& text, std::string& head, int& procedure, std::string& feePart);

// The fee part of the table item that a text search found at `found` (1-based, above 1):
// the item's "@" and fee up to its "^" (for a user procedure the client's fee, after the
// second "@"); procedure becomes the item's number.
std::string TableFeePartAt(const std::string& table, int found, int& procedure);

// The procedure marked "*" in the settings: the first marked line of 27..37 gives line - 26
// (line 37 gives 10 like line 36); when that leaves 1 (nothing marked, or line 27), the
// first marked line of 59..64 gives line - 48. 1 when nothing is marked.
void FindDefaultProcedure(const std::vector<std::string>& userData, int16_t& procedure);

}  // namespace intake_fees
