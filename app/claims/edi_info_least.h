// The EDI provider form `EDIinfo` as the calendar shows it. Least form: it says that the
// form is not available yet.
// Stand-in until the EDI provider information issue lands.
#pragma once

struct AppState;

namespace claims {

void ShowEdiInfo(AppState& st);

}  // namespace claims
