// What the claim form filler and the claim form's print buttons tell the print engine about
// the form being printed.
#pragma once

#include <cstdint>
#include <string>

namespace claims {

struct ClaimPrintState {
  int16_t WholeFormPrint = 0;      // 1: the claim form is printed whole (picture and data)
  int16_t PrintFromClaimForm = 0;  // 1 while printing from the on-screen claim form
  int16_t PrintUpperCase = 0;      // 1: every page is upper-cased before it is printed
  std::string ClaimTemplateName;   // the template chosen for the form being printed
};

}  // namespace claims
