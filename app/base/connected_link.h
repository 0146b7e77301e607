#pragma once
// A link that a lower layer calls and a higher one connects at start-up.
// Calling one that was never connected is a fault in how the program was put
// together, so it throws rather than doing nothing.
#include <atomic>
#include <stdexcept>
#include <string>

namespace base {

// The connected routine of `link`; `what` names it in the message ("the claim
// form").
template <typename Link>
Link ConnectedLink(const std::atomic<Link> &link, const char *what) {
  const Link connected = link.load();
  if (connected == nullptr)
    throw std::logic_error(std::string(what) + " is not connected");
  return connected;
}

} // namespace base
