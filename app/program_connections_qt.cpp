#include "program_connections_qt.h"

#include "app_state.h"
#include "intake_fees/fee_box_form.h"
#include "printing/print_device_qt.h"

void ConnectSubsystems(AppState& st) {
  printing::ConnectPrinting(st);
  intake_fees::ConnectFeeBox(st);
}
