// Adding to the client list: a plain client or insurer name goes to the new-client form, a
// group ("GP:" or "GROUP" first) is asked for its members here, and an existing entry whose
// client file is missing (index 10000 + its list index) gets the file's first 18 lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clients/name_entry_parts.h"

namespace frame {
struct Settings;
}  // namespace frame

namespace clients {

struct MatchState;

// Index values of 10000 and above name an existing entry (index - 10000); any lower value
// (callers pass ListCapacity) selects the name modes. On return, by path:
//   empty name                     name, index unchanged ("No name given.")
//   plain name                     name empty (the entry is made by the new-client form)
//   group cancelled                name = the group name as converted; index unchanged
//   group, list full               name as above; index = ListCount + 1
//   group added / existing entry   name = the entry's file name (empty when it sorts last and
//                                  the new-client form followed); index = its list index
// SeriesStep is left at the key of the last answer (1 after a cancel or a full list; 1 always
// when settings line 53 begins with "N").
void AddNameToList(const NameEntryParts& parts, std::string& name, int16_t& index);

// The series step an entry of a name leaves: `lastKey`, the key of its last answer (1 after a
// cancel), or 1 whenever settings line 53 begins with "N".
void LeaveSeriesStep(const frame::Settings& settings, MatchState& matching, int16_t lastKey);

// The group members' answer as it is stored: upper-cased, a comma at the end, one blank
// after every comma, the first "+" made "&" ("a,b+c+d" -> "A, B&C+D,").
std::string NormaliseGroupMembers(const std::string& answer);

// The 18 lines of a new client or insurer file (plain; `scramble` says per line whether the
// writer scrambles it), from the answers of the existing-entry questions.
struct NewFileHeader {
  std::vector<std::string> lines = std::vector<std::string>(18);
  std::vector<bool> scramble = std::vector<bool>(18, false);
};
NewFileHeader MakeNewFileHeader(bool insurer, int16_t securityLevel, const std::string& nameLine,
                                const std::string& street, const std::string& city, const std::string& copay,
                                const std::string& insurerText, const std::string& openingDate,
                                const std::string& settingsLine69, const std::string& balance,
                                const std::string& insurerBalance);

}  // namespace clients
