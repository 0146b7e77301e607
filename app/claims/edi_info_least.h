// Stand-in: replaced when the EDI provider information lands.
// The EDI provider form `EDIinfo` as the calendar shows it. Least form: it says that the
// form is not available yet.
#pragma once

struct AppState;

namespace claims {

void ShowEdiInfo(AppState& st);

}  // namespace claims
