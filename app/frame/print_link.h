// Coded print output and the printer check as the subsystems below printing reach them: the
// calendar prints its alerts and time rows, the client files their unpaid visits, through the
// print-code interpreter that stands above them. Frame's links hold the state's print host,
// which the program's state sets to its own when it is made.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

struct FrameState;

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // Sends one piece of coded output to the interpreter.
  virtual void PrintCodedText(const std::string& text) = 0;
  // The printer check of a print command: `command` and `code` as its answer and answer code.
  virtual void EnsurePrinterReady(std::string& command, int16_t& code) = 0;
};

// Each runs the state's print host and throws std::logic_error when it has none: a program
// that reaches them without its state made is wired wrong, and must not go on as if the text
// had been printed.
void PrintCodedText(FrameState& fs, const std::string& text);
void EnsurePrinterReady(FrameState& fs, std::string& command, int16_t& code);

}  // namespace frame
