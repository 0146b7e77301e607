/*
 * Saves a day's checks and, if that went through and wrote something, passes the save's own export
 * total to the export.
 */
#include "deposits/deposit_days.h"

#include "frame/settings.h"
#include "base/text.h"

namespace deposits {

DepositSaved SaveDayDeposit(DepositStore& deposits, frame::Screen& screen, frame::Settings& settings, int16_t first,
                            int16_t month, int16_t day, int16_t& year, int16_t count) {
  DepositSaved r;
  const bool cashIncluded = base::UCase(settings.UserData[49]) == "Y";
  r.save = SaveDayBlock(deposits, screen, settings.DataFolder, first, month, day, year, count, cashIncluded);
  // Otherwise r.exported keeps NotWanted, so a failed save never touches the export files.
  if (r.save.io && r.save.written)
    r.exported = ExportDayDeposit(settings, screen, deposits, first, count, month, day, year, r.save.exportTotal);
  return r;
}

}  // namespace deposits
