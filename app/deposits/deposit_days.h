// The deposit file operations as the program's screens call them: over the shared state,
// the current data folder and the user's screen.
#pragma once

#include <cstdint>

#include "deposits/deposit_export.h"
#include "deposits/deposit_store.h"

struct AppState;

namespace deposits {

[[nodiscard]] platform::IoStatus OpenDepositFiles(AppState& st, int16_t& year);

LoadOutcome LoadDayChecks(AppState& st, int16_t& count, int16_t month, int16_t day, int16_t& year);

// Saves table entries first..first + count as the day's deposit, then exports it when
// settings line 48 asks for that. The status is the save's: a failed export leaves the
// deposit saved and says so.
struct DepositSaved {
  SaveOutcome save;
  ExportResult exported = ExportResult::NotWanted;
};
DepositSaved SaveDayDeposit(DepositStore& deposits, frame::Screen& screen, frame::Settings& settings, int16_t first,
                            int16_t month, int16_t day, int16_t& year, int16_t count);

}  // namespace deposits
