// The current client's or insurer's record in memory.
#pragma once

#include <string>
#include <vector>

namespace clients {

struct ClientRecordState {
  // Element n is line n (1..188); element 0 is stored as line 189.
  std::vector<std::string> ClientLines = std::vector<std::string>(190);
};

}  // namespace clients
