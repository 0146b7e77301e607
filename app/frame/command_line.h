// How kevrac is called: kevrac [--program-folder DIR] [--demo] [--exit-when-shown]
//                        [--answer-with-enter] [--close-after N] [--today MM/DD/YYYY]
//                        [week date]
#pragma once

#include "base/clock.h"

#include <optional>
#include <string>
#include <vector>

namespace frame {

struct StartOptions {
  std::string programFolder;  // empty: the default folder
  std::string weekDate;       // the date of the week to open, as typed
  bool demo = false;
  bool exitWhenShown = false;  // end once the calendar's week is on screen (to time a start)
  bool answerWithEnter = false;  // answer every box as Enter would (unattended runs, tests)
  int closeAfterAnswers = 0;     // close the calendar window after that many answers (0: never)
  // --today: the date that stands for today while the program runs (a practice looked at as
  // of that day); the time of day is the clock's own.
  std::optional<base::DateTime> today;
  bool help = false;
  std::string registerControl;  // --register-control PATH: register that control library and end
  std::string error;          // set when the arguments cannot be understood
};

StartOptions ParseCommandLine(const std::vector<std::string>& args);
extern const char* const kUsageText;

}  // namespace frame
