#include "deposits/deposit_days.h"

#include "app_state.h"
#include "base/text.h"

namespace deposits {

platform::IoStatus OpenDepositFiles(AppState& st, int16_t& year) {
  return OpenDepositFiles(st.deposits, *st.screen, st.settings.DataFolder, year);
}

LoadOutcome LoadDayChecks(AppState& st, int16_t& count, int16_t month, int16_t day, int16_t& year) {
  return LoadDayChecks(st.deposits, *st.screen, st.settings.DataFolder, count, month, day, year);
}

DepositSaved SaveDayDeposit(DepositStore& deposits, frame::Screen& screen, frame::Settings& settings, int16_t first,
                            int16_t month, int16_t day, int16_t& year, int16_t count) {
  DepositSaved r;
  const bool cashIncluded = base::UCase(settings.UserData[49]) == "Y";
  r.save = SaveDayBlock(deposits, screen, settings.DataFolder, first, month, day, year, count, cashIncluded);
  if (r.save.io && r.save.written)
    r.exported = ExportDayDeposit(settings, screen, deposits, first, count, month, day, year, r.save.exportTotal);
  return r;
}

}  // namespace deposits
