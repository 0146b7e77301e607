// The argument block through which the program's dialog box is asked and answers.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

struct DialogArgs {
  std::string line1, line2, line3, line4;  // line4 at the top, line1 at the bottom
  int16_t kind = 0;                        // ones digit: the answer mode
  std::string answer;                      // default text in, answer out
  int16_t code = 0;                        // answer-box width in; 0, 1, 13 or a button number out
  int16_t layout = 0;                      // layout code in
  int16_t result = 0;                      // result code handed from the box back to the caller
  int16_t open = 0;                        // 1 while a call is in progress

  // Forgets the open mark (a call in progress, or a box selection the week display made).
  void ForgetOpenMark() { open = 0; }
};

}  // namespace frame
