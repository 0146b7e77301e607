// The message of a command whose work is not part of this version yet, so that no command
// does nothing without a word.
#pragma once

#include <string>

#include "frame/frame_state.h"

namespace frame {

inline std::string NotAvailableText(const std::string& what) {
  return what + " is not available in this version yet.";
}

inline void SayNotAvailable(FrameState& st, const std::string& what) {
  st.screen->MessageBox(NotAvailableText(what), "Practice KEVRA", kMbOk);
}

}  // namespace frame
