// The deposit file operations as the program's screens call them. Opening a year's files and
// loading a day's checks are the deposit store's own (deposit_store.h), on its parts.
#pragma once

#include <cstdint>

#include "deposits/deposit_export.h"
#include "deposits/deposit_store.h"

namespace deposits {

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
