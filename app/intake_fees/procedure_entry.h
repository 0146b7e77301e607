// Reading what a user or a caller has for the procedure of a visit into the procedure text
// that statements, claim forms and the calendar print.
#pragma once

#include <string>

namespace claims {
struct ClaimPrintState;
}
namespace clients {
struct ClientRecordState;
}
namespace frame {
struct FrameState;
}
namespace statements {
struct StatementState;
}

namespace intake_fees {

struct FeeState;

// What reading a procedure works on: frame's state (the settings, whose table it rebuilds, the
// clock, the screen and the fee question), the client's record (a user procedure's fee asked
// for goes into its lines), the fee state that hands the fee part back, and, only read, how
// the statement engine and the claim printer are billing.
struct ProcedureParts {
  frame::FrameState& frame;
  clients::ClientRecordState& record;
  FeeState& fees;
  const statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
};

// entry: a procedure number 1 to 16 (optionally "@" or "@@" after it), a CPT code, a
// three-digit shorthand ("834" for 90834), a description, "-" for the claim service line in
// ProcedureEntryText, or a number followed by "!". Returns the procedure text (at most 23
// characters) and leaves it in entry; ProcedureEntryText becomes the fee part found.
// The codes are those of CodeYear; the visit length in the client's fee picks the variant.
// While the statement engine bills, a user procedure without a fee is asked for once; the
// answer becomes the client's fee, and an Escape leaves the fee missing.
// Settings line 24 is kept upper-cased without leading blanks.
std::string ParseProcedureEntry(const ProcedureParts& parts, std::string& entry);

}  // namespace intake_fees
