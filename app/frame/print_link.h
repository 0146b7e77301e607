// Coded print output and the printer check as the subsystems below printing reach them: the
// calendar prints its alerts and time rows, the client files their unpaid visits, through the
// print-code interpreter that stands above them. The program's state connects it when it is
// made.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace frame {

struct PrintLinks {
  // Sends one piece of coded output to the interpreter.
  void (*printCodedText)(AppState& st, const std::string& text) = nullptr;
  // The printer check of a print command: `command` and `code` as its answer and answer code.
  void (*ensurePrinterReady)(AppState& st, std::string& command, int16_t& code) = nullptr;
};

// Connects the links (the shared state does, when it is made).
void ConnectPrintLinks(const PrintLinks& links);
PrintLinks ConnectedPrintLinks();

// Each runs the connected routine and throws std::logic_error when none is connected: a
// program that reaches them without its state made is wired wrong, and must not go on as if
// the text had been printed.
void PrintCodedText(AppState& st, const std::string& text);
void EnsurePrinterReady(AppState& st, std::string& command, int16_t& code);

}  // namespace frame
