// What the client file's routines use of the subsystems above clients: the claim form
// (claims) shown from a client file's open, the record editor's rules for an edited info
// line, and of intake and fees the client information form of a new client, the display form
// of a copay and the carrying of changed default fees into the client files. Those subsystems
// stand on clients, so the shared state connects them here when it is made.
#pragma once

#include <cstdint>
#include <string>

#include "clients/info_line_rules.h"

namespace claims {
struct ClaimFormState;
}  // namespace claims
namespace frame {
struct FrameState;
struct Screen;
}  // namespace frame
namespace intake_fees {
struct ClientInfoParts;
}  // namespace intake_fees

namespace clients {

struct ClientList;
struct ClientRecordState;

struct UpperLinks {
  // Shows the claim form window modally and runs its editor until it closes.
  void (*showClaimForm)(claims::ClaimFormState& claimForm) = nullptr;
  // Runs the client information form on the working record; its result as the form gives it.
  int16_t (*clientInfo)(const intake_fees::ClientInfoParts& parts) = nullptr;
  // Rewrites a copay or coverage expression into its display form (a bad one beeps).
  void (*formatCoverage)(frame::Screen& screen, std::string& text) = nullptr;
  // Carries changed default fees of the settings into the client files.
  void (*applyDefaultFees)(frame::FrameState& st, const ClientList& list) = nullptr;
};

// Connects the links (the shared state does, when it is made).
void ConnectUpperLinks(const UpperLinks& links);
UpperLinks ConnectedUpperLinks();

// Each runs the connected service and throws std::logic_error when none is connected: a
// program that reaches them without its state made is wired wrong, and must not go on as
// if the claim form had been shown or the line applied. ApplyInfoLineEdit runs the rules set
// in the record's links.
void ShowClaimForm(claims::ClaimFormState& claimForm);
void ApplyInfoLineEdit(const ClientRecordState& record, std::string& text, int16_t& line, int16_t& third,
                       int16_t& answer, std::string& requiredLines);
int16_t ClientInfo(const intake_fees::ClientInfoParts& parts);
void FormatCoverage(frame::Screen& screen, std::string& text);
void ApplyDefaultFees(frame::FrameState& st, const ClientList& list);

}  // namespace clients
