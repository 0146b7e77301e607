/*
 * Keeps one atomic function pointer for each service that clients borrows from the subsystems
 * above it. ConnectUpperLinks stores the four pointers, and each forwarding function loads its own
 * at the moment of the call, so connecting has to come first. Info line edits take another way:
 * they go through the rules object that the record itself carries.
 */
#include "clients/upper_links.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "base/connected_link.h"
#include "clients/client_record.h"

namespace clients {

namespace {
std::atomic<decltype(UpperLinks::showClaimForm)> showClaimForm{nullptr};
std::atomic<decltype(UpperLinks::clientInfo)> clientInfo{nullptr};
std::atomic<decltype(UpperLinks::formatCoverage)> formatCoverage{nullptr};
std::atomic<decltype(UpperLinks::applyDefaultFees)> applyDefaultFees{nullptr};
}  // namespace

void ConnectUpperLinks(const UpperLinks& links) {
  // The four pointers are stored one after another, not as a unit, so a thread that calls during a
  // reconnect can meet old and new links side by side.
  showClaimForm.store(links.showClaimForm);
  clientInfo.store(links.clientInfo);
  formatCoverage.store(links.formatCoverage);
  applyDefaultFees.store(links.applyDefaultFees);
}

UpperLinks ConnectedUpperLinks() {
  return {showClaimForm.load(), clientInfo.load(), formatCoverage.load(), applyDefaultFees.load()};
}

void ShowClaimForm(claims::ClaimFormState& claimForm) {
  base::ConnectedLink(showClaimForm, "the claim form")(claimForm);
}

void ApplyInfoLineEdit(const ClientRecordState& record, std::string& text, int16_t& line, int16_t& third,
                       int16_t& answer, std::string& requiredLines) {
  InfoLineRules* rules = record.links.infoLineRules;
  if (rules == nullptr) throw std::logic_error("the info line rules are not connected");
  rules->ApplyInfoLineEdit(text, line, third, answer, requiredLines);
}

int16_t ClientInfo(const intake_fees::ClientInfoParts& parts) {
  return base::ConnectedLink(clientInfo, "the client information form")(parts);
}

void FormatCoverage(frame::Screen& screen, std::string& text) {
  base::ConnectedLink(formatCoverage, "the coverage display form")(screen, text);
}

void ApplyDefaultFees(frame::FrameState& st, const ClientList& list) {
  base::ConnectedLink(applyDefaultFees, "the default fee update")(st, list);
}

}  // namespace clients
