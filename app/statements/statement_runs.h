// The questions a statement run asks once at its start (update of billing data, which
// clients, how many copies) and the user's abort between two clients.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientList;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace deposits {
struct KevraForm;
}  // namespace deposits
namespace printing {
struct PrintState;
}  // namespace printing

namespace statements {

struct StatementState;

// The parts of the program's state the run questions work on: frame's (the dialog box, the
// screen, the error flag, the settings), the abort request of the main window's part and the
// statement's part; the claim print's switches, the billing-report mode, the selection count
// and whether the statement form is closing they only read.
struct RunQuestionParts {
  frame::FrameState& frame;
  frame::MainState& main;
  StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
  const printing::PrintState& print;
  const clients::ClientList& clients;
  const deposits::KevraForm& kevra;
};

// What the run questions know of the run.
struct RunQuestionValues {
  int16_t subMode = 0;           // EngineSubMode
  std::string UpdateAnswer;      // in and out: "" not asked yet, else "Y" or "N"
  std::string AllClientsAnswer;  // in and out: "" not asked, else "A", "B" or "C"
};

// "Do you wish to update <term> billing and $ info?": returns "Y" or "N" (Escape, Enter and an
// empty answer are "N") and sets UpdateBillingAnswer and PreviousStandardFee; returns Escape
// when the Cancel button was pressed or the form closed meanwhile.
std::string AskUpdateBillingData(const RunQuestionParts& parts, int16_t subMode);

// The update question and, over the selection, which clients to print. False when the user
// cancelled (FileError is then 7 and the run stops before printing anything).
bool AskRunQuestions(const RunQuestionParts& parts, RunQuestionValues& v);

// The copies a reply to the copies question gives: 2 for "Y", the typed number otherwise, 1
// for anything else; 0 when a typed number is outside 1 to 32767 (the reply is refused).
int16_t CopiesFromReply(const std::string& reply);

// The copies question; sets StatementCopyCount. False when the user cancelled (the run then
// ends without printing).
bool AskCopies(const RunQuestionParts& parts, int16_t subMode);

// The abort check between clients after the Done button read "Abort printing" (or a cancelled
// run): true when the run stops. Retry and Ignore clear the abort marks and go on.
bool RunAborted(const RunQuestionParts& parts, int16_t cancelRun);

}  // namespace statements
