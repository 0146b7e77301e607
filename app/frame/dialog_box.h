// The program's one question and message box, as the logic calls it.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// Asks through FrameState::screen. All arguments are the caller's own variables: the answer,
// code and layout (the result code) come back in them; the message lines and kind are left
// unchanged.
void ShowDialogBox(FrameState& st, std::string& line1, std::string& line2, std::string& line3,
                   std::string& line4, int16_t& kind, std::string& answer, int16_t& code,
                   int16_t& layout);

// Convenience form for callers whose message lines are fixed texts.
struct DialogReply {
  std::string answer;
  int16_t code = 0;
  int16_t layout = 0;  // the result code
};
DialogReply AskDialog(FrameState& st, std::string line1, std::string line2, std::string line3,
                      std::string line4, int16_t kind, std::string answer, int16_t code,
                      int16_t layout);

}  // namespace frame
