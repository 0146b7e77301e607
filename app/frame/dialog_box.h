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

// The one rule for "the user cancelled the box": Escape, the Cancel of a box with an answer,
// or a box refused because another one was up (it answers as Escape).
bool Cancelled(const DialogReply& reply);

// Named forms of the common boxes.
// A message the user acknowledges with OK.
void Inform(FrameState& st, const std::string& line1, const std::string& line2 = "");
// A question with Yes and No buttons; true for Yes. Escape and a refused box count as No.
bool AskYesNo(FrameState& st, const std::string& line1, const std::string& line2 = "");
// An answer typed into the box, starting from `text`. False when the user cancelled; `text`
// is then unchanged. `width` is the answer box's width in characters (0: the default).
bool AskText(FrameState& st, const std::string& line1, std::string& text, int16_t width = 0);

}  // namespace frame
