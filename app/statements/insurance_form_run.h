// The visits of an insurance-form run: instead of statement lines, up to twelve of the
// client's visits go onto a CMS-1500 claim form, which the claim printer prints; on the way
// to the on-screen claim form the same walk only fills the form's service lines. Visits the
// client pays in full are left off with a warning (once in an engine call), and a client
// without visits gets no form but a "No visits found for " message.
#pragma once

#include <cstdint>

#include "statements/statement_work.h"

namespace statements {
struct StatementParts;
}  // namespace statements

namespace statements {

// The engine's values the loop reads besides the statement's work.
struct InsuranceFormValues {
  // The client lines of the carrier billed: claim template (101, 102), carrier code (29,
  // 67) and last billed (99, 100).
  int16_t CarrierTemplateLine = 101, CarrierLine = 29, LastBilledLine = 99;
  int16_t CopiesLeft = 0;  // 1: the last copy of this client
  // 1 once the warning about visits that will not print was shown in this engine call.
  int16_t CopayWarningShown = 0;
};

// The warning for a visit the client pays in full, shown before the message box's
// "Press <ENTER> to continue.".
inline constexpr const char* kFullCopayWarning =
    "WARNING: Appointment dates will not print. Either copay is set to 100% or to an amount equal to the full fee.";

// Fills the claim lines (and, on the claim-form path, the on-screen form's service lines
// 1 to 12) from the walk of w's visit table from its first visit, then prints the form, or
// reports the client when no visit went on it. w.FeePass comes back as the claim printer
// left the pricing pass, rounded.
void InsuranceFormLoop(const StatementParts& st, StatementWork& w, InsuranceFormValues& v);

}  // namespace statements
