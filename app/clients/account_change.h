// The lettered account-change records of a client file: the history of up to 31 earlier
// statements (A the most recent), each a dates line and a data line.
//
// Dates line: last deposit : period end : interest date : user procedure #1 : statement text
// ended by chr(250) : primary carrier : secondary carrier.
// Data line: unpaid part : balance : amount against newer records : primary balance :
// secondary balance : primary benefit left : secondary benefit left : then, each ended by
// chr(250) (a fee may hold ":"), copay, fees of procedures 1..9, of user procedure #1, of
// user procedures #2..#7, and the insurer #2 portion.
#pragma once

#include <string>
#include <vector>

namespace frame {
struct FrameState;
}
namespace statements {
struct StatementState;
}

namespace clients {

constexpr int kAccountChangeRecords = 31;
// Flag value that asks for dates and balances to be restored as well.
constexpr double kRestoreEverything = -999999;

// Lines of record k (1 = A .. 31) in a client record.
int AccountChangeDatesLine(int k);
inline int AccountChangeDataLine(int k) { return AccountChangeDatesLine(k) + 1; }

// request:
//   "X"    (a capital letter) puts record X back into ClientLines: with flag -999999 also the
//          dates (lines 16, 11, 73) and balances (15, 18..21, and the three balance
//          arguments); always the statement text, the carriers (29, 67, when they differ
//          beyond letter case and are longer than one character; their address lines are
//          emptied), user procedure #1 (47), the copay and the fees;
//   "X-"   only the copay and the fees;
//   "X--"  deletes records A..X, moving the older ones up, and recomputes the unpaid parts
//          of the new A, B and C;
//   a request holding "@" skips the carriers, user procedure #1 and the whole data line;
//   a first character above "Z" that is no lower-case letter keeps only records 29..31, as
//          A..C;
//   anything else (a first character below "A" or a lower-case letter) is emptied and
//          changes nothing; an empty request does nothing.
// On return an applied request holds the day after the record's period end, a deletion
// "00/01/00". A flag of -999999 comes back as the balance. The records are those of the
// client's lines; the statement text put back is the statement engine's GroupMemberList, and
// its ClientFeesChanged becomes 1 when a fee, copay, carrier, user procedure or statement text
// that was put back differed.
void ApplyAccountChangeRecord(frame::FrameState& frame, std::vector<std::string>& clientLines,
                              statements::StatementState& statement, std::string& request, double& flag,
                              double& balance, double& primaryBalance, double& secondaryBalance);

}  // namespace clients
