#include "clients/upper_links.h"

#include <atomic>
#include <stdexcept>

namespace clients {

namespace {
std::atomic<decltype(UpperLinks::showClaimForm)> showClaimForm{nullptr};
std::atomic<decltype(UpperLinks::applyInfoLineEdit)> applyInfoLineEdit{nullptr};
}  // namespace

void ConnectUpperLinks(const UpperLinks& links) {
  showClaimForm.store(links.showClaimForm);
  applyInfoLineEdit.store(links.applyInfoLineEdit);
}

UpperLinks ConnectedUpperLinks() { return {showClaimForm.load(), applyInfoLineEdit.load()}; }

void ShowClaimForm(AppState& st) {
  const auto show = showClaimForm.load();
  if (show == nullptr) throw std::logic_error("the claim form is not connected");
  show(st);
}

void ApplyInfoLineEdit(AppState& st, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                       std::string& requiredLines) {
  const auto apply = applyInfoLineEdit.load();
  if (apply == nullptr) throw std::logic_error("the info line rules are not connected");
  apply(st, text, line, third, answer, requiredLines);
}

}  // namespace clients
