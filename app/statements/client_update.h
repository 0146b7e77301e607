// The client-file update after a statement: the statement's results are put into the client's
// lines in memory, and the user decides whether the file on disk takes them (the new balance,
// the insurers' balances, the end of this statement as the start of the next one, the
// carriers) or whether one of the two previous statements is to be made again instead.
#pragma once

#include <cstdint>
#include <string>

#include "statements/statement_work.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientList;
struct ClientRecordState;
struct UnpaidVisitsState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace deposits {
struct KevraForm;
struct EntryBoxState;
}  // namespace deposits
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace statements {

struct StatementState;

// The parts of the program's state the update step works on: frame's (the dialog box, the
// screen, the error flag, the key mailbox), the abort request and the demonstration's prompt
// place, the statement form and its entry action, the client's lines that are stored and
// written, the statement's part, the record editor's save mode, and the unpaid-visit scan of
// an insurance run; the claim print's switches and the selection it only reads.
struct ClientUpdateParts {
  frame::FrameState& frame;
  frame::MainState& main;
  deposits::KevraForm& kevra;
  deposits::EntryBoxState& entryBox;
  clients::ClientRecordState& record;
  StatementState& statement;
  const claims::ClaimPrintState& claimPrint;
  record_editor::EditorState& editor;
  const clients::ClientList& clients;
  clients::UnpaidVisitsState& unpaid;
};

// How the update step is entered.
enum class UpdateEntry {
  kNormal,        // after a printed statement
  kClaimPath,     // a claim-form run: nothing is stored or written
  kRepeatPass,    // a further copy: the standing answer, never a question
  kQuickSummary,  // a quick summary: "N" without a question
};

// The run's memory of the update question and the engine values the step reads.
struct UpdateValues {
  std::string RememberedAnswer;  // the last answer of this run, reused for the next clients
  int16_t PrintHeading = 0;      // 1: a statement heading was printed (the question is asked only then)
  int16_t CopiesLeft = 0;        // only the copy printed while this equals StatementCopyCount updates
  bool Written = false;          // out: the client file was written
};

// The update step. On "A" or "B" the form says "Repeat last statement", RepeatDepth becomes 1
// or 2 and the question comes again. Only "Y" writes (SaveClientFile mode 4). Afterwards, on
// an insurance run over an insured client, the visits without insurance payment are marked.
void UpdateAfterStatement(const ClientUpdateParts& parts, StatementWork& w, UpdateValues& u, UpdateEntry entry);

// The question "Do you wish to update payment and billing data on disk for this Client? (Y/N) ":
// on the statement form its two buttons ("Do NOT Update File" has the focus), in a claim-form
// run the dialog box (Yes and No, No highlighted). A later copy (copiesLeft other than
// copyCount) answers "N" unasked; a preset answer waits for the Done button and is taken.
// Returns the answer upper-cased; a bare Enter is "N". In the demonstration the form's place
// is taken by an input box; an empty reply there ends the demonstration (never the program).
std::string AskUpdateClientFile(const ClientUpdateParts& parts, std::string& answer, int16_t count,
                                const std::string& preset, int16_t copiesLeft, int16_t copyCount);

}  // namespace statements
