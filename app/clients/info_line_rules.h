// The record editor's rules for an edited info line of the working record (EditLines), as the
// client record's routines reach them. They work on the record editor's, the claim form's and
// the deposit screen's parts, which stand above clients, so the shared state implements them
// and sets them in the record's links when it is made (clients/client_record.h).
#pragma once

#include <cstdint>
#include <string>

namespace clients {

struct InfoLineRules {
  virtual ~InfoLineRules() = default;
  // The record editor's ApplyInfoLineEdit on the state that set the rules.
  virtual void ApplyInfoLineEdit(std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                                 std::string& requiredLines) = 0;
};

}  // namespace clients
