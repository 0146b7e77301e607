// What the client file's routines use of the subsystems above clients: the claim form
// (claims) shown from a client file's open, and the record editor's rules for an edited info
// line. Those subsystems stand on clients, so the shared state connects them here when it is
// made.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace clients {

struct UpperLinks {
  // Shows the claim form window modally and runs its editor until it closes.
  void (*showClaimForm)(AppState& st) = nullptr;
  // Applies an edit to an info line of the working record.
  void (*applyInfoLineEdit)(AppState& st, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                            std::string& requiredLines) = nullptr;
};

// Connects the links (the shared state does, when it is made).
void ConnectUpperLinks(const UpperLinks& links);
UpperLinks ConnectedUpperLinks();

// Each runs the connected service and throws std::logic_error when none is connected: a
// program that reaches them without its state made is wired wrong, and must not go on as
// if the claim form had been shown or the line applied.
void ShowClaimForm(AppState& st);
void ApplyInfoLineEdit(AppState& st, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                       std::string& requiredLines);

}  // namespace clients
