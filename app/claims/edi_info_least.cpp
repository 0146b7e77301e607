// Stand-in: replaced when the EDI provider information lands.
#include "claims/edi_info_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace claims {

void ShowEdiInfo(AppState& st) { frame::SayNotAvailable(st, "The EDI provider information"); }

void ReadEdiInfoFile(AppState& /*st*/) {}

}  // namespace claims
