// Least form of adding a new name to the client list, until the full entry (new-client form,
// group interview, unique file names) exists: the name becomes a list entry with the code
// that its list line gives, in combo order.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace clients {

// Adds `text` as a list entry. On return text is the new entry's code and index its list
// index; an empty text, or a full list (told to the user), changes nothing.
void AddNameToList(AppState& st, std::string& text, int16_t& index);

}  // namespace clients
