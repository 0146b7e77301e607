// Stand-in: replaced when the printer readiness check lands.
#include "printing/printer_check_least.h"

#include "app_state.h"
#include "frame/dialog_box.h"
#include "base/text.h"

namespace printing {

using namespace base;

void CheckPrinterAvailable(AppState& st) {
  std::string& flag = st.tables.PrinterAnswer();
  if (!flag.empty()) return;
  auto r = frame::AskDialog(st, "Is there a printer turned on and connected to your computer", "", "", "", 1, "", 0, 3);
  flag = base::UCase(r.answer) == "Y" ? "Y" : "N";
}

}  // namespace printing
