// Filling one CMS-1500 or HCFA-1500 claim form for the current client and one of its two
// insurers, from the loaded template, the client record, the settings and the service lines,
// as print markup through the print engine: on paper, on preprinted forms or into the claim
// file E-HCFA.TXT.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "claims/claim_lines.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace printing {
struct PrintState;
struct PrintParts;
}  // namespace printing
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace statements {
struct StatementState;
}  // namespace statements
namespace intake_fees {
struct FeeState;
}  // namespace intake_fees
namespace calendar_data {
struct AppointmentEditState;
}  // namespace calendar_data

namespace claims {

struct ClaimPrintState;

// The parts of the program's state a claim form is printed from: frame's (settings, tables,
// screen, dialog box), the print-code interpreter's with the claim print's own part, the
// client's lines and the client list (a carrier's name and mailing address are looked up in
// it), and the fee tables and appointment answers a service line's procedure is priced with.
// The print-to-disk switch and the statement engine's part it only reads.
struct ClaimFormParts {
  frame::FrameState& frame;
  const frame::MainState& main;
  printing::PrintState& print;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  const statements::StatementState& statement;
  ClaimPrintState& claimPrint;
  intake_fees::FeeState& fees;
  calendar_data::AppointmentEditState& appointmentEdit;

  // The print-code interpreter's parts among them.
  printing::PrintParts Print() const;
};

// templateLine 101 bills the primary insurer (carrier line 29, last-billed line 99), 102 the
// secondary (67, 100). The template is loaded when formCount is 1 and kept for later passes.
// Per visit of the statement period: its charge + 100, the amount its copay is worked from
// + 100, the client's share of it (1 = all of it: no claim unless the copay line reads 1),
// and its procedure entry text. paidTotal comes
// back as the form's copays; payorMark becomes "!" once a procedure was looked up. When the
// statement engine's lines do not fit one form, a second form follows with lines 7 on.
// The claim lines are those of ClaimPrintState::ClaimLines. When ClaimPrintState::FormPrinter
// is set (a test's recording double), it is called in place of the printer with the same
// arguments.
void PrintInsuranceForm(const ClaimFormParts& parts, int16_t& templateLine, int16_t& carrierLine,
                        int16_t& lastBilledLine, float& formCount, VisitFloats& visitCharges, VisitFloats& visitCopayBases,
                        VisitFloats& visitClientShares, VisitTexts& visitEntries, double& paidTotal,
                        std::string& payorMark);

}  // namespace claims
