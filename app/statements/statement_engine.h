// The statement engine ProcessClientData: one mode per call. It prints statements and
// receivables for the current client or the selection, envelopes and labels, claim-form
// runs, prices one appointment for the calendar (99), loads a named client for the deposit
// screen (97) and hands the record-editor modes to the record editor. The caller puts the
// mode into its mode word and reads the result from the same word afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "frame/client_engine.h"
#include "frame/protocol.h"

struct AppState;
namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

using frame::kFeeQueryMode;    // the fee of the cursor slot's appointment
using frame::kLoadClientMode;  // load the client CurrentClientFile names
inline constexpr int16_t kPrintKey = 60;       // the record editor's key for "print this"

// FileError values inside the engine.
enum class EngineError : int {
  kNone = 0,
  kRetryRead = 1,   // read the file again
  kRetryOpen = 2,   // open the file again
  kCreateFile = 3,  // create the missing client file
  kSkipClient = 4,  // go on with the next client
  kCancelled = frame::Code(frame::FileErrorCode::kCancelled),  // Escape, Cancel, a closed form or an abort request
  kNoPeriod = frame::Code(frame::FileErrorCode::kNoPeriod),    // no statement period was chosen
};

// How a mode word reads once decoded.
struct DecodedMode {
  int16_t mode = 0;                // the mode the run works in
  int16_t wholeFormPrint = 0;      // 1 = the run fills claim forms
  int16_t copiesQuestionMode = 0;  // 1 from 37, 2 from 39
  int16_t editorScroll = 1;        // the client list's scroll entry (from 47 and above)
};
DecodedMode DecodeEngineMode(int16_t mode);

// The engine. Record-editor modes: 2 and 5 to 10. The result is left in `mode`. The
// subsystems below the engine reach it through frame::RunClientEngine.
void ProcessClientData(AppState& st, int16_t& mode);

// Whether `mode` is one of the record-editor modes.
bool IsRecordEditorMode(int16_t mode);

// The carrier a claim-form run bills for the loaded client: 0 none named, 1 primary, 2
// secondary, 3 both, 4 neither (the run ends), with the client lines that go with it.
struct CarrierLines {
  int16_t choice = 0;
  int16_t carrierLine = 29, lastBilledLine = 99, templateLine = 101;
};
// Asks "Which carrier do you wish to bill? " when both carriers are named (in a claim-form
// run over all clients "both" without asking); a lone "@" names no carrier.
CarrierLines ChooseCarrier(const StatementParts& st, int16_t subMode);

// Whether a composed statement is printed in the classic layout (else the chronological one):
// never with StyleChoice 2; otherwise when settings line 19 holds "*", line 42 holds "PAY" (any
// case), the payment list is omitted or StyleChoice is 1.
bool UsesClassicLayout(int16_t styleChoice, const std::string& line19, const std::string& line42,
                       int16_t omitPayments);
// The style the confirmation offers to leave: chronological when line 19 holds no "*" and
// the classic style was not chosen in this program run, or when the chronological one was.
bool CurrentStyleIsChronological(int16_t styleChoice, const std::string& line19);

// Shows the loaded record's main facts on the Kevra form (fifteen numbered lines) and
// rounds BalanceForward to cents. The argument is not used.
void ShowClientSummary(const StatementParts& st, double& balanceForward, int16_t& unused);

}  // namespace statements
