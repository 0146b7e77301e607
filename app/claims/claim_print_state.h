// What the claim form printing shares with the print engine and the procedure entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace claims {

struct ClaimPrintState {
  // 1 when the CMS-1500 is printed as a whole form (picture and data); procedure entries
  // then carry no service description and user procedures are cut short.
  int16_t WholeFormPrint = 0;
  // 1 while printing was started from the on-screen claim form's print buttons; claim
  // service lines are then looked up in the procedure table.
  int16_t PrintFromClaimForm = 0;
  int16_t PrintUpperCase = 0;      // 1: every page is upper-cased before it is printed
  std::string ClaimTemplateName;   // the template chosen for the form being printed
  // What the on-screen claim form leaves (its service lines are claims::ServiceLineState's):
  // 1 in ClaimFormDirty when a field was changed, and 1 in ClaimPostPending while the
  // receivables check runs on the way to the form.
  int16_t ClaimFormDirty = 0;
  int16_t ClaimPostPending = 0;
};

}  // namespace claims
