// The parts of the program's state that the print-code interpreter works on, so that a report
// can print through it without holding the whole state.
#pragma once

#include <string>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace statements {
struct StatementState;
}  // namespace statements
namespace claims {
struct ClaimPrintState;
}  // namespace claims

namespace printing {

struct PrintState;

// The interpreter writes its own part and, of frame's, the error flag (its messages go to the
// screen); the others it only reads: the run's disk and receivables-only switches, the claim
// print's switches, the number of clients selected and the statement run's place among them,
// the statement indent, and the client's lines that a claim form's picture shows.
struct PrintParts {
  frame::FrameState& frame;
  PrintState& print;
  const frame::MainState& main;
  const clients::ClientList& clients;
  const clients::ClientRecordState& record;
  const statements::StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
};

// Interprets one string of coded print output (print_sink.h); the caller's text is not changed.
void PrintCodedText(const PrintParts& parts, const std::string& text);

}  // namespace printing
