// Stand-in: replaced when the statement engine lands.
// Least form of the statement engine ProcessClientData, until the statement engine is built:
// its record-editor modes, which hand the work to the record check of the client files, and
// the fee query of the cursor slot's appointment, and
// a record of the print runs the print commands hand it.
#pragma once

#include <cstdint>

struct AppState;

namespace statements {

// Record-editor modes (2, 5 to 10): OpenClientFile with the mode, FileEditMode as the
// sub-mode and the engine's answer-code word; mode 8 first sets FileEditMode to 0 and then
// applies the edited settings.
// Mode 99 (the fee query): reads the file of the cursor slot's client (its entry text before
// "/C" or the first blank, ".PAT" appended, into CurrentClientFile) into ClientLines,
// prepares it and writes it back when the preparation changed it, and leaves the fee of the
// appointment in SlotFeeCents: the adjusted fee of the procedure's fee text, or for a charged
// cancellation the cents the slot's procedure field holds. No fee is asked while FeeAskDone
// is 1. A file that does not exist (or a slot that names none) leaves mode -1 and a fee of 0.
// Other modes do nothing here.
// Print modes (1, 3, 11, 13, 14, 23, 34): the call is added to StatementState::EngineCalls
// and one line "mode <n> <client>" is printed ("mode <n> <count> clients" over several
// clients), ended by a page end except inside the day sheet; a disk run of claim forms then
// closes the claim file. Mode 9 while StatementsPending is set is the follow-up call of a run:
// it is recorded and does the pending work, which clears StatementsPending. Other modes do nothing here.
void ProcessClientData(AppState& st, int16_t& mode);

// Whether `mode` is one of the record-editor modes.
bool IsRecordEditorMode(int16_t mode);

inline constexpr int16_t kFeeQueryMode = 99;

}  // namespace statements
