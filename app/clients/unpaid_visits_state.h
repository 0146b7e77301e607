// Shared values of the unpaid-visit scan, kept between its calls.
#pragma once

#include <cstdint>
#include <string>

namespace clients {

struct UnpaidVisitsState {
  int16_t ScanFlag = 0;        // 1 = scan mode; cleared by the scan before it returns
  std::string SavedCaption;    // the first check-type button's caption while it is "Find Ins. Payment"
  int SavedWidth = 0;          // and its width (twips) before
  int16_t FoundPaymentIndex = 0;  // the payment line and the visit of the last find-mode hit
  int16_t FoundVisitIndex = 0;
  int16_t PaymentsExamined = 0;   // 1 once a payment line was examined for a visit

  // The kept caption has been put back on its button: none is kept.
  void ForgetSavedCaption() { SavedCaption.clear(); }
};

}  // namespace clients
